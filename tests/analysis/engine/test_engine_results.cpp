// Result tables, queries, the load summary and the tension-spring release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "EngineModels.h"
#include "analysis/engine/feEngine.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"

using namespace fundara;
using namespace fundara::test;

namespace {

std::size_t LineCount(const std::string& text) { return TableRows(text).size(); }

}  // namespace

TEST(EngineResults, TablesOfTwoElements) {
    Model m = Strip(10, 2, 518400, 1.5, 400, 4);
    m.loads[1] = {0, -50, 8};
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    const auto mf = TableRows(e.MemberForces(1));
    ASSERT_EQ(mf.size(), 4u);
    for (const auto& r : mf) EXPECT_EQ(r.size(), 6u);
    EXPECT_EQ(mf[0][0], "1");
    EXPECT_EQ(mf[0][1], "1");
    EXPECT_EQ(mf[0][2], "0");
    EXPECT_EQ(mf[1][0], " ");  // a single blank first field
    EXPECT_EQ(mf[1][1], "2");
    EXPECT_EQ(mf[1][2], "5");
    EXPECT_EQ(mf[3][1], "3");
    EXPECT_EQ(LineCount(e.GetX2()), 4u);
    EXPECT_EQ(TableColumn(e.GetX2(), 1), (std::vector<double>{0, 5, 5, 10}));
    EXPECT_EQ(LineCount(e.GetMz2(1)), 3u);
    EXPECT_EQ(LineCount(e.GetFY(1)), 4u);
    EXPECT_EQ(LineCount(e.GetMZ(1)), 4u);
    EXPECT_EQ(LineCount(e.GetVx(1)), 4u);
    EXPECT_EQ(LineCount(e.GetYDisp(1)), 3u);
    EXPECT_EQ(TableColumn(e.GetX(), 1), (std::vector<double>{0, 5, 10}));
    // The derived lists are the member forces rearranged.
    const auto fy = TableColumn(e.GetFY(1), 1), mz = TableColumn(e.GetMZ(1), 1),
               vx = TableColumn(e.GetVx(1), 1);
    const auto nm = TableColumn(e.GetMz2(1), 1);
    EXPECT_EQ(fy[0], TableNumber(mf[0][4]));
    EXPECT_EQ(fy[1], TableNumber(mf[1][4]));
    EXPECT_EQ(mz[3], TableNumber(mf[3][5]));
    EXPECT_EQ(vx[0], -TableNumber(mf[0][4]));
    EXPECT_EQ(vx[1], TableNumber(mf[1][4]));
    EXPECT_EQ(nm[1], -TableNumber(mf[2][5]));
    EXPECT_EQ(nm[2], TableNumber(mf[3][5]));
    // Equilibrium of each element: the end moments at the middle node balance the applied 8.
    EXPECT_NEAR(TableNumber(mf[1][5]) + TableNumber(mf[2][5]), 8, 1e-9);
    ExpectStatics(m, e);
}

// Member forces are reduced by the equivalent end forces: a fixed-fixed element carrying a
// uniform load has the classic end moments w L^2 / 12 and shears w L / 2.
TEST(EngineResults, EquivalentEndForcesAreSubtracted) {
    const double w = -6, L = 8;
    Model m;
    m.E = 518400;
    m.AddNode(0);
    m.AddNode(L);
    m.AddElement(1, 2, 0, 1);
    m.restraints[0] = {"FALSE", "0", "0"};
    m.restraints[1] = {"FALSE", "0", "0"};
    AddUniformLoad(m, w);
    feEngine e;
    m.Load(e);
    m.Solve(e);
    const auto mf = TableRows(e.MemberForces(1));
    EXPECT_NEAR(TableNumber(mf[0][4]), -w * L / 2, 1e-12);       // F2 up at end i
    EXPECT_NEAR(TableNumber(mf[0][5]), -w * L * L / 12, 1e-12);  // F3 counterclockwise (hogging)
    EXPECT_NEAR(TableNumber(mf[1][4]), -w * L / 2, 1e-12);
    EXPECT_NEAR(TableNumber(mf[1][5]), w * L * L / 12, 1e-12);
    ExpectStatics(m, e);
}

