#pragma once
// Inside of Book: the data of the sheets, the defined names and the dependency index that
// lets a change recalculate only the formulas that depend on it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "workbook/sheet/Book.h"
#include "workbook/sheet/Formula.h"

namespace fundara {

namespace sheet {

// Hashing and comparing sheet names and defined names as the book compares them, case
// ignored (EqualsNoCase); a text of any kind is looked up without being copied.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
template <typename T>
using NoCaseMap = std::unordered_map<std::string, T, NoCaseHash, NoCaseEqual>;

struct Cell {
    CellType type = CellType::Blank;
    CellValue value;  // the constant, or the formula's last value
    std::shared_ptr<const Formula> formula;
    // A formula shared by the cells of a column that read alike: written at a cell this many
    // rows and columns away, so that its relative references move by it here.
    int shiftRow = 0, shiftCol = 0;
    bool Shifted() const { return shiftRow != 0 || shiftCol != 0; }
};

// The formula of a formula cell as it reads at the cell (its own copy when shared).
std::shared_ptr<const Formula> FormulaAt(const Cell& cell);

// A format applied to a block; only the parts present apply. Later patches win.
struct FormatPatch {
    std::optional<std::string> numberFormat;
    std::optional<Font> font;
    std::optional<Alignment> alignment;
    std::optional<int> left, right, top, bottom;
    std::optional<Color> leftColor, rightColor, topColor, bottomColor;
    std::optional<int> shade;
    bool Empty() const {
        return !numberFormat && !font && !alignment && !left && !right && !top && !bottom &&
               !leftColor && !rightColor && !topColor && !bottomColor && !shade;
    }
    void ApplyTo(CellFormat& f) const;
};

struct FormatRecord {
    CellRange area;
    FormatPatch patch;
};

struct FormatIndex;

// The format records of a sheet, in the order they apply. The format of a cell is read
// for every cell a view paints: past a few reads without a change in between, an index
// of the records by bands of rows and columns answers without visiting every record.
// Every non-const access drops the index.
class FormatList {
public:
    using Records = std::vector<FormatRecord>;
    Records::const_iterator begin() const { return recs_.begin(); }
    Records::const_iterator end() const { return recs_.end(); }
    Records::iterator begin() { return Changed().begin(); }
    Records::iterator end() { return Changed().end(); }
    bool empty() const { return recs_.empty(); }
    std::size_t size() const { return recs_.size(); }
    const FormatRecord& back() const { return recs_.back(); }
    FormatRecord& back() { return Changed().back(); }
    void push_back(FormatRecord rec) { Changed().push_back(std::move(rec)); }
    Records::iterator erase(Records::const_iterator it) { return Changed().erase(it); }
    void swap(Records& other) { Changed().swap(other); }

    // The format of a cell: every record holding it applied in order.
    CellFormat At(int r, int c) const;

private:
    Records& Changed() {
        index_.reset();
        reads_ = 0;
        return recs_;
    }
    Records recs_;
    mutable std::shared_ptr<const FormatIndex> index_;  // immutable, shared by copies
    mutable int reads_ = 0;                             // reads since the last change
};

// One stored cell of a row: numbers and logicals held inline, texts and formulas (which
// carry strings and trees) in the store's pool. 12 bytes (the number 4-byte aligned), so that
// a sheet of numbers costs little more than the numbers.
#pragma pack(push, 4)
struct Entry {
    int col : 24 = 0;
    CellType type : 8 = CellType::Blank;
    union {
        double number;         // Number; Logical as 0 or 1
        std::uint32_t pooled;  // Text, Formula: index into the pool
    };
    Entry() : number(0) {}
};
#pragma pack(pop)
static_assert(sizeof(Entry) == 12);

// The cells of a sheet, row by row, each row's entries sorted by column. Rows come in chunks
// of 256, made when a row of theirs gets a cell, so that a lone cell far down costs a chunk,
// not every row above it. A chunk keeps its rows' entries in one buffer, each row a run of it:
// writing rows in order appends, a row that outgrows its run moves to the end of the buffer,
// and the runs left behind are reclaimed once they are half of it. Iterating the store yields
// (row, cells of the row) and each row yields (column, Cell) pairs built on the fly.
class CellStore {
public:
    using RowCells = std::span<Entry>;
    using ConstRowCells = std::span<const Entry>;

