// Formula evaluation and recalculation: the dependency index, the order of evaluation
// (strongly connected components, so that a cycle gives an error instead of a hang) and
// the functions.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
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

// Result of evaluating one node: a block of cells (isArea set, with sheet as an index into the
// book's sheet list and the shifted area) or a single value in v.
struct EvalVal {
    bool isArea = false;
    int sheet = -1;  // 0-based
    CellRange area;
    CellValue v;
};

// Wraps a value as a non-block result; sheet and area keep their defaults.
EvalVal Scalar(CellValue v) {
    EvalVal e;
    e.v = std::move(v);
    return e;
}

// Case-insensitive: both sides are lowered with ToLower and then compared bytewise, so "Apple" and
// "APPLE" give 0.
int CompareText(const std::string& a, const std::string& b) {
    std::string la = ToLower(a), lb = ToLower(b);
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

// Compares a key with a looked-up value of the same kind: <0, 0, >0; nothing for other kinds.
std::optional<int> CompareSameKind(const CellValue& key, const CellValue& v) {
    // Values of different kinds never compare, so a text cell is skipped when looking up a number
    // key; blanks and errors never compare either.
    if (key.kind != v.kind) return std::nullopt;
    switch (key.kind) {
    case CellValue::Kind::Number:
        return key.number < v.number ? -1 : (key.number > v.number ? 1 : 0);
    case CellValue::Kind::Text: return CompareText(key.text, v.text);
    case CellValue::Kind::Logical:
        // Orders false before true: the result is -1, 0 or 1.
        return static_cast<int>(key.logical) - static_cast<int>(v.logical);
    default: return std::nullopt;
    }
}

// Evaluates one formula tree against the book by plain recursion over its nodes, reading stored
// and cached cell values; it keeps no state of its own beyond the offsets.
class Evaluator {
public:
    // dRows, dCols: how far the formula's cell lies from where its tree was written.
    Evaluator(const Book::Impl& book, int sheet, int dRows = 0, int dCols = 0)
        : b_(book), sheet_(sheet), dRows_(dRows), dCols_(dCols) {}

    // A block result collapses to its single cell, or #VALUE! if larger; a blank result is shown
    // as 0, so a formula reading an empty cell gives 0.
    CellValue Top(const Node& root) {
        EvalVal e = Eval(root);
        CellValue v = e.isArea ? AreaScalar(e) : e.v;
        if (v.IsBlank()) return CellValue::Num(0);
        return v;
    }

private:
    // sheet is the 0-based index into d.sheets, not a sheet id.
    CellValue CellAt(int sheet, int r, int c) const {
        return b_.d.sheets[static_cast<std::size_t>(sheet)].ValueAt(r, c);
    }

    // Only a 1x1 block yields a value: A1:A1 gives A1's value, while A1:B2 gives #VALUE!.
    CellValue AreaScalar(const EvalVal& e) const {
        if (e.area.r1 == e.area.r2 && e.area.c1 == e.area.c2)
            return CellAt(e.sheet, e.area.r1, e.area.c1);
        return CellValue::Err(CellError::Value);
    }

    // Like Top but keeps blanks, so callers can tell an empty cell from 0.
    CellValue ScalarOf(const Node& n) {
        EvalVal e = Eval(n);
        return e.isArea ? AreaScalar(e) : e.v;
    }

    // A value as a number for arithmetic, or the error it gives.
    static std::optional<double> Num(const CellValue& v, CellError& err) {
        // Blank counts as 0 and TRUE as 1; text goes through ParseNumber, so "3" gives 3 and "x"
        // sets #VALUE!; an error value passes on its own error. In both failing cases err is set
        // and nothing is returned.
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

    // Infinities and NaN become #NUM!, for example 1e308*10 or the square root of a negative
    // number taken through a fractional power.
    static CellValue Finite(double x) {
        if (!std::isfinite(x)) return CellValue::Err(CellError::Num);
        return CellValue::Num(x);
    }

    // A deleted reference or a sheet name that no longer resolves gives #REF!; otherwise the block
    // is moved by the formula's row and column offsets through ShiftedRange.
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
        e.area = ShiftedRange(ref, dRows_, dCols_);
        return e;
    }

    // Literals become scalars; references and names stay blocks, so the caller decides whether a
    // block is allowed.
    EvalVal Eval(const Node& n) {
        switch (n.kind) {
        case Node::Kind::Number: return Scalar(CellValue::Num(n.number));
        case Node::Kind::Text: return Scalar(CellValue::Str(n.text));
        case Node::Kind::Logical: return Scalar(CellValue::Bool(n.logical));
        case Node::Kind::Error: return Scalar(CellValue::Err(n.error));
        case Node::Kind::Ref: return Ref(n.ref);
        // An unknown name gives #NAME?; a defined name evaluates its stored reference, shifted by
        // the same offsets as a direct reference.
        case Node::Kind::Name: {
            const NameDef* def = b_.FindName(n.text);
            if (!def) return Scalar(CellValue::Err(CellError::Name));
            return Ref(def->ref);
        }
        // Parentheses keep a block a block, so (A1:B2) can still be a SUM or lookup argument.
        case Node::Kind::Paren: return Eval(n.kids[0]);
        // Unary minus and plus both force a number: +"3" gives 3, and -A1 on a text cell that does
        // not parse gives #VALUE!.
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
        // Reached only for a node kind not listed above.
        return Scalar(CellValue::Err(CellError::Value));
    }

    // Both operands are evaluated before either is converted; the left error is reported first, so
    // #DIV/0! + #N/A gives #DIV/0!.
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
            // Division by zero is caught before Finite, so it gives #DIV/0! rather than #NUM!.
            if (*b == 0) return CellValue::Err(CellError::Div0);
            return Finite(*a / *b);
        case Node::Kind::Pow:
            // 0 raised to a negative power gives #DIV/0! and 0^0 gives #NUM!; other cases go
            // through pow, so (-8)^(1/3) is NaN and becomes #NUM!.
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

    // Lookup results show an empty target cell as 0.
    static CellValue Shown(const CellValue& v) { return v.IsBlank() ? CellValue::Num(0) : v; }

    // Dispatches on the exact function name; a name not matched below gives #NAME?.
    CellValue Func(const Node& n) {
        const std::string& f = n.text;
        CellValue err;
        // PI reads none of its arguments.
        if (f == "PI") return CellValue::Num(std::numbers::pi);
        // For block arguments, only stored entries are visited. Number entries are added, formula
        // entries add their cached number or return their cached error, and stored text or logical
        // entries are ignored. Scalar arguments go through Num, so SUM("3", TRUE) gives 4, while
        // SUM("x") gives #VALUE!.
        if (f == "SUM") {
            double sum = 0;
            for (const Node& k : n.kids) {
                EvalVal e = Eval(k);
                if (e.isArea) {
                    const SheetData& s = b_.d.sheets[static_cast<std::size_t>(e.sheet)];
                    std::optional<CellValue> error;
                    s.rows.ForEachIn(e.area, [&](int, int, const Entry& en) {
                        // After the first error, later entries are ignored, so the error returned
                        // is the first one met in visit order.
                        if (error) return;
                        const CellType type = en.Type();
                        if (type == CellType::Number) {
                            sum += en.Number();
                            return;
                        }
                        if (type != CellType::Formula) return;
                        // This is the formula's cached value from its last evaluation, so it is
                        // current only if Calculate evaluated that cell before this one.
                        const CellValue& v = s.rows.Pooled(en).value;
                        if (v.IsError())
                            error = v;
                        else if (v.IsNumber())
                            sum += v.number;
                    });
                    if (error) return *error;
                } else {
                    CellError ce = CellError::None;
                    auto x = Num(e.v, ce);
                    if (!x) return CellValue::Err(ce);
                    sum += *x;
                }
            }
            // A sum that overflows to infinity gives #NUM!.
            return Finite(sum);
        }
        // Approximate match only: the row kept is the last stored first-column cell, of the key's
        // kind, that is not greater than the key. With keys 10, 20, 30, key 25 picks 20's row and
        // key 5 gives #N/A. With unsorted keys 10, 40, 20, key 25 still picks 20's row, the last
        // such cell.
        if (f == "VLOOKUP") {
            CellValue key = ScalarOf(n.kids[0]);
            if (key.IsError()) return key;
            // A blank key is looked up as 0.
            if (key.IsBlank()) key = CellValue::Num(0);
            auto table = AreaArg(n.kids[1], err);
            if (!table) return err;
            auto col = IntArg(n.kids[2], err);
            if (!col) return err;
            // A column index below 1 gives #VALUE!, and one past the table width gives #REF!.
            if (*col < 1) return CellValue::Err(CellError::Value);
            if (*col > table->area.Cols()) return CellValue::Err(CellError::Ref);
            // Blank keys never match: only the stored cells of the first column are read.
            int found = 0;
            // found holds a row number; rows start at 1, so 0 means that nothing matched.
            const SheetData& ts = b_.d.sheets[static_cast<std::size_t>(table->sheet)];
            const CellRange keys{table->area.r1, table->area.c1, table->area.r2, table->area.c1};
            ts.rows.ForEachIn(keys, [&](int r, int, const Entry& en) {
                auto cmp = CompareSameKind(ts.rows.ValueOf(en), key);
                if (cmp && *cmp <= 0) found = r;
            });
            if (!found) return CellValue::Err(CellError::NA);
            // The result is read from the matched row, col-1 columns right of the table's first
            // column.
            return Shown(CellAt(table->sheet, found, table->area.c1 + static_cast<int>(*col) - 1));
        }
        // Type 0 returns the first equal cell. A positive type keeps the last cell not greater
        // than the key, and a negative type keeps the last cell not less than it. Positions are
        // 1-based within the line, so in B1:E1 a match at D1 gives 3.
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
            // MATCH accepts only a single row or column; a 2-D block gives #N/A.
            if (a.Rows() != 1 && a.Cols() != 1) return CellValue::Err(CellError::NA);
            // The stored cells of the row or column in order; blanks never match.
            std::vector<std::pair<int, CellValue>> line;
            const SheetData& rs = b_.d.sheets[static_cast<std::size_t>(range->sheet)];
            rs.rows.ForEachIn(a, [&](int r, int c, const Entry& en) {
                // A single row counts columns and anything else counts rows; a 1x1 block takes the
                // row branch and gives position 1.
                line.emplace_back(a.Rows() == 1 ? c - a.c1 + 1 : r - a.r1 + 1, rs.rows.ValueOf(en));
            });
            int found = 0;
            for (const auto& [i, v] : line) {
                auto cmp = CompareSameKind(v, key);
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
        // Picks one cell of a block by 1-based row and column. With one number on a single-row
        // block, that number picks the column, so INDEX(A1:E1, 3) gives C1.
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
            // A zero index is accepted only along a dimension of size one, so INDEX(A1:A5, 3)
            // reads A3. On a 2-D block, an omitted or zero column gives #VALUE!, because there is
            // no whole-row result.
            if (r == 0 && a.Rows() == 1) r = 1;
            if (col == 0 && a.Cols() == 1) col = 1;
            if (r < 1 || col < 1) return CellValue::Err(CellError::Value);
            if (r > a.Rows() || col > a.Cols()) return CellValue::Err(CellError::Ref);
            return Shown(CellAt(range->sheet, a.r1 + static_cast<int>(r) - 1,
                                a.c1 + static_cast<int>(col) - 1));
        }
        // Any other function name is unknown.
        return CellValue::Err(CellError::Name);
    }

    // Held by reference: the Evaluator must not outlive the book it reads.
    const Book::Impl& b_;
    int sheet_;
    int dRows_, dCols_;
};

// Pre-order walk of the whole tree, including function arguments; each Ref or Name node is
// reported once for every time it appears.
template <typename Fn>
void ForEachRefOrName(const Node& n, Fn&& fn) {
    if (n.kind == Node::Kind::Ref || n.kind == Node::Kind::Name) fn(n);
    for (const Node& k : n.kids) ForEachRefOrName(k, fn);
}

// Removes every copy of x, not just the first.
template <typename V>
void EraseAll(V& v, const typename V::value_type& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

// ---- Dependency index ----------------------------------------------------------------------

namespace {

// Tile size per level: level 0 tiles are 16 rows by 4 columns, and each higher level is 4 times
// taller and 4 times wider, so level 1 is 64 by 16.
constexpr int RowShift(int level) { return 4 + 2 * level; }
constexpr int ColShift(int level) { return 2 + 2 * level; }
// The most tiles a block may touch at its chosen level, unless it falls through to the top level.
constexpr long kMaxTilesPerArea = 4;

// Row in the high 32 bits and column in the low 32; going through uint32 keeps negative values
// from smearing into the other half.
std::uint64_t TileKey(int tileRow, int tileCol) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(tileRow)) << 32) |
           static_cast<std::uint32_t>(tileCol);
}

// The finest level at which the block lies on at most a few tiles.
int LevelOf(const CellRange& a) {
    // Example: rows 1..100 of one column touch 7 level-0 row tiles (1>>4 = 0 up to 100>>4 = 6),
    // which is too many; at level 1 they touch 0 to 1, which is 2 tiles, so the level is 1. The
    // top level is used however many tiles the block touches there.
    for (int level = 0; level + 1 < DepIndex::kLevels; ++level) {
        long rows = (a.r2 >> RowShift(level)) - (a.r1 >> RowShift(level)) + 1;
        long cols = (a.c2 >> ColShift(level)) - (a.c1 >> ColShift(level)) + 1;
        if (rows * cols <= kMaxTilesPerArea) return level;
    }
    return DepIndex::kLevels - 1;
}

template <typename Fn>
void ForEachTile(const CellRange& a, int level, Fn&& fn) {
    // Add and remove both walk tiles through this function with the level stored in the area, so
    // they touch the same tiles.
    for (int tr = a.r1 >> RowShift(level); tr <= a.r2 >> RowShift(level); ++tr)
        for (int tc = a.c1 >> ColShift(level); tc <= a.c2 >> ColShift(level); ++tc)
            fn(TileKey(tr, tc));
}

// Area nodes of the recalculation graph: keys with sheet id 0, which no sheet has.
CellKey AreaNode(std::uint32_t id) { return static_cast<CellKey>(id) + 1; }
// Relies on real sheets never having id 0, so a small area number cannot collide with a cell key.
bool IsAreaNode(CellKey k) { return KeySheet(k) == 0; }
// Inverse of AreaNode: node key k stands for area id k-1.
std::uint32_t AreaOf(CellKey k) { return static_cast<std::uint32_t>(k - 1); }

}  // namespace

