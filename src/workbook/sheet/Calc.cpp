// Formula evaluation and recalculation: the dependency index, the order of evaluation
// (strongly connected components, so that a cycle gives an error instead of a hang) and
// the functions.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/BookImpl.h"

namespace fundara {

using namespace sheet;

namespace {

// Blocks up to this many cells are indexed cell by cell; larger ones by column.
constexpr long kCellwiseLimit = 16;
// The error a formula in a cycle takes.
constexpr CellError kCycleError = CellError::Ref;

struct EvalVal {
    bool isArea = false;
    int sheet = -1;  // 0-based
    CellRange area;
    CellValue v;
};

EvalVal Scalar(CellValue v) {
    EvalVal e;
    e.v = std::move(v);
    return e;
}

int CompareText(const std::string& a, const std::string& b) {
    std::string la = ToLower(a), lb = ToLower(b);
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// Compares a key with a looked-up value of the same kind: <0, 0, >0; nothing for other kinds.
std::optional<int> CompareSameKind(const CellValue& key, const CellValue& v) {
    if (key.kind != v.kind) return std::nullopt;
    switch (key.kind) {
    case CellValue::Kind::Number: return key.number < v.number ? -1 : (key.number > v.number ? 1 : 0);
    case CellValue::Kind::Text: return CompareText(key.text, v.text);
    case CellValue::Kind::Logical: return static_cast<int>(key.logical) - static_cast<int>(v.logical);
    default: return std::nullopt;
    }
}

class Evaluator {
public:
    Evaluator(const Book::Impl& book, int sheet) : b_(book), sheet_(sheet) {}

    CellValue Top(const Node& root) {
        EvalVal e = Eval(root);
        CellValue v = e.isArea ? AreaScalar(e) : e.v;
        if (v.IsBlank()) return CellValue::Num(0);
        return v;
    }

private:
    const CellValue& CellAt(int sheet, int r, int c) const {
        static const CellValue kBlank;
        const Cell* cell = b_.d.sheets[static_cast<std::size_t>(sheet)].Find(r, c);
        return cell ? cell->value : kBlank;
    }

    CellValue AreaScalar(const EvalVal& e) const {
        if (e.area.r1 == e.area.r2 && e.area.c1 == e.area.c2) return CellAt(e.sheet, e.area.r1, e.area.c1);
        return CellValue::Err(CellError::Value);
    }

    CellValue ScalarOf(const Node& n) {
        EvalVal e = Eval(n);
        return e.isArea ? AreaScalar(e) : e.v;
    }

    // A value as a number for arithmetic, or the error it gives.
    static std::optional<double> Num(const CellValue& v, CellError& err) {
        switch (v.kind) {
        case CellValue::Kind::Blank: return 0.0;
        case CellValue::Kind::Number: return v.number;
        case CellValue::Kind::Logical: return v.logical ? 1.0 : 0.0;
        case CellValue::Kind::Text: {
            auto p = ParseNumber(v.text);
            if (!p) err = CellError::Value;
            return p;
        }
        case CellValue::Kind::Error: err = v.error; return std::nullopt;
        }
        return std::nullopt;
    }

    static CellValue Finite(double x) {
        if (!std::isfinite(x)) return CellValue::Err(CellError::Num);
        return CellValue::Num(x);
    }

    EvalVal Ref(const AreaRef& ref) const {
        if (ref.deleted) return Scalar(CellValue::Err(CellError::Ref));
        int s = sheet_;
        if (ref.hasSheet) {
            s = b_.FindSheet(ref.sheet);
            if (s < 0) return Scalar(CellValue::Err(CellError::Ref));
        }
        EvalVal e;
        e.isArea = true;
        e.sheet = s;
        e.area = ref.Range();
        return e;
    }

    EvalVal Eval(const Node& n) {
        switch (n.kind) {
        case Node::Kind::Number: return Scalar(CellValue::Num(n.number));
        case Node::Kind::Text: return Scalar(CellValue::Str(n.text));
        case Node::Kind::Logical: return Scalar(CellValue::Bool(n.logical));
        case Node::Kind::Error: return Scalar(CellValue::Err(n.error));
        case Node::Kind::Ref: return Ref(n.ref);
        case Node::Kind::Name: {
            const NameDef* def = b_.FindName(n.text);
            if (!def) return Scalar(CellValue::Err(CellError::Name));
            return Ref(def->ref);
        }
        case Node::Kind::Paren: return Eval(n.kids[0]);
        case Node::Kind::Neg:
        case Node::Kind::Plus: {
            CellError err = CellError::None;
            auto x = Num(ScalarOf(n.kids[0]), err);
            if (!x) return Scalar(CellValue::Err(err));
            return Scalar(CellValue::Num(n.kind == Node::Kind::Neg ? -*x : *x));
        }
        case Node::Kind::Add:
        case Node::Kind::Sub:
        case Node::Kind::Mul:
        case Node::Kind::Div:
        case Node::Kind::Pow: return Scalar(Arith(n));
        case Node::Kind::Func: return Scalar(Func(n));
        }
        return Scalar(CellValue::Err(CellError::Value));
    }

    CellValue Arith(const Node& n) {
        CellError err = CellError::None;
        CellValue lv = ScalarOf(n.kids[0]);
        CellValue rv = ScalarOf(n.kids[1]);
        auto a = Num(lv, err);
        if (!a) return CellValue::Err(err);
        auto b = Num(rv, err);
        if (!b) return CellValue::Err(err);
        switch (n.kind) {
        case Node::Kind::Add: return Finite(*a + *b);
        case Node::Kind::Sub: return Finite(*a - *b);
        case Node::Kind::Mul: return Finite(*a * *b);
        case Node::Kind::Div:
            if (*b == 0) return CellValue::Err(CellError::Div0);
            return Finite(*a / *b);
        case Node::Kind::Pow:
            if (*a == 0 && *b < 0) return CellValue::Err(CellError::Div0);
            if (*a == 0 && *b == 0) return CellValue::Err(CellError::Num);
            return Finite(std::pow(*a, *b));
        default: return CellValue::Err(CellError::Value);
        }
    }

    // An argument that must be a block.
    std::optional<EvalVal> AreaArg(const Node& n, CellValue& err) {
        EvalVal e = Eval(n);
        if (e.isArea) return e;
        err = e.v.IsError() ? e.v : CellValue::Err(CellError::Value);
        return std::nullopt;
    }

    // A whole-number argument (truncated toward zero).
    std::optional<long> IntArg(const Node& n, CellValue& err) {
        CellError e = CellError::None;
        auto x = Num(ScalarOf(n), e);
        if (!x) {
            err = CellValue::Err(e);
            return std::nullopt;
        }
        if (std::fabs(*x) > 2e9) {
            err = CellValue::Err(CellError::Ref);
            return std::nullopt;
        }
        return static_cast<long>(std::trunc(*x));
    }

    static CellValue Shown(const CellValue& v) { return v.IsBlank() ? CellValue::Num(0) : v; }

    CellValue Func(const Node& n) {
        const std::string& f = n.text;
        CellValue err;
        if (f == "PI") return CellValue::Num(std::numbers::pi);
        if (f == "SUM") {
            double sum = 0;
            for (const Node& k : n.kids) {
                EvalVal e = Eval(k);
                if (e.isArea) {
                    const SheetData& s = b_.d.sheets[static_cast<std::size_t>(e.sheet)];
                    for (auto it = s.rows.lower_bound(e.area.r1); it != s.rows.end() && it->first <= e.area.r2; ++it)
                        for (auto c = it->second.lower_bound(e.area.c1); c != it->second.end() && c->first <= e.area.c2; ++c) {
                            const CellValue& v = c->second.value;
                            if (v.IsError()) return v;
                            if (v.IsNumber()) sum += v.number;
                        }
                } else {
                    CellError ce = CellError::None;
                    auto x = Num(e.v, ce);
                    if (!x) return CellValue::Err(ce);
                    sum += *x;
                }
            }
            return Finite(sum);
        }
        if (f == "VLOOKUP") {
            CellValue key = ScalarOf(n.kids[0]);
            if (key.IsError()) return key;
            if (key.IsBlank()) key = CellValue::Num(0);
            auto table = AreaArg(n.kids[1], err);
            if (!table) return err;
            auto col = IntArg(n.kids[2], err);
            if (!col) return err;
            if (*col < 1) return CellValue::Err(CellError::Value);
            if (*col > table->area.Cols()) return CellValue::Err(CellError::Ref);
            // Blank keys never match: only the stored cells of the first column are read.
            int found = 0;
            const SheetData& ts = b_.d.sheets[static_cast<std::size_t>(table->sheet)];
            for (auto it = ts.rows.lower_bound(table->area.r1); it != ts.rows.end() && it->first <= table->area.r2; ++it) {
                auto c = it->second.find(table->area.c1);
                if (c == it->second.end()) continue;
                auto cmp = CompareSameKind(c->second.value, key);
                if (cmp && *cmp <= 0) found = it->first;
            }
            if (!found) return CellValue::Err(CellError::NA);
            return Shown(CellAt(table->sheet, found, table->area.c1 + static_cast<int>(*col) - 1));
        }
        if (f == "MATCH") {
            CellValue key = ScalarOf(n.kids[0]);
            if (key.IsError()) return key;
            if (key.IsBlank()) key = CellValue::Num(0);
            auto range = AreaArg(n.kids[1], err);
            if (!range) return err;
            long type = 1;
            if (n.kids.size() > 2) {
                auto t = IntArg(n.kids[2], err);
                if (!t) return err;
                type = *t;
            }
            const CellRange& a = range->area;
            if (a.Rows() != 1 && a.Cols() != 1) return CellValue::Err(CellError::NA);
            // The stored cells of the row or column in order; blanks never match.
            std::vector<std::pair<int, const CellValue*>> line;
            const SheetData& rs = b_.d.sheets[static_cast<std::size_t>(range->sheet)];
            if (a.Rows() == 1) {
                if (auto row = rs.rows.find(a.r1); row != rs.rows.end())
                    for (auto c = row->second.lower_bound(a.c1); c != row->second.end() && c->first <= a.c2; ++c)
                        line.emplace_back(c->first - a.c1 + 1, &c->second.value);
            } else {
                for (auto it = rs.rows.lower_bound(a.r1); it != rs.rows.end() && it->first <= a.r2; ++it)
                    if (auto c = it->second.find(a.c1); c != it->second.end())
                        line.emplace_back(it->first - a.r1 + 1, &c->second.value);
            }
            int found = 0;
            for (const auto& [i, v] : line) {
                auto cmp = CompareSameKind(*v, key);
                if (!cmp) continue;
                if (type == 0) {
                    if (*cmp == 0) return CellValue::Num(i);
                } else if ((type > 0 && *cmp <= 0) || (type < 0 && *cmp >= 0)) {
                    found = i;
                }
            }
            if (!found) return CellValue::Err(CellError::NA);
            return CellValue::Num(found);
        }
        if (f == "INDEX") {
            auto range = AreaArg(n.kids[0], err);
            if (!range) return err;
            auto row = IntArg(n.kids[1], err);
            if (!row) return err;
            long col = 0;
            bool hasCol = n.kids.size() > 2;
            if (hasCol) {
                auto c = IntArg(n.kids[2], err);
                if (!c) return err;
                col = *c;
            }
            const CellRange& a = range->area;
            long r = *row;
            if (!hasCol && a.Rows() == 1) {
                col = r;
                r = 1;
            }
            if (r == 0 && a.Rows() == 1) r = 1;
            if (col == 0 && a.Cols() == 1) col = 1;
            if (r < 1 || col < 1) return CellValue::Err(CellError::Value);
            if (r > a.Rows() || col > a.Cols()) return CellValue::Err(CellError::Ref);
            return Shown(CellAt(range->sheet, a.r1 + static_cast<int>(r) - 1, a.c1 + static_cast<int>(col) - 1));
        }
        return CellValue::Err(CellError::Name);
    }

    const Book::Impl& b_;
    int sheet_;
};

template <typename Fn>
void ForEachRefOrName(const Node& n, Fn&& fn) {
    if (n.kind == Node::Kind::Ref || n.kind == Node::Kind::Name) fn(n);
    for (const Node& k : n.kids) ForEachRefOrName(k, fn);
}

template <typename V>
void EraseAll(V& v, const typename V::value_type& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

void Book::Impl::Register(const SheetData& s, int row, int col, const Formula& f) {
    CellKey key = MakeKey(s.id, row, col);
    std::vector<DepIndex::Reg>& regs = deps.regs[key];
    auto addArea = [&](int sheetIndex, const CellRange& a) {
        const SheetData& t = d.sheets[static_cast<std::size_t>(sheetIndex)];
        long long cellsInArea = static_cast<long long>(a.Rows()) * a.Cols();
        if (cellsInArea <= kCellwiseLimit) {
            for (int r = a.r1; r <= a.r2; ++r)
                for (int c = a.c1; c <= a.c2; ++c) {
                    CellKey p = MakeKey(t.id, r, c);
                    deps.cells[p].push_back(key);
                    regs.push_back({false, p, 0, 0, 0, 0, 0});
                }
        } else {
            auto& byCol = deps.ranges[t.id];
            for (int c = a.c1; c <= a.c2; ++c) byCol[c].push_back({a.r1, a.r2, key});
            regs.push_back({true, 0, t.id, a.r1, a.c1, a.r2, a.c2});
        }
    };
    int own = IndexOfId(s.id);
    ForEachRefOrName(f.root, [&](const Node& n) {
        const AreaRef* ref = &n.ref;
        if (n.kind == Node::Kind::Name) {
            const NameDef* def = FindName(n.text);
            if (!def) return;
            ref = &def->ref;
        }
        if (ref->deleted) return;
        int si = ref->hasSheet ? FindSheet(ref->sheet) : own;
        if (si < 0) return;
        addArea(si, ref->Range());
    });
    if (regs.empty()) deps.regs.erase(key);
}

void Book::Impl::Unregister(CellKey key) {
    auto it = deps.regs.find(key);
    if (it == deps.regs.end()) return;
    for (const DepIndex::Reg& r : it->second) {
        if (!r.isRange) {
            auto c = deps.cells.find(r.cell);
            if (c == deps.cells.end()) continue;
            EraseAll(c->second, key);
            if (c->second.empty()) deps.cells.erase(c);
        } else {
            auto s = deps.ranges.find(r.sheetId);
            if (s == deps.ranges.end()) continue;
            for (int col = r.c1; col <= r.c2; ++col) {
                auto b = s->second.find(col);
                if (b == s->second.end()) continue;
                auto& v = b->second;
                v.erase(std::remove_if(v.begin(), v.end(), [&](const DepIndex::RangeDep& x) { return x.dependent == key; }),
                        v.end());
                if (v.empty()) s->second.erase(b);
            }
        }
    }
    deps.regs.erase(it);
}

void Book::Impl::Dependents(CellKey key, std::vector<CellKey>& out) const {
    out.clear();
    auto c = deps.cells.find(key);
    if (c != deps.cells.end()) out.insert(out.end(), c->second.begin(), c->second.end());
    auto s = deps.ranges.find(KeySheet(key));
    if (s != deps.ranges.end()) {
        auto b = s->second.find(KeyCol(key));
        if (b != s->second.end()) {
            int row = KeyRow(key);
            for (const DepIndex::RangeDep& r : b->second)
                if (row >= r.r1 && row <= r.r2) out.push_back(r.dependent);
        }
    }
}

void Book::Impl::Evaluate(SheetData& s, int /*row*/, int /*col*/, Cell& cell) {
    Evaluator ev(*this, IndexOfId(s.id));
    cell.value = ev.Top(cell.formula->root);
}

void Book::Impl::Recalc() {
    if (pending.empty()) return;
    std::vector<CellKey> seeds;
    seeds.swap(pending);
    Calculate(std::move(seeds));
}

void Book::Impl::RebuildAll() {
    pending.clear();
    deps.Clear();
    std::vector<CellKey> seeds;
    for (const SheetData& s : d.sheets)
        for (const auto& [r, row] : s.rows)
            for (const auto& [c, cell] : row)
                if (cell.type == CellType::Formula) {
                    Register(s, r, c, *cell.formula);
                    seeds.push_back(MakeKey(s.id, r, c));
                }
    Calculate(std::move(seeds));
}

void Book::Impl::Calculate(std::vector<CellKey> seeds) {
    // The formula cells to evaluate: formula seeds and everything downstream of a seed.
    std::vector<CellKey> order;
    std::unordered_set<CellKey> inSet;
    std::unordered_map<CellKey, std::vector<CellKey>> adj;
    std::unordered_set<CellKey> seen;
    std::vector<CellKey> queue;
    std::vector<CellKey> deps1;
    auto cellOf = [&](CellKey k) -> Cell* {
        int si = IndexOfId(KeySheet(k));
        if (si < 0) return nullptr;
        return d.sheets[static_cast<std::size_t>(si)].Find(KeyRow(k), KeyCol(k));
    };
    for (CellKey k : seeds) {
        if (!seen.insert(k).second) continue;
        queue.push_back(k);
        Cell* c = cellOf(k);
        if (c && c->type == CellType::Formula && inSet.insert(k).second) order.push_back(k);
    }
    for (std::size_t qi = 0; qi < queue.size(); ++qi) {
        CellKey k = queue[qi];
        Dependents(k, deps1);
        if (deps1.empty()) continue;
        std::vector<CellKey>& edges = adj[k];
        for (CellKey dep : deps1) {
            edges.push_back(dep);
            if (seen.insert(dep).second) {
                queue.push_back(dep);
                if (inSet.insert(dep).second) order.push_back(dep);
            }
        }
    }
    if (order.empty()) return;

    // Tarjan's strongly connected components, iteratively; components come out with their
    // dependents first.
    std::unordered_map<CellKey, int> index, low;
    std::unordered_set<CellKey> onStack;
    std::vector<CellKey> stack;
    std::vector<std::vector<CellKey>> comps;
    struct Frame {
        CellKey v;
        std::size_t next;
    };
    std::vector<Frame> frames;
    int counter = 0;
    static const std::vector<CellKey> kNone;
    auto edgesOf = [&](CellKey v) -> const std::vector<CellKey>& {
        auto it = adj.find(v);
        return it == adj.end() ? kNone : it->second;
    };
    for (CellKey root : order) {
        if (index.count(root)) continue;
        index[root] = low[root] = counter++;
        stack.push_back(root);
        onStack.insert(root);
        frames.push_back({root, 0});
        while (!frames.empty()) {
            CellKey v = frames.back().v;
            const std::vector<CellKey>& edges = edgesOf(v);
            if (frames.back().next < edges.size()) {
                CellKey w = edges[frames.back().next++];
                if (!inSet.count(w)) continue;
                if (!index.count(w)) {
                    index[w] = low[w] = counter++;
                    stack.push_back(w);
                    onStack.insert(w);
                    frames.push_back({w, 0});
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
                continue;
            }
            if (low[v] == index[v]) {
                std::vector<CellKey> comp;
                CellKey w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack.erase(w);
                    comp.push_back(w);
                } while (w != v);
                comps.push_back(std::move(comp));
            }
            frames.pop_back();
            if (!frames.empty()) {
                CellKey p = frames.back().v;
                low[p] = std::min(low[p], low[v]);
            }
        }
    }

    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        const std::vector<CellKey>& comp = *it;
        bool cycle = comp.size() > 1;
        if (!cycle) {
            const auto& e = edgesOf(comp[0]);
            cycle = std::find(e.begin(), e.end(), comp[0]) != e.end();
        }
        for (CellKey k : comp) {
            int si = IndexOfId(KeySheet(k));
            SheetData& s = d.sheets[static_cast<std::size_t>(si)];
            Cell* c = s.Find(KeyRow(k), KeyCol(k));
            if (!c || c->type != CellType::Formula) continue;
            CellValue before = listeners.empty() ? CellValue() : c->value;
            if (cycle)
                c->value = CellValue::Err(kCycleError);
            else
                Evaluate(s, KeyRow(k), KeyCol(k), *c);
            if (!listeners.empty() && !(before == c->value))
                NotifyCells(si + 1, KeyRow(k), KeyCol(k), KeyRow(k), KeyCol(k));
        }
    }
}

}  // namespace fundara