    CellStore() = default;
    CellStore(const CellStore& o);
    CellStore& operator=(const CellStore& o);
    CellStore(CellStore&&) noexcept = default;
    CellStore& operator=(CellStore&&) noexcept = default;

    const Entry* Find(int r, int c) const;
    Entry* Find(int r, int c);
    // The entry of (r, c), made (blank) when missing; `added` tells which. It stays where it
    // is until the next write to a row of its chunk.
    Entry& Slot(int r, int c, bool& added);
    // The row's entries; empty for a row that holds no cells.
    ConstRowCells Row(int r) const {
        if (r < 1 || r > lastRow_) return {};
        const RowChunk* ch = chunks_[ChunkOf(r)].get();
        if (!ch) return {};
        const std::size_t i = InChunk(r);
        return {ch->buf.data() + ch->at[i], ch->len[i]};
    }

    // Writes n numbers into row r from column c1, walking the row once; `before(entry)` is
    // called with each entry about to be overwritten.
    template <typename Fn>
    void PutRowNumbers(int r, int c1, const double* v, int n, Fn&& before) {
        if (n <= 0) return;
        RowChunk& ch = ChunkForWrite(r);
        const std::size_t i = InChunk(r);
        if (ch.len[i] == 0) MarkRow(r, true);
        std::size_t p = LowerIndex(ch, i, c1);
        if (p == ch.len[i]) {  // appending: room made once, the columns counted at once
            Entry* e = Grow(ch, i, p, static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k) {
                e[k].col = c1 + k;
                e[k].type = CellType::Number;
                e[k].number = v[k];
            }
            CountColumns(c1, c1 + n - 1);
            return;
        }
        for (int k = 0; k < n; ++k, ++p) {
            const int c = c1 + k;
            Entry* e = ch.buf.data() + ch.at[i] + p;
            if (p < ch.len[i] && e->col == c) {
                before(*e);
                Release(*e);
            } else {
                e = Grow(ch, i, p, 1);
                e->col = c;
                CountColumn(c, +1);
            }
            e->type = CellType::Number;
            e->number = v[k];
        }
    }
    // Room for a cell at every column c1 .. c2 of rows r1 .. r2, made before a block is
    // written: a chunk that would grow by a good part of itself is rebuilt once, to size,
    // instead of growing row by row.
    void MakeRoom(int r1, int c1, int r2, int c2);
    // Stores a non-blank cell (or erases it when blank).
    void Put(int r, int c, Cell cell);
    void PutNumber(int r, int c, double v);
    void Erase(int r, int c);
    // The old content of an entry is gone; its pool slot, if any, is freed.
    void Release(Entry& e) {
        if (e.type == CellType::Text || e.type == CellType::Formula) FreePooled(e.pooled);
        e.type = CellType::Blank;
        e.number = 0;
    }

    CellType TypeOf(const Entry& e) const { return e.type; }
    CellValue ValueOf(const Entry& e) const;
    Cell CellOf(const Entry& e) const;
    const Cell& Pooled(const Entry& e) const { return pool_[e.pooled]; }
    // A formula cell's own pooled cell, to update (texts may be shared and never change).
    Cell& Pooled(const Entry& e) { return pool_[e.pooled]; }
    // Every pooled cell (texts, formulas; freed slots are blank).
    std::vector<Cell>& Pool() { return pool_; }
    const std::vector<Cell>& Pool() const { return pool_; }

