// Editing: inserts and deletes that formulas and names follow, clipboard, fills, sorting,
// formats and sheet settings.
#include <gtest/gtest.h>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

// Sheet1 holds numbers in A1:A5 and formulas that refer to them from both sheets.
class Shifts : public ::testing::Test {
protected:
    // Row comes before column in these calls, so the Report formulas sit in A1, B1 and C1 and the
    // Sheet1 formula in C1; switching back to sheet 1 last makes every test start on Sheet1.
    void SetUp() override {
        b.SetBlockText("1\r2\r3\r4\r5\r");
        b.InsertSheet(2, "Report");
        b.SetCurrentSheet(2);
        b.SetCellFormula(1, 1, "SUM(Sheet1!A1:A5)");
        b.SetCellFormula(1, 2, "Sheet1!A4*10");
        b.SetCellFormula(1, 3, "Sheet1!$A$2+Sheet1!B2");
        b.SetCurrentSheet(1);
        b.SetCellFormula(1, 3, "A5-A1");
        // The absolute reference names A5, which holds 5, so the tests can show that even an
        // absolute reference follows the cell it names.
        b.DefineName("Fifth", "Sheet1!$A$5");
    }
    // CellFormula reads only the current sheet, so this switches to the wanted sheet and back;
    // restoring matters because the test's own calls keep acting on the sheet it was using.
    std::string F(int sheet, int r, int c) {
        int cur = b.CurrentSheet();
        b.SetCurrentSheet(sheet);
        std::string f = b.CellFormula(r, c);
        b.SetCurrentSheet(cur);
        return f;
    }
    Book b;
};

TEST_F(Shifts, InsertedRowsMoveCellsFormulasAndNames) {
    // Row 3 gets a height and a heading so the test can see both travel with the row to row 5.
    b.SetRowHeight(3, 400);
    b.SetRowHeading(3, "three");
    b.InsertRange(3, 1, 4, 1, ShiftKind::Rows);  // two rows before row 3
    // The arguments run first row, first column, last row, last column, so rows 3 and 4 are new:
    // the 3 from A3 now sits in A5 and A3 is empty.
    EXPECT_EQ(b.CellNumber(5, 1), 3);
    EXPECT_EQ(b.GetCellType(3, 1), CellType::Blank);
    EXPECT_EQ(F(2, 1, 1), "SUM(Sheet1!A1:A7)");  // the block spans the insertion: it grows
    EXPECT_EQ(F(2, 1, 2), "Sheet1!A6*10");
    EXPECT_EQ(F(2, 1, 3), "Sheet1!$A$2+Sheet1!B2");  // above the rows: unchanged
    EXPECT_EQ(F(1, 1, 3), "A7-A1");
    // The lower-case lookup finds Fifth, so names match without regard to case.
    EXPECT_EQ(b.NameReference("fifth"), "Sheet1!$A$7");
    // The values stay 15 and 4 * 10 because every reference followed its cell.
    EXPECT_EQ(b.SheetCellNumber(2, 1, 1), 15);
    EXPECT_EQ(b.SheetCellNumber(2, 1, 2), 40);
    EXPECT_EQ(b.RowHeight(5), 400);
    EXPECT_EQ(b.RowHeading(5), "three");
    // The new row 3 takes the default height rather than that of the row it pushed down.
    EXPECT_EQ(b.RowHeight(3), 255);
    b.SetCellNumber(3, 1, 100);  // the new row is inside the sum
    EXPECT_EQ(b.SheetCellNumber(2, 1, 1), 115);
}

TEST_F(Shifts, DeletedRowsShrinkBlocksAndBreakReferencesToThem) {
    // A one-row band across every column up to ColLimit, shifted up, removes row 4 whole: the 5 in
    // A5 moves to A4.
    b.DeleteRange(4, 1, 4, b.ColLimit(), ShiftKind::Vertical);  // row 4 selected whole
    EXPECT_EQ(b.CellNumber(4, 1), 5);
    EXPECT_EQ(F(2, 1, 1), "SUM(Sheet1!A1:A4)");
    // A reference to the deleted cell itself turns into #REF! inside the formula text, while the
    // sum only loses a row.
    EXPECT_EQ(F(2, 1, 2), "Sheet1!#REF!*10");
    EXPECT_EQ(b.SheetCellText(2, 1, 2), "#REF!");
    EXPECT_EQ(F(1, 1, 3), "A4-A1");
    EXPECT_EQ(b.NameReference("Fifth"), "Sheet1!$A$4");
    // 1 + 2 + 3 + 5 = 11, with the 4 gone.
    EXPECT_EQ(b.SheetCellNumber(2, 1, 1), 11);
    // Rows 1 to 5 hold every cell the name and the sum still point to, so both references break
    // and the name can no longer be selected.
    b.DeleteRange(1, 1, 5, 1, ShiftKind::Rows);
    EXPECT_EQ(b.NameReference("Fifth"), "Sheet1!#REF!");
    EXPECT_THROW(b.SetSelection("Fifth"), FundaraError);
    EXPECT_EQ(b.SheetCellText(2, 1, 1), "#REF!");
}

