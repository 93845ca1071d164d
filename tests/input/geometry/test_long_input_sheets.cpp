// Input sheets longer than a new grid's rows (a project may hold up to the workbook's limit):
// every geometry dialog's grid and the list editor take the whole sheet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/ModelFixture.h"
#include "input/geometry/ColumnsForm.h"
#include "input/geometry/IntervalsForm.h"
#include "input/geometry/SectionForm.h"
#include "input/geometry/SpringsForm.h"
#include "workbook/GridEditor.h"
#include "workbook/ProjectLayout.h"

using namespace fundara;
using namespace fundara::project;

namespace {

constexpr int kRows = 100000;

class LongInputSheets : public test::ModelTest {
protected:
    // Row r of the sheet's first `cols` columns holds r, r + 1, ...; the sheet offers the
    // workbook's rows.
    void FillLong(const char* sheetName, int cols) {
        Book& p = project();
        const int sheet = p.SheetIndex(sheetName);
        p.SetCurrentSheet(sheet);
        ClearSheet(p, ClearKind::Contents);
        p.SetRowLimit(Book::kMaxRows);
        std::vector<double> values;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 0; c < cols; ++c) values.push_back(r + c);
        p.SetBlockNumbers(sheet, 1, 1, kRows, cols, values.data());
        p.SetCurrentSheet(1);
    }
};

struct Case {
    const char* sheet;
    int cols;
    // Opens the dialog's grid on the project and passes it on.
    std::function<void(const Book& project, const std::function<void(Book& grid)>& check)> open;
};

}  // namespace

TEST_F(LongInputSheets, EveryGridTakesTheWholeSheet) {
    const Case cases[] = {
        {kSectionsSheet, 4,
         [](const Book& p, const auto& check) {
             SectionForm::State s = SectionForm::Load(p);
             EXPECT_EQ(s.records.Max(), kRows + 1);
             check(s.records.Grid());
         }},
        {kColumnsSheet, 3,
         [](const Book& p, const auto& check) {
             ColumnsForm::State s = ColumnsForm::Load(p);
             check(s.grid);
             GridEditor list;  // the right click's list editor
             list.Load(s.grid);
             check(list.book());
         }},
        {kIntervalsSheet, 1,
         [](const Book& p, const auto& check) {
             IntervalsForm::State s = IntervalsForm::Load(p);
             check(s.grid);
         }},
        {kRemovedSpringsSheet, 2,
         [](const Book& p, const auto& check) {
             Book grid;
             SpringsForm::NewGrid(grid);
             SpringsForm::CopyRemovedSprings(p, grid);
             check(grid);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        FillLong(c.sheet, c.cols);
        c.open(project(), [&c](Book& grid) {
            EXPECT_EQ(grid.LastUsedRow(), kRows);
            EXPECT_EQ(grid.CellNumber(kRows, c.cols), kRows + c.cols - 1);
        });
        EXPECT_TRUE(platform.prompter.shown.empty());
    }
}
