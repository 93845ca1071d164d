#include "analysis/engine/feRelabel.h"

#include <algorithm>
#include <cstdlib>

#include "workbook/common/Error.h"

namespace fundara::feRelabel {

namespace {

using feStringFunc::Matrix;

constexpr int kHistorySize = 1000;

[[noreturn]] void Overflow() { throw FundaraError("Overflow", ErrorKind::Model); }

std::int16_t Checked16(std::int32_t v) {
    if (v < -32768 || v > 32767) Overflow();
    return static_cast<std::int16_t>(v);
}

// Label -> 1-based position over the range of the labels it was built from; 0 = no such label.
class LabelIndex {
public:
    // Indexes the labels (the first position of a label wins).
    void Build(const std::vector<std::int16_t>& labels) {
        lo_ = 0;
        slots_.clear();
        if (labels.empty()) return;
        const auto [mn, mx] = std::minmax_element(labels.begin(), labels.end());
        lo_ = *mn;
        slots_.assign(static_cast<std::size_t>(*mx - *mn + 1), 0);
        for (std::size_t p = labels.size(); p-- > 0;)
            slots_[static_cast<std::size_t>(labels[p] - lo_)] = static_cast<std::int32_t>(p + 1);
    }
    // Empties the index for labels lo .. hi.
    void Reset(std::int16_t lo, std::int16_t hi) {
        lo_ = lo;
        slots_.assign(hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0, 0);
    }
    // Adds a label of the range; the first position given for a label stays.
    void Add(std::int16_t label, std::int32_t position) {
        std::int32_t& s = slots_[static_cast<std::size_t>(label - lo_)];
        if (s == 0) s = position;
    }
    std::int32_t Find(std::int16_t label) const {
        const std::int32_t i = label - lo_;
        if (i < 0 || i >= static_cast<std::int32_t>(slots_.size())) return 0;
        return slots_[static_cast<std::size_t>(i)];
    }

private:
    std::int32_t lo_ = 0;
    std::vector<std::int32_t> slots_;
};

class Relabeler {
public:
    // BuildNodeCollection, CountConnections, BuildConnectionTable.
    void Prepare(const Matrix<std::int16_t>& elements) {
        list_.clear();
        const std::int32_t m = elements.Rows();
        std::int16_t lo = 32767, hi = -32768;
        for (std::int32_t e = 1; e <= m; ++e)
            for (std::int32_t c = 2; c <= 3; ++c) {
                lo = std::min(lo, elements(e, c));
                hi = std::max(hi, elements(e, c));
            }
        index_.Reset(lo, hi);
        for (std::int32_t e = 1; e <= m; ++e) {
            for (std::int32_t c = 2; c <= 3; ++c) {
                std::int16_t label = elements(e, c);
                if (index_.Find(label) == 0) {
                    list_.push_back(label);
                    index_.Add(label, static_cast<std::int32_t>(list_.size()));
                }
            }
        }
        if (list_.size() > 32767) Overflow();
        n_ = static_cast<std::int32_t>(list_.size());
        original_ = list_;

        std::vector<std::int32_t> ends(static_cast<std::size_t>(n_), 0);
        for (std::int32_t e = 1; e <= m; ++e) {
            ++ends[Pos(elements(e, 2))];
            ++ends[Pos(elements(e, 3))];
        }
        std::int32_t most = 0;
        for (std::int32_t v : ends) most = std::max(most, v);
        width_ = Checked16(1 + most);

        table_.assign(static_cast<std::size_t>(n_) * static_cast<std::size_t>(width_), 0);
        std::vector<std::int32_t> fill(static_cast<std::size_t>(n_), 1);
        for (std::int32_t k = 0; k < n_; ++k) Cell(k, 0) = list_[static_cast<std::size_t>(k)];
        for (std::int32_t e = 1; e <= m; ++e) {
            std::int16_t a = elements(e, 2), b = elements(e, 3);
            std::size_t pa = Pos(a);
            Cell(static_cast<std::int32_t>(pa), fill[pa]++) = b;
            std::size_t pb = Pos(b);
            Cell(static_cast<std::int32_t>(pb), fill[pb]++) = a;
        }
    }

    // CalcRelabelBandwidth.
    std::int16_t BandWidth() const {
        std::int32_t best = 0;
        for (std::int32_t k = 0; k < n_; ++k) {
            std::int32_t own = Cell(k, 0);
            for (std::int32_t j = 1; j < width_; ++j) {
                std::int32_t v = Cell(k, j);
                if (v > 0)
                    best = std::max(best, std::abs(static_cast<std::int32_t>(Checked16(own - v))));
            }
        }
        return Checked16(best);
    }

