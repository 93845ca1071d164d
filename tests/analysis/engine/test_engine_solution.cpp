// The solution against closed forms of beam theory, statics and a dense solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "EngineModels.h"
#include "analysis/engine/feEngine.h"
#include "workbook/common/Error.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Dy of every node (in row order) of analysis i.
std::vector<double> Dy(const feEngine& e, int i = 1) { return TableColumn(e.GetYDisp(i), 1); }

// Vertical displacement of the node at position k (row order) from the displacement table.
double DyAt(const feEngine& e, std::size_t k, int i = 1) {
    return TableColumn(e.Displacements(i), 4)[k];
}

double RelErr(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace

// Finite free beam on springs (Hetenyi): 20 ft strip, 4 ft wide, 1.75 ft deep, ks = 215 kcf,
// 100 kip at mid-length, mesh 0.5 ft.
TEST(EngineSolution, FiniteBeamOnSpringsMatchesHetenyi) {
    const double E = 518400, B = 4, d = 1.75, I = B * d * d * d / 12, ks = 215, L = 20, P = 100;
    const double k = ks * B;
    const double lambda = std::pow(k / (4 * E * I), 0.25);
    const double a = lambda * L;
    const double den = std::sinh(a) + std::sin(a);
    const double wCentre = P * lambda / (2 * k) * (std::cosh(a) + std::cos(a) + 2) / den;
    const double mCentre = P / (4 * lambda) * (std::cosh(a) - std::cos(a)) / den;
    const double wEnd = 2 * P * lambda / k * std::cosh(a / 2) * std::cos(a / 2) / den;
    // The closed forms give the published values of this example.
    EXPECT_NEAR(I, 1.786458, 1e-6);
    EXPECT_NEAR(wCentre, 0.0079285, 1e-7);
    EXPECT_NEAR(wEnd, 0.0027234, 1e-7);
    EXPECT_NEAR(mCentre, 210.14, 0.01);

    Model m = Strip(L, 40, E, I, k, B);
    m.loads[20][1] = -P;
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    const auto dy = Dy(e);
    EXPECT_LT(RelErr(-dy[20], wCentre), 0.002) << dy[20];
    EXPECT_LT(RelErr(-dy[0], wEnd), 0.002) << dy[0];
    EXPECT_LT(RelErr(-dy[40], wEnd), 0.002) << dy[40];
    // Node moments: -F3 of every element, then F6 of the last; line 21 is the centre node.
    const auto mz = TableColumn(e.GetMz2(1), 1);
    ASSERT_EQ(mz.size(), 41u);
    EXPECT_LT(RelErr(mz[20], mCentre), 0.005) << mz[20];
    ExpectStatics(m, e);
}

// Simple beam on two pins, 10 ft, uniform load: 5 w L^4 / 384 E I at mid-span and w L^2 / 8.
TEST(EngineSolution, SimpleBeamUniformLoad) {
    const double E = 518400, I = 2.0, L = 10, w = -3.0;
    Model m = Strip(L, 10, E, I, 0, 4);
    m.restraints.front()[1] = "0";
    m.restraints.back()[1] = "0";
    AddUniformLoad(m, w);
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    const double ref = 5 * w * std::pow(L, 4) / (384 * E * I);
    EXPECT_LT(RelErr(DyAt(e, 5), ref), 1e-9);
    const auto mz = TableColumn(e.GetMz2(1), 1);
    EXPECT_LT(RelErr(mz[5], -w * L * L / 8), 1e-9);  // sagging moment positive
    // End shears: the reaction -wL/2 at each pin.
    const auto R = TableRows(e.Reactions(1));
    EXPECT_LT(RelErr(TableNumber(R[0][2]), -w * L / 2), 1e-9);
    EXPECT_LT(RelErr(TableNumber(R[10][2]), -w * L / 2), 1e-9);
    ExpectStatics(m, e);

    // A settlement s of the right pin adds s / 2 at mid-span and s / 10 per node, linearly.
    const double s = -0.01;
    Model settled = m;
    settled.restraints.back()[1] = NumToText(s);
    feEngine e2;
    settled.Load(e2);
    settled.Solve(e2);
    ASSERT_FALSE(e2.Error());
    const auto d1 = Dy(e), d2 = Dy(e2);
    for (std::size_t k = 0; k < d1.size(); ++k)
        EXPECT_NEAR(d2[k] - d1[k], s * m.x[k] / L, 1e-12) << k;
    EXPECT_EQ(d2.back(), s);  // a prescribed displacement comes out exactly
    ExpectStatics(settled, e2);
}

// Cantilever fixed at x = 0 with a tip load: P L^3 / 3 E I, tip rotation P L^2 / 2 E I.
TEST(EngineSolution, CantileverTipLoad) {
    const double E = 4.32e6, I = 0.5, L = 8, P = -12;
    Model m = Strip(L, 8, E, I, 0, 1);
    m.restraints.front() = {"FALSE", "0", "0"};
    m.loads.back()[1] = P;
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    const auto D = TableRows(e.Displacements(1));
    EXPECT_LT(RelErr(TableNumber(D.back()[3]), P * L * L * L / (3 * E * I)), 1e-9);
    EXPECT_LT(RelErr(TableNumber(D.back()[4]), P * L * L / (2 * E * I)), 1e-9);
    // Fixed-end moment -P L (hogging) in the reaction.
    const auto R = TableRows(e.Reactions(1));
    EXPECT_LT(RelErr(TableNumber(R[0][3]), -P * L), 1e-9);
    ExpectStatics(m, e);
}

// A node with a spring, a load and a prescribed vertical displacement v comes out exactly v;
// a released node keeps a prescribed rotation.
TEST(EngineSolution, PrescribedDisplacementIsExact) {
    for (double v : {0.0, -0.0123456789, 0.25}) {
        Model m = Strip(10, 10, 518400, 1.5, 860, 4);
        m.restraints[3][1] = NumToText(v);
        m.loads[3][1] = -500;
        m.loads[6][1] = -80;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        ASSERT_FALSE(e.Error());
        EXPECT_EQ(DyAt(e, 3), v);
        ExpectStatics(m, e);
    }
}

// The diagonal rule: a degree of freedom whose stiffness is below 0.0001 gets 1.0.
TEST(EngineSolution, SmallDiagonalsBecomeOne) {
    struct Case {
        double kx;
        double expectedDx;
    };
    // Fx = 1 on the node: Dx = 1 / diagonal.
    const Case cases[] = {{0.0001, 10000.0}, {-5, 1.0}, {0, 1.0}, {0.00009, 1.0}, {2.0, 0.5}};
    for (const auto& c : cases) {
        Model m = Strip(4, 4, 518400, 1, 100, 1);
        m.springs[2][0] = c.kx;
        m.loads[2][0] = 1;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        ASSERT_FALSE(e.Error());
        const auto dx = TableColumn(e.Displacements(1), 3);
        for (std::size_t k = 0; k < dx.size(); ++k)
            EXPECT_EQ(dx[k], k == 2 ? c.expectedDx : 0.0) << c.kx;
        ExpectStatics(m, e);
    }
}

// Singular models set the error flag, and their tables are not written; a stiff but
// well-posed strip is solved.
TEST(EngineSolution, SingularModelSetsErrorFlag) {
    {  // nothing holds the strip
        Model m = Strip(20, 40, 518400, 2, 0, 4);
        m.loads[10][1] = -100;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        EXPECT_TRUE(e.Error());
        EXPECT_THROW(e.Displacements(1), FundaraError);
        EXPECT_THROW(e.Reactions(1), FundaraError);
    }
    {  // one pin only: free to rotate about it
        Model m = Strip(10, 20, 518400, 2, 0, 4);
        m.restraints[10][1] = "0";
        m.loads[3][1] = -10;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        EXPECT_TRUE(e.Error());
    }
    {  // a negative spring makes a pivot negative
        Model m = Strip(10, 10, 1000, 1, 0, 1);
        m.restraints.front()[1] = "0";
        m.restraints.back()[1] = "0";
        m.springs[5][1] = -1e6;
        m.loads[5][1] = -1;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        EXPECT_TRUE(e.Error());
    }
    {  // 6 ft thick, 20 ft wide strip on soft soil (10 kcf), meshed at 0.1 ft
        const double E = 518400, B = 20, I = B * 216 / 12, k = 10 * B;
        Model m = Strip(30, 300, E, I, k, B);
        m.loads[100][1] = -500;
        m.loads[250][1] = -700;
        feEngine e;
        m.Load(e);
        m.Solve(e);
        ASSERT_FALSE(e.Error());
        // Nearly rigid: the settlement is close to that of a rigid strip.
        const auto dy = Dy(e);
        const double mean =
            std::accumulate(dy.begin(), dy.end(), 0.0) / static_cast<double>(dy.size());
        EXPECT_LT(RelErr(mean, -1200 / (k * 30)), 0.01);
        // Element entries of 2E12 times displacements of 0.02: reactions to about 1E-4 kip.
        ExpectStatics(m, e, 1, 1e-4, 1e-8);
    }
}

namespace {

// Dense reference: the same frame assembled in full from local stiffness matrices rotated
// as T' k T, springs added, prescribed degrees of freedom moved to the right-hand side,
// and the free ones solved by Gaussian elimination with partial pivoting.
std::vector<double> DenseSolution(const Model& m) {
    const std::size_t N = 3 * m.n();
    std::vector<std::vector<double>> K(N, std::vector<double>(N, 0.0));
    for (std::size_t e = 0; e < m.elements.size(); ++e) {
        const std::size_t i = static_cast<std::size_t>(m.elements[e].first - 1);
        const std::size_t j = static_cast<std::size_t>(m.elements[e].second - 1);
        const double dx = m.x[j] - m.x[i], dy = m.y[j] - m.y[i], L = std::hypot(dx, dy);
        const double c = dx / L, s = dy / L, EA = m.E * m.A[e], EI = m.E * m.I[e];
        double kl[6][6] = {};
        kl[0][0] = kl[3][3] = EA / L;
        kl[0][3] = kl[3][0] = -EA / L;
        const double b[4][4] = {
            {12 * EI / (L * L * L), 6 * EI / (L * L), -12 * EI / (L * L * L), 6 * EI / (L * L)},
            {6 * EI / (L * L), 4 * EI / L, -6 * EI / (L * L), 2 * EI / L},
            {-12 * EI / (L * L * L), -6 * EI / (L * L), 12 * EI / (L * L * L), -6 * EI / (L * L)},
            {6 * EI / (L * L), 2 * EI / L, -6 * EI / (L * L), 4 * EI / L}};
        const int map[4] = {1, 2, 4, 5};
        for (int r = 0; r < 4; ++r)
            for (int q = 0; q < 4; ++q) kl[map[r]][map[q]] = b[r][q];
        double T[6][6] = {};
        for (int blk = 0; blk < 2; ++blk) {
            T[3 * blk][3 * blk] = c;
            T[3 * blk][3 * blk + 1] = s;
            T[3 * blk + 1][3 * blk] = -s;
            T[3 * blk + 1][3 * blk + 1] = c;
            T[3 * blk + 2][3 * blk + 2] = 1;
        }
        const std::size_t g[6] = {3 * i, 3 * i + 1, 3 * i + 2, 3 * j, 3 * j + 1, 3 * j + 2};
        for (int a = 0; a < 6; ++a)
            for (int bb = 0; bb < 6; ++bb) {
                double sum = 0;
                for (int p = 0; p < 6; ++p)
                    for (int q = 0; q < 6; ++q) sum += T[p][a] * kl[p][q] * T[q][bb];
                K[g[a]][g[bb]] += sum;
            }
    }
    std::vector<double> F(N, 0.0), X(N, 0.0);
    std::vector<bool> fixed(N, false);
    for (std::size_t k = 0; k < m.n(); ++k)
        for (int t = 0; t < 3; ++t) {
            K[3 * k + t][3 * k + t] += m.springs[k][static_cast<std::size_t>(t)];
            F[3 * k + t] = m.loads[k][static_cast<std::size_t>(t)];
            if (auto v = ParseNumber(m.restraints[k][static_cast<std::size_t>(t)])) {
                fixed[3 * k + t] = true;
                X[3 * k + t] = *v;
            }
        }
    std::vector<std::size_t> freeDofs;
    for (std::size_t t = 0; t < N; ++t)
        if (!fixed[t]) freeDofs.push_back(t);
    const std::size_t nf = freeDofs.size();
    std::vector<std::vector<double>> M(nf, std::vector<double>(nf + 1));
    for (std::size_t r = 0; r < nf; ++r) {
        double rhs = F[freeDofs[r]];
        for (std::size_t t = 0; t < N; ++t)
            if (fixed[t]) rhs -= K[freeDofs[r]][t] * X[t];
        for (std::size_t c = 0; c < nf; ++c) M[r][c] = K[freeDofs[r]][freeDofs[c]];
        M[r][nf] = rhs;
    }
    for (std::size_t p = 0; p < nf; ++p) {
        std::size_t best = p;
        for (std::size_t r = p + 1; r < nf; ++r)
            if (std::fabs(M[r][p]) > std::fabs(M[best][p])) best = r;
        std::swap(M[p], M[best]);
        for (std::size_t r = p + 1; r < nf; ++r) {
            const double f = M[r][p] / M[p][p];
            for (std::size_t c = p; c <= nf; ++c) M[r][c] -= f * M[p][c];
        }
    }
    for (std::size_t r = nf; r-- > 0;) {
        double sum = M[r][nf];
        for (std::size_t c = r + 1; c < nf; ++c) sum -= M[r][c] * X[freeDofs[c]];
        X[freeDofs[r]] = sum / M[r][r];
    }
    return X;
}

// A random general frame: a chain of nodes with random positions and sections, extra members
// between nodes up to `reach` apart, springs on every degree of freedom (so the system is
// symmetric positive definite) and random loads.
Model RandomFrame(std::mt19937& rng, int n, int reach, int prescribed) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Model m;
    m.type = "FRAME";
    m.E = 1000 + 4000 * u(rng);
    double x = 0;
    for (int k = 0; k < n; ++k) {
        x += 0.5 + u(rng);
        m.AddNode(x, 2 * u(rng));
        m.springs.back() = {1 + 50 * u(rng), 1 + 50 * u(rng), 1 + 50 * u(rng)};
        m.loads.back() = {u(rng) - 0.5, 10 * (u(rng) - 0.5), u(rng) - 0.5};
    }
    for (int k = 1; k < n; ++k) m.AddElement(k, k + 1, 0.5 + u(rng), 0.1 + u(rng));
    for (int k = 1; k + reach <= n; k += 2)
        m.AddElement(k, k + 1 + static_cast<int>(u(rng) * reach) % reach, 0.5 + u(rng),
                     0.1 + u(rng));
    for (int p = 0; p < prescribed; ++p) {
        const std::size_t node = static_cast<std::size_t>(u(rng) * n) % static_cast<std::size_t>(n);
        m.restraints[node][static_cast<std::size_t>(p % 3)] = NumToText(0.01 * (u(rng) - 0.5));
    }
    return m;
}

// All displacements of analysis 1 by node row: Dx, Dy, Rz.
std::vector<double> AllDisplacements(const feEngine& e) {
    std::vector<double> out;
    for (const auto& r : TableRows(e.Displacements(1)))
        for (int c = 2; c <= 4; ++c) out.push_back(TableNumber(r[static_cast<std::size_t>(c)]));
    return out;
}

}  // namespace

