/*
 * Tests the unit-button helpers, which ask a chooser for a unit, put it on a button, and convert a
 * text field or a grid column to it. FakeButton and FakeField write their focus calls to a shared
 * Events log. ScriptedChooser hands out queued answers and records the unit it was offered.
 */
#include <gtest/gtest.h>

#include <deque>

#include "support/ScriptedPlatform.h"
#include "support/UnitFakes.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/UnitButtons.h"

using namespace fundara;
using fundara::test::ScopedPlatform;
using namespace fundara::test;

// Each case runs one chooser call. An empty answer counts as dismissed and leaves the value alone,
// update=false changes only the caption, and a text that gives no number is left for the user to
// correct.
TEST(ChangeTextUnit, ConvertsTheFieldToTheChosenUnit) {
    ScopedPlatform p;
    struct Case {
        const char* caption;
        const char* text;
        const char* answer;
        bool update;
        const char* newCaption;
        const char* newText;
    };
    const Case cases[] = {
        {"in", "12", "ft", true, "ft", "1"},
        {"in", "12", "ft", false, "ft", "12"},  // no update: the caption only
        {" in ", "12", "", true, "in", "12"},   // dismissed: caption trimmed, value unchanged
        {"lb/in²", "4000", "kPa", true, "kPa", "27579.028"},
        {"in", "abc", "ft", true, "ft", "abc"},      // a value that does not convert is kept
        {"ft", "1,5", "in", true, "in", "18"},       // a decimal comma, read as the field reads it
        {"ft", "4,000", "in", true, "in", "4,000"},  // may group thousands: kept for OK
        {"in", "", "ft", true, "ft", ""},
    };
    for (const auto& c : cases) {
        Events e;
        FakeButton button(e, c.caption);
        FakeField field(e, c.text);
        ScriptedChooser chooser;
        chooser.answers.push_back(c.answer);
        ChangeTextUnit(chooser, button, field, c.update);
        EXPECT_EQ(button.Caption(), c.newCaption) << c.caption << " " << c.text;
        EXPECT_EQ(field.Text(), c.newText) << c.caption << " " << c.text;
        // Each call focuses the button and then the field, in that order, whatever the answer.
        EXPECT_EQ(e.log, (std::vector<std::string>{"focus button", "focus field"}));
    }
    EXPECT_TRUE(p.prompter.shown.empty());
}

// The active cell (2,2) picks column 2, so column 1 keeps its 5. Cells that convert become
// numbers: 1 ft to 12 in, 2.5 to 30, the text "0.5" to 6 and "1,5" to 18. "abc" and "4,000" stay
// as typed, and blank row 3 stays blank.
TEST(ChangeGridUnit, ConvertsTheActiveColumnAndKeepsWhatDoesNotConvert) {
    ScopedPlatform p;
    Book grid;
    grid.SetCellNumber(1, 1, 5);
    grid.SetCellNumber(1, 2, 1);
    grid.SetCellNumber(2, 2, 2.5);
    grid.SetCellText(4, 2, "0.5");
    grid.SetCellText(5, 2, "abc");
    grid.SetCellText(6, 2, "1,5");
    grid.SetCellText(7, 2, "4,000");
    grid.SetActiveCell(2, 2);
    Events e;
    FakeButton button(e, "ft");
    ScriptedChooser chooser;
    chooser.answers.push_back("in");
    ChangeGridUnit(chooser, button, grid, true);
    EXPECT_EQ(button.Caption(), "in");
    EXPECT_EQ(grid.Value(1, 2), CellValue::Num(12));
    EXPECT_EQ(grid.Value(2, 2), CellValue::Num(30));
    EXPECT_TRUE(grid.Value(3, 2).IsBlank());
    EXPECT_EQ(grid.Value(4, 2), CellValue::Num(6));
    EXPECT_EQ(grid.Value(5, 2), CellValue::Str("abc"));
    EXPECT_EQ(grid.Value(6, 2), CellValue::Num(18));
    EXPECT_EQ(grid.Value(7, 2), CellValue::Str("4,000"));
    EXPECT_EQ(grid.Value(1, 1), CellValue::Num(5));

    // Without update only the caption changes.
    chooser.answers.push_back("ft");
    ChangeGridUnit(chooser, button, grid, false);
    EXPECT_EQ(button.Caption(), "ft");
    EXPECT_EQ(grid.Value(1, 2), CellValue::Num(12));
    EXPECT_TRUE(p.prompter.shown.empty());
}

// The chooser is offered the unit held in the tag, not the caption, and its answer is written back
// into the tag alone.
TEST(ChangeSectionUnit, WritesTheChosenUnitIntoTheTag) {
    Events e;
    FakeButton button(e, "Width", "ft");
    ScriptedChooser chooser;
    chooser.answers.push_back("m");
    ChangeSectionUnit(chooser, button);
    EXPECT_EQ(button.Tag(), "m");
    EXPECT_EQ(button.Caption(), "Width");
    EXPECT_EQ(chooser.offered, std::vector<std::string>{"ft"});
}

TEST(ConvertGridColumn, ConvertsNumbersAndLeavesBlanksAndTextsThatGiveNone) {
    ScopedPlatform p;
    Book grid;
    grid.SetCellNumber(1, 3, 10);
    grid.SetCellNumber(2, 3, 1);
    grid.SetCellNumber(4, 3, -2);
    grid.SetCellText(5, 3, " ");  // looks blank: no record of 0 appears
    // Typed texts: one the field reads as a number is converted as it; the others stay for OK.
    grid.SetCellText(6, 3, "1,5");
    grid.SetCellText(7, 3, "4,000");
    grid.SetCellText(8, 3, "abc");
    // With the update flag false the column is left as it was.
    ConvertGridColumn(grid, "ft", "m", 3, false);
    EXPECT_EQ(grid.Value(1, 3), CellValue::Num(10));
    ConvertGridColumn(grid, "ft", "m", 3, true);
    // 10 ft * 0.3048 = 3.048 m; negative values convert the same way, -2 ft to -0.6096 m.
    EXPECT_EQ(grid.Value(1, 3), CellValue::Num(3.048));
    EXPECT_EQ(grid.Value(2, 3), CellValue::Num(0.3048));
    EXPECT_TRUE(grid.Value(3, 3).IsBlank());
    EXPECT_EQ(grid.Value(4, 3), CellValue::Num(-0.6096));
    EXPECT_EQ(grid.Value(5, 3), CellValue::Str(" "));
    EXPECT_EQ(grid.Value(6, 3), CellValue::Num(0.4572));
    EXPECT_EQ(grid.Value(7, 3), CellValue::Str("4,000"));
    EXPECT_EQ(grid.Value(8, 3), CellValue::Str("abc"));

    // Units of different quantities: nothing changes.
    EXPECT_THROW(ConvertGridColumn(grid, "m", "kip", 3, true), FundaraError);
    EXPECT_EQ(grid.Value(1, 3), CellValue::Num(3.048));
    EXPECT_TRUE(p.prompter.shown.empty());
}

// BracketUnit wraps a unit in "[ " and " ]". StripUnitBrackets removes square, round, curly and
// angle brackets and every space, even spaces inside the unit as in "k N", and leaves an empty
// string empty.
TEST(UnitBrackets, BracketAndStrip) {
    EXPECT_EQ(BracketUnit("ft"), "[ ft ]");
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"[ ft ] ", "ft"}, {"( kip-ft )", "kip-ft"}, {"{<lb/in²>}", "lb/in²"}, {"k N", "kN"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        StripUnitBrackets(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}
