// The record editors' buffer: the copy of a project sheet, positions and captions, the record
// commands, the packing of blank rows and the all-or-nothing store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BookContent.h"
#include "workbook/RecordBuffer.h"
#include "workbook/common/Error.h"

using namespace fundara;

namespace {

RecordLayout Layout() { return {"Data", {"A", "B", "C"}, "Data list", 1200}; }

// A project of two sheets; "Data" holds rows 1, 2 and 4 (row 3 blank in column A only).
class RecordBufferTest : public ::testing::Test {
protected:
    RecordBufferTest() {
        project.SetSheetName(1, "Other");
        project.InsertSheet(2, "Data");
        project.SetCurrentSheet(2);
        const std::vector<std::vector<std::string>> rows = {{"1", "x", "TRUE", "extra"},
                                                            {"2", "", "3.5", ""},
                                                            {"", "", "9", ""},
                                                            {"4", "y", "", ""}};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                project.SetCellEntry(r, c, rows[static_cast<std::size_t>(r - 1)][c - 1]);
        project.SetCurrentSheet(1);
    }
    std::string Cell(const Book& b, int sheet, int r, int c) {
        return b.SheetCellText(sheet, r, c);
    }
    Book project;
};

}  // namespace

TEST_F(RecordBufferTest, LoadCopiesEveryUsedRowOfItsColumns) {
    RecordBuffer r(Layout());
    r.Load(project);
    EXPECT_EQ(project.CurrentSheet(), 1);  // read without selecting
    const Book& g = r.Grid();
    EXPECT_EQ(g.SheetName(1), "Data");
    EXPECT_EQ(g.BookTitle(), "Data list");
    EXPECT_EQ(g.ColLimit(), 3);
    EXPECT_EQ(g.ColumnHeading(2), "B");
    EXPECT_EQ(g.ColumnWidthTwips(3), 1200);
    // A blank column-A cell ends nothing: row 4 is a record too.
    EXPECT_EQ(r.Max(), 5);
    EXPECT_EQ(r.Text(3, 3), "9");
    EXPECT_EQ(r.Text(4, 2), "y");
    EXPECT_TRUE(g.Value(1, 3).kind == CellValue::Kind::Logical);
    EXPECT_EQ(g.GetCellType(1, 1), CellType::Number);
    EXPECT_EQ(r.Position(), 1);
    EXPECT_EQ(r.RecordCaption(1), "Record  1  of  4 ");
    EXPECT_EQ(r.RecordCaption(5), "");
}

TEST_F(RecordBufferTest, ASheetLongerThanANewGridLoadsAndStoresWhole) {
    constexpr int kRows = 100000;  // past the 65,536 rows of a new grid
    project.SetCurrentSheet(2);
    project.SetRowLimit(Book::kMaxRows);
    std::vector<double> values;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < 3; ++c) values.push_back(r + c / 10.0);
    project.SetBlockNumbers(2, 1, 1, kRows, 3, values.data());
    project.SetCurrentSheet(1);
    RecordBuffer r(Layout());
    r.Load(project);
    EXPECT_EQ(r.Max(), kRows + 1);
    EXPECT_EQ(r.RecordCaption(1), "Record  1  of  100000 ");
    EXPECT_EQ(r.Text(kRows, 3), "100000.2");
    r.WriteNumber(kRows + 1, 1, 7);  // the new record
    r.Store(project);
    EXPECT_EQ(project.SheetLastUsedRow(2), kRows + 1);
    EXPECT_EQ(project.SheetCellText(2, kRows, 3), "100000.2");
    EXPECT_EQ(project.SheetCellNumber(2, kRows + 1, 1), 7);
}

TEST_F(RecordBufferTest, WritingTheNewRecordMakesItARecord) {
    RecordBuffer r(Layout());
    r.Load(project);
    r.SetPosition(9);
    EXPECT_EQ(r.Position(), 5);
    EXPECT_FALSE(r.CanDelete());
    r.WriteNumber(5, 2, 10);
    EXPECT_EQ(r.Max(), 6);
    EXPECT_TRUE(r.CanDelete());
    EXPECT_EQ(r.RecordCaption(5), "Record  5  of  5 ");
    r.WriteText(5, 1, "a");  // a record already: no second new one
    EXPECT_EQ(r.Max(), 6);
}

TEST_F(RecordBufferTest, InsertAppendDelete) {
    RecordBuffer r(Layout());
    r.Load(project);
    r.SetPosition(2);
    r.Insert();
    EXPECT_EQ(r.Position(), 2);
    EXPECT_EQ(r.RecordCaption(2), "Record  2  of  5 ");
    EXPECT_EQ(r.Text(2, 1), "");
    EXPECT_EQ(r.Text(3, 1), "2");
    r.Append();
    EXPECT_EQ(r.Max(), 7);
    EXPECT_EQ(r.Position(), 7);
    EXPECT_EQ(r.RecordCaption(7), "");
    r.Delete();  // the new record cannot go
    EXPECT_EQ(r.Max(), 7);
    r.SetPosition(6);
    r.Delete();
    EXPECT_EQ(r.Max(), 6);
    EXPECT_EQ(r.Position(), 6);
    r.SetPosition(1);
    r.Delete();
    EXPECT_EQ(r.Text(1, 1), "");  // the inserted row moved up
    EXPECT_EQ(r.Position(), 1);

    RecordBuffer one(Layout());
    one.Load(project);
    one.HandBack(1, 1);
    one.Delete();
    EXPECT_EQ(one.Max(), 1);
    EXPECT_EQ(one.Position(), 1);
    EXPECT_EQ(one.RecordCaption(1), "");
    EXPECT_FALSE(one.CanDelete());
}

TEST_F(RecordBufferTest, HandBackAndPacking) {
    RecordBuffer r(Layout());
    r.Load(project);
    r.HandBack(0, 1);  // a discarded list of no records leaves only the new one
    EXPECT_EQ(r.Max(), 1);
    r.HandBack(3, 7);
    EXPECT_EQ(r.Max(), 4);
    EXPECT_EQ(r.Position(), 4);
    r.SetPosition(4);
    r.PackRows([&r](int row) { return r.IsBlank(row, 1); });
    EXPECT_EQ(r.Max(), 4);  // rows 1, 2, 4 stay, row 3 goes
    EXPECT_EQ(r.Text(3, 1), "4");
    EXPECT_EQ(r.Text(3, 2), "y");
    EXPECT_EQ(r.Position(), 4);
}

TEST_F(RecordBufferTest, StoreIsAllOrNothing) {
    RecordBuffer r(Layout());
    r.Load(project);
    r.WriteNumber(2, 1, 20);
    const nlohmann::json before = test::BookContent(project);
    EXPECT_THROW(
        r.Store(project, [](Book&) { throw FundaraError("no room", ErrorKind::BadInput); }),
        FundaraError);
    EXPECT_TRUE(test::BookContent(project) == before);
    EXPECT_EQ(project.CurrentSheet(), 1);

    r.Store(project);
    EXPECT_EQ(project.CurrentSheet(), 1);
    EXPECT_EQ(Cell(project, 2, 2, 1), "20");
    EXPECT_EQ(Cell(project, 2, 3, 3), "9");
    EXPECT_EQ(Cell(project, 2, 1, 4), "");  // the columns beyond the layout are emptied
    EXPECT_EQ(project.SheetValue(2, 1, 3).kind, CellValue::Kind::Logical);

    Book missing;
    EXPECT_THROW(r.Load(missing), FundaraError);
}