// Duplicates are kept: A1+A1 adds the same reader twice and counts twice. cellRefs lets lookups
// skip the map when a sheet has no cell-level readers.
void DepIndex::AddCell(CellKey precedent, CellKey dependent) {
    cells[precedent].push_back(dependent);
    ++sheets[KeySheet(precedent)].cellRefs;
}

// Removes one copy per call, so a matching Register and Unregister cancel exactly. A missing pair
// is ignored, and the counter drops only when a copy was really erased.
void DepIndex::RemoveCell(CellKey precedent, CellKey dependent) {
    auto c = cells.find(precedent);
    if (c == cells.end()) return;
    auto& v = c->second;
    auto it = std::find(v.begin(), v.end(), dependent);
    if (it == v.end()) return;
    v.erase(it);
    if (v.empty()) cells.erase(c);
    --sheets[KeySheet(precedent)].cellRefs;
}

// One shared Area for each distinct sheet and block; readers of the same block append to its
// dependents, repeats included. Tiles are filled only when the area is first created, and freed
// ids are reused before the vector grows.
void DepIndex::AddArea(int sheetId, const CellRange& range, CellKey dependent) {
    const AreaKey key{sheetId, range.r1, range.c1, range.r2, range.c2};
    auto [it, added] = areaIds.try_emplace(key, 0u);
    if (added) {
        std::uint32_t id;
        if (!freeAreas.empty()) {
            id = freeAreas.back();
            freeAreas.pop_back();
        } else {
            id = static_cast<std::uint32_t>(areas.size());
            areas.emplace_back();
        }
        it->second = id;
        Area& a = areas[id];
        a.sheetId = sheetId;
        a.range = range;
        // The level is fixed at creation and is needed again in RemoveArea to find the same tiles.
        a.level = LevelOf(range);
        SheetDeps& sd = sheets[sheetId];
        ++sd.areas;
        ForEachTile(range, a.level, [&](std::uint64_t t) { sd.tiles[a.level][t].push_back(id); });
    }
    areas[it->second].dependents.push_back(dependent);
}

