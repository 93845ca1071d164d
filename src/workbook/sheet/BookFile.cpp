// The files of a book: our workbook format (JSON), tab-delimited text and Excel 5.0.
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_set>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Biff5Writer.h"
#include "workbook/sheet/BookImpl.h"
#include "workbook/sheet/TempFile.h"

namespace fundara {

using namespace sheet;
using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

constexpr const char* kFormatName = "Fundara Workbook";
constexpr int kVersion = 1;
constexpr std::uintmax_t kMaxFileSize = 512u * 1024u * 1024u;

// ---- Writing ----

ojson FontJson(const Font& f) {
    ojson j;
    j["name"] = f.name;
    // The size is stored in twentieths of a point and written as points, so 220 becomes 11.0;
    // ReadPatch multiplies by 20 and rounds back.
    j["size"] = f.sizeTwentieths / 20.0;
    if (f.bold) j["bold"] = true;
    if (f.italic) j["italic"] = true;
    if (f.underline) j["underline"] = true;
    if (f.strikeout) j["strikeout"] = true;
    // A zero colour is left out like the false flags, so a reader finds the key absent and keeps
    // the font's own value.
    if (f.color) j["color"] = f.color;
    if (f.outline) j["outline"] = true;
    if (f.shadow) j["shadow"] = true;
    return j;
}

// A format record becomes its four corners plus only the parts the patch holds, so an absent key
// on reading means the part was not set.
ojson PatchJson(const FormatRecord& rec) {
    ojson j;
    j["r1"] = rec.area.r1;
    j["c1"] = rec.area.c1;
    j["r2"] = rec.area.r2;
    j["c2"] = rec.area.c2;
    const FormatPatch& p = rec.patch;
    if (p.numberFormat) j["numberFormat"] = *p.numberFormat;
    if (p.font) j["font"] = FontJson(*p.font);
    if (p.alignment)
        j["align"] = {{"horizontal", p.alignment->horizontal},
                      {"wrap", p.alignment->wrap},
                      {"vertical", p.alignment->vertical},
                      {"orientation", p.alignment->orientation}};
    // Borders are gathered into one object and written only when at least one side or colour is
    // set.
    ojson b = ojson::object();
    if (p.left) b["left"] = *p.left;
    if (p.right) b["right"] = *p.right;
    if (p.top) b["top"] = *p.top;
    if (p.bottom) b["bottom"] = *p.bottom;
    if (p.leftColor) b["leftColor"] = *p.leftColor;
    if (p.rightColor) b["rightColor"] = *p.rightColor;
    if (p.topColor) b["topColor"] = *p.topColor;
    if (p.bottomColor) b["bottomColor"] = *p.bottomColor;
    if (!b.empty()) j["borders"] = b;
    if (p.shade) j["shade"] = *p.shade;
    return j;
}

// JSON object keys must be text, so each integer key is written as its decimal text; ReadIndexed
// parses it back and checks it.
template <typename Map>
ojson ByIndex(const Map& m) {
    ojson j = ojson::object();
    for (const auto& [k, v] : m) j[std::to_string(k)] = v;
    return j;
}

// A sheet becomes an object whose cells form a flat array of [row, column, value] triples, visited
// in the order CellStore iterates them.
ojson SheetJson(const SheetData& s) {
    ojson j;
    j["name"] = s.name;
    ojson cells = ojson::array();
    for (const auto& [r, row] : s.rows)
        for (const auto& [c, cell] : row) {
            ojson v;
            switch (cell.type) {
            case CellType::Number: v = cell.value.number; break;
            case CellType::Text: v = cell.value.text; break;
            case CellType::Logical: v = cell.value.logical; break;
            // Only the formula text is stored, not its last result, so a loaded book gets its
            // values when LoadBookJson calls RebuildAll.
            case CellType::Formula: v = {{"f", cell.formula->text}}; break;
            // This continue skips to the next cell of the row, so blank cells never reach the
            // array.
            case CellType::Blank: continue;
            }
            cells.push_back(ojson::array({r, c, v}));
        }
    j["cells"] = std::move(cells);
    if (!s.colLabels.empty()) j["columnLabels"] = ByIndex(s.colLabels);
    if (!s.rowLabels.empty()) j["rowLabels"] = ByIndex(s.rowLabels);
    if (!s.colWidths.empty()) j["columnWidths"] = ByIndex(s.colWidths);
    if (!s.hiddenCols.empty()) j["hiddenColumns"] = s.hiddenCols;
    if (!s.rowHeights.empty()) j["rowHeights"] = ByIndex(s.rowHeights);
    if (!s.formats.empty()) {
        ojson f = ojson::array();
        for (const FormatRecord& rec : s.formats) f.push_back(PatchJson(rec));
        j["formats"] = std::move(f);
    }
    // The limits are always written, because ReadSheet bounds every row and column it reads by
    // them.
    j["rowLimit"] = s.rowLimit;
    j["colLimit"] = s.colLimit;
    j["selection"] = {s.selection.r1, s.selection.c1, s.selection.r2, s.selection.c2};
    j["activeCell"] = {s.activeRow, s.activeCol};
    j["firstVisible"] = {s.firstRow, s.firstCol};
    if (s.selected) j["selected"] = true;
    const ViewSettings& v = s.view;
    j["view"] = {{"zoom", v.zoomPercent},        {"gridLines", v.gridLines},
                 {"rowHeadings", v.rowHeadings}, {"columnHeadings", v.columnHeadings},
                 {"formulas", v.formulas},       {"zeroValues", v.zeroValues}};
    const PrintSettings& p = s.print;
    j["print"] = {{"header", p.header},
                  {"footer", p.footer},
                  {"topMargin", p.topMargin},
                  {"bottomMargin", p.bottomMargin},
                  {"leftMargin", p.leftMargin},
                  {"rightMargin", p.rightMargin},
                  {"centerHorizontally", p.centerHorizontally},
                  {"centerVertically", p.centerVertically},
                  {"gridLines", p.gridLines},
                  {"blackAndWhite", p.blackAndWhite},
                  {"landscape", p.landscape},
                  {"printTitles", p.printTitles},
                  {"scale", p.scalePercent},
                  {"fitToPages", p.fitToPages},
                  {"pagesHigh", p.pagesHigh},
                  {"pagesWide", p.pagesWide},
                  {"rowHeadings", p.rowHeadings},
                  {"columnHeadings", p.columnHeadings},
                  {"leftToRight", p.leftToRight},
                  {"printArea", p.printArea}};
    if (!s.pageBreaks.empty()) j["pageBreaks"] = s.pageBreaks;
    return j;
}

// ---- Reading: every value checked, a fault names where it is ----

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    // Every reading fault becomes one File error naming the JSON path, such as sheets[0].cells[3];
    // being noreturn, it lets callers use it in a branch without a return.
    throw FundaraError("The workbook file is damaged (" + where + ": " + what + ").",
                       ErrorKind::File);
}

