/*
 * Implements a banded finite-element solver for a frame or strip on supports and springs. The
 * caller reads text tables (nodes, elements, properties, restraints, springs, loads), sets the
 * band width, geometry and element stiffnesses, then solves and writes result blocks that queries
 * turn into text or number tables. Derived data is cached against version counters that
 * ModelChanged bumps, so each input drops only what depends on it. Eliminated bands are kept per
 * set of released springs and reused for later load cases. While the error flag is set, most
 * input, preparation and write calls return at once.
 */
#include "analysis/engine/feEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "analysis/engine/SpringNotices.h"
#include "analysis/engine/feMathFunc.h"
#include "analysis/engine/feRelabel.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

using feStringFunc::Matrix;
using feStringFunc::MatrixToText;
using feStringFunc::TextField;
using feStringFunc::TextToMatrix;

namespace {

// Each engine failure is thrown as a model error carrying a fixed message text.
[[noreturn]] void Overflow() { throw FundaraError("Overflow", ErrorKind::Model); }
[[noreturn]] void OutOfRange() { throw FundaraError("Subscript out of range", ErrorKind::Model); }
[[noreturn]] void DivisionByZero() { throw FundaraError("Division by zero", ErrorKind::Model); }
// A band too large for memory: the model cannot be solved.
[[noreturn]] void OutOfMemory() { throw FundaraError("Out of memory", ErrorKind::Model); }

// Eliminated bands kept for reuse: at most this many, and at most this many bytes in all
// (always at least one).
constexpr std::size_t kMaxFactors = 8;
// 32 << 20 is 32 MiB, shared by all kept factors.
constexpr std::size_t kFactorBytes = std::size_t{32} << 20;

// Value -> first position over the range of the values; empty slots 0.
void BuildIndex(const Array1<std::int16_t>& values, std::int32_t& lo,
                std::vector<std::int32_t>& slots) {
    slots.clear();
    lo = 0;
    if (values.Empty()) return;
    const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
    lo = *mn;
    slots.assign(static_cast<std::size_t>(*mx - *mn + 1), 0);
    // Walking from the last position down leaves the lowest position in each slot when a value
    // repeats. Positions start at 1, so 0 marks a value that is absent. Example: values 5, 7, 5
    // give lo 5 and slots {1, 0, 2}.
    for (std::int32_t k = values.Size(); k >= 1; --k)
        slots[static_cast<std::size_t>(values(k) - lo)] = k;
}

std::int32_t FindIndex(std::int32_t value, std::int32_t lo,
                       const std::vector<std::int32_t>& slots) {
    // The difference is taken in 64 bits so that a value far from lo cannot wrap. A value below lo
    // or past the last slot returns 0, like an empty slot, so callers test for a result of at
    // least 1.
    const std::int64_t i = static_cast<std::int64_t>(value) - lo;
    if (i < 0 || i >= static_cast<std::int64_t>(slots.size())) return 0;
    return slots[static_cast<std::size_t>(i)];
}

// A restraint word that reads as a number prescribes that degree of freedom.
bool Prescribed(const std::string& word, double& value) {
    // A word that does not parse leaves value untouched and returns false.
    auto v = ParseNumber(word);
    if (!v) return false;
    value = *v;
    return true;
}

// Text of the result tables: numbers in the general text form, whole numbers as digits.
void Num(std::string& out, double v) { AppendNumText(out, v); }
void Cr(std::string& out) { out += '\r'; }

// The fields of a result table as text.
struct TextSink {
    std::string text;
    // About 20 characters per value plus a margin, so one table is usually formed without
    // regrowing.
    void Reserve(std::size_t values) { text.reserve(values * 20 + 64); }
    void Num(double v) { AppendNumText(text, v); }
    void Whole(std::int32_t v) { AppendNumText(text, static_cast<double>(v)); }
    void Blank() { text += ' '; }
    void Tab() { text += '\t'; }
    void Cr() { text += '\r'; }
};

// The fields of a result table as the numbers their texts read.
class NumberSink {
public:
    // The table is emptied first, so a sink always fills it from scratch.
    explicit NumberSink(NumberTable& table) : t_(table) {
        t_.rows = t_.cols = 0;
        t_.values.clear();
        t_.texts.clear();
    }
    void Reserve(std::size_t values) { t_.values.reserve(values + values / 2 + 8); }
    void Num(double v) {
        // A finite value is stored as the number its text form reads, so the number table matches
        // the text table. A non-finite value becomes a text cell.
        if (std::isfinite(v)) {
            t_.values.push_back(NumTextValue(v));
        } else {
            Text(NumToText(v));
        }
    }
    void Whole(std::int32_t v) { t_.values.push_back(static_cast<double>(v)); }
    void Blank() { Text(" "); }
    void Tab() {}
    void Cr() {
        // Tab adds nothing here, so the column count is the number of values in the first row.
        ++t_.rows;
        if (t_.rows == 1) t_.cols = static_cast<int>(t_.values.size());
    }

private:
    void Text(std::string text) {
        // The text is recorded against the cell's index in values, and a 0 fills its numeric slot
        // so values keeps one entry per cell.
        t_.texts.emplace_back(t_.values.size(), std::move(text));
        t_.values.push_back(0);
    }
    NumberTable& t_;
};

}  // namespace

feEngine::feEngine() = default;
// Result blocks share node and element layouts through shared_ptr; clearing the lists releases
// this engine's hold on them.
feEngine::~feEngine() { ClearResultTables(); }

// ---- Degrees of freedom and derived data ----

std::int32_t feEngine::Dof(std::int32_t p, int t) {
    // Internal node p owns equations 3p - 2, 3p - 1 and 3p for x, y and rotation (t = 1..3). Both
    // 3p and the result must fit 16 bits; example: p = 11000 gives 33000, which throws Overflow.
    std::int32_t three = 3 * p;
    if (three > 32767 || three < -32768) Overflow();
    std::int32_t v = three - 3 + t;
    if (v < -32768) Overflow();
    return v;
}

void feEngine::ModelChanged(int change) {
    // modelVersion_ keys the store rows, layouts and cached factors; bandVersion_ keys the bare
    // band; equationsVersion_ keys the node equations. A change without kBand or kEquations leaves
    // those two caches valid.
    ++modelVersion_;
    endForcesValid_ = false;
    if (change & kBand) ++bandVersion_;
    if (change & kEquations) ++equationsVersion_;
}

void feEngine::RebuildIndexes() {
    // Two lookups: user label to node position, and internal number to node position.
    BuildIndex(nodeLabels_, labelLo_, byLabel_);
    BuildIndex(internal_, internalLo_, byInternal_);
}

std::int32_t feEngine::PositionOfLabel(std::int32_t label) const {
    return FindIndex(label, labelLo_, byLabel_);
}

std::int32_t feEngine::PositionOfInternal(std::int32_t q) const {
    return FindIndex(q, internalLo_, byInternal_);
}

// The store entry of every element row, by the row's label.
const Array1<std::int32_t>& feEngine::StoreRows() {
    // Fast path: the store entry at the row's own position already carries the row's label.
    // Otherwise the label is looked up in storeIndex_, and a label missing from the store throws.
    // Cached per model version.
    if (storeRowsVersion_ == modelVersion_) return storeRows_;
    Array1<std::int32_t> rows(m_, 0);
    for (std::int32_t row = 1; row <= m_; ++row) {
        const std::int16_t label = elementTable_(row, 1);
        if (row <= store_.Size() && store_(row).label == label) {
            rows(row) = row;
            continue;
        }
        auto it = storeIndex_.find(label);
        if (it == storeIndex_.end())
            throw FundaraError("Invalid procedure call or argument", ErrorKind::Model);
        rows(row) = it->second;
    }
    storeRows_ = std::move(rows);
    storeRowsVersion_ = modelVersion_;
    return storeRows_;
}

