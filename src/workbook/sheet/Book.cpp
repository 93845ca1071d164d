/*
 * Implements Book, the editable spreadsheet model, on top of Book::Impl, whose BookData d holds
 * the sheets, defined names and current sheet, while deps, pending, shapes, listeners and groups
 * hold the rest of its state. Most cell setters follow one order: find the sheet by its 1-based
 * number, check the cell against that sheet's own limits, parse the entry into a Cell, write it
 * through Store or StoreNumber, then Recalc and call NotifyCells. Structural edits rewrite formula
 * references across the whole book, then call RebuildAll before NotifyStructure. Formats live per
 * sheet as an ordered list of records, each an area paired with a patch of optional parts. One
 * clipboard, a function-local static, is shared by every Book in the process.
 */
#include "workbook/sheet/Book.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/BookImpl.h"

namespace fundara {

using namespace sheet;

namespace {

// Widths are in 1/256 of a character, so 2304 is 9 × 256. ColumnWidth returns this value when a
// column has no entry, and SetColumnWidth erases the entry when given exactly this value, so
// colWidths holds only widths that differ from the default.
constexpr int kDefaultColumnWidth = 2304;  // 9 characters
// RowHeight returns this value for rows without an entry, and SetRowHeight erases the entry when
// given it, so rowHeights holds only heights that differ from the default.
constexpr int kDefaultRowHeight = 255;     // twips
// Converts widths to twips as width × 105 / 256. The default 2304 gives 2304 × 105 / 256 = 945
// twips, and SetColumnWidthTwips turns 945 back into 2304.
constexpr int kTwipsPerCharacter = 105;    // 7 pixels of 15 twips
// CheckBlock rejects any block with more cells than this. For example, 2000 × 2000 = 4,000,000
// passes, while 16,384 rows × 245 columns = 4,014,080 fails.
constexpr long kMaxBlockCells = 4000000;

// The program's clipboard: one block, shared by every book.
struct ClipCell {
    // Offsets from the block's top-left cell. A cell copied from C5 out of a block starting at B3
    // has dr 2 and dc 1.
    int dr, dc;  // from 0
    Cell cell;
};
// has stays false until the first copy. rows and cols give the block's size, which PasteSelection
// uses to check the target. srcRow and srcCol record where the block came from, so formulas can be
// offset by destination minus source.
struct Clipboard {
    bool has = false;
    int rows = 0, cols = 0;
    int srcRow = 1, srcCol = 1;
    std::vector<ClipCell> cells;
    std::vector<FormatRecord> formats;  // areas relative to the block, from 1
};
// Being a function-local static, the clipboard is created on first use and is the same object for
// every Book. A block copied in one book can therefore be pasted into another.
Clipboard& Clip() {
    static Clipboard clip;
    return clip;
}

// Every error raised in this file goes out as a FundaraError carrying the message.
[[noreturn]] void Fail(const std::string& message) { throw FundaraError(message); }

// Returns NumToText's general form only when parsing it gives back the very same bits; the memcmp
// compare also tells -0 apart from 0. Otherwise it falls back to std::to_chars, whose shortest
// form reads back exactly, with its exponent letter upper-cased to 'E'. CellFormula relies on
// this, so a number read as a formula and set again keeps its value.
std::string ExactNumberText(double v) {
    std::string s = NumToText(v);
    auto back = ParseNumber(s);
    if (back && std::memcmp(&*back, &v, sizeof v) == 0) return s;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, res.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

// A number's general text form appended; zeros, the commonest value of the load tables,
// without a conversion.
void AppendNumberText(std::string& out, double v) {
    // The test also matches -0, so negative zero is written as "0".
    if (v == 0) {
        out += '0';
        return;
    }
    AppendNumText(out, v);
}

// Treats an empty pattern, "General" in any letter case, or any pattern with no 0 or # placeholder
// as general. For example, "@" counts as general and the number is shown in its general text form.
bool IsGeneralFormat(const std::string& pattern) {
    if (pattern.empty() || EqualsNoCase(pattern, "General")) return true;
    return pattern.find_first_of("0#") == std::string::npos;
}

// If FormatNumber throws, the number falls back to its general text instead of passing the error
// on to the caller.
std::string NumberInFormat(double v, const std::string& pattern) {
    if (IsGeneralFormat(pattern)) return NumToText(v);
    try {
        return FormatNumber(v, pattern);
    } catch (const FundaraError&) {
        return NumToText(v);
    }
}

// Bounds are inclusive on both ends, so two ranges that share only an edge row or column do
// intersect.
bool Intersects(const CellRange& a, const CellRange& b) {
    return a.r1 <= b.r2 && b.r1 <= a.r2 && a.c1 <= b.c2 && b.c1 <= a.c2;
}

// The result is a real range only when Intersects holds. For disjoint ranges the corners come out
// reversed.
CellRange Intersection(const CellRange& a, const CellRange& b) {
    return {std::max(a.r1, b.r1), std::max(a.c1, b.c1), std::min(a.r2, b.r2), std::min(a.c2, b.c2)};
}

bool Inside(const CellRange& inner, const CellRange& outer) {
    return inner.r1 >= outer.r1 && inner.r2 <= outer.r2 && inner.c1 >= outer.c1 &&
           inner.c2 <= outer.c2;
}

// The parts of `a` outside `cut` (up to four blocks).
std::vector<CellRange> Subtract(const CellRange& a, const CellRange& cut) {
    // Top and bottom pieces span a's full width; left and right pieces cover only the rows shared
    // with cut, so no two pieces overlap. For example, a = rows 1–10 × cols 1–10 with cut = rows
    // 4–6 × cols 3–5 gives 1–3×1–10, 7–10×1–10, 4–6×1–2 and 4–6×6–10.
    if (!Intersects(a, cut)) return {a};
    std::vector<CellRange> out;
    if (a.r1 < cut.r1) out.push_back({a.r1, a.c1, cut.r1 - 1, a.c2});
    if (a.r2 > cut.r2) out.push_back({cut.r2 + 1, a.c1, a.r2, a.c2});
    int r1 = std::max(a.r1, cut.r1), r2 = std::min(a.r2, cut.r2);
    if (a.c1 < cut.c1) out.push_back({r1, a.c1, r2, cut.c1 - 1});
    if (a.c2 > cut.c2) out.push_back({r1, cut.c2 + 1, r2, a.c2});
    return out;
}

// Removes from `older` every part that `newer` sets.
void Override(FormatPatch& older, const FormatPatch& newer) {
    // AddFormat applies this to each older record lying wholly inside a new patch's area, then
    // erases any record left with nothing set. A newer font thus strips the font from covered
    // records but keeps their borders.
    if (newer.numberFormat) older.numberFormat.reset();
    if (newer.font) older.font.reset();
    if (newer.alignment) older.alignment.reset();
    if (newer.left) older.left.reset();
    if (newer.right) older.right.reset();
    if (newer.top) older.top.reset();
    if (newer.bottom) older.bottom.reset();
    if (newer.leftColor) older.leftColor.reset();
    if (newer.rightColor) older.rightColor.reset();
    if (newer.topColor) older.topColor.reset();
    if (newer.bottomColor) older.bottomColor.reset();
    if (newer.shade) older.shade.reset();
}

// Sort order of values: numbers, texts (case ignored), logicals, errors; blanks apart.
int SortCompare(const CellValue& a, const CellValue& b) {
    // Blanks and any other kinds rank 4, after errors. SortRange places blanks itself before it
    // ever calls this function.
    auto rank = [](const CellValue& v) {
        switch (v.kind) {
        case CellValue::Kind::Number: return 0;
        case CellValue::Kind::Text: return 1;
        case CellValue::Kind::Logical: return 2;
        case CellValue::Kind::Error: return 3;
        default: return 4;
        }
    };
    int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (a.kind) {
    case CellValue::Kind::Number: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case CellValue::Kind::Text: {
        // Texts are compared after ToLower, so "apple" and "Apple" tie. The stable sort in
        // SortRange then keeps such lines in their original order.
        std::string la = ToLower(a.text), lb = ToLower(b.text);
        return la < lb ? -1 : (la > lb ? 1 : 0);
    }
    // false sorts before true, since it converts to 0 and true to 1.
    case CellValue::Kind::Logical: return static_cast<int>(a.logical) - static_cast<int>(b.logical);
    // Errors order by their enum value, not by their text.
    case CellValue::Kind::Error: return static_cast<int>(a.error) - static_cast<int>(b.error);
    default: return 0;
    }
}

}  // namespace

// ---- Impl ---------------------------------------------------------------------------------

Book::Impl::Impl() {
    // A new book starts with a single sheet, "Sheet1", marked selected.
    d.sheets.push_back(NewSheet("Sheet1"));
    d.sheets[0].selected = true;
}

// Ids come from d.nextSheetId while it fits in 16 bits. Once it passes 0xFFFF, the counter stops
// advancing and each new sheet scans upward from 1. For example, with ids 1, 2 and 5 in use, the
// new sheet gets id 3.
SheetData Book::Impl::NewSheet(const std::string& name) {
    SheetData s;
    // Cell keys hold 16 bits of a sheet's id: past them, the smallest id not in use.
    if (d.nextSheetId > 0xFFFF) {
        int id = 1;
        while (IndexOfId(id) >= 0) ++id;
        s.id = id;
    } else {
        s.id = d.nextSheetId++;
    }
    s.name = name;
    return s;
}

// Sheet numbers are 1-based here, while d.sheets and d.current are 0-based. The const overload
// reuses this check through a const_cast.
SheetData& Book::Impl::SheetAt(int sheet) {
    if (sheet < 1 || sheet > static_cast<int>(d.sheets.size()))
        Fail("Sheet " + std::to_string(sheet) + " does not exist.");
    return d.sheets[static_cast<std::size_t>(sheet - 1)];
}

const SheetData& Book::Impl::SheetAt(int sheet) const {
    return const_cast<Impl*>(this)->SheetAt(sheet);
}

// Linear search; returns the 0-based index, or -1 when no sheet has the id.
int Book::Impl::IndexOfId(int id) const {
    for (std::size_t i = 0; i < d.sheets.size(); ++i)
        if (d.sheets[i].id == id) return static_cast<int>(i);
    return -1;
}

// Sheet names are unique, case ignored: the one sheet of that name, found in one look-up.
int Book::Impl::FindSheet(const std::string& name) const {
    if (auto it = sheetPlaces.find(std::string_view(name)); it != sheetPlaces.end()) {
        const auto i = static_cast<std::size_t>(it->second);
        if (i < d.sheets.size() && EqualsNoCase(d.sheets[i].name, name)) return it->second;
    }
    // Not there, or the sheets have changed since: looked for sheet by sheet, and when found,
    // the places are taken again.
    for (std::size_t i = 0; i < d.sheets.size(); ++i)
        if (EqualsNoCase(d.sheets[i].name, name)) {
            // The whole cache is refilled from the current names, each mapped to its present
            // index. emplace does not overwrite a key that is already present.
            sheetPlaces.clear();
            for (std::size_t j = 0; j < d.sheets.size(); ++j)
                sheetPlaces.emplace(d.sheets[j].name, static_cast<int>(j));
            return static_cast<int>(i);
        }
    return -1;
}

// Checks against the sheet's own rowLimit and colLimit, which SetRowLimit and SetColLimit can set
// below kMaxRows and kMaxCols.
void Book::Impl::CheckCell(const SheetData& s, int row, int col) const {
    if (row < 1 || row > s.rowLimit || col < 1 || col > s.colLimit)
        Fail("Cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is outside sheet \"" +
             s.name + "\".");
}

// The corners may come in either order and are swapped into place. Both corners are checked, and
// then the cell count is computed in long so that a product past int range still meets the
// kMaxBlockCells test. Returns the ordered range.
CellRange Book::Impl::CheckBlock(const SheetData& s, int r1, int c1, int r2, int c2) const {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    CheckCell(s, r1, c1);
    CheckCell(s, r2, c2);
    if (static_cast<long>(r2 - r1 + 1) * (c2 - c1 + 1) > kMaxBlockCells)
        Fail("The block is too large.");
    return {r1, c1, r2, c2};
}

std::size_t sheet::NoCaseHash::operator()(std::string_view s) const {
    // FNV-1a over bytes lower-cased by std::tolower, so names that differ only in letter case, as
    // tolower sees it, hash alike, as a case-ignoring equality needs. Each char goes through
    // unsigned char before tolower.
    std::size_t h = 14695981039346656037ull;  // FNV-1a over the lower-case bytes
    for (char c : s) {
        h ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        h *= 1099511628211ull;
    }
    return h;
}

bool sheet::NoCaseEqual::operator()(std::string_view a, std::string_view b) const {
    return EqualsNoCase(a, b);
}

// index_ maps a name to its position in list_. The returned pointer points into list_, and Add and
// Erase change that list.
NameDef* sheet::NameTable::Find(std::string_view name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &list_[it->second];
}

const NameDef* sheet::NameTable::Find(std::string_view name) const {
    return const_cast<NameTable*>(this)->Find(name);
}

// The index entry goes in first, with the position the definition is about to take. A name already
// present, under index_'s equality, leaves both index_ and list_ unchanged and returns false.
bool sheet::NameTable::Add(NameDef def) {
    if (!index_.emplace(def.name, list_.size()).second) return false;
    list_.push_back(std::move(def));
    return true;
}

// After the definition is removed from list_, every stored position above it drops by one. For
// example, with names at 0, 1 and 2, erasing 1 turns the stored 2 into 1.
bool sheet::NameTable::Erase(std::string_view name) {
    auto it = index_.find(name);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [key, place] : index_)
        if (place > at) --place;
    return true;
}

NameDef* Book::Impl::FindName(const std::string& name) { return d.names.Find(name); }

const NameDef* Book::Impl::FindName(const std::string& name) const {
    return const_cast<Impl*>(this)->FindName(name);
}

// Numbers take the StoreNumber path. For everything else, a blank written onto an absent cell does
// nothing. An old formula is unregistered before Put replaces it, and a new formula is registered
// and queued. Other values are queued only when some formula reads this key. The key is made
// before the cell is moved into Put.
void Book::Impl::Store(SheetData& s, int row, int col, Cell cell) {
    if (cell.type == CellType::Number) {
        StoreNumber(s, row, col, cell.value.number);
        return;
    }
    const CellKey key = MakeKey(s.id, row, col);
    const Entry* old = s.rows.Find(row, col);
    if (!old && cell.type == CellType::Blank) return;
    if (old && old->Type() == CellType::Formula) Unregister(s, row, col, s.rows.Pooled(*old));
    const bool formula = cell.type == CellType::Formula;
    s.Put(row, col, std::move(cell));
    if (formula) {
        Register(s, row, col, *s.FindFormula(row, col));
        pending.push_back(key);
    } else if (!deps.SheetUnread(s.id) && deps.HasReaders(key)) {
        pending.push_back(key);
    }
}

// Slot finds or creates the entry. An existing one first drops its formula registration, then
// releases its pooled data, before the number goes inline. When nothing reads this sheet, no key
// is built and nothing is queued.
void Book::Impl::StoreNumber(SheetData& s, int row, int col, double value) {
    bool added = false;
    Entry& e = s.rows.Slot(row, col, added);
    if (!added) {
        if (e.Type() == CellType::Formula) Unregister(s, row, col, s.rows.Pooled(e));
        s.rows.Release(e);
    }
    e.SetNumber(value);
    if (deps.SheetUnread(s.id)) return;
    const CellKey key = MakeKey(s.id, row, col);
    if (deps.HasReaders(key)) pending.push_back(key);
}

// "=" on its own is not a formula: it reaches EntryConstant and becomes the text "=". A longer
// entry starting with '=' is parsed without the sign, and a parse error propagates. Everything
// else becomes a number, a logical or text.
Cell Book::Impl::ParseEntry(const std::string& entry) const {
    Cell c;
    if (entry.empty()) return c;
    if (entry[0] == '=' && entry.size() > 1) {
        c.type = CellType::Formula;
        c.formula = ParseFormula(entry.substr(1));
        return c;
    }
    c.value = Book::EntryConstant(entry);
    c.type = c.value.IsNumber()    ? CellType::Number
             : c.value.IsLogical() ? CellType::Logical
                                   : CellType::Text;
    return c;
}

namespace {

// A shared formula becomes the cell's own.
void Unshare(Cell& cell) {
    // A shared cell points at another row's tree plus a shift. It gets a tree of its own here, so
    // rewriting its references cannot change the rows that share the original.
    if (!cell.Shifted()) return;
    cell.formula = FormulaAt(cell);
    cell.shiftRow = cell.shiftCol = 0;
}

bool IsConstant(const Node& root) {
    return root.kind == Node::Kind::Number || root.kind == Node::Kind::Text ||
           root.kind == Node::Kind::Logical;
}

}  // namespace

// shapes remembers, per sheet id (high 32 bits of the key) and column (low 32), the last sharable
// formula and its row. If the typed text equals that formula moved by dr rows, the tree is shared
// with shiftRow = dr instead of being parsed. For example, B2 "=A2*2" followed by B3 "=A3*2" gives
// dr 1. The stored row stays 2, so B4 compares with dr 2.
Cell Book::Impl::ParseFormulaEntryAt(const std::string& text, const SheetData& s, int row,
                                     int col) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(s.id) << 32) | static_cast<std::uint32_t>(col);
    auto shape = shapes.find(key);
    // Constants, and text that would parse as a number or TRUE/FALSE, never share a tree.
    const bool constant =
        text.empty() || (text[0] != '=' && (ParseNumber(text) || EqualsNoCase(text, "TRUE") ||
                                            EqualsNoCase(text, "FALSE")));
    if (shape != shapes.end() && !constant && shape->second.row != row) {
        // The column's last formula moved to this row reads exactly as typed: share its tree.
        std::string_view typed(text);
        if (typed.front() == '=') typed.remove_prefix(1);
        const int dr = row - shape->second.row;
        auto moved = OffsetFormulaText(*shape->second.formula, dr, 0, s.rowLimit, s.colLimit);
        if (moved && *moved == typed) {
            Cell c;
            c.type = CellType::Formula;
            c.formula = shape->second.formula;
            c.shiftRow = dr;
            return c;
        }
    }
    // A shape is recorded only when the formula prints back to exactly its own text. Otherwise the
    // text-to-text comparison above could never match.
    Cell c = ParseFormulaEntry(text);
    // A formula whose text is its own printed form can be shared by the next rows.
    if (c.type == CellType::Formula && !IsConstant(c.formula->root) &&
        PrintFormula(c.formula->root) == c.formula->text)
        shapes[key] = {row, c.formula};
    return c;
}

