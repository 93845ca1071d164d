// The result sections on the template project (every section and the unfactored pass), and
// the stability check of the unfactored pass on a model whose ratio follows by hand.
#include <gtest/gtest.h>

#include "ReportRunFixture.h"
#include "report/ResultSections.h"
#include "workbook/common/Error.h"
#include "workbook/common/StringFunc.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class ResultSections : public ReportTest {
protected:
    double Sum(const char* sheet, int col, int r1, int r2) {
        Book& r = report();
        r.SetCurrentSheet(Sheet(sheet));
        double s = 0;
        for (int i = r1; i <= r2; ++i) {
            EXPECT_TRUE(r.Value(i, col).IsNumber()) << sheet << " row " << i;
            s += r.CellNumber(i, col);
        }
        return s;
    }
};

// The template's loads by statics: self weight 24 in x 7 ft x 14 ft x 0.15 kip/ft³, the point
// loads, the pressure -0.77 ksf over 7 ft x 14 ft.
constexpr double kSelfWeight = 2 * 7 * 14 * 0.15;
constexpr double kPressure = 0.77 * 7 * 14;
constexpr double kLive = 3.68 + 4.76, kDead = 7.74 + 8.61, kWind = 19.5 - 18.24;

TEST_F(ResultSections, JointsAndMembers) {
    Run(8191);
    // The nodes: every foot, and the columns' centres 4.25 and 9.75 ft beside the interval
    // points 4 and 10 ft.
    const std::vector<double> x = {0, 1, 2, 3, 4, 4.25, 5, 6, 7, 8, 9, 9.75, 10, 11, 12, 13, 14};
    const int n = static_cast<int>(x.size());
    auto at = [&x](int k) { return x[static_cast<std::size_t>(k)]; };
    Book& r = report();
    r.SetCurrentSheet(Sheet("Joints"));
    EXPECT_EQ(r.LastUsedRow(), 12 + n);
    EXPECT_EQ(r.CellText(12, 3), "(ft)");
    EXPECT_EQ(r.CellText(12, 7), "(rad)");
    EXPECT_EQ(r.CellText(12, 9), "(kip/ft)");
    EXPECT_EQ(r.CellText(12, 10), "(kip-ft/Rad)");
    for (int k = 0; k < n; ++k) {
        const int i = 13 + k;
        SCOPED_TRACE(i);
        EXPECT_EQ(r.CellNumber(i, 2), k + 1);
        EXPECT_EQ(r.CellNumber(i, 3), at(k));
        // Ks x width x tributary length (half of each element beside the node); the end nodes
        // count twice their half length.
        const double tributary = k == 0       ? at(1) - at(0)
                                 : k == n - 1 ? at(k) - at(k - 1)
                                              : (at(k + 1) - at(k - 1)) / 2;
        EXPECT_NEAR(r.CellNumber(i, 9), 215 * 7 * tributary, 1e-9 * 1505);
        for (int c = 5; c <= 7; ++c) EXPECT_EQ(r.Value(i, c), CellValue::Str("-"));
        EXPECT_EQ(r.GetCellFormat(i, 5).alignment.horizontal, HAlignCenter);
    }
    EXPECT_EQ(r.GetCellFormat(13, 3).numberFormat, "0.00");

    r.SetCurrentSheet(Sheet("Members"));
    EXPECT_EQ(r.LastUsedRow(), 11 + n);
    EXPECT_EQ(r.CellText(12, 8), "(ft^4)");
    EXPECT_EQ(r.CellText(12, 9), "(ft²)");
    for (int i = 13; i <= 11 + n; ++i) {
        SCOPED_TRACE(i);
        const double length = at(i - 12) - at(i - 13);
        EXPECT_EQ(r.CellNumber(i, 2), i - 12);
        EXPECT_EQ(r.CellNumber(i, 3), i - 12);
        EXPECT_EQ(r.CellNumber(i, 4), i - 11);
        EXPECT_NEAR(r.CellNumber(i, 5), length, 1e-12);
        EXPECT_NEAR(r.CellNumber(i, 6), 7, 1e-12);
        EXPECT_NEAR(r.CellNumber(i, 7), 1.75, 1e-12);  // 24 in less the 3 in cover
        EXPECT_NEAR(r.CellNumber(i, 8), 7 * 1.75 * 1.75 * 1.75 / 12, 1e-9 * 3.126302083);
        EXPECT_NEAR(r.CellNumber(i, 9), 7 * length, 1e-12);  // the contact area
    }
}

