// The moment under a column: every column's centre is a node of the model, so the member forces
// report the moment there and the longitudinal steel is designed there; the reported moment is
// checked by statics against the reactions of the same analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ReportRunFixture.h"
#include "analysis/AnalysisRun.h"
#include "design/Design.h"
#include "report/DesignSections.h"
#include "support/MenuRun.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class ColumnMoments : public ReportTest {
protected:
    ColumnMoments() {
        InstallReportBuilder();
        setDesignSections(std::make_unique<AciDesignSections>());
    }
    ~ColumnMoments() override { setRunReport(nullptr); }

    void RunFromMenu() {
        SetParam("vReportWhat", "8191");
        platform.prompter.shown.clear();
        QuietProgress progress;
        ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    }

    // The moment at x in the member forces of the combination named `name`: just left of it
    // (the element ending at x, the row without a member number), or just right of it (the
    // element starting at x, the row with its member number, its end moment in the sign of the
    // node moments).
    double MemberMomentAt(const std::string& name, double x, bool left) {
        Book& r = report();
        r.SetCurrentSheet(Sheet("Member Forces"));
        bool inTable = false;
        for (int i = 1; i <= r.LastUsedRow(); ++i) {
            if (r.Value(i, 2).IsText() && r.CellText(i, 2) == name) inTable = true;
            if (!inTable || !r.Value(i, 4).IsNumber() || std::fabs(r.CellNumber(i, 4) - x) >= 1e-9)
                continue;
            if (left && r.CellText(i, 2) == " ") return r.CellNumber(i, 7);
            if (!left && r.Value(i, 2).IsNumber()) return -r.CellNumber(i, 7);
        }
        ADD_FAILURE() << "no member force at x = " << x << " in " << name;
        return 0;
    }
    double MomentLeftOf(const std::string& name, double x) { return MemberMomentAt(name, x, true); }
    double MomentRightOf(const std::string& name, double x) {
        return MemberMomentAt(name, x, false);
    }

    // The sheet's rows whose column B holds x.
    int RowAt(const char* sheet, double x) {
        Book& r = report();
        r.SetCurrentSheet(Sheet(sheet));
        for (int i = 13; i <= r.LastUsedRow(); ++i)
            if (r.Value(i, 2).IsNumber() && std::fabs(r.CellNumber(i, 2) - x) < 1e-9) return i;
        return 0;
    }

    // The bending moment at xc by statics from the reactions of an analysis: the free body left
    // of xc (loads q per length down from 0 and the point loads before xc, down positive), or
    // right of it (q from xc to the end `length`, no point load beyond xc).
    static double FromTheLeft(const feEngine& e, int analysis, double xc, double q) {
        const std::vector<double> x = TableColumn(e.GetX(), 1);
        const std::vector<double> ry = TableColumn(e.Reactions(analysis), 3);
        double m = -q * xc * xc / 2;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i] < xc - 1e-9) m += ry[i] * (xc - x[i]);
        return m;
    }
    static double FromTheRight(const feEngine& e, int analysis, double xc, double q,
                               double length) {
        const std::vector<double> x = TableColumn(e.GetX(), 1);
        const std::vector<double> ry = TableColumn(e.Reactions(analysis), 3);
        double m = -q * (length - xc) * (length - xc) / 2;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i] > xc + 1e-9) m += ry[i] * (x[i] - xc);
        return m;
    }
};

// The template's columns at 4.25 and 9.75 ft are nodes, beside the interval points 4 and 10 ft.
// DLLLWLD just left of column 1: the reactions of the nodes at 0 to 4 ft against the self
// weight (2 x 7 x 0.15 = 2.1 kip/ft) and pressure OVER (0.77 x 7 = 5.39 kip/ft); an independent
// solution of the same model (beam elements on the nodal springs) gives 71.1944 kip-ft.
TEST_F(ColumnMoments, TheTemplateReportsTheMomentUnderItsColumns) {
    RunFromMenu();
    EXPECT_TRUE(platform.prompter.shown.empty());
    const std::shared_ptr<const feEngine> e = ReportEngine();
    const double m = MomentLeftOf("DLLLWLD", 4.25);
    EXPECT_NEAR(m, FromTheLeft(*e, 2, 4.25, 2.1 + 5.39), 1e-9 * 71.2);
    EXPECT_NEAR(m, 71.1944, 0.0001);
    for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
        for (double x : {4.25, 9.75}) EXPECT_GT(RowAt(sheet, x), 0) << sheet << " " << x;
}