TEST(EngineResults, UnfactoredAnalysesFollowTheFactored) {
    Model m = Strip(10, 5, 518400, 1, 400, 4);
    feEngine e;
    m.Load(e);
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 1; c <= 3; ++c) {
            m.loads[2][1] = -10.0 * c * (pass == 0 ? 1.4 : 1.0);
            m.Solve(e, pass == 0);
            ExpectStatics(m, e, e.GetNumOfAnalysis());
        }
    EXPECT_EQ(e.GetNumOfAnalysis(), 6);
    EXPECT_EQ(TableRows(e.Displacements(3))[0].size(), 5u);
    EXPECT_EQ(TableRows(e.Displacements(4))[0].size(), 3u);
    EXPECT_EQ(TableRows(e.Reactions(5))[0].size(), 3u);
    EXPECT_EQ(TableRows(e.Pressures(6))[0].size(), 3u);
    EXPECT_EQ(TableRows(e.Pressures(2))[0].size(), 4u);
    // Analysis 4 is the unfactored first combination: 1 / 1.4 of analysis 1.
    EXPECT_NEAR(TableColumn(e.GetYDisp(4), 1)[2] * 1.4, TableColumn(e.GetYDisp(1), 1)[2], 1e-15);
    EXPECT_THROW(e.Displacements(7), FundaraError);
    EXPECT_THROW(e.GetMz2(0), FundaraError);
    e.ClearResultTables();
    EXPECT_THROW(e.Displacements(1), FundaraError);
    EXPECT_THROW(e.MemberForces(1), FundaraError);
    EXPECT_NO_THROW(e.GetYDisp(6));  // the other lists stay
    EXPECT_NO_THROW(e.GetSummary(6));
}