// Drops one reader; the area is torn down only when its last reader goes. Its slot stays in areas,
// so ids below areas.size() stay valid, and the id is queued for reuse.
void DepIndex::RemoveArea(int sheetId, const CellRange& range, CellKey dependent) {
    auto it = areaIds.find({sheetId, range.r1, range.c1, range.r2, range.c2});
    if (it == areaIds.end()) return;
    const std::uint32_t id = it->second;
    Area& a = areas[id];
    auto d = std::find(a.dependents.begin(), a.dependents.end(), dependent);
    if (d == a.dependents.end()) return;
    a.dependents.erase(d);
    if (!a.dependents.empty()) return;
    SheetDeps& sd = sheets[sheetId];
    --sd.areas;
    ForEachTile(range, a.level, [&](std::uint64_t t) {
        auto tile = sd.tiles[a.level].find(t);
        if (tile == sd.tiles[a.level].end()) return;
        EraseAll(tile->second, id);
        if (tile->second.empty()) sd.tiles[a.level].erase(tile);
    });
    // Frees the emptied list's storage, since the slot lives on until it is reused.
    a.dependents.shrink_to_fit();
    areaIds.erase(it);
    freeAreas.push_back(id);
}

// True if any formula reads the cell, directly or through an indexed block. At each level only the
// one tile holding the cell is probed, and every area in that tile is checked with Contains,
// because a tile can hold areas that miss this cell.
bool DepIndex::HasReaders(CellKey key) const {
    auto sd = sheets.find(KeySheet(key));
    if (sd == sheets.end()) return false;
    if (sd->second.cellRefs > 0 && cells.count(key)) return true;
    if (sd->second.areas == 0) return false;
    const int r = KeyRow(key), col = KeyCol(key);
    for (int level = 0; level < kLevels; ++level) {
        const auto& tiles = sd->second.tiles[level];
        if (tiles.empty()) continue;
        auto t = tiles.find(TileKey(r >> RowShift(level), col >> ColShift(level)));
        if (t == tiles.end()) continue;
        for (std::uint32_t id : t->second)
            if (areas[id].range.Contains(r, col)) return true;
    }
    return false;
}