TEST_F(Shifts, SidewaysAndPartialBands) {
    // The cells of rows 1 to 5 shift right by one column; row 9 stays.
    b.SetCellNumber(2, 2, 7);
    b.SetCellNumber(9, 1, 9);
    // With a horizontal shift the band A1:A5 pushes each cell of rows 1 to 5 one column right: A2
    // goes to B2 and the 7 in B2 to C2.
    b.InsertRange(1, 1, 5, 1, ShiftKind::Horizontal);
    EXPECT_EQ(b.CellNumber(1, 2), 1);
    EXPECT_EQ(b.CellNumber(2, 3), 7);
    EXPECT_EQ(b.CellNumber(9, 1), 9);  // outside the band
    EXPECT_EQ(F(2, 1, 1), "SUM(Sheet1!B1:B5)");
    EXPECT_EQ(F(2, 1, 3), "Sheet1!$B$2+Sheet1!C2");
    // 9 = $B$2, the 2 moved from A2, plus C2, the 7 moved from B2; absolute references follow a
    // moved cell as relative ones do.
    EXPECT_EQ(b.SheetCellNumber(2, 1, 3), 9);
    // A block only partly inside a vertical band stays.
    b.SetCellFormula(10, 5, "SUM(A1:C1)");
    // The band is B1 alone, shifted down: the 1 moved into B1 goes to B2, while A1:C1 crosses the
    // band only partly and keeps its text.
    b.InsertRange(1, 2, 1, 2, ShiftKind::Vertical);
    EXPECT_EQ(b.CellFormula(10, 5), "SUM(A1:C1)");
    EXPECT_EQ(b.CellNumber(2, 2), 1);
}

TEST_F(Shifts, ColumnsCarryWidthsAndLabels) {
    b.SetColumnWidth(2, 2, 5000);
    b.SetColumnHeading(2, "Width\r\n(ft)");
    b.SetColumnHidden(3, 3, true);
    // With ShiftKind::Columns a one-cell band at A1 inserts a whole column before column A, so B's
    // width and heading move to C and the hidden flag to D.
    b.InsertRange(1, 1, 1, 1, ShiftKind::Columns);
    EXPECT_EQ(b.ColumnWidth(3), 5000);
    EXPECT_EQ(b.ColumnHeading(3), "Width\r\n(ft)");
    EXPECT_TRUE(b.ColumnHidden(4));
    EXPECT_FALSE(b.ColumnHidden(3));
    // Column 2 now holds the old column A, which kept the default width.
    EXPECT_EQ(b.ColumnWidth(2), 2304);
    EXPECT_EQ(F(2, 1, 2), "Sheet1!B4*10");
    // Deleting column B, the old A, brings the 5000 width back to column 2 and breaks the
    // reference that had moved to B4.
    b.DeleteRange(1, 2, 1, 2, ShiftKind::Columns);
    EXPECT_EQ(b.ColumnWidth(2), 5000);
    EXPECT_EQ(F(2, 1, 2), "Sheet1!#REF!*10");
}

TEST_F(Shifts, SelectionCellsCallsAndLimits) {
    b.SetSelectionRange(2, 1, 2, 1);
    // DeleteCells and InsertCells act on the selection, A2: deleting pulls the 3 up from A3,
    // inserting pushes it back.
    b.DeleteCells(ShiftKind::Vertical);
    EXPECT_EQ(b.CellNumber(2, 1), 3);
    b.InsertCells(ShiftKind::Vertical);
    EXPECT_EQ(b.CellNumber(3, 1), 3);
    // With a value in the last row an inserted row would push it off the sheet, so the insert
    // throws and moves nothing.
    b.SetCellNumber(b.RowLimit(), 1, 1);
    EXPECT_THROW(b.InsertRange(1, 1, 1, 1, ShiftKind::Rows), FundaraError);
    EXPECT_EQ(b.CellNumber(b.RowLimit(), 1), 1);  // nothing moved
    EXPECT_THROW(b.InsertRange(1, 1, 1, 1, static_cast<ShiftKind>(9)), FundaraError);
}

