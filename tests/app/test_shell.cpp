/*
 * Drives the program shell through a fixture with scripted platform services, memory settings and
 * data and work folders. Start runs StartupMain and then StartupFinish, which set up the default
 * template, the data book, the settings and the window state. QueryUnload and ExitProgram then run
 * the close: one Save question, an optional write or Save As, and settings stored only when the
 * close goes ahead. Further tests cover the recent-files list, the file-name helpers, the caption
 * and units, the project reset and the template form.
 */
#include <gtest/gtest.h>

#include "app/FileCommands.h"
#include "app/FileNames.h"
#include "app/ShellFixture.h"
#include "app/TemplateForm.h"
#include "workbook/ProjectWorkbook.h"
#include "workbook/SpreadFunc.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Records each startup hook in call order so a test can compare the exact sequence.
struct RecordingStartup : StartupUi {
    void ShowSplash() override { calls.push_back("ShowSplash"); }
    void LoadMainWindow() override { calls.push_back("LoadMainWindow"); }
    void HideSplash() override { calls.push_back("HideSplash"); }
    void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
    void UnloadSplash() override { calls.push_back("UnloadSplash"); }
    std::vector<std::string> calls;
};

class ShellTest : public ShellFixture {
protected:
    // Both startup calls must run, in this order, before the shell state is checked.
    void Start() {
        StartupMain(ui, settings, data);
        StartupFinish(ui);
    }
    std::string Normal() const { return data + "/NORMAL.FDX"; }
    RecordingStartup ui;
};

using Strings = std::vector<std::string>;

// Returns all four slot captions, with hidden slots as empty strings.
Strings Captions(const RecentFiles& r) {
    Strings s;
    for (const RecentEntry& e : r.Entries()) s.push_back(e.caption);
    return s;
}

}  // namespace

// Startup leaves a NORMAL.FDX marked with the product id and makes it the active template. The
// clock records pauses of 2 and then 1. With nothing modified, QueryUnload asks nothing and writes
// every setting, with blank recent slots as empty strings.
TEST_F(ShellTest, FirstStartWritesTheDefaultTemplateAndExitStoresTheSettings) {
    Start();
    EXPECT_EQ(ui.calls, (Strings{"ShowSplash", "LoadMainWindow", "HideSplash", "ShowMainWindow",
                                 "UnloadSplash"}));
    EXPECT_EQ(platform.clock.pauses, (std::vector<double>{2, 1}));
    ASSERT_TRUE(FileExists(Normal()));
    Book normal;
    normal.ReadBook(Normal());
    EXPECT_EQ(GetProductId(normal), std::string(kProductId));
    EXPECT_EQ(shell().ActiveTemplatePath, Normal());
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [PROJECT1.FDN]");
    EXPECT_EQ(shell().ProjectFileName, "PROJECT1.FDN");
    EXPECT_EQ(shell().ProjectCount, 2);
    EXPECT_TRUE(shell().ToolbarShown);
    EXPECT_TRUE(shell().StatusbarShown);
    EXPECT_EQ(shell().UnitsText, "Units : US");
    EXPECT_EQ(window().zoomText, "100");
    const auto& e = shell().Recent.Entries();
    EXPECT_EQ(e[0].caption, "(Empty)");
    EXPECT_TRUE(e[0].visible);
    EXPECT_FALSE(e[0].enabled);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(e[static_cast<size_t>(i)].visible);
    EXPECT_EQ(GetProductId(RurururDataBook()), std::string(kProductId));

    ASSERT_TRUE(QueryUnload(settings));
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_EQ(Setting("Template"), Normal());
    EXPECT_EQ(Setting("Zoom"), "100");
    EXPECT_EQ(Setting("Toolbar"), "True");
    EXPECT_EQ(Setting("Statusbar"), "True");
    EXPECT_EQ(Setting("File0"), "(Empty)");
    for (const char* k : {"File1", "File2", "File3"}) EXPECT_EQ(Setting(k), "") << k;
}

