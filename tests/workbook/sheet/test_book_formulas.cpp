// Formulas: arithmetic, references, functions, recalculation and cycles.
#include <gtest/gtest.h>

#include <numbers>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

TEST(BookFormulas, ArithmeticAndErrors) {
    Book b;
    b.SetCellNumber(1, 1, 3);       // A1
    b.SetCellText(1, 2, "1.0000");  // B1: a number as text
    b.SetCellText(1, 3, "x");       // C1
    b.SetCellLogical(1, 4, true);   // D1
    struct Row {
        const char* formula;
        const char* text;
    } rows[] = {
        {"2+3*4", "14"},
        {"(2+3)*4", "20"},
        {"-2^2", "4"},    // unary minus binds first
        {"2^3^2", "64"},  // left to right
        {"10/4-1", "1.5"},
        {"-(A1)", "-3"},
        {"+A1*--2", "6"},
        {"1.5E3/B1", "1500"},
        {"A1+E1", "3"},  // blank is 0
        {"A1+D1", "4"},
        {"\"abc\"", "abc"},
        {"A1", "3"},
        {"E1", "0"},
        {"C1*2", "#VALUE!"},
        {"1/(A1-3)", "#DIV/0!"},
        {"0^-1", "#DIV/0!"},
        {"(-8)^0.5", "#NUM!"},
        {"1E300*1E300", "#NUM!"},
        {"A1:A2", "#VALUE!"},
        {"#N/A+1", "#N/A"},
        {"PI()", "3.14159265358979"},
        {"nosuchname*2", "#NAME?"},
        {"Nowhere!A1", "#REF!"},
        {"FOO(1)", "#NAME?"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.formula);
        b.SetCellFormula(5, 5, r.formula);
        EXPECT_EQ(b.CellText(5, 5), r.text);
        EXPECT_EQ(b.CellFormula(5, 5), r.formula);
    }
    b.SetCellFormula(5, 5, "PI()");
    EXPECT_EQ(b.CellNumber(5, 5), std::numbers::pi);
    for (const char* bad :
         {"1+", "(1", "1)", "SUM()", "VLOOKUP(1,A1:A2)", "PI(1)", "'x'", "A1:", "1 2", "\"open"})
        EXPECT_THROW(b.SetCellFormula(5, 5, bad), FundaraError) << bad;
}

TEST(BookFormulas, SumSkipsTextInRangesAndCountsItAsArgument) {
    Book b;
    b.SetBlockText("1\t2\r3\ttext\rTRUE\t4\r");
    b.SetCellFormula(9, 1, "SUM(A1:B3)");
    EXPECT_EQ(b.CellNumber(9, 1), 10);
    b.SetCellFormula(9, 2, "SUM(A1,\"5\",TRUE,A1:A2)");
    EXPECT_EQ(b.CellNumber(9, 2), 1 + 5 + 1 + 4);
    b.SetCellFormula(2, 2, "1/0");
    EXPECT_EQ(b.CellText(9, 1), "#DIV/0!");
}

// A lookup table in the manner of the unit tables: key cell and formulas in row 1, data
// sorted by key from row 2, on a sheet whose name needs quotes.
class LookupTable : public ::testing::Test {
protected:
    void SetUp() override {
        b.SetSheetName(1, "All Units");
        b.SetSelection("A2");
        b.SetBlockText(
            "Column Length\tuLength\t1\r"
            "Moment\tuMoment\t2\r"
            "Point Load (Po)\tuForce\t3\r"
            "Uniform Load\tuLinearLoad\t4\r");
        b.SetCellFormula(1, 2, "VLOOKUP($A1,'All Units'!$A$2:$C$5,2)");
        b.SetCellFormula(1, 3, "VLOOKUP($A1,$A$2:$C$5,3)");
    }
    Book b;
};