    // Pass A: key = smallest + largest label of the row.
    void PassA() {
        std::vector<std::int16_t>& keys = keysA_;
        keys.resize(static_cast<std::size_t>(n_));
        for (std::int32_t k = 0; k < n_; ++k) {
            std::int32_t lo = 32767, hi = -32768;
            for (std::int32_t j = 0; j < width_; ++j) {
                std::int16_t v = Cell(k, j);
                if (v != 0) {
                    lo = std::min<std::int32_t>(lo, v);
                    hi = std::max<std::int32_t>(hi, v);
                }
            }
            keys[static_cast<std::size_t>(k)] = Checked16(lo + hi);
        }
        AssignBySortedKeys(keys, sortedA_);
        Finish(newLabels_);
    }

    // Pass B: key = mean label of the row in single precision.
    void PassB() {
        SumsAndCounts();
        const auto& sums = sums_;
        const auto& counts = counts_;
        std::vector<float>& keys = keysB_;
        keys.resize(static_cast<std::size_t>(n_));
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (counts[k] == 0) {
                if (sums[k] == 0) Overflow();
                throw FundaraError("Division by zero", ErrorKind::Model);
            }
            keys[k] =
                static_cast<float>(static_cast<double>(sums[k]) / static_cast<double>(counts[k]));
        }
        AssignBySortedKeys(keys, sortedB_);
        Finish(newLabels_);
    }

    // Pass C: positions of equal neighbour count exchange labels where a later one has the
    // smaller sum (sums stay where they are).
    void PassC() {
        SumsAndCounts();
        const auto& sums = sums_;
        const auto& counts = counts_;
        std::vector<std::int16_t>& labels = newLabels_;
        labels.resize(static_cast<std::size_t>(n_));
        for (std::int32_t k = 0; k < n_; ++k)
            labels[static_cast<std::size_t>(k)] = Checked16(k + 1);
        // Only positions of the same count are ever compared: walk each group in order.
        std::vector<std::int32_t> order(static_cast<std::size_t>(n_));
        for (std::int32_t k = 0; k < n_; ++k) order[static_cast<std::size_t>(k)] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::int32_t a, std::int32_t b) { return counts[a] < counts[b]; });
        for (std::size_t g = 0; g < order.size();) {
            std::size_t end = g;
            while (end < order.size() && counts[order[end]] == counts[order[g]]) ++end;
            for (std::size_t a = g; a < end; ++a)
                for (std::size_t b = a + 1; b < end; ++b)
                    if (sums[order[b]] < sums[order[a]])
                        std::swap(labels[order[a]], labels[order[b]]);
            g = end;
        }
        Finish(labels);
    }

    std::int32_t Count() const { return n_; }
    std::int16_t Original(std::int32_t pos) const {
        return original_[static_cast<std::size_t>(pos)];
    }
    std::int16_t Current(std::int32_t pos) const { return list_[static_cast<std::size_t>(pos)]; }

    // Position (0-based) whose label was `label` at the start of the sweep, or -1.
    std::int32_t OriginalPos(std::int16_t label) const {
        // The labels at the start of the sweep are distinct: index them once per rewrite.
        return originalIndex_.Find(label) - 1;
    }
    void IndexOriginal() { originalIndex_.Build(original_); }