namespace {

// The blocks a formula reads: fn(sheet id, block).
template <typename Fn>
void ForEachPrecedent(const Book::Impl& b, const SheetData& s, const Cell& cell, Fn&& fn) {
    // own is the formula's sheet index, used when a reference names no sheet. Unknown names,
    // deleted references and missing sheets are skipped, so they add no dependency. fn gets a
    // sheet id, not an index, and blocks are shifted by the cell's offsets as in Evaluate.
    const int own = b.IndexOfId(s.id);
    ForEachRefOrName(cell.formula->root, [&](const Node& n) {
        const AreaRef* ref = &n.ref;
        if (n.kind == Node::Kind::Name) {
            const NameDef* def = b.FindName(n.text);
            if (!def) return;
            ref = &def->ref;
        }
        if (ref->deleted) return;
        const int si = ref->hasSheet ? b.FindSheet(ref->sheet) : own;
        if (si < 0) return;
        fn(b.d.sheets[static_cast<std::size_t>(si)].id,
           ShiftedRange(*ref, cell.shiftRow, cell.shiftCol));
    });
}

}  // namespace

// Blocks of more than kCellwiseLimit cells become one shared area, and smaller ones are indexed
// cell by cell: A1:D4, with 16 cells, makes 16 cell entries, while A1:A17 makes one area.
void Book::Impl::Register(const SheetData& s, int row, int col, const Cell& cell) {
    const CellKey key = MakeKey(s.id, row, col);
    ForEachPrecedent(*this, s, cell, [&](int sheetId, const CellRange& a) {
        if (static_cast<long long>(a.Rows()) * a.Cols() > kCellwiseLimit) {
            deps.AddArea(sheetId, a, key);
            return;
        }
        for (int r = a.r1; r <= a.r2; ++r)
            for (int c = a.c1; c <= a.c2; ++c) deps.AddCell(MakeKey(sheetId, r, c), key);
    });
}

