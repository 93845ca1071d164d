// Cells, names, selection, blocks, sheets and change groups of a book.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <new>
#include <stdexcept>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/ChangeGroup.h"

using namespace fundara;

namespace {

// Compares the stored bytes, so -0.0 differs from 0.0 and any last-bit difference shows.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(BookCells, KindsAndTheirReadings) {
    Book b;
    b.SetCellNumber(1, 1, 2.5);
    // A text that looks like a number still reads as that number through CellNumber.
    b.SetCellText(1, 2, "1.0000");  // a factor stored as text
    b.SetCellText(1, 3, "abc");
    b.SetCellLogical(1, 4, true);
    b.SetCellLogical(1, 5, false);
    b.SetCellFormula(1, 6, "1/0");
    b.SetCellFormula(1, 7, "A1*2");
    // Gives the expected type, number reading and text for columns 1 to 8. A non-numeric text
    // reads 0, a logical reads 1 or 0 with TRUE or FALSE as text, a formula error reads 0 with its
    // error text, A1*2 gives 5, and column 8 was never set.
    struct Row {
        int col;
        CellType type;
        double number;
        const char* text;
    } rows[] = {
        {1, CellType::Number, 2.5, "2.5"},    {2, CellType::Text, 1.0, "1.0000"},
        {3, CellType::Text, 0.0, "abc"},      {4, CellType::Logical, 1.0, "TRUE"},
        {5, CellType::Logical, 0.0, "FALSE"}, {6, CellType::Formula, 0.0, "#DIV/0!"},
        {7, CellType::Formula, 5.0, "5"},     {8, CellType::Blank, 0.0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.col);
        EXPECT_EQ(b.GetCellType(1, r.col), r.type);
        EXPECT_EQ(b.CellNumber(1, r.col), r.number);
        EXPECT_EQ(b.CellText(1, r.col), r.text);
    }
    EXPECT_TRUE(b.CellLogical(1, 4));
    EXPECT_FALSE(b.CellLogical(1, 5));
    EXPECT_TRUE(b.Value(1, 6).IsError());
}

TEST(BookCells, EntryParsesLikeTypedInput) {
    struct Row {
        const char* entry;
        CellType type;
        const char* text;
        const char* entryBack;
    } rows[] = {
        {"12.5", CellType::Number, "12.5", "12.5"},
        {"-3E-2", CellType::Number, "-0.03", "-0.03"},
        {"true", CellType::Logical, "TRUE", "TRUE"},
        {"False", CellType::Logical, "FALSE", "FALSE"},
        {"=2*3", CellType::Formula, "6", "=2*3"},
        {"Fixed", CellType::Text, "Fixed", "Fixed"},
        {"=", CellType::Text, "=", "="},
        {"", CellType::Blank, "", ""},
    };
    // One cell is reused, so each entry replaces the previous one whatever its kind.
    Book b;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        // Entries parse as typed: a number, TRUE or FALSE in any case, a formula after "=", a lone
        // "=" as text and "" as blank. CellEntry gives back the normalised form, so -3E-2 becomes
        // -0.03.
        b.SetCellEntry(2, 2, r.entry);
        EXPECT_EQ(b.GetCellType(2, 2), r.type);
        EXPECT_EQ(b.CellText(2, 2), r.text);
        EXPECT_EQ(b.CellEntry(2, 2), r.entryBack);
    }
    // An incomplete formula throws.
    EXPECT_THROW(b.SetCellEntry(2, 2, "=1+"), FundaraError);
}

TEST(BookCells, FormulaRoundTripsEveryKindUnchanged) {
    Book b;
    b.SetCellText(1, 1, "1.0000");
    b.SetCellText(1, 2, "TRUE");
    b.SetCellText(1, 3, "say \"hi\"");
    b.SetCellNumber(1, 4, 0.1 + 0.2);
    b.SetCellNumber(1, 5, -0.0);
    b.SetCellNumber(1, 6, 1e-300);
    b.SetCellLogical(1, 7, false);
    b.SetCellFormula(1, 8, "SUM(A1:B1)+'Sheet1'!D1");
    // A text's formula form is a quoted literal, so copying it keeps it text rather than the
    // number it looks like.
    EXPECT_EQ(b.CellFormula(1, 1), "\"1.0000\"");
    EXPECT_EQ(b.CellFormula(1, 8), "SUM(A1:B1)+'Sheet1'!D1");

    Book c;
    // Each cell of b is rebuilt in c from its formula form alone.
    for (int col = 1; col <= 8; ++col) c.SetCellFormula(1, col, b.CellFormula(1, col));
    for (int col = 1; col <= 8; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(c.GetCellType(1, col), b.GetCellType(1, col));
        EXPECT_EQ(c.CellFormula(1, col), b.CellFormula(1, col));
        EXPECT_EQ(c.Value(1, col), b.Value(1, col));
    }
    // The formula form carries numbers to the last bit and keeps the sign of zero.
    EXPECT_TRUE(SameBits(c.CellNumber(1, 4), 0.1 + 0.2));
    EXPECT_TRUE(SameBits(c.CellNumber(1, 5), -0.0));
    EXPECT_EQ(c.CellNumber(1, 1), 1.0);  // still reads as the number
}

