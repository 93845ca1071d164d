// Storage at scale: block writes, formulas of a column sharing one tree, and dependencies on
// wide blocks (one entry per block, however wide), each checked against the cell-by-cell
// behaviour it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

std::string R(int r) { return std::to_string(r); }

// Counts the cells a book reports changed.
struct ChangeCounter : BookListener {
    long cells = 0;
    void cellsChanged(int, int r1, int c1, int r2, int c2) override {
        cells += static_cast<long>(r2 - r1 + 1) * (c2 - c1 + 1);
    }
};

TEST(BlockWrites, GiveTheSameBookAsCellByCellWrites) {
    Book a, b;
    for (Book* k : {&a, &b}) {
        k->SetCellFormula(1, 1, "SUM(B2:D3)");  // reads part of the block
        k->SetCellText(2, 3, "text to overwrite");
        k->SetCellFormula(3, 4, "A1*2");  // a formula overwritten by the block
        k->SetCellNumber(3, 9, 7);        // beyond the block, kept
    }
    const std::vector<double> v = {1, 2, 3, 0, -0.0, 1e-300, 4.5, -6, 7.25, 8, 9, 10};
    b.SetBlockNumbers(1, 2, 2, 3, 4, v.data());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            a.SetSheetCellNumber(1, 2 + r, 2 + c, v[static_cast<std::size_t>(r * 4 + c)]);
    EXPECT_EQ(a.BookJson(), b.BookJson());
    EXPECT_EQ(b.CellNumber(1, 1), 1 + 2 + 3 + 0 + -0.0 + 1e-300 + 4.5);
    EXPECT_EQ(b.GetCellType(3, 4), CellType::Number);
    EXPECT_EQ(b.RangeText(2, 2, 4, 5), a.RangeText(2, 2, 4, 5));
    EXPECT_EQ(b.GetRangeNumbers(1, 3, 4, 4, 5), (std::vector<double>{4.5, -6, 9, 10}));
    EXPECT_EQ(b.CellText(3, 3), "1E-300");
    EXPECT_EQ(b.CellText(3, 5), "-6");
    EXPECT_EQ(b.CellText(2, 5), "0");  // zeros read and print as any number

    const double bad[] = {1, std::numeric_limits<double>::infinity()};
    EXPECT_THROW(b.SetBlockNumbers(1, 1, 1, 1, 2, bad), FundaraError);
    EXPECT_EQ(b.CellNumber(1, 2), 0);  // a refused block writes nothing
    EXPECT_THROW(b.SetBlockNumbers(1, 65536, 1, 2, 1, v.data()), FundaraError);
}

// Numbers with entries among them write the book SetBlockText writes from the text that reads
// as those numbers: numbers in general and exponent form, a single blank, an empty field over
// a cell, a logical, a text; in a sheet a formula reads and in one nothing reads.
TEST(BlockWrites, NumbersWithEntriesGiveTheBookOfTheirText) {
    const std::vector<std::pair<std::size_t, std::string>> entries = {
        {3, " "}, {5, ""}, {6, "FALSE"}, {10, "abc"}};
    const std::vector<double> v = {1,      0.25, -1.5e-07, 0, 12345678901234.5, 0, 0, 1e+20,
                                   -0.125, 9,    0,        2};
    const char* fields[] = {"1",   "0.25",  "-1.5E-07", " ",      "12345678901234.5",
                            "",    "FALSE", "1E+20",    "-0.125", "9",
                            "abc", "2"};
    std::string text;
    for (std::size_t i = 0; i < v.size(); ++i)
        text += std::string(fields[i]) + (i % 4 == 3 ? "\r" : "\t");
    for (bool read : {false, true}) {
        Book a, b;
        for (Book* k : {&a, &b}) {
            if (read) k->SetCellFormula(1, 1, "SUM(B2:E4)");
            k->SetCellNumber(3, 3, 99);  // under the empty field: blanked
            k->SetCellFormula(2, 2, "1+1");
        }
        a.SetActiveCell(2, 2);
        a.SetBlockText(text);
        b.SetBlockCells(1, 2, 2, 3, 4, v.data(), entries);
        b.SetSelectionRange(2, 2, 4, 5);
        EXPECT_EQ(a.BookJson(), b.BookJson()) << read;
        EXPECT_EQ(b.CellText(2, 5), " ");
        EXPECT_EQ(b.GetCellType(3, 3), CellType::Blank);
        EXPECT_EQ(b.CellNumber(1, 1), a.CellNumber(1, 1));
    }
    Book b;
    const double bad[] = {1, std::numeric_limits<double>::quiet_NaN()};
    EXPECT_THROW(b.SetBlockCells(1, 1, 1, 1, 2, bad, {}), FundaraError);
    EXPECT_NO_THROW(b.SetBlockCells(1, 1, 1, 1, 2, bad, {{1, "x"}}));  // an entry's value unused
    EXPECT_THROW(b.SetBlockCells(1, 3, 1, 1, 2, v.data(), {{2, "x"}}), FundaraError);
    EXPECT_EQ(b.GetCellType(3, 1), CellType::Blank);  // a refused block writes nothing
}