// Must see the cell as it was registered, with the same formula, shifts, and names and sheets
// resolving the same way; otherwise removals find nothing to match and the entries stay.
void Book::Impl::Unregister(const SheetData& s, int row, int col, const Cell& cell) {
    const CellKey key = MakeKey(s.id, row, col);
    ForEachPrecedent(*this, s, cell, [&](int sheetId, const CellRange& a) {
        if (static_cast<long long>(a.Rows()) * a.Cols() > kCellwiseLimit) {
            deps.RemoveArea(sheetId, a, key);
            return;
        }
        for (int r = a.r1; r <= a.r2; ++r)
            for (int c = a.c1; c <= a.c2; ++c) deps.RemoveCell(MakeKey(sheetId, r, c), key);
    });
}

void Book::Impl::Evaluate(SheetData& s, Cell& cell) {
    // Offsets come from the cell, so a formula tree shared by copied cells reads relative to each
    // copy.
    Evaluator ev(*this, IndexOfId(s.id), cell.shiftRow, cell.shiftCol);
    cell.value = ev.Top(cell.formula->root);
}

void Book::Impl::Recalc() {
    // pending holds the keys of changed cells waiting for recalculation.
    if (pending.empty()) return;
    // One formula written that nothing reads (itself included): evaluate it alone.
    if (pending.size() == 1 && !deps.HasReaders(pending[0])) {
        // A self-referencing formula reads itself, so HasReaders is true for it and it takes the
        // full path, where it is found as a cycle.
        const CellKey k = pending[0];
        pending.clear();
        const int si = IndexOfId(KeySheet(k));
        if (si < 0) return;
        SheetData& s = d.sheets[static_cast<std::size_t>(si)];
        Cell* c = s.FindFormula(KeyRow(k), KeyCol(k));
        if (!c) return;
        // The old value is kept only when someone listens, to detect a change.
        const CellValue before = listeners.empty() ? CellValue() : c->value;
        Evaluate(s, *c);
        if (!listeners.empty() && !(before == c->value))
            NotifyCells(si + 1, KeyRow(k), KeyCol(k), KeyRow(k), KeyCol(k));
        return;
    }
    std::vector<CellKey> seeds;
    // Swapping empties pending before the calculation runs.
    seeds.swap(pending);
    Calculate(std::move(seeds));
}

