// Excel 5.0 workbook writer: BIFF5 records of our own inside an OLE2 compound document
// written by libgsf (GsfOutfileMSOle).
#include "workbook/sheet/Biff5Writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include <unistd.h>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/TempFile.h"

namespace fundara::xls {
namespace {

constexpr int kMaxRows = 16384;
constexpr int kMaxCols = 256;
constexpr std::size_t kMaxLabelBytes = 255;
constexpr std::size_t kMaxSheetNameChars = 31;
// Streams shorter than this go into the container's short-stream storage, where some older
// readers do not look for the workbook: the stream is padded to stay in the standard blocks.
constexpr std::size_t kMinStreamSize = 4096;

// Record types.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kCodepage = 0x0042;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kDatemode = 0x0022;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kBoundsheet = 0x0085;
constexpr std::uint16_t kDefcolwidth = 0x0055;
constexpr std::uint16_t kColinfo = 0x007D;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kWindow2 = 0x023E;

// The cell format every cell and column uses: the first cell XF after the 15 style XFs.
constexpr unsigned kCellXf = 15;

// ---------------------------------------------------------------------------------------------
// Code page 1252

// Characters 0x80-0x9F of code page 1252 (0 where the code page has none).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code page 1252 byte of a character, or -1 when the code page lacks it.
int ToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes the UTF-8 character at text[pos] and moves pos past it. A broken sequence (bad
// lead or continuation byte, cut short, overlong, a surrogate, beyond U+10FFFF) reads as -1
// and is skipped with the continuation bytes that follow its first byte.
long NextUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, min = 0x10000;
    }
    bool ok = extra > 0 && pos + extra < text.size();
    for (std::size_t k = 1; ok && k <= extra; ++k) {
        ok = (byte(pos + k) & 0xC0) == 0x80;
        c = (c << 6) | (byte(pos + k) & 0x3F);
    }
    if (ok && c >= min && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) {
        pos += extra + 1;
        return static_cast<long>(c);
    }
    ++pos;
    while (pos < text.size() && (byte(pos) & 0xC0) == 0x80) ++pos;
    return -1;
}

// UTF-8 text in code page 1252; a character the code page lacks (or a byte that is not
// UTF-8) becomes "?". complete tells whether every character could be kept.
std::string Utf8ToCp1252(std::string_view text, bool* complete = nullptr) {
    std::string out;
    out.reserve(text.size());
    bool all = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const long c = NextUtf8(text, pos);
        const int b = c < 0 ? -1 : ToCp1252(static_cast<char32_t>(c));
        if (b < 0) all = false;
        out.push_back(static_cast<char>(b < 0 ? '?' : b));
    }
    if (complete) *complete = all;
    return out;
}

// A code page 1252 byte in capitals, for comparing sheet names without regard to case.
unsigned char FoldCase(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 0x20);
    switch (b) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return b;
    }
}

std::string FoldName(const std::string& name1252) {
    std::string out = name1252;
    for (char& ch : out) ch = static_cast<char>(FoldCase(static_cast<unsigned char>(ch)));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Checking and preparing the sheets

// A cell of the sheet, small: a label is made again where it is written.
struct PreparedCell {
    std::uint16_t row = 0;    // from 0
    std::uint16_t col = 0;    // from 0
    std::uint32_t index = 0;  // in the sheet's cells
};

struct PreparedSheet {
    std::string name;                       // code page 1252
    const Sheet* source = nullptr;          // the cells
    std::vector<PreparedCell> cells;        // by row, then column
    std::vector<ColumnWidth> columnWidths;  // by column
    // DIMENSIONS: first used row and column and one past the last, all 0 when empty.
    unsigned firstRow = 0, endRow = 0, firstCol = 0, endCol = 0;
};

std::string Num(int n) { return NumToText(n); }

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw FundaraError("Cannot write the Excel 5.0 workbook \"" + path + "\": " + why,
                       ErrorKind::File);
}

// What keeps a sheet name out of the format, or "".
std::string SheetNameProblem(const std::string& name1252, bool complete) {
    if (name1252.size() > kMaxSheetNameChars)
        return "the name has " + Num(static_cast<int>(name1252.size())) +
               " characters; an Excel 5.0 sheet name holds at most 31.";
    bool bad = !complete || name1252.front() == '\'' || name1252.back() == '\'';
    for (const char ch : name1252) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || std::string_view(":\\/?*[]").find(ch) != std::string_view::npos) bad = true;
    }
    if (bad)
        return "the name holds a character an Excel 5.0 sheet name cannot hold "
               "(: \\ / ? * [ ], a control character, an apostrophe at either end, "
               "or a character outside code page 1252).";
    return {};
}