// Looks up a key without inserting it and returns null when it is absent; this is how every
// optional field is told apart from a present one.
const json* Opt(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Accepts only a JSON integer in [lo, hi] and narrows it to int; the callers' bounds keep the
// result within int's range.
int Int(const json& v, const std::string& where, long lo, long hi) {
    if (!v.is_number_integer()) Bad(where, "a whole number expected");
    // An unsigned value above hi is rejected before the conversion to long long, so a value such
    // as 18446744073709551615 cannot wrap round to a negative number that would pass the range
    // check.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi))
        Bad(where, "out of range");
    long long x = v.get<long long>();
    if (x < lo || x > hi) Bad(where, "out of range");
    return static_cast<int>(x);
}

// Any JSON number, integer or real, is accepted, but a non-finite result is refused.
double Real(const json& v, const std::string& where) {
    if (!v.is_number()) Bad(where, "a number expected");
    double x = v.get<double>();
    if (!std::isfinite(x)) Bad(where, "a finite number expected");
    return x;
}

bool Bool(const json& v, const std::string& where) {
    if (!v.is_boolean()) Bad(where, "true or false expected");
    return v.get<bool>();
}

std::string Str(const json& v, const std::string& where) {
    if (!v.is_string()) Bad(where, "a text expected");
    return v.get<std::string>();
}

// Any 32-bit colour value a book can hold.
Color ColorOf(const json& v, const std::string& where) {
    // The JSON library parses a non-negative integer as unsigned, so a negative or fractional
    // colour fails here and only 0 to 0xFFFFFFFF pass.
    if (!v.is_number_unsigned()) Bad(where, "a colour expected");
    unsigned long long x = v.get<unsigned long long>();
    if (x > 0xFFFFFFFFull) Bad(where, "out of range");
    return static_cast<Color>(x);
}

// Fills a map keyed by row or column number from an object such as {"3": 80}, giving each value's
// reader a path like where.3.
template <typename T, typename Fn>
void ReadIndexed(const json& obj, const std::string& where, int limit, std::map<int, T>& out,
                 Fn read) {
    if (!obj.is_object()) Bad(where, "an object expected");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        auto k = ParseNumber(it.key());
        // The key must be a whole number from 1 to limit: "3" gives 3, while "2.5", "0" or a key
        // past the sheet's limit is refused.
        if (!k || *k != std::floor(*k) || *k < 1 || *k > limit)
            Bad(where, "bad index \"" + it.key() + "\"");
        out[static_cast<int>(*k)] = read(it.value(), where + "." + it.key());
    }
}