    int LastRow() const { return lastRow_; }
    int LastCol() const { return lastCol_; }
    bool empty() const { return lastRow_ == 0; }

    // The first row from r on that holds cells, or LastRow() + 1: missing chunks and empty
    // rows are skipped a chunk or a word of the chunk's row bitmap at a time.
    int NextRow(int r) const {
        r = std::max(r, 1);
        while (r <= lastRow_) {
            const std::size_t k = ChunkOf(r);
            const RowChunk* ch = chunks_[k].get();
            const int chunkStart = static_cast<int>(k * kChunkRows) + 1;
            if (ch) {
                for (std::size_t i = InChunk(r); i < kChunkRows;) {
                    const std::uint64_t w = ch->used[i / 64] >> (i % 64);
                    if (w) return chunkStart + static_cast<int>(i) + std::countr_zero(w);
                    i = (i / 64 + 1) * 64;
                }
            }
            r = chunkStart + static_cast<int>(kChunkRows);
        }
        return lastRow_ + 1;
    }

    // The stored entries of a block, row by row: fn(row, entry).
    template <typename Fn>
    void ForEachIn(const CellRange& a, Fn&& fn) const {
        const int last = std::min(a.r2, LastRow());
        for (int r = NextRow(a.r1); r <= last;) {
            const ConstRowCells row = Row(r);
            if (row.back().col >= a.c1 && row.front().col <= a.c2) {
                for (const Entry* e = LowerBound(row, a.c1);
                     e != row.data() + row.size() && e->col <= a.c2; ++e)
                    fn(r, *e);
            }
            r = NextRow(r + 1);
        }
    }

    // The first entry of the row at or after column c (the row's end when none); a row
    // without gaps is indexed directly.
    static const Entry* LowerBound(ConstRowCells row, int c) {
        const Entry* first = row.data();
        const std::size_t n = row.size();
        if (n == 0 || first->col >= c) return first;
        if (first[n - 1].col < c) return first + n;
        if (first[n - 1].col - first->col + 1 == static_cast<int>(n))
            return first + (c - first->col);
        return std::lower_bound(first, first + n, c,
                                [](const Entry& e, int col) { return e.col < col; });
    }

    // Iteration: (row, RowView) over the rows that hold cells; a RowView yields (col, Cell).
    class CellIter {
    public:
        CellIter(const CellStore* s, const Entry* e) : s_(s), e_(e) {}
        std::pair<int, Cell> operator*() const { return {e_->col, s_->CellOf(*e_)}; }
        CellIter& operator++() {
            ++e_;
            return *this;
        }
        bool operator!=(const CellIter& o) const { return e_ != o.e_; }

    private:
        const CellStore* s_;
        const Entry* e_;
    };
    struct RowView {
        const CellStore* s;
        ConstRowCells cells;
        CellIter begin() const { return {s, cells.data()}; }
        CellIter end() const { return {s, cells.data() + cells.size()}; }
    };
    class RowIter {
    public:
        RowIter(const CellStore* s, int r) : s_(s), r_(r) { Skip(); }
        std::pair<int, RowView> operator*() const { return {r_, RowView{s_, s_->Row(r_)}}; }
        RowIter& operator++() {
            ++r_;
            Skip();
            return *this;
        }
        bool operator!=(const RowIter& o) const { return r_ != o.r_; }