TEST(BookClipboard, CopyCutPasteInsideAndBetweenBooks) {
    Book a;
    // Tabs split cells and \r rows: A1 = 1, B1 = A1*2, A2 the text "q" quotes included, B2 =
    // $A$1+A2; only A1 gets the 0.00 format.
    a.SetBlockText("1\t=A1*2\r\"q\"\t=$A$1+A2\r");
    a.SetSelectionRange(1, 1, 1, 1);
    a.SetSelectionNumberFormat("0.00");
    a.SetSelectionRange(1, 1, 2, 2);
    a.CopySelection();
    // The clipboard is static on Book, so what one book copies another can paste.
    EXPECT_TRUE(Book::ClipboardHasData());

    a.SetSelection("C5");
    a.PasteSelection();
    EXPECT_EQ(a.SelectionRange(), (CellRange{5, 3, 6, 4}));
    // The copy moves 4 rows down and 2 columns right, so A1 becomes C5 and A2 becomes C6 while
    // $A$1 stays; C5 shows 1.00 because the format came along.
    EXPECT_EQ(a.CellFormula(5, 4), "C5*2");
    EXPECT_EQ(a.CellFormula(6, 4), "$A$1+C6");
    EXPECT_EQ(a.CellText(5, 3), "1.00");
    EXPECT_EQ(a.CellNumber(5, 4), 2);

    Book other;
    other.SetSelection("B2");
    other.PasteSelection();
    // Pasted at B2 the shift is one row and one column, so A1*2 becomes B2*2 and reads the 1
    // pasted into B2.
    EXPECT_EQ(other.CellFormula(2, 3), "B2*2");
    EXPECT_EQ(other.CellNumber(2, 3), 2);
    EXPECT_EQ(other.CellText(3, 2), "\"q\"");

    a.SetSelectionRange(5, 3, 6, 4);
    a.CutSelection();
    EXPECT_EQ(a.GetCellType(5, 3), CellType::Blank);
    // Cutting clears the values and resets the format to General.
    EXPECT_EQ(a.GetCellFormat(5, 3).numberFormat, "General");
    a.SetSelection("A10");
    a.PasteSelection();
    // The cut block lands at A10, so D5's C5*2 becomes A10*2 in B10.
    EXPECT_EQ(a.CellFormula(10, 2), "A10*2");
    // A relative reference pasted off the sheet becomes #REF!.
    a.SetSelection("B1");
    a.SetCellFormula(1, 2, "A1");
    // The copy is B1 holding A1; pasted into A1 that reference would move left of column A, off
    // the sheet.
    a.CopySelection();
    a.SetSelection("A1");
    a.PasteSelection();
    EXPECT_EQ(a.CellText(1, 1), "#REF!");
    Book::ClearClipboard();
    EXPECT_FALSE(Book::ClipboardHasData());
}

TEST(BookFill, DownAndRightCopyTheFirstEntry) {
    Book b;
    b.SetCellNumber(1, 1, 5);
    b.SetCellFormula(1, 2, "A1+1");
    b.SetSelectionRange(1, 1, 4, 2);
    // FillDown copies row 1 of A1:B4 into rows 2 to 4, moving the relative A1 with each row to
    // A4+1 in B4.
    b.FillDown();
    EXPECT_EQ(b.CellNumber(4, 1), 5);
    EXPECT_EQ(b.CellFormula(4, 2), "A4+1");
    // As the load assembly zeroes a block: one entry, then down and right.
    b.SetSelection("D1:F3");
    b.SetBlockText("0");
    b.SetSelection("D1:F3");
    // SetBlockText put one 0 in D1; with D1:F3 selected again, FillDown fills D2:D3 and FillRight
    // copies column D into E and F.
    b.FillDown();
    b.FillRight();
    EXPECT_EQ(b.RangeText(1, 4, 3, 6), "0\t0\t0\r0\t0\t0\r0\t0\t0\r");
}

