#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/FileCommands.h"
#include "app/FileNames.h"
#include "app/ShellFixture.h"
#include "support/BookContent.h"
#include "workbook/ProjectWorkbook.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/StringFunc.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class FileCommandsTest : public ShellFixture {
protected:
    FileCommandsTest() {
        StartupMain(ui, settings, data);
        StartupFinish(ui);
        platform.clock.pauses.clear();
    }
    NoStartupWindows ui;

    // A saved project of ours with a recognisable value.
    std::string SavedProject(const std::string& name, int system = 0) {
        Book b;
        LoadBuiltinBook(b, kProjectTemplateBook);
        SetCellInt(b, "vSystem", static_cast<std::int16_t>(system));
        const std::string path = work + "/" + name;
        b.WriteBook(path, FileType::Workbook);
        return path;
    }
    int System() { return GetCellInt(RurururDataBook(), "vSystem"); }
    const MessageRequest& LastBox() { return platform.prompter.shown.back(); }
    void ExpectBox(const std::string& text, MsgIcon icon, const std::string& title) {
        ASSERT_FALSE(platform.prompter.shown.empty()) << text;
        EXPECT_EQ(LastBox().text, text);
        EXPECT_EQ(LastBox().icon, icon);
        EXPECT_EQ(LastBox().title, title);
    }
    // A report of two sheets: "Basic Data" (A1 "Title", B2 2.5) and "Loads" (A1 "Po", A2 -20).
    void SmallReport() {
        Book& r = ReportBook();
        r.EmptyBook();
        r.SetSheetName(1, "Basic Data");
        r.SetCellText(1, 1, "Title");
        r.SetCellNumber(2, 2, 2.5);
        r.InsertSheet(2, "Loads");
        r.SetCurrentSheet(2);
        r.SetCellText(1, 1, "Po");
        r.SetCellNumber(2, 1, -20);
        r.SetCurrentSheet(1);
    }
    // The small report with fields that read as numbers or logicals, a blank text, a number in
    // exponent form and a TAB inside a text on "Loads", and an empty third sheet "Blank".
    void OddReport() {
        SmallReport();
        Book& r = ReportBook();
        r.SetCurrentSheet(2);
        r.SetCellText(3, 1, "007");
        r.SetCellText(3, 2, "true");
        r.SetCellText(3, 4, " ");
        r.SetCellNumber(4, 3, 1.5e-7);
        r.SetCellText(5, 1, "a\tb");  // a TAB inside a text splits it, as in a sheet
        r.InsertSheet(3, "Blank");
        r.SetCurrentSheet(1);
    }
};

}  // namespace

