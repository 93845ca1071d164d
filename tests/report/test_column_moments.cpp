// The moment under a column: every column's centre is a node of the model, so the member forces
// report the moment there and the longitudinal steel is designed there; the reported moment is
// checked by statics against the reactions of the same analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ReportRunFixture.h"
#include "analysis/AnalysisRun.h"
#include "report/DesignSections.h"
#include "support/MenuRun.h"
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

    // The moment just left of x in the member forces of the combination named `name`: the
    // element ending at x, the row without a member number.
    double MomentLeftOf(const std::string& name, double x) {
        Book& r = report();
        r.SetCurrentSheet(Sheet("Member Forces"));
        bool inTable = false;
        for (int i = 1; i <= r.LastUsedRow(); ++i) {
            if (r.Value(i, 2).IsText() && r.CellText(i, 2) == name) inTable = true;
            if (inTable && r.Value(i, 4).IsNumber() && std::fabs(r.CellNumber(i, 4) - x) < 1e-9 &&
                r.CellText(i, 2) == " ")
                return r.CellNumber(i, 7);
        }
        ADD_FAILURE() << "no member force at x = " << x << " in " << name;
        return 0;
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

}  // namespace
