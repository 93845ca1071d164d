#pragma once
// Models for the engine tests, written directly as the engine's text tables, and readers of
// its result tables.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "analysis/engine/SpringNotices.h"
#include "analysis/engine/feEngine.h"

#include <algorithm>

#include "support/TextTables.h"
#include "workbook/common/NumberText.h"

namespace fundara::test {

// A plane model: nodes, two-node elements, springs, restraints, loads. Labels are 1-based
// indexes unless `labels` is set.
struct Model {
    std::vector<double> x, y;
    std::vector<std::int32_t> labels;  // node label per row (default k + 1)
    std::vector<std::pair<std::int32_t, std::int32_t>> elements;  // node labels
    std::vector<double> A, I;                                     // per element
    std::vector<std::array<double, 3>> springs;                   // kx, ky, kr per node
    std::vector<std::array<std::string, 3>> restraints;           // words per node
    std::vector<double> area;                                     // contact area per node
    std::vector<std::array<double, 3>> loads;                     // Fx, Fy, Mz per node
    std::vector<std::array<double, 6>> eq;  // equivalent end forces per element
    double E = 1;
    std::string type = "BEAM";
    bool generateSprings = false, allowTension = false;

    std::size_t n() const { return x.size(); }
    std::int32_t Label(std::size_t k) const {
        return labels.empty() ? static_cast<std::int32_t>(k + 1) : labels[k];
    }

    void AddNode(double px, double py = 0) {
        x.push_back(px);
        y.push_back(py);
        springs.push_back({0, 0, 0});
        restraints.push_back({"FALSE", "FALSE", "FALSE"});
        area.push_back(1);
        loads.push_back({0, 0, 0});
    }
    void AddElement(std::int32_t i, std::int32_t j, double a, double inertia) {
        elements.emplace_back(i, j);
        A.push_back(a);
        I.push_back(inertia);
        eq.push_back({0, 0, 0, 0, 0, 0});
    }

    std::string NodesText() const {
        std::string s;
        for (std::size_t k = 0; k < n(); ++k)
            s += NumToText(Label(k)) + "\t" + NumToText(x[k]) + "\t" + NumToText(y[k]) + "\r";
        return s;
    }
    std::string ElementsText() const {
        std::string s;
        for (std::size_t e = 0; e < elements.size(); ++e)
            s += NumToText(static_cast<double>(e + 1)) + "\t" + NumToText(elements[e].first) +
                 "\t" + NumToText(elements[e].second) + "\r";
        return s;
    }
    static std::string Column1(const std::vector<double>& v) {
        std::string s;
        for (double d : v) s += NumToText(d) + "\r";
        return s;
    }
    template <std::size_t W>
    static std::string Rows3(const std::vector<std::array<double, W>>& v) {
        std::string s;
        for (const auto& r : v)
            for (std::size_t c = 0; c < W; c += 3)
                s += NumToText(r[c]) + "\t" + NumToText(r[c + 1]) + "\t" + NumToText(r[c + 2]) +
                     "\r";
        return s;
    }
    std::string RestraintsText() const {
        std::string s;
        for (const auto& r : restraints) s += r[0] + "\t" + r[1] + "\t" + r[2] + "\r";
        return s;
    }

