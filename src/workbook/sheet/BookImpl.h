#pragma once
// Inside of Book: the data of the sheets, the defined names and the dependency index that
// lets a change recalculate only the formulas that depend on it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "workbook/sheet/Book.h"
#include "workbook/sheet/Formula.h"

namespace fundara {

namespace sheet {

struct Cell {
    CellType type = CellType::Blank;
    CellValue value;  // the constant, or the formula's last value
    std::shared_ptr<const Formula> formula;
};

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

using Row = std::map<int, Cell>;

struct SheetData {
    int id = 0;
    std::string name;
    std::map<int, Row> rows;
    std::map<int, int> colCount;  // column -> number of used cells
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

    const Cell* Find(int r, int c) const;
    Cell* Find(int r, int c);
    // Stores a non-blank cell (or erases it when blank).
    void Put(int r, int c, Cell cell);
    void Erase(int r, int c);
    int LastRow() const { return rows.empty() ? 0 : rows.rbegin()->first; }
    int LastCol() const { return colCount.empty() ? 0 : colCount.rbegin()->first; }
    CellFormat FormatAt(int r, int c) const;
};

struct NameDef {
    std::string name;  // as defined
    AreaRef ref;       // always with its sheet
};

struct BookData {
    std::vector<SheetData> sheets;
    int current = 0;  // index into sheets
    std::vector<NameDef> names;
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

// Which formula cells read which cells.
struct DepIndex {
    struct RangeDep {
        int r1, r2;
        CellKey dependent;
    };
    struct Reg {
        bool isRange;
        CellKey cell;        // single precedent cell
        int sheetId, r1, c1, r2, c2;
    };
    std::unordered_map<CellKey, std::vector<CellKey>> cells;
    std::unordered_map<int, std::unordered_map<int, std::vector<RangeDep>>> ranges;  // sheet, col
    std::unordered_map<CellKey, std::vector<Reg>> regs;  // per formula cell

    void Clear() {
        cells.clear();
        ranges.clear();
        regs.clear();
    }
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
    int IndexOfId(int id) const;                    // 0-based, -1 when gone
    int FindSheet(const std::string& name) const;   // 0-based, exact then case ignored; -1
    sheet::SheetData NewSheet(const std::string& name);
    void CheckCell(const sheet::SheetData& s, int row, int col) const;

    // Names.
    sheet::NameDef* FindName(const std::string& name);
    const sheet::NameDef* FindName(const std::string& name) const;

    // Cells; Store records the change for the next Recalc.
    void Store(sheet::SheetData& s, int row, int col, sheet::Cell cell);
    std::vector<sheet::CellKey> pending;
    void Recalc();          // recalculates what depends on the pending changes
    void RebuildAll();      // rebuilds the index and recalculates every formula
    void Register(const sheet::SheetData& s, int row, int col, const sheet::Formula& f);
    void Unregister(sheet::CellKey key);
    void Dependents(sheet::CellKey key, std::vector<sheet::CellKey>& out) const;
    void Evaluate(sheet::SheetData& s, int row, int col, sheet::Cell& cell);
    void Calculate(std::vector<sheet::CellKey> seeds);

    // Entries.
    sheet::Cell ParseEntry(const std::string& entry) const;
    sheet::Cell ParseFormulaEntry(const std::string& text) const;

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