TEST_F(LookupTable, VlookupTakesTheLastKeyNotGreaterIgnoringCase) {
    struct Row {
        const char* key;
        const char* b;
        const char* c;
    } rows[] = {
        {"Moment", "uMoment", "2"},
        {"MOMENT", "uMoment", "2"},  // case ignored
        {"point load (po)", "uForce", "3"},
        {"N", "uMoment", "2"},         // between keys: the row below
        {"Zeta", "uLinearLoad", "4"},  // beyond the last key
        {"Column Length", "uLength", "1"},
        {"Area", "#N/A", "#N/A"},  // below the first key
        {"", "#N/A", "#N/A"},      // blank key reads 0: no number key
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        b.SetCellText(1, 1, r.key);
        EXPECT_EQ(b.CellText(1, 2), r.b);
        EXPECT_EQ(b.CellText(1, 3), r.c);
    }
    b.SetCellFormula(1, 4, "VLOOKUP(A1,A2:C5,4)");
    EXPECT_EQ(b.CellText(1, 4), "#REF!");
    b.SetCellFormula(1, 4, "VLOOKUP(A1,A2:C5,0)");
    EXPECT_EQ(b.CellText(1, 4), "#VALUE!");
}

TEST_F(LookupTable, VlookupOnNumbersAndANamedTable) {
    b.DefineName("StdUnits", "'All Units'!$C$2:$C$5");
    b.SetCellNumber(1, 5, 2.5);
    b.SetCellFormula(1, 6, "VLOOKUP(E1,StdUnits,1)");
    EXPECT_EQ(b.CellNumber(1, 6), 2);
    b.SetCellNumber(1, 5, 0.5);
    EXPECT_EQ(b.CellText(1, 6), "#N/A");
}

TEST(BookFormulas, IndexMatchAsInTheFactorSheets) {
    Book b;
    b.SetBlockText(
        "Length\tin\tft\tm\r"
        "in\t1\t0.0833333333333333\t0.0254\r"
        "ft\t12\t1\t0.3048\r"
        "m\t39.37007874\t3.280839895\t1\r");
    b.SetSelection("A6");
    b.SetBlockText("FROM\tTO\tFACTOR\rFT\tM\r");
    b.SetCellFormula(7, 3, "INDEX(A1:D4,MATCH(A7,A1:A4,0),MATCH(B7,A1:A4,0))");
    EXPECT_EQ(b.CellNumber(7, 3), 0.3048);  // case ignored on both keys
    b.SetCellText(7, 2, "yd");
    EXPECT_EQ(b.CellText(7, 3), "#N/A");

    struct Row {
        const char* formula;
        const char* text;
    } rows[] = {
        {"MATCH(\"M\",A1:A4,0)", "4"},
        {"MATCH(\"m\",A1:D1,0)", "4"},
        {"MATCH(12,B1:B4,0)", "3"},
        {"MATCH(\"x\",A1:A4,0)", "#N/A"},
        {"MATCH(\"in\",A1:B4,0)", "#N/A"},  // not one row or column
        {"MATCH(13,B2:B4)", "2"},           // default type: last not greater
        {"INDEX(A1:D4,3,4)", "0.3048"},
        {"INDEX(A1:D1,2)", "in"},  // one row: the index is the column
        {"INDEX(B2:B4,2)", "12"},
        {"INDEX(A1:D4,5,1)", "#REF!"},
        {"INDEX(A1:D4,1,5)", "#REF!"},
        {"INDEX(A5:B5,1,1)", "0"},  // a blank shows 0
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.formula);
        b.SetCellFormula(10, 1, r.formula);
        EXPECT_EQ(b.CellText(10, 1), r.text);
    }
}