    // Input and preparation, in the calling order of the analysis run.
    void Load(feEngine& e) const {
        e.StartEngine();
        e.ModulusOfElasticity(E);
        e.MemberType(type);
        e.GenerateSprings(generateSprings);
        e.AllowTension(allowTension);
        e.Nodes(NodesText());
        e.Elements(ElementsText());
        e.Areas(Column1(A));
        e.Inertias(Column1(I));
        e.Restraints(RestraintsText());
        e.Springs(Rows3(springs));
        e.pjArea(Column1(area));
        e.RelabelNodes();
        e.CalcBandWidth();
        e.CalcGeometryProp();
        e.CalcAllELStiff();
    }
    // One analysis with the current loads; writes every table.
    void Solve(feEngine& e, bool withLabels = true) const {
        e.NodalForces(Rows3(loads));
        e.ElementEqForces(Rows3(eq));
        e.CalcStiffMatrix();
        e.SolveEquations();
        e.WriteDisplacements(withLabels);
        e.WriteElementForces();
        e.WriteReactions(withLabels);
        e.WritePressures(withLabels);
    }
};

// A strip along x from 0 to length in `count` equal elements: "BEAM" elements of inertia I,
// soil springs k h inside and k h / 2 at the two ends (k per unit length), contact areas
// B h and B h / 2 likewise.
inline Model Strip(double length, int count, double E, double I, double k, double B) {
    Model m;
    m.E = E;
    const double h = length / count;
    for (int i = 0; i <= count; ++i) {
        m.AddNode(length * i / count);
        const bool end = i == 0 || i == count;
        m.springs.back() = {0, end ? k * h / 2 : k * h, 0};
        m.area.back() = end ? B * h / 2 : B * h;
    }
    for (int i = 1; i <= count; ++i) m.AddElement(i, i + 1, 0, I);
    return m;
}

// Uniform line load q (positive up) on every element, through consistent nodal loads; the
// equivalent end forces of each element are its share of them.
inline void AddUniformLoad(Model& m, double q) {
    for (std::size_t e = 0; e < m.elements.size(); ++e) {
        const std::size_t i = static_cast<std::size_t>(m.elements[e].first - 1);
        const std::size_t j = static_cast<std::size_t>(m.elements[e].second - 1);
        const double L = m.x[j] - m.x[i];
        const double fi[3] = {0, q * L / 2, q * L * L / 12};
        const double fj[3] = {0, q * L / 2, -q * L * L / 12};
        for (int a = 0; a < 3; ++a) {
            m.loads[i][static_cast<std::size_t>(a)] += fi[a];
            m.loads[j][static_cast<std::size_t>(a)] += fj[a];
            m.eq[e][static_cast<std::size_t>(a)] += fi[a];
            m.eq[e][static_cast<std::size_t>(a + 3)] += fj[a];
        }
    }
}

// Statics of a solved analysis of a model: reactions balance the loads (forces and moment about
// the origin), and every node on a spring has pressure x area = reaction = -ky Dy (to nodeTol
// times the largest reaction). The reactions are sums of element end forces K u, so a very
// stiff model loses digits to their cancellation: nodeTol and momentTol say how many. With
// releasedWhenLifted, a lifted node on a spring is taken as released: its reaction is 0.
inline void ExpectStatics(const Model& m, const feEngine& e, int i = 1, double nodeTol = 1e-9,
                          double momentTol = 1e-9, bool releasedWhenLifted = false) {
    const auto R = TableRows(e.Reactions(i));
    const auto P = TableRows(e.Pressures(i));
    const auto D = TableRows(e.Displacements(i));
    ASSERT_EQ(R.size(), m.n());
    // Tables written without labels lack the label (and X) columns.
    const std::size_t r0 = R[0].size() == 4 ? 1 : 0, p0 = P[0].size() == 4 ? 1 : 0,
                      d0 = D[0].size() == 5 ? 2 : 0;
    const std::string type =
        m.type == "beam" || m.type == "BEAM" || m.type == "AXIAL" ? "flat" : m.type;
    double scaleR = 1;
    for (const auto& r : R)
        scaleR =
            std::max({scaleR, std::fabs(TableNumber(r[r0])), std::fabs(TableNumber(r[r0 + 1]))});
    double sumRx = 0, sumFx = 0, sumRy = 0, sumFy = 0, momR = 0, momF = 0, scale = 0, extent = 0;
    for (std::size_t k = 0; k < m.n(); ++k) {
        const double rx = TableNumber(R[k][r0]), ry = TableNumber(R[k][r0 + 1]),
                     rz = TableNumber(R[k][r0 + 2]);
        const double fx = m.loads[k][0], fy = m.loads[k][1], mz = m.loads[k][2];
        const double x = m.x[k], y = type == "flat" ? 0.0 : m.y[k];
        sumRx += rx;
        sumFx += fx;
        sumRy += ry;
        sumFy += fy;
        momR += x * ry - y * rx + rz;
        momF += x * fy - y * fx + mz;
        scale += std::fabs(fx) + std::fabs(fy) + std::fabs(rx) + std::fabs(ry);
        extent = std::max({extent, std::fabs(x), std::fabs(y)});
        // pressure x area = reaction
        EXPECT_NEAR(TableNumber(P[k][p0 + 2]) * TableNumber(P[k][p0 + 1]), ry,
                    1e-9 * std::max(1.0, std::fabs(ry)))
            << "node " << k;
        EXPECT_DOUBLE_EQ(TableNumber(P[k][p0]), ry);
        const bool restrained = ParseNumber(m.restraints[k][1]).has_value();
        const double dy = TableNumber(D[k][d0 + 1]);
        if (!restrained && m.springs[k][1] != 0 && releasedWhenLifted && dy > 0) {
            EXPECT_NEAR(ry, 0.0, nodeTol * scaleR) << "released node " << k;
        } else if (!restrained && m.springs[k][1] != 0) {
            EXPECT_NEAR(ry, -m.springs[k][1] * dy, nodeTol * scaleR) << "node " << k;
        }
    }
    EXPECT_NEAR(sumRy, -sumFy, 1e-9 * std::max(1.0, std::fabs(sumFy))) << "vertical balance";
    EXPECT_NEAR(sumRx, -sumFx, 1e-9 * std::max(1.0, std::fabs(sumFx))) << "horizontal balance";
    EXPECT_NEAR(momR, -momF, momentTol * std::max(1.0, scale * extent)) << "moment balance";
}

// Records the notices of the tension loop; ticking "don't show again" is simulated by `ticked`.
class RecordingNotices : public SpringNotices {
public:
    void SpringsRemoved() override {
        if (!ticked) ++removedShown;
    }
    void Unstable(std::int32_t analysis) override { unstable.push_back(analysis); }
    void ClearDontShowAgain() override {
        ticked = false;
        ++cleared;
    }
    bool ticked = false;
    int removedShown = 0;
    int cleared = 0;
    std::vector<std::int32_t> unstable;
};

// Installs recording notices for the life of the object.
class ScopedNotices {
public:
    ScopedNotices() {
        auto r = std::make_unique<RecordingNotices>();
        notices = r.get();
        setSpringNotices(std::move(r));
    }
    ~ScopedNotices() { setSpringNotices(nullptr); }
    ScopedNotices(const ScopedNotices&) = delete;
    ScopedNotices& operator=(const ScopedNotices&) = delete;
    RecordingNotices* notices;
};

}  // namespace fundara::test