// Drops the whole index, registers every formula on every sheet over the full grid, and
// recalculates them all as seeds.
void Book::Impl::RebuildAll() {
    pending.clear();
    deps.Clear();
    std::vector<CellKey> seeds;
    for (const SheetData& s : d.sheets)
        s.rows.ForEachIn({1, 1, Book::kMaxRows, Book::kMaxCols}, [&](int r, int c, const Entry& e) {
            if (e.Type() != CellType::Formula) return;
            Register(s, r, c, s.rows.Pooled(e));
            seeds.push_back(MakeKey(s.id, r, c));
        });
    Calculate(std::move(seeds));
}

namespace {

// Walks the readers of a node of the recalculation graph without listing them first: a
// cell's direct readers, then the areas holding it (tile by tile), or an area's readers. A
// cell inside many wide areas is thus never a list as long as their number.
class ReaderCursor {
public:
    // An area node reads its dependents list. A cell on a sheet with no index entry has no
    // readers; otherwise the cursor starts with its direct readers, if any, and then moves on to
    // areas.
    ReaderCursor(const DepIndex& deps, CellKey key) : deps_(deps), key_(key) {
        if (IsAreaNode(key)) {
            list_ = &deps.areas[AreaOf(key)].dependents;
            stage_ = kAreaReaders;
            return;
        }
        auto sd = deps.sheets.find(KeySheet(key));
        if (sd == deps.sheets.end()) {
            stage_ = kDone;
            return;
        }
        sheet_ = &sd->second;
        if (sheet_->cellRefs > 0)
            if (auto c = deps.cells.find(key); c != deps.cells.end()) list_ = &c->second;
        stage_ = kCellReaders;
    }

