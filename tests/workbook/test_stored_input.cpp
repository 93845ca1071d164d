// One reading of the stored input: what a flag cell means, which rows are records, and the
// combination table with its blank rows and columns passed over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/CellValue.h"

using namespace fundara;

// Each case pairs a cell with the flag it should read as, where nullopt means the cell is no flag.
// The same table is checked three ways: FlagValue gives the optional, FlagReadsTrue falls back to
// false where there is none, and ReadFlag on the stored cell throws FundaraError where there is
// none.
TEST(StoredInput, AFlagCellReadsAsTheDialogsWriteIt) {
    const struct {
        CellValue cell;
        std::optional<bool> flag;
    } cases[] = {
        {CellValue::Bool(true), true},
        {CellValue::Bool(false), false},
        {CellValue::Num(1), true},
        {CellValue::Num(0), false},
        {CellValue::Num(-2.5), true},
        {CellValue::Str("TRUE"), true},
        {CellValue::Str("true"), true},
        {CellValue::Str(" TRUE "), true},
        {CellValue::Str("False"), false},
        {CellValue::Str("1"), true},
        {CellValue::Str(" 0 "), false},
        {CellValue::Str("1E0"), true},
        {CellValue::Str("yes"), std::nullopt},
        {CellValue::Str("TRUE."), std::nullopt},
        {CellValue::Str("1,0"), std::nullopt},
        {CellValue::Str(""), std::nullopt},
        {CellValue::Str("  "), std::nullopt},
        {CellValue::Blank(), std::nullopt},
        {CellValue::Err(CellError::Div0), std::nullopt},
    };
    // One book serves every case; each case rewrites cell (1,1) before it is read, so no earlier
    // value carries into a later case.
    Book book;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.ToText());
        EXPECT_EQ(FlagValue(c.cell), c.flag);
        EXPECT_EQ(FlagReadsTrue(c.cell), c.flag.value_or(false));
        // Blank and Error both reach the default branch and clear the cell, because an error value
        // has no setter here.
        switch (c.cell.kind) {
        case CellValue::Kind::Logical: book.SetCellLogical(1, 1, c.cell.logical); break;
        case CellValue::Kind::Number: book.SetCellNumber(1, 1, c.cell.number); break;
        case CellValue::Kind::Text: book.SetCellText(1, 1, c.cell.text); break;
        default: book.ClearCell(1, 1); break;
        }
        // A cleared cell would read as a blank and not as the error, so ReadFlag is tried only for
        // the other kinds.
        if (c.cell.kind == CellValue::Kind::Error) continue;
        if (c.flag)
            EXPECT_EQ(ReadFlag(book, 1, 1, 1), *c.flag);
        else
            EXPECT_THROW(ReadFlag(book, 1, 1, 1), FundaraError);
    }
}

// Outer blanks and letter case are ignored, but inner blanks count: "LL 4" is not "LL4", and "Self
// weight" is not a selfweight case.
TEST(StoredInput, CaseNamesCompareTrimmedIgnoringLetterCase) {
    EXPECT_TRUE(SameCaseName("LL4", " ll4 "));
    EXPECT_FALSE(SameCaseName("LL4", "LL 4"));
    EXPECT_TRUE(IsSelfweightCase("SELFWEIGHT "));
    EXPECT_FALSE(IsSelfweightCase("Self weight"));
}

TEST(StoredInput, RecordsPassOverWhollyBlankRows) {
    Book book;
    book.SetCellText(1, 1, "A");
    book.SetCellText(2, 1, "  ");  // blanks only
    book.SetCellText(3, 2, "TRUE");
    book.SetCellText(5, 3, "beyond the record's columns");
    book.SetCellText(6, 1, "B");
    // Row 2 holds only blanks and row 4 holds nothing, so neither is a record. Row 5 has text only
    // in column 3, so it joins only when the last argument grows from 2 to 3.
    EXPECT_EQ(RecordRows(book, 1, 2), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(RecordRows(book, 1, 3), (std::vector<int>{1, 3, 5, 6}));
    // A first argument of 0 gives no rows at all.
    EXPECT_TRUE(RecordRows(book, 0, 2).empty());
}

// Rows 2, 4 and 6 read as blank, and columns 2 and 4 hold nothing. Row 7 has one text in column 3,
// and that is enough to make it a row of the table.
TEST(StoredInput, TheCombinationTableNumbersRowsAndColumnsPastBlankOnes) {
    Book book;
    book.SetSheetName(1, "Combinations");
    // Columns B and D blank; row 2 blank; row 4 a text of blanks only.
    for (int c : {1, 3, 5}) {
        book.SetCellText(1, c, "K" + std::to_string(c));
        book.SetCellLogical(3, c, true);
        book.SetCellText(4, c, " ");
        book.SetCellText(5, c, "Selfweight");
    }
    book.SetCellText(7, 3, "1");
    // The table numbers the columns 1, 3, 5 as 1 to 3 and the rows 1, 3, 5, 7 as 1 to 4, so
    // Column(k) and Row(k) give sheet positions.
    const CombinationTable t(book);
    EXPECT_EQ(t.Sheet(), 1);
    ASSERT_EQ(t.Count(), 3);
    EXPECT_EQ(t.Column(1), 1);
    EXPECT_EQ(t.Column(2), 3);
    EXPECT_EQ(t.Column(3), 5);
    EXPECT_EQ(t.Column(4), 6);  // past the last: a blank column
    ASSERT_EQ(t.Rows(), 4);
    EXPECT_EQ(t.Row(1), 1);
    EXPECT_EQ(t.Row(2), 3);
    EXPECT_EQ(t.Row(3), 5);
    EXPECT_EQ(t.Row(4), 7);
    EXPECT_EQ(t.Row(5), 8);  // past the last: a blank row

    // A book with no sheet named "Combinations" gives sheet 0 and no columns.
    Book none;
    EXPECT_EQ(CombinationTable(none).Sheet(), 0);
    EXPECT_EQ(CombinationTable(none).Count(), 0);
}