TEST(BookCells, NumberFormatShowsInCellTextNotInBlocks) {
    Book b;
    b.SetCellNumber(1, 1, 7);
    b.SetSelectionRange(1, 1, 1, 1);
    // The format applies to the selected cells.
    b.SetSelectionNumberFormat("0.0000");
    EXPECT_EQ(b.CellText(1, 1), "7.0000");
    EXPECT_EQ(b.SelectionNumberFormat(), "0.0000");
    // RangeText and CellEntry ignore the format. RangeText ends every row with "\r".
    EXPECT_EQ(b.RangeText(1, 1, 1, 1), "7\r");
    EXPECT_EQ(b.CellEntry(1, 1), "7");
}

TEST(BookCells, BadValuesAndPlacesFail) {
    Book b;
    // NaN and infinity are refused, as are row 0, a column past ColLimit, a row past RowLimit and
    // a sheet that does not exist.
    EXPECT_THROW(b.SetCellNumber(1, 1, std::nan("")), FundaraError);
    EXPECT_THROW(b.SetCellNumber(1, 1, INFINITY), FundaraError);
    EXPECT_THROW(b.SetCellNumber(0, 1, 1), FundaraError);
    EXPECT_THROW(b.SetCellNumber(1, b.ColLimit() + 1, 1), FundaraError);
    EXPECT_THROW(b.CellText(b.RowLimit() + 1, 1), FundaraError);
    EXPECT_THROW(b.SheetCellNumber(2, 1, 1), FundaraError);
    // ColLimit reaches at least column 765, ACK, which is used below.
    EXPECT_GE(b.ColLimit(), 765);
}

TEST(BookNames, CaseIgnoredRedefinableAndSelectable) {
    Book b;
    b.SetSheetName(1, "Data");
    b.InsertSheet(2, "Parameters");
    b.SetSheetCellNumber(2, 18, 2, 4000);
    // The reference is built absolute, $B$18, with the sheet name in front.
    b.DefineName("vFc", "Parameters!" + Book::CellReference(18, 2, true));
    // Names are found without case.
    EXPECT_EQ(b.NameReference("VFC"), "Parameters!$B$18");
    b.SetCurrentSheet(1);
    // Selecting a name moves to its sheet and selects its cells.
    b.SetSelection("vfc");
    EXPECT_EQ(b.CurrentSheet(), 2);
    EXPECT_EQ(b.SelFirstRow(), 18);
    EXPECT_EQ(b.SelFirstCol(), 2);
    EXPECT_EQ(b.CellNumber(b.SelFirstRow(), b.SelFirstCol()), 4000);

    b.SetCurrentSheet(1);
    // 4000 / 1000 gives 4.
    b.SetCellFormula(1, 1, "VFC/1000");
    EXPECT_EQ(b.CellNumber(1, 1), 4);
    // Redefining a name re-evaluates its dependants. B19 is blank, so the formula gives 0, and
    // 3000 at B19 then gives 3.
    b.DefineName("VfC", "Parameters!$B$19");  // redefined, not duplicated
    EXPECT_EQ(b.Names().size(), 1u);
    EXPECT_EQ(b.CellNumber(1, 1), 0);
    b.SetSheetCellNumber(2, 19, 2, 3000);
    EXPECT_EQ(b.CellNumber(1, 1), 3);

    // A relative range is stored as absolute.
    b.DefineName("Block", "Parameters!A1:C3");
    b.SetSelection("block");
    EXPECT_EQ(b.Selection(), "A1:C3");
    EXPECT_EQ(b.NameReference("block"), "Parameters!$A$1:$C$3");

    // The refused names are: empty, a cell reference, a leading digit, a logical word, one with a
    // space and one with a "!".
    for (const char* bad : {"", "A1", "1abc", "TRUE", "a b", "x!y"})
        EXPECT_THROW(b.DefineName(bad, "A1"), FundaraError) << bad;
    // A reference to an unknown sheet fails, as does selecting an unknown name.
    EXPECT_THROW(b.DefineName("ok", "Nowhere!A1"), FundaraError);
    EXPECT_THROW(b.SetSelection("undefined"), FundaraError);
    b.DeleteName("VFC");
    EXPECT_FALSE(b.HasName("vFc"));
    // A formula that uses a deleted name shows #NAME?.
    EXPECT_EQ(b.SheetCellText(1, 1, 1), "#NAME?");
    // The names defined after the deleted one are still found, and a new one goes last.
    EXPECT_EQ(b.NameReference("BLOCK"), "Parameters!$A$1:$C$3");
    // Names keep the spelling given and their order of definition.
    b.DefineName("vFc", "Parameters!$B$20");
    EXPECT_EQ(b.Names(), (std::vector<std::string>{"Block", "vFc"}));
    EXPECT_EQ(b.NameReference("vfc"), "Parameters!$B$20");
    EXPECT_EQ(b.NameReference("block"), "Parameters!$A$1:$C$3");
}

