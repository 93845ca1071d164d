// The workbook access layer on small books built here.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/ScriptedPlatform.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"

using namespace fundara;
using fundara::test::ScopedPlatform;

namespace {

// The missing-sheet message is this prefix, then the sheet name exactly as the caller passed it
// (untrimmed, same case), then a newline and "Not found."; ExpectNotFound rebuilds the whole text
// from it.
const std::string kNotFoundPrefix = "Sheet : ";

// Sheets "Sections", "Loads", "Parameters", "Combinations"; named cells on "Parameters".
void BuildBook(Book& b) {
    // The first sheet is renamed rather than inserted because the book already has one sheet; with
    // the three inserts the book holds four, as DeleteSheetByNameOrIndex counts.
    b.SetSheetName(1, "Sections");
    b.InsertSheet(2, "Loads");
    b.InsertSheet(3, "Parameters");
    b.InsertSheet(4, "Combinations");
    // Cell writes land on the current sheet, so "Parameters" must be current before its rows are
    // filled.
    b.SetCurrentSheet(3);
    // The values are chosen for the integer read: 2.5, 3.5 and -2.5 show round-half-even (2, 4,
    // -2); 40000 lies outside the int16 range of -32768 to 32767, so GetCellInt rejects it;
    // vFactor gets its text below.
    const std::vector<std::pair<std::string, std::string>> params = {
        {"vHalfDown", "2.5"}, {"vHalfUp", "3.5"},   {"vNegHalf", "-2.5"}, {"vBig", "40000"},
        {"vTenth", "0.1"},    {"vName", "Strip A"}, {"vFactor", ""},
    };
    // Each parameter takes the next row, with its name in column A and its value in column B, so
    // the fifth, vTenth, is defined as Parameters!$B$5.
    int r = 1;
    for (const auto& [name, entry] : params) {
        b.SetCellText(r, 1, name);
        // Written as text, not as an entry, so it stays "1.0000" for GetCellText and does not
        // become the number 1; GetCellInt still reads it as 1.
        if (name == "vFactor")
            b.SetCellText(r, 2, "1.0000");  // a factor stored as text
        else
            b.SetCellEntry(r, 2, entry);
        // Absolute references keep each name tied to its own cell.
        b.DefineName(name, "Parameters!$B$" + std::to_string(r));
        ++r;
    }
    // "Combinations": one column per combination; row 1 name, row 2 active flag, then per
    // load case its name, its included flag and its factor as text.
    b.SetCurrentSheet(4);
    // Only DLLL and DLLLWLD are flagged TRUE, so CountActiveColumns starts from 2 in every case.
    const char* names[] = {"COMBINATION 1", "DLLL", "DLLLWLD", "DLWLU"};
    const char* active[] = {"FALSE", "TRUE", "TRUE", "FALSE"};
    // Eight rows are filled in each of four columns, so CountRows on column 1 gives 8 and
    // CountCols on row 1 gives 4.
    for (int c = 1; c <= 4; ++c) {
        b.SetCellText(1, c, names[c - 1]);
        b.SetCellEntry(2, c, active[c - 1]);
        b.SetCellText(3, c, "Selfweight");
        b.SetCellEntry(4, c, "TRUE");
        b.SetCellText(5, c, "1.0000");
        b.SetCellText(6, c, "LL4");
        // Column 4 leaves LL4 out, while the first three include it.
        b.SetCellEntry(7, c, c == 4 ? "FALSE" : "TRUE");
        b.SetCellText(8, c, "1.6");
    }
    // Sheet 1 is left current so tests can see which operations switch sheets.
    b.SetCurrentSheet(1);
}

// SetUp builds the book afresh for every test; p collects each message the functions show in
// p.prompter.shown so tests can count and inspect them.
class SpreadFuncTest : public ::testing::Test {
protected:
    void SetUp() override { BuildBook(book); }
    // Checks the message at position index against the full missing-sheet form, with the
    // exclamation icon, the "Fundara" title and an OK button.
    void ExpectNotFound(const std::string& name, std::size_t index = 0) {
        // Stops this check before indexing past the collected messages.
        ASSERT_GT(p.prompter.shown.size(), index);
        const MessageRequest& m = p.prompter.shown[index];
        EXPECT_EQ(m.text, kNotFoundPrefix + name + "\nNot found.");
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.title, "Fundara");
        EXPECT_EQ(m.buttons, MsgButtons::OK);
    }
    // Declared before book, so p is set up before the book and outlives it.
    ScopedPlatform p;
    Book book;
};

// The book's content without where its selections and current sheet stand.
std::string Content(const Book& b) {
    // Compares only sheet data: a copy may move the selection or the current sheet, which BookJson
    // also records.
    nlohmann::json j = nlohmann::json::parse(b.BookJson());
    // Each sheet's view keys are erased too, leaving names, cells and formats to compare.
    j.erase("currentSheet");
    for (auto& sheet : j["sheets"])
        for (const char* key : {"selection", "activeCell", "firstVisible", "selected"})
            sheet.erase(key);
    // The default nlohmann object keeps its keys sorted, so equal content dumps to equal strings.
    return j.dump();
}

// Values of a block of the current sheet as entries, row by row.
std::vector<std::string> Entries(const Book& b, int r1, int c1, int r2, int c2) {
    // Row by row, so Entries(b, 1, 1, 2, 2) yields A1, B1, A2, B2.
    std::vector<std::string> out;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) out.push_back(b.CellEntry(r, c));
    return out;
}

}  // namespace

// ---- Sheets ---------------------------------------------------------------------------------