// Unlike ParseEntry, the whole text, including any leading '=', goes to ParseFormula. Text without
// '=' that is neither a number nor TRUE/FALSE becomes a text cell only when its parsed root is a
// text literal; otherwise it is stored as a formula.
Cell Book::Impl::ParseFormulaEntry(const std::string& text) const {
    Cell c;
    if (text.empty()) return c;
    if (text[0] != '=') {
        if (auto v = ParseNumber(text)) {
            c.type = CellType::Number;
            c.value = CellValue::Num(*v);
            return c;
        }
        if (EqualsNoCase(text, "TRUE") || EqualsNoCase(text, "FALSE")) {
            c.type = CellType::Logical;
            c.value = CellValue::Bool(EqualsNoCase(text, "TRUE"));
            return c;
        }
    }
    auto f = ParseFormula(text);
    if (text[0] != '=' && f->root.kind == Node::Kind::Text) {
        c.type = CellType::Text;
        c.value = CellValue::Str(f->root.text);
        return c;
    }
    c.type = CellType::Formula;
    c.formula = f;
    return c;
}

// Inside lists the records lying wholly in area. Walking them from the last keeps the smaller
// indices valid after an erase. Then, if the final record has exactly this area, the patch merges
// into it; otherwise a new record is appended. Formatting the same block bold and then italic
// therefore leaves one record.
void Book::Impl::AddFormat(SheetData& s, const CellRange& area, const FormatPatch& p) {
    if (p.Empty()) return;
    // Records wholly covered give up what the new patch sets; the last ones first, so that
    // an erase leaves the numbers still to visit as they are.
    const std::vector<std::size_t> covered = s.formats.Inside(area);
    for (auto i = covered.rbegin(); i != covered.rend(); ++i) {
        FormatPatch& older = s.formats.PatchAt(*i);
        Override(older, p);
        if (older.Empty())
            s.formats.erase(std::as_const(s.formats).begin() + static_cast<std::ptrdiff_t>(*i));
    }
    const FormatList& records = s.formats;
    if (!records.empty() && records.back().area == area) {
        FormatPatch& last = s.formats.PatchAt(records.size() - 1);
        if (p.numberFormat) last.numberFormat = p.numberFormat;
        if (p.font) last.font = p.font;
        if (p.alignment) last.alignment = p.alignment;
        if (p.left) last.left = p.left;
        if (p.right) last.right = p.right;
        if (p.top) last.top = p.top;
        if (p.bottom) last.bottom = p.bottom;
        if (p.leftColor) last.leftColor = p.leftColor;
        if (p.rightColor) last.rightColor = p.rightColor;
        if (p.topColor) last.topColor = p.topColor;
        if (p.bottomColor) last.bottomColor = p.bottomColor;
        if (p.shade) last.shade = p.shade;
        return;
    }
    s.formats.push_back({area, p});
}

// Each record is cut down to the parts outside area, at most four per record, keeping the records
// in their order. Parts inside area are dropped.
void Book::Impl::ClearFormats(SheetData& s, const CellRange& area) {
    // Most clears meet no record (a new table's block): the records stay as they are.
    const FormatList& records = s.formats;  // read without dropping the records' index
    if (std::none_of(records.begin(), records.end(),
                     [&](const FormatRecord& rec) { return Intersects(rec.area, area); }))
        return;
    // Rebuilt into a fresh list and swapped in, because the pieces of one record can outnumber it.
    std::vector<FormatRecord> out;
    out.reserve(s.formats.size());
    for (const FormatRecord& rec : s.formats)
        for (const CellRange& part : Subtract(rec.area, area)) out.push_back({part, rec.patch});
    s.formats.swap(out);
}

// The listener list is copied before the calls, so a listener can add or remove itself during a
// callback without breaking the loop. The same holds for the other two notifiers.
void Book::Impl::NotifyCells(int sheetIndex, int r1, int c1, int r2, int c2) {
    for (BookListener* l : std::vector<BookListener*>(listeners))
        l->cellsChanged(sheetIndex, r1, c1, r2, c2);
}

void Book::Impl::NotifySelection() {
    for (BookListener* l : std::vector<BookListener*>(listeners)) l->selectionChanged();
}

void Book::Impl::NotifyStructure() {
    for (BookListener* l : std::vector<BookListener*>(listeners)) l->structureChanged();
}