// The element stiffnesses of every element row added into the band, without springs. An
// equation outside the band fails.
const BandMatrix& feEngine::BareBand() {
    // Cached by bandVersion_, so changes that do not bump kBand, such as springs and loads, reuse
    // the assembled band. Springs are added later, in BuildFactor.
    if (bareVersion_ == bandVersion_) return bare_;
    const Array1<std::int32_t>& rows = StoreRows();
    BandMatrix band;
    try {
        band.Shape(Np_, NB_);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
    for (std::int32_t row = 1; row <= m_; ++row) {
        const ElementStiffness& s = store_(rows(row));
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b) {
                const std::int32_t r = s.g[a], c = s.g[b];
                // Only the upper triangle is added, since the band stores K(r, c) for c >= r; each
                // symmetric pair is met once here with c >= r.
                if (c < r) continue;
                // An equation below 1, past Np or beyond the band width throws, so a bad
                // degree-of-freedom number never writes outside the band.
                if (r < 1 || c > Np_ || c - r >= NB_) OutOfRange();
                band(r, c) += s.k[a][b];
            }
    }
    bare_ = std::move(band);
    bareVersion_ = bandVersion_;
    return bare_;
}

// The equations of every node position; one outside the working arrays fails.
const feEngine::NodeEquations& feEngine::CurrentNodeEquations() {
    if (nodeEqVersion_ == equationsVersion_) return nodeEq_;
    NodeEquations eq;
    eq.firstDof.Assign(n_);
    // Each node position's first equation comes from its internal number; a node whose three
    // equations do not all lie in 1..Np throws.
    for (std::int32_t k = 1; k <= n_; ++k) {
        const std::int32_t p = internal_(k);
        const std::int32_t first = Dof(p, 1), last = Dof(p, 3);
        if (first < 1 || last > Np_) OutOfRange();
        eq.firstDof(k) = first;
    }
    std::vector<bool> used(static_cast<std::size_t>(Np_) + 1, false);
    // distinct is cleared when two node positions share a first equation; BuildFactor then cannot
    // add springs one row at a time.
    for (std::int32_t first : eq.firstDof) {
        if (used[static_cast<std::size_t>(first)]) eq.distinct = false;
        used[static_cast<std::size_t>(first)] = true;
    }
    // Prescribed equations are listed node by node, x, y, then rotation; ApplyLoads and
    // BuildFactor walk this list in the same order.
    for (std::int32_t k = 1; k <= n_; ++k) {
        const NodeRecord& r = nodes_(k);
        const std::string* words[3] = {&r.restraintX, &r.restraintY, &r.restraintR};
        for (int w = 0; w < 3; ++w) {
            double v = 0;
            if (Prescribed(*words[w], v)) eq.prescribed.push_back({eq.firstDof(k) + w, v});
        }
    }
    nodeEq_ = std::move(eq);
    nodeEqVersion_ = equationsVersion_;
    return nodeEq_;
}

// Global end forces K u of an element row in the current solution; computed once per solution.
const std::array<double, 6>& feEngine::EndForces(std::int32_t row) {
    // Every row is computed at once on the first call after a solution; ModelChanged,
    // CalcStiffMatrix and SolutionPass reset the flag.
    if (!endForcesValid_) {
        const Array1<std::int32_t>& rows = StoreRows();
        if (X_.Size() != Np_) OutOfRange();
        Array1<std::array<double, 6>> forces(m_);
        for (std::int32_t e = 1; e <= m_; ++e) {
            const ElementStiffness& s = store_(rows(e));
            for (std::int32_t t : s.g)
                if (t < 1 || t > Np_) OutOfRange();
            std::array<double, 6>& G = forces(e);
            for (int a = 0; a < 6; ++a) {
                double sum = 0;
                // Each end force is the element's 6 x 6 global stiffness times the displacements
                // of its six equations.
                for (int b = 0; b < 6; ++b) sum += s.k[a][b] * X_(s.g[b]);
                G[a] = sum;
            }
        }
        endForces_ = std::move(forces);
        endForcesValid_ = true;
    }
    return endForces_(row);
}

std::shared_ptr<const feEngine::NodeLayout> feEngine::CurrentNodeLayout() {
    // Each change builds a new layout object, so result blocks written earlier keep the layout
    // they were written with.
    if (nodeLayout_ && nodeLayoutVersion_ == modelVersion_) return nodeLayout_;
    auto layout = std::make_shared<NodeLayout>();
    layout->label.Assign(n_);
    layout->X.Assign(n_);
    layout->area.Assign(n_);
    for (std::int32_t k = 1; k <= n_; ++k) {
        layout->label(k) = nodes_(k).label;
        layout->X(k) = nodes_(k).X;
        layout->area(k) = nodes_(k).area;
    }
    nodeLayout_ = std::move(layout);
    nodeLayoutVersion_ = modelVersion_;
    return nodeLayout_;
}

// Label, end nodes and their x of every element row; the end nodes come from the element's
// equations, turned back into labels.
std::shared_ptr<const feEngine::ElementLayout> feEngine::CurrentElementLayout() {
    if (elementLayout_ && elementLayoutVersion_ == modelVersion_) return elementLayout_;
    const Array1<std::int32_t>& rows = StoreRows();
    auto layout = std::make_shared<ElementLayout>();
    for (auto* column : {&layout->label, &layout->nodeI, &layout->nodeJ}) column->Assign(m_);
    layout->xi.Assign(m_);
    layout->xj.Assign(m_);
    for (std::int32_t row = 1; row <= m_; ++row) {
        const ElementStiffness& s = store_(rows(row));
        // s.g[2] is Dof(p, 3) = 3p for end I, so dividing by 3 recovers the internal number; e.g.
        // g[2] = 12 gives internal node 4. TranslateNode throws for a number with no node.
        const std::int16_t nodeI = TranslateNode(static_cast<std::int16_t>(s.g[2] / 3));
        const std::int16_t nodeJ = TranslateNode(static_cast<std::int16_t>(s.g[5] / 3));
        const std::int32_t pi = PositionOfLabel(nodeI), pj = PositionOfLabel(nodeJ);
        layout->label(row) = elementTable_(row, 1);
        layout->nodeI(row) = nodeI;
        layout->nodeJ(row) = nodeJ;
        // A label with no node position gives an end x of 0.
        layout->xi(row) = pi >= 1 ? nodes_(pi).X : 0.0;
        layout->xj(row) = pj >= 1 ? nodes_(pj).X : 0.0;
    }
    elementLayout_ = std::move(layout);
    elementLayoutVersion_ = modelVersion_;
    return elementLayout_;
}

// ---- Engine state ----

void feEngine::StartEngine() {
    // Only the error flag, the analysis count and the springs-removed notice are reset; model
    // data, summaries and result lists stay.
    error_ = false;
    analysis_ = 0;
    springNotices().ClearDontShowAgain();
}

// Every guarded call after this returns without effect until StartEngine.
void feEngine::StopEngine() { error_ = true; }

bool feEngine::Error() const { return error_; }

void feEngine::ModulusOfElasticity(double e) {
    // Setters return early in the error state; the property change drops caches keyed by the model
    // version.
    if (error_) return;
    ModelChanged();
    E_ = e;
}

void feEngine::MemberType(const std::string& type) {
    if (error_) return;
    ModelChanged();
    memberType_ = type;
}

// Neither flag is guarded or versioned: they are read only by SolveEquations after each solution.
void feEngine::GenerateSprings(bool on) { generateSprings_ = on; }
void feEngine::AllowTension(bool on) { allowTension_ = on; }