    private:
        void Skip() { r_ = s_->NextRow(r_); }
        const CellStore* s_;
        int r_;
    };
    RowIter begin() const { return {this, 1}; }
    RowIter end() const { return {this, LastRow() + 1}; }

private:
    static constexpr std::size_t kChunkRows = 256;
    struct RowChunk {
        std::vector<Entry> buf;                      // the rows' runs, and runs no row holds
        std::array<std::uint32_t, kChunkRows> at{};  // row i: buf[at[i] .. at[i] + len[i])
        std::array<std::uint16_t, kChunkRows> len{};
        std::array<std::uint16_t, kChunkRows> cap{};        // the run's room
        std::array<std::uint64_t, kChunkRows / 64> used{};  // bit i: row i holds cells
        int usedRows = 0;
        std::size_t garbage = 0;  // entries of buf in runs no row holds
    };
    static std::size_t ChunkOf(int r) { return static_cast<std::size_t>(r - 1) / kChunkRows; }
    static std::size_t InChunk(int r) { return static_cast<std::size_t>(r - 1) % kChunkRows; }
    // The chunk of row r, made when missing.
    RowChunk& ChunkForWrite(int r);
    // Index in row i of its first entry at or after column c.
    static std::size_t LowerIndex(const RowChunk& ch, std::size_t i, int c) {
        const ConstRowCells row{ch.buf.data() + ch.at[i], ch.len[i]};
        return static_cast<std::size_t>(LowerBound(row, c) - row.data());
    }
    // Room for n blank entries at index p of row i (its later entries move up); the first.
    static Entry* Grow(RowChunk& ch, std::size_t i, std::size_t p, std::size_t n);
    // Removes the entry at index p of row i.
    static void Remove(RowChunk& ch, std::size_t i, std::size_t p);
    // Rewrites the buffer with every row's run in row order and no room to spare but
    // `room[i]` more entries for row i, when given.
    static void Pack(RowChunk& ch, const std::array<std::uint16_t, kChunkRows>* room = nullptr);
    void FreePooled(std::uint32_t slot);
    void CountColumn(int c, int delta);
    void CountColumns(int c1, int c2);  // one more cell in each of columns c1 .. c2
    // Row r now holds cells, or no longer does (its chunk goes with its last row).
    void MarkRow(int r, bool used);
    std::vector<std::unique_ptr<RowChunk>> chunks_;  // chunk k: rows 256k + 1 .. 256k + 256
    int lastRow_ = 0;
    // Allocates a pool slot for a text or a formula; a text equal to one stored lately shares
    // its slot (reports repeat a few texts hundreds of thousands of times).
    std::uint32_t Pool(Cell cell);
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    std::vector<Cell> pool_;             // texts and formulas
    std::vector<std::uint32_t> shares_;  // per slot: the entries holding it (0: free)
    std::vector<std::uint32_t> free_;    // free pool slots
    std::array<std::uint32_t, 64> recentTexts_ = EmptyRecent();  // by the text's hash
    static std::array<std::uint32_t, 64> EmptyRecent() {
        std::array<std::uint32_t, 64> a;
        a.fill(kNoSlot);
        return a;
    }
    std::vector<int> colCount_;  // column c at c: number of stored cells
    int lastCol_ = 0;
};

struct SheetData {
    int id = 0;
    std::string name;
    CellStore rows;  // the cells
    FormatList formats;
    std::map<int, int> colWidths;
    std::set<int> hiddenCols;
    std::map<int, int> rowHeights;
    std::map<int, std::string> colLabels;
    std::map<int, std::string> rowLabels;
    ViewSettings view;
    PrintSettings print;
    std::set<int> pageBreaks;
    int rowLimit = 65536;
    int colLimit = 765;
    CellRange selection;
    int activeRow = 1, activeCol = 1;
    int firstRow = 1, firstCol = 1;
    bool selected = false;