// Every formula in every sheet is unshared, then worked on as a copy, because its tree may be
// shared. The copy is swapped in and its text reprinted only when some reference named the old
// sheet, compared with case ignored. Defined names are renamed the same way.
void Book::Impl::RenameInFormulas(const std::string& oldName, const std::string& newName) {
    auto rename = [&](AreaRef& r) {
        if (r.hasSheet && EqualsNoCase(r.sheet, oldName)) {
            r.sheet = newName;
            return true;
        }
        return false;
    };
    for (SheetData& s : d.sheets)
        for (Cell& cell : s.rows.Pool())
            if (cell.type == CellType::Formula) {
                Unshare(cell);
                auto f = std::make_shared<Formula>(*cell.formula);
                if (ForEachRef(f->root, rename)) {
                    f->text = PrintFormula(f->root);
                    cell.formula = f;
                }
            }
    for (NameDef& n : d.names) rename(n.ref);
}

// p1..p2 is the span along the move and q1..q2 the span across it; n is the number of rows or
// columns inserted or deleted. References are rewritten first, then cells, formats and whole-line
// settings move, and RebuildAll runs last. An insert that would push a cell past the limit fails
// while cells are still being collected, before anything has changed.
void Book::Impl::ApplyShift(int sheetIndex, const Shift& s) {
    SheetData& sh = d.sheets[static_cast<std::size_t>(sheetIndex)];
    int n = s.Count();
    int limit = s.vertical ? sh.rowLimit : sh.colLimit;
    // Cells of the band that move.
    struct Moved {
        int r, c;
        Cell cell;
    };
    std::vector<Moved> moved;
    // Every cell from p1 to the sheet's far end within the band can move, not just those inside
    // p1..p2.
    const CellRange bandCells = s.vertical ? CellRange{s.p1, s.q1, Book::kMaxRows, s.q2}
                                           : CellRange{s.q1, s.p1, s.q2, Book::kMaxCols};
    sh.rows.ForEachIn(bandCells, [&](int r, int c, const Entry&) {
        int along = s.vertical ? r : c;
        if (s.insert && along + n > limit) Fail("Cells would be moved off the sheet.");
        moved.push_back({r, c, Cell()});
    });

    // References to the sheet, everywhere in the book.
    auto pointsHere = [&](const AreaRef& r, int ownIndex) {
        int target = r.hasSheet ? FindSheet(r.sheet) : ownIndex;
        return target == sheetIndex;
    };
    for (std::size_t i = 0; i < d.sheets.size(); ++i)
        for (Cell& cell : d.sheets[i].rows.Pool()) {
            if (cell.type != CellType::Formula) continue;
            Unshare(cell);
            auto f = std::make_shared<Formula>(*cell.formula);
            // ShiftArea runs only for references to the shifted sheet, because && stops early.
            // ForEachRef reports whether any callback returned true.
            bool changed = ForEachRef(f->root, [&](AreaRef& ref) {
                return pointsHere(ref, static_cast<int>(i)) && ShiftArea(ref, s);
            });
            if (changed) {
                f->text = PrintFormula(f->root);
                cell.formula = f;
            }
        }
    for (NameDef& nd : d.names)
        if (pointsHere(nd.ref, -1)) ShiftArea(nd.ref, s);

    // Every moving cell is taken out before any is put back. Otherwise putting a cell at its new
    // place could overwrite one that has not yet moved.
    for (Moved& m : moved) {
        m.cell = sh.Get(m.r, m.c);
        sh.Erase(m.r, m.c);
    }
    for (Moved& m : moved) {
        int along = s.vertical ? m.r : m.c;
        // On a delete, cells inside p1..p2 are dropped and later ones move back by n. For example,
        // deleting rows 3–4 (n = 2) drops rows 3 and 4 and moves row 7 to row 5.
        if (!s.insert && along <= s.p2) continue;  // deleted
        along += s.insert ? n : -n;
        if (s.vertical)
            sh.Put(along, m.c, std::move(m.cell));
        else
            sh.Put(m.r, along, std::move(m.cell));
    }

    // Formats: the part of a block inside the band moves.
    std::vector<FormatRecord> formats;
    // Parts of a record outside the band stay put. The part inside goes through ShiftSpan, which
    // returns false when that part is wholly deleted; on insert the part is cut at the sheet
    // limit.
    for (const FormatRecord& rec : sh.formats) {
        CellRange band = s.vertical ? CellRange{1, s.q1, Book::kMaxRows, s.q2}
                                    : CellRange{s.q1, 1, s.q2, Book::kMaxCols};
        for (const CellRange& out : Subtract(rec.area, band)) formats.push_back({out, rec.patch});
        if (!Intersects(rec.area, band)) continue;
        CellRange in = Intersection(rec.area, band);
        int& a = s.vertical ? in.r1 : in.c1;
        int& b = s.vertical ? in.r2 : in.c2;
        if (!ShiftSpan(a, b, s.insert, s.p1, s.p2)) continue;
        b = std::min(b, limit);
        if (a <= b) formats.push_back({in, rec.patch});
    }
    sh.formats.swap(formats);

    // Whole rows or columns carry their heights, widths, labels and breaks.
    bool whole = s.q1 <= 1 && s.q2 >= (s.vertical ? sh.colLimit : sh.rowLimit);
    // Keys below p1 stay put, keys in a deleted span are dropped, and later keys move by n. Any
    // key that ends up past limit is dropped. For example, inserting rows 5–6 with a limit of 100
    // moves a height at row 99 to 101, where it is dropped.
    auto shiftKeys = [&](auto& map) {
        std::remove_reference_t<decltype(map)> out;
        for (auto& kv : map) {
            int k = kv.first;
            if (k >= s.p1) {
                if (!s.insert && k <= s.p2) continue;
                k += s.insert ? n : -n;
            }
            if (k >= 1 && k <= limit) out.emplace(k, kv.second);
        }
        map.swap(out);
    };
    auto shiftSet = [&](std::set<int>& set) {
        std::set<int> out;
        for (int k : set) {
            if (k >= s.p1) {
                if (!s.insert && k <= s.p2) continue;
                k += s.insert ? n : -n;
            }
            if (k >= 1 && k <= limit) out.insert(k);
        }
        set.swap(out);
    };
    if (whole && s.vertical) {
        shiftKeys(sh.rowHeights);
        shiftKeys(sh.rowLabels);
        shiftSet(sh.pageBreaks);
    } else if (whole) {
        shiftKeys(sh.colWidths);
        shiftKeys(sh.colLabels);
        shiftSet(sh.hiddenCols);
    }
    RebuildAll();
    NotifyStructure();
}

// ---- Book ----------------------------------------------------------------------------------

Book::Book() : impl_(std::make_unique<Impl>()) {}
namespace {
// Tells listeners that their book is gone; they may remove themselves meanwhile.
void NotifyGone(const std::vector<BookListener*>& listeners) {
    // Takes the list by value, so a listener that removes itself during bookDestroyed does not
    // break the loop.
    for (BookListener* l : listeners) l->bookDestroyed();
}
}  // namespace

Book::~Book() {
    // A moved-from book has no Impl and tells no one.
    if (impl_) NotifyGone(std::vector<BookListener*>(impl_->listeners));
}

// Listeners registered on the other book are detached from the Impl taken over here and told their
// book is gone. This book starts with no listeners.
Book::Book(Book&& other) noexcept : impl_(std::move(other.impl_)) {
    if (!impl_) return;
    std::vector<BookListener*> theirs;
    theirs.swap(impl_->listeners);
    NotifyGone(theirs);
}

// This book keeps its own listeners: they move onto the incoming Impl and get structureChanged.
// The other book's listeners are told their book is gone. other is left without an Impl, so its
// RemoveListener returns at once.
Book& Book::operator=(Book&& other) noexcept {
    if (this == &other) return *this;
    std::vector<BookListener*> mine;
    if (impl_) mine.swap(impl_->listeners);
    impl_ = std::move(other.impl_);
    std::vector<BookListener*> theirs;
    if (impl_) {
        theirs.swap(impl_->listeners);
        impl_->listeners = mine;
    }
    NotifyGone(theirs);
    for (BookListener* l : mine) l->structureChanged();
    return *this;
}

// Cells.

double Book::CellNumber(int row, int col) const { return Value(row, col).ToNumber(); }

// These current-sheet forms pass d.current + 1, because the sheet-numbered methods take 1-based
// numbers.
void Book::SetCellNumber(int row, int col, double value) {
    SetSheetCellNumber(impl_->d.current + 1, row, col, value);
}

std::string Book::CellText(int row, int col) const {
    return SheetCellText(impl_->d.current + 1, row, col);
}

void Book::SetCellText(int row, int col, const std::string& text) {
    SetSheetCellText(impl_->d.current + 1, row, col, text);
}

// A formula comes back with its '=' in front. Every other cell gives its value's text, so a number
// shows in its general form, not in the cell's number format.
std::string Book::CellEntry(int row, int col) const {
    const SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, col);
    const Entry* e = s.rows.Find(row, col);
    if (!e) return "";
    if (e->Type() == CellType::Formula) return "=" + FormulaAt(s.rows.Pooled(*e))->text;
    return s.rows.ValueOf(*e).ToText();
}

void Book::SetCellEntry(int row, int col, const std::string& entry) {
    SetSheetCellEntry(impl_->d.current + 1, row, col, entry);
}

// Unlike CellEntry, a formula comes back without '=', a number in ExactNumberText form, and text
// through QuoteText. This output can be given back to SetCellFormula.
std::string Book::CellFormula(int row, int col) const {
    const SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, col);
    const Entry* e = s.rows.Find(row, col);
    if (!e) return "";
    switch (e->Type()) {
    case CellType::Formula: return FormulaAt(s.rows.Pooled(*e))->text;
    case CellType::Number: return ExactNumberText(e->Number());
    case CellType::Text: return QuoteText(s.rows.Pooled(*e).value.text);
    default: return s.rows.ValueOf(*e).ToText();
    }
}

void Book::SetCellFormula(int row, int col, const std::string& formula) {
    SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, col);
    // ParseFormulaEntryAt may share the tree of the column's previous formula, so setting formulas
    // down a column in row order can store them as shared trees.
    impl_->Store(s, row, col, impl_->ParseFormulaEntryAt(formula, s, row, col));
    impl_->Recalc();
    impl_->NotifyCells(impl_->d.current + 1, row, col, row, col);
}

// Any nonzero number counts as true. Text converts through ToNumber first.
bool Book::CellLogical(int row, int col) const { return CellNumber(row, col) != 0; }

void Book::SetCellLogical(int row, int col, bool value) {
    SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, col);
    Cell c;
    c.type = CellType::Logical;
    c.value = CellValue::Bool(value);
    impl_->Store(s, row, col, std::move(c));
    impl_->Recalc();
    impl_->NotifyCells(impl_->d.current + 1, row, col, row, col);
}

CellType Book::GetCellType(int row, int col) const {
    const SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, col);
    return s.TypeAt(row, col);
}

CellValue Book::Value(int row, int col) const { return SheetValue(impl_->d.current + 1, row, col); }

void Book::ClearCell(int row, int col) {
    SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, col);
    impl_->Store(s, row, col, Cell());
    impl_->Recalc();
    impl_->NotifyCells(impl_->d.current + 1, row, col, row, col);
}

double Book::SheetCellNumber(int sheet, int row, int col) const {
    return SheetValue(sheet, row, col).ToNumber();
}

// Numbers, including formula results that are numbers, are shown through the cell's number format.
// Other values give ToText, and an absent cell gives "".
std::string Book::SheetCellText(int sheet, int row, int col) const {
    const SheetData& s = impl_->SheetAt(sheet);
    impl_->CheckCell(s, row, col);
    const Entry* e = s.rows.Find(row, col);
    if (!e) return "";
    if (e->Type() == CellType::Number)
        return NumberInFormat(e->Number(), s.FormatAt(row, col).numberFormat);
    const CellValue v = s.rows.ValueOf(*e);
    if (v.IsNumber()) return NumberInFormat(v.number, s.FormatAt(row, col).numberFormat);
    return v.ToText();
}