TEST(EngineSolution, BandSolverMatchesDenseSolution) {
    std::mt19937 rng(20240607);
    for (int trial = 0; trial < 12; ++trial) {
        const int n = 4 + trial * 3, reach = 1 + trial % 4, prescribed = trial % 3 * 2;
        Model m = RandomFrame(rng, n, reach, prescribed);
        feEngine e;
        m.Load(e);
        m.Solve(e);
        ASSERT_FALSE(e.Error()) << trial;
        const auto got = AllDisplacements(e);
        const auto ref = DenseSolution(m);
        ASSERT_EQ(got.size(), ref.size());
        double scale = 0;
        for (double v : ref) scale = std::max(scale, std::fabs(v));
        for (std::size_t t = 0; t < ref.size(); ++t)
            EXPECT_NEAR(got[t], ref[t], 1e-9 * scale) << "trial " << trial << " dof " << t;
        ExpectStatics(m, e);
    }
}

// Renumbering changes no displacement: the same strip with its nodes labelled in a shuffled
// order, listed in a shuffled row order.
TEST(EngineSolution, PermutedNumberingGivesSameDisplacements) {
    Model base = Strip(12, 24, 518400, 1.2, 600, 3);
    base.loads[5][1] = -40;
    base.loads[17][1] = -90;
    base.loads[17][2] = 15;
    feEngine e0;
    base.Load(e0);
    base.Solve(e0);
    ASSERT_FALSE(e0.Error());
    const auto ref = TableRows(e0.Displacements(1));

    std::mt19937 rng(7);
    for (int trial = 0; trial < 5; ++trial) {
        const std::size_t n = base.n();
        std::vector<std::int32_t> label(n);  // label of node k along the strip
        std::iota(label.begin(), label.end(), 1);
        std::shuffle(label.begin(), label.end(), rng);
        std::vector<std::size_t> rowOrder(n);  // node k of the strip listed at row r
        std::iota(rowOrder.begin(), rowOrder.end(), 0);
        std::shuffle(rowOrder.begin(), rowOrder.end(), rng);
        Model m;
        m.E = base.E;
        m.labels.clear();
        for (std::size_t r = 0; r < n; ++r) {
            const std::size_t k = rowOrder[r];
            m.AddNode(base.x[k]);
            m.labels.push_back(label[k]);
            m.springs.back() = base.springs[k];
            m.area.back() = base.area[k];
            m.loads.back() = base.loads[k];
        }
        for (std::size_t k = 0; k + 1 < n; ++k) m.AddElement(label[k], label[k + 1], 0, 1.2);
        feEngine e;
        m.Load(e);
        m.Solve(e);
        ASSERT_FALSE(e.Error());
        const auto got = TableRows(e.Displacements(1));
        for (std::size_t r = 0; r < n; ++r) {
            const auto& want = ref[rowOrder[r]];
            EXPECT_EQ(TableNumber(got[r][0]), label[rowOrder[r]]);
            EXPECT_EQ(TableNumber(got[r][1]), TableNumber(want[1]));
            for (int c = 2; c <= 4; ++c)
                EXPECT_NEAR(
                    TableNumber(got[r][static_cast<std::size_t>(c)]),
                    TableNumber(want[static_cast<std::size_t>(c)]),
                    1e-9 *
                        std::max(1e-6, std::fabs(TableNumber(want[static_cast<std::size_t>(c)]))))
                    << trial << " row " << r << " col " << c;
        }
        ExpectStatics(m, e);
    }
}
