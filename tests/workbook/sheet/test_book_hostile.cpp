// Odd input found by fuzzing the workbook reader and the formulas, each kept as its smallest
// reproducer: what the book holds, the file gives back.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "workbook/common/Error.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

// Saves, loads into a fresh book and saves again: both files must be the same text.
std::string ReadBack(const Book& b, Book& again) {
    const std::string saved = b.BookJson();
    again.LoadBookJson(saved);
    EXPECT_EQ(again.BookJson(), saved);
    return saved;
}

}  // namespace

TEST(BookHostile, AnEmptyTextCellSurvivesSaveAndLoad) {
    Book b;
    b.SetCellFormula(100, 5, "\"\"");
    ASSERT_EQ(b.GetCellType(100, 5), CellType::Text);
    ASSERT_EQ(b.LastUsedRow(), 100);
    Book again;
    const std::string saved = ReadBack(b, again);
    EXPECT_NE(saved.find("[100,5,\"\"]"), std::string::npos);
    EXPECT_EQ(again.GetCellType(100, 5), CellType::Text);
    EXPECT_EQ(again.CellFormula(100, 5), "\"\"");
    EXPECT_EQ(again.LastUsedRow(), 100);
    EXPECT_EQ(again.LastUsedCol(), 5);
}

TEST(BookHostile, SettingAnEmptyTextBlanksAndTheFileAgrees) {
    Book b;
    b.SetCellFormula(3, 2, "\"\"");
    b.SetCellText(3, 2, "");  // clears, as an emptied entry does
    b.SetCellText(4, 4, "");
    EXPECT_EQ(b.GetCellType(3, 2), CellType::Blank);
    EXPECT_EQ(b.LastUsedRow(), 0);
    Book again;
    ReadBack(b, again);
    EXPECT_EQ(again.GetCellType(3, 2), CellType::Blank);
    EXPECT_EQ(again.LastUsedRow(), 0);
}

TEST(BookHostile, ExtremeNumbersSurviveSaveAndLoad) {
    Book b;
    b.SetCellNumber(1, 1, DBL_MAX);
    b.SetCellNumber(2, 1, -DBL_MAX);
    b.SetCellNumber(3, 1, 4.9406564584124654e-324);
    b.SetCellFormula(4, 1, "1.79769313486232E+308");
    b.SetCellEntry(5, 1, "1" + std::string(400, '0') + "e-100");  // 1E+300
    b.SetCellEntry(6, 1, "0." + std::string(400, '0') + "1");     // underflows to 0
    EXPECT_EQ(b.CellNumber(4, 1), DBL_MAX);
    EXPECT_EQ(b.CellNumber(5, 1), 1e300);
    EXPECT_EQ(b.GetCellType(6, 1), CellType::Number);
    Book again;
    ReadBack(b, again);
    EXPECT_EQ(again.CellNumber(1, 1), DBL_MAX);
    EXPECT_EQ(again.CellNumber(3, 1), 4.9406564584124654e-324);
}