CellValue Book::SheetValue(int sheet, int row, int col) const {
    const SheetData& s = impl_->SheetAt(sheet);
    impl_->CheckCell(s, row, col);
    return s.ValueAt(row, col);
}

void Book::SetSheetCellNumber(int sheet, int row, int col, double value) {
    // Checked before the sheet and cell, so NaN or infinity fails even when the address is also
    // bad.
    if (!std::isfinite(value)) Fail("A cell cannot hold the value " + NumToText(value) + ".");
    SheetData& s = impl_->SheetAt(sheet);
    impl_->CheckCell(s, row, col);
    impl_->StoreNumber(s, row, col, value);
    impl_->Recalc();
    impl_->NotifyCells(sheet, row, col, row, col);
}

void Book::SetSheetCellText(int sheet, int row, int col, const std::string& text) {
    SheetData& s = impl_->SheetAt(sheet);
    impl_->CheckCell(s, row, col);
    Cell c;
    // Empty text leaves c blank, so Store clears the cell instead of storing an empty string.
    if (!text.empty()) {
        c.type = CellType::Text;
        c.value = CellValue::Str(text);
    }
    impl_->Store(s, row, col, std::move(c));
    impl_->Recalc();
    impl_->NotifyCells(sheet, row, col, row, col);
}

void Book::SetSheetCellEntry(int sheet, int row, int col, const std::string& entry) {
    SheetData& s = impl_->SheetAt(sheet);
    impl_->CheckCell(s, row, col);
    impl_->Store(s, row, col, impl_->ParseEntry(entry));
    impl_->Recalc();
    impl_->NotifyCells(sheet, row, col, row, col);
}

// Selection.

std::pair<int, CellRange> Book::ResolveRange(const std::string& refOrName) const {
    // A reference is tried first; if none parses, a defined name, trimmed, is tried. A name whose
    // area was deleted is refused. The returned sheet number is 1-based and both corners are
    // checked against that sheet.
    auto ref = ParseReference(refOrName, kMaxRows, kMaxCols);
    if (!ref) {
        const NameDef* def = impl_->FindName(Trim(refOrName));
        if (!def) Fail("Invalid reference or name : " + refOrName);
        if (def->ref.deleted) Fail("The name " + def->name + " refers to deleted cells.");
        ref = def->ref;
    }
    int si = impl_->d.current;
    if (ref->hasSheet) {
        si = impl_->FindSheet(ref->sheet);
        if (si < 0) Fail("Sheet : " + ref->sheet + " not found.");
    }
    const SheetData& s = impl_->d.sheets[static_cast<std::size_t>(si)];
    const CellRange r = ref->Range();
    impl_->CheckCell(s, r.r1, r.c1);
    impl_->CheckCell(s, r.r2, r.c2);
    return {si + 1, r};
}

void Book::SetSelection(const std::string& refOrName) {
    const auto [sheet, r] = ResolveRange(refOrName);
    SheetData& s = impl_->SheetAt(sheet);
    // A reference to another sheet also makes that sheet current. The active cell becomes the
    // range's top-left cell.
    impl_->d.current = sheet - 1;
    s.selection = r;
    s.activeRow = r.r1;
    s.activeCol = r.c1;
    impl_->NotifySelection();
}

std::string Book::Selection() const {
    const CellRange& r = impl_->Cur().selection;
    // Relative form; a single cell is written without a colon, so one cell gives "B3" and a block
    // gives "B3:D7".
    std::string s = CellReference(r.r1, r.c1, false);
    if (r.r1 != r.r2 || r.c1 != r.c2) s += ":" + CellReference(r.r2, r.c2, false);
    return s;
}

void Book::SetSelectionRange(int r1, int c1, int r2, int c2) {
    SheetData& s = impl_->Cur();
    // The corners may come in either order. Checking happens after the swap, so an invalid corner
    // fails before the selection changes.
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    impl_->CheckCell(s, r1, c1);
    impl_->CheckCell(s, r2, c2);
    s.selection = {r1, c1, r2, c2};
    s.activeRow = r1;
    s.activeCol = c1;
    impl_->NotifySelection();
}

CellRange Book::SelectionRange() const { return impl_->Cur().selection; }
int Book::SelFirstRow() const { return impl_->Cur().selection.r1; }
int Book::SelFirstCol() const { return impl_->Cur().selection.c1; }
int Book::SelLastRow() const { return impl_->Cur().selection.r2; }
int Book::SelLastCol() const { return impl_->Cur().selection.c2; }

void Book::SetActiveCell(int row, int col) { SetSelectionRange(row, col, row, col); }
int Book::ActiveRow() const { return impl_->Cur().activeRow; }
int Book::ActiveCol() const { return impl_->Cur().activeCol; }
int Book::FirstVisibleRow() const { return impl_->Cur().firstRow; }
int Book::FirstVisibleCol() const { return impl_->Cur().firstCol; }

void Book::SetFirstVisibleRow(int row) {
    SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, 1);
    s.firstRow = row;
    impl_->NotifySelection();
}

void Book::SetFirstVisibleCol(int col) {
    SheetData& s = impl_->Cur();
    impl_->CheckCell(s, 1, col);
    s.firstCol = col;
    impl_->NotifySelection();
}

// Saves, for each sheet in order, its selection, active cell and first visible cell, along with
// the 1-based current sheet.
Book::ViewState Book::SavedView() const {
    ViewState view;
    view.currentSheet = impl_->d.current + 1;
    for (const SheetData& s : impl_->d.sheets)
        view.sheets.push_back({s.selection, s.activeRow, s.activeCol, s.firstRow, s.firstCol});
    return view;
}

void Book::RestoreView(const ViewState& view) {
    std::vector<SheetData>& sheets = impl_->d.sheets;
    // Only sheets present in both the book and the view are restored. Every value is clamped to
    // the sheet's current limits. A currentSheet out of range leaves the current sheet as it is.
    for (std::size_t i = 0; i < sheets.size() && i < view.sheets.size(); ++i) {
        SheetData& s = sheets[i];
        const ViewState::SheetView& v = view.sheets[i];
        auto row = [&s](int r) { return std::clamp(r, 1, s.rowLimit); };
        auto col = [&s](int c) { return std::clamp(c, 1, s.colLimit); };
        s.selection = {row(v.selection.r1), col(v.selection.c1), row(v.selection.r2),
                       col(v.selection.c2)};
        s.activeRow = row(v.activeRow);
        s.activeCol = col(v.activeCol);
        s.firstRow = row(v.firstRow);
        s.firstCol = col(v.firstCol);
    }
    if (view.currentSheet >= 1 && view.currentSheet <= static_cast<int>(sheets.size()))
        impl_->d.current = view.currentSheet - 1;
    impl_->NotifySelection();
}

// Names.

void Book::DefineName(const std::string& name, const std::string& reference) {
    // A reference without a sheet is bound to the current sheet. A named sheet is looked up with
    // case ignored and stored under its actual spelling. Both corners are made absolute. An
    // existing name is redefined in place.
    if (!IsValidName(name)) Fail("Invalid name : " + name);
    auto ref = ParseReference(reference, kMaxRows, kMaxCols);
    if (!ref) Fail("Invalid reference : " + reference);
    if (!ref->hasSheet) {
        ref->hasSheet = true;
        ref->sheet = impl_->Cur().name;
    } else {
        int si = impl_->FindSheet(ref->sheet);
        if (si < 0) Fail("Sheet : " + ref->sheet + " not found.");
        ref->sheet = impl_->d.sheets[static_cast<std::size_t>(si)].name;
    }
    for (RefCorner* c : {&ref->a, &ref->b}) c->absRow = c->absCol = true;
    if (NameDef* def = impl_->FindName(name))
        def->ref = *ref;
    else
        impl_->d.names.Add({name, *ref});
    // RebuildAll runs after the definition changes, since formulas may use the name.
    impl_->RebuildAll();
}

bool Book::HasName(const std::string& name) const { return impl_->FindName(name) != nullptr; }

std::string Book::NameReference(const std::string& name) const {
    const NameDef* def = impl_->FindName(name);
    return def ? AreaText(def->ref) : std::string();
}

void Book::DeleteName(const std::string& name) {
    // An unknown name is ignored, with no rebuild.
    if (!impl_->d.names.Erase(name)) return;
    impl_->RebuildAll();
}

std::vector<std::string> Book::Names() const {
    std::vector<std::string> out;
    for (const NameDef& n : impl_->d.names) out.push_back(n.name);
    return out;
}

// Static: checks only that row and col are at least 1, not against any sheet's limits.
std::string Book::CellReference(int row, int col, bool absolute) {
    if (row < 1 || col < 1)
        Fail("Invalid cell (" + std::to_string(row) + ", " + std::to_string(col) + ").");
    return CornerText({row, col, absolute, absolute});
}

std::string Book::ColumnLetters(int col) { return sheet::ColumnLetters(col); }

// Extents.

int Book::LastUsedRow() const { return impl_->Cur().LastRow(); }
int Book::LastUsedCol() const { return impl_->Cur().LastCol(); }
int Book::SheetLastUsedRow(int sheet) const { return impl_->SheetAt(sheet).LastRow(); }
int Book::SheetLastUsedCol(int sheet) const { return impl_->SheetAt(sheet).LastCol(); }
int Book::RowLimit() const { return impl_->Cur().rowLimit; }
int Book::SheetRowLimit(int sheet) const { return impl_->SheetAt(sheet).rowLimit; }
int Book::ColLimit() const { return impl_->Cur().colLimit; }

namespace {

// Drops what lies beyond the sheet's limits (formats, widths, labels, breaks) and brings
// the selection and the view position inside them.
void ClipToLimits(SheetData& s) {
    // upper_bound(limit) finds the first key past the limit, so everything above it is erased.
    // This works for the maps and for the sets of hidden columns and page breaks alike.
    auto clipKeys = [](auto& map, int limit) { map.erase(map.upper_bound(limit), map.end()); };
    clipKeys(s.colWidths, s.colLimit);
    clipKeys(s.colLabels, s.colLimit);
    clipKeys(s.hiddenCols, s.colLimit);
    clipKeys(s.rowHeights, s.rowLimit);
    clipKeys(s.rowLabels, s.rowLimit);
    clipKeys(s.pageBreaks, s.rowLimit);
    const CellRange sheet{1, 1, s.rowLimit, s.colLimit};
    // Records are rebuilt only if one reaches past the limits. Each such record keeps the part
    // inside the sheet, and records wholly outside are dropped.
    bool outside = false;
    for (const FormatRecord& rec : std::as_const(s.formats))
        outside = outside || !Inside(rec.area, sheet);
    if (outside) {
        std::vector<FormatRecord> kept;
        for (const FormatRecord& rec : std::as_const(s.formats))
            if (Intersects(rec.area, sheet))
                kept.push_back({Intersection(rec.area, sheet), rec.patch});
        s.formats.swap(kept);
    }
    // Only upper bounds are needed: these values are already at least 1.
    auto clampRow = [&](int& r) { r = std::min(r, s.rowLimit); };
    auto clampCol = [&](int& c) { c = std::min(c, s.colLimit); };
    clampRow(s.selection.r1), clampRow(s.selection.r2), clampCol(s.selection.c1),
        clampCol(s.selection.c2);
    clampRow(s.activeRow), clampCol(s.activeCol), clampRow(s.firstRow), clampCol(s.firstCol);
}

}  // namespace

void Book::SetRowLimit(int rows) {
    SheetData& s = impl_->Cur();
    // The limit may not fall below the last used row, so no cell is lost. Formats, heights, labels
    // and breaks beyond it are dropped by ClipToLimits. There is no Recalc.
    if (rows < 1 || rows > kMaxRows || rows < s.LastRow())
        Fail("Invalid row limit " + std::to_string(rows) + ".");
    s.rowLimit = rows;
    ClipToLimits(s);
    impl_->NotifyStructure();
}