TEST(BookSort, TwoKeysAscendingWithTextsAfterNumbers) {
    Book b;
    b.SetBlockText("3\t1\tc\r1\t2\ta\r3\t0\tb\rtext\t0\td\r1\t1\te\r");
    // The block is A1:B5, so only A and B move: column A orders 1, 1, 3, 3, text, ties broken by
    // column B, while column C keeps c, a, b, d, e in place.
    b.SortRange(1, 1, 5, 2, true, 1, 2);
    EXPECT_EQ(b.RangeText(1, 1, 5, 3), "1\t1\tc\r1\t2\ta\r3\t0\tb\r3\t1\td\rtext\t0\te\r");
    Book c;
    c.SetBlockText("b\tA\ta\r");
    c.SortRange(1, 1, 1, 3, false, 1, 0, true);
    EXPECT_EQ(c.RangeText(1, 1, 1, 3), "b\tA\ta\r");  // descending, case ignored, stable
    // Key column 9 lies outside the block's three columns.
    EXPECT_THROW(c.SortRange(1, 1, 1, 3, true, 9, 0), FundaraError);
    // A key column inside the block but past its used part: all blank, the second key sorts.
    Book d;
    d.SetBlockText("3\r1\r2\r");
    d.SetCellFormula(1, 6, "SUM(A1:A2)");
    // Column D lies in A1:D3 but is blank in every row, so each row ties on it and column A alone
    // turns 3, 1, 2 into 1, 2, 3.
    d.SortRange(1, 1, 3, 4, true, 4, 1);
    EXPECT_EQ(d.RangeText(1, 1, 3, 1), "1\r2\r3\r");
    // F1 is outside the block and keeps SUM(A1:A2), which reads 1 + 2 = 3 instead of 3 + 1 = 4.
    EXPECT_EQ(d.CellNumber(1, 6), 3);  // recalculated after the sort
    // A formula that reads its own row moves with it and still reads its own row.
    Book e;
    e.SetBlockText("3\t10\t=A1*B1\r1\t20\t=A2*B2\r2\t30\t=$A2+B$1\r");
    e.SortRange(1, 1, 3, 3, true, 1, 0);
    EXPECT_EQ(e.CellFormula(1, 3), "A1*B1");
    EXPECT_EQ(e.CellFormula(3, 3), "A3*B3");
    EXPECT_EQ(e.CellFormula(2, 3), "$A1+B$1");  // moved up one row, as a copy would
    // Row 2 gives $A1 + B$1 = 1 + 20 = 21; the other rows give 1 * 20 and 3 * 10.
    EXPECT_EQ(e.RangeText(1, 1, 3, 3), "1\t20\t20\r2\t30\t21\r3\t10\t30\r");
}

TEST(BookCopyRange, WholeSheetFromAnotherBook) {
    Book src;
    src.SetBlockText("7\t7\t24\t14\r");
    src.SetColumnWidth(2, 2, 3000);
    src.SetCellFormula(2, 1, "SUM(A1:D1)");
    Book dst;
    dst.SetCellNumber(50, 50, 1);
    // Every -1 stands for a whole sheet, so src's sheet 1 replaces dst's, clearing the 1 at row
    // 50, column 50 and bringing the width along; the sum is 7 + 7 + 24 + 14 = 52.
    dst.CopyRangeFromBook(1, -1, -1, -1, -1, src, 1, -1, -1, -1, -1);
    EXPECT_EQ(dst.RangeText(1, 1, 1, 4), "7\t7\t24\t14\r");
    EXPECT_EQ(dst.CellNumber(2, 1), 52);
    EXPECT_EQ(dst.ColumnWidth(2), 3000);
    EXPECT_EQ(dst.GetCellType(50, 50), CellType::Blank);
    // The source is A1:A2 of the same book and the target names only B5, yet both cells land in B5
    // and B6; B5 holds 7 and C5:E5 are blank, so the moved sum gives 7.
    dst.CopyRangeFromBook(1, 5, 2, 5, 2, dst, 1, 1, 1, 2, 1);
    EXPECT_EQ(dst.CellFormula(6, 2), "SUM(B5:E5)");  // moved as a copy moves it
    EXPECT_EQ(dst.CellNumber(6, 2), 7);
}