std::vector<PreparedSheet> Prepare(const std::string& path, const std::vector<Sheet>& sheets) {
    if (sheets.empty()) Fail(path, "a workbook needs at least one sheet.");
    std::vector<PreparedSheet> out;
    out.reserve(sheets.size());
    std::vector<std::string> folded;
    for (const Sheet& sheet : sheets) {
        PreparedSheet ps;
        ps.source = &sheet;
        bool complete = true;
        ps.name = Utf8ToCp1252(sheet.name, &complete);
        if (sheet.name.empty()) Fail(path, "a sheet has no name.");
        if (const std::string problem = SheetNameProblem(ps.name, complete); !problem.empty())
            throw LimitError(path, sheet.name, 0, 0, problem);
        const std::string key = FoldName(ps.name);
        if (std::find(folded.begin(), folded.end(), key) != folded.end())
            Fail(path, "two sheets are named \"" + sheet.name + "\" (sheet names ignore case).");
        folded.push_back(key);

        const std::string where = "sheet \"" + sheet.name + "\", ";
        ps.cells.reserve(sheet.cells.size());
        const auto failAt = [&](int row, int col, const std::string& why) {
            throw LimitError(path, sheet.name, row, col, why);
        };
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            const Cell& cell = sheet.cells[i];
            if (cell.row < 1 || cell.row > kMaxRows)
                failAt(cell.row, cell.col, "an Excel 5.0 sheet has rows 1 to 16,384.");
            if (cell.col < 1 || cell.col > kMaxCols)
                failAt(cell.row, cell.col, "an Excel 5.0 sheet has columns 1 to 256.");
            PreparedCell pc;
            pc.row = static_cast<std::uint16_t>(cell.row - 1);
            pc.col = static_cast<std::uint16_t>(cell.col - 1);
            pc.index = static_cast<std::uint32_t>(i);
            if (cell.kind == Cell::Kind::Text) {
                const std::size_t size = Utf8ToCp1252(cell.text).size();
                if (size > kMaxLabelBytes)
                    failAt(cell.row, cell.col,
                           "the text has " + Num(static_cast<int>(size)) +
                               " characters; an Excel 5.0 cell holds at most 255.");
            } else if (!std::isfinite(cell.number)) {
                failAt(cell.row, cell.col, "the number is not finite.");
            }
            ps.cells.push_back(pc);
        }
        std::sort(ps.cells.begin(), ps.cells.end(),
                  [](const PreparedCell& a, const PreparedCell& b) {
                      return a.row != b.row ? a.row < b.row : a.col < b.col;
                  });
        for (std::size_t i = 1; i < ps.cells.size(); ++i)
            if (ps.cells[i].row == ps.cells[i - 1].row && ps.cells[i].col == ps.cells[i - 1].col)
                failAt(ps.cells[i].row + 1, ps.cells[i].col + 1, "the cell is given twice.");
        if (!ps.cells.empty()) {
            ps.firstRow = ps.cells.front().row;
            ps.endRow = ps.cells.back().row + 1u;
            ps.firstCol = kMaxCols;
            for (const PreparedCell& pc : ps.cells) {
                ps.firstCol = std::min<unsigned>(ps.firstCol, pc.col);
                ps.endCol = std::max<unsigned>(ps.endCol, pc.col + 1u);
            }
        }

        ps.columnWidths = sheet.columnWidths;
        for (const ColumnWidth& w : ps.columnWidths) {
            const std::string at = where + "width of column " + Num(w.col) + ": ";
            if (w.col < 1 || w.col > kMaxCols)
                Fail(path, at + "an Excel 5.0 sheet has columns 1 to 256.");
            if (w.width < 0 || w.width > 0xFFFF)
                Fail(path, at + Num(w.width) + " lies outside 0 to 65535 (1/256 of a character).");
        }
        std::sort(ps.columnWidths.begin(), ps.columnWidths.end(),
                  [](const ColumnWidth& a, const ColumnWidth& b) { return a.col < b.col; });
        for (std::size_t i = 1; i < ps.columnWidths.size(); ++i)
            if (ps.columnWidths[i].col == ps.columnWidths[i - 1].col)
                Fail(path,
                     where + "width of column " + Num(ps.columnWidths[i].col) + ": given twice.");
        out.push_back(std::move(ps));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// BIFF5 records

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const std::uint8_t* data, std::size_t size) = 0;
};