// ---- Input ----

void feEngine::Nodes(const std::string& text) {
    // Replaces the whole node set with fresh records: label rounded to 16 bits, x and y;
    // restraints, springs and loads start at their record defaults.
    if (error_) return;
    Matrix<double> m;
    TextToMatrix(text, true, m);
    const std::int32_t n = m.Rows();
    Array1<NodeRecord> records(n);
    Array1<std::int16_t> labels(n, 0);
    for (std::int32_t k = 1; k <= n; ++k) {
        std::int16_t label = RoundToInt16(m(k, 1));
        NodeRecord& r = records(k);
        labels(k) = label;
        r.label = label;
        r.X = m(k, 2);
        r.Y = m(k, 3);
    }
    // Only the equations version changes: the band width and band depend on CalcBandWidth and the
    // element stiffnesses.
    ModelChanged(kEquations);
    n_ = n;
    nodes_ = std::move(records);
    nodeLabels_ = labels;
    // Internal numbers start equal to the labels until RelabelNodes renumbers them; the release
    // flags and two-support flag start cleared.
    internal_ = labels;
    released_.Assign(n, 0);
    twoSupports_ = false;
    RebuildIndexes();
}

void feEngine::Elements(const std::string& text) {
    if (error_) return;
    Matrix<std::int16_t> table;
    // The raw 16-bit table is kept: CalcAllELStiff and CalcBandWidth read columns 2 and 3 as
    // internal node numbers, while the records keep node labels for CalcGeometryProp.
    TextToMatrix(text, true, table);
    const std::int32_t m = table.Rows();
    Array1<ElementRecord> records(m);
    for (std::int32_t e = 1; e <= m; ++e) {
        ElementRecord& r = records(e);
        r.label = table(e, 1);
        r.nodeI = table(e, 2);
        r.nodeJ = table(e, 3);
    }
    ModelChanged(kBand);
    m_ = m;
    elementTable_ = std::move(table);
    elements_ = std::move(records);
}

void feEngine::Areas(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    ModelChanged();
    // One value per element row, taken from column 1 in table order.
    for (std::int32_t e = 1; e <= m_; ++e) elements_(e).A = v(e, 1);
}

void feEngine::Inertias(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    ModelChanged();
    for (std::int32_t e = 1; e <= m_; ++e) elements_(e).I = v(e, 1);
}

void feEngine::Restraints(const std::string& text) {
    if (error_) return;
    Matrix<std::string> w;
    TextToMatrix(text, false, w);
    // Restraint words only change prescribed equations, so only the equations version is bumped.
    ModelChanged(kEquations);
    int numericY = 0;
    for (std::int32_t k = 1; k <= n_; ++k) {
        NodeRecord& r = nodes_(k);
        r.restraintX = w(k, 1);
        r.restraintY = w(k, 2);
        r.restraintR = w(k, 3);
        double v = 0;
        if (Prescribed(r.restraintY, v)) ++numericY;
    }
    // At least two nodes with a numeric vertical restraint set twoSupports_, which lets
    // ReleaseSpringsInTension skip the hold check.
    twoSupports_ = numericY >= 2;
}

void feEngine::Springs(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    // No band bump: springs are added to the diagonal in BuildFactor, and the model version change
    // drops factors built with the old springs.
    ModelChanged();
    for (std::int32_t k = 1; k <= n_; ++k) {
        NodeRecord& r = nodes_(k);
        r.kx = v(k, 1);
        r.ky = v(k, 2);
        r.kr = v(k, 3);
    }
}

void feEngine::pjArea(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    ModelChanged();
    // The node areas are used by WritePressures and the pressure table.
    for (std::int32_t k = 1; k <= n_; ++k) nodes_(k).area = v(k, 1);
}

void feEngine::NodalForces(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    NodalForces(std::move(v));
}

void feEngine::NodalForces(Matrix<double> v) {
    if (error_) return;
    // Each call opens a new analysis. Loads do not change any version, so factors cached for
    // earlier analyses stay valid for this one.
    ++analysis_;
    for (std::int32_t k = 1; k <= n_; ++k) {
        NodeRecord& r = nodes_(k);
        r.Fx = v(k, 1);
        r.Fy = v(k, 2);
        r.Mz = v(k, 3);
    }
    // Springs released in an earlier analysis come back for this one.
    released_.Assign(n_, 0);

    // Load summary; the node counters are 16-bit.
    if (n_ > 32767) Overflow();
    double sumMz = 0;
    for (const NodeRecord& r : nodes_) sumMz += r.Mz;
    // Moments are taken about x = 0, or about the last node's x when the applied moments sum
    // negative.
    const double refX = sumMz >= 0 ? 0.0 : (n_ > 0 ? nodes_.Last().X : 0.0);
    double sumFy = 0, moment = 0;
    for (const NodeRecord& r : nodes_) {
        sumFy += r.Fy;
        moment += (r.X - refX) * r.Fy;
    }
    // Zero sums become 0.0001 so the divisions stay finite. Example: Fy 10 at x 0 and 10 at x 4,
    // no moments: sumFy 20, moment 40, resultant 2, ratio |40 / 0.0001| = 400000.
    if (sumMz == 0) sumMz = 0.0001;
    if (sumFy == 0) sumFy = 0.0001;
    const double resultant = moment / sumFy;
    const double ratio = std::fabs(moment / sumMz);
    if (summaries_.size() < static_cast<std::size_t>(analysis_))
        summaries_.resize(static_cast<std::size_t>(analysis_));
    // Stored as sumFy, resultant x, moment, sumMz and ratio; GetSummary prints them in this order
    // and GetStabilityRatio returns the fifth.
    summaries_[static_cast<std::size_t>(analysis_ - 1)] = {sumFy, resultant, moment, sumMz, ratio};
    if (unstable_.size() < static_cast<std::size_t>(analysis_))
        unstable_.resize(static_cast<std::size_t>(analysis_));
    unstable_[static_cast<std::size_t>(analysis_ - 1)] = false;
}

void feEngine::ElementEqForces(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    ElementEqForces(std::move(v));
}

void feEngine::ElementEqForces(Matrix<double> v) {
    if (error_) return;
    eqForces_ = std::move(v);
}

void feEngine::RelabelNodes() {
    if (error_) return;
    // Equation numbers follow internal node numbers, so both the band and the node equations must
    // be rebuilt.
    ModelChanged(kBand | kEquations);
    feRelabel::RenumberNodes(elementTable_, internal_.Values());
    RebuildIndexes();
}

// ---- Preparation ----

void feEngine::CalcBandWidth() {
    if (error_) return;
    std::int32_t w = 0;
    if (m_ > 0) {
        std::vector<std::int32_t> diffs;
        diffs.reserve(static_cast<std::size_t>(m_));
        for (std::int32_t e = 1; e <= m_; ++e)
            diffs.push_back(std::abs(elementTable_(e, 2) - elementTable_(e, 3)));
        w = feMathFunc::MaxInteger(diffs);
    }
    // NB = 3(w + 1) covers both ends' equations. Example: nodes 4 and 7 give w 3 and NB 12, and
    // equations 10..21 span 11 < 12. Np = 3n.
    const std::int64_t nb = 3 * (static_cast<std::int64_t>(w) + 1);
    const std::int64_t N = 3 * static_cast<std::int64_t>(n_);
    const std::int64_t jend = N * (nb + 2);
    // Np and Np(NB + 2) must fit 32 bits. JGF_, JGSM_ and JEND_ are read only by ShowData in this
    // code.
    if (N > std::numeric_limits<std::int32_t>::max() ||
        jend > std::numeric_limits<std::int32_t>::max())
        Overflow();
    ModelChanged(kBand | kEquations);
    NB_ = static_cast<std::int32_t>(nb);
    Np_ = static_cast<std::int32_t>(N);
    JGF_ = Np_;
    JGSM_ = 2 * Np_;
    JEND_ = static_cast<std::int32_t>(jend);
}