// An SI footing 7.2 m x 2.1 m x 75 cm (the template converted to SI: cover 7.62 cm, interval
// spacing 0.3048 m, springs on with release), the rururur wizard's defaults for the rest:
// columns 30.48 cm square at 0.8 and 6.2 m carrying 500 and 650 kN of case "Live Load" without
// moments, one combination of 1.4 x Selfweight + 1.7 x Live Load; density 150 lb/ft³, Es 3122
// kip/in², f'c 3000 lb/in², fy 60000 lb/in², ks 140 kip/ft³, each converted to its SI unit.
// The moment under column 2 by statics from the right end; the steel is designed there, and no
// warning is shown, with or without a location of interest at each column. An independent
// solution of the same model gives 224.6556 kNm with the interval points beside the columns
// and 224.6158 kNm with the locations, to which the points 0.9144 and 6.096 m give way.
TEST_F(ColumnMoments, AnSIFootingReportsAndDesignsTheMomentUnderColumn2) {
    Book& p = project();
    ConvertSystemUnits(p, 1);
    SetCellInt(p, "vSystem", 1);
    SetRows("Sections", {{"2.1", "2.1", "75", "7.2"}});
    SetRows("Columns", {{"30.48", "30.48", "0.8"}, {"30.48", "30.48", "6.2"}});
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"Live Load", "TRUE"}});
    SetRows("PointLoads",
            {{"Live Load", "TRUE", "-500", "0", "0.8"}, {"Live Load", "TRUE", "-650", "0", "6.2"}});
    SetRows("PressureLoads", {});
    SetRows("Combinations", {{"COMBINATION 1"},
                             {"TRUE"},
                             {"Selfweight"},
                             {"TRUE"},
                             {"1.4"},
                             {"Live Load"},
                             {"TRUE"},
                             {"1.7"}});
    const struct {
        const char *name, *description, *unit, *value;
    } wizard[] = {
        {"vDensity", "Concrete Density", "lb/ft³", "150"},
        {"vEs", "Concrete Modulus of Elasticity", "kip/in²", "3122"},
        {"vFc", "Concrete Compressive Strength", "lb/in²", "3000"},
        {"vFy", "Steel Yield Strength", "lb/in²", "60000"},
        {"vKs", "Soil Modulus of Subgrade Reaction", "kip/ft³", "140"},
    };
    for (const auto& w : wizard)
        SetCellText(p, w.name, ConvertUnits(w.unit, GetParamUnit(p, w.description), w.value));
    // 1.4 x 0.75 m x 2.1 m x 150 lb/ft³ in kN/m³.
    const double density = 150 * 0.45359237 * 9.80665 / (0.3048 * 0.3048 * 0.3048) / 1000;
    const double q = 1.4 * 0.75 * 2.1 * density;

    for (bool locations : {false, true}) {
        SCOPED_TRACE(locations ? "locations at the columns" : "no locations");
        if (locations) {
            SetParam("vEnableLocations", "1");
            SetRows("Intervals", {{"0.8"}, {"6.2"}});
        }
        RunFromMenu();
        EXPECT_TRUE(platform.prompter.shown.empty());
        const std::shared_ptr<const feEngine> e = ReportEngine();
        const double m = MomentLeftOf("COMBINATION 1", 6.2);
        // To 1E-7: the unit table's density differs from the exact one in the seventh digit.
        EXPECT_NEAR(m, FromTheRight(*e, 1, 6.2, q, 7.2), 1e-7 * 224.6);
        EXPECT_NEAR(m, locations ? 224.6158 : 224.6556, 0.0001);
        for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"}) {
            const int row = RowAt(sheet, 6.2);
            ASSERT_GT(row, 0) << sheet;
            EXPECT_EQ(report().CellText(row, 9), "Pass") << sheet;
        }
    }
}