// Measures a stream without writing it.
class CountingSink final : public ByteSink {
public:
    void Write(const std::uint8_t*, std::size_t size) override { size_ += size; }
    std::uint64_t size() const { return size_; }

private:
    std::uint64_t size_ = 0;
};

// One record, built in place: the largest here is a LABEL of 8 + 255 bytes, far below the
// 2080 bytes a BIFF5 record may hold.
class Record {
public:
    explicit Record(std::uint16_t type) : type_(type) {}
    Record& U8(unsigned v) {
        if (size_ == data_.size()) throw std::logic_error("record too long");
        data_[size_++] = static_cast<std::uint8_t>(v);
        return *this;
    }
    Record& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Record& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Record& F64(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int k = 0; k < 8; ++k) U8(static_cast<unsigned>((bits >> (8 * k)) & 0xFF));
        return *this;
    }
    Record& Text(std::string_view s) {
        for (const char ch : s) U8(static_cast<unsigned char>(ch));
        return *this;
    }
    void WriteTo(ByteSink& sink) const {
        const std::uint8_t head[4] = {
            static_cast<std::uint8_t>(type_ & 0xFF), static_cast<std::uint8_t>(type_ >> 8),
            static_cast<std::uint8_t>(size_ & 0xFF), static_cast<std::uint8_t>(size_ >> 8)};
        sink.Write(head, 4);
        sink.Write(data_.data(), size_);
    }

private:
    std::uint16_t type_;
    std::size_t size_ = 0;
    std::array<std::uint8_t, 272> data_{};
};

void WriteBof(ByteSink& sink, unsigned substream) {
    // BIFF5, build 2412 of 1993: Excel 5.0.
    Record(kBof).U16(0x0500).U16(substream).U16(0x096C).U16(0x07C9).WriteTo(sink);
}

struct XfSpec {
    unsigned font, format, typeProtParent, usedAttributes;
};

// The 15 style XFs, the default cell XF and the style XFs of the built-in number styles,
// as an Excel 5 workbook starts with them.
// clang-format off
constexpr std::array<XfSpec, 21> kXfs = {{
    {0, 0, 0xFFF5, 0x00},  // Normal style
    {1, 0, 0xFFF5, 0xF4}, {1, 0, 0xFFF5, 0xF4}, {2, 0, 0xFFF5, 0xF4}, {2, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4}, {0, 0, 0xFFF5, 0xF4}, {0, 0, 0xFFF5, 0xF4}, {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4}, {0, 0, 0xFFF5, 0xF4}, {0, 0, 0xFFF5, 0xF4}, {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0xFFF5, 0xF4}, {0, 0, 0xFFF5, 0xF4},
    {0, 0, 0x0001, 0x00},     // 15: cells (parent Normal)
    {1, 0x2B, 0xFFF5, 0xF8},  // Comma
    {1, 0x29, 0xFFF5, 0xF8},  // Comma [0]
    {1, 0x2C, 0xFFF5, 0xF8},  // Currency
    {1, 0x2A, 0xFFF5, 0xF8},  // Currency [0]
    {1, 0x09, 0xFFF5, 0xF8},  // Percent
}};
// clang-format on

struct FormatSpec {
    unsigned index;
    std::string_view code;
};

// The built-in number formats whose text a workbook carries.
constexpr std::array<FormatSpec, 8> kFormats = {{
    {0x05, R"("$"#,##0_);\("$"#,##0\))"},
    {0x06, R"("$"#,##0_);[Red]\("$"#,##0\))"},
    {0x07, R"("$"#,##0.00_);\("$"#,##0.00\))"},
    {0x08, R"("$"#,##0.00_);[Red]\("$"#,##0.00\))"},
    {0x2A, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))"},
    {0x29, R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))"},
    {0x2C, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))"},
    {0x2B, R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))"},
}};

// Built-in styles: XF index and style number.
constexpr std::array<std::array<unsigned, 2>, 6> kStyles = {
    {{16, 3}, {17, 6}, {18, 4}, {19, 7}, {0, 0}, {20, 5}}};

