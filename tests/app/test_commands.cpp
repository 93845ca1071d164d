/*
 * Checks the static command tables (menu tree, toolbar and status-bar help lookup) against typed
 * expectations. It then drives CommandTable's repeat recording and RunAnalysisCommand's handling
 * of the window flags and the report's shown sheet. kMenuBar must follow MenuTree index for index,
 * since the rows are compared by position. Tests that touch shell().LastCommand, the report book
 * or the recording window derive from CommandsTest, so each starts from the fixture's cleared
 * state.
 */
#include <gtest/gtest.h>

#include "app/Commands.h"
#include "app/ShellFixture.h"
#include "workbook/SpreadFunc.h"

#include <set>

using namespace fundara;
using namespace fundara::test;

namespace {

// Holds the MenuItemSpec fields the table test compares: name, caption, shortcut, help id and
// whether the item belongs to results.
struct Row {
    const char* name;
    const char* caption;
    const char* key;
    int help;
    bool resultOnly;
};

// The menu bar as the main window shows it at load, typed from the command list.
const Row kMenuBar[] = {
    {"mnuFile", "&File", "", 0, false},
    {"mnuFileNew", "&New", "Ctrl+N", 11, false},
    {"mnuFileOpen", "&Open...", "Ctrl+O", 14, false},
    {"mnuFileTemplate", "&Template...", "", 15, false},
    {"mnuBar1", "-", "", 0, false},
    {"mnuFileSave", "&Save", "Ctrl+S", 13, false},
    {"mnuFileSaveAs", "Save &As...", "Ctrl+A", 13, false},
    {"mnuBar2", "-", "", 0, true},
    {"mnuFilePrintSetup", "Print Set&up...", "", 55, true},
    {"mnuPageSetup", "Pag&e Setup...", "", 53, true},
    {"mnuFilePrint", "&Print...", "Ctrl+P", 52, true},
    {"mnuFilePreview", "Print Preview...", "", 0, false},
    {"mnuBar3", "-", "", 0, false},
    {"mnuFileArray(0)", "(Empty)", "", 0, false},
    {"mnuFileArray(1)", "", "", 0, false},
    {"mnuFileArray(2)", "", "", 0, false},
    {"mnuFileArray(3)", "", "", 0, false},
    {"mnuBar4", "-", "", 0, false},
    {"mnuFileExit", "E&xit", "Ctrl+Q", 0, false},
    {"mnuEdit", "&Edit", "", 0, false},
    {"mnuEditCopy", "&Copy", "Ctrl+C", 68, true},
    {"mnuBar11", "-", "", 0, true},
    {"mnuEditRepeat", "&Repeat", "F4", 0, false},
    {"mnuView", "&View", "", 0, false},
    {"mnuViewData", "Data..", "", 0, false},
    {"mnuViewToolbar", "Toolbar", "", 76, false},
    {"mnuViewStatusbar", "Statusbar", "", 75, false},
    {"mnuBar9", "-", "", 0, false},
    {"mnuViewReport", "&Report", "", 20, false},
    {"mnuBar19", "-", "", 0, false},
    {"mnuViewXC", "Coordinates (X-Axis)...", "", 0, false},
    {"mnuViewMoment", "&Diagrams...", "", 50, true},
    {"mnuRun", "&Run", "", 0, false},
    {"mnuRunStart", "Analysis...", "F5", 19, false},
    {"mnuBar32", "-", "", 0, false},
    {"mnuRedesign", "Redesign Steel Bars", "", 26, false},
    {"mnuParameters", "&Parameters", "", 0, false},
    {"mnuPGeometry", "&Sections...", "", 24, false},
    {"mnuPMaterial", "Material Properties...", "", 25, false},
    {"mnuPAci", "ACI Requirements...", "", 26, false},
    {"mnuBar8", "-", "", 0, false},
    {"mnuPSupports", "Supports...", "", 27, false},
    {"mnuPSprings", "Soil Springs...", "", 79, false},
    {"mnuBar21", "-", "", 0, false},
    {"mnuPColumns", "Columns...", "", 28, false},
    {"mnuPIntervals", "Intervals...", "", 29, false},
    {"mnuBar7", "-", "", 0, false},
    {"mnuPUnits", "&Units of Measurement...", "", 30, false},
    {"mnuLoads", "&Loads", "", 0, false},
    {"mnuSelf", "&Selfweight", "", 40, false},
    {"mnuBar1a", "-", "", 0, false},
    {"mnuPointLoads", "Point Loads...", "", 41, false},
    {"mnuUniform", "Uniform Loads...", "", 42, false},
    {"mnuTrap", "Trapezoidal Loads...", "", 43, false},
    {"mnuPressure", "Pressure Loads...", "", 44, false},
    {"mnuBar31", "-", "", 0, false},
    {"mnuDefineLoadCase", "Load Case...", "", 32, false},
    {"mnuCombinations", "Load Combinations...", "", 36, false},
    {"mnuFormat", "Forma&t", "", 0, true},
    {"mnuFormatCol", "&Column", "", 0, false},
    {"mnuFormatWidth", "Width...", "", 71, false},
    {"mnuFormatHide", "&Hide", "", 0, false},
    {"mnuFormatUnhide", "&Unhide", "", 0, false},
    {"mnuFormatNumbers", "Numbers...", "", 72, false},
    {"mnuFormatAlignment", "&Alignment...", "", 0, false},
    {"mnuTools", "&Tools", "", 0, false},
    {"mnuToolsWizard", "Rururur Wizard...", "", 46, false},
    {"mnuToolsCon", "&Units Conversion...", "", 48, false},
    {"mnuBar23", "-", "", 0, false},
    {"mnuCustomize", "Customize Report...", "", 47, false},
    {"mnuHelp", "&Help", "", 0, false},
    {"mnuHelpContents", "&Contents", "F1", 1, false},
    {"mnuHelpAbout", "&About", "", 0, false},
    {"mnuQuick", "QuickMenu", "", 0, false},
    {"mnuPopup(0)", "&Copy", "", 0, false},
    {"mnuPopup(1)", "-", "", 0, false},
    {"mnuPopup(2)", "Selfweight...", "", 0, false},
    {"mnuPopup(3)", "Load Cases...", "", 0, false},
    {"mnuPopup(4)", "Combinations...", "", 0, false},
    {"mnuPopup(5)", "-", "", 0, false},
    {"mnuPopup(6)", "Plan View", "", 0, false},
    {"mnuPopup(7)", "Diagrams...", "", 0, false},
    {"mnuPopup(8)", "-", "", 0, false},
    {"mnuPopup(9)", "Units Conversion...", "", 0, false},
};

// Adds nothing to the fixture; it gives the stateful tests their own suite name.
class CommandsTest : public ShellFixture {};

}  // namespace

