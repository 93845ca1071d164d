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

[[noreturn]] void Overflow() { throw FundaraError("Overflow", ErrorKind::Model); }
[[noreturn]] void OutOfRange() { throw FundaraError("Subscript out of range", ErrorKind::Model); }
[[noreturn]] void DivisionByZero() { throw FundaraError("Division by zero", ErrorKind::Model); }

// Value -> first position + 1 over the range of the values; empty slots 0.
void BuildIndex(const std::vector<std::int16_t>& values, std::int32_t& lo, std::vector<std::int32_t>& slots) {
    slots.clear();
    lo = 0;
    if (values.empty()) return;
    const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
    lo = *mn;
    slots.assign(static_cast<std::size_t>(*mx - *mn + 1), 0);
    for (std::size_t k = values.size(); k-- > 0;) slots[static_cast<std::size_t>(values[k] - lo)] = static_cast<std::int32_t>(k + 1);
}

std::int32_t FindIndex(std::int32_t value, std::int32_t lo, const std::vector<std::int32_t>& slots) {
    const std::int64_t i = static_cast<std::int64_t>(value) - lo;
    if (i < 0 || i >= static_cast<std::int64_t>(slots.size())) return -1;
    return slots[static_cast<std::size_t>(i)] - 1;
}

// A restraint word that reads as a number prescribes that degree of freedom.
bool Prescribed(const std::string& word, double& value) {
    auto v = ParseNumber(word);
    if (!v) return false;
    value = *v;
    return true;
}

void AppendLine(std::string& out, double v) {
    out += NumToText(v);
    out += '\r';
}

}  // namespace

feEngine::feEngine() = default;
feEngine::~feEngine() { ClearResultTables(); }

// ---- Degrees of freedom and the working array ----

std::int32_t feEngine::Dof(std::int32_t p, int t) {
    std::int32_t three = 3 * p;
    if (three > 32767 || three < -32768) Overflow();
    std::int32_t v = three - 3 + t;
    if (v < -32768) Overflow();
    return v;
}

double& feEngine::Disp(std::int32_t t) {
    if (t < 1 || t > Np_ || work_.size() < static_cast<std::size_t>(Np_)) OutOfRange();
    return work_[static_cast<std::size_t>(t - 1)];
}

double feEngine::Disp(std::int32_t t) const {
    if (t < 1 || t > Np_ || work_.size() < static_cast<std::size_t>(Np_)) OutOfRange();
    return work_[static_cast<std::size_t>(t - 1)];
}

double& feEngine::Load(std::int32_t t) {
    if (t < 1 || t > Np_ || work_.size() < static_cast<std::size_t>(2) * static_cast<std::size_t>(Np_)) OutOfRange();
    return work_[static_cast<std::size_t>(JGF_) + static_cast<std::size_t>(t - 1)];
}

std::size_t feEngine::BandIndex(std::int32_t r, std::int32_t c) const {
    std::int32_t d = c - r;
    if (r < 1 || c > Np_ || d < 0 || d >= NB_) OutOfRange();
    std::int64_t i = diagStart_[static_cast<std::size_t>(d)] + r;
    if (i < 0 || static_cast<std::size_t>(i) >= work_.size()) OutOfRange();
    return static_cast<std::size_t>(i);
}

double& feEngine::K(std::int32_t r, std::int32_t c) { return work_[BandIndex(r, c)]; }

// ---- Lookups ----

void feEngine::RebuildIndexes() {
    BuildIndex(nodeLabels_, labelLo_, byLabel_);
    BuildIndex(internal_, internalLo_, byInternal_);
}

std::int32_t feEngine::PositionOfLabel(std::int32_t label) const { return FindIndex(label, labelLo_, byLabel_); }

std::int32_t feEngine::PositionOfInternal(std::int32_t q) const { return FindIndex(q, internalLo_, byInternal_); }

const feEngine::ElementStiffness& feEngine::StiffnessOf(std::int16_t label) const {
    auto it = store_.find(label);
    if (it == store_.end()) throw FundaraError("Invalid procedure call or argument", ErrorKind::Model);
    return it->second;
}

std::array<double, 6> feEngine::GlobalEndForces(const ElementStiffness& s) const {
    std::array<double, 6> G{};
    for (int a = 0; a < 6; ++a) {
        double sum = 0;
        for (int b = 0; b < 6; ++b) sum += s.k[a][b] * Disp(s.g[b]);
        G[a] = sum;
    }
    return G;
}