    CellType TypeAt(int r, int c) const {
        const Entry* e = rows.Find(r, c);
        return e ? e->type : CellType::Blank;
    }
    CellValue ValueAt(int r, int c) const {
        const Entry* e = rows.Find(r, c);
        return e ? rows.ValueOf(*e) : CellValue();
    }
    Cell Get(int r, int c) const {
        const Entry* e = rows.Find(r, c);
        return e ? rows.CellOf(*e) : Cell();
    }
    // The formula cell at (r, c), or null.
    Cell* FindFormula(int r, int c) {
        const Entry* e = rows.Find(r, c);
        return e && e->type == CellType::Formula ? &rows.Pooled(*e) : nullptr;
    }
    // Stores a non-blank cell (or erases it when blank).
    void Put(int r, int c, Cell cell) { rows.Put(r, c, std::move(cell)); }
    void Erase(int r, int c) { rows.Erase(r, c); }
    int LastRow() const { return rows.LastRow(); }
    int LastCol() const { return rows.LastCol(); }
    CellFormat FormatAt(int r, int c) const;
};

struct NameDef {
    std::string name;  // as defined
    AreaRef ref;       // always with its sheet
};

// The defined names in the order of their definition, each found (case ignored) in one
// look-up however many there are.
class NameTable {
public:
    std::vector<NameDef>::iterator begin() { return list_.begin(); }
    std::vector<NameDef>::iterator end() { return list_.end(); }
    std::vector<NameDef>::const_iterator begin() const { return list_.begin(); }
    std::vector<NameDef>::const_iterator end() const { return list_.end(); }
    std::size_t size() const { return list_.size(); }
    NameDef* Find(std::string_view name);
    const NameDef* Find(std::string_view name) const;
    // Adds a name not defined yet; false, adding nothing, when it is (case ignored).
    bool Add(NameDef def);
    // Removes a name; false when it is not defined.
    bool Erase(std::string_view name);

private:
    std::vector<NameDef> list_;
    NoCaseMap<std::size_t> index_;  // name -> place in list_
};

struct BookData {
    std::vector<SheetData> sheets;
    int current = 0;  // index into sheets
    NameTable names;
    std::string title;
    int nextSheetId = 1;
};

using CellKey = std::uint64_t;
inline CellKey MakeKey(int sheetId, int row, int col) {
    return (static_cast<CellKey>(sheetId) << 48) | (static_cast<CellKey>(row) << 20) |
           static_cast<CellKey>(col);
}
inline int KeySheet(CellKey k) { return static_cast<int>(k >> 48); }
inline int KeyRow(CellKey k) { return static_cast<int>((k >> 20) & 0xFFFFFFF); }
inline int KeyCol(CellKey k) { return static_cast<int>(k & 0xFFFFF); }

// Which formula cells read which cells. A reference to a small block is an entry per cell;
// a larger block is one entry however wide it is: an area shared by every formula that
// names exactly that block, found through tiles of growing size (a point visits one tile
// per level, and each tile lists only areas of about its own size).
struct AreaKey {
    int sheetId, r1, c1, r2, c2;
    bool operator==(const AreaKey&) const = default;
};
struct AreaKeyHash {
    std::size_t operator()(const AreaKey& k) const {
        std::uint64_t h = static_cast<std::uint64_t>(k.sheetId) * 0x9E3779B97F4A7C15ull;
        for (int v : {k.r1, k.c1, k.r2, k.c2})
            h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct DepIndex {
    static constexpr int kLevels = 10;
    struct Area {
        int sheetId = 0;
        CellRange range;
        std::vector<CellKey> dependents;  // empty: the slot is free
        int level = 0;
    };
    struct SheetDeps {
        std::size_t cellRefs = 0;  // entries of `cells` whose precedent lies on the sheet
        std::size_t areas = 0;     // live areas on the sheet
        std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> tiles[kLevels];
    };
    std::unordered_map<CellKey, std::vector<CellKey>> cells;  // precedent -> dependents
    std::vector<Area> areas;                                  // by id
    std::vector<std::uint32_t> freeAreas;
    std::unordered_map<AreaKey, std::uint32_t, AreaKeyHash> areaIds;
    std::unordered_map<int, SheetDeps> sheets;  // by sheet id

    void Clear() {
        cells.clear();
        areas.clear();
        freeAreas.clear();
        areaIds.clear();
        sheets.clear();
    }
    void AddCell(CellKey precedent, CellKey dependent);
    void RemoveCell(CellKey precedent, CellKey dependent);
    void AddArea(int sheetId, const CellRange& range, CellKey dependent);
    void RemoveArea(int sheetId, const CellRange& range, CellKey dependent);
    // Nothing on the sheet is read by a formula: a write there needs no recalculation.
    bool SheetUnread(int sheetId) const {
        auto it = sheets.find(sheetId);
        return it == sheets.end() || (it->second.cellRefs == 0 && it->second.areas == 0);
    }
    // Some formula reads the cell, directly or through an area holding it.
    bool HasReaders(CellKey key) const;
};

}  // namespace sheet

struct Book::Impl {
    sheet::BookData d;
    std::vector<sheet::BookData> groups;  // snapshots of open change groups
    sheet::DepIndex deps;
    std::vector<BookListener*> listeners;