TEST_F(SpreadFuncTest, SheetLookupsMatchExactlyOrTrimmed) {
    // exactIndex is the case-sensitive, untrimmed match; trimmedIndex trims the name but still
    // honours case, so " Loads " finds 2 while "LOADS" finds 0.
    struct Case {
        std::string name;
        int exactIndex;    // SelectSheet / GetSheetIndex
        int trimmedIndex;  // FindSheetIndex
    };
    const Case cases[] = {
        {"Sections", 1, 1}, {"sections", 0, 0},     {" Loads ", 0, 2}, {"Loads", 2, 2},
        {"LOADS", 0, 0},    {"Combinations", 4, 4}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name '" + c.name + "'");
        p.prompter.shown.clear();
        // Sheet 3 is made current each time so a failed lookup can be seen to leave it there.
        book.SetCurrentSheet(3);
        // SelectSheet returns true only when it finds the sheet, which it then makes current.
        EXPECT_EQ(SelectSheet(book, c.name), c.exactIndex != 0);
        EXPECT_EQ(book.CurrentSheet(), c.exactIndex != 0 ? c.exactIndex : 3);
        EXPECT_EQ(GetSheetIndex(book, c.name), c.exactIndex);
        EXPECT_EQ(book.CurrentSheet(), c.exactIndex != 0 ? c.exactIndex : 3);
        // FindSheetIndex shows no message: the two counted below come only from SelectSheet and
        // GetSheetIndex.
        EXPECT_EQ(FindSheetIndex(book, c.name), c.trimmedIndex);
        if (c.exactIndex == 0) {
            // One message per failing call, both with the name as given, including the empty name.
            ASSERT_EQ(p.prompter.shown.size(), 2u);  // SelectSheet and GetSheetIndex
            ExpectNotFound(c.name, 0);
            ExpectNotFound(c.name, 1);
        } else {
            EXPECT_TRUE(p.prompter.shown.empty());
        }
        // The quiet form falls back to sheet 1 without a message.
        p.prompter.shown.clear();
        book.SetCurrentSheet(3);
        // On a miss the quiet form makes sheet 1 current instead of keeping sheet 3.
        SelectSheetQuiet(book, c.name);
        EXPECT_EQ(book.CurrentSheet(), c.exactIndex != 0 ? c.exactIndex : 1);
        EXPECT_TRUE(p.prompter.shown.empty());
    }
}

// Names match with case, so "loads" misses and shows the one message counted at the end.
TEST_F(SpreadFuncTest, DeleteSheetByNameOrIndex) {
    DeleteSheet(book, "loads");  // wrong case: message, nothing deleted
    ExpectNotFound("loads");
    EXPECT_EQ(book.SheetCount(), 4);
    // Deleting "Loads" shifts the later sheets down, so "Parameters" becomes sheet 2.
    DeleteSheet(book, "Loads");
    EXPECT_EQ(book.SheetCount(), 3);
    EXPECT_EQ(book.SheetName(2), "Parameters");
    // Deleting by index: after this the sheets are "Parameters" and "Combinations", and index 9
    // then matches nothing and shows no message.
    DeleteSheet(book, 1);
    EXPECT_EQ(book.SheetName(1), "Parameters");
    DeleteSheet(book, 9);  // no such sheet: ignored
    EXPECT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(p.prompter.shown.size(), 1u);

    // Clearing the book leaves a single empty sheet.
    ClearBook(book);
    EXPECT_EQ(book.SheetCount(), 1);
    EXPECT_EQ(book.LastUsedRow(), 0);
    // The only sheet is kept, again without a message.
    DeleteSheet(book, 1);  // the last sheet cannot go: ignored
    EXPECT_EQ(book.SheetCount(), 1);
}

// Sheet 2 is given data at C5 so clearing can be seen to empty it.
TEST_F(SpreadFuncTest, ClearingAndScrollingSheets) {
    book.SetCurrentSheet(2);
    book.SetCellEntry(5, 3, "7");
    // Clears only the current sheet and leaves it current.
    ClearSheet(book, ClearKind::Contents);
    EXPECT_EQ(book.LastUsedRow(), 0);
    EXPECT_EQ(book.CurrentSheet(), 2);

    book.SetCurrentSheet(4);
    book.SetSelection("C7");
    book.SetFirstVisibleRow(40);
    // Sheet 4 was set up away from home; afterwards it shows A1 selected and row 1 on top, and
    // sheet 1 is current.
    ScrollSheetsHome(book);
    EXPECT_EQ(book.CurrentSheet(), 1);
    book.SetCurrentSheet(4);
    EXPECT_EQ(book.Selection(), "A1");
    EXPECT_EQ(book.FirstVisibleRow(), 1);

    // Unlike the scroll, clearing every sheet keeps the current sheet (4).
    ClearAllSheets(book, ClearKind::Contents);
    EXPECT_EQ(book.CurrentSheet(), 4);
    for (int i = 1; i <= 4; ++i) {
        book.SetCurrentSheet(i);
        EXPECT_EQ(book.LastUsedRow(), 0) << i;
    }
}

// A procedure that selects a missing sheet shows the message once, changes nothing and
// returns its neutral result, instead of working on whatever sheet is current.
TEST_F(SpreadFuncTest, MissingSheetChangesNothing) {
    // Data and a selection on the current "Loads" make the BookJson snapshot catch any change to
    // cells, selection or current sheet.
    book.SetCurrentSheet(2);
    book.SetBlockText("1\t2\r3\t4\r");
    book.SetSelection("A1:B2");
    // A separate book serves as the copy source, so the missing sheet is the destination.
    Book other;
    const std::string before = book.BookJson();
    const std::string missing = "Supports";
    // A 2 x 2 array that would change the block if AddArrayToRange ran.
    NumberArray ones;
    ones.rows = 2;
    ones.cols = 2;
    ones.values = {1, 1, 1, 1};

    // Neutral results are 0 for counts, "" for text, an empty array or collection, and false for
    // the copy.
    const std::vector<std::pair<std::string, std::function<void()>>> ops = {
        {"CountRows", [&] { EXPECT_EQ(CountRows(book, missing, 1), 0); }},
        {"CountCols", [&] { EXPECT_EQ(CountCols(book, missing, 1), 0); }},
        {"CountActiveColumns", [&] { EXPECT_EQ(CountActiveColumns(book, missing, 1), 0); }},
        {"GetRangeText", [&] { EXPECT_EQ(GetRangeText(book, missing, "A1:B2"), ""); }},
        {"SetRangeText", [&] { SetRangeText(book, missing, "A1", "9\t9\r"); }},
        {"ReplaceInRange", [&] { ReplaceInRange(book, missing, "A1:B2", "1", "x"); }},
        {"FillFormula", [&] { FillFormula(book, missing, "0", "A1:B2"); }},
        {"ScaleRange", [&] { ScaleRange(book, missing, 10.0, "A1:B2"); }},
        {"AddArrayToRange", [&] { AddArrayToRange(book, missing, ones, "A1:B2"); }},
        {"ReadRangeToArray",
         [&] { EXPECT_TRUE(ReadRangeToArray(book, missing, "A1:B2").empty()); }},
        {"ReadRangeToCollection",
         [&] { EXPECT_TRUE(ReadRangeToCollection(book, missing, "A1:B2").empty()); }},
        {"DeleteAllRows", [&] { DeleteAllRows(book, missing); }},
        {"SetLeftBorder", [&] { SetLeftBorder(book, missing, "A1:A2"); }},
        {"GetRangeSize",
         [&] {
             // Starting at 5 shows the function writes zero on a miss rather than leaving the
             // outputs alone.
             int rows = 5, cols = 5;
             GetRangeSize(book, missing, "A1:B2", rows, cols);
             EXPECT_EQ(rows, 0);
             EXPECT_EQ(cols, 0);
         }},
        {"CopyRangeText to it",
         [&] { EXPECT_FALSE(CopyRangeText(other, "Sheet1", "A1", book, missing, "A1")); }},
    };
    // Messages are cleared before each operation so exactly one can be required of it.
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        p.prompter.shown.clear();
        op();
        ASSERT_EQ(p.prompter.shown.size(), 1u);
        ExpectNotFound(missing);
        // BookJson compares the whole book, selection and current sheet included.
        EXPECT_EQ(book.BookJson(), before);
        EXPECT_EQ(book.CurrentSheet(), 2);
    }
}