void WriteGlobals(ByteSink& sink, const std::vector<PreparedSheet>& sheets,
                  const std::vector<std::uint32_t>& offsets) {
    WriteBof(sink, 0x0005);
    Record(kCodepage).U16(1252).WriteTo(sink);
    Record(kWindow1)
        .U16(0x01E0)
        .U16(0x005A)
        .U16(0x3FCF)
        .U16(0x2A4E)
        .U16(0x0038)  // horizontal and vertical scroll bars, sheet tabs
        .U16(0)
        .U16(0)
        .U16(1)
        .U16(0x0258)
        .WriteTo(sink);
    Record(kDatemode).U16(0).WriteTo(sink);
    // Font 4 does not exist in BIFF: the fifth record is font 5.
    for (int i = 0; i < 5; ++i)
        Record(kFont)
            .U16(200)
            .U16(0)
            .U16(0x7FFF)
            .U16(400)
            .U16(0)
            .U8(0)
            .U8(0)
            .U8(0)
            .U8(0)
            .U8(5)
            .Text("Arial")
            .WriteTo(sink);
    for (const FormatSpec& f : kFormats)
        Record(kFormat)
            .U16(f.index)
            .U8(static_cast<unsigned>(f.code.size()))
            .Text(f.code)
            .WriteTo(sink);
    for (const XfSpec& x : kXfs)
        Record(kXf)
            .U16(x.font)
            .U16(x.format)
            .U16(x.typeProtParent)
            .U8(0x20)  // aligned at the bottom
            .U8(x.usedAttributes)
            .U32(0x000020C0)  // automatic pattern colours, no pattern, no borders
            .U32(0)
            .WriteTo(sink);
    for (const auto& [xf, style] : kStyles)
        Record(kStyle).U16(0x8000 | xf).U8(style).U8(0xFF).WriteTo(sink);
    for (std::size_t i = 0; i < sheets.size(); ++i)
        Record(kBoundsheet)
            .U32(offsets[i])
            .U16(0)  // visible worksheet
            .U8(static_cast<unsigned>(sheets[i].name.size()))
            .Text(sheets[i].name)
            .WriteTo(sink);
    Record(kEof).WriteTo(sink);
}

void WriteSheet(ByteSink& sink, const PreparedSheet& sheet, bool first) {
    WriteBof(sink, 0x0010);
    Record(kDefcolwidth).U16(8).WriteTo(sink);
    for (const ColumnWidth& w : sheet.columnWidths) {
        const auto col = static_cast<unsigned>(w.col - 1);
        Record(kColinfo)
            .U16(col)
            .U16(col)
            .U16(static_cast<unsigned>(w.width))
            .U16(kCellXf)
            .U16(0)
            .U16(0)
            .WriteTo(sink);
    }
    Record(kDimensions)
        .U16(sheet.firstRow)
        .U16(sheet.endRow)
        .U16(sheet.firstCol)
        .U16(sheet.endCol)
        .U16(0)
        .WriteTo(sink);
    for (const PreparedCell& pc : sheet.cells) {
        const Cell& cell = sheet.source->cells[pc.index];
        if (cell.kind == Cell::Kind::Text) {
            const std::string label = Utf8ToCp1252(cell.text);
            Record(kLabel)
                .U16(pc.row)
                .U16(pc.col)
                .U16(kCellXf)
                .U16(static_cast<unsigned>(label.size()))
                .Text(label)
                .WriteTo(sink);
        } else {
            Record(kNumber).U16(pc.row).U16(pc.col).U16(kCellXf).F64(cell.number).WriteTo(sink);
        }
    }
    // Grid lines, headings, zeros, automatic heading colour, outline symbols; the first
    // sheet is also selected and shown.
    Record(kWindow2).U16(first ? 0x06B6 : 0x00B6).U16(0).U16(0).U32(0).WriteTo(sink);
    Record(kEof).WriteTo(sink);
}

// ---------------------------------------------------------------------------------------------
// The compound document and the file

// A step of writing the file that failed; WriteBiff5Workbook names the file.
struct IoFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Passes bytes to a GsfOutput in large blocks.
class GsfSink final : public ByteSink {
public:
    explicit GsfSink(GsfOutput* out) : out_(out) { buffer_.reserve(kBlock); }
    void Write(const std::uint8_t* data, std::size_t size) override {
        buffer_.insert(buffer_.end(), data, data + size);
        written_ += size;
        if (buffer_.size() >= kBlock) Flush();
    }
    void Flush() {
        if (!buffer_.empty() && !gsf_output_write(out_, buffer_.size(), buffer_.data()))
            throw IoFailure("the workbook stream could not be written");
        buffer_.clear();
    }
    std::uint64_t written() const { return written_; }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    GsfOutput* out_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t written_ = 0;
};