TEST(CommandTable, TheMenuTree) {
    const auto& tree = MenuTree();
    // An ASSERT, so a size mismatch stops the test before the loop indexes past kMenuBar.
    ASSERT_EQ(tree.size(), std::size(kMenuBar));
    for (size_t i = 0; i < tree.size(); ++i) {
        const MenuItemSpec& m = tree[i];
        const Row& r = kMenuBar[i];
        EXPECT_STREQ(m.name, r.name) << i;
        EXPECT_STREQ(m.caption, r.caption) << r.name;
        EXPECT_STREQ(m.shortcut, r.key) << r.name;
        EXPECT_EQ(m.help, r.help) << r.name;
        EXPECT_EQ(m.resultOnly, r.resultOnly) << r.name;
    }
    // Only these items start hidden; the loop below also checks that every other item starts
    // visible.
    const std::set<std::string> hidden = {
        "mnuBar2",         "mnuFilePrintSetup", "mnuPageSetup", "mnuFilePrint", "mnuFileArray(1)",
        "mnuFileArray(2)", "mnuFileArray(3)",   "mnuEditCopy",  "mnuBar11",     "mnuViewData",
        "mnuViewMoment",   "mnuFormat",         "mnuQuick",     "mnuPopup(7)"};
    for (const MenuItemSpec& m : tree)
        EXPECT_EQ(m.hiddenAtLoad, hidden.count(m.name) > 0) << m.name;
    EXPECT_TRUE(FindMenuItem("mnuRedesign")->disabledAtLoad);
    EXPECT_TRUE(FindMenuItem("mnuFileArray(0)")->disabledAtLoad);
    EXPECT_TRUE(FindMenuItem("mnuViewToolbar")->checkedAtLoad);
    EXPECT_TRUE(FindMenuItem("mnuViewStatusbar")->checkedAtLoad);
}