void feEngine::CalcGeometryProp() {
    if (error_) return;
    ModelChanged();
    // The case-insensitive type zeroes what it ignores: AXIAL and TRUSS drop I, BEAM drops A, and
    // AXIAL and BEAM put every node at y = 0.
    const std::string type = ToUpper(memberType_);
    if (type == "AXIAL" || type == "TRUSS")
        for (ElementRecord& e : elements_) e.I = 0;
    if (type == "BEAM")
        for (ElementRecord& e : elements_) e.A = 0;
    if (type == "AXIAL" || type == "BEAM")
        for (NodeRecord& r : nodes_) r.Y = 0;
    for (ElementRecord& e : elements_) {
        double xi = 0, yi = 0, xj = 0, yj = 0;
        // An end whose label has no node position is taken at (0, 0).
        if (std::int32_t p = PositionOfLabel(e.nodeI); p >= 1) {
            xi = nodes_(p).X;
            yi = nodes_(p).Y;
        }
        if (std::int32_t p = PositionOfLabel(e.nodeJ); p >= 1) {
            xj = nodes_(p).X;
            yj = nodes_(p).Y;
        }
        e.dx = xj - xi;
        e.dy = yj - yi;
        e.L = std::sqrt(e.dx * e.dx + e.dy * e.dy);
        // Two ends at the same point give length 0, which throws before cx and cy would divide by
        // it.
        if (e.L == 0) DivisionByZero();
        e.cx = e.dx / e.L;
        e.cy = e.dy / e.L;
    }
}

void feEngine::CalcAllELStiff() {
    if (error_) return;
    ModelChanged(kBand);
    // The store only grows; a label already in it throws, so each element label enters the store
    // once.
    store_.Values().reserve(store_.Values().size() + static_cast<std::size_t>(m_));
    for (std::int32_t row = 1; row <= m_; ++row) {
        const std::int16_t label = elementTable_(row, 1);
        if (storeIndex_.count(label) != 0)
            throw FundaraError("This key is already associated with an element of this collection",
                               ErrorKind::Model);
        const ElementRecord& el = elements_(row);
        ElementStiffness s;
        s.label = label;
        const std::int32_t p = elementTable_(row, 2), q = elementTable_(row, 3);
        // g lists x, y and rotation of end I (column 2), then of end J (column 3); e.g. p = 2
        // gives equations 4, 5, 6.
        for (int t = 1; t <= 3; ++t) {
            s.g[t - 1] = Dof(p, t);
            s.g[t + 2] = Dof(q, t);
        }
        // The 2-D frame element stiffness in global axes, from c and s of the element's angle;
        // e.g. k33 = 4EI/L and k63 = 2EI/L are the moment terms.
        const double A = el.A, I = el.I, L = el.L, c = el.cx, sn = el.cy;
        const double k0 = E_ / L;
        const double k11 = k0 * (A * (c * c) + 12 * I * (sn * sn) / (L * L));
        const double k21 = k0 * (A - 12 * I / (L * L)) * c * sn;
        const double k22 = k0 * (A * (sn * sn) + 12 * I * (c * c) / (L * L));
        const double k31 = -k0 * 6 * I * sn / L;
        const double k32 = k0 * 6 * I * c / L;
        const double k33 = 4 * k0 * I;
        const double k63 = 2 * k0 * I;
        const double lower[6][6] = {
            {k11, 0, 0, 0, 0, 0},
            {k21, k22, 0, 0, 0, 0},
            {k31, k32, k33, 0, 0, 0},
            {-k11, -k21, -k31, k11, 0, 0},
            {-k21, -k22, -k32, k21, k22, 0},
            {k31, k32, k63, -k31, -k32, k33},
        };
        // The lower triangle is mirrored, so s.k is the full symmetric 6 x 6 matrix that EndForces
        // multiplies.
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b <= a; ++b) {
                s.k[a][b] = lower[a][b];
                s.k[b][a] = lower[a][b];
            }
        s.cx = c;
        s.cy = sn;
        std::vector<ElementStiffness>& store = store_.Values();
        store.push_back(s);
        // After the push, store_.Size() is the new entry's 1-based index.
        storeIndex_.emplace(label, store_.Size());
    }
}