TEST(EngineResults, NodeQueries) {
    Model m = Strip(10, 4, 518400, 1, 400, 4);
    m.y = {0, 1, 2, 3, 4};
    feEngine e;
    e.StartEngine();
    e.Nodes(m.NodesText());
    e.Restraints(m.RestraintsText());
    // Before any analysis: node data and positions, but no element end positions.
    EXPECT_EQ(TableColumn(e.GetX(), 1), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
    EXPECT_EQ(TableRows(e.NodeProperties())[3][2], "3");
    EXPECT_THROW(e.GetX2(), FundaraError);
    EXPECT_EQ(e.PosNode(3), 3);
    EXPECT_EQ(e.PosNode(99), 6);  // n + 1
    EXPECT_EQ(e.TranslateNode(4), 4);
    EXPECT_THROW(e.TranslateNode(99), FundaraError);
    EXPECT_EQ(e.GetNumOfNodes(), 5);
    EXPECT_THROW(e.GetSummary(1), FundaraError);
}

TEST(EngineResults, ZeroContactAreaFailsPressures) {
    Model m = Strip(10, 4, 518400, 1, 400, 4);
    m.area[2] = 0;
    m.loads[2][1] = -10;
    feEngine e;
    m.Load(e);
    e.NodalForces(Model::Rows3(m.loads));
    e.ElementEqForces(Model::Rows3(m.eq));
    e.CalcStiffMatrix();
    e.SolveEquations();
    e.WriteReactions(true);
    EXPECT_THROW(e.WritePressures(true), FundaraError);
    EXPECT_THROW(e.Pressures(1), FundaraError);  // nothing written
    EXPECT_FALSE(e.Error());
}

// Load summary: sum of Fy, resultant position, moment sum, sum of Mz, stability ratio.
TEST(EngineResults, LoadSummary) {
    struct Case {
        std::vector<std::array<double, 3>> loads;  // at x = 0, 5, 10
        std::array<double, 5> want;
    };
    const Case cases[] = {
        // no moment: sum of Mz 0.0001, reference x = 0
        {{{0, -10, 0}, {0, -20, 0}, {0, -30, 0}}, {-60, -400.0 / -60, -400, 0.0001, 400 / 0.0001}},
        // negative sum of Mz: moments about the last node
        {{{0, -10, 0}, {0, -20, -50}, {0, -30, 0}}, {-60, 200.0 / -60, 200, -50, 4}},
        // positive sum of Mz: about x = 0
        {{{0, -10, 20}, {0, -20, 0}, {0, -30, 0}}, {-60, -400.0 / -60, -400, 20, 20}},
        // Fy summing to 0: the resultant is the moment over 0.0001
        {{{0, 10, 0}, {0, 0, 0}, {0, -10, 0}}, {0.0001, -100 / 0.0001, -100, 0.0001, 100 / 0.0001}},
    };
    for (const auto& c : cases) {
        Model m = Strip(10, 2, 518400, 1, 400, 4);
        m.loads = c.loads;
        feEngine e;
        m.Load(e);
        e.NodalForces(Model::Rows3(m.loads));
        const auto s = TableColumn(e.GetSummary(1), 1);
        ASSERT_EQ(s.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(s[k], c.want[k], 1e-12 * std::fabs(c.want[k])) << k;
        EXPECT_EQ(e.GetStabilityRatio(1), s[4]);
        EXPECT_THROW(e.GetStabilityRatio(2), FundaraError);
    }
}

namespace {

// A stiff strip, 10 ft long and 4 ft wide, on springs ks B meshed at 0.1 ft, loaded by P at
// x = 7.5 ft: a rigid strip loaded outside its middle third lifts on the far side. EI is 100
// times that of a 2 ft concrete strip; element entries of 1E12 leave the reactions (sums of
// K u) good to about 1E-5 of the largest.
constexpr double kStiffTol = 1e-4;
Model LiftingStrip(bool generate, bool allow) {
    const double B = 4, ks = 100;
    Model m = Strip(10, 100, 5.184e7, B * 8.0 / 12, ks * B, B);
    m.loads[75][1] = -100;
    m.generateSprings = generate;
    m.allowTension = allow;
    return m;
}

}  // namespace

TEST(EngineTension, ReleasedSpringsGiveTheRigidStripPressures) {
    ScopedNotices scoped;
    const double P = 100, B = 4, L = 10, e0 = 7.5 - L / 2;
    const double contact = 3 * (L / 2 - e0);  // from the loaded end
    const double pmax = 2 * P / (3 * B * (L / 2 - e0));
    EXPECT_NEAR(pmax, 6.667, 0.001);

    Model m = LiftingStrip(true, true);
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    EXPECT_GE(scoped.notices->removedShown, 1);
    EXPECT_TRUE(scoped.notices->unstable.empty());
    const auto P2 = TableRows(e.Pressures(1));
    double maxp = 0;
    for (std::size_t k = 0; k < m.n(); ++k) {
        const double p = TableNumber(P2[k][3]);
        maxp = std::max(maxp, p);
        EXPECT_GE(p, -kStiffTol) << "no tension left at " << m.x[k];
        const bool inContact = p > 1e-3;
        if (m.x[k] < L - contact - 0.15) {
            EXPECT_FALSE(inContact) << m.x[k];
        }
        if (m.x[k] > L - contact + 0.15) {
            EXPECT_TRUE(inContact) << m.x[k];
        }
    }
    EXPECT_LT(std::fabs(maxp - pmax) / pmax, 0.01) << maxp;
    ExpectStatics(m, e, 1, kStiffTol, 1e-8, true);

    // Without release (either flag off) the far end pulls.
    for (auto flags : {std::pair{true, false}, std::pair{false, true}}) {
        ScopedNotices quiet;
        Model f = LiftingStrip(flags.first, flags.second);
        feEngine e2;
        f.Load(e2);
        f.Solve(e2);
        ASSERT_FALSE(e2.Error());
        EXPECT_LT(TableNumber(TableRows(e2.Pressures(1))[0][3]), 0);
        EXPECT_EQ(quiet.notices->removedShown, 0);
        ExpectStatics(f, e2, 1, kStiffTol, 1e-8);
    }
}

// A released node loses all three springs; its horizontal spring no longer holds it, and a
// prescribed rotation stays prescribed.
TEST(EngineTension, ReleasedNodeLosesAllSprings) {
    ScopedNotices scoped;
    Model m = LiftingStrip(true, true);
    for (auto& s : m.springs) s[0] = 50;  // horizontal springs everywhere
    m.loads[0][0] = 5;                    // pushes the lifted end sideways
    m.loads[100][0] = 5;                  // and the loaded end
    m.restraints[1][2] = "-0.01";
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    const auto D = TableRows(e.Displacements(1));
    ASSERT_GT(TableNumber(D[1][3]), 0);           // lifted, released
    EXPECT_EQ(TableNumber(D[0][2]), 5.0);         // diagonal 1.0 once the spring is gone
    EXPECT_EQ(TableNumber(D[100][2]), 5.0 / 50);  // still on its spring
    EXPECT_EQ(TableNumber(D[1][4]), -0.01);
}

// The notices: once per release while not ticked, cleared by StartEngine; the unstable notice
// carries the analysis index.
TEST(EngineTension, Notices) {
    ScopedNotices scoped;
    auto& n = *scoped.notices;
    // A strip on springs lifted everywhere by an upward load becomes unstable.
    Model up = Strip(10, 10, 518400, 1, 400, 4);
    up.generateSprings = up.allowTension = true;
    feEngine e;
    up.Load(e);
    EXPECT_EQ(n.cleared, 1);  // StartEngine
    for (int c = 1; c <= 3; ++c) {
        up.loads[5][1] = c == 3 ? 30 : -30;
        up.Solve(e);
        ASSERT_FALSE(e.Error()) << c;
    }
    EXPECT_EQ(n.unstable, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(n.removedShown, 1);
    // The engine keeps which analyses stopped unstable.
    EXPECT_FALSE(e.IsUnstable(1));
    EXPECT_FALSE(e.IsUnstable(2));
    EXPECT_TRUE(e.IsUnstable(3));
    EXPECT_THROW(e.IsUnstable(0), FundaraError);
    EXPECT_THROW(e.IsUnstable(4), FundaraError);
    // After an unstable stop the reported solution still has the springs just released.
    ExpectStatics(up, e, 3);
    // A new run on the same engine numbers its analyses from 1 again, each stable until it
    // stops unstable.
    e.StartEngine();
    up.loads[5][1] = -30;
    for (int c = 1; c <= 3; ++c) up.Solve(e);
    EXPECT_FALSE(e.IsUnstable(3));

    // Ticked: later removals show nothing until StartEngine.
    n.ticked = true;
    Model lift = LiftingStrip(true, true);
    feEngine e2;
    lift.Load(e2);
    EXPECT_FALSE(n.ticked);
    n.ticked = true;
    lift.Solve(e2);
    lift.Solve(e2);
    EXPECT_EQ(n.removedShown, 1);
    e2.StartEngine();
    lift.Solve(e2);
    EXPECT_GE(n.removedShown, 2);
}

// The stability test after a release: unstable unless two nodes hold the strip vertically (a
// vertical spring kept or a numeric vertical restraint), or one does and a rotation is
// prescribed; a node without either holds nothing. Every row lifts the whole strip with an
// upward load at its middle.
TEST(EngineTension, StabilityTest) {
    struct Case {
        const char* what;
        std::vector<std::size_t> restrained;  // restraint y "0" (or "0.25" below)
        const char* value;
        std::vector<std::size_t> noSpring;
        std::vector<std::int32_t> unstable;
        bool error;
    };
    const Case cases[] = {
        // the pin stays down, keeps its spring: one node left
        {"one support", {0}, "0", {}, {1}, false},
        // both supports lifted 0.25 lose their springs too: no node left, but two supports
        {"two supports", {0, 10}, "0.25", {}, {}, false},
        // the two ends have no spring: nothing holds the strip once the others are released
        {"springless ends", {}, "0", {0, 10}, {1}, false},
    };
    for (const auto& c : cases) {
        ScopedNotices scoped;
        Model m = Strip(10, 10, 518400, 1, 400, 4);
        m.generateSprings = m.allowTension = true;
        for (std::size_t k : c.restrained) m.restraints[k][1] = c.value;
        for (std::size_t k : c.noSpring) m.springs[k][1] = 0;
        m.loads[5][1] = 30;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        EXPECT_EQ(scoped.notices->removedShown, 1) << c.what;
        EXPECT_EQ(scoped.notices->unstable, c.unstable) << c.what;
        EXPECT_EQ(e.Error(), c.error) << c.what;
        EXPECT_EQ(e.IsUnstable(1), !c.unstable.empty()) << c.what;
    }
}

// Springs removed over part of the strip (no spring at x = 2 and 3, release on): an upward
// load lifts every spring left and stops that analysis unstable; the next analysis, a
// downward load, gives the same numbers as an engine that solved it alone.
TEST(EngineTension, RemovedSpringsLiftedStopUnstableAndTheNextAnalysisIsUntouched) {
    auto footing = [] {
        Model m = Strip(5, 5, 518400, 1, 400, 4);
        m.generateSprings = m.allowTension = true;
        m.springs[2][1] = m.springs[3][1] = 0;
        return m;
    };
    auto solved = [&](const std::vector<double>& lines, feEngine& e) {
        Model m = footing();
        m.Load(e);
        for (double q : lines) {
            Model c = footing();
            AddUniformLoad(c, q);
            c.Solve(e);
        }
    };
    ScopedNotices scoped;
    feEngine both, alone;
    solved({10, -10}, both);
    EXPECT_EQ(scoped.notices->unstable, (std::vector<std::int32_t>{1}));
    ASSERT_FALSE(both.Error());
    ASSERT_EQ(both.GetNumOfAnalysis(), 2);
    EXPECT_TRUE(both.IsUnstable(1));
    EXPECT_FALSE(both.IsUnstable(2));
    solved({-10}, alone);
    ASSERT_FALSE(alone.Error());
    EXPECT_FALSE(alone.IsUnstable(1));
    EXPECT_EQ(both.Displacements(2), alone.Displacements(1));
    EXPECT_EQ(both.MemberForces(2), alone.MemberForces(1));
    EXPECT_EQ(both.Reactions(2), alone.Reactions(1));
    EXPECT_EQ(both.Pressures(2), alone.Pressures(1));
    // Statics: the four springs carry the 50 of the downward load.
    double sum = 0;
    for (double ry : TableColumn(alone.Reactions(1), 3)) sum += ry;
    EXPECT_NEAR(sum, 50, 1e-9);
    // The unstable analysis reports the solution that still held its springs.
    Model up = footing();
    AddUniformLoad(up, 10);
    ExpectStatics(up, both, 1);
}

// A strip fixed at one end (vertical and rotational restraint, no spring there) whose springs
// an upward load at the free end lifts stands as a cantilever: not unstable, its tip deflection
// P L^3 / (3 E I).
TEST(EngineTension, FixedEndStandsAsACantilever) {
    ScopedNotices scoped;
    const double L = 10, P = 30, E = 518400, I = 1;
    Model m = Strip(L, 10, E, I, 400, 4);
    m.generateSprings = m.allowTension = true;
    m.restraints[0] = {"FALSE", "0", "0"};
    m.springs[0][1] = 0;
    m.loads[10][1] = P;
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    EXPECT_GE(scoped.notices->removedShown, 1);
    EXPECT_TRUE(scoped.notices->unstable.empty());
    EXPECT_FALSE(e.IsUnstable(1));
    const auto dy = TableColumn(e.GetYDisp(1), 1);
    EXPECT_NEAR(dy.back(), P * L * L * L / (3 * E * I), 1e-12);
    const auto ry = TableColumn(e.Reactions(1), 3);
    for (std::size_t i = 1; i < ry.size(); ++i) EXPECT_NEAR(ry[i], 0, 1e-9);
}

TEST(EngineTension, StableCases) {
    ScopedNotices scoped;
    auto& n = *scoped.notices;
    {  // two pinned supports: never unstable, however many springs go
        Model m = Strip(10, 10, 518400, 1, 400, 4);
        m.generateSprings = m.allowTension = true;
        m.restraints[0][1] = "0";
        m.restraints[10][1] = "0";
        m.springs[0][1] = m.springs[10][1] = 0;
        m.loads[5][1] = 30;  // lifts every spring
        feEngine e;
        m.Load(e);
        m.Solve(e);
        ASSERT_FALSE(e.Error());
        EXPECT_TRUE(n.unstable.empty());
        EXPECT_EQ(n.removedShown, 1);
        for (double ry : TableColumn(e.Reactions(1), 3)) EXPECT_LE(ry, 1e-9);
        ExpectStatics(m, e, 1, 1e-9, 1e-9, true);
    }
    {  // nothing moves: Dy = 0 is not tension
        Model m = Strip(10, 10, 518400, 1, 400, 4);
        m.generateSprings = m.allowTension = true;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        EXPECT_EQ(n.removedShown, 1);
        EXPECT_TRUE(n.unstable.empty());
        for (double dy : TableColumn(e.GetYDisp(1), 1)) EXPECT_EQ(dy, 0);
    }
    {  // two loads: a smaller lifted zone
        Model m = LiftingStrip(true, true);
        m.loads[75][1] = -100;
        m.loads[50][1] = -100;  // resultant at 6.25: lifts a smaller zone
        feEngine e;
        m.Load(e);
        m.Solve(e);
        ASSERT_FALSE(e.Error());
        EXPECT_TRUE(n.unstable.empty());
        ExpectStatics(m, e, 1, kStiffTol, 1e-8, true);
    }
}

// The number form of every result query holds, field by field, what its text reads: the
// numbers as NumTextValue reads them, the single blank of the member forces as an entry.
TEST(EngineResults, NumberFormsReadAsTheirTexts) {
    Model m = Strip(10, 4, 518400, 1.5, 400, 4);
    m.loads[2] = {1.25, -50.123456789, 8.5};
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    using Text = std::string (feEngine::*)(std::int32_t) const;
    using Numbers = void (feEngine::*)(std::int32_t, NumberTable&) const;
    const std::vector<std::pair<Text, Numbers>> queries = {
        {&feEngine::Displacements, &feEngine::Displacements},
        {&feEngine::MemberForces, &feEngine::MemberForces},
        {&feEngine::Reactions, &feEngine::Reactions},
        {&feEngine::Pressures, &feEngine::Pressures},
        {&feEngine::GetYDisp, &feEngine::GetYDisp},
        {&feEngine::GetFY, &feEngine::GetFY},
        {&feEngine::GetMZ, &feEngine::GetMZ},
        {&feEngine::GetMz2, &feEngine::GetMz2},
        {&feEngine::GetVx, &feEngine::GetVx}};
    auto same = [](const std::string& text, const NumberTable& t) {
        const auto rows = TableRows(text);
        ASSERT_EQ(static_cast<int>(rows.size()), t.rows);
        std::size_t k = 0, entry = 0;
        for (const auto& row : rows) {
            ASSERT_EQ(static_cast<int>(row.size()), t.cols);
            for (const std::string& field : row) {
                if (entry < t.texts.size() && t.texts[entry].first == k) {
                    EXPECT_EQ(t.texts[entry++].second, field);
                } else {
                    const auto v = ParseNumber(field);
                    ASSERT_TRUE(v.has_value()) << field;
                    EXPECT_EQ(std::memcmp(&*v, &t.values[k], sizeof(double)), 0) << field;
                }
                ++k;
            }
        }
        EXPECT_EQ(entry, t.texts.size());
    };
    NumberTable t;
    for (const auto& [text, numbers] : queries) {
        (e.*numbers)(1, t);
        same((e.*text)(1), t);
    }
    e.MemberForces(1, t);
    EXPECT_EQ(t.texts.size(), 4u);  // one blank per element
    e.GetX(t);
    same(e.GetX(), t);
    e.GetX2(t);
    same(e.GetX2(), t);
}
