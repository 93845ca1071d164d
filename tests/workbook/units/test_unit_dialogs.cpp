/*
 * Tests the units dialogs against a book loaded from the built-in project template: the
 * `UnitsOfMeasurement` dialog, the `UnitGroupPicker` for unit buttons, the unit popup menu helpers
 * and the conversion calculator. Each dialog test follows the dialog's call order: construct on
 * the book, `Load`, then `ChooseSystem`, `SelectParameter` or `ChooseUnit`, and finish with
 * `Store` or `Cancel`. Many tests take a `Content()` snapshot first and compare it afterwards, to
 * prove that an action left the book unchanged or restored it. Message boxes are not shown; the
 * scripted platform records them in `prompter.shown`, so tests can count them and check their
 * icon, title and text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "support/BookContent.h"
#include "support/ScriptedPlatform.h"
#include "support/UnitFakes.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitDialogs.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Each test gets a fresh template book and a reset program state, so `ProjectModified` and the
// system cell start from known values.
class UnitDialogsTest : public ::testing::Test {
protected:
    UnitDialogsTest() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        // Clears the global state, so a `ProjectModified` flag set by an earlier test cannot make
        // the later `EXPECT_FALSE` checks pass or fail.
        programState() = ProgramState{};
    }

    // Reads a cell by sheet name, row and column. A cell that is not a number records a failure
    // but still returns `v.number`, so the test runs on and reports every bad cell.
    double Num(const char* sheet, int r, int c) const {
        const CellValue v = project.SheetValue(project.SheetIndex(sheet), r, c);
        EXPECT_TRUE(v.IsNumber()) << sheet << " " << r << "," << c << ": " << v.ToText();
        return v.number;
    }
    // Gives any cell as text, for cells that hold unit names and symbols rather than numbers.
    std::string Text(const char* sheet, int r, int c) const {
        return project.SheetValue(project.SheetIndex(sheet), r, c).ToText();
    }
    // The book's content: its file text without the current sheet and the selections.
    nlohmann::json Content() const { return BookContent(project); }
    // Looks up the parameter's position by its description in `Parameters()`, selects that row in
    // the dialog and returns the position.
    int Select(UnitsOfMeasurement& d, const std::string& description) {
        const auto& p = d.Parameters();
        const int i = static_cast<int>(std::find(p.begin(), p.end(), description) - p.begin());
        d.SelectParameter(i);
        return i;
    }

    // Declared before `project`, so the scripted platform exists while the constructor loads the
    // book, and any prompt from that point on is recorded.
    ScopedPlatform platform;
    Book project;
};

// The tolerance is relative, 1e-12 of the expected value; for 2.1336 that is about 2.1e-12. An
// expected value of 0 leaves no tolerance, so the match must be exact.
void ExpectRel(double got, double expected, const char* what) {
    EXPECT_NEAR(got, expected, std::fabs(expected) * 1e-12) << what;
}

using Strings = std::vector<std::string>;

}  // namespace

// `Load` followed by `Store` with nothing changed must leave the book identical and must not mark
// the project as modified.
TEST_F(UnitDialogsTest, OpensOnTheProjectsSystemWithoutChangingIt) {
    const nlohmann::json before = Content();
    UnitsOfMeasurement d(project);
    d.Load();
    ASSERT_EQ(d.Parameters().size(), 30u);
    EXPECT_EQ(d.Parameters().front(), "Column Length");
    EXPECT_EQ(d.Parameters()[9], "Point Load (Po)");
    EXPECT_EQ(d.Parameters().back(), "Uniform Pressure Distance (a & b)");
    EXPECT_EQ(d.System(), 0);
    // System 0 is imperial, so the length parameter offers only inch and foot.
    EXPECT_EQ(d.UnitItems(), (Strings{"inch", "foot"}));
    EXPECT_EQ(d.UnitText(), "inch");
    d.Store();
    EXPECT_EQ(Content(), before);
    EXPECT_FALSE(programState().ProjectModified);  // the gate is the dialog's Display

    // Writing the cell directly changes the system without converting any data, so a new dialog
    // opens on SI units for the same parameter.
    SetCellInt(project, "vSystem", 1);  // SI, nothing converted
    UnitsOfMeasurement si(project);
    si.Load();
    EXPECT_EQ(si.System(), 1);
    EXPECT_EQ(si.UnitItems(), (Strings{"millimeter", "centimeter", "meter"}));
    EXPECT_EQ(si.UnitText(), "centimeter");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// The dialog sits in its own scope, so the checks after the scope see the book after `Cancel` and
// after the dialog is destroyed.
TEST_F(UnitDialogsTest, SwitchToSIConvertsEverythingAndCancelUndoesIt) {
    const nlohmann::json before = Content();
    {
        UnitsOfMeasurement d(project);
        d.Load();
        ASSERT_TRUE(d.ChooseSystem(1));
        // By hand: 7 ft = 2.1336 m, 24 in = 60.96 cm, 14 ft = 4.2672 m, 30 in = 76.2 cm.
        ExpectRel(Num("Sections", 1, 1), 2.1336, "A1");
        ExpectRel(Num("Sections", 1, 2), 2.1336, "B1");
        ExpectRel(Num("Sections", 1, 3), 60.96, "C1");
        ExpectRel(Num("Sections", 1, 4), 4.2672, "D1");
        ExpectRel(Num("Columns", 1, 1), 76.2, "Columns A1");
        ExpectRel(Num("Columns", 1, 3), 1.2954, "Columns C1");
        ExpectRel(Num("Columns", 2, 3), 2.9718, "Columns C2");
        // -3.68 kip x 4.4482216152605 kN/kip; -3.69 kip-ft x 1.3558179483314 kNm; 4.25 ft.
        ExpectRel(Num("PointLoads", 1, 3), -16.36945696, "Po");
        ExpectRel(Num("PointLoads", 1, 4), -5.0029758, "Mo");
        ExpectRel(Num("PointLoads", 1, 5), 1.2954, "Xo");
        ExpectRel(Num("PressureLoads", 1, 3), -36.8677978472222, "Pa");
        // These cells hold numbers as text, so the exact strings also test how converted values
        // are written back.
        EXPECT_EQ(GetCellText(project, "vFc"), "27579.028");
        EXPECT_EQ(GetCellText(project, "vFy"), "413.68542");
        EXPECT_EQ(GetCellText(project, "vEs"), "24821.1252");
        EXPECT_EQ(GetCellText(project, "vCover"), "7.62");
        // The density text is parsed and compared with a relative tolerance rather than as an
        // exact string.
        const std::optional<double> density = ParseNumber(GetCellText(project, "vDensity"));
        ASSERT_TRUE(density);
        ExpectRel(*density, 23.5631136129928, "vDensity");
        EXPECT_EQ(GetCellInt(project, "vSystem"), 1);
        EXPECT_EQ(d.System(), 1);
        Select(d, "Point Load (Po)");
        EXPECT_EQ(d.UnitText(), "kilo-newton");
        EXPECT_FALSE(d.ChooseSystem(1));  // a second click on the same system does nothing
        // `Cancel` must undo the system change and every conversion, so the snapshot taken before
        // the dialog opened matches again.
        d.Cancel();
    }
    EXPECT_EQ(Content(), before);
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// With `update` false, switching the system writes only `vSystem`; data cells keep their imperial
// values, 7 and -3.68.
TEST_F(UnitDialogsTest, WithoutConversionTheSwitchOnlySetsTheSystem) {
    UnitsOfMeasurement d(project);
    d.Load();
    d.update = false;
    ASSERT_TRUE(d.ChooseSystem(1));
    EXPECT_EQ(GetCellInt(project, "vSystem"), 1);
    EXPECT_EQ(Num("Sections", 1, 1), 7);
    EXPECT_EQ(Num("PointLoads", 1, 3), -3.68);
    Select(d, "Point Load (Po)");
    EXPECT_EQ(d.UnitText(), "kilo-newtown");  // as recorded
    // A unit choice writes the unit's name to column 5 and its symbol to column 6 of the
    // parameter's row on "Parameter Units". With `update` false the load value stays -3.68.
    ASSERT_TRUE(d.ChooseUnit("kilo-newton"));
    EXPECT_EQ(Text("Parameter Units", 11, 6), "kN");
    EXPECT_EQ(Text("Parameter Units", 11, 5), "kilo-newton");
    EXPECT_EQ(Num("PointLoads", 1, 3), -3.68);
    EXPECT_EQ(d.UnitText(), "kilo-newton");
    d.Store();
}

// After the switch to SI the section length is in meters. Choosing millimeter converts it even
// with `update` false: 4.2672 m becomes 4267.2.
TEST_F(UnitDialogsTest, ChoosingAUnitConvertsThatParameterAtOnce) {
    UnitsOfMeasurement d(project);
    d.Load();
    ASSERT_TRUE(d.ChooseSystem(1));
    d.update = false;  // a unit choice converts whatever the box says
    Select(d, "Section Length");
    EXPECT_EQ(d.UnitText(), "meter");
    ASSERT_TRUE(d.ChooseUnit("millimeter"));
    ExpectRel(Num("Sections", 1, 4), 4267.2, "D1");
    EXPECT_EQ(Text("Parameter Units", 18, 6), "mm");
    EXPECT_EQ(Text("Parameter Units", 18, 5), "millimeter");
    EXPECT_EQ(d.UnitText(), "millimeter");
}

TEST_F(UnitDialogsTest, AFailedSwitchKeepsTheSystemAndTheData) {
    // `SetCellText` writes to the current sheet, so PointLoads is selected first. `Content()`
    // leaves out the current sheet, so selecting it does not upset the later comparison.
    SelectSheet(project, "PointLoads");
    project.SetCellText(9, 5, "abc");
    const nlohmann::json before = Content();
    UnitsOfMeasurement d(project);
    d.Load();
    // The text cell cannot be converted, so the switch fails with one Critical prompt quoting the
    // text. Sections A1 still reads 7, which shows that cells converted before the failure were
    // rolled back.
    EXPECT_FALSE(d.ChooseSystem(1));
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.prompter.shown[0].title, "Error");
    EXPECT_NE(platform.prompter.shown[0].text.find("abc"), std::string::npos);
    EXPECT_EQ(d.System(), 0);
    EXPECT_EQ(GetCellInt(project, "vSystem"), 0);
    EXPECT_EQ(Num("Sections", 1, 1), 7);
    EXPECT_EQ(Content(), before);
}

TEST_F(UnitDialogsTest, AFailedUnitChoiceChangesNothing) {
    SelectSheet(project, "PointLoads");
    project.SetCellText(9, 5, "abc");
    const nlohmann::json before = Content();
    UnitsOfMeasurement d(project);
    d.Load();
    Select(d, "Point Load Location (Xo)");
    EXPECT_EQ(d.UnitText(), "foot");
    // The same bad cell makes a single-parameter conversion fail too; the dialog then shows the
    // recorded unit again and the book is unchanged.
    EXPECT_FALSE(d.ChooseUnit("inch"));
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.prompter.shown[0].title, "Error");
    EXPECT_EQ(d.UnitText(), "foot");  // the list shows the recorded unit again
    EXPECT_EQ(Content(), before);
}

TEST_F(UnitDialogsTest, GroupPickerKeepsEachEntrysChoiceUntilOkOrCancel) {
    // Runs once ending in `Store` and once ending in `Cancel`. Each button's caption is checked as
    // the bare symbol taken from its bracketed text.
    for (bool ok : {true, false}) {
        Events events;
        FakeButton width(events, "[ in ] ", "vColumnWidth");
        FakeButton length(events, "[ in ] ", "vColumnLength");
        FakeButton xc(events, "[ ft ] ", "vColumnXC");
        UnitGroupPicker picker(project, {&width, &length, &xc});
        EXPECT_EQ(picker.Entries(),
                  (Strings{"Column Width", "Column Length", "Column X-Coordinate"}));
        EXPECT_EQ(picker.Selected(), 0);
        EXPECT_EQ(picker.UnitItems(), (Strings{"inch", "foot"}));
        EXPECT_EQ(picker.UnitText(), "inch");
        // The foot chosen for entry 1 is kept while the selection moves away and back, but only
        // `Store` writes it to the button. `xc` was never changed and stays at ft either way.
        picker.SelectEntry(1);
        picker.ChooseUnit("foot");
        picker.SelectEntry(0);
        picker.SelectEntry(1);
        EXPECT_EQ(picker.UnitText(), "foot");
        ok ? picker.Store() : picker.Cancel();
        EXPECT_EQ(width.Caption(), "in");
        EXPECT_EQ(length.Caption(), ok ? "ft" : "in");
        EXPECT_EQ(xc.Caption(), "ft");
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(UnitDialogsTest, GroupPickerGivesAnUnknownTagAnEmptyEntry) {
    Events events;
    FakeButton width(events, "[ in ] ", "vColumnWidth");
    FakeButton unknown(events, "(ft)", "vNoSuch");
    // Building the picker with an unknown tag shows one Exclamation prompt, and that entry gets an
    // empty name and no units to choose from.
    UnitGroupPicker picker(project, {&width, &unknown});
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "vNoSuch NOT found.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
    EXPECT_EQ(picker.Entries(), (Strings{"Column Width", ""}));
    picker.SelectEntry(1);
    EXPECT_TRUE(picker.UnitItems().empty());
    picker.Store();
    // `Store` leaves the unknown button's caption as the symbol inside its parentheses and shows
    // no further prompt.
    EXPECT_EQ(unknown.Caption(), "ft");
    EXPECT_EQ(platform.prompter.shown.size(), 1u);
}

TEST_F(UnitDialogsTest, UnitMenuListsTheUnitsOwnSystemAndChecksIt) {
    struct Case {
        std::string unit, trimmed;
        Strings items;
        int checked;
        int clicked;
        std::string answer;
    };
    const Case cases[] = {
        {" ft ", "ft", {"inch", "foot"}, 1, -1, "ft"},
        {"in", "in", {"inch", "foot"}, 0, 1, "ft"},
        // An SI unit lists SI units whatever the project's system.
        {"kN", "kN", {"kilogram", "newton", "kilo-newton", "mega-newton"}, 2, -1, "kN"},
        {"kN", "kN", {"kilogram", "newton", "kilo-newton", "mega-newton"}, 2, 3, "MN"},
    };
    // `BuildUnitMenu` trims the unit in place and checks the index of that unit in its system's
    // list. A click of -1 answers the trimmed unit; a click on an index answers that item's
    // symbol, e.g. "in" clicked at 1 (foot) gives "ft".
    for (const Case& c : cases) {
        std::string unit = c.unit;
        const UnitMenu menu = BuildUnitMenu(unit);
        EXPECT_EQ(unit, c.trimmed);
        EXPECT_EQ(menu.items, c.items) << c.unit;
        EXPECT_EQ(menu.checked, c.checked) << c.unit;
        EXPECT_EQ(UnitMenuAnswer(menu, c.clicked, unit), c.answer) << c.unit;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(UnitDialogsTest, UnitMenuOfAnUnknownUnitAnswersTheUnit) {
    std::string unit = "xyz";
    // An unknown unit produces three Critical prompts and no checked item, and the answer is the
    // unit itself.
    const UnitMenu menu = BuildUnitMenu(unit);
    const Strings expected = {"Invalid unit name : xyz", "                : xyz",
                              "Invalid unit name : xyz"};
    ASSERT_EQ(platform.prompter.shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(platform.prompter.shown[i].text, expected[i]);
        EXPECT_EQ(platform.prompter.shown[i].icon, MsgIcon::Critical);
        EXPECT_EQ(platform.prompter.shown[i].title, "Error");
    }
    EXPECT_EQ(menu.checked, -1);
    EXPECT_EQ(UnitMenuAnswer(menu, -1, unit), "xyz");
}

TEST(ConversionCalculator, ListsAndConversions) {
    // Eight quantities, indexed 0 to 7; each has parallel `from` and `to` lists of unit symbols.
    const auto& q = ConversionQuantities();
    ASSERT_EQ(q.size(), 8u);
    EXPECT_EQ(q[0].name, "Length");
    EXPECT_EQ(q[3].from[2], "Ton");
    EXPECT_EQ(q[3].to[2], "kg");
    EXPECT_EQ(q[7].name, "Linear Load");
    struct Case {
        int q;
        const char* from;
        const char* to;
        const char* value;
        const char* result;
    };
    // Results are formatted text, so 1.00 inches converted to inches comes back as "1". An empty
    // value, non-numeric text, a comma decimal, a unit from another quantity or quantity index 8
    // each give an empty result.
    const Case cases[] = {
        {0, "in", "in", "1.00", "1"},  // always through the converter
        {0, "ft", "mm", "1", "304.8"},
        {0, "in", "m", "1", "0.0254"},
        {3, "kip", "kN", "1", "4.448222"},  // the unit workbook's factors,
        {3, "Ton", "kg", "1", "907.184"},
        {4, "kip-ft", "kNm", "1", "1.35582"},
        {5, "lb/in²", "kPa", "4000", "27579.028"},
        {7, "kip/ft", "kN/m", "1", "14.5938992434161"},
        {0, "in", "ft", "", ""},
        {0, "in", "ft", "abc", ""},
        {0, "in", "ft", "1,5", ""},  // read locale-independently
        {0, "in", "kip", "1", ""},   // not a unit of the quantity
        {8, "in", "in", "1", ""},
    };
    // The from and to units are streamed with each failure to show which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(ConvertQuantity(c.q, c.from, c.to, c.value), c.result) << c.from << "->" << c.to;
}