TEST_F(FileCommandsTest, NewNamesTheNextProject) {
    SetCellInt(RurururDataBook(), "vSystem", 1);
    programState().ResultsValid = true;
    window().reportShown = window().resultCommandsShown = window().redesignEnabled = true;
    NewProject();
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [PROJECT2.FDN]");
    EXPECT_EQ(System(), 0);  // the active template again
    EXPECT_FALSE(programState().ResultsValid);
    EXPECT_FALSE(window().reportShown);
    EXPECT_FALSE(window().resultCommandsShown);
    EXPECT_FALSE(window().redesignEnabled);
    EXPECT_EQ(window().statusTexts.back(), "Ready");
    EXPECT_EQ(shell().UnitsText, "Units : US");
    NewProject();
    EXPECT_EQ(shell().ProjectFileName, "PROJECT3.FDN");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(FileCommandsTest, NewWithAnUnreadableTemplateChangesNothing) {
    shell().ActiveTemplatePath = work + "/bad.FDX";
    Spit(shell().ActiveTemplatePath, "not a workbook");
    SetCellInt(RurururDataBook(), "vSystem", 1);
    NewProject();
    ExpectBox("Unable to Open File : " + work + "/bad.FDX", MsgIcon::Critical, "Error");
    EXPECT_EQ(System(), 1);
    EXPECT_EQ(shell().ProjectFileName, "PROJECT1.FDN");
    EXPECT_EQ(shell().ProjectCount, 2);  // the default name is not used up
}

TEST_F(FileCommandsTest, NewAsksAndGoesOnOnlyWhenSaved) {
    struct Case {
        MsgAnswer answer;
        bool saveAs;
        bool saveAsCancelled;
        bool newDone;
    };
    const Case cases[] = {{MsgAnswer::Cancel, false, false, false},
                          {MsgAnswer::No, false, false, true},
                          {MsgAnswer::Yes, true, true, false},
                          {MsgAnswer::Yes, true, false, true}};
    for (const Case& c : cases) {
        shell().ProjectFileName = "PROJECT1.FDN";
        shell().ProjectCount = 2;
        programState().ProjectModified = true;
        platform.prompter.shown.clear();
        platform.fileDialog.shown.clear();
        platform.prompter.Answer(c.answer);
        if (c.saveAs) {
            if (c.saveAsCancelled)
                platform.fileDialog.AnswerCancel();
            else
                platform.fileDialog.Answer(work + "/Saved.FDN");
        }
        NewProject();
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, "Save changes to PROJECT1.FDN?");
        EXPECT_EQ(platform.prompter.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(platform.prompter.shown[0].title, "Save");
        EXPECT_EQ(platform.fileDialog.shown.size(), c.saveAs ? 1u : 0u);
        EXPECT_EQ(shell().ProjectFileName, c.newDone                        ? "PROJECT2.FDN"
                                           : c.saveAs && !c.saveAsCancelled ? work + "/Saved.FDN"
                                                                            : "PROJECT1.FDN");
        EXPECT_EQ(programState().ProjectModified, !c.newDone);
    }
}

TEST_F(FileCommandsTest, OpenAProjectAndATemplate) {
    const std::string p1 = SavedProject("p1.fdn", 1);
    programState().ResultsValid = true;
    platform.fileDialog.Answer(p1);
    ASSERT_TRUE(OpenProject());
    const FileDialogRequest& request = platform.fileDialog.shown.back();
    EXPECT_EQ(request.title, "Open Project");
    EXPECT_EQ(request.filter, "Fundara Files (*.FDN)|*.FDN|Template (*.FDX)|*.FDX");
    EXPECT_FALSE(request.save);
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [P1.FDN]");
    EXPECT_EQ(shell().ProjectFileName, p1);
    EXPECT_EQ(shell().Recent.Entries()[0].caption, p1);
    EXPECT_EQ(System(), 1);
    EXPECT_EQ(shell().UnitsText, "Units : SI");
    EXPECT_FALSE(programState().ResultsValid);
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_EQ(RurururDataBook().BookTitle(), "Fundara");

    const std::string basic = SavedProject("Basic.FDX");
    platform.fileDialog.Answer(basic);
    ASSERT_TRUE(OpenProject());
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [BASIC.FDX]");
    EXPECT_EQ(shell().ProjectFileName, "BASIC.FDN");
    EXPECT_EQ(shell().Recent.Entries()[1].caption, "");  // a template is not listed
    // Save of the unchanged project writes BASIC.FDN into the current folder, asking first
    // when it is there.
    SaveProject();
    EXPECT_TRUE(FileExists(work + "/BASIC.FDN"));
    platform.prompter.Answer(MsgAnswer::No);
    SaveProject();
    ExpectBox("BASIC.FDN\rThis file already exist.\r\rReplace this file?", MsgIcon::Exclamation,
              "Save Project");
    EXPECT_EQ(LastBox().buttons, MsgButtons::YesNo);
}

TEST_F(FileCommandsTest, AFailedOpenChangesNothing) {
    struct Case {
        std::string path;
    };
    Spit(work + "/bad.fdn", "garbage");
    const std::string foreign = work + "/foreign.fdn";
    WriteProject(foreign, "fundara project file 4.6");  // the case differs
    const std::string csv = SavedProject("x.csv");
    for (const std::string& path : {work + "/bad.fdn", foreign, csv}) {
        SetCellInt(RurururDataBook(), "vSystem", 1);
        const nlohmann::json before = BookContent(RurururDataBook());
        shell().ProjectFileName = work + "/mine.fdn";
        SetCaption("mine.fdn");
        programState().ProjectModified = false;
        programState().ResultsValid = true;
        platform.fileDialog.Answer(path);
        EXPECT_FALSE(OpenProject()) << path;
        ExpectBox("Unable to Open File : " + path, MsgIcon::Critical, "Error");
        EXPECT_TRUE(BookContent(RurururDataBook()) == before) << path;
        EXPECT_EQ(shell().ProjectFileName, work + "/mine.fdn");
        EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [MINE.FDN]");
        EXPECT_TRUE(programState().ResultsValid);
        EXPECT_EQ(shell().Recent.Entries()[0].caption, "(Empty)");
    }
}

TEST_F(FileCommandsTest, OpenAsksToSaveFirst) {
    const std::string p1 = SavedProject("p1.fdn");
    programState().ProjectModified = true;
    platform.prompter.Answer(MsgAnswer::Cancel);
    EXPECT_FALSE(OpenProject());
    ExpectBox("Save  PROJECT1.FDN?", MsgIcon::Exclamation, "Save");
    EXPECT_TRUE(platform.fileDialog.shown.empty());

    // Yes: Save As first; cancelled there, nothing is opened.
    platform.prompter.Answer(MsgAnswer::Yes);
    platform.fileDialog.AnswerCancel();
    EXPECT_FALSE(OpenProject());
    ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
    EXPECT_EQ(platform.fileDialog.shown[0].title, "Save As");
    EXPECT_EQ(shell().ProjectFileName, "PROJECT1.FDN");
}

TEST_F(FileCommandsTest, RecentEntries) {
    const std::string p1 = SavedProject("p1.fdn", 1);
    shell().Recent.Add(p1);
    shell().Recent.Add(work + "/gone.fdn");
    // A missing file: the message, then the entry goes.
    OpenRecentEntry(0);
    ExpectBox("File : '" + work + "/gone.fdn' was not found.", MsgIcon::Critical, "Fundara");
    EXPECT_EQ(shell().Recent.Entries()[0].caption, p1);

    // A cancelled save question keeps the entry.
    programState().ProjectModified = true;
    platform.prompter.Answer(MsgAnswer::Cancel);
    OpenRecentEntry(0);
    ExpectBox("Save  PROJECT1.FDN?", MsgIcon::Exclamation, "Save");
    EXPECT_EQ(shell().Recent.Entries()[0].caption, p1);
    EXPECT_EQ(System(), 0);

    programState().ProjectModified = false;
    window().reportShown = window().redesignEnabled = true;
    OpenRecentEntry(0);
    EXPECT_EQ(System(), 1);
    EXPECT_EQ(shell().ProjectFileName, p1);
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [P1.FDN]");
    EXPECT_FALSE(window().reportShown);  // opened as File > Open opens
    EXPECT_FALSE(window().redesignEnabled);

    // A file that fails the signature is removed; the sole entry leaves "(Empty)".
    WriteProject(p1, "Other 4.6");
    OpenRecentEntry(0);
    ExpectBox("Unable to Open File : " + p1, MsgIcon::Critical, "Error");
    EXPECT_EQ(shell().Recent.Entries()[0].caption, "(Empty)");
}

TEST_F(FileCommandsTest, SaveAsProjectTemplateAndFailures) {
    programState().ProjectModified = true;
    platform.fileDialog.AnswerCancel();
    SaveProject();  // a modified project always goes through Save As
    ASSERT_EQ(platform.fileDialog.shown.size(), 1u);
    const FileDialogRequest& r = platform.fileDialog.shown[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.flags, 2u);
    EXPECT_EQ(r.title, "Save As");
    EXPECT_EQ(r.fileName, "PROJECT1");
    EXPECT_EQ(r.filter, std::string(kSaveAsFilter));
    EXPECT_TRUE(programState().ProjectModified);
    platform.prompter.shown.clear();

    // A name without extension takes the chosen entry's.
    platform.fileDialog.Answer(work + "/Plain", 1);
    ASSERT_TRUE(SaveProjectAs());
    EXPECT_TRUE(FileExists(work + "/Plain.FDN"));
    EXPECT_EQ(shell().ProjectFileName, work + "/Plain.FDN");
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [PLAIN.FDN]");
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_EQ(shell().Recent.Entries()[0].caption, "(Empty)");  // Save As leaves the list alone

    programState().ProjectModified = true;
    platform.fileDialog.Answer(work + "/Basic", 4);
    ASSERT_TRUE(SaveProjectAs());
    EXPECT_TRUE(FileExists(work + "/Basic.FDX"));
    EXPECT_EQ(shell().ProjectFileName, "BASIC.FDN");
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [BASIC.FDN]");

    // A failing write: the message, nothing written, the flag kept.
    std::filesystem::create_directory(work + "/dir.FDN");
    programState().ProjectModified = true;
    platform.fileDialog.Answer(work + "/dir.FDN", 1);
    EXPECT_FALSE(SaveProjectAs());
    ExpectBox("Unable to save project. ", MsgIcon::Critical, "Error");
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_EQ(shell().ProjectFileName, "BASIC.FDN");

    // File > Save failing: its own message.
    programState().ProjectModified = false;
    shell().ProjectFileName = work + "/dir.FDN";
    platform.prompter.Answer(MsgAnswer::Yes);  // the replace question: the name exists
    SaveProject();
    ExpectBox("Unable to Save project. ", MsgIcon::Critical, "Error");

    // A read-only project file is refused with the same message and stays as it was.
    const std::string readOnly = SavedProject("ro.FDN", 1);
    const std::string before = Slurp(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    shell().ProjectFileName = readOnly;
    platform.prompter.shown.clear();
    platform.prompter.Answer(MsgAnswer::Yes);
    SaveProject();
    ExpectBox("Unable to Save project. ", MsgIcon::Critical, "Error");
    EXPECT_EQ(Slurp(readOnly), before);
}

// A name whose extension is none the program writes takes the chosen entry's, a dot in it or
// not (metric offices name files "footing 9.4m"); a known extension, in any case, chooses the
// type whatever the entry. A project so named opens again with File > Open.
TEST_F(FileCommandsTest, SaveAsGivesANameOfNoTypeTheChosenEntrysExtension) {
    enum class Written { Project, Text, Excel };
    struct Case {
        const char* typed;
        int entry;  // of the filter: 1 project, 2 text, 3 Excel, 4 template
        const char* written;
        Written as;
    };
    const Case cases[] = {
        {"footing 9.4m", 1, "footing 9.4m.FDN", Written::Project},
        {"x.csv", 1, "x.csv.FDN", Written::Project},
        {"tpl_1.83", 2, "tpl_1.83.TXT", Written::Text},
        {"x.fdn", 2, "x.fdn", Written::Project},
        {"r.Txt", 1, "r.Txt", Written::Text},
        {"Plain", 3, "Plain.XLS", Written::Excel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string typed = work + "/" + c.typed, written = work + "/" + c.written;
        SetCellInt(RurururDataBook(), "vSystem", 1);
        programState().ProjectModified = true;
        platform.prompter.shown.clear();
        platform.fileDialog.Answer(typed, c.entry);
        const bool project = c.as == Written::Project;
        EXPECT_EQ(SaveProjectAs(), project);
        EXPECT_TRUE(platform.prompter.shown.empty());
        EXPECT_TRUE(FileExists(written));
        if (typed != written) EXPECT_FALSE(FileExists(typed));
        EXPECT_EQ(programState().ProjectModified, !project);
        if (c.as == Written::Text)
            EXPECT_EQ(Slurp(written), "Empty Report...Run Analysis for Results.\r\n");
        if (!project) continue;
        EXPECT_EQ(shell().ProjectFileName, written);
        EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [" + ToUpper(c.written) + "]");

        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        programState().ProjectModified = false;
        platform.fileDialog.Answer(written);
        ASSERT_TRUE(OpenProject());
        EXPECT_EQ(System(), 1);
        EXPECT_EQ(shell().ProjectFileName, written);
    }
}

// The dialog asks before replacing the name as typed; a name that takes the entry's extension
// is asked about as written: No keeps the file and the project's unsaved state, Yes replaces it.
TEST_F(FileCommandsTest, SaveAsAsksBeforeReplacingTheNameWithItsExtension) {
    const std::string written = work + "/footing 9.4m.FDN";
    Spit(written, "kept");
    programState().ProjectModified = true;
    platform.prompter.Answer(MsgAnswer::No);
    platform.fileDialog.Answer(work + "/footing 9.4m");
    EXPECT_FALSE(SaveProjectAs());
    ExpectBox("footing 9.4m.FDN\rThis file already exist.\r\rReplace this file?",
              MsgIcon::Exclamation, "Save Project");
    EXPECT_EQ(LastBox().buttons, MsgButtons::YesNo);
    EXPECT_EQ(Slurp(written), "kept");
    EXPECT_TRUE(programState().ProjectModified);

    platform.prompter.shown.clear();
    platform.prompter.Answer(MsgAnswer::Yes);
    platform.fileDialog.Answer(work + "/footing 9.4m");
    EXPECT_TRUE(SaveProjectAs());
    EXPECT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_NE(Slurp(written), "kept");
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_EQ(shell().ProjectFileName, written);
}

TEST_F(FileCommandsTest, ASavedProjectOpensUnchanged) {
    Book& project = RurururDataBook();
    SetCellInt(project, "vSystem", 1);
    project.SetCurrentSheet(1);
    PrintSettings ps = project.PrintSetup();
    ps.footer = "Page &P";
    project.SetPrintSetup(ps);
    const nlohmann::json before = BookContent(project);
    programState().ProjectModified = true;
    platform.fileDialog.Answer(work + "/round.fdn");
    ASSERT_TRUE(SaveProjectAs());
    LoadBuiltinBook(project, kProjectTemplateBook);
    platform.fileDialog.Answer(work + "/round.fdn");
    ASSERT_TRUE(OpenProject());
    EXPECT_TRUE(BookContent(RurururDataBook()) == before);
}

TEST_F(FileCommandsTest, TextAndExcelExports) {
    programState().ProjectModified = true;
    platform.fileDialog.Answer(work + "/empty.txt");
    EXPECT_FALSE(SaveProjectAs());
    EXPECT_EQ(Slurp(work + "/empty.txt"), "Empty Report...Run Analysis for Results.\r\n");
    EXPECT_TRUE(programState().ProjectModified);  // an export saves no project

    SmallReport();
    platform.fileDialog.Answer(work + "/r", 2);
    SaveProjectAs();
    EXPECT_EQ(Slurp(work + "/r.TXT"), "Title\t\r\n\t2.5\r\nPo\t\r\n-20\t\r\n");
    EXPECT_EQ(ReportBook().CurrentSheet(), 1);
    EXPECT_TRUE(programState().ProjectModified);
    EXPECT_EQ(shell().ProjectFileName, "PROJECT1.FDN");

    platform.fileDialog.Answer(work + "/r.xls");
    SaveProjectAs();
    const std::string script =
        std::string(FUNDARA_SOURCE_DIR) + "/tests/workbook/sheet/read_xls.py";
    const std::string out = work + "/xls.txt";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + work + "/r.xls > " + out).c_str()),
              0);
    const nlohmann::json xls = nlohmann::json::parse(Slurp(out));
    ASSERT_EQ(xls["sheets"].size(), 2u);
    EXPECT_EQ(xls["sheets"][0]["name"], "Basic Data");
    EXPECT_EQ(xls["sheets"][1]["name"], "Loads");
    auto cell = [&](int sheet, int row, int col) {
        for (const auto& c : xls["sheets"][sheet]["cells"])
            if (c["row"] == row && c["col"] == col) return c;
        return nlohmann::json();
    };
    EXPECT_EQ(cell(0, 1, 1)["type"], "text");
    EXPECT_EQ(cell(0, 1, 1)["value"], "Title");
    EXPECT_EQ(cell(0, 2, 2)["type"], "number");
    EXPECT_EQ(cell(0, 2, 2)["value"], 2.5);
    EXPECT_EQ(cell(1, 2, 1)["value"], -20);

    // Before any analysis: one sheet saying so.
    ReportBook().EmptyBook();
    platform.fileDialog.Answer(work + "/e.xls");
    SaveProjectAs();
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + work + "/e.xls > " + out).c_str()),
              0);
    const nlohmann::json empty = nlohmann::json::parse(Slurp(out));
    ASSERT_EQ(empty["sheets"].size(), 1u);
    EXPECT_EQ(empty["sheets"][0]["cells"][0]["value"], "Empty Report...Run Analysis for Results.");
}