TEST(BookFormats, FontAlignmentBordersAndClearing) {
    Book b;
    b.SetSelection("B2:C3");
    b.SetFont("Times New Roman", 12, true, false, true, false, 0x0000FF, false, false);
    Font f = b.GetFont();
    EXPECT_EQ(f.name, "Times New Roman");
    EXPECT_EQ(f.sizeTwentieths, 240);  // set in points, read in 1/20 pt
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.underline);
    // The third and fifth values given, both true, come back as bold and underline.
    EXPECT_EQ(f.color, 0x0000FFu);
    // Copying a font as the access layer does: read, divide by 20, set.
    b.SetSelection("E5");
    b.SetFont(f.name, f.sizeTwentieths / 20, f.bold, f.italic, f.underline, f.strikeout, f.color,
              f.outline, f.shadow);
    EXPECT_EQ(b.GetFont(), f);

    b.SetSelection("B2:C3");
    b.SetSelectionAlignment(HAlignRight, false, VAlignCenter, 0);
    EXPECT_EQ(b.SelectionAlignment(), (Alignment{HAlignRight, false, VAlignCenter, 0}));
    // The fixed format shows the 2 set into C3 as 2.00.
    b.FormatSelectionFixed();
    b.SetCellNumber(3, 3, 2);
    EXPECT_EQ(b.CellText(3, 3), "2.00");

    // A thin line on the left edge, the other values left as they are.
    SelectionBorders was = b.GetSelectionBorders();
    // -1 leaves a setting as it is and the colours go back as read, so only the second value, the
    // cells' left edges, changes.
    b.SetSelectionBorders(-1, BorderThin, -1, -1, -1, -1, was.color, was.color, was.color,
                          was.color, was.color);
    EXPECT_EQ(b.GetCellFormat(3, 2).borders.left, BorderThin);
    EXPECT_EQ(b.GetCellFormat(3, 2).borders.right, BorderNone);
    // The first value outlines B2:C3, so only edges on the block's rim become medium.
    b.SetSelectionBorders(BorderMedium, -1, -1, -1, -1, -1, 0xFF, 0, 0, 0, 0);
    EXPECT_EQ(b.GetCellFormat(2, 3).borders.top, BorderMedium);
    EXPECT_EQ(b.GetCellFormat(2, 3).borders.right, BorderMedium);
    EXPECT_EQ(b.GetCellFormat(3, 3).borders.top, BorderNone);  // inside the block
    EXPECT_EQ(b.GetCellFormat(3, 3).borders.bottom, BorderMedium);

    // Clearing the formats of C3 resets its whole format but keeps its value and the formats of
    // other cells.
    b.ClearRange(3, 3, 3, 3, ClearKind::Formats);
    EXPECT_EQ(b.GetCellFormat(3, 3), CellFormat());
    EXPECT_EQ(b.CellNumber(3, 3), 2);
    EXPECT_TRUE(b.GetCellFormat(2, 2).font.bold);
    EXPECT_THROW(b.SetSelectionAlignment(9, false, 1, 0), FundaraError);
    EXPECT_THROW(b.SetFont("Arial", 0, false, false, false, false, 0, false, false), FundaraError);
}

TEST(BookSettings, ColumnsRowsViewAndPrint) {
    Book b;
    EXPECT_EQ(b.ColumnWidth(1), 2304);
    // Columns 1 to 3 all get 2560, so 1050 twips read back for column 1 are what width 2560
    // converts to.
    b.SetColumnWidth(1, 3, 2560);
    EXPECT_EQ(b.ColumnWidth(3), 2560);
    EXPECT_EQ(b.ColumnWidthTwips(1), 1050);  // 10 characters of 105 twips
    b.SetColumnHidden(2, 2, true);
    EXPECT_EQ(b.ColumnWidthTwips(2), 0);
    // 2100 twips is twice 1050, and the width comes back as twice 2560, 5120.
    b.SetColumnWidthTwips(4, 2100);
    EXPECT_EQ(b.ColumnWidth(4), 5120);
    EXPECT_EQ(b.RowHeight(7), 255);
    b.SetZoomPercent(120);
    EXPECT_EQ(b.ZoomPercent(), 120);
    EXPECT_THROW(b.SetZoomPercent(5), FundaraError);

    // The values run scale percent, fit to pages, pages high, pages wide, as the reads below show.
    b.SetPrintScale(80, true, 2, 1);
    PrintScale s = b.GetPrintScale();
    EXPECT_EQ(s.scalePercent, 80);
    EXPECT_TRUE(s.fitToPages);
    EXPECT_EQ(s.pagesHigh, 2);
    EXPECT_EQ(s.pagesWide, 1);
    // p is a local copy, so its changes reach the book only through SetPrintSetup.
    PrintSettings p = b.PrintSetup();
    p.header = "&A";
    p.footer = "Page &P";
    p.landscape = true;
    b.SetPrintSetup(p);
    EXPECT_EQ(b.PrintSetup(), p);
    b.SetRowPageBreak(30, true);
    b.SetRowPageBreak(60, true);
    // Clearing the break at 30 leaves only 60.
    b.SetRowPageBreak(30, false);
    EXPECT_EQ(b.RowPageBreaks(), std::vector<int>{60});
    p.topMargin = -1;
    // A negative margin is refused.
    EXPECT_THROW(b.SetPrintSetup(p), FundaraError);
}

}  // namespace