void Book::SetColLimit(int cols) {
    SheetData& s = impl_->Cur();
    if (cols < 1 || cols > kMaxCols || cols < s.LastCol())
        Fail("Invalid column limit " + std::to_string(cols) + ".");
    s.colLimit = cols;
    ClipToLimits(s);
    impl_->NotifyStructure();
}

// Sheets and the book.

int Book::SheetCount() const { return static_cast<int>(impl_->d.sheets.size()); }

// Surplus sheets are deleted from the end. New sheets get "SheetN" with the smallest N, from the
// new sheet's number upward, that no sheet uses. For example, with Sheet1 and Sheet3 and a count
// of 3, n starts at 3, which is taken, so the new sheet is Sheet4.
void Book::SetSheetCount(int count) {
    if (count < 1) Fail("A book needs at least one sheet.");
    while (SheetCount() > count) DeleteSheets(SheetCount(), 1);
    while (SheetCount() < count) {
        int n = SheetCount() + 1;
        while (impl_->FindSheet("Sheet" + std::to_string(n)) >= 0) ++n;
        InsertSheet(SheetCount() + 1, "Sheet" + std::to_string(n));
    }
}

int Book::CurrentSheet() const { return impl_->d.current + 1; }

void Book::SetCurrentSheet(int sheet) {
    // Called only to check the number; it fails for a sheet that does not exist.
    impl_->SheetAt(sheet);
    impl_->d.current = sheet - 1;
    impl_->NotifySelection();
}

std::string Book::SheetName(int sheet) const { return impl_->SheetAt(sheet).name; }

void Book::SetSheetName(int sheet, const std::string& name) {
    SheetData& s = impl_->SheetAt(sheet);
    // Only an exact match is a no-op. A change of letter case passes the duplicate test, because
    // FindSheet finds this same sheet. Formulas that name the old spelling are rewritten to the
    // new one.
    if (s.name == name) return;
    if (name.empty()) Fail("A sheet needs a name.");
    int other = impl_->FindSheet(name);
    if (other >= 0 && other != sheet - 1) Fail("A sheet named " + name + " already exists.");
    std::string old = s.name;
    s.name = name;
    impl_->RenameInFormulas(old, name);
    impl_->RebuildAll();
    impl_->NotifyStructure();
}

