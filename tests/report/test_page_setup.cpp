// The page-setup record, its way into and out of the report sheets and the project
// workbook, and the Page Setup dialog's form.
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "report/PageSetup.h"
#include "report/PageSetupForm.h"
#include "workbook/common/Error.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// The report sections' sheets, section k at index k - 1.
const char* const kSections[] = {"Basic Data",
                                 "Loads",
                                 "Joints",
                                 "Members",
                                 "Displacements",
                                 "Reactions",
                                 "Soil Pressures",
                                 "Member Forces",
                                 "Top Longitudinal Steel",
                                 "Bot Longitudinal Steel",
                                 "Punching Shear",
                                 "Beam Shear"};

class PageSetupTest : public ReportFixture {};

// Book::PrintSetup takes no sheet argument and reads the current sheet, so this switches to the
// wanted sheet and then back. Without the switch back, the tests that check CurrentSheet after a
// call under test would see this helper's change instead.
PrintSettings Settings(Book& b, int sheet) {
    const int keep = b.CurrentSheet();
    b.SetCurrentSheet(sheet);
    PrintSettings p = b.PrintSetup();
    b.SetCurrentSheet(keep);
    return p;
}

// Same switch-and-restore as Settings, because SetPrintSetup also writes only to the current
// sheet.
void SetSettings(Book& b, int sheet, const PrintSettings& p) {
    const int keep = b.CurrentSheet();
    b.SetCurrentSheet(sheet);
    b.SetPrintSetup(p);
    b.SetCurrentSheet(keep);
}

// Every field differs from what ResetPageSetup gives (for example, scale 80 against 100 and
// pagesHigh 0 against 1), so a sheet that still equals Odd() was not touched. It also sets
// printTitles and the three heading options, which let the tests show which fields the page setup
// does not carry. A right margin of 0.3 cannot be held exactly in a float.
PrintSettings Odd() {
    PrintSettings p;
    p.header = "&A head";
    p.footer = "Page &P";
    p.topMargin = 1.5;
    p.bottomMargin = 0.25;
    p.leftMargin = 0.6;
    p.rightMargin = 0.3;
    p.centerHorizontally = true;
    p.gridLines = true;
    p.scalePercent = 80;
    p.fitToPages = true;
    p.pagesHigh = 0;
    p.pagesWide = 2;
    p.landscape = true;
    p.rowHeadings = p.columnHeadings = p.leftToRight = true;
    p.printTitles = "$1:$3";
    return p;
}

// Sheets 1 and 3 hold Odd() while sheet 2 is current, so after ApplyPageSetup only sheet 2 may
// show the defaults.
TEST_F(PageSetupTest, ResetGivesTheDefaultsAndApplyWritesThemToTheCurrentSheetOnly) {
    pageSetup().PageHeader = "x";
    pageSetup().PageScale = 50;
    ResetPageSetup();
    const PageSetupRecord& r = pageSetup();
    EXPECT_EQ(r.PageHeader, "");
    EXPECT_EQ(r.PageFooter, "&A");
    // The top, bottom and left margins are variants that hold a double after a reset, while the
    // right margin is a float and is compared as one.
    EXPECT_EQ(std::get<double>(r.PageTopMargin), 0.75);
    EXPECT_EQ(std::get<double>(r.PageBottomMargin), 0.5);
    EXPECT_EQ(std::get<double>(r.PageLeftMargin), 0.5);
    EXPECT_EQ(r.PageRightMargin, 0.0f);
    EXPECT_EQ(r.PagesWide, 1);
    EXPECT_EQ(r.PagesHigh, 1);
    EXPECT_EQ(r.PageScale, 100);
    EXPECT_FALSE(r.PageFitToPages);
    for (bool o : r.PagePrintOptions) EXPECT_FALSE(o);

    Book& b = MakeReport({"Basic Data", "Loads", "Joints"});
    SetSettings(b, 1, Odd());
    SetSettings(b, 3, Odd());
    b.SetCurrentSheet(2);
    SetSettings(b, 2, Odd());
    ApplyPageSetup(b);
    EXPECT_EQ(b.CurrentSheet(), 2);
    const PrintSettings p = Settings(b, 2);
    EXPECT_EQ(p.header, "");
    EXPECT_EQ(p.footer, "&A");
    EXPECT_EQ(p.topMargin, 0.75);
    EXPECT_EQ(p.bottomMargin, 0.5);
    EXPECT_EQ(p.leftMargin, 0.5);
    EXPECT_EQ(p.rightMargin, 0.0);
    EXPECT_FALSE(p.centerHorizontally || p.gridLines || p.fitToPages || p.landscape);
    // Applying writes these three options as false, even though sheet 2 had them set by Odd().
    EXPECT_FALSE(p.rowHeadings || p.columnHeadings || p.leftToRight);
    EXPECT_EQ(p.scalePercent, 100);
    EXPECT_EQ(p.pagesHigh, 1);
    EXPECT_EQ(p.pagesWide, 1);
    EXPECT_EQ(p.printTitles, "$1:$3");  // not part of the page setup
    EXPECT_EQ(Settings(b, 1), Odd());
    EXPECT_EQ(Settings(b, 3), Odd());
}