    Impl();

    // Sheets.
    sheet::SheetData& Cur() { return d.sheets[static_cast<std::size_t>(d.current)]; }
    const sheet::SheetData& Cur() const { return d.sheets[static_cast<std::size_t>(d.current)]; }
    sheet::SheetData& SheetAt(int sheet);  // from 1, checked
    const sheet::SheetData& SheetAt(int sheet) const;
    int IndexOfId(int id) const;                   // 0-based, -1 when gone
    int FindSheet(const std::string& name) const;  // 0-based, case ignored; -1
    // Where FindSheet last saw each sheet (name -> place); checked before use.
    mutable sheet::NoCaseMap<int> sheetPlaces;
    sheet::SheetData NewSheet(const std::string& name);
    void CheckCell(const sheet::SheetData& s, int row, int col) const;
    // A block to read: corners put in order, both checked, its size within the block limit.
    CellRange CheckBlock(const sheet::SheetData& s, int r1, int c1, int r2, int c2) const;

    // Names.
    sheet::NameDef* FindName(const std::string& name);
    const sheet::NameDef* FindName(const std::string& name) const;

    // Cells; Store records the change for the next Recalc when a formula reads the cell (or
    // the cell holds one).
    void Store(sheet::SheetData& s, int row, int col, sheet::Cell cell);
    void StoreNumber(sheet::SheetData& s, int row, int col, double value);
    std::vector<sheet::CellKey> pending;
    void Recalc();      // recalculates what depends on the pending changes
    void RebuildAll();  // rebuilds the index and recalculates every formula
    void Register(const sheet::SheetData& s, int row, int col, const sheet::Cell& cell);
    void Unregister(const sheet::SheetData& s, int row, int col, const sheet::Cell& cell);
    void Evaluate(sheet::SheetData& s, sheet::Cell& cell);
    void Calculate(std::vector<sheet::CellKey> seeds);

    // Entries.
    sheet::Cell ParseEntry(const std::string& entry) const;
    sheet::Cell ParseFormulaEntry(const std::string& text) const;
    // The same for a formula written at (row, col) of a sheet: a formula that reads like the
    // last one parsed in the column shares its tree.
    sheet::Cell ParseFormulaEntryAt(const std::string& text, const sheet::SheetData& s, int row,
                                    int col);
    struct Shape {
        int row = 0;  // where the formula was written
        std::shared_ptr<const sheet::Formula> formula;
    };
    std::unordered_map<std::uint64_t, Shape> shapes;  // by sheet id and column

    // Structure.
    void ApplyShift(int sheetIndex, const sheet::Shift& s);
    void RenameInFormulas(const std::string& oldName, const std::string& newName);

    // Formats.
    void AddFormat(sheet::SheetData& s, const CellRange& area, const sheet::FormatPatch& p);
    void ClearFormats(sheet::SheetData& s, const CellRange& area);

    // Files.
    std::string ToJson() const;
    static sheet::BookData FromJson(std::string_view json);

    // Observers.
    void NotifyCells(int sheetIndex, int r1, int c1, int r2, int c2);
    void NotifySelection();
    void NotifyStructure();
};

}  // namespace fundara