// ---- Named parameter cells ------------------------------------------------------------------

TEST_F(SpreadFuncTest, NamedCellReadsRoundHalfEvenAndReportBadNames) {
    // asInt is the expected GetCellInt result; intFails marks cases that also show the critical
    // message.
    struct Case {
        std::string name;
        std::int16_t asInt;
        bool intFails;  // the value or the name is invalid for GetCellInt
    };
    // Names match without case (VHALFUP), the text "1.0000" reads as 1, 40000 overflows int16 and
    // gives 0, and an unknown name or a plain cell reference gives 0 too.
    const Case cases[] = {
        {"vHalfDown", 2, false}, {"vHalfUp", 4, false}, {"vNegHalf", -2, false},
        {"VHALFUP", 4, false},   {"vFactor", 1, false}, {"vBig", 0, true},
        {"vNoSuch", 0, true},    {"B1", 0, true},  // a cell reference is not a defined name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.prompter.shown.clear();
        // Sheet 1 is made current each time so a good read can be seen to leave the parameter's
        // sheet current.
        book.SetCurrentSheet(1);
        EXPECT_EQ(GetCellInt(book, c.name), c.asInt);
        if (c.intFails) {
            ASSERT_EQ(p.prompter.shown.size(), 1u);
            // GetCellInt's message has one blank before the colon; the other operations use two,
            // as checked below.
            EXPECT_EQ(p.prompter.shown[0].text, "Invalid defined name : " + c.name);
            EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(p.prompter.shown[0].title, "Error");
        } else {
            EXPECT_TRUE(p.prompter.shown.empty());
            EXPECT_EQ(book.CurrentSheet(), 3);  // the parameter's sheet stays current
            EXPECT_EQ(book.SheetName(book.CurrentSheet()), "Parameters");
        }
    }

    // Case-insensitive lookup; the value comes back as a float, so it equals 0.1f, not the double
    // 0.1.
    EXPECT_EQ(GetCellSingle(book, "vtenth"), 0.1f);
    EXPECT_EQ(GetCellSingle(book, "vBig"), 40000.0f);
    EXPECT_EQ(GetCellText(book, "vName"), "Strip A");
    EXPECT_EQ(GetCellText(book, "vFactor"), "1.0000");

    // The other five operations report with two blanks and give their neutral result.
    p.prompter.shown.clear();
    // The failed writes below must leave the book byte for byte as it was.
    const std::string before = book.BookJson();
    EXPECT_EQ(GetCellText(book, "vMissing"), "");
    EXPECT_EQ(GetCellSingle(book, "vMissing"), 0.0f);
    SetCellText(book, "vMissing", "x");
    SetCellInt(book, "vMissing", 3);
    SetCellSingle(book, "vMissing", 1.5f);
    EXPECT_EQ(book.BookJson(), before);
    ASSERT_EQ(p.prompter.shown.size(), 5u);
    for (const MessageRequest& m : p.prompter.shown) {
        // Two blanks before the colon for each of the five.
        EXPECT_EQ(m.text, "Invalid defined name  : vMissing");
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.title, "Error");
    }
}

// The const overloads read the same values and, unlike the selecting reads above, keep sheet 1
// current and the selection B2:C3.
TEST_F(SpreadFuncTest, ConstNamedCellReadsGiveTheSameAndSelectNothing) {
    book.SetCurrentSheet(1);
    book.SetSelection("B2:C3");
    const Book& reader = book;
    EXPECT_EQ(GetCellInt(reader, "vHalfDown"), 2);
    EXPECT_EQ(GetCellInt(reader, "VHALFUP"), 4);
    EXPECT_EQ(GetCellSingle(reader, "vtenth"), 0.1f);
    EXPECT_EQ(GetCellText(reader, "vName"), "Strip A");
    EXPECT_EQ(GetCellText(reader, "vFactor"), "1.0000");
    EXPECT_TRUE(p.prompter.shown.empty());
    EXPECT_EQ(book.CurrentSheet(), 1);
    EXPECT_EQ(book.Selection(), "B2:C3");

    // Failures show what the selecting reads show.
    EXPECT_EQ(GetCellInt(reader, "vBig"), 0);
    // vBig fails the range check and uses the one-blank text; vMissing and B1 fail the lookup and
    // use the two-blank text.
    EXPECT_EQ(GetCellText(reader, "vMissing"), "");
    EXPECT_EQ(GetCellSingle(reader, "B1"), 0.0f);  // a cell reference is not a defined name
    ASSERT_EQ(p.prompter.shown.size(), 3u);
    EXPECT_EQ(p.prompter.shown[0].text, "Invalid defined name : vBig");
    EXPECT_EQ(p.prompter.shown[1].text, "Invalid defined name  : vMissing");
    EXPECT_EQ(p.prompter.shown[2].text, "Invalid defined name  : B1");
    EXPECT_EQ(book.CurrentSheet(), 1);
    EXPECT_EQ(book.Selection(), "B2:C3");
}

