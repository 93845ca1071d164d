// The diagram data from a hand-built engine whose results follow by hand: two elements of
// length 1, pinned at x = 0 and x = 2, E I = 1000, a load of -10 at x = 1.
#include <gtest/gtest.h>

#include "ReportRunFixture.h"
#include "analysis/engine/EngineModels.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class PlotDataTest : public ReportTest {
protected:
    PlotDataTest() {
        SetParam("vReportWhat", "0");
        // One active combination: analysis 1.
        Book& p = project();
        const int c = p.SheetIndex("Combinations");
        for (int i = 1; i <= 4; ++i) p.SetSheetCellEntry(c, 2, i, i == 2 ? "TRUE" : "FALSE");
    }

    std::shared_ptr<feEngine> SimpleSpan() {
        Model m;
        m.E = 1000;
        for (double x : {0.0, 1.0, 2.0}) m.AddNode(x);
        m.restraints[0] = {"0", "0", "FALSE"};
        m.restraints[2] = {"FALSE", "0", "FALSE"};
        m.AddElement(1, 2, 1, 1);
        m.AddElement(2, 3, 1, 1);
        m.loads[1] = {0, -10, 0};
        auto e = std::make_shared<feEngine>();
        m.Load(*e);
        m.Solve(*e);
        EXPECT_FALSE(e->Error());
        return e;
    }

    // The used block of a plot sheet as rows of numbers.
    std::vector<std::vector<double>> Rows(const char* sheet) {
        Book& b = plot();
        const int s = b.SheetIndex(sheet);
        EXPECT_GT(s, 0) << sheet;
        b.SetCurrentSheet(s);
        std::vector<std::vector<double>> out;
        for (int r = 1; r <= b.LastUsedRow(); ++r) {
            out.emplace_back();
            for (int c = 1; c <= b.LastUsedCol(); ++c) {
                EXPECT_TRUE(b.Value(r, c).IsNumber()) << sheet << " " << r << "," << c;
                out.back().push_back(b.CellNumber(r, c));
            }
        }
        return out;
    }
    void ExpectRows(const char* sheet, const std::vector<std::vector<double>>& expected) {
        SCOPED_TRACE(sheet);
        const auto rows = Rows(sheet);
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), expected[r].size()) << "row " << r + 1;
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                EXPECT_NEAR(rows[r][c], expected[r][c], 1e-9 * 10)
                    << "row " << r + 1 << " column " << c + 1;
        }
    }
};

TEST_F(PlotDataTest, SimpleSpanShearMomentAndDisplacement) {
    GenerateReport(SimpleSpan());
    ExpectRows("Shear", {{0, 0}, {0, 5}, {1, 5}, {1, -5}, {2, -5}, {2, 0}});
    ExpectRows("Moment", {{0, 0}, {1, 5}, {1, 5}, {2, 0}});
    // Midspan deflection of a simple span of L = 2: -P L³ / 48 E I.
    const auto d = Rows("Displacement");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NEAR(d[1][1], -10.0 * 8 / (48 * 1000), 1e-9 / 600);
    EXPECT_EQ(d[1][0], 1);
    EXPECT_EQ(plot().SheetIndex("Sheet1"), 4);
    plot().SetCurrentSheet(4);
    EXPECT_EQ(plot().LastUsedRow(), 0);
}

TEST_F(PlotDataTest, WithoutAnActiveCombinationOnlyTheAbscissa) {
    std::shared_ptr<feEngine> e = SimpleSpan();
    GenerateReport(e);
    // A second build after the combination was switched off leaves nothing of the first.
    Book& p = project();
    p.SetSheetCellEntry(p.SheetIndex("Combinations"), 2, 2, "FALSE");
    GenerateReport(e);
    ExpectRows("Shear", {{0}, {0}, {1}, {1}, {2}, {2}});
    ExpectRows("Moment", {{0}, {1}, {1}, {2}});
    ExpectRows("Displacement", {{0}, {1}, {2}});
}

TEST_F(PlotDataTest, ResetEmptiesEverySheet) {
    GenerateReport(SimpleSpan());
    ResetGraphData(plot());
    for (int s = 1; s <= plot().SheetCount(); ++s) {
        plot().SetCurrentSheet(s);
        EXPECT_EQ(plot().LastUsedRow(), 0) << plot().SheetName(s);
    }
    EXPECT_EQ(plot().CurrentSheet(), plot().SheetCount());
    EXPECT_TRUE(PlotDataCombinations().empty());
    EXPECT_TRUE(PlotDataUnstable().empty());
}

TEST_F(PlotDataTest, TemplateProjectGivesOneColumnPerActiveCombination) {
    LoadBuiltinBook(project(), kProjectTemplateBook);
    std::shared_ptr<feEngine> e = Run(851);
    const std::size_t E = 16;  // every foot and the two columns
    const auto shear = Rows("Shear"), moment = Rows("Moment"), disp = Rows("Displacement");
    ASSERT_EQ(shear.size(), 2 * E + 2);
    ASSERT_EQ(moment.size(), 2 * E);
    ASSERT_EQ(disp.size(), E + 1);
    EXPECT_EQ(shear[0].size(), 3u);
    EXPECT_EQ(shear.back()[0], 14);
    // The names of the columns, in their order ("COMBINATION 1" is not active).
    EXPECT_EQ(PlotDataCombinations(), (std::vector<std::string>{"DLLL", "DLLLWLD"}));
    EXPECT_EQ(PlotDataUnstable(), (std::vector<bool>{false, false}));
    // Analysis 2 (DLLLWLD) in column C: the engine's end forces, far ends of shear and start
    // ends of moment negated.
    const std::vector<double> fy = TableColumn(e->GetFY(2), 1), mz = TableColumn(e->GetMZ(2), 1);
    for (std::size_t k = 0; k < 2 * E; ++k) {
        EXPECT_EQ(shear[k + 1][2], k % 2 ? -fy[k] : fy[k]) << k;
        EXPECT_EQ(moment[k][2], k % 2 ? mz[k] : -mz[k]) << k;
    }
}

}  // namespace