// Both kinds of foreign file are copied unchanged to ".bak" and replaced by one of ours, with no
// message shown.
TEST_F(ShellTest, AForeignDefaultTemplateIsKeptAsBakAndRewritten) {
    struct Case {
        const char* what;
        bool workbook;
    };
    for (const Case& c : {Case{"not a workbook", false}, Case{"Other 4.6", true}}) {
        // Removing the old backup makes each case check only its own.
        std::filesystem::remove(Normal() + ".bak");
        if (c.workbook)
            WriteProject(Normal(), "Other 4.6");
        else
            Spit(Normal(), "not a workbook");
        const std::string old = Slurp(Normal());
        // Clearing the shell state makes each pass a fresh start.
        shell() = ShellState{};
        Start();
        EXPECT_EQ(Slurp(Normal() + ".bak"), old) << c.what;
        Book normal;
        normal.ReadBook(Normal());
        EXPECT_EQ(GetProductId(normal), std::string(kProductId)) << c.what;
        EXPECT_TRUE(platform.prompter.shown.empty());
    }
}

TEST_F(ShellTest, AMissingOrForeignActiveTemplateFallsBackToTheDefault) {
    // A stored template path that no longer exists is replaced by the default, both for the run
    // and in the stored setting.
    settings.Set("Fundara", "Startup", "Template", work + "/gone.fdx");
    Start();
    EXPECT_EQ(shell().ActiveTemplatePath, Normal());
    ASSERT_TRUE(QueryUnload(settings));
    EXPECT_EQ(Setting("Template"), Normal());

    // A user's template that is not ours: the default for the run, the file untouched.
    const std::string mine = work + "/mine.fdx";
    Spit(mine, "my notes");
    settings.Set("Fundara", "Startup", "Template", mine);
    shell() = ShellState{};
    // Reloading the built-in book keeps the earlier start's data out of this one.
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    Start();
    EXPECT_EQ(shell().ActiveTemplatePath, mine);
    EXPECT_EQ(Slurp(mine), "my notes");
    EXPECT_EQ(GetProductId(RurururDataBook()), std::string(kProductId));

    // A template of ours is the start-up project.
    Book custom;
    // The template's vSystem of 1 reaches the data book and the units text, so startup loaded it.
    LoadBuiltinBook(custom, kProjectTemplateBook);
    SetCellInt(custom, "vSystem", 1);
    custom.WriteBook(mine, FileType::Workbook);
    shell() = ShellState{};
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    Start();
    EXPECT_EQ(GetCellInt(RurururDataBook(), "vSystem"), 1);
    EXPECT_EQ(shell().UnitsText, "Units : SI");
}