// Unlike FindSheet, this compares names exactly, case counted, and returns a 1-based number, or 0
// when there is none.
int Book::SheetIndex(std::string_view name) const {
    for (std::size_t i = 0; i < impl_->d.sheets.size(); ++i)
        if (impl_->d.sheets[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

int Book::InsertSheet(int before, const std::string& name) {
    if (before < 1 || before > SheetCount() + 1)
        Fail("Invalid sheet position " + std::to_string(before) + ".");
    if (name.empty()) Fail("A sheet needs a name.");
    if (impl_->FindSheet(name) >= 0) Fail("A sheet named " + name + " already exists.");
    auto& sheets = impl_->d.sheets;
    sheets.insert(sheets.begin() + (before - 1), impl_->NewSheet(name));
    // d.current keeps pointing at the same sheet: it moves up by one when the insert lands at or
    // before it.
    if (impl_->d.current >= before - 1) ++impl_->d.current;
    impl_->RebuildAll();
    impl_->NotifyStructure();
    return before;
}

void Book::DeleteSheets(int first, int count) {
    int n = SheetCount();
    // The range must lie within the book and must leave at least one sheet.
    if (count < 1 || first < 1 || first + count - 1 > n) Fail("Invalid sheets to delete.");
    if (count >= n) Fail("A book needs at least one sheet.");
    auto& sheets = impl_->d.sheets;
    sheets.erase(sheets.begin() + (first - 1), sheets.begin() + (first - 1 + count));
    int cur = impl_->d.current;
    // A current sheet after the removed range moves back by count. One inside it lands on the
    // sheet now at the range's start, or on the last sheet. For example, with 5 sheets, current 4,
    // deleting sheets 3–4 makes old sheet 5, now sheet 3, current.
    if (cur >= first - 1 + count)
        cur -= count;
    else if (cur >= first - 1)
        cur = std::min(first - 1, static_cast<int>(sheets.size()) - 1);
    impl_->d.current = cur;
    impl_->RebuildAll();
    impl_->NotifyStructure();
}

bool Book::SheetSelected(int sheet) const {
    const SheetData& s = impl_->SheetAt(sheet);
    // The current sheet counts as selected whatever its flag says.
    return s.selected || sheet - 1 == impl_->d.current;
}

void Book::SetSheetSelected(int sheet, bool selected) { impl_->SheetAt(sheet).selected = selected; }

// Everything in d resets except the title and the id counter. The new Sheet1 therefore takes the
// next id rather than 1, unless the counter has passed 0xFFFF.
void Book::EmptyBook() {
    std::string title = impl_->d.title;
    int nextId = impl_->d.nextSheetId;
    impl_->d = BookData();
    impl_->d.nextSheetId = nextId;
    impl_->d.title = title;
    impl_->d.sheets.push_back(impl_->NewSheet("Sheet1"));
    impl_->d.sheets[0].selected = true;
    impl_->RebuildAll();
    impl_->NotifyStructure();
}

std::string Book::BookTitle() const { return impl_->d.title; }
void Book::SetBookTitle(const std::string& title) { impl_->d.title = title; }

// Each call pushes a full copy of d. Groups nest: Commit drops the newest snapshot, and Rollback
// restores it. Both do nothing when no group is open.
void Book::BeginChanges() { impl_->groups.push_back(impl_->d); }

void Book::CommitChanges() {
    if (!impl_->groups.empty()) impl_->groups.pop_back();
}

void Book::RollbackChanges() {
    if (impl_->groups.empty()) return;
    impl_->d = std::move(impl_->groups.back());
    impl_->groups.pop_back();
    // After d is replaced wholesale, RebuildAll follows, as it does for the other wholesale
    // changes to d.
    impl_->RebuildAll();
    impl_->NotifyStructure();
}

int Book::OpenChangeGroups() const { return static_cast<int>(impl_->groups.size()); }

// Blocks.

std::string Book::EntryShownText(const std::string& entry) {
    // A formula is evaluated in a one-sheet throwaway book, so any reference it holds sees empty
    // cells. Other entries are not stored at all.
    if (entry.size() > 1 && entry[0] == '=') {
        Book alone;
        alone.SetCellEntry(1, 1, entry);
        return alone.Value(1, 1).ToText();
    }
    return EntryConstant(entry).ToText();
}

// Same order as ParseEntry for non-formulas: empty, number, TRUE, FALSE (case ignored), then text.
CellValue Book::EntryConstant(const std::string& entry) {
    if (entry.empty()) return CellValue();
    if (auto v = ParseNumber(entry)) return CellValue::Num(*v);
    if (EqualsNoCase(entry, "TRUE")) return CellValue::Bool(true);
    if (EqualsNoCase(entry, "FALSE")) return CellValue::Bool(false);
    return CellValue::Str(entry);
}

// Splits text into rows at CR, LF or CRLF, and into fields at tabs. It is pasted at the
// selection's top-left, and the selection becomes the block. For example, "1\t2\r\n3" gives rows
// [1, 2] and [3], with 2 columns.
void Book::SetBlockText(const std::string& text) {
    if (text.empty()) return;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> fields(1);
    std::size_t i = 0;
    auto endRow = [&] {
        rows.push_back(std::move(fields));
        fields.assign(1, std::string());
    };
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            endRow();
            // A CR directly followed by LF ends just one row.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (ch == '\t') {
            fields.emplace_back();
        } else {
            fields.back().push_back(ch);
        }
        ++i;
    }
    // A last row without a line ending still counts, while a trailing line ending adds no empty
    // row.
    if (fields.size() > 1 || !fields[0].empty()) endRow();
    if (rows.empty()) return;
    std::size_t cols = 1;
    for (const auto& r : rows) cols = std::max(cols, r.size());

    SheetData& s = impl_->Cur();
    int r0 = s.selection.r1, c0 = s.selection.c1;
    int r2 = r0 + static_cast<int>(rows.size()) - 1, c2 = c0 + static_cast<int>(cols) - 1;
    // Only the bottom-right corner is checked, since the top-left is the selection's own cell.
    impl_->CheckCell(s, r2, c2);
    // Parse everything first: a bad entry changes nothing.
    std::vector<std::vector<Cell>> cells(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const std::string& f : rows[r]) cells[r].push_back(impl_->ParseEntry(f));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            impl_->Store(s, r0 + static_cast<int>(r), c0 + static_cast<int>(c),
                         std::move(cells[r][c]));
    impl_->Recalc();
    s.selection = {r0, c0, r2, c2};
    s.activeRow = r0;
    s.activeCol = c0;
    impl_->NotifyCells(impl_->d.current + 1, r0, c0, r2, c2);
    impl_->NotifySelection();
}

// Values are row-major; cell (r, c) lands at (r − r1) × cols + (c − c1). Absent cells keep a
// default CellValue.
RangeValues Book::GetRangeValues(int sheet, int r1, int c1, int r2, int c2) const {
    const SheetData& s = impl_->SheetAt(sheet);
    const CellRange a = impl_->CheckBlock(s, r1, c1, r2, c2);
    RangeValues out;
    out.rows = a.r2 - a.r1 + 1;
    out.cols = a.c2 - a.c1 + 1;
    out.values.resize(static_cast<std::size_t>(out.rows) * static_cast<std::size_t>(out.cols));
    s.rows.ForEachIn(a, [&](int r, int c, const Entry& e) {
        out.values[static_cast<std::size_t>((r - a.r1) * out.cols + (c - a.c1))] =
            s.rows.ValueOf(e);
    });
    return out;
}

std::vector<double> Book::GetRangeNumbers(int sheet, int r1, int c1, int r2, int c2) const {
    std::vector<double> out;
    GetRangeNumbers(sheet, r1, c1, r2, c2, out);
    return out;
}

void Book::GetRangeNumbers(int sheet, int r1, int c1, int r2, int c2,
                           std::vector<double>& out) const {
    const SheetData& s = impl_->SheetAt(sheet);
    const CellRange a = impl_->CheckBlock(s, r1, c1, r2, c2);
    const long cols = a.c2 - a.c1 + 1;
    out.assign(static_cast<std::size_t>((a.r2 - a.r1 + 1) * cols), 0.0);
    // Numbers and logicals read the entry's inline number; other cells convert their value through
    // ToNumber. Absent cells stay 0.
    s.rows.ForEachIn(a, [&](int r, int c, const Entry& e) {
        const std::size_t at = static_cast<std::size_t>((r - a.r1) * cols + (c - a.c1));
        const CellType type = e.Type();
        out[at] = type == CellType::Number || type == CellType::Logical
                      ? e.Number()
                      : s.rows.ValueOf(e).ToNumber();
    });
}

void Book::GetRangeConstants(int sheet, int r1, int c1, int r2, int c2, std::vector<double>& values,
                             std::vector<std::uint8_t>& constant) const {
    const SheetData& s = impl_->SheetAt(sheet);
    const CellRange a = impl_->CheckBlock(s, r1, c1, r2, c2);
    const long cols = a.c2 - a.c1 + 1;
    const auto cells = static_cast<std::size_t>((a.r2 - a.r1 + 1) * cols);
    values.assign(cells, 0.0);
    constant.assign(cells, 0);
    s.rows.ForEachIn(a, [&](int r, int c, const Entry& e) {
        // Only stored numbers count as constants. Formulas, text, logicals and blanks leave value
        // 0 and flag 0.
        if (e.Type() != CellType::Number) return;
        const auto at = static_cast<std::size_t>((r - a.r1) * cols + (c - a.c1));
        values[at] = e.Number();
        constant[at] = 1;
    });
}

void Book::SetBlockNumbers(int sheet, int r1, int c1, int rows, int cols, const double* values) {
    SetBlockCells(sheet, r1, c1, rows, cols, values, {});
}

// values holds rows × cols numbers in row-major order. entries replace some of them by index with
// entry text. Entries must be in strictly ascending index order and below rows × cols. An entry
// out of order, repeated or too large is never consumed, and fails as lying outside the block.
void Book::SetBlockCells(int sheet, int r1, int c1, int rows, int cols, const double* values,
                         const std::vector<std::pair<std::size_t, std::string>>& entries) {
    if (rows <= 0 || cols <= 0) return;
    SheetData& s = impl_->SheetAt(sheet);
    const int r2 = r1 + rows - 1, c2 = c1 + cols - 1;
    impl_->CheckCell(s, r1, c1);
    impl_->CheckCell(s, r2, c2);
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // Check and parse everything first: a bad value changes nothing.
    std::vector<Cell> parsed;
    parsed.reserve(entries.size());
    // The first pass parses every entry and checks that each plain value is finite, throwing
    // before any cell is written.
    for (std::size_t k = 0, i = 0; i < count; ++i) {
        if (k < entries.size() && entries[k].first == i) {
            parsed.push_back(impl_->ParseEntry(entries[k].second));
            ++k;
        } else if (!std::isfinite(values[i])) {
            Fail("A cell cannot hold the value " + NumToText(values[i]) + ".");
        }
        if (i + 1 == count && k < entries.size()) Fail("A block entry lies outside the block.");
    }
    s.rows.MakeRoom(r1, c1, r2, c2);
    const bool unread = impl_->deps.SheetUnread(s.id);
    // Numbers from column c of row r: appended or overwritten in one walk of the row when
    // nothing reads the sheet (a formula overwritten here then reads nothing on it either).
    auto putNumbers = [&](int r, int c, const double* v, int n) {
        if (n <= 0) return;
        if (!unread) {
            for (int k = 0; k < n; ++k) impl_->StoreNumber(s, r, c + k, v[k]);
            return;
        }
        s.rows.PutRowNumbers(r, c, v, n, [&](int col, const Entry& e) {
            if (e.Type() == CellType::Formula) impl_->Unregister(s, r, col, s.rows.Pooled(e));
        });
    };
    std::size_t k = 0;
    // Each row writes runs of numbers up to its next entry, then that entry through Store. For
    // example, with 4 columns and an entry at index 1, the first row gets a number at column c1,
    // the entry at c1 + 1, then numbers at c1 + 2 and c1 + 3.
    for (int r = r1; r <= r2; ++r) {
        const std::size_t first = static_cast<std::size_t>(r - r1) * static_cast<std::size_t>(cols);
        const std::size_t end = first + static_cast<std::size_t>(cols);
        std::size_t at = first;
        while (at < end) {
            const std::size_t next =
                k < entries.size() && entries[k].first < end ? entries[k].first : end;
            putNumbers(r, c1 + static_cast<int>(at - first), values + at,
                       static_cast<int>(next - at));
            if (next == end) break;
            impl_->Store(s, r, c1 + static_cast<int>(next - first), std::move(parsed[k]));
            ++k;
            at = next + 1;
        }
    }
    impl_->Recalc();
    impl_->NotifyCells(sheet, r1, c1, r2, c2);
}

std::string Book::RangeText(int r1, int c1, int r2, int c2) const {
    return SheetRangeText(impl_->d.current + 1, r1, c1, r2, c2);
}

// Fields are separated by tabs and every row ends with CR, the last one included. Each row has c2
// − c1 tabs, with blanks as empty fields. For example, A1 = 1 and C1 = "x" over A1:C1 give
// "1\t\tx\r".
std::string Book::SheetRangeText(int sheet, int r1, int c1, int r2, int c2) const {
    const SheetData& s = impl_->SheetAt(sheet);
    const CellRange a = impl_->CheckBlock(s, r1, c1, r2, c2);
    r1 = a.r1;
    c1 = a.c1;
    r2 = a.r2;
    c2 = a.c2;
    const long cells = static_cast<long>(r2 - r1 + 1) * (c2 - c1 + 1);
    std::string out;
    // Reserves 8 bytes per cell, for at most 2^20 cells, and nothing when the sheet has no cells.
    out.reserve(static_cast<std::size_t>(std::min(cells, s.rows.empty() ? 0L : 1L << 20)) * 8);
    for (int r = r1; r <= r2; ++r) {
        int c = c1;  // the next column to write
        s.rows.ForEachIn({r, c1, r, c2}, [&](int, int col, const Entry& e) {
            for (; c < col; ++c) out += '\t';
            if (e.Type() == CellType::Number)
                AppendNumberText(out, e.Number());
            else
                out += s.rows.ValueOf(e).ToText();
        });
        for (; c < c2; ++c) out += '\t';
        out += '\r';
    }
    return out;
}

// Editing.

void Book::ClearRange(int r1, int c1, int r2, int c2, ClearKind what) {
    SheetData& s = impl_->Cur();
    // -1 stands for the sheet's first or last row or column, so (-1, -1, -1, -1) means the whole
    // sheet.
    if (r1 == -1) r1 = 1;
    if (c1 == -1) c1 = 1;
    if (r2 == -1) r2 = s.rowLimit;
    if (c2 == -1) c2 = s.colLimit;
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    impl_->CheckCell(s, r1, c1);
    impl_->CheckCell(s, r2, c2);
    if (what != ClearKind::All && what != ClearKind::Formats && what != ClearKind::Contents)
        Fail("Invalid clear kind " + std::to_string(static_cast<int>(what)) + ".");
    if (what == ClearKind::All || what == ClearKind::Contents) {
        // Used cells are gathered first, because Store changes the rows that ForEachIn walks. Each
        // is then stored as a blank, which unregisters formulas and queues readers.
        std::vector<std::pair<int, int>> used;
        s.rows.ForEachIn({r1, c1, r2, c2},
                         [&](int r, int c, const Entry&) { used.emplace_back(r, c); });
        for (auto [r, c] : used) impl_->Store(s, r, c, Cell());
        impl_->Recalc();
    }
    // Formats clears only the format records; values stay.
    if (what == ClearKind::All || what == ClearKind::Formats)
        impl_->ClearFormats(s, {r1, c1, r2, c2});
    impl_->NotifyCells(impl_->d.current + 1, r1, c1, r2, c2);
}

void Book::ClearSelection(ClearKind what) {
    const CellRange& r = impl_->Cur().selection;
    ClearRange(r.r1, r.c1, r.r2, r.c2, what);
}

namespace {

// Same -1 defaults as ClearRange. p1..p2 is the span along the move and q1..q2 the span across it.
// Rows and Columns ignore the given across span and use the maximum. A band covering the sheet's
// whole current width or height is widened to the maximum, so ApplyShift moves row heights or
// column widths with it.
Shift MakeShift(const Book& b, int r1, int c1, int r2, int c2, ShiftKind shift, bool insert) {
    if (r1 == -1) r1 = 1;
    if (c1 == -1) c1 = 1;
    if (r2 == -1) r2 = b.RowLimit();
    if (c2 == -1) c2 = b.ColLimit();
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    if (r1 < 1 || c1 < 1 || r2 > b.RowLimit() || c2 > b.ColLimit())
        Fail("Invalid block to insert or delete.");
    Shift s;
    s.insert = insert;
    switch (shift) {
    case ShiftKind::Horizontal:
        s.vertical = false;
        s.p1 = c1;
        s.p2 = c2;
        s.q1 = r1;
        s.q2 = r2;
        break;
    case ShiftKind::Vertical:
        s.vertical = true;
        s.p1 = r1;
        s.p2 = r2;
        s.q1 = c1;
        s.q2 = c2;
        break;
    case ShiftKind::Rows:
        s.vertical = true;
        s.p1 = r1;
        s.p2 = r2;
        s.q1 = 1;
        s.q2 = Book::kMaxCols;
        break;
    case ShiftKind::Columns:
        s.vertical = false;
        s.p1 = c1;
        s.p2 = c2;
        s.q1 = 1;
        s.q2 = Book::kMaxRows;
        break;
    default: Fail("Invalid shift " + std::to_string(static_cast<int>(shift)) + ".");
    }
    // A band spanning the whole sheet across stands for whole rows or columns.
    if (s.q1 == 1 && s.q2 >= (s.vertical ? b.ColLimit() : b.RowLimit()))
        s.q2 = s.vertical ? Book::kMaxCols : Book::kMaxRows;
    return s;
}

}  // namespace

void Book::InsertRange(int r1, int c1, int r2, int c2, ShiftKind shift) {
    impl_->ApplyShift(impl_->d.current, MakeShift(*this, r1, c1, r2, c2, shift, true));
}

void Book::DeleteRange(int r1, int c1, int r2, int c2, ShiftKind shift) {
    impl_->ApplyShift(impl_->d.current, MakeShift(*this, r1, c1, r2, c2, shift, false));
}

void Book::InsertCells(ShiftKind shift) {
    CellRange r = SelectionRange();
    InsertRange(r.r1, r.c1, r.r2, r.c2, shift);
}

void Book::DeleteCells(ShiftKind shift) {
    CellRange r = SelectionRange();
    DeleteRange(r.r1, r.c1, r.r2, r.c2, shift);
}

// Builds the new clipboard apart and replaces the old one only when complete. Format areas are
// stored relative to the block, from 1. Each cell is copied whole, formula tree included.
void Book::CopySelection() {
    const SheetData& s = impl_->Cur();
    const CellRange& r = s.selection;
    Clipboard clip;
    clip.has = true;
    clip.rows = r.Rows();
    clip.cols = r.Cols();
    clip.srcRow = r.r1;
    clip.srcCol = r.c1;
    s.rows.ForEachIn(r, [&](int row, int col, const Entry& e) {
        clip.cells.push_back({row - r.r1, col - r.c1, s.rows.CellOf(e)});
    });
    for (const FormatRecord& rec : s.formats)
        if (Intersects(rec.area, r)) {
            CellRange a = Intersection(rec.area, r);
            clip.formats.push_back(
                {{a.r1 - r.r1 + 1, a.c1 - r.c1 + 1, a.r2 - r.r1 + 1, a.c2 - r.c1 + 1}, rec.patch});
        }
    Clip() = std::move(clip);
}

// Cut is a copy followed by clearing values and formats. References elsewhere to the cut cells are
// not redirected.
void Book::CutSelection() {
    CopySelection();
    ClearSelection(ClearKind::All);
}

// Only the selection's top-left cell is used; the target block takes the clipboard's size. The
// block is emptied first. Formulas are offset by the target minus the source, formats in the block
// are replaced by the copied ones, and the selection becomes the pasted block.
void Book::PasteSelection() {
    const Clipboard& clip = Clip();
    if (!clip.has) return;
    SheetData& s = impl_->Cur();
    int r0 = s.selection.r1, c0 = s.selection.c1;
    int r2 = r0 + clip.rows - 1, c2 = c0 + clip.cols - 1;
    impl_->CheckCell(s, r2, c2);
    std::vector<std::pair<int, int>> used;
    s.rows.ForEachIn({r0, c0, r2, c2},
                     [&](int r, int c, const Entry&) { used.emplace_back(r, c); });
    for (auto [r, c] : used) impl_->Store(s, r, c, Cell());
    for (const ClipCell& cc : clip.cells) {
        Cell cell = cc.cell;
        if (cell.type == CellType::Formula)
            cell.formula = OffsetFormula(cell.formula, r0 - clip.srcRow, c0 - clip.srcCol,
                                         s.rowLimit, s.colLimit);
        impl_->Store(s, r0 + cc.dr, c0 + cc.dc, std::move(cell));
    }
    impl_->ClearFormats(s, {r0, c0, r2, c2});
    for (const FormatRecord& rec : clip.formats)
        impl_->AddFormat(s,
                         {rec.area.r1 + r0 - 1, rec.area.c1 + c0 - 1, rec.area.r2 + r0 - 1,
                          rec.area.c2 + c0 - 1},
                         rec.patch);
    impl_->Recalc();
    s.selection = {r0, c0, r2, c2};
    s.activeRow = r0;
    s.activeCol = c0;
    impl_->NotifyCells(impl_->d.current + 1, r0, c0, r2, c2);
    impl_->NotifySelection();
}

bool Book::ClipboardHasData() { return Clip().has; }
void Book::ClearClipboard() { Clip() = Clipboard(); }

namespace {

// Copies the first row (down) or column (right) of the selection over the rest of it.
void Fill(Book::Impl& b, bool down) {
    // Works lane by lane: each column of the selection for down, each row for right. An empty
    // first cell clears the rest of its lane. A number is written straight through StoreNumber.
    // Other cells are copied, with formulas offset by k rows or columns as in a copy.
    SheetData& s = b.Cur();
    const CellRange r = s.selection;
    int lanes = down ? r.Cols() : r.Rows();
    for (int i = 0; i < lanes; ++i) {
        int sr = down ? r.r1 : r.r1 + i;
        int sc = down ? r.c1 + i : r.c1;
        const Entry* src = s.rows.Find(sr, sc);
        if (!src) {
            std::vector<std::pair<int, int>> used;
            const CellRange rest =
                down ? CellRange{r.r1 + 1, sc, r.r2, sc} : CellRange{sr, r.c1 + 1, sr, r.c2};
            s.rows.ForEachIn(rest,
                             [&](int rr, int cc, const Entry&) { used.emplace_back(rr, cc); });
            for (auto [rr, cc] : used) b.Store(s, rr, cc, Cell());
            continue;
        }
        int count = down ? r.Rows() : r.Cols();
        if (src->Type() == CellType::Number) {
            const double v = src->Number();
            for (int k = 1; k < count; ++k)
                b.StoreNumber(s, down ? sr + k : sr, down ? sc : sc + k, v);
            continue;
        }
        Cell proto = s.rows.CellOf(*src);
        for (int k = 1; k < count; ++k) {
            Cell cell = proto;
            int dr = down ? k : 0, dc = down ? 0 : k;
            if (cell.type == CellType::Formula)
                cell.formula = OffsetFormula(proto.formula, dr, dc, s.rowLimit, s.colLimit);
            b.Store(s, sr + dr, sc + dc, std::move(cell));
        }
    }
    b.Recalc();
    b.NotifyCells(b.d.current + 1, r.r1, r.c1, r.r2, r.c2);
}

}  // namespace

void Book::FillDown() { Fill(*impl_, true); }
void Book::FillRight() { Fill(*impl_, false); }

// Keys are absolute column numbers when sorting rows, or row numbers when sorting columns; 0 means
// no key. A key outside the block fails. The block is first cut down to the sheet's used part.
void Book::SortRange(int r1, int c1, int r2, int c2, bool sortRows, int key1, int key2,
                     bool descending1, bool descending2) {
    SheetData& s = impl_->Cur();
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    impl_->CheckCell(s, r1, c1);
    impl_->CheckCell(s, r2, c2);
    const int r2Block = r2, c2Block = c2;
    // Only the used part of the block can hold anything to sort.
    r2 = std::min(r2, std::max(r1, s.LastRow()));
    c2 = std::min(c2, std::max(c1, s.LastCol()));
    int lines = sortRows ? r2 - r1 + 1 : c2 - c1 + 1;
    int width = sortRows ? c2 - c1 + 1 : r2 - r1 + 1;
    const int fullWidth = sortRows ? c2Block - c1 + 1 : r2Block - r1 + 1;
    auto keyIndex = [&](int key) -> int {
        if (key == 0) return -1;
        int first = sortRows ? c1 : r1;
        if (key < first || key >= first + fullWidth) Fail("The sort key lies outside the block.");
        // A key inside the block but beyond the used part reads as all blank and does not change
        // the order. For example, with block A:Z and data only through column C, key 10 gives −1.
        return key - first < width ? key - first : -1;  // an unused key: all blank
    };
    int k1 = keyIndex(key1), k2 = keyIndex(key2);
    std::vector<std::vector<Cell>> data(static_cast<std::size_t>(lines),
                                        std::vector<Cell>(static_cast<std::size_t>(width)));
    for (int i = 0; i < lines; ++i)
        for (int j = 0; j < width; ++j) {
            int r = sortRows ? r1 + i : r1 + j;
            int c = sortRows ? c1 + j : c1 + i;
            if (const Entry* e = s.rows.Find(r, c))
                data[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = s.rows.CellOf(*e);
        }
    auto cmpKey = [](const std::vector<Cell>& a, const std::vector<Cell>& b, int k, bool desc) {
        if (k < 0) return 0;
        const CellValue& va = a[static_cast<std::size_t>(k)].value;
        const CellValue& vb = b[static_cast<std::size_t>(k)].value;
        bool ba = a[static_cast<std::size_t>(k)].type == CellType::Blank,
             bb = b[static_cast<std::size_t>(k)].type == CellType::Blank;
        // Blanks go after values in both directions, because the descending flag negates only the
        // value comparison below.
        if (ba || bb) return ba == bb ? 0 : (ba ? 1 : -1);  // blanks last either way
        int c = SortCompare(va, vb);
        return desc ? -c : c;
    };
    std::vector<int> order(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) order[static_cast<std::size_t>(i)] = i;
    // Lines that tie on both keys keep their original order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& la = data[static_cast<std::size_t>(a)];
        const auto& lb = data[static_cast<std::size_t>(b)];
        int c = cmpKey(la, lb, k1, descending1);
        if (c == 0) c = cmpKey(la, lb, k2, descending2);
        return c < 0;
    });
    for (int i = 0; i < lines; ++i) {
        int from = order[static_cast<std::size_t>(i)];
        for (int j = 0; j < width; ++j) {
            int r = sortRows ? r1 + i : r1 + j;
            int c = sortRows ? c1 + j : c1 + i;
            Cell cell =
                std::move(data[static_cast<std::size_t>(from)][static_cast<std::size_t>(j)]);
            // A formula moves with its line: its relative references move as in a copy.
            if (cell.type == CellType::Formula && from != i)
                cell.formula = OffsetFormula(cell.formula, sortRows ? i - from : 0,
                                             sortRows ? 0 : i - from, s.rowLimit, s.colLimit);
            impl_->Store(s, r, c, std::move(cell));
        }
    }
    impl_->Recalc();
    impl_->NotifyCells(impl_->d.current + 1, r1, c1, r2, c2);
}