TEST(BookFormulas, ChangesRecalculateTheirDependents) {
    Book b;
    b.InsertSheet(2, "Other");
    b.SetCellNumber(1, 1, 2);
    b.SetCellFormula(1, 2, "A1*3");
    b.SetCellFormula(1, 3, "B1+Other!A1");
    b.SetSheetCellNumber(2, 1, 1, 100);
    b.SetSheetCellNumber(2, 2, 1, 1);
    b.SetSheetCellNumber(2, 40, 1, 1);
    b.SetCurrentSheet(2);
    b.SetCellFormula(1, 2, "SUM(A2:A40)+Sheet1!C1");  // a large block: indexed by column
    EXPECT_EQ(b.SheetCellNumber(1, 1, 3), 106);
    EXPECT_EQ(b.CellNumber(1, 2), 108);
    b.SetSheetCellNumber(1, 1, 1, 10);
    EXPECT_EQ(b.SheetCellNumber(1, 1, 2), 30);
    EXPECT_EQ(b.SheetCellNumber(1, 1, 3), 130);
    EXPECT_EQ(b.CellNumber(1, 2), 132);
    b.SetCellNumber(20, 1, 5);  // inside the block
    EXPECT_EQ(b.CellNumber(1, 2), 137);
    b.SetCellNumber(41, 1, 5);  // outside it
    EXPECT_EQ(b.CellNumber(1, 2), 137);
    b.ClearRange(2, 1, 40, 1, ClearKind::Contents);
    EXPECT_EQ(b.CellNumber(1, 2), 130);
    // A formula replaced by a constant stops depending on its old cells.
    b.SetSheetCellNumber(1, 1, 2, 1);
    b.SetSheetCellNumber(1, 1, 1, 99);
    EXPECT_EQ(b.SheetCellNumber(1, 1, 2), 1);
    // A sheet added later under a name a formula already uses.
    b.SetCellFormula(3, 3, "Later!A1+1");
    EXPECT_EQ(b.CellText(3, 3), "#REF!");
    b.InsertSheet(3, "Later");
    b.SetSheetCellNumber(3, 1, 1, 4);
    EXPECT_EQ(b.CellNumber(3, 3), 5);
}

TEST(BookFormulas, CyclesGiveAnErrorAndNeverHang) {
    Book b;
    b.SetCellFormula(1, 1, "A1+1");  // itself
    EXPECT_EQ(b.CellText(1, 1), "#REF!");
    b.SetCellFormula(2, 1, "C2+1");
    b.SetCellFormula(2, 2, "A2+1");
    b.SetCellFormula(2, 3, "B2*2");  // A2 -> C2 -> B2 -> A2
    b.SetCellFormula(2, 4, "C2+1");  // downstream of the cycle
    b.SetCellFormula(3, 1, "SUM(A2:C2)");
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(b.Value(2, c).IsError()) << c;
    EXPECT_TRUE(b.Value(3, 1).IsError());
    b.SetCellNumber(2, 3, 5);  // the cycle broken
    EXPECT_EQ(b.CellNumber(2, 1), 6);
    EXPECT_EQ(b.CellNumber(2, 2), 7);
    EXPECT_EQ(b.CellNumber(2, 4), 6);
    EXPECT_EQ(b.CellNumber(3, 1), 18);
    // A long chain is not a cycle and is evaluated in order.
    b.SetCellNumber(10, 5, 1);
    for (int r = 11; r <= 3000; ++r) b.SetCellFormula(r, 5, "E" + std::to_string(r - 1) + "+1");
    EXPECT_EQ(b.CellNumber(3000, 5), 2991);
    b.SetCellNumber(10, 5, 0);
    EXPECT_EQ(b.CellNumber(3000, 5), 2990);
}

TEST(BookFormulas, NestingTooDeepIsRefused) {
    Book b;
    std::string deep = std::string(1000, '(') + "1" + std::string(1000, ')');
    EXPECT_THROW(b.SetCellFormula(1, 1, deep), FundaraError);
    // A long chain of operators builds a deep tree without nesting.
    b.SetCellNumber(1, 1, 2);
    std::string chain = "A1";
    for (int i = 1; i < 500; ++i) chain += i % 2 ? "+A1" : "-1";
    b.SetCellFormula(2, 1, chain);
    EXPECT_EQ(b.CellNumber(2, 1), 2 + 250 * 2 - 249);
    std::string endless = "1";
    for (int i = 0; i < 100000; ++i) endless += "+1";
    EXPECT_THROW(b.SetCellFormula(3, 1, endless), FundaraError);
    EXPECT_THROW(
        b.LoadBookJson(
            R"({"format": "Fundara Workbook", "version": 1, "sheets": [{"name": "A", "cells": [[1, 1, {"f": ")" +
            endless + R"("}]]}]})"),
        FundaraError);
    EXPECT_EQ(b.CellNumber(2, 1), 253);
}

