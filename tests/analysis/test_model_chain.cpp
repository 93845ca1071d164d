// The whole model chain on the project template, solved by the engine in the order of the
// analysis run: every active combination balances its factored loads.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "TemplateLoads.h"
#include "analysis/GeometryFunc.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
#include "support/ModelRun.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// The template: one section 14 ft long, 7 ft wide, 24 in thick, nodes every foot, soil
// springs with release in tension; combinations DLLL and DLLLWLD active. Its loads by hand
// (TemplateLoads) take the offsets the load build drew.
Total Factored(const Factors& factors) {
    return TemplateLoads(factors, LoadStartOffset(), LoadEndOffset());
}

class Chain : public ModelTest {};

TEST_F(Chain, TemplateProjectSolvesBothActiveCombinations) {
    Book& p = project();
    feEngine e;
    InputEngineSettings(e, p);

    EXPECT_TRUE(CheckLocations());
    e.Nodes(BuildNodeCoordinates());
    ASSERT_EQ(NodeCount(), 17);
    InputElementsAndSupports(e);
    BuildLoadCases();
    ASSERT_FALSE(LoadOutOfBounds());
    ASSERT_TRUE(HasActiveCombination());
    BuildCombinations(true);
    PrepareSolution(e);
    SolveCombinations(e, true);
    ASSERT_FALSE(e.Error());
    ASSERT_EQ(e.GetNumOfAnalysis(), 2);
    EXPECT_EQ(CountActiveCombinations(), 2);

    ExpectBalance(e, 1, Factored(kDlll), true);
    ExpectBalance(e, 2, Factored(kDlllwld), true);

    // The punching-shear table: factored column loads by position.
    ASSERT_EQ(PointLoadPositions(), 2);
    EXPECT_EQ(Cell(kCombPointSheet, 1, 1), 4.25);
    EXPECT_NEAR(Cell(kCombPointSheet, 1, 3), 1.6 * -3.68 + 1.2 * -7.74, 1e-12);
    EXPECT_NEAR(Cell(kCombPointSheet, 2, 4), 1.0 * -4.76 + 1.2 * -8.61 + 1.6 * 18.24, 1e-12);
    EXPECT_TRUE(Value(kCombPointSheet, 1, 2).IsBlank());  // COMBINATION 1 is inactive

    // The unfactored pass on the same engine: analyses 3 and 4 with every factor 1.
    BuildLoadCases();
    BuildCombinations(false);
    SolveCombinations(e, false);
    ASSERT_FALSE(e.Error());
    ASSERT_EQ(e.GetNumOfAnalysis(), 4);
    ExpectBalance(e, 3, Factored(Unfactored(kDlll)), false);
    ExpectBalance(e, 4, Factored(Unfactored(kDlllwld)), false);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A simply supported span of a tapered section, without soil springs: a statically determinate
// beam, so the member end forces the engine returns are the beam's shears and moments by
// statics, whatever the stiffness. They check the signs of the fixed-end actions of every
// load kind (self weight, point force and moment inside an element, uniform, trapezoidal and
// pressure loads starting and ending inside elements).
TEST_F(Chain, SimpleSpanMemberForcesFollowStatics) {
    BareModel({{"4", "6", "24", "10"}}, 2.5);
    SetParam("vSpringFlags", "0");
    SetRows("Supports", {{"0", "Pinned", "0", "0"}, {"10", "Pinned", "0", "0"}});
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"A", "TRUE"}});
    SetRows("Combinations",
            {{"C1"}, {"TRUE"}, {"Selfweight"}, {"TRUE"}, {"1.0000"}, {"A"}, {"TRUE"}, {"1.5000"}});
    SetRows("PointLoads", {{"A", "TRUE", "-7", "2", "3.3"}, {"A", "TRUE", "4", "0", "7.5"}});
    SetRows("UniformLoads", {{"A", "TRUE", "-1.5", "1", "8.2"}});
    SetRows("TrapezoidalLoads", {{"A", "TRUE", "-0.5", "-2.5", "2.2", "9"}});
    SetRows("PressureLoads", {{"A", "TRUE", "-0.25", "0.6", "6"}});

    Book& p = project();
    feEngine e;
    e.StartEngine();
    e.ModulusOfElasticity(ToStdValue(p, "vEs", GetCellSingle(p, "vEs")));
    e.MemberType("BEAM");
    e.GenerateSprings(false);
    e.AllowTension(false);
    e.Nodes(BuildNodeCoordinates());
    ASSERT_EQ(NodeCount(), 5);
    InputElementsAndSupports(e);
    BuildLoadCases();
    ASSERT_FALSE(LoadOutOfBounds());
    BuildCombinations(true);
    PrepareSolution(e);
    SolveCombinations(e, true);
    ASSERT_FALSE(e.Error());

    // The factored loads: upward forces P at xp, clockwise moments, linear line loads.
    struct Linear {
        double wa, wb, a, b;
    };
    const double f = 1.5, a0 = LoadStartOffset(), b0 = LoadEndOffset();
    const double sw = -2 * 0.15;  // per ft of width: 2 ft thick, 0.15 kip/ft³
    const std::vector<std::pair<double, double>> forces = {{f * -7, 3.3}, {f * 4, 7.5}};
    const std::vector<std::pair<double, double>> moments = {{f * 2, 3.3}};
    const std::vector<Linear> lines = {
        {sw * 4, sw * 6, 0, 10},  // self weight on the taper from 4 to 6 ft
        {f * -1.5, f * -1.5, 1 + a0, 8.2 - b0},
        {f * -0.5, f * -2.5, 2.2 + a0, 9 - b0},
        {f * -0.25 * (4 + 0.2 * (0.6 + a0)), f * -0.25 * (4 + 0.2 * (6 - b0)), 0.6 + a0, 6 - b0},
    };
    // Shear V (upward force left of x) and sagging moment M at x of the loads left of x,
    // each line load integrated by three Gauss points (exact for these quadratics).
    auto leftOf = [&](double x, double& V, double& M) {
        V = 0;
        M = 0;
        for (const auto& [P, xp] : forces)
            if (xp < x) V += P, M += P * (x - xp);
        for (const auto& [Mo, xm] : moments)
            if (xm < x) M += Mo;
        for (const Linear& l : lines) {
            const double hi = std::min(x, l.b);
            if (hi <= l.a) continue;
            const double g[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)},
                         gw[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
            for (int k = 0; k < 3; ++k) {
                const double t = (l.a + hi) / 2 + (hi - l.a) / 2 * g[k];
                const double w = l.wa + (l.wb - l.wa) * (t - l.a) / (l.b - l.a);
                V += gw[k] * (hi - l.a) / 2 * w;
                M += gw[k] * (hi - l.a) / 2 * w * (x - t);
            }
        }
    };
    // Reactions: no force and no moment beyond the right end.
    double Vall = 0, Mall = 0;
    leftOf(10.5, Vall, Mall);
    const double Rb = (Mall - 10.5 * Vall) / 10;
    const double Ra = -Vall - Rb;
    auto sagging = [&](double x) {
        double V = 0, M = 0;
        leftOf(x, V, M);
        return Ra * x + M;
    };
    // Element end forces: rows of (shear, moment) at the start and at the end of each element.
    const std::vector<double> fy = TableColumn(e.GetFY(1), 1), mz = TableColumn(e.GetMZ(1), 1);
    const std::vector<double> x2 = TableColumn(e.GetX2(), 1);
    ASSERT_EQ(mz.size(), 8u);
    const double tol = 1e-9;
    for (std::size_t k = 0; k < 8; ++k) {
        const double x = x2[k];
        SCOPED_TRACE("element end at x = " + std::to_string(x));
        // The start end carries minus the sagging moment, the end end plus it.
        EXPECT_NEAR(mz[k], (k % 2 == 0 ? -1 : 1) * sagging(x), tol);
        double V = 0, M = 0;
        leftOf(x + (k % 2 == 0 ? 1e-12 : -1e-12), V, M);
        EXPECT_NEAR(fy[k], (k % 2 == 0 ? 1 : -1) * (Ra + V), tol);
    }
}

}  // namespace