TEST(BookNames, CellReferenceAndSelectionTexts) {
    EXPECT_EQ(Book::CellReference(5, 2, false), "B5");
    EXPECT_EQ(Book::CellReference(5, 2, true), "$B$5");
    // Columns use base-26 letters with no zero: 765 = 1*676 + 3*26 + 11, which gives ACK, and 27
    // gives AA.
    EXPECT_EQ(Book::CellReference(1, 765, false), "ACK1");
    EXPECT_EQ(Book::ColumnLetters(27), "AA");
    Book b;
    b.InsertSheet(2, "All Units");
    // A sheet name with a space is quoted. The selection text drops the sheet and the $ signs.
    b.SetSelection("'All Units'!$A$2:$D$75");
    EXPECT_EQ(b.CurrentSheet(), 2);
    // CellRange holds the first row, first column, last row and last column.
    EXPECT_EQ(b.SelectionRange(), (CellRange{2, 1, 75, 4}));
    EXPECT_EQ(b.Selection(), "A2:D75");
    b.SetSelection("c3");
    EXPECT_EQ(b.Selection(), "C3");
    EXPECT_THROW(b.SetSelection("Missing!A1"), FundaraError);
}

TEST(BookBlocks, BlockTextRoundTripLeavesTheBlockSelected) {
    Book b;
    // The block starts at the top-left cell of the selection.
    b.SetSelection("B2");
    // Tabs split fields and "\r" splits rows. Each field parses like an entry, so these cells
    // become numbers.
    b.SetBlockText("1\t2\r3\t4\r");
    // After writing, the block is selected: 2 rows by 2 columns from B2.
    EXPECT_EQ(b.SelectionRange(), (CellRange{2, 2, 3, 3}));
    EXPECT_EQ(b.RangeText(b.SelFirstRow(), b.SelFirstCol(), b.SelLastRow(), b.SelLastCol()),
              "1\t2\r3\t4\r");
    EXPECT_EQ(b.GetCellType(2, 2), CellType::Number);

    struct Row {
        const char* in;
        CellRange sel;
        const char* out;
    } rows[] = {
        {"a\tTRUE\n=1+1\t\r\n", {1, 1, 2, 2}, "a\tTRUE\r2\t\r"},
        {"x", {1, 1, 1, 1}, "x\r"},
        {"1\t2\t3\r4\r", {1, 1, 2, 3}, "1\t2\t3\r4\t\t\r"},
        {"1\r\r2", {1, 1, 3, 1}, "1\r\r2\r"},
    };
    // In these cases "\r\n" ends one row, an empty field or row is blank, and a row shorter than
    // the widest is padded with blanks. A last row without "\r" still counts, and a formula shows
    // its value in RangeText.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        Book c;
        c.SetBlockText(r.in);
        EXPECT_EQ(c.SelectionRange(), r.sel);
        EXPECT_EQ(c.RangeText(r.sel.r1, r.sel.c1, r.sel.r2, r.sel.c2), r.out);
    }
    // Empty fields blank what was there.
    b.SetSelection("B2");
    // The leading empty field blanks B2, which held 1.
    b.SetBlockText("\t9\r");
    EXPECT_EQ(b.GetCellType(2, 2), CellType::Blank);
    EXPECT_EQ(b.CellNumber(2, 3), 9);
}