// GetPageSetup reads sheet 1, the sheet left current, and sends the landscape flag to the printer
// state rather than to the record. ApplyPageSetup then takes the orientation back from the printer
// state, as the switch to Portrait before the last apply shows.
TEST_F(PageSetupTest, GetThenApplyCarriesEverySettingAndTheOrientationThroughThePrinter) {
    Book& b = MakeReport({"Basic Data", "Loads"});
    SetSettings(b, 1, Odd());
    GetPageSetup(b);
    const PageSetupRecord& r = pageSetup();
    EXPECT_EQ(r.PageHeader, "&A head");
    EXPECT_EQ(std::get<double>(r.PageTopMargin), 1.5);
    EXPECT_EQ(r.PageRightMargin, 0.3f);
    EXPECT_EQ(r.PageScale, 80);
    EXPECT_TRUE(r.PageFitToPages);
    EXPECT_EQ(r.PagesHigh, 0);
    EXPECT_EQ(r.PagesWide, 2);
    EXPECT_EQ(printerState().orientation, Orientation::Landscape);

    b.SetCurrentSheet(2);
    ApplyPageSetup(b);
    PrintSettings want = Odd();
    want.rowHeadings = want.columnHeadings = want.leftToRight = false;
    want.printTitles = "";
    // The widened float is not 0.3 (about 0.30000001), so the expected value must go through the
    // same float rounding.
    want.rightMargin = static_cast<double>(0.3f);  // the record keeps a single
    EXPECT_EQ(Settings(b, 2), want);

    printerState().orientation = Orientation::Portrait;
    ApplyPageSetup(b);
    EXPECT_FALSE(Settings(b, 2).landscape);
}

// The first half uses a top margin held as text that is not a number: ApplyPageSetup throws
// FundaraError to the caller. The second half uses a scale of 5: the call returns normally after
// writing sheet 1, leaves sheet 2 untouched and ends with sheet 1 current even though sheet 2 was
// current before.
TEST_F(PageSetupTest, ApplyFailsBeforeTheScalingToTheCallerAndAfterItQuietly) {
    Book& b = MakeReport({"Basic Data", "Loads", "Joints"});
    SelectAllSheets(b);
    pageSetup().PageTopMargin = std::string("abc");
    EXPECT_THROW(ApplyPageSetup(b), FundaraError);

    ResetPageSetup();
    pageSetup().PageHeader = "new";
    pageSetup().PageScale = 5;  // the component refuses it
    b.SetCurrentSheet(2);
    SelectAllSheets(b);
    EXPECT_NO_THROW(ApplyPageSetup(b));
    EXPECT_EQ(Settings(b, 1).header, "new");  // written up to the scaling
    EXPECT_EQ(Settings(b, 2).header, "");     // never reached
    EXPECT_EQ(b.CurrentSheet(), 1);           // and not put back
}