// A report built before the last input change is exported only after the notice and "Export
// anyway?" (No the default): No writes nothing. A current report, a report not yet built and a
// project save ask nothing.
TEST_F(FileCommandsTest, AnOutOfDateReportAsksBeforeItIsExported) {
    SmallReport();
    window().sheetList = {"Basic Data", "Loads"};
    programState().ReportOutOfDate = true;
    auto exported = [&](const std::string& name) {
        return std::filesystem::exists(work + "/" + name);
    };
    for (const char* name : {"old.txt", "old.xls"}) {
        SCOPED_TRACE(name);
        platform.prompter.Answer(MsgAnswer::No);
        platform.fileDialog.Answer(work + "/" + name);
        EXPECT_FALSE(SaveProjectAs());
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        ExpectBox(std::string(kReportOutOfDateNotice) + "\r\rExport anyway?", MsgIcon::Exclamation,
                  "Fundara");
        EXPECT_EQ(LastBox().buttons, MsgButtons::YesNo);
        EXPECT_EQ(LastBox().defaultButton, 2);
        EXPECT_FALSE(exported(name));

        platform.prompter.Answer(MsgAnswer::Yes);
        platform.fileDialog.Answer(work + "/" + name);
        SaveProjectAs();
        EXPECT_EQ(platform.prompter.shown.size(), 2u);
        EXPECT_TRUE(exported(name));
        platform.prompter.shown.clear();
    }
    EXPECT_EQ(Slurp(work + "/old.txt"), "Title\t\r\n\t2.5\r\nPo\t\r\n-20\t\r\n");

    // The project itself is saved without a word about the report.
    platform.fileDialog.Answer(work + "/p.FDN");
    EXPECT_TRUE(SaveProjectAs());
    // An edit before any report was built: nothing to be out of date.
    window().sheetList.clear();
    platform.fileDialog.Answer(work + "/none.txt");
    SaveProjectAs();
    // A current report.
    window().sheetList = {"Basic Data", "Loads"};
    programState().ReportOutOfDate = false;
    platform.fileDialog.Answer(work + "/new.txt");
    SaveProjectAs();
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_TRUE(exported("p.FDN") && exported("none.txt") && exported("new.txt"));
}