// The temporary file beside the target and the libgsf objects writing into it. Whatever is
// still open at destruction is closed and released, and the temporary file removed unless
// it has become the target.
class TempOutput {
public:
    explicit TempOutput(const std::filesystem::path& target) : temp_(target) {}
    // Creates the compound document in the temporary file; returns the workbook stream.
    GsfOutput* Open() {
        static std::once_flag once;
        std::call_once(once, [] { gsf_init(); });
        if (int error = temp_.error())
            throw IoFailure("no temporary file could be created beside it (" +
                            std::error_code(error, std::generic_category()).message() + ")");
        const int fd = temp_.DupFd();
        if (fd >= 0) file_ = ::fdopen(fd, "wb");
        if (!file_) {
            if (fd >= 0) ::close(fd);
            throw IoFailure("the temporary file could not be opened");
        }
        sink_ = gsf_output_stdio_new_FILE(temp_.path().c_str(), file_, TRUE);
        if (!sink_) throw IoFailure("the temporary file could not be opened");
        if (GsfOutfile* ole = gsf_outfile_msole_new(sink_)) ole_ = GSF_OUTPUT(ole);
        if (!ole_) throw IoFailure("the compound document could not be started");
        book_ = gsf_outfile_new_child(GSF_OUTFILE(ole_), "Book", FALSE);
        if (!book_) throw IoFailure("the workbook stream could not be created");
        return book_;
    }
    TempOutput(const TempOutput&) = delete;
    TempOutput& operator=(const TempOutput&) = delete;
    ~TempOutput() {
        Close(book_);
        Close(ole_);
        Close(sink_);
        if (file_) std::fclose(file_);
    }

    // Completes the compound document and puts it in the target's place.
    void Commit() {
        bool ok = Close(book_);
        ok = Close(ole_) && ok;
        ok = Close(sink_) && ok;
        if (!ok) throw IoFailure("the compound document could not be completed");
        ok = std::fflush(file_) == 0;  // the temporary file's commit forces it to the disk
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        if (!ok) throw IoFailure("the file could not be written to the disk");
        if (int error = temp_.Commit())
            throw IoFailure("the file could not be put in its place (" +
                            std::error_code(error, std::generic_category()).message() + ")");
    }

private:
    // Closes (unless closed already) and releases an output; true when all went well.
    static bool Close(GsfOutput*& out) {
        if (!out) return true;
        bool ok = gsf_output_is_closed(out) || gsf_output_close(out);
        ok = ok && gsf_output_error(out) == nullptr;
        g_object_unref(out);
        out = nullptr;
        return ok;
    }

    sheet::TempFile temp_;
    std::FILE* file_ = nullptr;
    GsfOutput* sink_ = nullptr;
    GsfOutput* ole_ = nullptr;
    GsfOutput* book_ = nullptr;
};

}  // namespace

LimitError::LimitError(const std::string& path, std::string sheet, int row, int col,
                       std::string problem)
    : FundaraError("Cannot write the Excel 5.0 workbook \"" + path + "\": sheet \"" + sheet +
                       (row > 0 || col > 0 ? "\", row " + Num(row) + ", column " + Num(col)
                                           : std::string("\"")) +
                       ": " + problem,
                   ErrorKind::BadInput),
      sheet_(std::move(sheet)),
      row_(row),
      col_(col),
      problem_(std::move(problem)) {}

void WriteBiff5Workbook(const std::string& path, const std::vector<Sheet>& sheets) {
    const std::vector<PreparedSheet> prepared = Prepare(path, sheets);

    // Where each sheet's BOF lies in the stream.
    std::vector<std::uint32_t> offsets(prepared.size(), 0);
    CountingSink globals;
    WriteGlobals(globals, prepared, offsets);
    std::uint64_t at = globals.size();
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        offsets[i] = static_cast<std::uint32_t>(at);
        CountingSink sheet;
        WriteSheet(sheet, prepared[i], i == 0);
        at += sheet.size();
    }
    if (at > std::numeric_limits<std::uint32_t>::max())
        Fail(path, "the workbook is larger than an Excel 5.0 file can hold.");

    try {
        TempOutput out(path);
        GsfSink sink(out.Open());
        WriteGlobals(sink, prepared, offsets);
        for (std::size_t i = 0; i < prepared.size(); ++i) WriteSheet(sink, prepared[i], i == 0);
        if (sink.written() != at) throw IoFailure("the workbook stream came out at the wrong size");
        const std::vector<std::uint8_t> padding(kMinStreamSize > at ? kMinStreamSize - at : 0, 0);
        if (!padding.empty()) sink.Write(padding.data(), padding.size());
        sink.Flush();
        out.Commit();
    } catch (const IoFailure& e) {
        Fail(path, std::string(e.what()) + ".");
    }
}

}  // namespace fundara::xls