TEST(BookBlocks, RangeValuesAndTextTableForm) {
    Book b;
    // Row 2 starts with an empty field, so A2 stays blank.
    b.SetBlockText("0.1\tx\r\tfalse\r");
    b.SetCellFormula(3, 1, "1/0");
    b.SetCellNumber(3, 2, 1e-5);
    // The last four arguments are the first row, first column, last row and last column, giving 3
    // rows by 2 columns. at() counts from 1 within the range.
    RangeValues v = b.GetRangeValues(1, 1, 1, 3, 2);
    ASSERT_EQ(v.rows, 3);
    ASSERT_EQ(v.cols, 2);
    EXPECT_EQ(v.at(1, 1), CellValue::Num(0.1));
    EXPECT_EQ(v.at(1, 2), CellValue::Str("x"));
    EXPECT_TRUE(v.at(2, 1).IsBlank());
    EXPECT_EQ(v.at(2, 2), CellValue::Bool(false));
    // RangeText shows an error by its text, and 1e-5 as 1E-05.
    EXPECT_EQ(b.RangeText(1, 1, 3, 2), "0.1\tx\r\tFALSE\r#DIV/0!\t1E-05\r");
}

TEST(BookSheets, CountNamesDeleteEmptyAndGroup) {
    Book b;
    EXPECT_EQ(b.SheetCount(), 1);
    // A new book has one sheet named Sheet1, and added sheets are named by their position.
    EXPECT_EQ(b.SheetName(1), "Sheet1");
    b.SetSheetCount(3);
    EXPECT_EQ(b.SheetName(2), "Sheet2");
    EXPECT_EQ(b.SheetName(3), "Sheet3");
    // SheetIndex matches exactly and gives 0 when the name is absent. Inserting a name that
    // differs from another only in case is still refused.
    EXPECT_EQ(b.SheetIndex("Sheet3"), 3);
    EXPECT_EQ(b.SheetIndex("sheet3"), 0);  // exact
    EXPECT_THROW(b.InsertSheet(1, "SHEET2"), FundaraError);
    b.SetCurrentSheet(3);
    // Deleting 2 sheets from sheet 1 moves the current sheet 3 to position 1.
    b.DeleteSheets(1, 2);
    EXPECT_EQ(b.SheetCount(), 1);
    EXPECT_EQ(b.SheetName(1), "Sheet3");
    EXPECT_EQ(b.CurrentSheet(), 1);
    // The only sheet cannot be deleted.
    EXPECT_THROW(b.DeleteSheets(1, 1), FundaraError);

    b.SetSheetCount(2);
    // The current sheet always counts as selected.
    EXPECT_TRUE(b.SheetSelected(1));  // the current sheet
    EXPECT_FALSE(b.SheetSelected(2));
    b.SetSheetSelected(2, true);
    EXPECT_TRUE(b.SheetSelected(2));

    b.SetBookTitle("Fundara");
    b.SetCellNumber(5, 5, 1);
    b.DefineName("x", "A1");
    // EmptyBook drops cells, names and extra sheets but keeps the title.
    b.EmptyBook();
    EXPECT_EQ(b.SheetCount(), 1);
    EXPECT_EQ(b.LastUsedRow(), 0);
    EXPECT_TRUE(b.Names().empty());
    EXPECT_EQ(b.BookTitle(), "Fundara");
}

TEST(BookSheets, RenamedSheetIsFollowedByFormulasAndNames) {
    Book b;
    b.InsertSheet(2, "Units");
    b.SetSheetCellNumber(2, 1, 1, 5);
    b.SetCellFormula(1, 1, "Units!A1*2");
    b.DefineName("u", "Units!A1");
    // Renaming rewrites the references in formulas and names, quoting the new name because of its
    // space, and the value still follows.
    b.SetSheetName(2, "All Units");
    EXPECT_EQ(b.CellFormula(1, 1), "'All Units'!A1*2");
    EXPECT_EQ(b.NameReference("u"), "'All Units'!$A$1");
    EXPECT_EQ(b.CellNumber(1, 1), 10);
}