// Fault: the steel at a node was designed for the moment right of it only. A 20 ft strip 6 ft
// wide and 24 in thick on two pinned supports (no springs, no self weight), an 18 in column at
// mid-span carrying 100 kip down and a moment of 40 kip-ft, both factored 1.5: by statics the
// moment is 750 + 30 kip-ft on one side of the column and 750 - 30 on the other, by the sign of
// the moment. The bottom steel there is designed for 780 kip-ft either way (9.36E6 lb-in at
// d = 20.375 in: 45 #4 at 1.5 in, 8.99366 in² required); the member forces keep both moments,
// and every other node is designed for its own moment (R x from the nearer support).
TEST_F(ColumnMoments, TheSteelUnderAColumnMomentTakesTheLargerSide) {
    BareModel({{"6", "6", "24", "20"}}, 1);
    SetParam("vSpringFlags", "0");
    SetRows("Columns", {{"18", "18", "10"}});
    SetRows("Supports", {{"0", "Pinned", "0", "0"}, {"20", "Pinned", "0", "0"}});
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"P", "TRUE"}});
    SetRows("Combinations",
            {{"C1"}, {"TRUE"}, {"Selfweight"}, {"FALSE"}, {"1.0000"}, {"P"}, {"TRUE"}, {"1.5000"}});
    const char* bot = "Bot Longitudinal Steel";
    const char* top = "Top Longitudinal Steel";
    for (const char* moment : {"40", "-40"}) {
        SCOPED_TRACE(std::string("moment ") + moment);
        SetRows("PointLoads", {{"P", "TRUE", "-100", moment, "10"}});
        RunFromMenu();
        EXPECT_TRUE(platform.prompter.shown.empty());
        // The engine's end moments as computed read as its text of them.
        std::vector<double> ends;
        ReportEngine()->EndMoments(1, ends);
        NumberTable mz;
        ReportEngine()->GetMZ(1, mz);
        ASSERT_EQ(ends.size(), mz.values.size());
        for (std::size_t k = 0; k < ends.size(); ++k)
            EXPECT_EQ(NumTextValue(ends[k]), mz.values[k]);

        const double left = MomentLeftOf("C1", 10), right = MomentRightOf("C1", 10);
        EXPECT_NEAR(std::max(left, right), 780, 1e-9 * 780);
        EXPECT_NEAR(std::min(left, right), 720, 1e-9 * 720);

        const int row = RowAt(bot, 10);
        ASSERT_GT(row, 0);
        Book& r = report();
        r.SetCurrentSheet(Sheet(bot));
        EXPECT_EQ(r.CellText(row, 3), "#4");
        EXPECT_EQ(r.CellNumber(row, 4), 45);
        EXPECT_NEAR(r.CellNumber(row, 5), 1.5, 1e-12);
        EXPECT_NEAR(r.CellNumber(row, 6), 8.993660, 1e-6);
        EXPECT_NEAR(r.CellNumber(row, 7), 9.0, 1e-12);
        EXPECT_EQ(r.CellText(row, 9), "Pass");
        // Sagging on both sides: the top carries the minimum steel, 0.0009 x 72 x 24 in².
        r.SetCurrentSheet(Sheet(top));
        EXPECT_NEAR(r.CellNumber(RowAt(top, 10), 6), 0.0009 * 72 * 24, 1e-12);

        // The other nodes, every foot: the moment of the reaction of the nearer support.
        const double ra = left / 10, rb = 150 - ra;
        for (int x = 0; x <= 20; ++x) {
            if (x == 10) continue;
            const double m = x < 10 ? ra * x : rb * (20 - x);
            const FlexureDesign f = TheDesign().DesignFlexure(72, 21, m * 12000);
            r.SetCurrentSheet(Sheet(bot));
            EXPECT_NEAR(r.CellNumber(RowAt(bot, x), 6), f.AsReq, 1e-9 * f.AsReq) << x;
        }
    }
}