TEST(CommandTable, TheToolbar) {
    // Tooltips are compared exactly, so the number of spaces in the separator entries matters.
    const char* tips[] = {"    ",
                          "New ",
                          "Open",
                          "Save",
                          "    ",
                          "Print",
                          "View Report",
                          "    ",
                          "Material Properties",
                          "Section Dimensions",
                          "Supports",
                          "Soil Springs",
                          "",
                          "Point Load",
                          "Uniform Load",
                          "Trapezoidal Load",
                          "Pressure Load",
                          "          ",
                          "Moment And Shear Plot",
                          "SI/US Units Of Measurement",
                          "Rururur Wizard"};
    const auto& b = Toolbar();
    ASSERT_EQ(b.size(), 21u);
    for (size_t i = 0; i < 21; ++i) {
        // Button indices are one-based: b[0] has index 1.
        EXPECT_EQ(b[i].index, static_cast<int>(i) + 1);
        EXPECT_STREQ(b[i].toolTip, tips[i]) << i + 1;
        // Separators sit at buttons 5, 8, 13 and 18, the blank tooltips other than the first.
        const bool separator = i + 1 == 5 || i + 1 == 8 || i + 1 == 13 || i + 1 == 18;
        EXPECT_EQ(b[i].style == ButtonStyle::Separator, separator) << i + 1;
        // Only Print (6), View Report (7), the separator after them (8) and the moment plot (19)
        // belong to results.
        EXPECT_EQ(b[i].resultOnly, i + 1 == 6 || i + 1 == 7 || i + 1 == 8 || i + 1 == 19) << i + 1;
    }
    // Button 1 has a blank tooltip but is a Placeholder, not a Separator, which is why 1 is left
    // out of the separator positions.
    EXPECT_EQ(b[0].style, ButtonStyle::Placeholder);
}

TEST(CommandTable, StatusBarHelp) {
    // Only the first recent slot holds a path, so "/w/a.fdn" matches a recent entry and gets the
    // open-file hint.
    const std::vector<std::string> recent = {"/w/a.fdn", "", "", ""};
    struct Case {
        const char* text;
        const char* help;
    };
    // "&Copy\tCtrl+C" gives the same help as "&Copy", so the shortcut after the TAB is ignored.
    // "&file" falls back to "Ready", so captions match case by case. Items without their own text,
    // such as "Redesign Steel Bars" even though it has help id 26, also fall back to "Ready".
    for (const Case& c :
         {Case{"&File", "Create, open, save, print documents or quit Fundara."},
          Case{"(Empty)", "Press letter on menu title, or use arrow keys and press ENTER."},
          Case{"/w/a.fdn", "Open this file."}, Case{"&Copy", "Copy selected cells to clipboard."},
          Case{"&Copy\tCtrl+C", "Copy selected cells to clipboard."},
          Case{"Plan View", "View rururur plan."},
          Case{"Forma&t", "Changes a report column size or number format."},
          Case{"Print Preview...", "Ready"}, Case{"Redesign Steel Bars", "Ready"},
          Case{"&Hide", "Ready"}, Case{"", "Ready"}, Case{"&file", "Ready"}})
        EXPECT_EQ(MenuHelpText(c.text, recent), c.help) << c.text;
}