// A sheet named in a reference is found (case ignored) however the sheets changed before:
// inserted, deleted, renamed, a name passed from one sheet to another, a rollback.
TEST(BookSheets, FoundByNameAfterEveryChangeOfTheSheets) {
    Book b;
    // Selecting a quoted reference moves to that sheet, so the current sheet tells where the name
    // was found. An unknown name throws.
    auto at = [&](const std::string& name) {
        b.SetSelection("'" + name + "'!A1");
        return b.CurrentSheet();
    };
    b.InsertSheet(2, "A");
    b.InsertSheet(3, "B");
    b.InsertSheet(4, "C");
    EXPECT_EQ(at("c"), 4);
    // Deleting sheet 2 shifts the later sheets down.
    b.DeleteSheets(2, 1);  // Sheet1 B C
    EXPECT_EQ(at("C"), 3);
    EXPECT_THROW(at("a"), FundaraError);
    b.SetSheetName(3, "A");  // Sheet1 B A
    EXPECT_EQ(at("a"), 3);
    EXPECT_THROW(at("C"), FundaraError);
    b.InsertSheet(2, "C");  // Sheet1 C B A
    EXPECT_EQ(at("b"), 3);
    EXPECT_EQ(at("c"), 2);
    EXPECT_EQ(at("A"), 4);
    b.BeginChanges();
    b.DeleteSheets(2, 2);  // Sheet1 A
    EXPECT_EQ(at("a"), 2);
    // The rollback restores the deleted sheets under their names and at their positions.
    b.RollbackChanges();  // Sheet1 C B A
    EXPECT_EQ(at("a"), 4);
    EXPECT_EQ(at("SHEET1"), 1);
}

TEST(BookExtents, SparseWholeSheetWork) {
    Book b;
    EXPECT_EQ(b.LastUsedRow(), 0);
    EXPECT_EQ(b.LastUsedCol(), 0);
    // The extents stay at the highest used row and column, even with empty cells in between.
    b.SetCellNumber(60000, 700, 1);
    b.SetCellNumber(3, 2, 1);
    EXPECT_EQ(b.LastUsedRow(), 60000);
    EXPECT_EQ(b.LastUsedCol(), 700);
    // The whole sheet selected and cleared: only the used cells are visited.
    b.SetSelectionRange(1, 1, b.RowLimit(), b.ColLimit());
    b.SetSelectionNumberFormat("0.00");
    // Clearing contents leaves formats, so a far cell keeps 0.00.
    b.ClearSelection(ClearKind::Contents);
    EXPECT_EQ(b.LastUsedRow(), 0);
    EXPECT_EQ(b.GetCellFormat(40000, 300).numberFormat, "0.00");
    // With -1 for every bound, as here, the whole sheet is cleared, and All resets the formats to
    // General.
    b.ClearRange(-1, -1, -1, -1, ClearKind::All);
    EXPECT_EQ(b.GetCellFormat(40000, 300).numberFormat, "General");
    // Fill down of a blank first row over the whole sheet.
    b.SetCellNumber(9, 9, 1);
    b.SetSelectionRange(1, 1, b.RowLimit(), b.ColLimit());
    // The blank first row is copied down over all rows, which blanks row 9.
    b.FillDown();
    EXPECT_EQ(b.LastUsedRow(), 0);
}

TEST(BookChanges, RollbackRestoresCellsNamesAndSheets) {
    Book b;
    b.SetCellNumber(1, 1, 1);
    b.SetCellFormula(1, 2, "A1*10");
    b.DefineName("n", "A1");
    b.RollbackChanges();  // none open: nothing happens
    EXPECT_EQ(b.CellNumber(1, 1), 1);

    // Everything inside the group is undone: the cell, the names defined or redefined, the
    // inserted sheet, the rename and the column width.
    b.BeginChanges();
    b.SetCellNumber(1, 1, 2);
    b.DefineName("n", "B1");
    b.DefineName("m", "C1");
    b.InsertSheet(2, "Extra");
    b.SetSheetName(1, "Renamed");
    b.SetColumnWidth(1, 1, 5000);
    EXPECT_EQ(b.CellNumber(1, 2), 20);
    b.RollbackChanges();
    // Rollback closes the group.
    EXPECT_EQ(b.OpenChangeGroups(), 0);
    EXPECT_EQ(b.CellNumber(1, 1), 1);
    EXPECT_EQ(b.CellNumber(1, 2), 10);
    EXPECT_EQ(b.NameReference("n"), "Sheet1!$A$1");
    EXPECT_FALSE(b.HasName("m"));
    EXPECT_EQ(b.SheetCount(), 1);
    EXPECT_EQ(b.SheetName(1), "Sheet1");
    // 2304 is the width column 1 had before the group.
    EXPECT_EQ(b.ColumnWidth(1), 2304);
    // Dependencies work again after the rollback.
    b.SetCellNumber(1, 1, 3);
    EXPECT_EQ(b.CellNumber(1, 2), 30);

    b.BeginChanges();
    b.SetCellNumber(1, 1, 4);
    // After a commit no group is open, so the later rollback does nothing.
    b.CommitChanges();
    b.RollbackChanges();
    EXPECT_EQ(b.CellNumber(1, 1), 4);

    // Nested groups: the inner rollback undoes only its own part.
    b.BeginChanges();
    b.SetCellNumber(1, 1, 5);
    b.BeginChanges();
    b.SetCellNumber(1, 1, 6);
    b.RollbackChanges();
    EXPECT_EQ(b.CellNumber(1, 1), 5);
    b.RollbackChanges();
    EXPECT_EQ(b.CellNumber(1, 1), 4);
}