// The exports read the report's sheets where they lie: the report view is told of no sheet or
// selection change while they run (each one repainted the view with a sheet it does not show).
TEST_F(FileCommandsTest, ExportsLeaveTheShownSheetAlone) {
    struct SelectionCount : BookListener {
        void selectionChanged() override { ++count; }
        int count = 0;
    } listener;
    SmallReport();
    Book& report = ReportBook();
    report.SetCurrentSheet(2);
    report.AddListener(&listener);
    for (const char* name : {"/shown.txt", "/shown.xls"}) {
        platform.fileDialog.Answer(work + name);
        SaveProjectAs();
        EXPECT_EQ(listener.count, 0) << name;
        EXPECT_EQ(report.CurrentSheet(), 2) << name;
    }
    report.RemoveListener(&listener);
    EXPECT_EQ(Slurp(work + "/shown.txt"), "Title\t\r\n\t2.5\r\nPo\t\r\n-20\t\r\n");
}

// The streamed text export writes the bytes the report's blocks entered into one sheet would
// write: every field as its cell shows it (texts that read as numbers or logicals, a blank
// text, a number in exponent form, a formula valued in that sheet), rows padded to the widest,
// down to the last row holding a cell (one whose formula shows nothing included).
TEST_F(FileCommandsTest, TextExportWritesTheBlocksAsOneSheetWould) {
    const auto oneSheet = [&] {
        Book& r = ReportBook();
        const int current = r.CurrentSheet();
        std::string text;
        for (int i = 1; i <= r.SheetCount(); ++i) {
            r.SetCurrentSheet(i);
            if (r.LastUsedRow() > 0) text += r.RangeText(1, 1, r.LastUsedRow(), r.LastUsedCol());
        }
        r.SetCurrentSheet(current);
        Book b;
        b.SetBlockText(text.empty() ? "Empty Report...Run Analysis for Results." : text);
        b.WriteBook(work + "/expected.txt", FileType::Text);
        return Slurp(work + "/expected.txt");
    };
    struct Case {
        const char* what;
        std::function<void()> report;
        const char* shows;  // a part of the export
    };
    const Case cases[] = {
        {"plain fields", [this] { OddReport(); }, "\t\t1.5E-07\t\r\n"},
        {"a formula valued in the sheet",
         [this] {
             OddReport();
             ReportBook().SetSheetCellText(2, 6, 2, "=B2*2");  // B2 of the one sheet: 2.5
         },
         "\r\n\t5\t\t\r\n"},
        {"a last row showing nothing",
         [this] {
             OddReport();
             ReportBook().SetSheetCellText(3, 1, 3, "=\"\"");
         },
         "a\tb\t\t\r\n\t\t\t\r\n"},
        {"a report of such rows only",
         [] {
             Book& r = ReportBook();
             r.EmptyBook();
             r.SetCellText(1, 1, "=\"\"");
             r.SetCellText(2, 2, "=\"\"");
         },
         "\t\r\n\t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.report();
        platform.fileDialog.Answer(work + "/odd.txt");
        SaveProjectAs();
        EXPECT_TRUE(platform.prompter.shown.empty());
        const std::string text = Slurp(work + "/odd.txt");
        EXPECT_EQ(text, oneSheet());
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        EXPECT_EQ(ReportBook().CurrentSheet(), 1);
        EXPECT_EQ(CalcBook().LastUsedRow(), 0);
    }
    OddReport();
    platform.fileDialog.Answer(work + "/odd.txt");
    SaveProjectAs();
    EXPECT_EQ(Slurp(work + "/odd.txt"),
              "Title\t\t\t\r\n\t2.5\t\t\r\nPo\t\t\t\r\n-20\t\t\t\r\n7\tTRUE\t\t \r\n"
              "\t\t1.5E-07\t\r\na\tb\t\t\r\n");
}

// The Excel export writes what the report's text blocks entered at A1 of a book's sheets would
// write: fields that read as numbers or logicals, texts split by TAB and line ends, an empty
// sheet as the empty-report text, a formula text valued in its sheet. It leaves the report as
// it was and no copy of it in the scratch book.
TEST_F(FileCommandsTest, ExcelExportWritesTheBlocksAsABookWould) {
    for (const bool formula : {false, true}) {
        SCOPED_TRACE(formula ? "a formula text" : "plain fields");
        OddReport();
        Book& r = ReportBook();
        r.SetCurrentSheet(2);
        r.SetCellText(5, 2, "two\r\nlines");
        r.SetCellText(6, 1, "x\ny");
        if (formula) r.SetSheetCellText(1, 1, 3, "=B2*2");
        r.SetSelection("B3:C4");
        const std::string report = r.BookJson();

        platform.fileDialog.Answer(work + "/r.xls");
        SaveProjectAs();
        EXPECT_TRUE(platform.prompter.shown.empty());
        EXPECT_EQ(r.BookJson(), report);
        EXPECT_EQ(CalcBook().SheetCount(), 1);
        EXPECT_EQ(CalcBook().LastUsedRow(), 0);

        Book b;
        b.SetSheetCount(r.SheetCount());
        for (int i = 1; i <= r.SheetCount(); ++i) {
            r.SetCurrentSheet(i);
            b.SetCurrentSheet(i);
            b.SetRowLimit(std::max(b.RowLimit(), r.RowLimit()));
            const int rows = r.LastUsedRow(), cols = r.LastUsedCol();
            b.SetBlockText(rows > 0 ? r.RangeText(1, 1, rows, cols)
                                    : "Empty Report...Run Analysis for Results.");
            b.SetSheetName(i, r.SheetName(i));
        }
        b.WriteBook(work + "/expected.xls", FileType::Excel5);
        EXPECT_EQ(Slurp(work + "/r.xls"), Slurp(work + "/expected.xls"));
        EXPECT_EQ(b.SheetValue(1, 1, 3).kind == CellValue::Kind::Number, formula);
    }
}

// A report longer than any sheet (two sheets of 600,000 rows) is written whole as text; an
// Excel 5.0 export of a sheet past 16,384 rows writes nothing and says which sheet and why.
TEST_F(FileCommandsTest, ExportsOfAReportBeyondASheet) {
    Book& r = ReportBook();
    r.EmptyBook();
    r.SetSheetName(1, "Member Forces");
    constexpr int kRows = 600000;
    r.SetRowLimit(kRows);
    std::vector<double> v(kRows);
    for (int i = 0; i < kRows; ++i) v[static_cast<std::size_t>(i)] = i + 0.5;
    r.SetBlockNumbers(1, 1, 1, kRows, 1, v.data());
    r.InsertSheet(2, "Reactions");
    r.SetCurrentSheet(2);
    r.SetRowLimit(kRows);
    r.SetBlockNumbers(2, 1, 1, kRows, 1, v.data());
    r.SetCurrentSheet(1);

    platform.fileDialog.Answer(work + "/big.txt");
    SaveProjectAs();
    EXPECT_TRUE(platform.prompter.shown.empty());
    // The window is looked after all along the 1.2 million rows, not only at the end.
    EXPECT_GT(platform.clock.responsive, 100);
    const std::string text = Slurp(work + "/big.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * kRows);
    EXPECT_EQ(text.substr(0, 10), "0.5\r\n1.5\r\n");
    EXPECT_EQ(text.substr(text.size() - 10), "599999.5\r\n");

    platform.fileDialog.Answer(work + "/big.xls");
    SaveProjectAs();
    ExpectBox(
        "The report sheet \"Member Forces\" has 600000 rows; an Excel 5.0 sheet holds at "
        "most 16384. Save the report as text, or select fewer report sections.",
        MsgIcon::Exclamation, "Fundara");
    EXPECT_FALSE(std::filesystem::exists(work + "/big.xls"));
    EXPECT_EQ(ReportBook().CurrentSheet(), 1);
}

// A text or a sheet name an Excel 5.0 workbook cannot hold: nothing written, and the message
// names the sheet, the cell and the limit (also where a formula text sends the export through
// the scratch book).
TEST_F(FileCommandsTest, ExcelExportNamesWhatItCannotHold) {
    for (const bool formula : {false, true}) {
        SCOPED_TRACE(formula ? "a formula text" : "plain fields");
        SmallReport();
        Book& r = ReportBook();
        if (formula) r.SetSheetCellText(1, 1, 3, "=B2*2");
        r.SetSheetCellText(2, 2, 3, std::string(300, 'x'));
        platform.fileDialog.Answer(work + "/long.xls");
        SaveProjectAs();
        ExpectBox(
            "The report sheet \"Loads\", cell C2: the text has 300 characters; an Excel 5.0 "
            "cell holds at most 255. Save the report as text.",
            MsgIcon::Exclamation, "Fundara");
        platform.prompter.shown.clear();

        r.SetSheetCellText(2, 2, 3, "short");
        const std::string name(32, 'n');
        r.SetSheetName(2, name);
        platform.fileDialog.Answer(work + "/long.xls");
        SaveProjectAs();
        ExpectBox("The report sheet \"" + name +
                      "\": the name has 32 characters; an Excel 5.0 sheet name holds at most 31. "
                      "Save the report as text.",
                  MsgIcon::Exclamation, "Fundara");
        platform.prompter.shown.clear();
        EXPECT_FALSE(std::filesystem::exists(work + "/long.xls"));
        EXPECT_EQ(CalcBook().LastUsedRow(), 0);
    }
}

TEST_F(FileCommandsTest, WizardProjectTakesTheFirstFreeName) {
    Spit(work + "/PROJECT2.FDN", "x");
    Spit(work + "/PROJECT3.FDN", "x");
    shell().ProjectCount = 2;
    NewProjectFromWizard();
    EXPECT_EQ(shell().ProjectFileName, "PROJECT4.FDN");
    EXPECT_EQ(shell().ProjectCount, 5);
    EXPECT_EQ(shell().WindowCaption, " Korvane - Fundara 4.6 [PROJECT4.FDN]");
}