// The destination's size comes from the source block; the destination's r2 and c2 are not used.
// The source may be this very sheet, which is why cells and formats are read before anything is
// written.
void Book::CopyRangeFromBook(int dstSheet, int r1, int c1, int /*r2*/, int /*c2*/, const Book& src,
                             int srcSheet, int sr1, int sc1, int sr2, int sc2) {
    const SheetData& from = src.impl_->SheetAt(srcSheet);
    if (sr1 == -1) sr1 = 1;
    if (sc1 == -1) sc1 = 1;
    if (sr2 == -1) sr2 = from.rowLimit;
    if (sc2 == -1) sc2 = from.colLimit;
    if (sr1 > sr2) std::swap(sr1, sr2);
    if (sc1 > sc2) std::swap(sc1, sc2);
    src.impl_->CheckCell(from, sr1, sc1);
    src.impl_->CheckCell(from, sr2, sc2);
    if (r1 == -1) r1 = 1;
    if (c1 == -1) c1 = 1;
    SheetData& to = impl_->SheetAt(dstSheet);
    int dr2 = r1 + (sr2 - sr1), dc2 = c1 + (sc2 - sc1);
    impl_->CheckCell(to, r1, c1);
    impl_->CheckCell(to, dr2, dc2);
    CellRange srcArea{sr1, sc1, sr2, sc2};
    // Take what is copied before anything changes (the source may be this sheet).
    std::vector<ClipCell> cells;
    from.rows.ForEachIn(srcArea, [&](int r, int c, const Entry& e) {
        cells.push_back({r - sr1, c - sc1, from.rows.CellOf(e)});
    });
    std::vector<FormatRecord> formats;
    for (const FormatRecord& rec : from.formats)
        if (Intersects(rec.area, srcArea)) {
            CellRange a = Intersection(rec.area, srcArea);
            formats.push_back(
                {{a.r1 - sr1 + r1, a.c1 - sc1 + c1, a.r2 - sr1 + r1, a.c2 - sc1 + c1}, rec.patch});
        }
    // When the source covers every row, column widths and hidden state come along too. Destination
    // columns whose source had neither lose their own.
    bool wholeCols = sr1 == 1 && sr2 >= from.rowLimit;
    std::map<int, int> widths;
    std::set<int> hidden;
    if (wholeCols)
        for (int c = sc1; c <= sc2; ++c) {
            if (auto w = from.colWidths.find(c); w != from.colWidths.end())
                widths[c - sc1 + c1] = w->second;
            if (from.hiddenCols.count(c)) hidden.insert(c - sc1 + c1);
        }

    std::vector<std::pair<int, int>> used;
    to.rows.ForEachIn({r1, c1, dr2, dc2},
                      [&](int r, int c, const Entry&) { used.emplace_back(r, c); });
    for (auto [r, c] : used) impl_->Store(to, r, c, Cell());
    for (ClipCell& cc : cells) {
        if (cc.cell.type == CellType::Formula)
            cc.cell.formula =
                OffsetFormula(cc.cell.formula, r1 - sr1, c1 - sc1, to.rowLimit, to.colLimit);
        impl_->Store(to, r1 + cc.dr, c1 + cc.dc, std::move(cc.cell));
    }
    impl_->ClearFormats(to, {r1, c1, dr2, dc2});
    for (const FormatRecord& rec : formats) impl_->AddFormat(to, rec.area, rec.patch);
    if (wholeCols)
        for (int c = c1; c <= dc2; ++c) {
            if (auto w = widths.find(c); w != widths.end())
                to.colWidths[c] = w->second;
            else
                to.colWidths.erase(c);
            if (hidden.count(c))
                to.hiddenCols.insert(c);
            else
                to.hiddenCols.erase(c);
        }
    impl_->Recalc();
    impl_->NotifyCells(dstSheet, r1, c1, dr2, dc2);
    if (wholeCols) impl_->NotifyStructure();
}

// Formats.

namespace {

void FormatSelection(Book::Impl& b, const FormatPatch& p) {
    SheetData& s = b.Cur();
    b.AddFormat(s, s.selection, p);
    b.NotifyCells(b.d.current + 1, s.selection.r1, s.selection.c1, s.selection.r2, s.selection.c2);
}

}  // namespace

std::string Book::SelectionNumberFormat() const {
    const SheetData& s = impl_->Cur();
    return s.FormatAt(s.activeRow, s.activeCol).numberFormat;
}

void Book::SetSelectionNumberFormat(const std::string& pattern) {
    FormatPatch p;
    // An empty pattern is stored as "General".
    p.numberFormat = pattern.empty() ? std::string("General") : pattern;
    FormatSelection(*impl_, p);
}

void Book::FormatSelectionFixed() { SetSelectionNumberFormat("0.00"); }