    // The next reader, or false when there is none.
    bool Next(CellKey& out) {
        // State machine: direct readers first. Once they run out, an area node or a sheet without
        // areas is finished; otherwise the cursor moves to the areas, with level -1 and no tile,
        // so the next pass loads level 0's tile.
        for (;;) {
            switch (stage_) {
            case kAreaReaders:
            case kCellReaders:
                if (list_ && i_ < list_->size()) {
                    out = (*list_)[i_++];
                    return true;
                }
                if (stage_ == kAreaReaders || sheet_->areas == 0) {
                    stage_ = kDone;
                    return false;
                }
                stage_ = kAreas;
                level_ = -1;
                tile_ = nullptr;
                break;
            case kAreas:
                // Areas in the tile that miss the cell are skipped. An area is stored only at its
                // own level and the cell lies in one tile per level, so each area is yielded at
                // most once.
                if (tile_ && i_ < tile_->size()) {
                    const std::uint32_t id = (*tile_)[i_++];
                    if (deps_.areas[id].range.Contains(KeyRow(key_), KeyCol(key_))) {
                        out = AreaNode(id);
                        return true;
                    }
                    break;
                }
                if (++level_ >= DepIndex::kLevels) {
                    stage_ = kDone;
                    return false;
                }
                tile_ = nullptr;
                i_ = 0;
                // i_ is reset so the new tile is read from its start.
                if (const auto& tiles = sheet_->tiles[level_]; !tiles.empty()) {
                    auto t = tiles.find(TileKey(KeyRow(key_) >> RowShift(level_),
                                                KeyCol(key_) >> ColShift(level_)));
                    if (t != tiles.end()) tile_ = &t->second;
                }
                break;
            case kDone: return false;
            }
        }
    }

private:
    // Stages run in the order listed; area nodes start at kAreaReaders and cells at kCellReaders.
    enum Stage { kAreaReaders, kCellReaders, kAreas, kDone };
    const DepIndex& deps_;
    CellKey key_;
    // Stays null for area nodes; the stage test before sheet_->areas keeps it unread then.
    const DepIndex::SheetDeps* sheet_ = nullptr;
    const std::vector<CellKey>* list_ = nullptr;
    const std::vector<std::uint32_t>* tile_ = nullptr;
    std::size_t i_ = 0;
    int level_ = -1;
    Stage stage_ = kDone;
};

}  // namespace