// ---- Engine state ----

void feEngine::StartEngine() {
    error_ = false;
    analysis_ = 0;
    springNotices().ClearDontShowAgain();
}

void feEngine::StopEngine() { error_ = true; }

bool feEngine::Error() const { return error_; }

void feEngine::ModulusOfElasticity(double e) {
    if (error_) return;
    E_ = e;
}

void feEngine::MemberType(const std::string& type) {
    if (error_) return;
    memberType_ = type;
}

void feEngine::GenerateSprings(bool on) { generateSprings_ = on; }
void feEngine::AllowTension(bool on) { allowTension_ = on; }

// ---- Input ----

void feEngine::Nodes(const std::string& text) {
    if (error_) return;
    Matrix<double> m;
    TextToMatrix(text, true, m);
    const std::int32_t n = m.Rows();
    std::vector<NodeRecord> records(static_cast<std::size_t>(n));
    std::vector<std::int16_t> labels(static_cast<std::size_t>(n), 0);
    for (std::int32_t k = 1; k <= n; ++k) {
        std::int16_t label = RoundToInt16(m(k, 1));
        auto& r = records[static_cast<std::size_t>(k - 1)];
        labels[static_cast<std::size_t>(k - 1)] = label;
        r.label = label;
        r.X = m(k, 2);
        r.Y = m(k, 3);
    }
    n_ = n;
    nodes_ = std::move(records);
    nodeLabels_ = labels;
    internal_ = labels;
    released_.assign(static_cast<std::size_t>(n), 0);
    twoSupports_ = false;
    RebuildIndexes();
}

void feEngine::Elements(const std::string& text) {
    if (error_) return;
    Matrix<std::int16_t> table;
    TextToMatrix(text, true, table);
    const std::int32_t m = table.Rows();
    std::vector<ElementRecord> records(static_cast<std::size_t>(m));
    for (std::int32_t e = 1; e <= m; ++e) {
        auto& r = records[static_cast<std::size_t>(e - 1)];
        r.label = table(e, 1);
        r.nodeI = table(e, 2);
        r.nodeJ = table(e, 3);
    }
    m_ = m;
    elementTable_ = std::move(table);
    elements_ = std::move(records);
}

void feEngine::Areas(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    for (std::int32_t e = 1; e <= m_; ++e) elements_[static_cast<std::size_t>(e - 1)].A = v(e, 1);
}

void feEngine::Inertias(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    for (std::int32_t e = 1; e <= m_; ++e) elements_[static_cast<std::size_t>(e - 1)].I = v(e, 1);
}

void feEngine::Restraints(const std::string& text) {
    if (error_) return;
    Matrix<std::string> w;
    TextToMatrix(text, false, w);
    int numericY = 0;
    for (std::int32_t k = 1; k <= n_; ++k) {
        auto& r = nodes_[static_cast<std::size_t>(k - 1)];
        r.restraintX = w(k, 1);
        r.restraintY = w(k, 2);
        r.restraintR = w(k, 3);
        double v = 0;
        if (Prescribed(r.restraintY, v)) ++numericY;
    }
    twoSupports_ = numericY >= 2;
}

void feEngine::Springs(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    for (std::int32_t k = 1; k <= n_; ++k) {
        auto& r = nodes_[static_cast<std::size_t>(k - 1)];
        r.kx = v(k, 1);
        r.ky = v(k, 2);
        r.kr = v(k, 3);
    }
}

void feEngine::pjArea(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    for (std::int32_t k = 1; k <= n_; ++k) nodes_[static_cast<std::size_t>(k - 1)].area = v(k, 1);
}