TEST(BookFormulas, CyclesThroughNamesAndSheetsAndMadeByChanges) {
    Book b;
    b.InsertSheet(2, "Other");
    b.DefineName("n", "Other!$A$1");
    b.SetCellFormula(1, 1, "n+1");                 // Sheet1!A1 reads Other!A1 through the name
    b.SetSheetCellEntry(2, 1, 1, "=Sheet1!A1*2");  // and Other!A1 reads Sheet1!A1
    EXPECT_TRUE(b.Value(1, 1).IsError());
    EXPECT_TRUE(b.SheetValue(2, 1, 1).IsError());
    b.SetSheetCellNumber(2, 1, 1, 3);  // broken
    EXPECT_EQ(b.CellNumber(1, 1), 4);
    // Redefining the name closes a cycle; redefining it again opens it.
    b.SetCellNumber(2, 2, 7);
    b.DefineName("n", "Sheet1!$A$1");
    EXPECT_TRUE(b.Value(1, 1).IsError());
    b.DefineName("n", "Sheet1!$B$2");
    EXPECT_EQ(b.CellNumber(1, 1), 8);
    // A rename gives a missing sheet's name to a sheet that reads back.
    b.SetCellFormula(3, 1, "Later!A1+1");
    b.SetSheetCellEntry(2, 1, 1, "=Sheet1!A3");
    EXPECT_EQ(b.CellText(3, 1), "#REF!");
    b.SetSheetName(2, "later");  // sheet names match without regard to case
    EXPECT_TRUE(b.Value(3, 1).IsError());
    EXPECT_TRUE(b.SheetValue(2, 1, 1).IsError());
    b.SetSheetName(2, "Other");
    EXPECT_EQ(b.CellFormula(3, 1), "Other!A1+1");  // the reference followed the rename
    b.SetSheetCellNumber(2, 1, 1, 5);
    EXPECT_EQ(b.CellNumber(3, 1), 6);
    // Errors propagate to everything downstream, and a rollback recalculates.
    b.BeginChanges();
    b.SetCellFormula(4, 1, "SUM(A1:A3)/0");
    b.SetCellFormula(5, 1, "INDEX(A1:A4,4)+1");
    EXPECT_EQ(b.CellText(5, 1), "#DIV/0!");
    b.RollbackChanges();
    EXPECT_EQ(b.GetCellType(5, 1), CellType::Blank);
    EXPECT_EQ(b.CellNumber(1, 1), 8);
}

TEST(BookFormulas, LookupsOverHugeBlocksReadOnlyStoredCells) {
    Book b;
    b.SetRowLimit(Book::kMaxRows);
    b.SetCellNumber(10, 1, 1);
    b.SetCellNumber(500000, 1, 5);
    b.SetCellText(500000, 2, "far");
    b.SetCellNumber(1048576, 1, 9);
    b.SetCellNumber(1048576, 2, 99);
    struct Row {
        const char* formula;
        const char* text;
    } rows[] = {
        {"VLOOKUP(6,A1:B1048576,2)", "far"},      {"VLOOKUP(9,$A$1:$B$1048576,2)", "99"},
        {"VLOOKUP(0.5,A1:B1048576,2)", "#N/A"},   {"MATCH(5,A1:A1048576,0)", "500000"},
        {"MATCH(99,A1048576:XFD1048576,0)", "2"}, {"MATCH(7,A1:A1048576)", "500000"},
        {"INDEX(A1:B1048576,1048576,2)", "99"},   {"SUM(A2:XFD1048576)", "114"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.formula);
        b.SetCellFormula(1, 3, r.formula);
        EXPECT_EQ(b.CellText(1, 3), r.text);
    }
}

TEST(BookFormulas, CopiedCornersThatPassEachOtherStayInOrder) {
    Book b;
    b.SetBlockText("1\r2\r3\r4\r5\r6\r");
    b.SetCellFormula(5, 2, "SUM($A$5:A6)");
    b.SetSelection("B5");
    b.CopySelection();
    b.SetSelection("B2");
    b.PasteSelection();
    EXPECT_EQ(b.CellFormula(2, 2), "SUM($A3:A$5)");
    EXPECT_EQ(b.CellNumber(2, 2), 3 + 4 + 5);
    b.SetCellNumber(4, 1, 40);  // inside the block: recalculated
    EXPECT_EQ(b.CellNumber(2, 2), 3 + 40 + 5);
}

}  // namespace