// Each part of the patch is set only when its key is present, and every value is checked against
// its own range, so the patch holds only what the file named.
FormatPatch ReadPatch(const json& j, const std::string& where) {
    FormatPatch p;
    if (auto* v = Opt(j, "numberFormat")) p.numberFormat = Str(*v, where + ".numberFormat");
    if (auto* v = Opt(j, "font")) {
        if (!v->is_object()) Bad(where + ".font", "an object expected");
        Font f;
        std::string w = where + ".font";
        if (auto* x = Opt(*v, "name")) f.name = Str(*x, w + ".name");
        if (auto* x = Opt(*v, "size")) {
            double pts = Real(*x, w + ".size");
            // Sizes from 1 to 409 points are accepted, which is 20 to 8180 twentieths after
            // rounding; 10.5 points gives 210.
            if (pts < 1 || pts > 409) Bad(w + ".size", "out of range");
            f.sizeTwentieths = static_cast<int>(std::lround(pts * 20));
        }
        if (auto* x = Opt(*v, "bold")) f.bold = Bool(*x, w + ".bold");
        if (auto* x = Opt(*v, "italic")) f.italic = Bool(*x, w + ".italic");
        if (auto* x = Opt(*v, "underline")) f.underline = Bool(*x, w + ".underline");
        if (auto* x = Opt(*v, "strikeout")) f.strikeout = Bool(*x, w + ".strikeout");
        if (auto* x = Opt(*v, "color")) f.color = ColorOf(*x, w + ".color");
        if (auto* x = Opt(*v, "outline")) f.outline = Bool(*x, w + ".outline");
        if (auto* x = Opt(*v, "shadow")) f.shadow = Bool(*x, w + ".shadow");
        p.font = f;
    }
    if (auto* v = Opt(j, "align")) {
        if (!v->is_object()) Bad(where + ".align", "an object expected");
        Alignment a;
        std::string w = where + ".align";
        if (auto* x = Opt(*v, "horizontal"))
            a.horizontal = Int(*x, w + ".horizontal", HAlignGeneral, HAlignCenterAcross);
        if (auto* x = Opt(*v, "wrap")) a.wrap = Bool(*x, w + ".wrap");
        if (auto* x = Opt(*v, "vertical"))
            a.vertical = Int(*x, w + ".vertical", VAlignTop, VAlignBottom);
        if (auto* x = Opt(*v, "orientation"))
            a.orientation = Int(*x, w + ".orientation", INT_MIN, INT_MAX);
        p.alignment = a;
    }
    if (auto* v = Opt(j, "borders")) {
        if (!v->is_object()) Bad(where + ".borders", "an object expected");
        std::string w = where + ".borders";
        if (auto* x = Opt(*v, "left")) p.left = Int(*x, w + ".left", 0, BorderDouble);
        if (auto* x = Opt(*v, "right")) p.right = Int(*x, w + ".right", 0, BorderDouble);
        if (auto* x = Opt(*v, "top")) p.top = Int(*x, w + ".top", 0, BorderDouble);
        if (auto* x = Opt(*v, "bottom")) p.bottom = Int(*x, w + ".bottom", 0, BorderDouble);
        if (auto* x = Opt(*v, "leftColor")) p.leftColor = ColorOf(*x, w + ".leftColor");
        if (auto* x = Opt(*v, "rightColor")) p.rightColor = ColorOf(*x, w + ".rightColor");
        if (auto* x = Opt(*v, "topColor")) p.topColor = ColorOf(*x, w + ".topColor");
        if (auto* x = Opt(*v, "bottomColor")) p.bottomColor = ColorOf(*x, w + ".bottomColor");
    }
    // A shade is any non-negative int.
    if (auto* v = Opt(j, "shade")) p.shade = Int(*v, where + ".shade", 0, INT_MAX);
    return p;
}

