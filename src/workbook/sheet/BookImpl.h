#pragma once
// Inside of Book: the data of the sheets, the defined names and the dependency index that
// lets a change recalculate only the formulas that depend on it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "workbook/sheet/Book.h"
#include "workbook/sheet/CellStore.h"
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
// A new format asks which records lie inside its block: past a few records, an index by
// first row answers that, kept across appends and edits of a patch. Every other non-const
// access drops both indexes.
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
    void push_back(FormatRecord rec);
    Records::iterator erase(Records::const_iterator it) { return Changed().erase(it); }
    void swap(Records& other) { Changed().swap(other); }

    // The format of a cell: every record holding it applied in order.
    CellFormat At(int r, int c) const;
    // The numbers of the records whose area lies inside `area`, in the order they apply.
    std::vector<std::size_t> Inside(const CellRange& area) const;
    // The patch of record i, to edit in place (its area and place stay).
    FormatPatch& PatchAt(std::size_t i) {
        index_.reset();
        reads_ = 0;
        return recs_[i].patch;
    }

private:
    Records& Changed() {
        index_.reset();
        reads_ = 0;
        byRow_.clear();
        byRowBuilt_ = false;
        return recs_;
    }
    Records recs_;
    mutable std::shared_ptr<const FormatIndex> index_;  // immutable, shared by copies
    mutable int reads_ = 0;                             // reads since the last change
    // (first row, record number), sorted by first row; valid while byRowBuilt_.
    mutable std::vector<std::pair<int, std::uint32_t>> byRow_;
    mutable bool byRowBuilt_ = false;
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
        return e ? e->Type() : CellType::Blank;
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
        return e && e->Type() == CellType::Formula ? &rows.Pooled(*e) : nullptr;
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