// Fresh displacements and loads for a new solution; the band of the elements is assembled
// once and reused (see SolutionPass).
void feEngine::CalcStiffMatrix() {
    if (error_) return;
    // The bare band is built here if its version is stale, so its failures surface before any
    // solution.
    BareBand();
    try {
        X_.Assign(Np_, 0.0);
        F_.Assign(Np_, 0.0);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
    // These three record that X and F match the current equations and band and are not yet solved;
    // SolutionPass checks all three.
    workN_ = Np_;
    workBandVersion_ = bandVersion_;
    workFresh_ = true;
    endForcesValid_ = false;
}

// ---- Solution ----

void feEngine::SolveEquations() {
    if (error_) return;
    // A copy is kept only once a release forces another pass, so a singular rerun can fall back on
    // it.
    Array1<double> before;  // the last solution, once a release made a new one necessary
    for (;;) {
        SolutionPass();
        if (error_) {
            // Singular once springs were released: the strip has lost its hold. An unstable
            // stop on the last solution, like the stability test's, not a failure of the run.
            if (before.Size() == Np_ && Np_ > 0) {
                error_ = false;
                X_ = std::move(before);
                MarkUnstable();
            }
            return;
        }
        // Only with both springs generated and tension release on does the loop release springs
        // and solve again.
        if (!(generateSprings_ && allowTension_)) return;
        bool unstable = false;
        // The loop ends when no spring is in tension or the release left the strip unstable; X
        // then keeps the last solution.
        if (!ReleaseSpringsInTension(unstable) || unstable) return;
        before = X_;
        // Fresh zeroed X and F let the next SolutionPass run on the new set of released springs.
        CalcStiffMatrix();
    }
}

// One solution: the eliminated band of the current set of released springs (built on first
// use, then reused), the loads reduced on it and the displacements substituted back. A
// failure sets the error flag; equations outside the arrays fail to the caller.
void feEngine::SolutionPass() {
    CurrentNodeEquations();  // an equation outside the arrays fails here, to the caller
    // No working arrays at all: the springs have nowhere to go. Working arrays made for
    // other equations, or already solved, give no valid solution.
    if (workN_ < 0) OutOfRange();
    // A second pass on the same arrays, or arrays made for other equations or an older band, sets
    // the error flag; CalcStiffMatrix must run before each pass.
    if (workN_ != Np_ || workBandVersion_ != bandVersion_ || !workFresh_) {
        error_ = true;
        return;
    }
    workFresh_ = false;
    endForcesValid_ = false;
    bool reduced = false;  // a new elimination reduces the loads as it goes
    // reduced tells whether a fresh elimination already carried the loads along; a reused factor
    // needs them applied and reduced here.
    const Factor& f = FactorFor(released_, reduced);
    if (f.failed) {
        error_ = true;
        return;
    }
    if (!reduced) {
        ApplyLoads(f);
        ReduceLoads(f);
    }
    if (!BackSubstitute(f)) error_ = true;
}

const feEngine::Factor& feEngine::FactorFor(const Array1<std::int16_t>& released, bool& reduced) {
    // Factors depend on springs and stiffnesses, so any model change empties the cache; within one
    // version they are keyed by the release flags.
    if (factorsVersion_ != modelVersion_) {
        factors_.clear();
        factorsVersion_ = modelVersion_;
    }
    for (auto& f : factors_)
        if (f->released.Values() == released.Values()) {
            f->lastUse = ++useClock_;
            reduced = false;
            return *f;
        }
    auto f = std::make_unique<Factor>();
    try {
        f->released = released;
        BuildFactor(*f);
        reduced = true;
    } catch (const std::bad_alloc&) {
        OutOfMemory();
    }
    f->lastUse = ++useClock_;
    // Estimated from one value and one offset per kept entry plus the pivots. Example: a 1 MiB
    // factor gives 32, clamped to 8 kept; a 20 MiB factor gives 1.
    const std::size_t bytes =
        std::max<std::size_t>(1, f->value.size() * (sizeof(double) + sizeof(std::int32_t)) +
                                     f->pivot.Values().size() * sizeof(double));
    const std::size_t keep = std::clamp<std::size_t>(kFactorBytes / bytes, 1, kMaxFactors);
    // Least recently used factors are evicted until there is room, before the new one goes in.
    while (factors_.size() >= keep) {
        auto oldest =
            std::min_element(factors_.begin(), factors_.end(),
                             [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
        factors_.erase(oldest);
    }
    factors_.push_back(std::move(f));
    return *factors_.back();
}

// Springs of the active nodes, small diagonals, prescribed displacements and elimination of
// the band (no pivoting, no scaling). The rows are taken into a ring of NB rows just before
// the first pivot row reaches them, and leave it as kept rows of the factor.
void feEngine::BuildFactor(Factor& f) {
    const std::int32_t N = Np_, NB = NB_;
    // nodeEq_ is read directly: SolutionPass has just refreshed it through CurrentNodeEquations.
    const NodeEquations& eq = nodeEq_;
    f.pivot.Assign(N);
    // Each original diagonal is read by row p's pivot test before f.pivot(p) overwrites it.
    Array1<double>& original = f.pivot;  // the diagonal before elimination, until the pivots
    // Without prescribed displacements and with one node per equation, springs and small
    // diagonals touch each diagonal once: applied as each row enters the ring.
    const bool onEntry = eq.prescribed.empty() && eq.distinct;
    const BandMatrix* source = &bare_;
    if (onEntry) {
        // equationSpring_ holds each equation's spring, added to its diagonal in enter.
        equationSpring_.Assign(N, 0.0);
        for (std::int32_t k = 1; k <= n_; ++k) {
            const NodeRecord& r = nodes_(k);
            if (f.released(k) != 0) continue;  // a released node loses all three springs
            const std::int32_t t = eq.firstDof(k);
            equationSpring_(t) = r.kx;
            equationSpring_(t + 1) = r.ky;
            equationSpring_(t + 2) = r.kr;
        }
    } else {
        BandMatrix& K = scratchBand_;
        // Otherwise springs and prescribed displacements go onto a full copy of the bare band, and
        // the ring is fed from that copy.
        K = bare_;
        // 1. Springs, node by node; a released node loses all three.
        for (std::int32_t k = 1; k <= n_; ++k) {
            const NodeRecord& r = nodes_(k);
            const bool active = f.released(k) == 0;
            const double springs[3] = {active ? r.kx : 0.0, active ? r.ky : 0.0,
                                       active ? r.kr : 0.0};
            const std::int32_t t = eq.firstDof(k);
            for (int d = 0; d < 3; ++d) K(t + d, t + d) += springs[d];
        }
        // 2. A diagonal below 0.0001 becomes 1.0; prescribed displacements clear their row and
        // column (not the diagonal), keeping the entries they move to the loads.
        for (std::int32_t t = 1; t <= N; ++t) {
            double& d = K(t, t);
            if (d < 0.0001) d = 1.0;
            original(t) = d;
        }
        std::vector<double>& bc = f.bcCoefficients;
        // Per prescribed equation: the diagonal, then NB - 1 pairs of the row-t entry to the right
        // and the column-t entry above, in the order ApplyLoads reads them.
        bc.reserve(eq.prescribed.size() * static_cast<std::size_t>(2 * NB - 1));
        for (const auto& pr : eq.prescribed) {
            const std::int32_t t = pr.t;
            bc.push_back(K(t, t));
            for (std::int32_t m = 2; m <= NB; ++m) {
                const std::int32_t c = t + m - 1;
                double kc = 0;
                // An entry past N or above row 1 is stored as 0, so each record keeps a fixed
                // length.
                if (c <= N) {
                    kc = K(t, c);
                    K(t, c) = 0;
                }
                bc.push_back(kc);
                const std::int32_t r = t - (m - 1);
                double kr = 0;
                if (r >= 1) {
                    kr = K(r, t);
                    K(r, t) = 0;
                }
                bc.push_back(kr);
            }
        }
        source = &K;
    }
    // The loads of the current analysis, reduced along with the elimination.
    ApplyLoads(f);
    Array1<double>& F = F_;
    // 3. Elimination: K(i, c) -= K(p, i) K(p, c) / K(p, p) over the entries of row p that
    // are not 0 (the others would subtract 0). Row p is final when it is used, and is kept.
    // A pivot that is not positive, or that lost all but 1e-12 of its row's diagonal, means
    // a singular (unstable) model: its solution would be meaningless.
    f.rowStart.Assign(N + 1, 0);
    f.offset.clear();
    f.value.clear();
    f.offset.reserve(nonzeroHint_);
    f.value.reserve(nonzeroHint_);
    // No equations leave an empty factor with every row start 0.
    if (N == 0) return;
    const std::size_t width = static_cast<std::size_t>(NB);
    // The ring holds NB rows: row q sits in slot (q - 1) mod NB, and while row p pivots rows p..p
    // + NB - 1 are all in it, all that row p's elimination touches.
    ring_.assign(width * width, 0.0);
    auto slotRow = [&](std::int32_t slot) {
        return ring_.data() + static_cast<std::size_t>(slot) * width;
    };
    auto enter = [&](std::int32_t q, std::int32_t slot) {
        double* row = slotRow(slot);
        const double* from = source->Row(q);
        std::copy(from, from + NB, row);
        if (onEntry) {
            double d = row[0] + equationSpring_(q);
            if (d < 0.0001) d = 1.0;
            row[0] = d;
            original(q) = d;
        }
    };
    // Rows 1..NB - 1 enter first; each later row takes the slot of row p - 1 before row p pivots.
    // Example NB 3: rows 1, 2 in slots 0, 1; at p 1 row 3 enters slot 2; at p 2 row 4 enters slot
    // 0.
    for (std::int32_t q = 1; q <= std::min(N, NB - 1); ++q) enter(q, q - 1);
    constexpr double kSingular = 1e-12;
    std::vector<std::int32_t> nonzero;
    nonzero.reserve(width);
    std::int32_t slot = 0;  // of row p: (p - 1) mod NB
    for (std::int32_t p = 1; p <= N; ++p, slot = slot + 1 == NB ? 0 : slot + 1) {
        if (p + NB - 1 <= N) enter(p + NB - 1, slot == 0 ? NB - 1 : slot - 1);
        const double* rp = slotRow(slot);
        const double piv = rp[0];
        // NaN fails the first test. Example: original diagonal 5e6 and pivot 1e-6 gives 1e-6 <
        // 5e-6, so the factor fails.
        if (!(piv > 0) || !std::isfinite(piv) || piv < kSingular * original(p)) {
            f.failed = true;
            return;
        }
        nonzero.clear();
        // reach keeps offsets within the last equation near the end of the band.
        const std::int32_t reach = std::min(NB - 1, N - p);
        for (std::int32_t d = 1; d <= reach; ++d)
            if (rp[d] != 0) nonzero.push_back(d);
        f.rowStart(p) = static_cast<std::int32_t>(f.offset.size());
        if (const double fp = F(p); fp != 0)  // as ReduceLoads
            for (std::int32_t off : nonzero) F(p + off) -= fp * rp[off] / piv;
        // Each later row i = p + off is updated from its diagonal on, at ring offset nonzero[b] -
        // off; row p's entries are kept undivided, as ReduceLoads and BackSubstitute expect.
        for (std::size_t a = 0; a < nonzero.size(); ++a) {
            const std::int32_t off = nonzero[a];
            const double kpi = rp[off];
            const std::int32_t target = slot + off;
            // The target slot wraps past the ring's end.
            double* ri = slotRow(target >= NB ? target - NB : target);
            for (std::size_t b = a; b < nonzero.size(); ++b)
                ri[nonzero[b] - off] -= kpi * rp[nonzero[b]] / piv;
            f.offset.push_back(off);
            f.value.push_back(kpi);
        }
        f.pivot(p) = piv;
    }
    // The closing row start lets the last row's range be read as rowStart(N) .. rowStart(N + 1).
    f.rowStart(N + 1) = static_cast<std::int32_t>(f.offset.size());
    // The last entry count sizes the next factor's reservation.
    nonzeroHint_ = f.offset.size();
}

// The loads of the current analysis with the prescribed displacements moved to them.
void feEngine::ApplyLoads(const Factor& f) {
    const std::int32_t N = Np_, NB = NB_;
    const NodeEquations& eq = nodeEq_;
    Array1<double>& F = F_;
    // Node loads are added onto F, which CalcStiffMatrix zeroed.
    for (std::int32_t k = 1; k <= n_; ++k) {
        const NodeRecord& r = nodes_(k);
        const std::int32_t t = eq.firstDof(k);
        F(t) += r.Fx;
        F(t + 1) += r.Fy;
        F(t + 2) += r.Mz;
    }
    const double* coefficient = f.bcCoefficients.data();
    // The prescribed list and bcCoefficients are read in step; both are empty on the path that
    // adds springs on entry.
    for (const auto& pr : eq.prescribed) {
        const std::int32_t t = pr.t;
        const double v = pr.v, diagonal = *coefficient++;
        for (std::int32_t m = 2; m <= NB; ++m) {
            const double kc = *coefficient++, kr = *coefficient++;
            const std::int32_t c = t + m - 1, r = t - (m - 1);
            if (c <= N) F(c) -= v * kc;
            if (r >= 1) F(r) -= v * kr;
        }
        // Row t's band entries were cleared, so this load makes it solve to exactly v: X(t) = v d
        // / d.
        F(t) = v * diagonal;
    }
}

// Reduction of the loads on an eliminated band: F(i) -= F(p) K(p, i) / K(p, p).
void feEngine::ReduceLoads(const Factor& f) {
    const std::int32_t N = Np_;
    Array1<double>& F = F_;
    const std::int32_t* offset = f.offset.data();
    const double* value = f.value.data();
    // Replays the load part of the elimination from the kept rows of a reused factor; row N has no
    // entries to reduce.
    for (std::int32_t p = 1; p <= N - 1; ++p) {
        const double fp = F(p);
        if (fp == 0) continue;  // subtracting 0 changes nothing
        const double piv = f.pivot(p);
        for (std::int32_t k = f.rowStart(p); k < f.rowStart(p + 1); ++k)
            F(p + offset[k]) -= fp * value[k] / piv;
    }
}

// Back substitution of the reduced loads. False when a displacement is not finite.
bool feEngine::BackSubstitute(const Factor& f) {
    // X(r) = (F(r) - sum of K(r, r + off) X(r + off)) / pivot(r), from the last equation up, over
    // row r's kept entries.
    const std::int32_t N = Np_;
    if (N == 0) return true;
    Array1<double>& F = F_;
    Array1<double>& X = X_;
    const std::int32_t* offset = f.offset.data();
    const double* value = f.value.data();
    X(N) = F(N) / f.pivot(N);
    for (std::int32_t r = N - 1; r >= 1; --r) {
        // The sum starts from its first term rather than from 0 + it: the same value, at
        // most a zero of another sign.
        const std::int32_t first = f.rowStart(r), end = f.rowStart(r + 1);
        double sum = first < end ? value[first] * X(r + offset[first]) : 0.0;
        for (std::int32_t k = first + 1; k < end; ++k) sum += value[k] * X(r + offset[k]);
        X(r) = (F(r) - sum) / f.pivot(r);
    }
    // One non-finite displacement fails the whole solution.
    for (double x : X)
        if (!std::isfinite(x)) return false;
    return true;
}

bool feEngine::ReleaseSpringsInTension(bool& unstable) {
    const NodeEquations& eq = CurrentNodeEquations();
    // A node not yet released is in tension when its vertical displacement and vertical spring
    // have the same sign; e.g. ky 1000 and dy 0.002 give 2 > 0.
    auto inTension = [&](std::int32_t k) {
        if (released_(k) != 0) return false;
        const double dy = X_(eq.firstDof(k) + 1);
        return dy * nodes_(k).ky > 0;
    };
    std::vector<std::int32_t> lifted;
    for (std::int32_t k = 1; k <= n_; ++k)
        if (inTension(k)) lifted.push_back(k);
    // Nothing in tension returns false, which ends the solve loop with the current solution.
    if (lifted.empty()) return false;
    springNotices().SpringsRemoved();
    for (std::int32_t k : lifted) released_(k) = 1;
    // With two numeric vertical supports the strip is taken as held; otherwise HeldAfterRelease
    // decides. No nodes at all counts as unstable.
    unstable = n_ == 0 || (!twoSupports_ && !HeldAfterRelease());
    if (unstable) MarkUnstable();
    return true;
}

// Whether what is left holds the strip: a node holds it vertically with a vertical spring
// not released or a prescribed vertical displacement, and against turning with a rotational
// spring not released or a prescribed rotation. Two vertical holds, or one and a turning
// hold, keep it up; a node without either holds nothing.
bool feEngine::HeldAfterRelease() {
    const NodeEquations& eq = CurrentNodeEquations();
    // Flags per equation: t + 1 is a node's vertical and t + 2 its rotation.
    std::vector<std::uint8_t> prescribed(static_cast<std::size_t>(Np_) + 1, 0);
    for (const auto& pr : eq.prescribed) prescribed[static_cast<std::size_t>(pr.t)] = 1;
    std::int32_t vertical = 0;
    bool turning = false;
    for (std::int32_t k = 1; k <= n_; ++k) {
        const NodeRecord& r = nodes_(k);
        const bool active = released_(k) == 0;
        const auto t = static_cast<std::size_t>(eq.firstDof(k));
        if (prescribed[t + 1] != 0 || (active && r.ky > 0)) ++vertical;
        if (prescribed[t + 2] != 0 || (active && r.kr > 0)) turning = true;
    }
    // Example: an active vertical spring at one node and a prescribed rotation at any node hold
    // the strip; a single vertical spring alone does not.
    return vertical >= 2 || (vertical == 1 && turning);
}

void feEngine::MarkUnstable() {
    // The flag is set only when the current analysis has a slot; the notice is shown with the
    // 1-based index either way.
    if (analysis_ >= 1 && static_cast<std::size_t>(analysis_) <= unstable_.size())
        unstable_[static_cast<std::size_t>(analysis_ - 1)] = true;
    springNotices().Unstable(analysis_);
}

// ---- Result tables: the numbers are kept, the text is formed by the queries ----

void feEngine::WriteDisplacements(bool withLabels) {
    if (error_) return;
    const NodeEquations& eq = CurrentNodeEquations();
    // X must be sized for the current equations, as CalcStiffMatrix makes it.
    if (X_.Size() != Np_) OutOfRange();
    auto block = std::make_shared<ResultBlock>();
    block->nodes = CurrentNodeLayout();
    block->values.reserve(3 * static_cast<std::size_t>(n_));
    for (std::int32_t k = 1; k <= n_; ++k) {
        const std::int32_t t = eq.firstDof(k);
        block->values.insert(block->values.end(), {X_(t), X_(t + 1), X_(t + 2)});
    }
    lists_[kDisplacements].push_back({block, withLabels});
    // One block serves the displacement and vertical-displacement lists, which format it
    // differently when queried.
    lists_[kVerticalDisplacements].push_back({std::move(block), withLabels});
}

void feEngine::WriteElementForces() {
    if (error_) return;
    auto block = std::make_shared<ResultBlock>();
    block->elements = CurrentElementLayout();
    block->values.reserve(6 * static_cast<std::size_t>(m_));
    for (std::int32_t row = 1; row <= m_; ++row) {
        const ElementStiffness& s = store_(StoreRows()(row));
        const std::array<double, 6>& G = EndForces(row);
        const double cx = s.cx, cy = s.cy;
        // Each end's global force turns into element axes: axial cx Fx + cy Fy, shear -cy Fx + cx
        // Fy, moment unchanged. Example cx 0, cy 1: G (3, 5, M) gives axial 5, shear -3.
        const double L[6] = {cx * G[0] + cy * G[1], -cy * G[0] + cx * G[1], G[2],
                             cx * G[3] + cy * G[4], -cy * G[3] + cx * G[4], G[5]};
        for (int a = 0; a < 3; ++a) {
            scratchForce_[a] = L[a] - eqForces_(2 * row - 1, a + 1);
            scratchForce_[a + 3] = L[a + 3] - eqForces_(2 * row, a + 1);
        }
        block->values.insert(block->values.end(), scratchForce_.begin(), scratchForce_.end());
    }
    // The node-moments table appends this J-end moment of the last element row after the I-end
    // moments.
    block->lastF6 = scratchForce_[5];
    // All six lists share the one block, each reading its own fields.
    for (ResultList list :
         {kMemberForces, kEndPositions, kEndShears, kEndMoments, kDesignShears, kNodeMoments})
        lists_[list].push_back({block, true});
}

void feEngine::WriteReactions(bool withLabels) {
    if (error_) return;
    Array1<std::array<double, 3>> R(n_);
    for (std::int32_t k = 1; k <= n_; ++k) {
        const NodeRecord& r = nodes_(k);
        // Each node starts from minus its applied loads; element end forces add at both ends.
        R(k) = {-r.Fx, -r.Fy, -r.Mz};
    }
    for (std::int32_t row = 1; row <= m_; ++row) {
        const ElementStiffness& s = store_(StoreRows()(row));
        const std::array<double, 6>& G = EndForces(row);
        // g[2] / 3 and g[5] / 3 are the ends' internal numbers; an unknown number maps to n_ + 1,
        // which the next check throws on.
        const std::int32_t pi = PosNode(static_cast<std::int16_t>(s.g[2] / 3));
        const std::int32_t pj = PosNode(static_cast<std::int16_t>(s.g[5] / 3));
        if (pi > n_ || pj > n_) OutOfRange();
        for (int a = 0; a < 3; ++a) {
            R(pi)[a] += G[a];
            R(pj)[a] += G[a + 3];
        }
    }
    auto block = std::make_shared<ResultBlock>();
    block->nodes = CurrentNodeLayout();
    block->values.reserve(3 * static_cast<std::size_t>(n_));
    for (std::int32_t k = 1; k <= n_; ++k) {
        NodeRecord& r = nodes_(k);
        r.Rx = R(k)[0];
        r.Ry = R(k)[1];
        // Ry stays on the node for WritePressures.
        r.RMz = R(k)[2];
        block->values.insert(block->values.end(), {r.Rx, r.Ry, r.RMz});
    }
    lists_[kReactions].push_back({std::move(block), withLabels});
}

void feEngine::WritePressures(bool withLabels) {
    if (error_) return;
    // Every node needs a non-zero area before any pressure is written; pressures use Ry from the
    // last WriteReactions.
    for (const NodeRecord& r : nodes_)
        if (r.area == 0) DivisionByZero();
    auto block = std::make_shared<ResultBlock>();
    block->nodes = CurrentNodeLayout();
    block->values.reserve(static_cast<std::size_t>(n_));
    for (NodeRecord& r : nodes_) {
        r.pressure = r.Ry / r.area;
        // The block stores Ry only; the query divides it by the layout's area.
        block->values.push_back(r.Ry);
    }
    lists_[kPressures].push_back({std::move(block), withLabels});
}

void feEngine::ClearResultTables() {
    lists_[kDisplacements].clear();
    lists_[kMemberForces].clear();
    lists_[kReactions].clear();
    lists_[kPressures].clear();
}

// ---- Queries ----

const feEngine::ResultEntry& feEngine::Entry(ResultList list, std::int32_t i) const {
    const auto& l = lists_[list];
    // i is 1-based; an index outside the list throws.
    if (i < 1 || static_cast<std::size_t>(i) > l.size()) OutOfRange();
    return l[static_cast<std::size_t>(i - 1)];
}

// Entry i of a result list, field by field, into a sink (TextSink or NumberSink).
template <typename Sink>
void feEngine::Emit(ResultList list, std::int32_t i, Sink& out) const {
    // One pass over the stored block drives both sinks, so text and number tables hold the same
    // fields in the same order.
    const ResultEntry& entry = Entry(list, i);
    const ResultBlock& b = *entry.block;
    const std::vector<double>& v = b.values;
    out.Reserve(v.size());
    switch (list) {
    case kDisplacements:
    case kReactions:
        for (std::int32_t k = 1; k <= b.nodes->label.Size(); ++k) {
            const double* d = v.data() + 3 * static_cast<std::size_t>(k - 1);
            if (entry.withLabels) {
                out.Whole(b.nodes->label(k));
                out.Tab();
                // With labels, displacements carry the node's x after the label; reactions do not.
                if (list == kDisplacements) {
                    out.Num(b.nodes->X(k));
                    out.Tab();
                }
            }
            out.Num(d[0]);
            out.Tab();
            out.Num(d[1]);
            out.Tab();
            out.Num(d[2]);
            out.Cr();
        }
        break;
    case kVerticalDisplacements:
        // Each node gives its vertical displacement, the middle of its three values: indexes 1, 4,
        // 7 and on.
        for (std::size_t k = 1; k < v.size(); k += 3) {
            out.Num(v[k]);
            out.Cr();
        }
        break;
    case kPressures:
        for (std::int32_t k = 1; k <= b.nodes->label.Size(); ++k) {
            const double ry = v[static_cast<std::size_t>(k - 1)], area = b.nodes->area(k);
            if (entry.withLabels) {
                out.Whole(b.nodes->label(k));
                out.Tab();
            }
            out.Num(ry);
            out.Tab();
            out.Num(area);
            out.Tab();
            out.Num(ry / area);
            out.Cr();
        }
        break;
    case kMemberForces:
        for (std::int32_t e = 1; e <= b.elements->label.Size(); ++e) {
            const double* F = v.data() + 6 * static_cast<std::size_t>(e - 1);
            out.Whole(b.elements->label(e));
            out.Tab();
            out.Whole(b.elements->nodeI(e));
            out.Tab();
            out.Num(b.elements->xi(e));
            for (int a = 0; a < 3; ++a) {
                out.Tab();
                out.Num(F[a]);
            }
            out.Cr();
            out.Blank();
            out.Tab();
            out.Whole(b.elements->nodeJ(e));
            out.Tab();
            out.Num(b.elements->xj(e));
            for (int a = 3; a < 6; ++a) {
                out.Tab();
                out.Num(F[a]);
            }
            out.Cr();
        }
        break;
    case kEndPositions:
        for (std::int32_t e = 1; e <= b.elements->label.Size(); ++e) {
            out.Num(b.elements->xi(e));
            out.Cr();
            out.Num(b.elements->xj(e));
            out.Cr();
        }
        break;
    default:  // end shears, end moments, design shears, node moments
        for (std::size_t e = 0; e + 6 <= v.size(); e += 6) {
            const double* F = v.data() + e;
            switch (list) {
            case kEndShears: out.Num(F[1]), out.Cr(), out.Num(F[4]), out.Cr(); break;
            case kEndMoments: out.Num(F[2]), out.Cr(), out.Num(F[5]), out.Cr(); break;
            case kDesignShears: out.Num(-F[1]), out.Cr(), out.Num(F[4]), out.Cr(); break;
            default: out.Num(-F[2]), out.Cr(); break;
            }
        }
        if (list == kNodeMoments) {
            out.Num(b.lastF6);
            out.Cr();
        }
        break;
    }
}

// The text of entry i of a result list, formed from its numbers in one buffer.
std::string feEngine::Text(ResultList list, std::int32_t i) const {
    TextSink sink;
    Emit(list, i, sink);
    return std::move(sink.text);
}

void feEngine::Numbers(ResultList list, std::int32_t i, NumberTable& out) const {
    // The sink empties the table before the entry is written.
    NumberSink sink(out);
    Emit(list, i, sink);
}

std::string feEngine::Displacements(std::int32_t i) const { return Text(kDisplacements, i); }
void feEngine::Displacements(std::int32_t i, NumberTable& out) const {
    Numbers(kDisplacements, i, out);
}
void feEngine::MemberForces(std::int32_t i, NumberTable& out) const {
    Numbers(kMemberForces, i, out);
}
void feEngine::Reactions(std::int32_t i, NumberTable& out) const { Numbers(kReactions, i, out); }
void feEngine::Pressures(std::int32_t i, NumberTable& out) const { Numbers(kPressures, i, out); }
void feEngine::GetYDisp(std::int32_t i, NumberTable& out) const {
    Numbers(kVerticalDisplacements, i, out);
}
void feEngine::GetFY(std::int32_t i, NumberTable& out) const { Numbers(kEndShears, i, out); }
void feEngine::GetMZ(std::int32_t i, NumberTable& out) const { Numbers(kEndMoments, i, out); }
// End positions are read from the first entry only.
void feEngine::GetX2(NumberTable& out) const { Numbers(kEndPositions, 1, out); }
void feEngine::GetMz2(std::int32_t i, NumberTable& out) const { Numbers(kNodeMoments, i, out); }
void feEngine::GetVx(std::int32_t i, NumberTable& out) const { Numbers(kDesignShears, i, out); }
void feEngine::EndMoments(std::int32_t i, std::vector<double>& out) const {
    const std::vector<double>& v = Entry(kEndMoments, i).block->values;
    out.clear();
    out.reserve(v.size() / 3);
    for (std::size_t e = 0; e + 6 <= v.size(); e += 6) {
        out.push_back(v[e + 2]);
        out.push_back(v[e + 5]);
    }
}
// Read from the current nodes, not from a stored block.
void feEngine::GetX(NumberTable& out) const {
    NumberSink sink(out);
    for (const NodeRecord& r : nodes_) {
        sink.Num(r.X);
        sink.Cr();
    }
}
std::string feEngine::MemberForces(std::int32_t i) const { return Text(kMemberForces, i); }
std::string feEngine::Reactions(std::int32_t i) const { return Text(kReactions, i); }
std::string feEngine::Pressures(std::int32_t i) const { return Text(kPressures, i); }
std::string feEngine::GetYDisp(std::int32_t i) const { return Text(kVerticalDisplacements, i); }
std::string feEngine::GetFY(std::int32_t i) const { return Text(kEndShears, i); }
std::string feEngine::GetMZ(std::int32_t i) const { return Text(kEndMoments, i); }
std::string feEngine::GetMz2(std::int32_t i) const { return Text(kNodeMoments, i); }
std::string feEngine::GetVx(std::int32_t i) const { return Text(kDesignShears, i); }
std::string feEngine::GetX2() const { return Text(kEndPositions, 1); }

std::string feEngine::GetX() const {
    std::string out;
    for (const NodeRecord& r : nodes_) {
        Num(out, r.X);
        Cr(out);
    }
    return out;
}

std::string feEngine::GetSummary(std::int32_t i) const {
    // i must be within the analyses counted since StartEngine and stored.
    if (i < 1 || i > analysis_ || static_cast<std::size_t>(i) > summaries_.size()) OutOfRange();
    std::string out;
    for (double v : summaries_[static_cast<std::size_t>(i - 1)]) {
        Num(out, v);
        Cr(out);
    }
    return out;
}

double feEngine::GetStabilityRatio(std::int32_t i) const {
    if (i < 1 || i > analysis_ || static_cast<std::size_t>(i) > summaries_.size()) OutOfRange();
    // The fifth summary value, |moment / sum Mz|.
    return summaries_[static_cast<std::size_t>(i - 1)][4];
}

std::int32_t feEngine::GetNumOfAnalysis() const { return analysis_; }

bool feEngine::IsUnstable(std::int32_t i) const {
    if (i < 1 || i > analysis_ || static_cast<std::size_t>(i) > unstable_.size()) OutOfRange();
    // True only if MarkUnstable flagged that analysis after its loads were read.
    return unstable_[static_cast<std::size_t>(i - 1)];
}

std::int32_t feEngine::GetNumOfNodes() const { return n_; }
std::int32_t feEngine::GetNumOfElements() const { return m_; }

std::string feEngine::NodeProperties() const {
    std::string out;
    // One text row per node of nine fields: label, x, y, three restraint words and three springs.
    for (const NodeRecord& r : nodes_)
        out += MatrixToText(std::vector<TextField>{r.label, r.X, r.Y, r.restraintX, r.restraintY,
                                                   r.restraintR, r.kx, r.ky, r.kr});
    return out;
}

std::int16_t feEngine::TranslateNode(std::int16_t internalNumber) const {
    // An internal number with no node position throws.
    std::int32_t k = PositionOfInternal(internalNumber);
    if (k < 1) OutOfRange();
    return nodeLabels_(k);
}

std::int16_t feEngine::PosNode(std::int16_t internalNumber) const {
    std::int32_t k = PositionOfInternal(internalNumber);
    // Unlike TranslateNode, an unknown number gives n_ + 1 rather than throwing; a position past
    // 16 bits throws.
    std::int32_t pos = k >= 1 ? k : n_ + 1;
    if (pos > 32767) Overflow();
    return static_cast<std::int16_t>(pos);
}

void feEngine::ShowData() {
    // Shows the sizes and settings in a message box.
    auto num = [](double v) { return NumToText(v); };
    std::string text;
    text += "Nodes      :" + num(n_) + "\n";
    text += "Elements   :" + num(m_) + "\n";
    text += "Band width :" + num(NB_) + "\n";
    text += "Np         :" + num(Np_) + "\n";
    text += "JGF        :" + num(JGF_) + "\n";
    text += "JGSM       :" + num(JGSM_) + "\n";
    text += "JEND       :" + num(JEND_) + "\n";
    text += "Member Type:" + memberType_ + "\n";
    text += "Elastic    :" + FormatNumber(E_, "0.00") + "\n";
    MsgBox(text, MsgIcon::None, "Fundara");
}

}  // namespace fundara
