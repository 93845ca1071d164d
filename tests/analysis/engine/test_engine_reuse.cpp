// One engine solves many load vectors: the eliminated band of a set of released springs is
// reused by every later analysis that meets the same set. Each analysis must read exactly as
// the same load vector solved alone in a fresh engine, and hold statics.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EngineModels.h"
#include "analysis/engine/feEngine.h"
#include "workbook/common/Error.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// A strip of tapered sections (width and depth varying along it) on springs of the tributary
// width, a pinned support with a settlement, tension release on.
Model TaperedStrip(int count) {
    const double length = 12, k = 250;
    Model m;
    m.E = 518400;
    m.generateSprings = m.allowTension = true;
    const double h = length / count;
    auto width = [&](double x) { return 3 + 2 * x / length; };
    auto depth = [&](double x) { return 2 - 0.8 * x / length; };
    for (int i = 0; i <= count; ++i) {
        const double x = length * i / count;
        const double trib = (i == 0 || i == count) ? h / 2 : h;
        m.AddNode(x);
        m.springs.back() = {0, k * width(x) * trib, 0};
        m.area.back() = width(x) * trib;
    }
    for (int i = 1; i <= count; ++i) {
        const double x = (i - 0.5) * h;
        m.AddElement(i, i + 1, width(x) * depth(x), width(x) * std::pow(depth(x), 3) / 12);
    }
    m.restraints[static_cast<std::size_t>(count / 3)][1] = "-0.002";
    return m;
}

// Load vector c: a uniform load, a column load and moment, and for some an uplift at the
// right end whose size gives every lifting vector its own set of released springs.
void SetLoads(Model& m, int c) {
    for (auto& l : m.loads) l = {0, 0, 0};
    for (auto& q : m.eq) q = {0, 0, 0, 0, 0, 0};
    AddUniformLoad(m, -1.0 - 0.1 * c);
    const std::size_t col = m.n() / 4;
    m.loads[col][1] += -40.0 - 5 * c;
    m.loads[col][2] += 3.0 * (c % 3 - 1);
    if (c % 2 == 1) m.loads.back()[1] += 30.0 + 12 * c;
}

using Query = std::function<std::string(const feEngine&, std::int32_t)>;

const std::vector<std::pair<const char*, Query>>& Queries() {
    static const std::vector<std::pair<const char*, Query>> q = {
        {"Displacements", [](const feEngine& e, std::int32_t i) { return e.Displacements(i); }},
        {"MemberForces", [](const feEngine& e, std::int32_t i) { return e.MemberForces(i); }},
        {"Reactions", [](const feEngine& e, std::int32_t i) { return e.Reactions(i); }},
        {"Pressures", [](const feEngine& e, std::int32_t i) { return e.Pressures(i); }},
        {"GetYDisp", [](const feEngine& e, std::int32_t i) { return e.GetYDisp(i); }},
        {"GetFY", [](const feEngine& e, std::int32_t i) { return e.GetFY(i); }},
        {"GetMZ", [](const feEngine& e, std::int32_t i) { return e.GetMZ(i); }},
        {"GetMz2", [](const feEngine& e, std::int32_t i) { return e.GetMz2(i); }},
        {"GetVx", [](const feEngine& e, std::int32_t i) { return e.GetVx(i); }},
        {"GetSummary", [](const feEngine& e, std::int32_t i) { return e.GetSummary(i); }},
    };
    return q;
}

// Analysis i of `many` reads as analysis 1 of `alone`.
void ExpectSameTables(const feEngine& many, std::int32_t i, const feEngine& alone) {
    for (const auto& [name, query] : Queries())
        EXPECT_EQ(query(many, i), query(alone, 1)) << name << " of analysis " << i;
}

}  // namespace

// More sets of released springs than the engine keeps, then the first ones again: every
// analysis as in a fresh engine, statics to 1e-9.
TEST(EngineReuse, EveryAnalysisAsInAFreshEngine) {
    ScopedNotices scoped;
    Model m = TaperedStrip(60);
    feEngine e;
    m.Load(e);
    const std::vector<int> order = {0, 1, 2, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 0, 1, 2, 3, 1};
    for (std::size_t a = 0; a < order.size(); ++a) {
        SetLoads(m, order[a]);
        m.Solve(e, a < order.size() / 2);
        ASSERT_FALSE(e.Error());
        feEngine alone;
        m.Load(alone);
        m.Solve(alone, a < order.size() / 2);
        ASSERT_FALSE(alone.Error());
        const std::int32_t i = static_cast<std::int32_t>(a + 1);
        ExpectSameTables(e, i, alone);
        ExpectStatics(m, e, i, 1e-9, 1e-9, true);
    }
    EXPECT_EQ(e.GetX2(), [&] {
        feEngine alone;
        m.Load(alone);
        m.Solve(alone);
        return alone.GetX2();
    }());
    EXPECT_GT(scoped.notices->removedShown, 10);
}

// Springs and restraints passed again between analyses take effect from the next solution.
TEST(EngineReuse, InputBetweenAnalysesTakesEffect) {
    Model m = TaperedStrip(20);
    m.allowTension = false;
    SetLoads(m, 2);
    feEngine e;
    m.Load(e);
    m.Solve(e);
    for (auto& s : m.springs) s[1] *= 2;
    m.restraints[3][0] = "0.001";
    e.Springs(Model::Rows3(m.springs));
    e.Restraints(m.RestraintsText());
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    feEngine alone;
    m.Load(alone);
    m.Solve(alone);
    ExpectSameTables(e, 2, alone);
    EXPECT_NE(e.Displacements(1), e.Displacements(2));
    ExpectStatics(m, e, 2);
}

// A second SolveEquations on the same working arrays would solve a band already eliminated:
// the error flag, not a wrong solution.
TEST(EngineReuse, SecondSolveWithoutCalcStiffMatrixSetsErrorFlag) {
    Model m = TaperedStrip(10);
    SetLoads(m, 0);
    feEngine e;
    m.Load(e);
    e.NodalForces(Model::Rows3(m.loads));
    e.ElementEqForces(Model::Rows3(m.eq));
    e.CalcStiffMatrix();
    e.SolveEquations();
    ASSERT_FALSE(e.Error());
    e.SolveEquations();
    EXPECT_TRUE(e.Error());
    // Solving before any CalcStiffMatrix reaches arrays that do not exist.
    feEngine fresh;
    m.Load(fresh);
    fresh.NodalForces(Model::Rows3(m.loads));
    EXPECT_THROW(fresh.SolveEquations(), FundaraError);
}