Font Book::GetFont() const {
    const SheetData& s = impl_->Cur();
    return s.FormatAt(s.activeRow, s.activeCol).font;
}

void Book::SetFont(const std::string& name, int sizePoints, bool bold, bool italic, bool underline,
                   bool strikeout, Color color, bool outline, bool shadow) {
    // Sizes from 1 to 409 points are stored in twentieths of a point, so 10 points become 200.
    if (sizePoints < 1 || sizePoints > 409)
        Fail("Invalid font size " + std::to_string(sizePoints) + ".");
    FormatPatch p;
    p.font = Font{name.empty() ? std::string("Arial") : name,
                  sizePoints * 20,
                  bold,
                  italic,
                  underline,
                  strikeout,
                  color,
                  outline,
                  shadow};
    FormatSelection(*impl_, p);
}

void Book::SetSelectionAlignment(int horizontal, bool wrap, int vertical, int orientation) {
    if (horizontal < HAlignGeneral || horizontal > HAlignCenterAcross)
        Fail("Invalid horizontal alignment " + std::to_string(horizontal) + ".");
    if (vertical < VAlignTop || vertical > VAlignBottom)
        Fail("Invalid vertical alignment " + std::to_string(vertical) + ".");
    FormatPatch p;
    p.alignment = Alignment{horizontal, wrap, vertical, orientation};
    FormatSelection(*impl_, p);
}

Alignment Book::SelectionAlignment() const {
    const SheetData& s = impl_->Cur();
    return s.FormatAt(s.activeRow, s.activeCol).alignment;
}

// A style of -1 leaves that side as it is. Each colour goes with its style. The outline goes on as
// four edge records added after the inner ones, for the top row, bottom row, left column and right
// column of the selection.
void Book::SetSelectionBorders(int outline, int left, int right, int top, int bottom, int shade,
                               Color outlineColor, Color leftColor, Color rightColor,
                               Color topColor, Color bottomColor) {
    for (int v : {outline, left, right, top, bottom})
        if (v < -1 || v > BorderDouble) Fail("Invalid border style " + std::to_string(v) + ".");
    SheetData& s = impl_->Cur();
    const CellRange r = s.selection;
    FormatPatch each;
    if (left >= 0) each.left = left, each.leftColor = leftColor;
    if (right >= 0) each.right = right, each.rightColor = rightColor;
    if (top >= 0) each.top = top, each.topColor = topColor;
    if (bottom >= 0) each.bottom = bottom, each.bottomColor = bottomColor;
    if (shade >= 0) each.shade = shade;
    impl_->AddFormat(s, r, each);
    if (outline >= 0) {
        FormatPatch p;
        p.top = outline, p.topColor = outlineColor;
        impl_->AddFormat(s, {r.r1, r.c1, r.r1, r.c2}, p);
        p = FormatPatch();
        p.bottom = outline, p.bottomColor = outlineColor;
        impl_->AddFormat(s, {r.r2, r.c1, r.r2, r.c2}, p);
        p = FormatPatch();
        p.left = outline, p.leftColor = outlineColor;
        impl_->AddFormat(s, {r.r1, r.c1, r.r2, r.c1}, p);
        p = FormatPatch();
        p.right = outline, p.rightColor = outlineColor;
        impl_->AddFormat(s, {r.r1, r.c2, r.r2, r.c2}, p);
    }
    impl_->NotifyCells(impl_->d.current + 1, r.r1, r.c1, r.r2, r.c2);
}

SelectionBorders Book::GetSelectionBorders() const {
    const SheetData& s = impl_->Cur();
    CellFormat f = s.FormatAt(s.activeRow, s.activeCol);
    return {f.borders.left,   f.borders.right, f.borders.top,
            f.borders.bottom, f.shade,         f.borders.leftColor};
}

CellFormat Book::GetCellFormat(int row, int col) const {
    const SheetData& s = impl_->Cur();
    impl_->CheckCell(s, row, col);
    return s.FormatAt(row, col);
}

std::string Book::DisplayText(int row, int col) const { return CellText(row, col); }

// Columns, rows, view.

namespace {
void CheckCol(const SheetData& s, int col) {
    if (col < 1 || col > s.colLimit)
        Fail("Column " + std::to_string(col) + " is outside the sheet.");
}
void CheckRow(const SheetData& s, int row) {
    if (row < 1 || row > s.rowLimit) Fail("Row " + std::to_string(row) + " is outside the sheet.");
}
// Custom heading labels: "" means none.
std::string LabelOf(const std::map<int, std::string>& labels, int at) {
    // Returns "" when there is no label. SetLabel erases on "", so the maps hold only labels that
    // are set.
    auto it = labels.find(at);
    return it == labels.end() ? std::string() : it->second;
}
void SetLabel(std::map<int, std::string>& labels, int at, const std::string& label) {
    if (label.empty())
        labels.erase(at);
    else
        labels[at] = label;
}
}  // namespace

int Book::ColumnWidth(int col) const {
    const SheetData& s = impl_->Cur();
    CheckCol(s, col);
    auto it = s.colWidths.find(col);
    return it == s.colWidths.end() ? kDefaultColumnWidth : it->second;
}

void Book::SetColumnWidth(int firstCol, int lastCol, int width) {
    SheetData& s = impl_->Cur();
    if (firstCol > lastCol) std::swap(firstCol, lastCol);
    CheckCol(s, firstCol);
    CheckCol(s, lastCol);
    if (width < 0 || width > 65535) Fail("Invalid column width " + std::to_string(width) + ".");
    for (int c = firstCol; c <= lastCol; ++c) {
        if (width == kDefaultColumnWidth)
            s.colWidths.erase(c);
        else
            s.colWidths[c] = width;
    }
    impl_->NotifyStructure();
}

int Book::ColumnWidthTwips(int col) const {
    // A hidden column measures 0 twips, whatever its stored width.
    if (ColumnHidden(col)) return 0;
    return static_cast<int>(
        std::lround(ColumnWidth(col) * static_cast<double>(kTwipsPerCharacter) / 256.0));
}

void Book::SetColumnWidthTwips(int col, int twips) {
    if (twips < 0) Fail("Invalid column width " + std::to_string(twips) + ".");
    // The inverse of ColumnWidthTwips: twips × 256 / 105, capped at 65535 before SetColumnWidth
    // checks it.
    long w = std::lround(twips * 256.0 / kTwipsPerCharacter);
    SetColumnWidth(col, col, static_cast<int>(std::min(w, 65535L)));
}

bool Book::ColumnHidden(int col) const {
    const SheetData& s = impl_->Cur();
    CheckCol(s, col);
    return s.hiddenCols.count(col) > 0;
}

void Book::SetColumnHidden(int firstCol, int lastCol, bool hidden) {
    SheetData& s = impl_->Cur();
    if (firstCol > lastCol) std::swap(firstCol, lastCol);
    CheckCol(s, firstCol);
    CheckCol(s, lastCol);
    for (int c = firstCol; c <= lastCol; ++c) {
        if (hidden)
            s.hiddenCols.insert(c);
        else
            s.hiddenCols.erase(c);
    }
    impl_->NotifyStructure();
}

int Book::RowHeight(int row) const {
    const SheetData& s = impl_->Cur();
    CheckRow(s, row);
    auto it = s.rowHeights.find(row);
    return it == s.rowHeights.end() ? kDefaultRowHeight : it->second;
}

void Book::SetRowHeight(int row, int twips) {
    SheetData& s = impl_->Cur();
    CheckRow(s, row);
    // Heights from 0 to 8192 twips are accepted.
    if (twips < 0 || twips > 8192) Fail("Invalid row height " + std::to_string(twips) + ".");
    if (twips == kDefaultRowHeight)
        s.rowHeights.erase(row);
    else
        s.rowHeights[row] = twips;
    impl_->NotifyStructure();
}

std::string Book::ColumnHeading(int col) const {
    const SheetData& s = impl_->Cur();
    CheckCol(s, col);
    return LabelOf(s.colLabels, col);
}

void Book::SetColumnHeading(int col, const std::string& label) {
    SheetData& s = impl_->Cur();
    CheckCol(s, col);
    SetLabel(s.colLabels, col, label);
    impl_->NotifyStructure();
}

std::string Book::RowHeading(int row) const {
    const SheetData& s = impl_->Cur();
    CheckRow(s, row);
    return LabelOf(s.rowLabels, row);
}

void Book::SetRowHeading(int row, const std::string& label) {
    SheetData& s = impl_->Cur();
    CheckRow(s, row);
    SetLabel(s.rowLabels, row, label);
    impl_->NotifyStructure();
}

int Book::ZoomPercent() const { return impl_->Cur().view.zoomPercent; }

void Book::SetZoomPercent(int percent) {
    if (percent < 10 || percent > 400) Fail("Invalid zoom " + std::to_string(percent) + ".");
    impl_->Cur().view.zoomPercent = percent;
    impl_->NotifyStructure();
}

ViewSettings Book::View() const { return impl_->Cur().view; }

void Book::SetView(const ViewSettings& view) {
    if (view.zoomPercent < 10 || view.zoomPercent > 400)
        Fail("Invalid zoom " + std::to_string(view.zoomPercent) + ".");
    impl_->Cur().view = view;
    impl_->NotifyStructure();
}

// Print settings.

namespace {
void CheckPrint(const PrintSettings& p) {
    if (p.scalePercent < 10 || p.scalePercent > 400)
        Fail("Invalid print scale " + std::to_string(p.scalePercent) + ".");
    if (p.pagesHigh < 0 || p.pagesWide < 0) Fail("Invalid number of pages.");
    for (double m : {p.topMargin, p.bottomMargin, p.leftMargin, p.rightMargin})
        if (!std::isfinite(m) || m < 0) Fail("Invalid margin " + NumToText(m) + ".");
}
}  // namespace

PrintSettings Book::PrintSetup() const { return impl_->Cur().print; }

void Book::SetPrintSetup(const PrintSettings& settings) {
    CheckPrint(settings);
    impl_->Cur().print = settings;
}

// Works on a copy that SetPrintSetup checks, so a bad value leaves the settings unchanged.
void Book::SetPrintScale(int scalePercent, bool fitToPages, int pagesHigh, int pagesWide) {
    PrintSettings p = impl_->Cur().print;
    p.scalePercent = scalePercent;
    p.fitToPages = fitToPages;
    p.pagesHigh = pagesHigh;
    p.pagesWide = pagesWide;
    SetPrintSetup(p);
}

PrintScale Book::GetPrintScale() const {
    const PrintSettings& p = impl_->Cur().print;
    return {p.scalePercent, p.fitToPages, p.pagesHigh, p.pagesWide};
}

void Book::SetRowPageBreak(int row, bool on) {
    SheetData& s = impl_->Cur();
    CheckRow(s, row);
    if (on)
        s.pageBreaks.insert(row);
    else
        s.pageBreaks.erase(row);
}

bool Book::RowPageBreak(int row) const { return impl_->Cur().pageBreaks.count(row) > 0; }

std::vector<int> Book::RowPageBreaks() const {
    const auto& b = impl_->Cur().pageBreaks;
    return {b.begin(), b.end()};
}

// Observers.

void Book::AddListener(BookListener* listener) {
    // Null pointers and duplicates are ignored. Listeners are held as plain pointers and are not
    // owned.
    if (listener && std::find(impl_->listeners.begin(), impl_->listeners.end(), listener) ==
                        impl_->listeners.end())
        impl_->listeners.push_back(listener);
}

void Book::RemoveListener(BookListener* listener) {
    // After a move, the moved-from book has no Impl and therefore no listeners to remove.
    if (!impl_) return;  // moved from
    auto& l = impl_->listeners;
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

}  // namespace fundara