TEST_F(ShellTest, AnUnwritableDataFolderUsesTheBuiltInBook) {
    // The write fails silently, and startup falls back to the built-in book.
    std::filesystem::create_directory(Normal());  // a folder where the file should be
    Start();
    EXPECT_TRUE(shell().BuiltinDefaultTemplate);
    EXPECT_EQ(GetProductId(RurururDataBook()), std::string(kProductId));
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Unlike the zoom box, a stored zoom is rounded (150.6 gives 151), and it is 100 when absent or
// not a number. It is still held to 10 through 400.
TEST_F(ShellTest, StoredZoomIsHeldToItsRange) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    for (const Case& c : {Case{nullptr, "100"}, Case{"120", "120"}, Case{"5", "10"},
                          Case{"1000", "400"}, Case{"abc", "100"}, Case{"150.6", "151"}}) {
        MemorySettings s;
        if (c.stored) s.Set("Fundara", "Startup", "Zoom", c.stored);
        shell().AppPath = data;
        LoadSettings(s);
        EXPECT_EQ(window().zoomText, c.shown) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(ShellTest, ViewSwitchesReadInAnyCase) {
    // FALSE is read in any case, while an unreadable value leaves the status bar shown. Both are
    // written back as "False".
    settings.Set("Fundara", "Startup", "Toolbar", "FALSE");
    settings.Set("Fundara", "Startup", "Statusbar", "nonsense");
    Start();
    EXPECT_FALSE(shell().ToolbarShown);
    EXPECT_TRUE(shell().StatusbarShown);
    shell().StatusbarShown = false;
    ASSERT_TRUE(QueryUnload(settings));
    EXPECT_EQ(Setting("Toolbar"), "False");
    EXPECT_EQ(Setting("Statusbar"), "False");
}

TEST_F(ShellTest, RecentFiles) {
    const std::string a = work + "/A.FDN", b = work + "/B.FDN";
    Spit(a, "a");
    Spit(b, "b");
    const std::string gone1 = work + "/gone1.FDN", gone2 = work + "/gone2.FDN";

    RecentFiles r;
    // Load skips paths that no longer exist and moves the rest up, and each unused slot is hidden
    // and disabled.
    r.Load({gone1, gone2, a, b});
    EXPECT_EQ(Captions(r), (Strings{a, b, "", ""}));
    for (int i : {2, 3}) {
        EXPECT_FALSE(r.Entries()[static_cast<size_t>(i)].visible);
        EXPECT_FALSE(r.Entries()[static_cast<size_t>(i)].enabled);
    }
    EXPECT_TRUE(r.Entries()[1].enabled);

    RecentFiles none;
    // With no existing file, slot 0 shows "(Empty)", visible but disabled.
    none.Load({gone1, gone2, gone1, gone2});
    EXPECT_EQ(Captions(none), (Strings{"(Empty)", "", "", ""}));
    EXPECT_TRUE(none.Entries()[0].visible);
    EXPECT_FALSE(none.Entries()[0].enabled);

    RecentFiles added;
    // Newest first, at most four, so A drops out once E is added.
    for (const char* n : {"A", "B", "C", "D", "E"}) added.Add(n);
    EXPECT_EQ(Captions(added), (Strings{"E", "D", "C", "B"}));
    added.Add("C");  // already listed: not moved
    EXPECT_EQ(Captions(added), (Strings{"E", "D", "C", "B"}));
    // Remove shifts later entries up and hides the freed slot. Removing the last entry brings back
    // the disabled "(Empty)".
    added.Remove(1);
    EXPECT_EQ(Captions(added), (Strings{"E", "C", "B", ""}));
    EXPECT_FALSE(added.Entries()[3].visible);
    for (int i = 0; i < 3; ++i) added.Remove(0);
    EXPECT_EQ(Captions(added), (Strings{"(Empty)", "", "", ""}));
    EXPECT_FALSE(added.Entries()[0].enabled);

    RecentFiles first;
    // The first Add replaces the placeholder with an enabled entry.
    first.Add("A");
    EXPECT_EQ(Captions(first), (Strings{"A", "", "", ""}));
    EXPECT_TRUE(first.Entries()[0].enabled);
}

TEST(FileNames, Routines) {
    struct Ext {
        const char* name;
        const char* ext;
        const char* base;
    };
    // Dots in folder names are ignored, and "ab.c.d" yields ".c.d" while "P.X.FDN" yields ".FDN".
    // GetTitleName drops the folder and extension and upper-cases the rest. GetFileType matches
    // extensions in any case, and an unknown or empty one gives 0.
    for (const Ext& c : {Ext{"/a/P1.FDN", ".FDN", "/a/P1"}, Ext{"Normal", "", "Normal"},
                         Ext{"x.ab", ".ab", "x"}, Ext{"/home/u/v1.2/T", "", "/home/u/v1.2/T"},
                         Ext{"P.X.FDN", ".FDN", "P.X"}, Ext{"ab.c.d", ".c.d", "ab"}}) {
        EXPECT_EQ(GetExtension(c.name), c.ext) << c.name;
        EXPECT_EQ(GetBaseName(c.name), c.base) << c.name;
    }
    EXPECT_EQ(GetFileName("/a/b/P1.FDN"), "P1.FDN");
    EXPECT_EQ(GetFileName("P1.FDN"), "P1.FDN");
    EXPECT_EQ(GetTitleName("/t/Basic.fdx"), "BASIC");
    EXPECT_EQ(GetTitleName(""), "");
    struct Type {
        const char* ext;
        int type;
    };
    for (const Type& c : {Type{".fdn", 5}, Type{".FDX", 30001}, Type{".xls", 4}, Type{".TXT", 3},
                          Type{".DOC", 0}, Type{"", 0}})
        EXPECT_EQ(GetFileType(c.ext), c.type) << c.ext;
    EXPECT_FALSE(FileExists(""));
}

TEST_F(ShellTest, NamesCaptionAndUnits) {
    // NewProjectName uses ProjectCount and then raises it, so 1 gives PROJECT1 and PROJECT2 and
    // leaves 3. SetCaption upper-cases the name. vSystem 0 is US, 1 is SI, any other value leaves
    // the units blank, and each call sets the status to Ready.
    shell().ProjectCount = 1;
    EXPECT_EQ(NewProjectName(), "PROJECT1.FDN");
    EXPECT_EQ(NewProjectName(), "PROJECT2.FDN");
    EXPECT_EQ(shell().ProjectCount, 3);
    SetCaption("p1.fdn");
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [P1.FDN]");
    for (int s : {0, 1, 2}) {
        SetCellInt(RurururDataBook(), "vSystem", static_cast<std::int16_t>(s));
        ShowUnits();
        EXPECT_EQ(shell().UnitsText, s == 0 ? "Units : US" : s == 1 ? "Units : SI" : "Units : ");
        EXPECT_EQ(window().statusTexts.back(), "Ready");
    }
}

TEST_F(ShellTest, ResetProjectRestoresThePageSetupAndClearsTheFlags) {
    pageSetup().PageHeader = "x";
    pageSetup().PageScale = 50;
    programState() = {true, true, true};
    // Restores the default page setup, clears all three flags and leaves "vFc" defined in the data
    // book.
    ResetProject();
    const PageSetupRecord& r = pageSetup();
    EXPECT_EQ(r.PageHeader, "");
    EXPECT_EQ(r.PageFooter, "&A");
    EXPECT_EQ(MarginValue(r.PageTopMargin), 0.75);
    EXPECT_EQ(MarginValue(r.PageBottomMargin), 0.5);
    EXPECT_EQ(MarginValue(r.PageLeftMargin), 0.5);
    EXPECT_EQ(r.PageRightMargin, 0);
    EXPECT_EQ(r.PagesWide, 1);
    EXPECT_EQ(r.PagesHigh, 1);
    EXPECT_EQ(r.PageScale, 100);
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_FALSE(programState().ResultsValid);
    EXPECT_FALSE(programState().SeriesAccepted);
    EXPECT_TRUE(RurururDataBook().HasName("vFc"));
}

// Answering No closes without writing on both paths after a single question. Only ExitProgram
// leaves the flag cleared.
TEST_F(ShellTest, ClosingAsksOnceAndNoWritesNothing) {
    Start();
    for (bool exitCommand : {false, true}) {
        programState().ProjectModified = true;
        platform.prompter.Answer(MsgAnswer::No);
        EXPECT_TRUE(exitCommand ? ExitProgram(settings) : QueryUnload(settings));
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        const MessageRequest& q = platform.prompter.shown[0];
        EXPECT_EQ(q.text, "Save changes to PROJECT1.FDN?");
        EXPECT_EQ(q.title, "Save");
        EXPECT_EQ(q.icon, MsgIcon::Exclamation);
        EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
        EXPECT_FALSE(FileExists(work + "/PROJECT1.FDN"));
        EXPECT_EQ(programState().ProjectModified, !exitCommand);  // Exit clears it first
        platform.prompter.shown.clear();
    }
}

// Cancel refuses the close and leaves the settings, the data book, the file name and the flag as
// they were.
TEST_F(ShellTest, CancelKeepsTheProgramAndTheProjectAsTheyWere) {
    Start();
    shell().ProjectFileName = work + "/P.FDN";
    SetCellText(RurururDataBook(), "vProject", "Changed");
    for (bool exitCommand : {false, true}) {
        programState().ProjectModified = true;
        // Clearing the settings first shows that a refused close stores none of them.
        settings.values.clear();
        platform.prompter.Answer(MsgAnswer::Cancel);  // also Esc and the close box
        EXPECT_FALSE(exitCommand ? ExitProgram(settings) : QueryUnload(settings));
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(programState().ProjectModified);  // Exit cleared it before asking
        EXPECT_FALSE(FileExists(work + "/P.FDN"));
        EXPECT_TRUE(settings.values.empty());
        EXPECT_EQ(GetCellText(RurururDataBook(), "vProject"), "Changed");
        EXPECT_EQ(shell().ProjectFileName, work + "/P.FDN");
        platform.prompter.shown.clear();
    }
}

// Yes writes the project to its own file, and the saved sheet keeps its header.
TEST_F(ShellTest, YesWritesTheProjectWithItsPageSetup) {
    Start();
    // A report with results whose "Basic Data" sheet has its own header.
    Book& report = ReportBook();
    report.SetSheetName(1, "Basic Data");
    PrintSettings ps = report.PrintSetup();
    ps.header = "Our header";
    report.SetPrintSetup(ps);
    programState().ResultsValid = true;
    programState().ProjectModified = true;
    shell().ProjectFileName = work + "/P.FDN";
    platform.prompter.Answer(MsgAnswer::Yes);
    ASSERT_TRUE(ExitProgram(settings));
    Book saved;
    saved.ReadBook(work + "/P.FDN");
    EXPECT_EQ(saved.BookTitle(), "Fundara");
    saved.SetCurrentSheet(1);
    EXPECT_EQ(saved.PrintSetup().header, "Our header");
}

TEST_F(ShellTest, AFailedWriteCancelsTheClose) {
    Start();
    shell().ProjectFileName = work + "/P.FDN";
    // After the Save question comes a critical error message, and the close is refused with the
    // flag still set.
    std::filesystem::create_directory(work + "/P.FDN");  // the write cannot replace it
    for (bool exitCommand : {false, true}) {
        programState().ProjectModified = true;
        settings.values.clear();
        platform.prompter.Answer(MsgAnswer::Yes);
        EXPECT_FALSE(exitCommand ? ExitProgram(settings) : QueryUnload(settings));
        ASSERT_EQ(platform.prompter.shown.size(), 2u);
        EXPECT_EQ(platform.prompter.shown[1].text, "Unable to Save project. ");
        EXPECT_EQ(platform.prompter.shown[1].icon, MsgIcon::Critical);
        EXPECT_EQ(platform.prompter.shown[1].title, "Error");
        EXPECT_TRUE(programState().ProjectModified);
        EXPECT_TRUE(settings.values.empty());  // settings only when the window really closes
        platform.prompter.shown.clear();
    }
}

TEST_F(ShellTest, TemplateForm) {
    using Form = TemplateForm;
    shell().ActiveTemplatePath = "/d/t.fdx";
    // Load hides only a ".fdx" extension. The test expects "Normal" to be stored as work +
    // "/Normal.FDX", and an empty box to be accepted. Validation fails for "x" although x.tpl
    // exists.
    EXPECT_EQ(Form::Load(shell()).text, "/d/t");
    shell().ActiveTemplatePath = "/d/x.tpl";
    EXPECT_EQ(Form::Load(shell()).text, "/d/x.tpl");

    Spit(work + "/Normal.FDX", "x");
    ASSERT_EQ(Form::Validate({"Normal"}), std::nullopt);
    Form::Store(shell(), {"Normal"});
    EXPECT_EQ(shell().ActiveTemplatePath, work + "/Normal.FDX");  // stored absolute
    EXPECT_EQ(Form::Validate({""}), std::nullopt);                // empty means "Normal"
    const std::string tpl = work + "/x.tpl";
    Spit(tpl, "x");
    ASSERT_EQ(Form::Validate({tpl}), std::nullopt);
    Form::Store(shell(), {tpl});
    EXPECT_EQ(shell().ActiveTemplatePath, tpl);

    const FormFault missing{"", "This template does not exist.", 0, "Fundara",
                            MsgIcon::Information};
    for (const std::string& text : {work + "/missing", work + "/x", std::string("nowhere.FDX")})
        EXPECT_EQ(Form::Validate({text}), missing) << text;
    EXPECT_TRUE(platform.prompter.shown.empty());

    // ChooseActive gives nullopt on cancel and the chosen path otherwise.
    platform.fileDialog.AnswerCancel();
    EXPECT_EQ(Form::ChooseActive({"kept"}), std::nullopt);
    ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
    EXPECT_EQ(platform.fileDialog.shown[0].title, "Active Template");
    EXPECT_EQ(platform.fileDialog.shown[0].filter, "Template (*.FDX)|*.FDX");
    platform.fileDialog.Answer("/d/new.FDX");
    EXPECT_EQ(Form::ChooseActive({"kept"}), "/d/new.FDX");
}

// PROJECT1.FDN has no file yet, so Yes opens Save As. Cancelling the dialog refuses the close on
// both paths, while a chosen path is written.
TEST_F(ShellTest, AProjectWithoutAFileOfItsOwnIsSavedThroughSaveAs) {
    Start();
    for (bool exitCommand : {false, true}) {
        programState().ProjectModified = true;
        platform.prompter.Answer(MsgAnswer::Yes);
        platform.fileDialog.AnswerCancel();
        EXPECT_FALSE(exitCommand ? ExitProgram(settings) : QueryUnload(settings));
        EXPECT_TRUE(programState().ProjectModified);
        EXPECT_FALSE(FileExists(work + "/PROJECT1.FDN"));
        ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
        EXPECT_EQ(platform.fileDialog.shown[0].title, "Save As");
        platform.fileDialog.shown.clear();
        platform.prompter.shown.clear();
    }
    programState().ProjectModified = true;
    platform.prompter.Answer(MsgAnswer::Yes);
    platform.fileDialog.Answer(work + "/Mine.FDN");
    EXPECT_TRUE(ExitProgram(settings));
    EXPECT_TRUE(FileExists(work + "/Mine.FDN"));
}