void feEngine::NodalForces(const std::string& text) {
    if (error_) return;
    ++analysis_;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    for (std::int32_t k = 1; k <= n_; ++k) {
        auto& r = nodes_[static_cast<std::size_t>(k - 1)];
        r.Fx = v(k, 1);
        r.Fy = v(k, 2);
        r.Mz = v(k, 3);
    }
    released_.assign(static_cast<std::size_t>(n_), 0);

    // Load summary; the node counters are 16-bit.
    if (n_ > 32767) Overflow();
    double sumMz = 0;
    for (const auto& r : nodes_) sumMz += r.Mz;
    const double refX = sumMz >= 0 ? 0.0 : (n_ > 0 ? nodes_.back().X : 0.0);
    double sumFy = 0, moment = 0;
    for (const auto& r : nodes_) {
        sumFy += r.Fy;
        moment += (r.X - refX) * r.Fy;
    }
    if (sumMz == 0) sumMz = 0.0001;
    if (sumFy == 0) sumFy = 0.0001;
    const double resultant = moment / sumFy;
    const double ratio = std::fabs(moment / sumMz);
    if (summaries_.size() < static_cast<std::size_t>(analysis_)) summaries_.resize(static_cast<std::size_t>(analysis_));
    summaries_[static_cast<std::size_t>(analysis_ - 1)] = {sumFy, resultant, moment, sumMz, ratio};
}

void feEngine::ElementEqForces(const std::string& text) {
    if (error_) return;
    Matrix<double> v;
    TextToMatrix(text, true, v);
    eqForces_ = std::move(v);
}

void feEngine::RelabelNodes() {
    if (error_) return;
    feRelabel::RenumberNodes(elementTable_, internal_);
    RebuildIndexes();
}

// ---- Preparation ----

void feEngine::CalcBandWidth() {
    if (error_) return;
    std::int32_t w = 0;
    if (m_ > 0) {
        std::vector<std::int32_t> diffs;
        diffs.reserve(static_cast<std::size_t>(m_));
        for (std::int32_t e = 1; e <= m_; ++e) diffs.push_back(std::abs(elementTable_(e, 2) - elementTable_(e, 3)));
        w = feMathFunc::MaxInteger(diffs);
    }
    const std::int64_t nb = 3 * (static_cast<std::int64_t>(w) + 1);
    const std::int64_t N = 3 * static_cast<std::int64_t>(n_);
    const std::int64_t jend = N * (nb + 2);
    if (N > std::numeric_limits<std::int32_t>::max() || jend > std::numeric_limits<std::int32_t>::max()) Overflow();
    NB_ = static_cast<std::int32_t>(nb);
    Np_ = static_cast<std::int32_t>(N);
    JGF_ = Np_;
    JGSM_ = 2 * Np_;
    JEND_ = static_cast<std::int32_t>(jend);
    // Diagonal d holds K(r, r + d) for r = 1 .. N - d at JGSM + d N - d (d - 1) / 2 + r
    // (1-based); stored here as the 0-based index of its entry r = 0.
    diagStart_.assign(static_cast<std::size_t>(NB_), 0);
    for (std::int64_t d = 0; d < nb; ++d)
        diagStart_[static_cast<std::size_t>(d)] = JGSM_ + d * N - d * (d - 1) / 2 - 1;
}

void feEngine::CalcGeometryProp() {
    if (error_) return;
    const std::string type = ToUpper(memberType_);
    if (type == "AXIAL" || type == "TRUSS")
        for (auto& e : elements_) e.I = 0;
    if (type == "BEAM")
        for (auto& e : elements_) e.A = 0;
    if (type == "AXIAL" || type == "BEAM")
        for (auto& r : nodes_) r.Y = 0;
    for (auto& e : elements_) {
        double xi = 0, yi = 0, xj = 0, yj = 0;
        if (std::int32_t p = PositionOfLabel(e.nodeI); p >= 0) {
            xi = nodes_[static_cast<std::size_t>(p)].X;
            yi = nodes_[static_cast<std::size_t>(p)].Y;
        }
        if (std::int32_t p = PositionOfLabel(e.nodeJ); p >= 0) {
            xj = nodes_[static_cast<std::size_t>(p)].X;
            yj = nodes_[static_cast<std::size_t>(p)].Y;
        }
        e.dx = xj - xi;
        e.dy = yj - yi;
        e.L = std::sqrt(e.dx * e.dx + e.dy * e.dy);
        if (e.L == 0) DivisionByZero();
        e.cx = e.dx / e.L;
        e.cy = e.dy / e.L;
    }
}