TEST_F(SpreadFuncTest, NamedCellWritesLandInTheNamedCell) {
    // The lower-case name still finds vName, the sixth parameter, in B6.
    SetCellText(book, "vname", "Strip B");
    SetCellInt(book, "vHalfDown", -7);
    SetCellSingle(book, "vTenth", 0.1f);
    EXPECT_TRUE(p.prompter.shown.empty());
    book.SetCurrentSheet(3);
    EXPECT_EQ(book.CellText(6, 2), "Strip B");
    // SetCellInt stores a number, not text.
    EXPECT_EQ(book.GetCellType(1, 2), CellType::Number);
    EXPECT_EQ(book.CellNumber(1, 2), -7.0);
    // A single stored as a double keeps the single's value.
    EXPECT_EQ(book.CellNumber(5, 2), static_cast<double>(0.1f));
    EXPECT_EQ(GetCellSingle(book, "vTenth"), 0.1f);
}

// ---- Counting and finding ---------------------------------------------------------------------

TEST_F(SpreadFuncTest, CountRowsAndColsSkipBlanks) {
    // Column A has entries in rows 1, 2 and 4 and blanks in row 3; row 1 has A, B and D filled
    // with C empty; C6 pushes the last used row to 6.
    book.SetCurrentSheet(2);
    book.SetCellEntry(1, 1, "1");
    book.SetCellEntry(2, 1, "2");
    book.SetCellText(3, 1, "   ");  // blanks only: not a record
    book.SetCellEntry(4, 1, "4");
    book.SetCellEntry(6, 3, "x");  // the last used row lies beyond column A's cells
    book.SetCellText(1, 2, "a");
    book.SetCellText(1, 4, " b ");
    book.SetCurrentSheet(1);
    // A1, A2 and A4 count; A3's blanks and the empty A5 and A6 do not. CountRows also leaves
    // "Loads" current.
    EXPECT_EQ(CountRows(book, "Loads", 1), 3);
    EXPECT_EQ(book.CurrentSheet(), 2);
    // Only B1 is filled in column B.
    EXPECT_EQ(CountRows(book, "Loads", 2), 1);
    EXPECT_EQ(CountRows(book, "Loads", 9), 0);
    // A1, B1 and D1 count; the empty C1 is skipped.
    EXPECT_EQ(CountCols(book, "Loads", 1), 3);
    EXPECT_EQ(CountCols(book, "Loads", 5), 0);
    EXPECT_EQ(CountRows(book, "Sections", 1), 0);  // empty sheet
    EXPECT_TRUE(p.prompter.shown.empty());
}