// Fault: a column sharing a node kept its loads 0.004 ft inside the next element, so the jump of
// its moment lay at no element end: the steel and the diagram missed it. The strip above with the
// column at 10.004 ft: beside a section end at 10 ft it shares that node, where its loads now
// act, so the steel is designed for 780 kip-ft exactly as with the column at 10 ft (45 #4,
// 8.99366 in²); on one section the interval point 10 gives way to the column's own node, and the
// steel there is within 1 % of it. Either way the moment diagram jumps by the factored 60 kip-ft
// at the column's node.
TEST_F(ColumnMoments, AColumnAHairFromANodeCarriesItsMomentAtTheNodeStandingForIt) {
    const char* bot = "Bot Longitudinal Steel";
    struct Case {
        const char* what;
        std::vector<Row> sections;
        double node;
    };
    const Case cases[] = {
        {"beside a section end", {{"6", "6", "24", "10"}, {"6", "6", "24", "10"}}, 10},
        {"beside an interval point", {{"6", "6", "24", "20"}}, 10.004},
    };
    for (const Case& c : cases) {
        for (const char* moment : {"40", "-40"}) {
            SCOPED_TRACE(std::string(c.what) + ", moment " + moment);
            BareModel({{"6", "6", "24", "20"}}, 1);
            SetRows("Sections", c.sections);
            SetParam("vSpringFlags", "0");
            SetRows("Columns", {{"18", "18", "10.004"}});
            SetRows("Supports", {{"0", "Pinned", "0", "0"}, {"20", "Pinned", "0", "0"}});
            SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"P", "TRUE"}});
            SetRows("Combinations", {{"C1"},
                                     {"TRUE"},
                                     {"Selfweight"},
                                     {"FALSE"},
                                     {"1.0000"},
                                     {"P"},
                                     {"TRUE"},
                                     {"1.5000"}});
            SetRows("PointLoads", {{"P", "TRUE", "-100", moment, "10.004"}});
            RunFromMenu();
            EXPECT_TRUE(platform.prompter.shown.empty());

            const double left = MomentLeftOf("C1", c.node), right = MomentRightOf("C1", c.node);
            EXPECT_NEAR(std::fabs(left - right), 60, 1e-9 * 60);
            const int row = RowAt(bot, c.node);
            ASSERT_GT(row, 0);
            Book& r = report();
            r.SetCurrentSheet(Sheet(bot));
            EXPECT_NEAR(r.CellNumber(row, 6), 8.993660, c.node == 10 ? 1e-6 : 0.01 * 8.99366);
            EXPECT_EQ(r.CellText(row, 9), "Pass");

            // The diagram's two points at the node: the end of the element left of it and the
            // start of the one right of it.
            const int sheet = plot().SheetIndex("Moment");
            std::vector<double> at;
            for (int i = 1; i <= plot().SheetLastUsedRow(sheet); ++i)
                if (std::fabs(plot().SheetCellNumber(sheet, i, 1) - c.node) < 1e-9)
                    at.push_back(plot().SheetCellNumber(sheet, i, 2));
            ASSERT_EQ(at.size(), 2u);
            EXPECT_NEAR(std::fabs(at[0] - at[1]), 60, 1e-9 * 60);
        }
    }
}

// The template converted to SI with column 1 at the round centre 1.83 m, 1.2 mm from the
// interval point 1.8288 m, carrying LL4 -500 kN and 150 kNm: the point gives way to the column's
// own node, and the largest bottom steel required is within 1 % of that with the column at
// 1.8288 m, on the grid's node (it was 24.31 cm² against 31.30 when the loads missed the node).
TEST_F(ColumnMoments, ARoundMetricCentreBesideAnIntervalPointIsDesignedAtItsNode) {
    const char* bot = "Bot Longitudinal Steel";
    double largest[2] = {0, 0};
    const char* centres[] = {"1.83", "1.8288"};
    for (int v = 0; v < 2; ++v) {
        SCOPED_TRACE(centres[v]);
        LoadBuiltinBook(project(), kProjectTemplateBook);
        Book& p = project();
        ConvertSystemUnits(p, 1);
        SetCellInt(p, "vSystem", 1);
        const int columns = p.SheetIndex("Columns"), loads = p.SheetIndex("PointLoads");
        p.SetSheetCellEntry(columns, 1, 3, centres[v]);
        for (int c = 1; c <= 5; ++c)
            p.SetSheetCellEntry(loads, 1, c, Row{"LL4", "TRUE", "-500", "150", centres[v]}[c - 1]);
        RunFromMenu();
        EXPECT_TRUE(platform.prompter.shown.empty());
        const std::vector<double> x = TableColumn(ReportEngine()->GetX(), 1);
        EXPECT_EQ(std::count(x.begin(), x.end(), 1.8288), v);
        EXPECT_EQ(std::count(x.begin(), x.end(), std::stod(centres[v])), 1);
        Book& r = report();
        r.SetCurrentSheet(Sheet(bot));
        for (int i = 13; i <= r.LastUsedRow() && r.Value(i, 2).IsNumber(); ++i)
            largest[v] = std::max(largest[v], r.CellNumber(i, 6));
    }
    EXPECT_NEAR(largest[0], largest[1], 0.01 * largest[1]);
}

}  // namespace