// Builds one sheet from its object with the given id; a sheet must have a non-empty text name, and
// every other field is optional and keeps the SheetData default when absent.
SheetData ReadSheet(const json& j, const std::string& where, int id) {
    if (!j.is_object()) Bad(where, "an object expected");
    SheetData s;
    s.id = id;
    const json* name = Opt(j, "name");
    if (!name) Bad(where, "no name");
    s.name = Str(*name, where + ".name");
    if (s.name.empty()) Bad(where + ".name", "empty");
    // The limits must be read before the cells, labels, sizes, formats, selection and page breaks,
    // all of which are checked against them.
    if (auto* v = Opt(j, "rowLimit")) s.rowLimit = Int(*v, where + ".rowLimit", 1, Book::kMaxRows);
    if (auto* v = Opt(j, "colLimit")) s.colLimit = Int(*v, where + ".colLimit", 1, Book::kMaxCols);
    if (auto* v = Opt(j, "cells")) {
        if (!v->is_array()) Bad(where + ".cells", "an array expected");
        std::size_t i = 0;
        for (const json& e : *v) {
            std::string w = where + ".cells[" + std::to_string(i++) + "]";
            // Each cell is exactly three elements; the row and column must lie within the limits
            // just read.
            if (!e.is_array() || e.size() != 3) Bad(w, "[row, column, value] expected");
            int r = Int(e[0], w, 1, s.rowLimit);
            int c = Int(e[1], w, 1, s.colLimit);
            const json& val = e[2];
            Cell cell;
            if (val.is_number()) {
                cell.type = CellType::Number;
                // Real turns an integer such as 5 into 5.0, so every numeric cell is stored as a
                // double.
                cell.value = CellValue::Num(Real(val, w));
            } else if (val.is_string()) {
                // An empty text is a cell of its own (a quoted "" constant), not a blank.
                cell.type = CellType::Text;
                cell.value = CellValue::Str(val.get<std::string>());
            } else if (val.is_boolean()) {
                cell.type = CellType::Logical;
                cell.value = CellValue::Bool(val.get<bool>());
            } else if (val.is_object() && Opt(val, "f")) {
                std::string f = Str(val["f"], w + ".f");
                cell.type = CellType::Formula;
                try {
                    cell.formula = ParseFormula(f);
                } catch (const FundaraError& e2) {
                    Bad(w, e2.what());
                }
            } else {
                Bad(w, "a number, text, logical or {\"f\": formula} expected");
            }
            s.Put(r, c, std::move(cell));
        }
    }
    // Labels are any text; widths and heights are held to 0 through 65535.
    auto label = [](const json& v, const std::string& w) { return Str(v, w); };
    auto number = [](const json& v, const std::string& w) { return Int(v, w, 0, 65535); };
    if (auto* v = Opt(j, "columnLabels"))
        ReadIndexed(*v, where + ".columnLabels", s.colLimit, s.colLabels, label);
    if (auto* v = Opt(j, "rowLabels"))
        ReadIndexed(*v, where + ".rowLabels", s.rowLimit, s.rowLabels, label);
    if (auto* v = Opt(j, "columnWidths"))
        ReadIndexed(*v, where + ".columnWidths", s.colLimit, s.colWidths, number);
    if (auto* v = Opt(j, "rowHeights"))
        ReadIndexed(*v, where + ".rowHeights", s.rowLimit, s.rowHeights, number);
    if (auto* v = Opt(j, "hiddenColumns")) {
        if (!v->is_array()) Bad(where + ".hiddenColumns", "an array expected");
        for (const json& e : *v)
            s.hiddenCols.insert(Int(e, where + ".hiddenColumns", 1, s.colLimit));
    }
    if (auto* v = Opt(j, "formats")) {
        if (!v->is_array()) Bad(where + ".formats", "an array expected");
        std::size_t i = 0;
        for (const json& e : *v) {
            std::string w = where + ".formats[" + std::to_string(i++) + "]";
            if (!e.is_object()) Bad(w, "an object expected");
            CellRange a;
            // All four corners are required and each is checked against the limit of its own axis.
            for (auto [key, ptr, lim] :
                 {std::tuple{"r1", &a.r1, s.rowLimit}, std::tuple{"c1", &a.c1, s.colLimit},
                  std::tuple{"r2", &a.r2, s.rowLimit}, std::tuple{"c2", &a.c2, s.colLimit}}) {
                const json* x = Opt(e, key);
                if (!x) Bad(w, std::string("no ") + key);
                *ptr = Int(*x, w + "." + key, 1, lim);
            }
            // The corners must already be in order; a reversed block is refused, not swapped.
            if (a.r1 > a.r2 || a.c1 > a.c2) Bad(w, "an empty block");
            FormatPatch p = ReadPatch(e, w);
            // A patch with no parts is dropped, since applying it would change nothing.
            if (!p.Empty()) s.formats.push_back({a, p});
        }
    }
    // Reads an optional [row, column] pair into r and c, leaving them untouched when the key is
    // absent.
    auto cellPair = [&](const char* key, int& r, int& c) {
        if (auto* v = Opt(j, key)) {
            std::string w = where + "." + key;
            if (!v->is_array() || v->size() != 2) Bad(w, "[row, column] expected");
            r = Int((*v)[0], w, 1, s.rowLimit);
            c = Int((*v)[1], w, 1, s.colLimit);
        }
    };
    // A selection also moves the active cell to its top-left corner; activeCell is read
    // afterwards, so an explicit active cell overrides that.
    if (auto* v = Opt(j, "selection")) {
        std::string w = where + ".selection";
        if (!v->is_array() || v->size() != 4) Bad(w, "[r1, c1, r2, c2] expected");
        CellRange r{Int((*v)[0], w, 1, s.rowLimit), Int((*v)[1], w, 1, s.colLimit),
                    Int((*v)[2], w, 1, s.rowLimit), Int((*v)[3], w, 1, s.colLimit)};
        if (r.r1 > r.r2 || r.c1 > r.c2) Bad(w, "an empty block");
        s.selection = r;
        s.activeRow = r.r1;
        s.activeCol = r.c1;
    }
    cellPair("activeCell", s.activeRow, s.activeCol);
    cellPair("firstVisible", s.firstRow, s.firstCol);
    if (auto* v = Opt(j, "selected")) s.selected = Bool(*v, where + ".selected");
    if (auto* v = Opt(j, "view")) {
        std::string w = where + ".view";
        if (!v->is_object()) Bad(w, "an object expected");
        ViewSettings& vs = s.view;
        // Zoom, like print scale, is held to 10 through 400 percent.
        if (auto* x = Opt(*v, "zoom")) vs.zoomPercent = Int(*x, w + ".zoom", 10, 400);
        if (auto* x = Opt(*v, "gridLines")) vs.gridLines = Bool(*x, w + ".gridLines");
        if (auto* x = Opt(*v, "rowHeadings")) vs.rowHeadings = Bool(*x, w + ".rowHeadings");
        if (auto* x = Opt(*v, "columnHeadings"))
            vs.columnHeadings = Bool(*x, w + ".columnHeadings");
        if (auto* x = Opt(*v, "formulas")) vs.formulas = Bool(*x, w + ".formulas");
        if (auto* x = Opt(*v, "zeroValues")) vs.zeroValues = Bool(*x, w + ".zeroValues");
    }
    if (auto* v = Opt(j, "print")) {
        std::string w = where + ".print";
        if (!v->is_object()) Bad(w, "an object expected");
        PrintSettings& p = s.print;
        if (auto* x = Opt(*v, "header")) p.header = Str(*x, w + ".header");
        if (auto* x = Opt(*v, "footer")) p.footer = Str(*x, w + ".footer");
        for (auto [key, ptr] :
             {std::pair{"topMargin", &p.topMargin}, std::pair{"bottomMargin", &p.bottomMargin},
              std::pair{"leftMargin", &p.leftMargin}, std::pair{"rightMargin", &p.rightMargin}})
            if (auto* x = Opt(*v, key)) {
                *ptr = Real(*x, w + "." + key);
                // Margins must be finite and not negative; no upper limit is set.
                if (*ptr < 0) Bad(w + "." + key, "out of range");
            }
        for (auto [key, ptr] :
             {std::pair{"centerHorizontally", &p.centerHorizontally},
              std::pair{"centerVertically", &p.centerVertically},
              std::pair{"gridLines", &p.gridLines}, std::pair{"blackAndWhite", &p.blackAndWhite},
              std::pair{"landscape", &p.landscape}, std::pair{"fitToPages", &p.fitToPages},
              std::pair{"rowHeadings", &p.rowHeadings},
              std::pair{"columnHeadings", &p.columnHeadings},
              std::pair{"leftToRight", &p.leftToRight}})
            if (auto* x = Opt(*v, key)) *ptr = Bool(*x, w + "." + key);
        if (auto* x = Opt(*v, "printTitles")) p.printTitles = Str(*x, w + ".printTitles");
        if (auto* x = Opt(*v, "printArea")) p.printArea = Str(*x, w + ".printArea");
        if (auto* x = Opt(*v, "scale")) p.scalePercent = Int(*x, w + ".scale", 10, 400);
        // Zero is allowed for the page counts, as for every other lower bound of 0 here.
        if (auto* x = Opt(*v, "pagesHigh")) p.pagesHigh = Int(*x, w + ".pagesHigh", 0, INT_MAX);
        if (auto* x = Opt(*v, "pagesWide")) p.pagesWide = Int(*x, w + ".pagesWide", 0, INT_MAX);
    }
    if (auto* v = Opt(j, "pageBreaks")) {
        if (!v->is_array()) Bad(where + ".pageBreaks", "an array expected");
        // Page breaks are row numbers within the row limit, and a repeat collapses in the set.
        for (const json& e : *v) s.pageBreaks.insert(Int(e, where + ".pageBreaks", 1, s.rowLimit));
    }
    return s;
}

