// Writes every text table and query result the engine returns for a set of generated models:
// strips with tapered sections (width and depth varying per element), every load kind (point
// loads and moments, uniform, trapezoidal and pressure loads through their fixed-end actions,
// self weight), several factored combinations and an unfactored pass, tension release on and
// off, supports with settlement and rotation, out-of-order labels, general frames and the
// largest node count. Built against two versions of the engine by compare.sh, whose outputs
// must agree (see compare.sh for the tolerance).
//
// Usage: engine_tables <output file>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/engine/SpringNotices.h"
#include "analysis/engine/feEngine.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"

namespace {

using fundara::feEngine;
using fundara::NumToText;

// Writes the value in C's hexadecimal floating format (%a), so every bit of the double appears in
// the output and no rounding to decimal digits can hide a difference; the buffer is large enough
// for any double in that format.
std::string Hex(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// Appends one line per notice to the string that log points at. log is dereferenced without a
// check, so it must be set before the notices are installed; Run points it at the model's output,
// which places notices among the results in the order they fire.
struct Notices : fundara::SpringNotices {
    std::string* log = nullptr;
    void SpringsRemoved() override { *log += "notice SpringsRemoved\n"; }
    void Unstable(std::int32_t analysis) override {
        *log += "notice Unstable " + std::to_string(analysis) + "\n";
    }
    void ClearDontShowAgain() override { *log += "notice Clear\n"; }
};

// One load case or combination: nodal loads (with the equivalent loads of element loads) and
// the equivalent end forces.
struct LoadVector {
    // One row per node: Fx, Fy, Mz.
    std::vector<std::array<double, 3>> nodal;
    // One row per element: the three end forces at node i, then the three at node j.
    std::vector<std::array<double, 6>> eq;
    // Multiplies every nodal and equivalent entry by f.
    void Scale(double f) {
        for (auto& r : nodal)
            for (double& v : r) v *= f;
        for (auto& r : eq)
            for (double& v : r) v *= f;
    }
    // Adds f times o, entry by entry. The row counts come from this vector, so o must have at
    // least as many nodal and element rows; vectors made by the same model's Empty always match.
    // For example, the combination {1.2, 1.6, 1, 0} adds 1.2 x dead, 1.6 x live, 1 x cols and 0 x
    // uplift onto an empty vector.
    void Add(const LoadVector& o, double f) {
        for (std::size_t k = 0; k < nodal.size(); ++k)
            for (int a = 0; a < 3; ++a)
                nodal[k][static_cast<std::size_t>(a)] +=
                    f * o.nodal[k][static_cast<std::size_t>(a)];
        for (std::size_t k = 0; k < eq.size(); ++k)
            for (int a = 0; a < 6; ++a)
                eq[k][static_cast<std::size_t>(a)] += f * o.eq[k][static_cast<std::size_t>(a)];
    }
};

// A test model: node rows (labels, x, y, restraints, springs, area are parallel, one entry per
// row), elements referring to nodes by label, and the load vectors to analyse in order.
struct Model {
    std::string name;
    std::vector<std::int32_t> labels;
    std::vector<double> x, y;
    std::vector<std::array<std::int32_t, 3>> elements;  // label, node i, node j (labels)
    std::vector<double> A, I;
    std::vector<std::array<std::string, 3>> restraints;
    std::vector<std::array<double, 3>> springs;
    std::vector<double> area;
    double E = 518400;
    std::string type = "BEAM";
    // Passed to GenerateSprings and AllowTension.
    bool generate = true, tension = false;
    // Each entry is one analysis in a pass of Run.
    std::vector<LoadVector> combinations;
    bool unfactored = false;  // a second pass of the same vectors without labels

    // A zero load vector sized to this model's nodes and elements, the starting point of every
    // case and combination.
    LoadVector Empty() const {
        LoadVector v;
        v.nodal.assign(x.size(), {0, 0, 0});
        v.eq.assign(elements.size(), {0, 0, 0, 0, 0, 0});
        return v;
    }
};

// One tab-separated, CR-terminated line per row, the text table form the engine reads.
std::string Rows(const std::vector<std::array<double, 3>>& v) {
    std::string s;
    for (const auto& r : v)
        s += NumToText(r[0]) + "\t" + NumToText(r[1]) + "\t" + NumToText(r[2]) + "\r";
    return s;
}
// Each element's six end forces as two lines, node i then node j, so the table has two lines per
// element.
std::string Rows(const std::vector<std::array<double, 6>>& v) {
    std::string s;
    for (const auto& r : v)
        s += NumToText(r[0]) + "\t" + NumToText(r[1]) + "\t" + NumToText(r[2]) + "\r" +
             NumToText(r[3]) + "\t" + NumToText(r[4]) + "\t" + NumToText(r[5]) + "\r";
    return s;
}
// One value per CR-terminated line.
std::string Column(const std::vector<double>& v) {
    std::string s;
    for (double d : v) s += NumToText(d) + "\r";
    return s;
}

// Element loads along a horizontal element of length L from node i to node j, added to both
// the nodal loads and the equivalent end forces.
void AddEnd(LoadVector& v, const Model& m, std::size_t e, const std::array<double, 6>& f) {
    // Maps a node label to its row. A label not found falls back to row 0.
    const auto pos = [&](std::int32_t label) {
        for (std::size_t k = 0; k < m.labels.size(); ++k)
            if (m.labels[k] == label) return k;
        return std::size_t{0};
    };
    // The end nodes are found by label, not by position, so the forces land on the right rows even
    // when labels are out of order.
    const std::size_t i = pos(m.elements[e][1]), j = pos(m.elements[e][2]);
    // The same end forces go into the nodal loads (which the engine solves for) and into the
    // element's equivalent forces (which the element force output uses).
    for (int a = 0; a < 3; ++a) {
        v.nodal[i][static_cast<std::size_t>(a)] += f[static_cast<std::size_t>(a)];
        v.nodal[j][static_cast<std::size_t>(a)] += f[static_cast<std::size_t>(a + 3)];
        v.eq[e][static_cast<std::size_t>(a)] += f[static_cast<std::size_t>(a)];
        v.eq[e][static_cast<std::size_t>(a + 3)] += f[static_cast<std::size_t>(a + 3)];
    }
}
// Takes rows e and e + 1, not the element's own nodes; this holds only for strips built with
// element e joining rows e and e + 1, whose x rows are never permuted before the loads are built.
double Length(const Model& m, std::size_t e) {
    return std::fabs(m.x[static_cast<std::size_t>(e + 1)] -
                     m.x[e]);  // strips: element e joins rows e, e + 1
}
// Linear load from q1 to q2 over the element (trapezoidal; uniform when equal).
void Trapezoid(LoadVector& v, const Model& m, std::size_t e, double q1, double q2) {
    // Consistent end forces of a linear load. With q1 = q2 = q the shears are q L (7 + 3) / 20 = q
    // L / 2 and the moments L² (5 q) / 60 = q L² / 12, the uniform load's fixed-end actions.
    const double L = Length(m, e);
    AddEnd(v, m, e,
           {0, L * (7 * q1 + 3 * q2) / 20, L * L * (3 * q1 + 2 * q2) / 60, 0,
            L * (3 * q1 + 7 * q2) / 20, -L * L * (2 * q1 + 3 * q2) / 60});
}
// Point load P and moment M at distance a from end i.
void PointOn(LoadVector& v, const Model& m, std::size_t e, double a, double P, double M) {
    // Fixed-end actions of a point load and a point moment. For a = b = L / 2 and M = 0: shear P
    // (L² / 4)(2 L) / L³ = P / 2 at each end, moments ±P L / 8.
    const double L = Length(m, e), b = L - a;
    AddEnd(v, m, e,
           {0, P * b * b * (3 * a + b) / (L * L * L) - 6 * M * a * b / (L * L * L),
            P * a * b * b / (L * L) + M * b * (2 * a - b) / (L * L), 0,
            P * a * a * (a + 3 * b) / (L * L * L) + 6 * M * a * b / (L * L * L),
            -P * a * a * b / (L * L) + M * a * (2 * b - a) / (L * L)});
}

// A tapered strip: sections whose width and depth vary linearly, nodes every h (and at the
// section ends), springs k x tributary width x length, contact area the same without k.
Model TaperedStrip(const std::string& name, int count, double length, std::mt19937& rng,
                   bool tension) {
    // All draws come from the shared rng in a fixed order, so each generated model depends on
    // every model generated before it.
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Model m;
    m.name = name;
    m.tension = tension;
    const double h = length / count;
    // Spring modulus between 100 and 400; end widths between 3 and 7, end depths between 1 and 2.
    const double k = 100 + 300 * u(rng);
    const double w0 = 3 + 4 * u(rng), w1 = 3 + 4 * u(rng), d0 = 1 + u(rng), d1 = 1 + u(rng);
    auto width = [&](double xx) { return w0 + (w1 - w0) * xx / length; };
    auto depth = [&](double xx) { return d0 + (d1 - d0) * xx / length; };
    for (int i = 0; i <= count; ++i) {
        const double xx = length * i / count;
        m.labels.push_back(i + 1);
        m.x.push_back(xx);
        m.y.push_back(0);
        m.restraints.push_back({"FALSE", "FALSE", "FALSE"});
        // End nodes carry half an interval; for count = 10 and length = 12, h = 1.2 and the ends
        // get 0.6.
        const double trib = (i == 0 || i == count) ? h / 2 : h;
        // Only the vertical spring is set; horizontal and rotational springs stay 0.
        m.springs.push_back({0, k * width(xx) * trib, 0});
        m.area.push_back(width(xx) * trib);
    }
    for (int e = 0; e < count; ++e) {
        // Section properties at the element's mid-point: A = w d, I = w d³ / 12.
        const double xm = length * (e + 0.5) / count;
        m.elements.push_back({e + 1, e + 1, e + 2});
        m.A.push_back(width(xm) * depth(xm));
        m.I.push_back(width(xm) * std::pow(depth(xm), 3) / 12);
    }
    // Load cases: dead (self weight + uniform), live (trapezoidal + pressure), columns (point
    // loads and moments at nodes and inside elements), uplift (upward point loads at the ends).
    const std::size_t ne = m.elements.size();
    LoadVector dead = m.Empty(), live = m.Empty(), cols = m.Empty(), uplift = m.Empty();
    for (std::size_t e = 0; e < ne; ++e) {
        // Self weight as a uniform load of 0.15 per unit volume times the area, then a further
        // uniform -0.4.
        Trapezoid(dead, m, e, -0.15 * m.A[e], -0.15 * m.A[e]);
        Trapezoid(dead, m, e, -0.4, -0.4);
    }
    // The live ramp runs over elements ne / 5 to ne / 2, its value rising linearly from 0 to -2
    // across them. For ne = 10: t0 = 2, t1 = 5, element 2 gets 0 to -2/3 and element 4 gets -4/3
    // to -2. When t1 <= t0 the loop is empty, so t1 - t0 is never 0 in the division.
    const std::size_t t0 = ne / 5, t1 = ne / 2;
    for (std::size_t e = t0; e < t1; ++e) {
        const double q1 = -2.0 * static_cast<double>(e - t0) / static_cast<double>(t1 - t0);
        const double q2 = -2.0 * static_cast<double>(e + 1 - t0) / static_cast<double>(t1 - t0);
        Trapezoid(live, m, e, q1, q2);
    }
    // The second half of the elements carries a pressure of -0.25 times the local width.
    for (std::size_t e = ne / 2; e < ne; ++e) {
        const double xm = length * (static_cast<double>(e) + 0.5) / count;
        Trapezoid(live, m, e, -0.25 * width(xm), -0.25 * width(xm));  // pressure x width
    }
    // A downward column load between 80 and 120 and a moment within ±7.5 at node count / 4.
    cols.nodal[static_cast<std::size_t>(count / 4)][1] += -80 - 40 * u(rng);
    cols.nodal[static_cast<std::size_t>(count / 4)][2] += 15 * (u(rng) - 0.5);
    // A second column load inside element 3 ne / 4, at 0.3 of its length from end i.
    PointOn(cols, m, ne * 3 / 4, Length(m, ne * 3 / 4) * 0.3, -120 - 50 * u(rng),
            10 * (u(rng) - 0.5));
    // Upward end loads, plus an end moment at the last node.
    uplift.nodal.front()[1] += 60;
    uplift.nodal.back()[1] += 45;
    uplift.nodal.back()[2] += -20;
    // Eight combinations; the columns are the factors of dead, live, cols and uplift. The second
    // and fourth rows are equal and the seventh is twice them.
    const double factors[][4] = {{1.4, 0, 0, 0},   {1.2, 1.6, 1, 0}, {0.9, 0, 0, 1.6},
                                 {1.2, 1.6, 1, 0}, {1, 1, 1, 1},     {0.9, 0, 0.5, 1},
                                 {2.4, 3.2, 2, 0}, {0, 0, 0, 1}};
    for (const auto& f : factors) {
        LoadVector c = m.Empty();
        c.Add(dead, f[0]);
        c.Add(live, f[1]);
        c.Add(cols, f[2]);
        c.Add(uplift, f[3]);
        m.combinations.push_back(c);
    }
    // Run repeats every combination in a second pass that writes the tables without labels.
    m.unfactored = true;
    return m;
}

// Sets the three restraint words of a node row. A numeric word restrains that degree of freedom at
// the given value; "FALSE" leaves it free.
void Restrain(Model& m, std::size_t node, const std::string& x, const std::string& yy,
              const std::string& r) {
    m.restraints[node] = {x, yy, r};
}

std::vector<Model> Models() {
    // A fixed seed makes the output repeatable; since every model draws from this one generator,
    // adding or reordering a model changes all the models after it.
    std::mt19937 rng(20261214);
    std::vector<Model> out;
    out.push_back(TaperedStrip("tapered 10, no release", 10, 12, rng, false));
    out.push_back(TaperedStrip("tapered 10, release", 10, 12, rng, true));
    out.push_back(TaperedStrip("tapered 120, release", 120, 60, rng, true));
    // 999 elements over 499.5 gives h = 0.5.
    out.push_back(TaperedStrip("tapered 999, release", 999, 499.5, rng, true));
    {  // supports: a pinned one with settlement and a fixed one with a rotation
        Model m = TaperedStrip("tapered 60, supports, release", 60, 30, rng, true);
        Restrain(m, 0, "FALSE", "-0.01", "FALSE");
        // Node row 40 is held in x and y at 0 and given a rotation of 0.001.
        Restrain(m, 40, "0", "0", "0.001");
        out.push_back(m);
    }
    {  // two pins: never unstable however many springs go
        Model m = TaperedStrip("tapered 40, two pins", 40, 20, rng, true);
        Restrain(m, 5, "FALSE", "0", "FALSE");
        Restrain(m, 35, "FALSE", "0", "FALSE");
        out.push_back(m);
    }
    {  // a strip lifted everywhere but one end: becomes unstable
        // Every combination is replaced: the last node pushed up, the first pushed down, and a
        // moment on row 4, the middle of the 9 nodes.
        Model m = TaperedStrip("tapered 8, unstable", 8, 8, rng, true);
        for (auto& c : m.combinations) {
            c = m.Empty();
            c.nodal.back()[1] = 50;
            c.nodal.front()[1] = -100;
            c.nodal[4][2] = 30;
        }
        out.push_back(m);
    }
    {  // springs only, release off
        // Everything as a tension-release strip except that GenerateSprings receives false.
        Model m = TaperedStrip("tapered 30, generate only", 30, 15, rng, true);
        m.generate = false;
        out.push_back(m);
    }
    {  // out-of-order labels: relabelling renumbers the nodes
        Model m = TaperedStrip("labels out of order", 12, 6, rng, true);
        // A permutation of 1 to 13 for the 13 nodes. Labels and element ends are mapped through it
        // together, so each element still joins the same rows; the loads, built earlier, keep
        // their rows.
        const std::vector<std::int32_t> perm = {1, 7, 3, 13, 2, 9, 4, 12, 5, 10, 6, 11, 8};
        for (auto& e : m.elements) {
            e[1] = perm[static_cast<std::size_t>(e[1] - 1)];
            e[2] = perm[static_cast<std::size_t>(e[2] - 1)];
        }
        for (auto& l : m.labels) l = perm[static_cast<std::size_t>(l - 1)];
        out.push_back(m);
    }
    {  // rows in reverse order
        Model m = TaperedStrip("rows reversed", 20, 10, rng, true);
        std::vector<std::size_t> order;
        // k runs from the last row down to 0.
        for (std::size_t k = m.x.size(); k-- > 0;) order.push_back(k);
        Model r = m;
        // Node data and nodal loads move to the reversed rows while elements keep their labels, so
        // each element still joins the same physical nodes. y is not moved; it is 0 on every row
        // of a strip.
        for (std::size_t k = 0; k < order.size(); ++k) {
            r.labels[k] = m.labels[order[k]];
            r.x[k] = m.x[order[k]];
            r.restraints[k] = m.restraints[order[k]];
            r.springs[k] = m.springs[order[k]];
            r.area[k] = m.area[order[k]];
        }
        for (std::size_t c = 0; c < m.combinations.size(); ++c)
            for (std::size_t k = 0; k < order.size(); ++k)
                r.combinations[c].nodal[k] = m.combinations[c].nodal[order[k]];
        out.push_back(r);
    }
    {  // general frames: random positions, braces, springs on every degree of freedom
        for (int f = 0; f < 3; ++f) {
            // A new distribution per frame, drawing from the shared rng.
            std::uniform_real_distribution<double> u(0.0, 1.0);
            Model m;
            m.name = "frame " + std::to_string(f);
            // Member type words in mixed case: "FRAME", "truss", "Axial".
            m.type = f == 0 ? "FRAME" : (f == 1 ? "truss" : "Axial");
            m.E = 1000 + 4000 * u(rng);
            m.tension = f == 0;
            const int n = 30 + 20 * f;
            double xx = 0;
            for (int k = 0; k < n; ++k) {
                // Each step is 0.5 to 1.5, so x increases strictly along the rows.
                xx += 0.5 + u(rng);
                m.labels.push_back(k + 1);
                m.x.push_back(xx);
                m.y.push_back(2 * u(rng));
                m.restraints.push_back({"FALSE", "FALSE", "FALSE"});
                m.springs.push_back({1 + 50 * u(rng), 1 + 50 * u(rng), 1 + 50 * u(rng)});
                m.area.push_back(0.5 + u(rng));
            }
            // A chain of n - 1 elements joining label k to k + 1.
            for (int k = 1; k < n; ++k) {
                m.elements.push_back({static_cast<std::int32_t>(m.elements.size() + 1), k, k + 1});
                m.A.push_back(0.5 + u(rng));
                m.I.push_back(0.1 + u(rng));
            }
            // Braces from k to k + 1, k + 2 or k + 3 (the cast gives 0 to 2); k + 3 <= n keeps the
            // far node inside the model, and an offset of 0 repeats the chain element between k
            // and k + 1.
            for (int k = 1; k + 3 <= n; k += 2) {
                m.elements.push_back({static_cast<std::int32_t>(m.elements.size() + 1), k,
                                      k + 1 + static_cast<int>(u(rng) * 3) % 3});
                m.A.push_back(0.5 + u(rng));
                m.I.push_back(0.1 + u(rng));
            }
            // Prescribed values: rows 3 (y = 0.005), 10 (x = 0) and 17 (rotation -0.002); n is at
            // least 30, so these rows exist.
            m.restraints[3][1] = NumToText(0.005);
            m.restraints[10][0] = "0";
            m.restraints[17][2] = NumToText(-0.002);
            for (int c = 0; c < 4; ++c) {
                LoadVector v = m.Empty();
                // Random nodal loads per combination, mostly downward in y (mean -1), and small
                // equivalent forces.
                for (auto& r : v.nodal) r = {u(rng) - 0.5, 10 * (u(rng) - 0.6), u(rng) - 0.5};
                for (auto& r : v.eq)
                    for (double& q : r) q = 0.1 * (u(rng) - 0.5);
                m.combinations.push_back(v);
            }
            out.push_back(m);
        }
    }
    {  // nothing holds the strip: singular, the error flag
        // No springs, no restraints, and tension release off.
        Model m = TaperedStrip("no springs", 10, 5, rng, false);
        for (auto& s : m.springs) s = {0, 0, 0};
        out.push_back(m);
    }
    {  // the largest model, a few combinations
        // 10921 elements over 5460.5 gives h = 0.5; only the first three combinations remain and
        // there is a single pass.
        Model m = TaperedStrip("tapered 10921 elements", 10921, 5460.5, rng, true);
        m.combinations.resize(3);
        m.unfactored = false;
        out.push_back(m);
    }
    return out;
}

// Appends one model's full record to out: notices, the error after each analysis, counts, then
// every table and query.
void Run(const Model& m, std::string& out) {
    out += "=== " + m.name + "\n";
    auto notices = std::make_unique<Notices>();
    notices->log = &out;
    fundara::setSpringNotices(std::move(notices));
    // Records the query name and its result, or THROW with the message, so one failing query does
    // not stop the rest.
    auto guarded = [&](const std::string& what, const std::function<std::string()>& f) {
        try {
            out += what + "\n" + f() + "\n";
        } catch (const fundara::FundaraError& e) {
            out += what + " THROW " + e.what() + "\n";
        }
    };
    feEngine e;
    // Node, restraint and element tables are built from the rows as stored, labels included.
    std::string nodes, elements, restraints;
    for (std::size_t k = 0; k < m.x.size(); ++k) {
        nodes +=
            NumToText(m.labels[k]) + "\t" + NumToText(m.x[k]) + "\t" + NumToText(m.y[k]) + "\r";
        restraints +=
            m.restraints[k][0] + "\t" + m.restraints[k][1] + "\t" + m.restraints[k][2] + "\r";
    }
    for (const auto& el : m.elements)
        elements += NumToText(el[0]) + "\t" + NumToText(el[1]) + "\t" + NumToText(el[2]) + "\r";
    // The engine's calling order. A throw ends the remaining analyses, but the queries below still
    // run on whatever state the engine holds.
    try {
        e.StartEngine();
        e.ModulusOfElasticity(m.E);
        e.MemberType(m.type);
        e.GenerateSprings(m.generate);
        e.AllowTension(m.tension);
        e.Nodes(nodes);
        e.Elements(elements);
        e.Areas(Column(m.A));
        e.Inertias(Column(m.I));
        e.Restraints(restraints);
        e.Springs(Rows(m.springs));
        e.pjArea(Column(m.area));
        e.RelabelNodes();
        e.CalcBandWidth();
        e.CalcGeometryProp();
        e.CalcAllELStiff();
        // Pass 0 writes tables with labels; pass 1, when unfactored is set, writes the same
        // combinations without them.
        for (int pass = 0; pass < (m.unfactored ? 2 : 1); ++pass)
            for (const auto& c : m.combinations) {
                e.NodalForces(Rows(c.nodal));
                e.ElementEqForces(Rows(c.eq));
                e.CalcStiffMatrix();
                e.SolveEquations();
                e.WriteDisplacements(pass == 0);
                e.WriteElementForces();
                e.WriteReactions(pass == 0);
                e.WritePressures(pass == 0);
                // The error flag after each analysis, so a singular model shows in the log.
                out += "error " + std::to_string(e.Error()) + "\n";
            }
    } catch (const fundara::FundaraError& x) {
        out += std::string("run THROW ") + x.what() + "\n";
    }
    out += "analyses " + std::to_string(e.GetNumOfAnalysis()) + " nodes " +
           std::to_string(e.GetNumOfNodes()) + " elements " + std::to_string(e.GetNumOfElements()) +
           " error " + std::to_string(e.Error()) + "\n";
    guarded("NodeProperties", [&] { return e.NodeProperties(); });
    guarded("GetX", [&] { return e.GetX(); });
    guarded("GetX2", [&] { return e.GetX2(); });
    // Runs to one past the analysis count, so the answer to an index outside the range is recorded
    // too.
    for (std::int32_t i = 1; i <= e.GetNumOfAnalysis() + 1; ++i) {
        const std::string n = " " + std::to_string(i);
        guarded("Displacements" + n, [&] { return e.Displacements(i); });
        guarded("MemberForces" + n, [&] { return e.MemberForces(i); });
        guarded("Reactions" + n, [&] { return e.Reactions(i); });
        guarded("Pressures" + n, [&] { return e.Pressures(i); });
        guarded("GetYDisp" + n, [&] { return e.GetYDisp(i); });
        guarded("GetFY" + n, [&] { return e.GetFY(i); });
        guarded("GetMZ" + n, [&] { return e.GetMZ(i); });
        guarded("GetMz2" + n, [&] { return e.GetMz2(i); });
        guarded("GetVx" + n, [&] { return e.GetVx(i); });
        guarded("GetSummary" + n, [&] { return e.GetSummary(i); });
        guarded("GetStabilityRatio" + n, [&] { return Hex(e.GetStabilityRatio(i)); });
    }
    // Node queries for 0 to 4, including 0 and, for small models, indexes past the node count.
    for (std::int16_t q = 0; q <= 4; ++q) {
        guarded("TranslateNode " + std::to_string(q),
                [&] { return std::to_string(e.TranslateNode(q)); });
        guarded("PosNode " + std::to_string(q), [&] { return std::to_string(e.PosNode(q)); });
    }
    // Checks what the result queries return once the tables are cleared.
    e.ClearResultTables();
    guarded("Displacements after clear", [&] { return e.Displacements(1); });
    guarded("GetYDisp after clear", [&] { return e.GetYDisp(1); });
    // Removes the notices, whose log points at this call's output string.
    fundara::setSpringNotices(nullptr);
}

}  // namespace

// Exits with 2 without an output path; otherwise writes each model's record in order. Binary mode
// keeps the text byte for byte.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_tables <output file>\n");
        return 2;
    }
    std::ofstream f(argv[1], std::ios::binary);
    for (const Model& m : Models()) {
        std::string out;
        Run(m, out);
        f << out;
    }
    return 0;
}