// The number constants of a block: every other kind of cell (blank, text, logical, formula,
// a number entered as text) is flagged and reads 0; numbers written into a row past its last
// cell (the appending path) count like any other.
TEST(BlockReads, NumberConstantsAreTold) {
    Book b;
    const double row[] = {1.5, -2, 0};
    b.SetBlockNumbers(1, 2, 1, 1, 3, row);
    b.SetBlockNumbers(1, 2, 4, 1, 2, row);  // appended after the row's last cell
    b.SetCellText(3, 2, "1.5");
    b.SetCellLogical(3, 3, true);
    b.SetCellFormula(3, 4, "A2*2");
    b.SetCellNumber(3, 5, 7);
    std::vector<double> values;
    std::vector<std::uint8_t> constant;
    b.GetRangeConstants(1, 2, 1, 4, 5, values, constant);
    EXPECT_EQ(values, (std::vector<double>{1.5, -2, 0, 1.5, -2, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(constant, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.LastUsedCol(), 5);
    EXPECT_THROW(b.GetRangeConstants(1, 1, 1, 2, Book::kMaxCols + 1, values, constant),
                 FundaraError);

    // GetRangeNumbers (each cell as CellNumber reads it) into a vector that held more before.
    std::vector<double> numbers(100, 9.0);
    b.GetRangeNumbers(1, 2, 1, 3, 3, numbers);
    EXPECT_EQ(numbers, (std::vector<double>{1.5, -2, 0, 0, 1.5, 1}));
}

TEST(Storage, SparseCellsAtTheFarCornersAndErasing) {
    Book b;
    b.SetColLimit(Book::kMaxCols);
    b.SetRowLimit(Book::kMaxRows);
    b.SetCellNumber(Book::kMaxRows, Book::kMaxCols, 1);
    b.SetCellNumber(1, 1, 2);
    b.SetCellNumber(5000, 300, 3);
    EXPECT_EQ(b.LastUsedRow(), Book::kMaxRows);
    EXPECT_EQ(b.LastUsedCol(), Book::kMaxCols);
    b.ClearCell(Book::kMaxRows, Book::kMaxCols);
    EXPECT_EQ(b.LastUsedRow(), 5000);
    EXPECT_EQ(b.LastUsedCol(), 300);
    b.ClearRange(-1, -1, -1, -1, ClearKind::Contents);
    EXPECT_EQ(b.LastUsedRow(), 0);
    EXPECT_EQ(b.LastUsedCol(), 0);
}

// The element table's formula columns: every row reads its own cells.
void FillFormulaColumns(Book& b, int rows) {
    for (int r = 1; r <= rows; ++r) {
        b.SetCellNumber(r, 8, r);         // H
        b.SetCellNumber(r, 11, 0.5 * r);  // K
        b.SetCellFormula(r, 12, "H" + R(r) + "*K" + R(r));
        b.SetCellFormula(r, 15, "(1.0/12.0)*H" + R(r) + "*K" + R(r) + "^3.0");
    }
}

TEST(SharedFormulas, EachCellKeepsItsTextAndReadsItsOwnRow) {
    Book b;
    FillFormulaColumns(b, 40);
    for (int r : {1, 2, 17, 40}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(b.CellFormula(r, 12), "H" + R(r) + "*K" + R(r));
        EXPECT_EQ(b.CellEntry(r, 15), "=(1.0/12.0)*H" + R(r) + "*K" + R(r) + "^3.0");
        EXPECT_EQ(b.CellNumber(r, 12), r * 0.5 * r);
        EXPECT_EQ(b.CellNumber(r, 15), (1.0 / 12.0) * r * std::pow(0.5 * r, 3.0));
    }
    // A change reaches its own row only.
    ChangeCounter changes;
    b.AddListener(&changes);
    b.SetCellNumber(17, 8, 100);
    EXPECT_EQ(b.CellNumber(17, 12), 100 * 8.5);
    EXPECT_EQ(b.CellNumber(16, 12), 16 * 8.0);
    EXPECT_EQ(changes.cells, 3);  // the cell and its two readers
    b.RemoveListener(&changes);

    // Texts that do not read like the row above are their own formulas.
    b.SetCellFormula(41, 12, "h41 * k41");
    b.SetCellFormula(42, 12, "H1*K1");
    b.SetCellNumber(41, 8, 2);
    b.SetCellNumber(41, 11, 3);
    EXPECT_EQ(b.CellFormula(41, 12), "h41 * k41");
    EXPECT_EQ(b.CellNumber(41, 12), 6);
    EXPECT_EQ(b.CellNumber(42, 12), 0.5);

    // Constants stay constants below a column of formulas; "=" in front changes nothing.
    b.SetCellFormula(43, 12, "5");
    b.SetCellFormula(44, 12, "TRUE");
    b.SetCellFormula(45, 12, "=H45*K45");
    EXPECT_EQ(b.GetCellType(43, 12), CellType::Number);
    EXPECT_EQ(b.GetCellType(44, 12), CellType::Logical);
    EXPECT_EQ(b.CellFormula(45, 12), "H45*K45");
    b.SetCellNumber(45, 8, 3);
    b.SetCellNumber(45, 11, 4);
    EXPECT_EQ(b.CellNumber(45, 12), 12);
}

TEST(SharedFormulas, MoveSaveAndCopyAsOwnFormulas) {
    Book b;
    FillFormulaColumns(b, 10);
    Book saved;
    saved.LoadBookJson(b.BookJson());
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(saved.CellFormula(r, 15), b.CellFormula(r, 15)) << r;

    // Rows inserted above move the references of every row.
    b.InsertRange(3, 1, 4, 1, ShiftKind::Rows);
    EXPECT_EQ(b.CellFormula(7, 12), "H7*K7");
    EXPECT_EQ(b.CellNumber(7, 12), 5 * 2.5);
    EXPECT_EQ(b.CellFormula(2, 12), "H2*K2");

    // A copy pasted elsewhere reads relative to its new place.
    b.SetSelectionRange(6, 12, 6, 12);
    b.CopySelection();
    b.SetSelectionRange(20, 12, 20, 12);
    b.PasteSelection();
    EXPECT_EQ(b.CellFormula(20, 12), "H20*K20");

    // Sorting moves a formula with its row.
    b.SortRange(1, 8, 12, 12, true, 8, 0, true);
    EXPECT_EQ(b.CellNumber(1, 8), 10);
    EXPECT_EQ(b.CellFormula(1, 12), "H1*K1");
    EXPECT_EQ(b.CellNumber(1, 12), 10 * 5.0);
}

// A type-5 book of `count` cells each holding SUM of a whole sheet.
std::string WholeSheetSums(int count, const std::string& target) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
        if (i) cells += ",";
        cells += "[" + R(1 + i / 10) + "," + R(1 + i % 10) + ",{\"f\":\"SUM(" + target +
                 "A1:XFD1048576)\"}]";
    }
    return "{\"format\":\"Fundara "
           "Workbook\",\"version\":1,\"title\":\"\",\"currentSheet\":1,\"names\":[],"
           "\"sheets\":[{\"name\":\"Sheet1\",\"cells\":[" +
           cells +
           "]},{\"name\":\"Sheet2\",\"cells\":[[1,1,2.5],[70000,16000,4.0]],\"rowLimit\":1048576,"
           "\"colLimit\":16384},"
           "{\"name\":\"Sheet3\",\"cells\":[]}]}";
}

TEST(WholeSheetRanges, SixThousandSumsOfTheirOwnSheetAreCircular) {
    Book b;
    b.LoadBookJson(WholeSheetSums(6000, ""));
    EXPECT_EQ(b.LastUsedRow(), 600);
    for (int r : {1, 300, 600}) EXPECT_EQ(b.CellText(r, 10), "#REF!") << r;
    // A value written into the sheet recalculates every sum, still circular.
    b.SetCellNumber(700, 1, 1);
    EXPECT_EQ(b.CellText(1, 1), "#REF!");
    // Removing the sums one by one leaves the rest as they were.
    for (int c = 1; c <= 10; ++c) b.ClearCell(1, c);
    EXPECT_EQ(b.CellText(2, 1), "#REF!");
}

TEST(WholeSheetRanges, SumsOfBlocksOfTheirOwnEachHoldingEveryCellAreCircular) {
    std::string cells;
    for (int i = 0; i < 1500; ++i) {
        if (i) cells += ",";
        cells += "[" + R(1 + i / 10) + "," + R(1 + i % 10) + ",{\"f\":\"SUM(A1:XFD" +
                 R(1048576 - i) + ")\"}]";
    }
    Book b;
    b.LoadBookJson(
        "{\"format\":\"Fundara Workbook\",\"version\":1,\"title\":\"\",\"currentSheet\":1,"
        "\"names\":[],\"sheets\":[{\"name\":\"Sheet1\",\"cells\":[" +
        cells + "]}]}");
    EXPECT_EQ(b.CellText(1, 1), "#REF!");
    EXPECT_EQ(b.CellText(150, 10), "#REF!");
    b.SetCellFormula(200, 1, "SUM(A1:B2)+1");  // reads circular sums: an error too
    EXPECT_EQ(b.CellText(200, 1), "#REF!");
}

TEST(WholeSheetRanges, RecalculationReachesOnlyTheReadersOfTheChangedCell) {
    Book b;
    b.LoadBookJson(WholeSheetSums(6000, "Sheet2!"));
    EXPECT_EQ(b.CellNumber(600, 10), 6.5);
    ChangeCounter changes;
    b.AddListener(&changes);
    b.SetSheetCellNumber(2, 500000, 9000, 1);  // inside the block every sum reads
    EXPECT_EQ(changes.cells, 6001);
    EXPECT_EQ(b.CellNumber(1, 1), 7.5);
    changes.cells = 0;
    b.SetSheetCellNumber(3, 5, 5, 1);  // a sheet nobody reads
    EXPECT_EQ(changes.cells, 1);
    // Narrower blocks of the same sheet: a cell outside them reaches nobody.
    b.SetCellFormula(700, 1, "SUM(Sheet2!A1:B40)");
    b.SetCellFormula(701, 1, "SUM(Sheet2!A1:B40)+SUM(Sheet2!C1:Z40)");
    EXPECT_EQ(b.CellNumber(701, 1), 2.5);
    changes.cells = 0;
    b.SetSheetCellNumber(2, 30, 3, 10);
    EXPECT_EQ(b.CellNumber(700, 1), 2.5);
    EXPECT_EQ(b.CellNumber(701, 1), 12.5);
    EXPECT_EQ(b.CellNumber(1, 1), 17.5);
    EXPECT_EQ(changes.cells, 1 + 6000 + 1);
    b.RemoveListener(&changes);
}

}  // namespace