private:
    std::int16_t& Cell(std::int32_t k, std::int32_t j) {
        return table_[static_cast<std::size_t>(k) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(j)];
    }
    std::int16_t Cell(std::int32_t k, std::int32_t j) const {
        return table_[static_cast<std::size_t>(k) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(j)];
    }
    std::size_t Pos(std::int16_t label) const {
        return static_cast<std::size_t>(index_.Find(label) - 1);
    }

    // SumLabels (zeros included) and CountNeighbours (non-zero entries, own label included).
    void SumsAndCounts() {
        auto& sums = sums_;
        auto& counts = counts_;
        sums.assign(static_cast<std::size_t>(n_), 0);
        counts.assign(static_cast<std::size_t>(n_), 0);
        for (std::int32_t k = 0; k < n_; ++k) {
            std::int16_t s = 0, c = 0;
            for (std::int32_t j = 0; j < width_; ++j) {
                std::int16_t v = Cell(k, j);
                s = Checked16(s + v);
                if (v != 0) ++c;
            }
            sums[static_cast<std::size_t>(k)] = s;
            counts[static_cast<std::size_t>(k)] = c;
        }
    }

    // Sorts a copy of the keys; each position in order takes the first unused entry of the
    // copy equal to its key (used entries read 0) and gets that entry's index as its label
    // (in newLabels_).
    template <typename Key>
    void AssignBySortedKeys(const std::vector<Key>& keys, std::vector<Key>& sorted) {
        sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        std::vector<std::int32_t>& used = used_;  // per first index of a run of equal keys
        used.assign(n, 0);
        std::size_t firstZero = n;
        auto zero = std::lower_bound(sorted.begin(), sorted.end(), Key(0));
        if (zero != sorted.end() && *zero == Key(0))
            firstZero = static_cast<std::size_t>(zero - sorted.begin());
        std::vector<std::int16_t>& labels = newLabels_;
        labels.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t p;
            if (keys[k] == Key(0)) {
                p = firstZero;
            } else {
                std::size_t run = static_cast<std::size_t>(
                    std::lower_bound(sorted.begin(), sorted.end(), keys[k]) - sorted.begin());
                p = run + static_cast<std::size_t>(used[run]++);
                firstZero = std::min(firstZero, p);
            }
            if (p >= n) throw FundaraError("Subscript out of range", ErrorKind::Model);
            labels[k] = Checked16(static_cast<std::int32_t>(p + 1));
        }
    }

    // ApplyLabels, then SaveLabels.
    void Finish(const std::vector<std::int16_t>& newLabels) {
        for (std::int16_t& c : table_) {
            if (c == 0) continue;
            std::int32_t pos = index_.Find(c);
            if (pos > 0) c = newLabels[static_cast<std::size_t>(pos - 1)];
        }
        list_ = newLabels;
        index_.Build(list_);
    }

    std::int32_t n_ = 0;
    std::int32_t width_ = 1;
    std::vector<std::int16_t> list_;      // current label of every position
    std::vector<std::int16_t> original_;  // labels at the start of the sweep
    std::vector<std::int16_t> table_;     // connection table, n x width
    LabelIndex index_;                    // current label -> position
    LabelIndex originalIndex_;
    // Scratch of the passes, kept to avoid allocating on every pass.
    std::vector<std::int16_t> keysA_, sortedA_, sums_, counts_, newLabels_;
    std::vector<float> keysB_, sortedB_;
    std::vector<std::int32_t> used_;
};

class History {
public:
    History() : h_(kHistorySize + 1, 0) {}
    void Set(std::int32_t k, std::int16_t bandWidth) {
        if (k < 1 || k > kHistorySize)
            throw FundaraError("Subscript out of range", ErrorKind::Model);
        h_[static_cast<std::size_t>(k)] = bandWidth;
    }
    // BandwidthRepeats.
    bool Repeats(std::int32_t k) const {
        auto h = [&](std::int32_t i) { return h_[static_cast<std::size_t>(i)]; };
        if (h(k) == h(k - 1) && h(k) == h(k - 2)) return true;
        return h(k) == h(k - 2) && h(k) == h(k - 4);
    }

private:
    std::vector<std::int16_t> h_;
};

enum class Pass { A, B, C };

void Run(Relabeler& r, Pass p) {
    switch (p) {
    case Pass::A: r.PassA(); break;
    case Pass::B: r.PassB(); break;
    case Pass::C: r.PassC(); break;
    }
}

// Two passes in turn until the band width repeats; k is left at the last entry written.
void Phase(Relabeler& r, History& history, std::int32_t& k, Pass x, Pass y) {
    for (;;) {
        Run(r, x);
        history.Set(k, r.BandWidth());
        if (history.Repeats(k)) return;
        ++k;
        Run(r, y);
        history.Set(k, r.BandWidth());
        if (history.Repeats(k)) return;
        ++k;
    }
}

}  // namespace

void RenumberNodes(Matrix<std::int16_t>& elements, std::vector<std::int16_t>& nodeNumbers) {
    Relabeler r;
    r.Prepare(elements);
    const std::int16_t b0 = r.BandWidth();
    History history;
    for (int sweep = 1; sweep <= 5; ++sweep) {
        r.Prepare(elements);
        std::int32_t k = 5;
        Phase(r, history, k, Pass::A, Pass::B);
        const std::int16_t bAB = r.BandWidth();
        ++k;
        Phase(r, history, k, Pass::B, Pass::C);
        std::int16_t b = r.BandWidth();
        if (bAB < b) {
            ++k;
            Phase(r, history, k, Pass::A, Pass::B);
            b = r.BandWidth();
        }
        if (b >= b0) return;
        r.IndexOriginal();
        for (std::int32_t e = 1; e <= elements.Rows(); ++e) {
            for (std::int32_t c = 2; c <= 3; ++c) {
                std::int32_t p = r.OriginalPos(elements(e, c));
                if (p >= 0) elements(e, c) = r.Current(p);
            }
        }
        for (std::int16_t& q : nodeNumbers) {
            std::int32_t p = r.OriginalPos(q);
            if (p >= 0) q = r.Current(p);
        }
    }
}

std::int16_t BandWidthOf(const Matrix<std::int16_t>& elements) {
    Relabeler r;
    r.Prepare(elements);
    return r.BandWidth();
}

}  // namespace fundara::feRelabel