// Two of the four columns are flagged TRUE in row 2; CountActiveColumns also makes "Combinations"
// current.
TEST_F(SpreadFuncTest, CountActiveColumnsOnCombinations) {
    EXPECT_EQ(CountActiveColumns(book, "Combinations", 1), 2);
    EXPECT_EQ(book.SheetName(book.CurrentSheet()), "Combinations");
    EXPECT_EQ(CountCols(book, "Combinations", 1), 4);
    EXPECT_EQ(CountRows(book, "Combinations", 1), 8);

    struct Case {
        std::string what;
        std::function<void()> edit;
        int expected;
    };
    // Each case edits the built book once: flags given as text count when their trimmed, case-free
    // form is TRUE; a TRUE column with an empty name counts nothing; a cell at F9 makes columns 5
    // and 6 used without a flag, and 2 - 2 gives 0.
    const Case cases[] = {
        {"a text TRUE counts like the logical", [&] { book.SetCellText(2, 1, "TRUE"); }, 3},
        {"a lower-case text true counts too", [&] { book.SetCellText(2, 1, " true"); }, 3},
        {"a text that is no flag does not", [&] { book.SetCellText(2, 1, "yes"); }, 2},
        {"an entry true becomes the logical TRUE", [&] { book.SetCellEntry(2, 4, "true"); }, 3},
        {"a nameless active column counts nothing",
         [&] {
             book.SetCellText(1, 5, "");
             book.SetCellEntry(2, 5, "TRUE");
         },
         2},
        {"every used column without a flag subtracts one",  // columns 5 and 6
         [&] { book.SetCellEntry(9, 6, "1"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh book is assigned and rebuilt so one case's edit cannot reach the next.
        BuildBook(book = Book());
        book.SetCurrentSheet(4);
        c.edit();
        EXPECT_EQ(CountActiveColumns(book, "Combinations", 1), c.expected);
    }
    EXPECT_TRUE(p.prompter.shown.empty());
}

// With no data both searches give -1.
TEST_F(SpreadFuncTest, FindIsTrimmedAndCaseInsensitive) {
    book.SetCurrentSheet(2);
    EXPECT_EQ(FindRow(book, "selfweight", 1), -1);  // empty sheet
    EXPECT_EQ(FindCol(book, "selfweight", 1), -1);
    book.SetCellText(2, 1, "Self");
    book.SetCellText(3, 1, "  Selfweight ");
    book.SetCellText(4, 1, "selfweight");
    book.SetCellText(1, 3, "LL1");
    book.SetCellText(1, 5, " ll1");

    // FindRow searches column col, FindCol searches row row; both trim and ignore case on either
    // side and need the whole text, so "self" hits row 2 but "weight" hits nothing, and
    // "selfweight" hits row 3 before row 4.
    struct Case {
        std::string key;
        int col;
        int row;
        int expected;
        bool byRow;  // FindRow (true) or FindCol
    };
    const Case cases[] = {
        {"selfweight", 1, 0, 3, true}, {" SELFWEIGHT", 1, 0, 3, true}, {"self", 1, 0, 2, true},
        {"weight", 1, 0, -1, true},    {"selfweight", 2, 0, -1, true}, {"ll1", 0, 1, 3, false},
        {"LL1 ", 0, 1, 3, false},      {"LL", 0, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.byRow ? FindRow(book, c.key, c.col) : FindCol(book, c.key, c.row), c.expected);
    }

    // A block is scanned column by column: (4, 1) comes before (1, 3).
    book.SetCellText(4, 1, "LL1");
    // FindText scans the block up to (5, 5) column by column; from (1, 1) it meets A4, which now
    // holds "LL1", before C1, and on a hit it writes the cell's row and column back into r1 and
    // c1.
    int r1 = 1, c1 = 1;
    EXPECT_TRUE(FindText(book, "ll1", r1, c1, 5, 5));
    EXPECT_EQ(r1, 4);
    EXPECT_EQ(c1, 1);
    // Starting in column 2 skips column A, so the first hit is C1.
    r1 = 1;
    c1 = 2;
    EXPECT_TRUE(FindText(book, "ll1", r1, c1, 5, 5));
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(c1, 3);
    // No hit leaves the position as it was.
    r1 = 2;
    // A miss returns false and leaves r1 and c1 where they were.
    c1 = 2;
    EXPECT_FALSE(FindText(book, "none", r1, c1, 5, 5));
    EXPECT_EQ(r1, 2);
    EXPECT_EQ(c1, 2);
}

// ---- Rows and columns ---------------------------------------------------------------------------

TEST_F(SpreadFuncTest, InsertAndDeleteRows) {
    // Row and column numbers below 1 are ignored by all five calls, so the book stays identical to
    // the snapshot.
    book.SetCurrentSheet(2);
    book.SetBlockText("1\ta\r2\tb\r3\tc\r4\td\r");
    const std::string before = book.BookJson();
    for (int row : {0, -1}) {
        InsertRows(book, row);
        DeleteRows(book, row);
        DeleteCols(book, row);
        InsertRows(book, row, 3);
        DeleteRows(book, row, 3);
        EXPECT_EQ(book.BookJson(), before) << row;
    }

    // Rows 2 to 4 move down to 4 to 6, leaving rows 2 and 3 empty.
    InsertRows(book, 2, 2);  // two empty rows before row 2
    EXPECT_EQ(Entries(book, 1, 1, 6, 1), (std::vector<std::string>{"1", "", "", "2", "3", "4"}));
    DeleteRows(book, 2, 2);
    EXPECT_EQ(Entries(book, 1, 1, 4, 2),
              (std::vector<std::string>{"1", "a", "2", "b", "3", "c", "4", "d"}));
    // Removes the row holding 3, so row 4 moves up and the old row 4 becomes empty.
    DeleteRows(book, 3);
    EXPECT_EQ(Entries(book, 1, 1, 4, 1), (std::vector<std::string>{"1", "2", "4", ""}));
    // Column B moves into A, leaving B empty.
    DeleteCols(book, 1);
    EXPECT_EQ(Entries(book, 1, 1, 3, 2), (std::vector<std::string>{"a", "", "b", "", "d", ""}));
    // Empties the named sheet.
    DeleteAllRows(book, "Loads");
    EXPECT_EQ(book.LastUsedRow(), 0);

    // A row is selected across every column up to ColLimit, a column down every row up to
    // RowLimit.
    SelectRows(book, 3);
    EXPECT_EQ(book.SelectionRange(), (CellRange{3, 1, 3, book.ColLimit()}));
    SelectCols(book, 2);
    EXPECT_EQ(book.SelectionRange(), (CellRange{1, 2, book.RowLimit(), 2}));
    SelectAll(book);
    EXPECT_EQ(book.SelectionRange(), (CellRange{1, 1, book.RowLimit(), book.ColLimit()}));
}

// ---- Ranges as text
// ---------------------------------------------------------------------------------

TEST_F(SpreadFuncTest, RangeRefForms) {
    // Without both r2 and c2 the reference is one cell; with offset true, r2 and c2 are added to
    // r1 and c1.
    struct Case {
        int r1, c1;
        std::optional<int> r2, c2;
        bool offset;
        std::string expected;
    };
    // B3 with offsets 2 and 1 ends at row 5, column 3, giving B3:C5; column 27 is AA.
    const Case cases[] = {
        {3, 2, {}, {}, false, "B3"},        {3, 2, 7, 4, false, "B3:D7"},
        {3, 2, 2, 1, true, "B3:C5"},        {3, 2, 7, {}, false, "B3"},
        {1, 27, 10, 28, false, "AA1:AB10"}, {5, 1, 0, 0, true, "A5:A5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeRef(book, c.r1, c.c1, c.r2, c.c2, c.offset), c.expected);
}

// Cells are joined by a tab and every row, the last one too, ends in "\r".
TEST_F(SpreadFuncTest, BlocksAsText) {
    book.SetCurrentSheet(2);
    book.SetBlockText("1\t2\r3\t4\r");
    book.SetSelection("A1:B2");
    EXPECT_EQ(GetSelectionText(book), "1\t2\r3\t4\r");

    // Kinds of values; blanks inside the block; the general form of numbers.
    book.SetCellText(5, 1, "Selfweight");
    // The entry "true" becomes the logical TRUE; 0.00001 reads back in general form as 1E-05;
    // blank cells leave empty fields between the tabs.
    book.SetCellEntry(5, 2, "true");
    book.SetCellEntry(6, 1, "0.00001");
    book.SetCellEntry(6, 3, "-2.5");
    book.SetCurrentSheet(1);
    EXPECT_EQ(GetRangeText(book, "Loads", "A5:C6"), "Selfweight\tTRUE\t\r1E-05\t\t-2.5\r");
    EXPECT_EQ(book.CurrentSheet(), 2);
    EXPECT_EQ(book.Selection(), "A5:C6");
    // One empty cell still gives its row end; an unreadable range gives "".
    EXPECT_EQ(GetRangeText(book, "Loads", "C9"), "\r");
    EXPECT_EQ(GetRangeText(book, "Loads", "not a range"), "");

    int rows = 0, cols = 0;
    // B2:D7 spans 7 - 2 + 1 = 6 rows and D - B + 1 = 3 columns.
    GetRangeSize(book, "Loads", "B2:D7", rows, cols);
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(cols, 3);

    // The block spreads from the range's first cell whatever the range's size.
    SetRangeText(book, "Sections", "B2:B2", "7\t8\r9\tx\r");
    // Numbers in the block are stored as numbers.
    EXPECT_EQ(Entries(book, 2, 2, 3, 3), (std::vector<std::string>{"7", "8", "9", "x"}));
    EXPECT_EQ(book.GetCellType(2, 2), CellType::Number);
    // A bad range on an existing sheet shows no message.
    SetRangeText(book, "Sections", "no such range", "1\r");  // silent
    EXPECT_TRUE(p.prompter.shown.empty());

    ReplaceInRange(book, "Sections", "B2:C3", "9", "-");
    EXPECT_EQ(Entries(book, 2, 2, 3, 3), (std::vector<std::string>{"7", "8", "-", "x"}));

    // The entry "0" goes into every cell of A5:C7 as the number 0.
    FillFormula(book, "Sections", "0", "A5:C7");
    EXPECT_EQ(Entries(book, 5, 1, 7, 3), std::vector<std::string>(9, "0"));
    EXPECT_EQ(book.GetCellType(7, 3), CellType::Number);
    // The formula is relative: E2 reads B2 (7) and F2 reads C2 (8), giving 14 and 16; F3's formula
    // is stored as C3*2.
    FillFormula(book, "Sections", "=B2*2", "E2:F3");
    EXPECT_EQ(book.CellNumber(2, 5), 14.0);
    EXPECT_EQ(book.CellNumber(2, 6), 16.0);
    EXPECT_EQ(book.CellFormula(3, 6), "C3*2");
}

// "Sheet1" names the first sheet of the new grid book.
TEST_F(SpreadFuncTest, CopyRangeTextCopiesOrReportsFailure) {
    Book grid;
    grid.SetBlockText("7\t7\t24\t14\r5\t5\t12\t3\r");
    grid.SetSelection("A1");

    // A good copy; numbers written as text become numbers again.
    EXPECT_TRUE(CopyRangeText(grid, "Sheet1", "A1:D2", book, "Sections", "A1"));
    book.SetCurrentSheet(1);
    EXPECT_EQ(Entries(book, 1, 1, 2, 4),
              (std::vector<std::string>{"7", "7", "24", "14", "5", "5", "12", "3"}));
    EXPECT_EQ(book.GetCellType(2, 4), CellType::Number);

    // An empty table copies nothing and is no failure.
    const std::string before = Content(book);
    // An end row of 0 lies before the start row, so the table is empty; the copy returns true and
    // changes nothing, in either reference form.
    EXPECT_TRUE(CopyRangeText(grid, "Sheet1", "A1:D0", book, "Sections", "A1"));
    EXPECT_TRUE(CopyRangeText(grid, "Sheet1", "$A$1:$D$0", book, "Sections", "A1"));
    EXPECT_EQ(Content(book), before);
    EXPECT_TRUE(p.prompter.shown.empty());

    struct Case {
        std::string what;
        std::string srcSheet, srcRange, dstSheet, dstRange;
        bool notFoundMessage;
    };
    // Only a missing sheet, found by case, shows a message; bad ranges and a four-column block
    // that would start one column before the last column fail silently. Every failure leaves the
    // destination's content as it was.
    const Case cases[] = {
        {"missing source sheet", "Grid", "A1:D2", "Sections", "A1", true},
        {"missing destination sheet", "Sheet1", "A1:D2", "sections", "A1", true},
        {"bad source range", "Sheet1", "A1:?", "Sections", "A1", false},
        {"bad destination range", "Sheet1", "A1:D2", "Sections", "1A", false},
        {"block beyond the last column", "Sheet1", "A1:D2", "Sections",
         Book::CellReference(1, book.ColLimit() - 1, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.prompter.shown.clear();
        EXPECT_FALSE(CopyRangeText(grid, c.srcSheet, c.srcRange, book, c.dstSheet, c.dstRange));
        EXPECT_EQ(p.prompter.shown.size(), c.notFoundMessage ? 1u : 0u);
        EXPECT_EQ(Content(book), before);
    }

    // A block refused half-way leaves the destination as it was.
    grid.SetCellText(2, 2, "=1+");  // a text that is no formula; as an entry it fails
    p.prompter.shown.clear();
    // The refused cell sits in the second row of the block, yet "Loads", empty from BuildBook,
    // gets none of the earlier cells and no message is shown.
    EXPECT_FALSE(CopyRangeText(grid, "Sheet1", "A1:D2", book, "Loads", "A1"));
    book.SetCurrentSheet(2);
    EXPECT_EQ(book.LastUsedRow(), 0);
    EXPECT_TRUE(p.prompter.shown.empty());
}

// ReadTextBlock spreads the text in the scratch book and reads it back: one column gives a flat
// array, several give a rows x cols grid, a text cell reads as 0, and empty or blank text gives an
// empty array.
TEST_F(SpreadFuncTest, ReadTextBlockShapes) {
    Book calc;
    struct Case {
        std::string text;
        int rows, cols;
        bool flat;
        std::vector<double> values;
    };
    // 1E-05 and 1.5E+15 are read as numbers, while "x" becomes 0.
    const Case cases[] = {
        {"", 0, 0, false, {}},
        {"   ", 0, 0, false, {}},
        {"5", 1, 1, true, {5}},
        {"1\r2.5\r-3\r", 3, 1, true, {1, 2.5, -3}},
        {"1\t2\r3\t4\r", 2, 2, false, {1, 2, 3, 4}},
        {"0\t1E-05\r1.5E+15\tx\r", 2, 2, false, {0, 1e-05, 1.5e15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        calc.SetCellEntry(9, 9, "old");  // the scratch book is emptied first
        NumberArray a = ReadTextBlock(calc, c.text);
        EXPECT_EQ(a.empty(), c.values.empty());
        if (!c.values.empty()) {
            EXPECT_EQ(a.rows, c.rows);
            EXPECT_EQ(a.cols, c.cols);
            EXPECT_EQ(a.flat, c.flat);
            EXPECT_EQ(a.values, c.values);
        }
        EXPECT_EQ(calc.CellText(9, 9), "");
    }
    // Indices count from 1: m(2, 1) is the second row's first value and v(2) the second value.
    NumberArray m = ReadTextBlock(calc, "1\t2\r3\t4\r");
    EXPECT_EQ(m(2, 1), 3.0);
    NumberArray v = ReadTextBlock(calc, "1\r2\r");
    EXPECT_EQ(v(2), 2.0);
}

// ---- Ranges as numbers
// ---------------------------------------------------------------------------------

TEST_F(SpreadFuncTest, RangesAsNumbers) {
    // A1:B2 hold numbers and A3 holds the text "1.0000".
    book.SetCurrentSheet(2);
    book.SetBlockText("1\t2\r3\t4\r");
    book.SetCellText(3, 1, "1.0000");  // a factor stored as text reads as a number
    book.SetCurrentSheet(1);

    // With flat true the values follow the rows and flat(3) is the third, A2.
    NumberArray flat = ReadRangeToArray(book, "Loads", "A1:B2", true);
    EXPECT_TRUE(flat.flat);
    EXPECT_EQ(flat.values, (std::vector<double>{1, 2, 3, 4}));  // A1, B1, A2, B2
    EXPECT_EQ(flat(3), 3.0);
    // Reading A1:C3 turns the text factor in A3 into 1 and blank cells into 0.
    NumberArray grid = ReadRangeToArray(book, "Loads", "A1:C3");
    EXPECT_FALSE(grid.flat);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_EQ(grid.cols, 3);
    EXPECT_EQ(grid(2, 2), 4.0);
    EXPECT_EQ(grid(3, 1), 1.0);
    EXPECT_EQ(grid(1, 3), 0.0);  // blank

    // The collection runs row by row: A1:B3 gives 1, 2, 3, 4, then 1 from the text and 0 from the
    // blank B3. C1:C0 is empty.
    EXPECT_EQ(ReadRangeToCollection(book, "Loads", "A1:B3"),
              (std::vector<double>{1, 2, 3, 4, 1, 0}));
    EXPECT_EQ(ReadRangeToCollection2(book, "Loads", "B1:B2"), (std::vector<double>{2, 4}));
    EXPECT_TRUE(ReadRangeToCollection(book, "Loads", "C1:C0").empty());

    // old + f x case, block-wise, as the load assembly does it.
    ScaleRange(book, "Loads", 1.5, "A1:C2");
    // Every cell is multiplied by 1.5, blanks included: 1, 2, blank, 3, 4, blank become 1.5, 3, 0,
    // 4.5, 6, 0.
    EXPECT_EQ(ReadRangeToArray(book, "Loads", "A1:C2").values,
              (std::vector<double>{1.5, 3, 0, 4.5, 6, 0}));
    EXPECT_EQ(book.GetCellType(1, 3), CellType::Number);  // a blank became 0

    NumberArray add;
    add.rows = 3;
    add.cols = 1;
    add.values = {10, 20, 30};
    // Only the overlap of the 3 x 1 array and the 2 x 2 range is added: B1 gets 3 + 10 = 13 and B2
    // gets 6 + 20 = 26; column C and the value 30 go unused.
    AddArrayToRange(book, "Loads", add, "B1:C2");  // cut to 2 rows x 1 column
    EXPECT_EQ(ReadRangeToArray(book, "Loads", "A1:C3").values,
              (std::vector<double>{1.5, 13, 0, 4.5, 26, 0, 1, 0, 0}));
    // A flat array cannot fill a 2 x 2 range; this throws instead of showing a message.
    EXPECT_THROW(AddArrayToRange(book, "Loads", flat, "A1:B2"), FundaraError);
    EXPECT_TRUE(p.prompter.shown.empty());
}

// ---- Format
// ------------------------------------------------------------------------------------------

TEST_F(SpreadFuncTest, FontAndLeftBorder) {
    book.SetCurrentSheet(2);
    book.SetSelection("B29");
    // Size 12 points is 240 twentieths (12 x 20); the colour is 0x0000FF.
    book.SetFont("Times New Roman", 12, true, false, true, false, 0x0000FF, false, false);
    // Without a second book the font goes to B40 in the same book, which ends up selected.
    CopyRangeFont(book, "Loads", "B29", nullptr, {}, "B40");
    Font f = book.GetFont();  // of B40, now selected
    EXPECT_EQ(book.Selection(), "B40");
    EXPECT_EQ(f.name, "Times New Roman");
    EXPECT_EQ(f.sizeTwentieths, 240);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.underline);
    EXPECT_EQ(f.color, 0x0000FFu);

    Book report;
    // A second book receives the font at C3.
    CopyRangeFont(book, "x", "B29", &report, "y", "C3");
    EXPECT_EQ(report.GetCellFormat(3, 3).font.sizeTwentieths, 240);

    // Every cell of E13:E20 gets a thin left border; the right side and column F stay without
    // borders.
    SetLeftBorder(book, "Loads", "E13:E20");
    EXPECT_EQ(book.GetCellFormat(13, 5).borders.left, BorderThin);
    EXPECT_EQ(book.GetCellFormat(20, 5).borders.left, BorderThin);
    EXPECT_EQ(book.GetCellFormat(13, 5).borders.right, BorderNone);
    EXPECT_EQ(book.GetCellFormat(13, 6).borders.left, BorderNone);
}

// ---- Fill series
// -----------------------------------------------------------------------------------------

TEST_F(SpreadFuncTest, FillSeriesCases) {
    // The series runs from each line's first cell by step and never writes past stop; a stop of 0
    // means none, and then the series fills only the selected block.
    struct Case {
        std::string what;
        std::string block;  // text spread from A1 before the fill
        std::string selection;
        SeriesDirection direction;
        float step, stop;
        std::string range;  // what to read back
        std::vector<std::string> expected;
    };
    const std::string keep = "k";
    // With a single selected cell and a stop, the series runs on past the selection; once it
    // reaches stop, the cells after it keep their contents, and a line whose first cell is blank
    // or text is left whole. Steps of 0.1 in single precision still read 0.1, 0.2, 0.3 and 0.4.
    const Case cases[] = {
        {"stop ends the row; D1 and E1 stay",
         "1\t\t\tk\tk\r",
         "A1:E1",
         SeriesDirection::Rows,
         1,
         3,
         "A1:E1",
         {"1", "2", "3", keep, keep}},
        {"first cell not a number: the row stays",
         "x\tk\t\tk\tk\r",
         "A1:E1",
         SeriesDirection::Rows,
         1,
         3,
         "A1:E1",
         {"x", keep, "", keep, keep}},
        {"blank first cell: the row stays",
         "\tk\r",
         "A1:C1",
         SeriesDirection::Rows,
         1,
         0,
         "A1:C1",
         {"", keep, ""}},
        {"no stop fills the block",
         "1\r2.5\r",
         "A1:D2",
         SeriesDirection::Rows,
         0.5f,
         0,
         "A1:D2",
         {"1", "1.5", "2", "2.5", "2.5", "3", "3.5", "4"}},
        {"negative step stops below the stop value",
         "10\r",
         "A1",
         SeriesDirection::Rows,
         -2,
         5,
         "A1:E1",
         {"10", "8", "6", "", ""}},
        {"negative step reaching the stop value writes it",
         "10\r",
         "A1",
         SeriesDirection::Rows,
         -2.5f,
         5,
         "A1:E1",
         {"10", "7.5", "5", "", ""}},
        {"one cell with stop 0 fills nothing",
         "1\r",
         "A1",
         SeriesDirection::Rows,
         1,
         0,
         "A1:C1",
         {"1", "", ""}},
        {"down a column from one cell",
         "1\r",
         "A1",
         SeriesDirection::Columns,
         1,
         4,
         "A1:A6",
         {"1", "2", "3", "4", "", ""}},
        {"down columns, each from its first cell",
         "0\tx\t-1\rk\tk\tk\r",
         "A1:C3",
         SeriesDirection::Columns,
         -0.5f,
         -1,
         "A1:C3",
         {"0", "x", "-1", "-0.5", keep, keep, "-1", "", ""}},
        {"steps of 0.1 in single precision",
         "0\r",
         "A1:E1",
         SeriesDirection::Rows,
         0.1f,
         0,
         "A1:E1",
         {"0", "0.1", "0.2", "0.3", "0.4"}},
    };
    // Each case starts from a fresh book; the read-back range is then selected so Entries covers
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book grid;
        grid.SetBlockText(c.block);
        grid.SetSelection(c.selection);
        FillSeries(grid, c.direction, c.step, c.stop);
        grid.SetSelection(c.range);
        CellRange r = grid.SelectionRange();
        EXPECT_EQ(Entries(grid, r.r1, r.c1, r.r2, r.c2), c.expected);
        EXPECT_EQ(grid.Selection(), c.range);
    }

    // A descending series from one cell ends at its stop value, not at the last column.
    Book grid;
    // From 3 with step -1 and stop 1 the series writes 2 and 1 and ends at C1.
    grid.SetCellEntry(1, 1, "3");
    grid.SetSelection("A1");
    FillSeries(grid, SeriesDirection::Rows, -1, 1);
    EXPECT_EQ(grid.LastUsedCol(), 3);
    EXPECT_EQ(grid.CellNumber(1, 3), 1.0);
    // An ascending one without a reachable stop runs to the last column.
    FillSeries(grid, SeriesDirection::Rows, 1, 1e9f);
    // A stop of 1e9 is never reached, so the series runs to the last column and ends at 3 +
    // ColLimit - 1.
    EXPECT_EQ(grid.LastUsedCol(), grid.ColLimit());
    EXPECT_EQ(grid.CellNumber(1, grid.ColLimit()), 3.0 + grid.ColLimit() - 1);
}

namespace {

// Gives back a set answer and counts how often it is shown.
class ScriptedSeriesDialog : public SeriesDialog {
public:
    SeriesAnswer ShowModal() override {
        ++shown;
        return answer;
    }
    SeriesAnswer answer;
    int shown = 0;
};

}  // namespace

// Covers a cancelled answer, the step and stop given as texts, the direction and a first cell that
// is not a number.
TEST_F(SpreadFuncTest, FillSeriesFromDialogAnswers) {
    struct Case {
        std::string what;
        std::string first;  // entry of A1
        SeriesAnswer answer;
        std::vector<std::string> expected;  // A1:D1
        bool message;
    };
    // The first answer field false means cancelled; a stop text that is empty means no stop; only
    // the leading number of each text is used, so " 1.5abc" steps by 1.5 and "4x" stops at 4; a
    // column series on the one-row selection writes nothing past A1.
    const Case cases[] = {
        {"cancelled", "1", {false, SeriesDirection::Rows, "1", ""}, {"1", "", "", ""}, false},
        {"step 2, empty stop",
         "1",
         {true, SeriesDirection::Rows, "2", ""},
         {"1", "3", "5", "7"},
         false},
        {"stop value", "1", {true, SeriesDirection::Rows, "2", "5"}, {"1", "3", "5", ""}, false},
        {"leading numbers of the texts",
         "1",
         {true, SeriesDirection::Rows, " 1.5abc", "4x"},
         {"1", "2.5", "4", ""},
         false},
        {"columns", "1", {true, SeriesDirection::Columns, "1", ""}, {"1", "", "", ""}, false},
        {"first cell a text", "x", {true, SeriesDirection::Rows, "1", ""}, {"x", "", "", ""}, true},
        {"first cell empty", "", {true, SeriesDirection::Rows, "1", ""}, {"", "", "", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.prompter.shown.clear();
        Book grid;
        grid.SetCellEntry(1, 1, c.first);
        grid.SetSelection("A1:D1");
        ScriptedSeriesDialog dialog;
        dialog.answer = c.answer;
        // The dialog is shown exactly once, cancelled or not.
        FillSeriesFromDialog(grid, dialog);
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(Entries(grid, 1, 1, 1, 4), c.expected);
        if (c.message) {
            ASSERT_EQ(p.prompter.shown.size(), 1u);
            EXPECT_EQ(p.prompter.shown[0].text, "First value in series must be numeric.");
            EXPECT_EQ(p.prompter.shown[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(p.prompter.shown[0].title, "Fundara");
        } else {
            EXPECT_TRUE(p.prompter.shown.empty());
        }
    }
}

// ---- Conversion
// --------------------------------------------------------------------------------------------

TEST(SpreadFuncConversion, BoolToCheck) {
    // Texts compare trimmed and without case; numbers map nonzero to 1 and 0 to 0.
    struct Case {
        std::string text;
        int expected;
    };
    // "-1" counts as true, like any nonzero number.
    const Case cases[] = {{"TRUE", 1}, {"true", 1}, {"False", 0}, {"FALSE", 0},
                          {"1", 1},    {"-1", 1},   {"0", 0},     {" TRUE ", 1}};
    for (const Case& c : cases) EXPECT_EQ(BoolToCheck(c.text), c.expected) << c.text;
    EXPECT_EQ(BoolToCheck(true), 1);
    EXPECT_EQ(BoolToCheck(false), 0);
    EXPECT_EQ(BoolToCheck("TRUE"), 1);  // a literal is a text, not a pointer read as true
    EXPECT_EQ(BoolToCheck("FALSE"), 0);
    // A text that is neither a flag nor a number throws rather than returning 0.
    for (const char* bad : {"x", "", "yes"}) EXPECT_THROW(BoolToCheck(bad), FundaraError) << bad;
}