// The guard of a change group commits when its scope is left normally and rolls back when it
// is left by an exception of any kind, inside an open group or not: it never leaves its group
// open. Ended early, it keeps or undoes at once and does nothing more.
TEST(BookChanges, GuardClosesItsGroupOnEveryPath) {
    // The scope is left in five ways: normally, or by throwing a FundaraError, a standard logic
    // error, bad_alloc or a plain int.
    const std::function<void()> leaves[] = {[] {}, [] { throw FundaraError("x"); },
                                            [] { throw std::logic_error("x"); },
                                            [] { throw std::bad_alloc(); }, [] { throw 7; }};
    // Each exit is tried with and without an enclosing group, and the guard must close only its
    // own group.
    for (const bool inGroup : {false, true})
        for (std::size_t k = 0; k < std::size(leaves); ++k) {
            Book b;
            b.SetCellNumber(1, 1, 1);
            if (inGroup) b.BeginChanges();
            try {
                const ChangeGroup group(b);
                b.SetCellNumber(1, 1, 2);
                b.InsertSheet(2, "Extra");
                leaves[k]();
            } catch (...) {  // whichever it was, the book is what counts
            }
            // Only the normal exit (k == 0) keeps the changes.
            const bool kept = k == 0;
            EXPECT_EQ(b.OpenChangeGroups(), inGroup ? 1 : 0) << k;
            EXPECT_EQ(b.CellNumber(1, 1), kept ? 2 : 1) << k;
            EXPECT_EQ(b.SheetCount(), kept ? 2 : 1) << k;
        }
    Book b;
    try {
        ChangeGroup group(b);
        b.SetCellNumber(1, 1, 5);
        // After Commit the guard does nothing more, so the later exception undoes nothing, not
        // even the change made after the commit.
        group.Commit();
        b.SetCellNumber(1, 2, 5);  // outside the group: kept too
        throw std::logic_error("x");
    } catch (const std::logic_error&) {
    }
    {
        ChangeGroup group(b);
        b.SetCellNumber(1, 1, 6);
        // After an explicit Rollback the next change lies outside any group and is kept when the
        // scope is left.
        group.Rollback();
        b.SetCellNumber(1, 3, 6);
    }
    EXPECT_EQ(b.OpenChangeGroups(), 0);
    EXPECT_EQ(b.CellNumber(1, 1), 5);
    EXPECT_EQ(b.CellNumber(1, 2), 5);
    EXPECT_EQ(b.CellNumber(1, 3), 6);
}

// Counts each kind of notification.
struct Recorder : BookListener {
    int cells = 0, selections = 0, structures = 0;
    void cellsChanged(int, int, int, int, int) override { ++cells; }
    void selectionChanged() override { ++selections; }
    void structureChanged() override { ++structures; }
};

TEST(BookListeners, ObserveCellsSelectionAndStructure) {
    Book b;
    Recorder rec;
    b.AddListener(&rec);
    b.SetCellNumber(1, 1, 1);
    b.SetCellFormula(2, 1, "A1+1");
    int before = rec.cells;
    // Changing A1 notifies twice: once for A1 and once for A2, which depends on it.
    b.SetCellNumber(1, 1, 5);  // the cell and its dependent
    EXPECT_EQ(rec.cells - before, 2);
    b.SetSelectionRange(1, 1, 2, 2);
    EXPECT_EQ(rec.selections, 1);
    // Inserting a row notifies a structure change at least once.
    b.InsertRange(1, 1, 1, 1, ShiftKind::Rows);
    EXPECT_GE(rec.structures, 1);
    b.RemoveListener(&rec);
    int n = rec.cells;
    // After removal no more cell notifications arrive.
    b.SetCellNumber(1, 1, 2);
    EXPECT_EQ(rec.cells, n);
}

}  // namespace