std::string ReadWholeFile(const std::string& path) {
    std::error_code ec;
    // The size is checked before the file is opened, so a file over kMaxFileSize is refused
    // without being read into memory.
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw FundaraError("Unable to open file : " + path, ErrorKind::File);
    if (size > kMaxFileSize)
        throw FundaraError("The file " + path + " is too large to be a workbook.", ErrorKind::File);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FundaraError("Unable to open file : " + path, ErrorKind::File);
    // The whole file is read as bytes; bad() tells a read failure apart from simply reaching the
    // end.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FundaraError("Unable to read file : " + path, ErrorKind::File);
    return text;
}

// Writes all of `data` to the descriptor. Returns 0, or the error number.
int WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // Loops because write may take fewer bytes than asked; each pass moves on by what was
        // written.
        ssize_t n = ::write(fd, p, left);
        // A write interrupted by a signal is retried, not reported.
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 is reported as EIO, so the loop cannot spin forever without
        // making progress.
        if (n <= 0) return n < 0 ? errno : EIO;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Writes a temporary file of this save's own beside the target, forces it to the disk and
// renames it over the target: the target is always one whole file, the old one until the
// rename; a failure leaves it as it was and removes the temporary file.
void AtomicWrite(const std::string& path, const std::string& data) {
    TempFile tmp(path);
    // Each step runs only if the steps before it succeeded, so the first error number is the one
    // reported and no commit follows a failed write.
    int err = tmp.error();
    if (err == 0) err = WriteAll(tmp.fd(), data);
    if (err == 0) err = tmp.Commit();
    if (err)
        throw FundaraError(
            "Unable to write file : " + path + " (" + std::generic_category().message(err) + ")",
            ErrorKind::File);
}

}  // namespace