void Book::Impl::Calculate(std::vector<CellKey> seeds) {
    // The graph downstream of the seeds, numbered in the order it is reached: cells, and area
    // nodes standing for a block that formulas read (a cell leads to the areas holding it, an
    // area to its readers). Edges are walked, never stored: twice, once to reach the nodes and
    // once to order them.
    std::unordered_map<CellKey, int> cellNumber;
    // Indexed by area id, so it must be sized after every AddArea has run; every id is below
    // areas.size().
    std::vector<int> areaNumber(deps.areas.size(), -1);
    std::vector<CellKey> nodes;
    // Numbers a node the first time it is seen and appends it to nodes, so nodes grows while the
    // loop below walks it in breadth-first order.
    auto numberOf = [&](CellKey k) -> int {
        if (IsAreaNode(k)) {
            int& n = areaNumber[AreaOf(k)];
            if (n < 0) {
                n = static_cast<int>(nodes.size());
                nodes.push_back(k);
            }
            return n;
        }
        auto [it, added] = cellNumber.try_emplace(k, static_cast<int>(nodes.size()));
        if (added) nodes.push_back(k);
        return it->second;
    };
    // Gives null for both when the sheet is gone, and only a null cell when the key holds no
    // formula.
    auto cellOf = [&](CellKey k) -> std::pair<SheetData*, Cell*> {
        int si = IndexOfId(KeySheet(k));
        if (si < 0) return {nullptr, nullptr};
        SheetData& s = d.sheets[static_cast<std::size_t>(si)];
        return {&s, s.FindFormula(KeyRow(k), KeyCol(k))};
    };
    for (CellKey k : seeds) numberOf(k);
    bool anyFormula = false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CellKey k = nodes[i];
        if (!anyFormula && !IsAreaNode(k) && cellOf(k).second) anyFormula = true;
        ReaderCursor cursor(deps, k);
        CellKey w;
        while (cursor.Next(w)) numberOf(w);
    }
    // If no reached cell holds a formula, there is nothing to evaluate.
    if (!anyFormula) return;
    const int count = static_cast<int>(nodes.size());
    // Every key the second walk meets was numbered by the first, which walked the same edges, so
    // find cannot fail as long as deps does not change in between.
    auto numbered = [&](CellKey k) {
        return IsAreaNode(k) ? areaNumber[AreaOf(k)] : cellNumber.find(k)->second;
    };

    // Tarjan's strongly connected components, iteratively; components come out with their
    // dependents first.
    std::vector<int> index(static_cast<std::size_t>(count), -1),
        low(static_cast<std::size_t>(count), 0);
    // selfLoop marks a node that reads itself, the one cycle a single-node component can hold.
    std::vector<char> onStack(static_cast<std::size_t>(count), 0),
        selfLoop(static_cast<std::size_t>(count), 0);
    std::vector<int> stack, compStart, compNodes;  // components as runs of compNodes
    // Each frame keeps its own cursor, so the depth-first search resumes each node's next reader
    // without recursion.
    struct Frame {
        int v;
        ReaderCursor cursor;
    };
    std::vector<Frame> frames;
    int counter = 0;
    auto enter = [&](int v) {
        index[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
        stack.push_back(v);
        onStack[static_cast<std::size_t>(v)] = 1;
        frames.push_back({v, ReaderCursor(deps, nodes[static_cast<std::size_t>(v)])});
    };
    for (int root = 0; root < count; ++root) {
        if (index[static_cast<std::size_t>(root)] >= 0) continue;
        enter(root);
        while (!frames.empty()) {
            const int v = frames.back().v;
            CellKey next;
            if (frames.back().cursor.Next(next)) {
                const int w = numbered(next);
                // A1=A1+1 yields itself as a reader, so its single-node component still counts as
                // a cycle.
                if (w == v) selfLoop[static_cast<std::size_t>(v)] = 1;
                // An unvisited node is entered; a node still on the stack lowers low; a node in a
                // finished component is ignored.
                if (index[static_cast<std::size_t>(w)] < 0)
                    enter(w);
                else if (onStack[static_cast<std::size_t>(w)])
                    low[static_cast<std::size_t>(v)] = std::min(low[static_cast<std::size_t>(v)],
                                                                index[static_cast<std::size_t>(w)]);
                continue;
            }
            // v roots a component: the stack is popped down to v, and the run starts at
            // compStart's last entry.
            if (low[static_cast<std::size_t>(v)] == index[static_cast<std::size_t>(v)]) {
                compStart.push_back(static_cast<int>(compNodes.size()));
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(w)] = 0;
                    compNodes.push_back(w);
                } while (w != v);
            }
            frames.pop_back();
            // Post-visit step: the parent takes the child's low.
            if (!frames.empty()) {
                const int p = frames.back().v;
                low[static_cast<std::size_t>(p)] =
                    std::min(low[static_cast<std::size_t>(p)], low[static_cast<std::size_t>(v)]);
            }
        }
    }
    // Sentinel, so component ci spans compStart[ci] up to compStart[ci+1].
    compStart.push_back(static_cast<int>(compNodes.size()));

    // Walks components backwards, so precedents are evaluated before their readers; the loop
    // starts at the last real component and ends at 0.
    for (std::size_t ci = compStart.size() - 1; ci-- > 0;) {
        const int b = compStart[ci], e = compStart[ci + 1];
        // For example, A5=SUM(A1:A20) gives A5, then its area, then A5 again: a two-node
        // component. Each formula in a cycle takes kCycleError without evaluation, and formulas
        // downstream then read that error.
        const bool cycle =
            e - b > 1 || selfLoop[static_cast<std::size_t>(compNodes[static_cast<std::size_t>(b)])];
        for (int j = b; j < e; ++j) {
            const CellKey k =
                nodes[static_cast<std::size_t>(compNodes[static_cast<std::size_t>(j)])];
            // Area nodes and non-formula seeds only carry ordering; they have no value to compute.
            if (IsAreaNode(k)) continue;
            auto [s, c] = cellOf(k);
            if (!c) continue;
            CellValue before = listeners.empty() ? CellValue() : c->value;
            if (cycle)
                c->value = CellValue::Err(kCycleError);
            else
                Evaluate(*s, *c);
            // Only cells whose value actually changed are reported.
            if (!listeners.empty() && !(before == c->value)) {
                const int si = IndexOfId(s->id);
                NotifyCells(si + 1, KeyRow(k), KeyCol(k), KeyRow(k), KeyCol(k));
            }
        }
    }
}

}  // namespace fundara