TEST_F(ResultSections, CombinationTablesWithTheUnfactoredColumns) {
    Run(8191);
    Book& r = report();
    r.SetCurrentSheet(Sheet("Displacements"));
    EXPECT_EQ(r.CellText(11, 2), "DLLL");
    EXPECT_EQ(r.CellText(35, 2), "DLLLWLD");
    EXPECT_EQ(r.RowPageBreaks(), std::vector<int>{35});
    EXPECT_EQ(r.PrintSetup().printTitles, "A1:IV10");
    for (int c = 7; c <= 9; ++c) EXPECT_EQ(r.CellText(12, c), r.CellText(12, c - 3) + "*");
    EXPECT_EQ(r.CellText(12, 7), "X-Trans*");
    EXPECT_EQ(r.CellText(12, 9), "Z-Rot*");
    EXPECT_EQ(r.CellText(13, 9), "(rad)");
    EXPECT_EQ(r.CellText(36, 8), "Y-Trans*");
    EXPECT_EQ(r.GetCellFormat(14, 4).numberFormat, "0.0000");
    EXPECT_EQ(r.GetCellFormat(20, 7).borders.left, BorderThin);
    EXPECT_EQ(r.LastUsedRow(), 54);

    // Reactions: each table's vertical reactions balance its factored loads.
    const double dlll = kSelfWeight + 1.6 * kLive + 1.2 * kDead + kPressure;
    const double dlllwld = kSelfWeight + kLive + 1.2 * kDead + 1.6 * kWind + kPressure;
    EXPECT_NEAR(Sum("Reactions", 4, 14, 30), dlll, 1e-9 * dlll);
    EXPECT_NEAR(Sum("Reactions", 4, 40, 56), dlllwld, 1e-9 * dlllwld);
    r.SetCurrentSheet(Sheet("Reactions"));
    EXPECT_EQ(r.CellText(37, 2), "DLLLWLD");
    EXPECT_EQ(r.RowPageBreaks(), std::vector<int>{37});
    EXPECT_EQ(r.CellText(12, 7), "Y-Force*");
    // The unfactored summary: the sum of the vertical loads and the centroid, the rest blanked.
    EXPECT_EQ(r.CellText(31, 7), "Y-Force Sum =");
    EXPECT_NEAR(r.CellNumber(31, 8), -(kSelfWeight + kLive + kDead + kPressure), 1e-9 * 129.65);
    EXPECT_EQ(r.CellText(31, 9), "(kip)");
    EXPECT_EQ(r.CellText(32, 7), "Centroid =");
    EXPECT_EQ(r.CellText(32, 9), "(ft)");
    for (int i = 33; i <= 35; ++i) EXPECT_EQ(r.Value(i, 8), CellValue::Str(" ")) << i;
    EXPECT_EQ(r.CellText(38, 6), "X-Force*");
    EXPECT_NEAR(r.CellNumber(57, 8), -(kSelfWeight + kLive + kDead + kWind + kPressure),
                1e-9 * 130.91);
    EXPECT_NEAR(Sum("Reactions", 7, 14, 30), kSelfWeight + kLive + kDead + kPressure,
                1e-9 * 129.65);

    r.SetCurrentSheet(Sheet("Soil Pressures"));
    EXPECT_EQ(r.CellText(35, 2), "DLLLWLD");
    EXPECT_EQ(r.CellText(12, 8), "Pressure*");
    for (int i = 14; i <= 30; ++i)
        EXPECT_NEAR(r.CellNumber(i, 5) * r.CellNumber(i, 4), r.CellNumber(i, 3), 1e-9 * 10);

    r.SetCurrentSheet(Sheet("Member Forces"));
    EXPECT_EQ(r.CellText(11, 2), "DLLL");
    EXPECT_EQ(r.CellText(50, 2), "DLLLWLD");
    EXPECT_EQ(r.RowPageBreaks(), std::vector<int>{50});
    for (int i = 14; i <= 45; ++i) EXPECT_FALSE(r.Value(i, 3).IsBlank()) << i;
    EXPECT_TRUE(r.Value(46, 3).IsBlank());
    EXPECT_EQ(Trim(r.DisplayText(15, 2)), "");
    EXPECT_EQ(r.CellNumber(16, 2), 2);
    EXPECT_EQ(r.GetCellFormat(12, 5).alignment.horizontal, HAlignRight);
    EXPECT_EQ(r.GetCellFormat(20, 6).alignment.horizontal, HAlignRight);
    EXPECT_EQ(r.GetCellFormat(20, 4).alignment.horizontal, HAlignCenter);
    EXPECT_EQ(r.GetCellFormat(20, 4).numberFormat, "0.00");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(ResultSections, SecondCombinationOffLeavesOneTableNamedAfterTheFirst) {
    // Three combinations, the second off: tables of the first and the third, analyses 1 and 2.
    Book& p = project();
    const int c = p.SheetIndex("Combinations");
    p.SetSheetCellEntry(c, 2, 1, "TRUE");
    p.SetSheetCellEntry(c, 2, 2, "FALSE");
    p.SetSheetCellText(c, 1, 1, "TRUE");  // a name is written as a text, never read as an entry
    Run(32 + 16 + 4096);
    Book& r = report();
    r.SetCurrentSheet(Sheet("Displacements"));
    EXPECT_EQ(r.Value(11, 2), CellValue::Str("TRUE"));
    EXPECT_EQ(r.CellText(35, 2), "DLLLWLD");
    EXPECT_TRUE(r.Value(59, 2).IsBlank());
    r.SetCurrentSheet(Sheet("Reactions"));
    // COMBINATION 1 takes every case at factor 1: the wind loads cancel pairwise.
    const double combination1 =
        kSelfWeight + kLive + kDead + (19.5 - 18.24) + (18.24 - 19.5) + kPressure;
    EXPECT_NEAR(Sum("Reactions", 4, 14, 30), combination1, 1e-9 * combination1);
    EXPECT_NEAR(r.CellNumber(31, 8), -combination1, 1e-9 * combination1);
}

TEST_F(ResultSections, UnfactoredPassWithTheResultSectionsOffChangesNothingButScrolls) {
    SetParam("vReportWhat", std::to_string(1 + 2 + 4096));
    std::shared_ptr<feEngine> e = SolveProject();
    GenerateReport(e);
    Book& r = report();
    r.SetCurrentSheet(2);
    r.SetActiveCell(30, 4);
    const std::string before = r.BookJson();
    SolveUnfactoredPass(*e);
    UpdateReport(e);
    EXPECT_EQ(r.CurrentSheet(), 1);
    r.SetCurrentSheet(2);
    EXPECT_EQ(r.ActiveRow(), 1);
    EXPECT_EQ(r.ActiveCol(), 1);
    for (int s = 1; s <= r.SheetCount(); ++s) {
        r.SetCurrentSheet(s);
        EXPECT_EQ(r.LastUsedCol(), 10) << r.SheetName(s);
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(ResultSections, ATableTooLongForItsSheetFailsNamingIt) {
    Run(255);
    Book& r = report();
    r.SetCurrentSheet(Sheet("Member Forces"));
    // The first table ends in row 45.
    r.ClearRange(14, -1, -1, -1, ClearKind::All);
    r.SetRowLimit(40);
    try {
        ReportMemberForces(r, *ReportEngine());
        ADD_FAILURE() << "no failure";
    } catch (const FundaraError& e) {
        EXPECT_NE(std::string(e.what()).find("Member Forces"), std::string::npos) << e.what();
    }
}

// One section 4 ft x 24 in x 12 ft on soil springs that stay (no release), no self weight,
// one combination of one case at factor 1: Po -10 kip at x and a moment Mo. The ratio of
// the resisting to the overturning moment about the nearer end is |Po| x / |Mo|.
class Stability : public ReportTest {
protected:
    Stability() {
        BareModel({{"4", "4", "24", "12"}}, 1);
        SetParam("vSpringFlags", "1");
        SetRows("LoadCases", {{"Selfweight", "FALSE"}, {"P", "TRUE"}});
        SetRows("Combinations",
                {{"C1"}, {"TRUE"}, {"Selfweight"}, {"FALSE"}, {"1"}, {"P"}, {"TRUE"}, {"1"}});
    }
};

TEST_F(Stability, RatioBelowTheLimitShowsOneBox) {
    const struct {
        const char* what;
        const char* Po;
        const char* Mo;
        const char* x;
        float limit;
        int reportWhat;
        const char* message;  // nullptr: no box
    } cases[] = {
        {"ratio 30/20 equal to 1.5", "-10", "-20", "3", 1.5f, 32 + 4096, nullptr},
        {"ratio 30/25 below 1.5", "-10", "-25", "3", 1.5f, 32 + 4096,
         "Stability ratio exceeds limit.\rActual Stability Ratio = 1.20"},
        {"ratio 11/10 equal to the single 1.1", "-11", "-10", "1", 1.1f, 32 + 4096, nullptr},
        {"reactions off", "-10", "-25", "3", 1.5f, 16 + 4096, nullptr},
        {"no unfactored pass", "-10", "-25", "3", 1.5f, 32, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRows("PointLoads", {{"P", "TRUE", c.Po, c.Mo, c.x}});
        SetCellSingle(project(), "vMoRatio", c.limit);
        platform.prompter.shown.clear();
        std::shared_ptr<feEngine> e = Run(c.reportWhat);
        if (c.reportWhat & 4096) {
            const double ratio =
                ParseNumber(c.Po).value() * ParseNumber(c.x).value() / ParseNumber(c.Mo).value();
            EXPECT_NEAR(e->GetStabilityRatio(2), ratio, 1e-9 * ratio);
        }
        if (!c.message) {
            EXPECT_TRUE(platform.prompter.shown.empty());
            continue;
        }
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, c.message);
        EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(platform.prompter.shown[0].buttons, MsgButtons::OK);
    }
}

}  // namespace