TEST_F(CommandsTest, RepeatRunsTheLastRecordedCommand) {
    CommandTable t;
    std::vector<std::string> ran;
    for (const MenuItemSpec& m : MenuTree())
        if (m.kind == MenuKind::Item)
            t.Bind(m.name, [&ran, n = std::string(m.name)] { ran.push_back(n); });
    // Bound after the loop, so it replaces the recorder the loop gave "mnuEditRepeat".
    t.Bind("mnuEditRepeat", [&t] { t.Repeat(); });

    shell().LastCommand = "mnuViewReport";  // as start-up leaves it
    // Before anything has run, Repeat replays the preset command.
    t.Run("mnuEditRepeat");
    EXPECT_EQ(ran, (std::vector<std::string>{"mnuViewReport"}));
    t.Run("mnuHelpAbout");
    t.Run("mnuFilePreview");   // not recorded
    t.Run("mnuFileArray(0)");  // not recorded
    t.Run("mnuRedesign");
    t.Run("mnuFormatWidth");
    t.Run("mnuPopup(6)");
    ran.clear();
    // Repeat yields "mnuHelpAbout", so none of the five commands run after it (preview, recent
    // slot, redesign, column width, popup) replaced it as the last command.
    t.Run("mnuEditRepeat");
    EXPECT_EQ(ran, (std::vector<std::string>{"mnuHelpAbout"}));

    // A command that reports its failure is not recorded.
    t.Bind("mnuEditCopy", [&t] { t.Unrecord(); });
    // The handler calls Unrecord while running, which cancels the record of this run and leaves
    // the previous command in place.
    t.Run("mnuEditCopy");
    EXPECT_EQ(shell().LastCommand, "mnuHelpAbout");
    t.Run("mnuFileOpen");
    EXPECT_EQ(shell().LastCommand, "mnuFileOpen");
}

TEST_F(CommandsTest, RunAnalysisShowsTheReportOnTheSheetShownBefore) {
    Book& report = ReportBook();
    report.SetSheetName(1, "Basic Data");
    report.InsertSheet(2, "Loads");
    report.InsertSheet(3, "Displacements");
    // The current sheet is 3, "Displacements", the sheet the new report must come back to.
    report.SetCurrentSheet(3);
    window().redesignEnabled = window().reportShown = window().resultCommandsShown = true;
    programState().ResultsValid = true;
    bool sawHidden = false;
    // The callback stands for the analysis; when it runs, the command has already hidden the
    // results and cleared ResultsValid.
    RunAnalysisCommand([&] {
        sawHidden = !window().redesignEnabled && !programState().ResultsValid &&
                    !window().reportShown && !window().resultCommandsShown &&
                    !window().reportChecked;
        // The new report lists its sheets in another order.
        report.EmptyBook();
        report.SetSheetName(1, "Basic Data");
        report.InsertSheet(2, "Displacements");
        report.InsertSheet(3, "Soil Pressures");
        // Setting ResultsValid is how the callback signals a successful run.
        programState().ResultsValid = true;
    });
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(window().reportShown);
    EXPECT_TRUE(window().resultCommandsShown);
    // The sheet is found again by name: "Displacements" is now sheet 2, while sheet 3 is "Soil
    // Pressures".
    EXPECT_EQ(report.SheetName(report.CurrentSheet()), "Displacements");
    EXPECT_EQ(window().selectedEntries, (std::vector<int>{1}));

    // A failed run leaves everything hidden.
    RunAnalysisCommand([] {});
    EXPECT_FALSE(window().reportShown);
    EXPECT_FALSE(window().resultCommandsShown);

    // An empty report's "Sheet1" is remembered as "Basic Data".
    report.EmptyBook();
    RunAnalysisCommand([&] {
        report.SetSheetName(1, "Loads");
        report.InsertSheet(2, "Basic Data");
        programState().ResultsValid = true;
    });
    // The remembered name is "Basic Data", which now sits at sheet 2, not at sheet 1.
    EXPECT_EQ(report.CurrentSheet(), 2);
    EXPECT_EQ(window().selectedEntries, (std::vector<int>{1}));
}