// Like AtomicWrite, but the caller's produce function hands over the data piece by piece, so the
// whole text never has to sit in memory at once.
void WriteFileInPieces(const std::string& path,
                       const std::function<void(const PieceWriter&)>& produce) {
    TempFile tmp(path);
    int err = tmp.error();
    if (err == 0) {
        // After the first failed piece the rest are ignored, though produce still runs to its end;
        // the error is thrown once produce returns.
        produce([&](const std::string& piece) {
            if (err == 0) err = WriteAll(tmp.fd(), piece);
        });
    }
    if (err == 0) err = tmp.Commit();
    if (err)
        throw FundaraError(
            "Unable to write file : " + path + " (" + std::generic_category().message(err) + ")",
            ErrorKind::File);
}

std::string Book::Impl::ToJson() const {
    ojson j;
    j["format"] = kFormatName;
    j["version"] = kVersion;
    j["title"] = d.title;
    // The file stores the current sheet from 1, while BookData keeps it from 0.
    j["currentSheet"] = d.current + 1;
    ojson names = ojson::array();
    // Each name is written as its reference text; FromJson parses that text back.
    for (const NameDef& n : d.names) names.push_back({{"name", n.name}, {"ref", AreaText(n.ref)}});
    j["names"] = std::move(names);
    ojson sheets = ojson::array();
    for (const SheetData& s : d.sheets) sheets.push_back(SheetJson(s));
    j["sheets"] = std::move(sheets);
    // Dumped compact and without escaping non-ASCII; invalid UTF-8 in any text is replaced instead
    // of making the dump throw.
    return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

BookData Book::Impl::FromJson(std::string_view text) {
    json j;
    try {
        // Key order does not matter when reading, since every field is looked up by name, so the
        // plain json type is used here.
        j = json::parse(text.begin(), text.end());
    } catch (const json::exception&) {  // the JSON library's parse error, as our file error
        throw FundaraError("The file is not a Fundara workbook, or it is damaged or incomplete.",
                           ErrorKind::File);
    }
    // The format name is checked before anything else, so an unrelated JSON file gets its own
    // message rather than a damage report.
    if (!j.is_object() || !Opt(j, "format") || !j["format"].is_string() ||
        j["format"] != kFormatName)
        throw FundaraError("The file is not a Fundara workbook.", ErrorKind::File);
    const json* ver = Opt(j, "version");
    if (!ver || !ver->is_number_integer()) Bad("version", "missing");
    // Only versions from 1 to kVersion are read; a newer file is refused and its version is shown
    // in the message.
    if (ver->get<long long>() > kVersion || ver->get<long long>() < 1)
        throw FundaraError(
            "The workbook file has version " + ver->dump() + ", which this program cannot read.",
            ErrorKind::File);
    BookData d;
    if (auto* v = Opt(j, "title")) d.title = Str(*v, "title");
    const json* sheets = Opt(j, "sheets");
    if (!sheets || !sheets->is_array() || sheets->empty())
        Bad("sheets", "at least one sheet expected");
    // Sheet names already read: a repeat (case ignored) is found in one look-up.
    std::unordered_set<std::string, NoCaseHash, NoCaseEqual> seen;
    seen.reserve(sheets->size());
    for (std::size_t i = 0; i < sheets->size(); ++i) {
        // A fresh BookData starts nextSheetId at its default, so the sheets get ids in file order,
        // one each.
        SheetData s = ReadSheet((*sheets)[i], "sheets[" + std::to_string(i) + "]", d.nextSheetId++);
        // Because the set compares without case, "Sales" and "SALES" count as the same name.
        if (!seen.insert(s.name).second)
            Bad("sheets[" + std::to_string(i) + "]", "sheet name " + s.name + " twice");
        d.sheets.push_back(std::move(s));
    }
    // Without currentSheet the first sheet stays current; a present value must name an existing
    // sheet.
    if (auto* v = Opt(j, "currentSheet"))
        d.current = Int(*v, "currentSheet", 1, static_cast<long>(d.sheets.size())) - 1;
    if (auto* v = Opt(j, "names")) {
        if (!v->is_array()) Bad("names", "an array expected");
        std::size_t i = 0;
        for (const json& e : *v) {
            std::string w = "names[" + std::to_string(i++) + "]";
            if (!e.is_object() || !Opt(e, "name") || !Opt(e, "ref"))
                Bad(w, "{\"name\", \"ref\"} expected");
            NameDef n;
            n.name = Str(e["name"], w + ".name");
            if (!IsValidName(n.name)) Bad(w, "invalid name " + n.name);
            std::string ref = Str(e["ref"], w + ".ref");
            const std::string deleted = "!#REF!";
            // A reference ending in !#REF! names a sheet and no cell. Only the text up to and
            // including the "!" is kept and A1 is added, so "Old!#REF!" is parsed as "Old!A1", and
            // the result is flagged as deleted.
            if (ref.size() > deleted.size() &&
                ref.compare(ref.size() - deleted.size(), deleted.size(), deleted) == 0) {
                auto r = ParseReference(ref.substr(0, ref.size() - deleted.size() + 1) + "A1",
                                        Book::kMaxRows, Book::kMaxCols);
                if (!r) Bad(w, "invalid reference " + ref);
                n.ref = *r;
                n.ref.deleted = true;
            } else {
                auto r = ParseReference(ref, Book::kMaxRows, Book::kMaxCols);
                // Any other reference must name its sheet, since a NameDef always holds one.
                if (!r || !r->hasSheet) Bad(w, "invalid reference " + ref);
                n.ref = *r;
            }
            // A name may stand on a sheet that was deleted: like a formula's reference to
            // it, it reads #REF! until a sheet of that name comes back.
            const std::string name = n.name;
            if (!d.names.Add(std::move(n))) Bad(w, "name " + name + " twice");
        }
    }
    return d;
}

std::string Book::BookJson() const { return impl_->ToJson(); }

void Book::LoadBookJson(std::string_view json) {
    // The whole file is parsed into a local BookData first, so a damaged file throws before the
    // book is touched and leaves it as it was.
    BookData d = Impl::FromJson(json);
    impl_->d = std::move(d);
    // Rebuilding recalculates every formula, which gives the loaded formula cells their values,
    // before listeners hear of the new structure.
    impl_->RebuildAll();
    impl_->NotifyStructure();
}

void Book::ReadBook(const std::string& path) {
    // Errors from ReadWholeFile already name the path, so only errors from parsing are caught and
    // get the path added.
    std::string text = ReadWholeFile(path);
    try {
        LoadBookJson(text);
    } catch (const FundaraError& e) {
        throw FundaraError(std::string(e.what()) + " File : " + path, ErrorKind::File);
    }
}

void Book::LoadBookFile(const std::string& path) { ReadBook(path); }

void Book::WriteBook(const std::string& path, FileType fileType) const {
    switch (fileType) {
    // The JSON text is built in full and then written through a temporary file, so the target
    // holds either the old book or the new one, never part of one.
    case FileType::Workbook: AtomicWrite(path, impl_->ToJson()); return;
    case FileType::Text: {
        // Text export writes only the current sheet.
        const SheetData& s = impl_->Cur();
        std::string out;
        // The grid runs from row 1 and column 1 to the last used ones, so every line has the same
        // number of tabs: for cells at A1 and C2, two lines with two tabs each, each ending in
        // CRLF.
        int rows = s.LastRow(), cols = s.LastCol();
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                if (c > 1) out += '\t';
                out += s.ValueAt(r, c).ToText();
            }
            out += "\r\n";
        }
        AtomicWrite(path, out);
        return;
    }
    // Every sheet is written, with its cells and column widths only; formats, names and settings
    // are not passed to the writer.
    case FileType::Excel5: {
        std::vector<xls::Sheet> sheets;
        for (const SheetData& s : impl_->d.sheets) {
            xls::Sheet x;
            x.name = s.name;
            for (const auto& [r, row] : s.rows)
                for (const auto& [c, cell] : row) {
                    xls::Cell xc;
                    xc.row = r;
                    xc.col = c;
                    // The kind is chosen from the cell's value, not its type: numbers stay
                    // numbers, blanks are skipped, and everything else is written as its text, so
                    // no formula text reaches the writer.
                    if (cell.value.IsNumber()) {
                        xc.kind = xls::Cell::Kind::Number;
                        xc.number = cell.value.number;
                    } else if (cell.value.IsBlank()) {
                        continue;
                    } else {
                        xc.kind = xls::Cell::Kind::Text;
                        xc.text = cell.value.ToText();
                    }
                    x.cells.push_back(std::move(xc));
                }
            for (const auto& [c, w] : s.colWidths) x.columnWidths.push_back({c, w});
            sheets.push_back(std::move(x));
        }
        xls::WriteBiff5Workbook(path, sheets);
        return;
    }
    default:
        // Reached only for a FileType value outside the cases above; its number is shown in the
        // message.
        throw FundaraError("Unknown file type " + std::to_string(static_cast<int>(fileType)) + ".");
    }
}

}  // namespace fundara