// Getting, applying and copying must run without any message being shown through the prompter.
TEST_F(PageSetupTest, NothingAsksForAPrinter) {
    Book& b = MakeReport({"Basic Data"});
    GetPageSetup(b);
    ApplyPageSetup(b);
    CopyPageSetup(b, b);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// SectionSlot matches the names exactly, so a change of case or a trailing space gives 0.
// ReportSheetSlot maps a report sheet index to its section through the sheet name. For a name
// outside the twelve it returns 0 and shows one critical "Unknown Sheet Name." message titled
// "Fundara".
TEST_F(PageSetupTest, ReportSheetSlotsByName) {
    for (int i = 0; i < 12; ++i) EXPECT_EQ(SectionSlot(kSections[i]), i + 1) << kSections[i];
    EXPECT_EQ(SectionSlot("loads"), 0);
    EXPECT_EQ(SectionSlot("Loads "), 0);
    MakeReport({"Loads", "Extra"});
    EXPECT_EQ(ReportSheetSlot(1), 2);
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_EQ(ReportSheetSlot(2), 0);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Unknown Sheet Name.");
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
}

TEST_F(PageSetupTest, StoreWritesEachReportSheetIntoTheProjectSheetOfItsSection) {
    // Sections 2 and 3 off: report sheet 2 is "Members", project sheet 4.
    Book& r = MakeReport({"Basic Data", "Members", "Extra", "Displacements"});
    // Odd() with its header changed marks the settings of one source sheet, so the checks below
    // can tell which report sheet reached which project sheet.
    PrintSettings members = Odd();
    members.header = "members";
    SetSettings(r, 2, members);
    PrintSettings disp = Odd();
    disp.header = "displacements";
    SetSettings(r, 4, disp);
    r.SetCurrentSheet(3);
    Book& project = RurururDataBook();
    project.SetCurrentSheet(7);

    // With ResultsValid still false, StorePageSetup writes nothing and shows nothing.
    StorePageSetup();  // no results: nothing
    EXPECT_EQ(Settings(project, 4), PrintSettings());
    EXPECT_TRUE(platform.prompter.shown.empty());

    programState().ResultsValid = true;
    // Each report sheet goes to the project sheet numbered by its section: "Members" to 4 and
    // "Displacements" to 5. "Extra" has no section, raises the single message and is skipped.
    // Project sheets 2 and 3 keep the defaults, and the current sheets of both books come back as
    // they were.
    StorePageSetup();
    EXPECT_EQ(Settings(project, 4).header, "members");
    EXPECT_EQ(Settings(project, 5).header, "displacements");
    EXPECT_EQ(Settings(project, 1).header, "");
    EXPECT_EQ(Settings(project, 2), PrintSettings());
    EXPECT_EQ(Settings(project, 3), PrintSettings());
    EXPECT_TRUE(Settings(project, 4).landscape);
    // Landscape reaches the project sheet, but the row headings set by Odd() do not.
    EXPECT_FALSE(Settings(project, 4).rowHeadings);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Unknown Sheet Name.");
    EXPECT_EQ(r.CurrentSheet(), 3);
    EXPECT_EQ(project.CurrentSheet(), 7);
}

TEST_F(PageSetupTest, RestoreAndCopyAllBringTheProjectSheetsBack) {
    Book& project = RurururDataBook();
    // Project sheets 1 to 13 get the headers "h1" to "h13", so each restored report sheet shows
    // which project sheet it came from.
    for (int k = 1; k <= 13; ++k) {
        PrintSettings p;
        p.header = "h" + std::to_string(k);
        SetSettings(project, k, p);
    }
    Book& r = MakeReport({"Basic Data"});
    // Sheets 2 to 13 are inserted, so the report holds the twelve section sheets in order followed
    // by "More".
    for (int k = 2; k <= 13; ++k) r.InsertSheet(k, k <= 12 ? kSections[k - 1] : "More");
    r.SetCurrentSheet(5);
    project.SetCurrentSheet(9);
    // RestorePageSetup fills only report sheets whose names are sections. "More" keeps an empty
    // header, and project sheet 13 is never read.
    RestorePageSetup();
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(Settings(r, k).header, "h" + std::to_string(k));
    EXPECT_EQ(Settings(r, 13).header, "");
    EXPECT_EQ(r.CurrentSheet(), 5);
    EXPECT_EQ(project.CurrentSheet(), 9);

    Book& small = MakeReport({"Basic Data", "Loads"});
    // CopyPageSetupAll also matches by section, so sheet 2 "Loads" of a two-sheet report gets
    // project sheet 2.
    CopyPageSetupAll(small, project);
    EXPECT_EQ(Settings(small, 2).header, "h2");

    // A report shorter than twelve sheets is restored as far as it goes.
    MakeReport({"Basic Data"});
    EXPECT_NO_THROW(RestorePageSetup());
    EXPECT_EQ(Settings(ReportBook(), 1).header, "h1");
}

// ---- The dialog's form ------------------------------------------------------------------

using Form = PageSetupForm;

TEST_F(PageSetupTest, FormShowsTheSheetsSettings) {
    Book& r = MakeReport({"Basic Data", "Loads"});
    PrintSettings loads;
    loads.header = "Loads header";
    loads.footer = "&A, Page &P";
    loads.topMargin = 1.25;
    loads.bottomMargin = 0.5;
    loads.leftMargin = 0.75;
    loads.rightMargin = 0.1;
    loads.blackAndWhite = true;
    loads.scalePercent = 90;
    SetSettings(r, 2, loads);
    r.SetCurrentSheet(2);
    const Form::State s = Form::Load(r);
    EXPECT_EQ(s.text[Form::Header], "Loads header");
    EXPECT_EQ(s.text[Form::Footer], "&A, Page &P");
    EXPECT_EQ(s.text[Form::Top], "1.25");
    EXPECT_EQ(s.text[Form::Bottom], "0.5");
    EXPECT_EQ(s.text[Form::Left], "0.75");
    EXPECT_EQ(s.text[Form::Right], "0.1");
    EXPECT_EQ(s.text[Form::PagesWide], "1");
    EXPECT_EQ(s.text[Form::PagesHigh], "1");
    EXPECT_EQ(s.text[Form::Scale], "90");
    EXPECT_TRUE(s.options[3]);
    EXPECT_FALSE(s.options[0]);
    EXPECT_EQ(s.applyTo, Form::Apply::ThisPage);
}

// The bounds are inclusive: margins 0 to 48, pages wide 1 to 100, pages high 0 to 10 and scale 10
// to 400. Text that is empty or not a number fails with "  Type mismatch  " and the title
// "Fundara". Range faults use the title " Range Error    ". The header text is never checked.
TEST_F(PageSetupTest, FormRulesRefuseWhatTheDialogRefuses) {
    const std::string margins = "Valid values are numbers from 0.000 to 48.000";
    struct Case {
        Form::Field field;
        const char* text;
        std::string message;  // "" passes
    } cases[] = {
        {Form::Top, "0", ""},
        {Form::Top, "48", ""},
        {Form::Top, "50", margins},
        {Form::Bottom, "-1", margins},
        {Form::Left, "abc", "  Type mismatch  "},
        {Form::Right, "", "  Type mismatch  "},
        {Form::PagesWide, "0", "Valid values are numbers from 1.000 to 100.000"},
        {Form::PagesWide, "1", ""},
        {Form::PagesWide, "101", "Valid values are numbers from 1.000 to 100.000"},
        {Form::PagesHigh, "0", ""},
        {Form::PagesHigh, "11", "Valid values are numbers from 0.000 to 10.000"},
        {Form::Scale, "5", "Valid values are numbers from 10.000 to 400.000"},
        {Form::Scale, "10", ""},
        {Form::Scale, "400", ""},
        {Form::Scale, "401", "Valid values are numbers from 10.000 to 400.000"},
        {Form::Header, "&&&", ""},
    };
    // Each case starts from the form of a default record, so only the one field under test can
    // fail.
    for (const Case& c : cases) {
        Form::State s = Form::FromRecord(PageSetupRecord());
        s.text[c.field] = c.text;
        const FormCheck fault = Form::Validate(s);
        if (c.message.empty()) {
            EXPECT_FALSE(fault) << c.field << " " << c.text;
            continue;
        }
        ASSERT_TRUE(fault) << c.field << " " << c.text;
        // A fault is named after the field's position plus one: for example, Top reports "Text3",
        // so Form::Top has the value 2.
        EXPECT_EQ(fault->field, "Text" + std::to_string(c.field + 1));
        EXPECT_EQ(fault->message, c.message);
        const bool range = c.message.starts_with("Valid");
        EXPECT_EQ(fault->title, range ? " Range Error    " : "Fundara");
        EXPECT_EQ(fault->icon, MsgIcon::Critical);
    }
    Form::State s = Form::FromRecord(PageSetupRecord());
    s.text[Form::Scale] = "5";
    s.text[Form::Top] = "50";
    // When both Top and Scale fail, only Top is reported, because Validate stops at the first
    // fault in field order.
    EXPECT_EQ(Form::Validate(s)->field, "Text3");  // the first in tab order
}

// The typed top margin stays text in the record's variant, while the right margin becomes a float.
// "2.5" and "100.5" round half to even, giving 2 and 100, and "101.5" gives 102. The form changes
// only sheet 2 and leaves the project book alone until StorePageSetup copies sheet 2 ("Loads",
// section 2) into it.
TEST_F(PageSetupTest, ApplyChangesOnThisPageKeepsTypedMarginsAsText) {
    Book& r = MakeReport({"Basic Data", "Loads", "Joints"});
    r.SetCurrentSheet(2);
    programState().ResultsValid = true;
    Form::State s = Form::Load(r);
    s.text[Form::Top] = "1.25";
    s.text[Form::Right] = "0.2";
    s.text[Form::Header] = "&A, Page &P";
    s.text[Form::PagesWide] = "2.5";  // half to even
    s.text[Form::PagesHigh] = "0";
    s.text[Form::Scale] = "100.5";
    s.options = {true, false, true, false};
    s.fitToPages = true;
    Form::Store(r, s);
    const PageSetupRecord& rec = pageSetup();
    ASSERT_TRUE(std::holds_alternative<std::string>(rec.PageTopMargin));
    EXPECT_EQ(std::get<std::string>(rec.PageTopMargin), "1.25");
    EXPECT_EQ(rec.PageRightMargin, 0.2f);
    EXPECT_EQ(rec.PagesWide, 2);
    EXPECT_EQ(rec.PagesHigh, 0);
    EXPECT_EQ(rec.PageScale, 100);
    const PrintSettings p = Settings(r, 2);
    EXPECT_EQ(p.topMargin, 1.25);
    EXPECT_EQ(p.header, "&A, Page &P");
    EXPECT_TRUE(p.centerHorizontally && p.gridLines && p.fitToPages);
    EXPECT_EQ(p.pagesWide, 2);
    EXPECT_EQ(Settings(r, 1), PrintSettings());
    EXPECT_EQ(Settings(r, 3), PrintSettings());
    EXPECT_EQ(Settings(RurururDataBook(), 2), PrintSettings());  // the store is the report's
    StorePageSetup();                                            // as Display does after OK
    EXPECT_EQ(Settings(RurururDataBook(), 2).topMargin, 1.25);   // stored with the results
    EXPECT_EQ(Settings(RurururDataBook(), 1).topMargin, PrintSettings().topMargin);
    s.text[Form::Scale] = "101.5";
    Form::Store(r, s);
    EXPECT_EQ(pageSetup().PageScale, 102);
}

// Even with every sheet selected, ThisPage writes the current sheet alone.
TEST_F(PageSetupTest, ThisPageAfterAPrintOfSeveralSheetsChangesTheCurrentSheetAlone) {
    Book& r = MakeReport({"Basic Data", "Loads", "Joints"});
    SelectAllSheets(r);  // as File > Print leaves them
    r.SetCurrentSheet(2);
    Form::State s = Form::Load(r);
    s.text[Form::Header] = "only loads";
    Form::Store(r, s);
    EXPECT_EQ(Settings(r, 2).header, "only loads");
    EXPECT_EQ(Settings(r, 1).header, "");
    EXPECT_EQ(Settings(r, 3).header, "");
}

// WholeDocument writes all three sheets, leaves sheet 3 current with sheets 1 and 2 unselected,
// and lets StorePageSetup copy each sheet to project sheets 1 to 3. Project sheet 4 is left as it
// was.
TEST_F(PageSetupTest, WholeDocumentSetsEverySheetKeepsTheShownOneAndStores) {
    Book& r = MakeReport({"Basic Data", "Loads", "Joints"});
    r.SetCurrentSheet(3);
    programState().ResultsValid = true;
    Form::State s = Form::Load(r);
    s.text[Form::Footer] = "Page &P of &N";
    s.applyTo = Form::Apply::WholeDocument;
    Form::Store(r, s);
    StorePageSetup();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Settings(r, k).footer, "Page &P of &N") << k;
    EXPECT_EQ(r.CurrentSheet(), 3);
    EXPECT_FALSE(r.SheetSelected(1));
    EXPECT_FALSE(r.SheetSelected(2));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Settings(RurururDataBook(), k).footer, "Page &P of &N") << k;
    EXPECT_EQ(Settings(RurururDataBook(), 4).footer, "");
}

}  // namespace