void feEngine::CalcAllELStiff() {
    if (error_) return;
    for (std::int32_t row = 1; row <= m_; ++row) {
        const std::int16_t label = elementTable_(row, 1);
        if (store_.count(label) != 0)
            throw FundaraError("This key is already associated with an element of this collection", ErrorKind::Model);
        const ElementRecord& el = elements_[static_cast<std::size_t>(row - 1)];
        ElementStiffness s;
        const std::int32_t p = elementTable_(row, 2), q = elementTable_(row, 3);
        for (int t = 1; t <= 3; ++t) {
            s.g[static_cast<std::size_t>(t - 1)] = Dof(p, t);
            s.g[static_cast<std::size_t>(t + 2)] = Dof(q, t);
        }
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
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b <= a; ++b) {
                s.k[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = lower[a][b];
                s.k[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = lower[a][b];
            }
        s.cx = c;
        s.cy = sn;
        store_.emplace(label, s);
    }
}

void feEngine::CalcStiffMatrix() {
    if (error_) return;
    try {
        work_.assign(static_cast<std::size_t>(JEND_), 0.0);
    } catch (const std::bad_alloc&) {  // a band too large for memory: the model cannot be solved
        throw FundaraError("Out of memory", ErrorKind::Model);
    }
    for (std::int32_t row = 1; row <= m_; ++row) {
        const ElementStiffness& s = StiffnessOf(elementTable_(row, 1));
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b)
                if (s.g[static_cast<std::size_t>(b)] >= s.g[static_cast<std::size_t>(a)])
                    K(s.g[static_cast<std::size_t>(a)], s.g[static_cast<std::size_t>(b)]) +=
                        s.k[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    }
}

// ---- Solution ----

void feEngine::SolveEquations() {
    if (error_) return;
    for (;;) {
        SolutionPass();
        if (error_) return;
        if (!(generateSprings_ && allowTension_)) return;
        bool unstable = false;
        if (!ReleaseSpringsInTension(unstable) || unstable) return;
        CalcStiffMatrix();
    }
}

void feEngine::SolutionPass() {
    // 1. Springs of the nodes whose springs are active. Failures here reach the caller.
    for (std::int32_t k = 0; k < n_; ++k) {
        const NodeRecord& r = nodes_[static_cast<std::size_t>(k)];
        const bool active = released_[static_cast<std::size_t>(k)] == 0;
        const double springs[3] = {active ? r.kx : 0.0, active ? r.ky : 0.0, active ? r.kr : 0.0};
        const std::int32_t p = internal_[static_cast<std::size_t>(k)];
        for (int t = 1; t <= 3; ++t) {
            std::int32_t eq = Dof(p, t);
            K(eq, eq) += springs[t - 1];
        }
    }
    // 2.-4. A failure sets the error flag and ends the pass.
    try {
        if (!LoadsAndBoundaryConditions() || !Eliminate() || !BackSubstitute()) error_ = true;
    } catch (const FundaraError&) {
        error_ = true;
    }
}

bool feEngine::LoadsAndBoundaryConditions() {
    const std::int32_t N = Np_;
    for (std::int32_t t = 1; t <= N; ++t) {
        double& d = K(t, t);
        if (d < 0.0001) d = 1.0;
    }
    for (std::int32_t k = 0; k < n_; ++k) {
        const NodeRecord& r = nodes_[static_cast<std::size_t>(k)];
        const std::int32_t p = internal_[static_cast<std::size_t>(k)];
        Load(Dof(p, 1)) += r.Fx;
        Load(Dof(p, 2)) += r.Fy;
        Load(Dof(p, 3)) += r.Mz;
    }
    for (std::int32_t k = 0; k < n_; ++k) {
        const NodeRecord& r = nodes_[static_cast<std::size_t>(k)];
        const std::int32_t p = internal_[static_cast<std::size_t>(k)];
        const std::string* words[3] = {&r.restraintX, &r.restraintY, &r.restraintR};
        for (int w = 0; w < 3; ++w) {
            double v = 0;
            if (!Prescribed(*words[w], v)) continue;
            const std::int32_t t = Dof(p, w + 1);
            for (std::int32_t m = 2; m <= NB_; ++m) {
                const std::int32_t c = t + m - 1;
                if (c <= N) {
                    Load(c) -= v * K(t, c);
                    K(t, c) = 0;
                }
                const std::int32_t rr = t - (m - 1);
                if (rr >= 1) {
                    Load(rr) -= v * K(rr, t);
                    K(rr, t) = 0;
                }
            }
            Load(t) = v * K(t, t);
        }
    }
    return true;
}

bool feEngine::Eliminate() {
    const std::int32_t N = Np_, NB = NB_;
    if (N == 0) return true;
    // A working array built for other band quantities holds equations outside it.
    if (work_.size() != static_cast<std::size_t>(JEND_)) return false;
    double* A = work_.data();
    const std::int64_t* base = diagStart_.data();
    // A pivot that is not positive, or that lost all but 1e-12 of its row's diagonal, means a
    // singular (unstable) model: its solution would be meaningless.
    constexpr double kSingular = 1e-12;
    auto singular = [&](std::int32_t p, double original) {
        double piv = A[base[0] + p];
        return !(piv > 0) || !std::isfinite(piv) || piv < kSingular * original;
    };
    std::vector<double> original(static_cast<std::size_t>(N) + 1);
    for (std::int32_t t = 1; t <= N; ++t) original[static_cast<std::size_t>(t)] = A[base[0] + t];

    for (std::int32_t p = 1; p <= N - 1; ++p) {
        if (singular(p, original[static_cast<std::size_t>(p)])) return false;
        const double piv = A[base[0] + p];
        std::int32_t e = std::min(NB, N - p + 1);
        const std::int32_t last = std::min(N, p + NB - 1);
        for (std::int32_t i = p + 1; i <= last; ++i) {
            --e;
            const double kpi = A[base[i - p] + p];
            if (kpi == 0) continue;  // subtracting 0 changes nothing
            const std::int32_t off = i - p;
            for (std::int32_t j = 1; j <= e; ++j)
                A[base[j - 1] + i] -= kpi * A[base[off + j - 1] + p] / piv;
        }
    }
    return !singular(N, original[static_cast<std::size_t>(N)]);
}

bool feEngine::BackSubstitute() {
    const std::int32_t N = Np_, NB = NB_;
    if (N == 0) return true;
    double* A = work_.data();
    const std::int64_t* base = diagStart_.data();
    double* F = A + JGF_ - 1;  // F[1..N]
    double* X = A - 1;         // X[1..N]
    for (std::int32_t p = 1; p <= N - 1; ++p) {
        const double fp = F[p];
        if (fp == 0) continue;  // subtracting 0 changes nothing
        const double piv = A[base[0] + p];
        const std::int32_t last = std::min(N, p + NB - 1);
        for (std::int32_t i = p + 1; i <= last; ++i) F[i] -= fp * A[base[i - p] + p] / piv;
    }
    X[N] = F[N] / A[base[0] + N];
    for (std::int32_t r = N - 1; r >= 1; --r) {
        double sum = 0;
        const std::int32_t last = std::min(N, r + NB - 1);
        for (std::int32_t c = r + 1; c <= last; ++c) sum += A[base[c - r] + r] * X[c];
        X[r] = (F[r] - sum) / A[base[0] + r];
    }
    for (std::int32_t t = 1; t <= N; ++t)
        if (!std::isfinite(X[t])) return false;
    return true;
}

bool feEngine::ReleaseSpringsInTension(bool& unstable) {
    auto inTension = [&](std::int32_t k) {
        const NodeRecord& r = nodes_[static_cast<std::size_t>(k)];
        if (released_[static_cast<std::size_t>(k)] != 0) return false;
        const double dy = Disp(Dof(internal_[static_cast<std::size_t>(k)], 2));
        return dy * r.ky > 0;
    };
    std::vector<std::int32_t> lifted;
    for (std::int32_t k = 0; k < n_; ++k)
        if (inTension(k)) lifted.push_back(k);
    if (lifted.empty()) return false;
    springNotices().SpringsRemoved();
    for (std::int32_t k : lifted) released_[static_cast<std::size_t>(k)] = 1;
    std::int32_t active = 0;
    for (std::int16_t f : released_)
        if (f == 0) ++active;
    unstable = n_ == 0 || (!twoSupports_ && active < 2);
    if (unstable) springNotices().Unstable(analysis_);
    return true;
}

// ---- Result tables ----

void feEngine::WriteDisplacements(bool withLabels) {
    if (error_) return;
    std::string table, vertical;
    for (std::int32_t k = 0; k < n_; ++k) {
        const NodeRecord& r = nodes_[static_cast<std::size_t>(k)];
        const std::int32_t p = internal_[static_cast<std::size_t>(k)];
        const double dx = Disp(Dof(p, 1)), dy = Disp(Dof(p, 2)), rz = Disp(Dof(p, 3));
        if (withLabels)
            table += MatrixToText(std::vector<TextField>{r.label, r.X, dx, dy, rz});
        else
            table += MatrixToText(std::vector<double>{dx, dy, rz});
        AppendLine(vertical, dy);
    }
    lists_[kDisplacements].push_back(std::move(table));
    lists_[kVerticalDisplacements].push_back(std::move(vertical));
}

void feEngine::WriteElementForces() {
    if (error_) return;
    std::string table, positions, shears, moments, design, nodeMoments;
    for (std::int32_t row = 1; row <= m_; ++row) {
        const std::int16_t label = elementTable_(row, 1);
        const ElementStiffness& s = StiffnessOf(label);
        const std::int16_t nodeI = TranslateNode(static_cast<std::int16_t>(s.g[2] / 3));
        const std::int16_t nodeJ = TranslateNode(static_cast<std::int16_t>(s.g[5] / 3));
        const std::int32_t pi = PositionOfLabel(nodeI), pj = PositionOfLabel(nodeJ);
        const double xi = pi >= 0 ? nodes_[static_cast<std::size_t>(pi)].X : 0.0;
        const double xj = pj >= 0 ? nodes_[static_cast<std::size_t>(pj)].X : 0.0;
        const std::array<double, 6> G = GlobalEndForces(s);
        const double cx = s.cx, cy = s.cy;
        const double L[6] = {cx * G[0] + cy * G[1], -cy * G[0] + cx * G[1], G[2],
                             cx * G[3] + cy * G[4], -cy * G[3] + cx * G[4], G[5]};
        for (int a = 0; a < 3; ++a) {
            scratchForce_[static_cast<std::size_t>(a)] = L[a] - eqForces_(2 * row - 1, a + 1);
            scratchForce_[static_cast<std::size_t>(a + 3)] = L[a + 3] - eqForces_(2 * row, a + 1);
        }
        const auto& F = scratchForce_;
        table += MatrixToText(std::vector<TextField>{std::int32_t{label}, std::int32_t{nodeI}, xi, F[0], F[1], F[2]});
        table += MatrixToText(std::vector<TextField>{std::string(" "), std::int32_t{nodeJ}, xj, F[3], F[4], F[5]});
        AppendLine(positions, xi);
        AppendLine(positions, xj);
        AppendLine(shears, F[1]);
        AppendLine(shears, F[4]);
        AppendLine(moments, F[2]);
        AppendLine(moments, F[5]);
        AppendLine(design, -F[1]);
        AppendLine(design, F[4]);
        AppendLine(nodeMoments, -F[2]);
    }
    AppendLine(nodeMoments, scratchForce_[5]);
    lists_[kMemberForces].push_back(std::move(table));
    lists_[kEndPositions].push_back(std::move(positions));
    lists_[kEndShears].push_back(std::move(shears));
    lists_[kEndMoments].push_back(std::move(moments));
    lists_[kDesignShears].push_back(std::move(design));
    lists_[kNodeMoments].push_back(std::move(nodeMoments));
}

void feEngine::WriteReactions(bool withLabels) {
    if (error_) return;
    std::vector<std::array<double, 3>> R(static_cast<std::size_t>(n_));
    for (std::int32_t k = 0; k < n_; ++k) {
        const NodeRecord& r = nodes_[static_cast<std::size_t>(k)];
        R[static_cast<std::size_t>(k)] = {-r.Fx, -r.Fy, -r.Mz};
    }
    for (std::int32_t row = 1; row <= m_; ++row) {
        const ElementStiffness& s = StiffnessOf(elementTable_(row, 1));
        const std::array<double, 6> G = GlobalEndForces(s);
        const std::int32_t pi = PosNode(static_cast<std::int16_t>(s.g[2] / 3));
        const std::int32_t pj = PosNode(static_cast<std::int16_t>(s.g[5] / 3));
        if (pi > n_ || pj > n_) OutOfRange();
        for (int a = 0; a < 3; ++a) {
            R[static_cast<std::size_t>(pi - 1)][static_cast<std::size_t>(a)] += G[static_cast<std::size_t>(a)];
            R[static_cast<std::size_t>(pj - 1)][static_cast<std::size_t>(a)] += G[static_cast<std::size_t>(a + 3)];
        }
    }
    std::string table;
    for (std::int32_t k = 0; k < n_; ++k) {
        NodeRecord& r = nodes_[static_cast<std::size_t>(k)];
        const auto& v = R[static_cast<std::size_t>(k)];
        r.Rx = v[0];
        r.Ry = v[1];
        r.RMz = v[2];
        if (withLabels)
            table += MatrixToText(std::vector<TextField>{r.label, r.Rx, r.Ry, r.RMz});
        else
            table += MatrixToText(std::vector<double>{r.Rx, r.Ry, r.RMz});
    }
    lists_[kReactions].push_back(std::move(table));
}

void feEngine::WritePressures(bool withLabels) {
    if (error_) return;
    for (const auto& r : nodes_)
        if (r.area == 0) DivisionByZero();
    std::string table;
    for (auto& r : nodes_) {
        r.pressure = r.Ry / r.area;
        if (withLabels)
            table += MatrixToText(std::vector<TextField>{r.label, r.Ry, r.area, r.pressure});
        else
            table += MatrixToText(std::vector<double>{r.Ry, r.area, r.pressure});
    }
    lists_[kPressures].push_back(std::move(table));
}

void feEngine::ClearResultTables() {
    lists_[kDisplacements].clear();
    lists_[kMemberForces].clear();
    lists_[kReactions].clear();
    lists_[kPressures].clear();
}

// ---- Queries ----

const std::string& feEngine::Entry(ResultList list, std::int32_t i) const {
    const auto& l = lists_[list];
    if (i < 1 || static_cast<std::size_t>(i) > l.size()) OutOfRange();
    return l[static_cast<std::size_t>(i - 1)];
}

std::string feEngine::Displacements(std::int32_t i) const { return Entry(kDisplacements, i); }
std::string feEngine::MemberForces(std::int32_t i) const { return Entry(kMemberForces, i); }
std::string feEngine::Reactions(std::int32_t i) const { return Entry(kReactions, i); }
std::string feEngine::Pressures(std::int32_t i) const { return Entry(kPressures, i); }
std::string feEngine::GetYDisp(std::int32_t i) const { return Entry(kVerticalDisplacements, i); }
std::string feEngine::GetFY(std::int32_t i) const { return Entry(kEndShears, i); }
std::string feEngine::GetMZ(std::int32_t i) const { return Entry(kEndMoments, i); }
std::string feEngine::GetMz2(std::int32_t i) const { return Entry(kNodeMoments, i); }
std::string feEngine::GetVx(std::int32_t i) const { return Entry(kDesignShears, i); }
std::string feEngine::GetX2() const { return Entry(kEndPositions, 1); }

std::string feEngine::GetX() const {
    std::string out;
    for (const auto& r : nodes_) AppendLine(out, r.X);
    return out;
}

std::string feEngine::GetSummary(std::int32_t i) const {
    if (i < 1 || i > analysis_ || static_cast<std::size_t>(i) > summaries_.size()) OutOfRange();
    std::string out;
    for (double v : summaries_[static_cast<std::size_t>(i - 1)]) AppendLine(out, v);
    return out;
}

double feEngine::GetStabilityRatio(std::int32_t i) const {
    if (i < 1 || i > analysis_ || static_cast<std::size_t>(i) > summaries_.size()) OutOfRange();
    return summaries_[static_cast<std::size_t>(i - 1)][4];
}

std::int32_t feEngine::GetNumOfAnalysis() const { return analysis_; }
std::int32_t feEngine::GetNumOfNodes() const { return n_; }
std::int32_t feEngine::GetNumOfElements() const { return m_; }

std::string feEngine::NodeProperties() const {
    std::string out;
    for (const auto& r : nodes_)
        out += MatrixToText(std::vector<TextField>{r.label, r.X, r.Y, r.restraintX, r.restraintY, r.restraintR,
                                                   r.kx, r.ky, r.kr});
    return out;
}

std::int16_t feEngine::TranslateNode(std::int16_t internalNumber) const {
    std::int32_t k = PositionOfInternal(internalNumber);
    if (k < 0) OutOfRange();
    return nodeLabels_[static_cast<std::size_t>(k)];
}

std::int16_t feEngine::PosNode(std::int16_t internalNumber) const {
    std::int32_t k = PositionOfInternal(internalNumber);
    std::int32_t pos = k >= 0 ? k + 1 : n_ + 1;
    if (pos > 32767) Overflow();
    return static_cast<std::int16_t>(pos);
}

void feEngine::ShowData() {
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
