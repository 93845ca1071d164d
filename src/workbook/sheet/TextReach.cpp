#include "workbook/sheet/TextReach.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace fundara {

namespace {

enum class Side { Left, Center, Right };

Side SideOf(const CellFormat& format, CellValue::Kind kind) {
    switch (format.alignment.horizontal) {
    case HAlignLeft:
    case HAlignFill:
    case HAlignJustify: return Side::Left;
    case HAlignCenter:
    case HAlignCenterAcross: return Side::Center;
    case HAlignRight: return Side::Right;
    default:
        if (kind == CellValue::Kind::Number) return Side::Right;
        if (kind == CellValue::Kind::Logical || kind == CellValue::Kind::Error) return Side::Center;
        return Side::Left;
    }
}

// Left edges, widths and hidden marks of the columns (those of the used columns read once),
// columns past the sheet's last column at the default width.
class Columns {
public:
    Columns(const Book& book, int cols) : book_(book), limit_(book.ColLimit()) {
        const auto n = static_cast<std::size_t>(cols) + 2;
        width_.reserve(n);
        hidden_.reserve(n);
        left_.reserve(n);
        width_.push_back(0);  // column 0: none
        hidden_.push_back(false);
        left_.push_back(0);  // left_[c - 1]: the left edge of column c
        for (int c = 1; c <= cols + 1; ++c) {
            width_.push_back(ReadWidth(c));
            hidden_.push_back(c <= limit_ && book.ColumnHidden(c));
        }
    }
    int Limit() const { return limit_; }
    std::int64_t Width(int col) const {
        return col < static_cast<int>(width_.size()) ? width_[static_cast<std::size_t>(col)]
                                                     : ReadWidth(col);
    }
    bool Hidden(int col) const { return hidden_[static_cast<std::size_t>(col)]; }
    std::int64_t Left(int col) {
        while (static_cast<int>(left_.size()) < col)
            left_.push_back(left_.back() + Width(static_cast<int>(left_.size())));
        return left_[static_cast<std::size_t>(col - 1)];
    }
    std::int64_t Right(int col) { return Left(col) + Width(col); }

private:
    std::int64_t ReadWidth(int col) const {
        static const int defaultWidth = Book().ColumnWidthTwips(1);
        return col <= limit_ ? book_.ColumnWidthTwips(col) : defaultWidth;
    }
    const Book& book_;
    int limit_;
    std::vector<std::int64_t> width_;  // width_[c]: the width of column c (0 when hidden)
    std::vector<bool> hidden_;
    std::vector<std::int64_t> left_;
};

// The widths of the texts measured, by font and text: a report repeats its texts (headings,
// marks, a blank) on every table, in a few fonts.
class WidthCache {
public:
    explicit WidthCache(const TextWidth& width) : width_(width) {}
    double operator()(const Font& font, const std::string& text) {
        auto f = std::find_if(known_.begin(), known_.end(),
                              [&](const auto& k) { return k.first == font; });
        if (f == known_.end()) f = known_.insert(known_.end(), {font, {}});
        auto it = f->second.find(text);
        if (it == f->second.end()) it = f->second.emplace(text, width_(font, text)).first;
        return it->second;
    }

private:
    const TextWidth& width_;
    std::vector<std::pair<Font, std::unordered_map<std::string, double>>> known_;
};

}  // namespace

TextReach SheetTextReach(const Book& book, const TextWidth& measure, int firstRow, int lastRow) {
    TextReach reach;
    WidthCache width(measure);
    const int rows = lastRow > 0 ? std::min(lastRow, book.LastUsedRow()) : book.LastUsedRow();
    const int cols = book.LastUsedCol();
    if (rows == 0 || cols == 0) return reach;
    const ViewSettings view = book.View();
    Columns at(book, cols);
    const double pad = kTextPad;
    std::vector<CellType> types(static_cast<std::size_t>(cols) + 1);
    auto typeAt = [&](int c) { return types[static_cast<std::size_t>(c)]; };
    for (int r = std::max(1, firstRow); r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) types[static_cast<std::size_t>(c)] = book.GetCellType(r, c);
        for (int c = 1; c <= cols; ++c) {
            const CellType type = typeAt(c);
            if (type == CellType::Blank || at.Hidden(c)) continue;
            // What ends inside its cell (a number, or anything whose right neighbour holds
            // something, so that it cannot spill right) changes nothing in a cell the reach
            // covers already: a long report is mostly such cells.
            if (c <= reach.lastCol && at.Right(c) <= reach.right &&
                (type == CellType::Number ||
                 (c < cols && c < at.Limit() && typeAt(c + 1) != CellType::Blank)))
                continue;
            const CellValue value = book.Value(r, c);
            if (!view.zeroValues && value.IsNumber() && value.number == 0) continue;
            const CellFormat format = book.GetCellFormat(r, c);
            const Side side = SideOf(format, value.kind);
            const double cellLeft = static_cast<double>(at.Left(c));
            const double cellWidth = static_cast<double>(at.Width(c));
            if (!value.IsText() && side == Side::Right) {  // ends at its cell's edge
                reach.right = std::max(reach.right, at.Left(c) + at.Width(c));
                reach.lastCol = std::max(reach.lastCol, c);
                continue;
            }
            const std::string text = book.DisplayText(r, c);
            if (text.empty()) continue;
            double textWidth = width(format.font, text);
            double clipLeft = cellLeft, clipRight = cellLeft + cellWidth;
            int last = c;
            const double need = textWidth + 2 * pad;
            if (value.IsText() && !format.alignment.wrap && need > cellWidth) {
                // Over the blank neighbours, as far as it needs.
                const int sides = side == Side::Center ? 2 : 1;
                const double extra = (need - cellWidth) / sides;
                if (side != Side::Right) {
                    double got = 0;
                    for (int n = c + 1; n <= Book::kMaxCols && got < extra; ++n) {
                        if (n <= at.Limit() && n <= cols && typeAt(n) != CellType::Blank) break;
                        got += static_cast<double>(at.Width(n));
                        last = n;
                    }
                    clipRight = static_cast<double>(at.Left(last) + at.Width(last));
                }
                if (side != Side::Left) {
                    double got = 0;
                    int first = c;
                    for (int n = c - 1; n >= 1 && got < extra; --n) {
                        if (typeAt(n) != CellType::Blank) break;
                        got += static_cast<double>(at.Width(n));
                        first = n;
                    }
                    clipLeft = static_cast<double>(at.Left(first));
                }
            } else {
                textWidth = std::min(textWidth, cellWidth - 2 * pad);  // fitted or cut
            }
            // The text keeps its place against its own cell.
            double end = cellLeft + pad + textWidth;
            if (side == Side::Center)
                end = cellLeft + cellWidth / 2 + textWidth / 2;
            else if (side == Side::Right)
                end = cellLeft + cellWidth - pad;
            const double right = std::max(clipLeft, std::min(clipRight, end + pad));
            reach.right = std::max(reach.right, static_cast<std::int64_t>(std::ceil(right)));
            reach.lastCol = std::max(reach.lastCol, last);
        }
    }
    return reach;
}

std::vector<std::int64_t> ValueWidths(const Book& book, const TextWidth& measure) {
    const int rows = book.LastUsedRow(), cols = book.LastUsedCol();
    std::vector<std::int64_t> need(static_cast<std::size_t>(cols) + 1, 0);
    if (rows == 0 || cols == 0) return need;
    WidthCache width(measure);
    // A number is measured with every digit the font's widest: a column of numbers then needs
    // a few measures, and a digit of its own width never ends past the width found.
    std::vector<std::pair<Font, char>> widestDigit;
    auto digitFor = [&](const Font& font) {
        auto f = std::find_if(widestDigit.begin(), widestDigit.end(),
                              [&](const auto& k) { return k.first == font; });
        if (f != widestDigit.end()) return f->second;
        char widest = '0';
        for (char d = '1'; d <= '9'; ++d)
            if (width(font, std::string(1, d)) > width(font, std::string(1, widest))) widest = d;
        widestDigit.emplace_back(font, widest);
        return widest;
    };
    const ViewSettings view = book.View();
    Columns at(book, cols);
    const double pad = kTextPad;
    auto widen = [&](int c, double shortfall) {
        if (shortfall <= 0) return;
        auto& n = need[static_cast<std::size_t>(c)];
        n = std::max(
            n, static_cast<std::int64_t>(std::ceil(static_cast<double>(at.Width(c)) + shortfall)));
    };
    auto numberShortfall = [&](int r, int c, const Font& font) {
        std::string text = book.DisplayText(r, c);
        const char digit = digitFor(font);
        for (char& ch : text)
            if (ch >= '0' && ch <= '9') ch = digit;
        return width(font, text) + 2 * pad - static_cast<double>(at.Width(c));
    };
    // In a fixed format a number's text grows with its size: of the numbers of a column in one
    // font and format, only the largest and the most negative are measured.
    struct Extremes {
        int col;
        Font font;
        std::string pattern;
        int largest = 0, mostNegative = 0;  // their rows
        double high = 0, low = 0;
    };
    std::vector<Extremes> extremes;
    // A format of digits and at most a fixed number of decimals, or a whole number in the
    // general format.
    auto fixed = [](const std::string& p, double v) {
        if (p.empty() || p == "General") return v == std::trunc(v) && std::fabs(v) < 1e15;
        if (p.find_first_not_of("0#,.") != std::string::npos) return false;
        const std::size_t point = p.find('.');
        return p.find('0') != std::string::npos &&
               (point == std::string::npos || p.find('#', point) == std::string::npos);
    };

    std::vector<CellType> types(static_cast<std::size_t>(cols) + 1);
    auto blank = [&](int c) { return types[static_cast<std::size_t>(c)] == CellType::Blank; };
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) types[static_cast<std::size_t>(c)] = book.GetCellType(r, c);
        for (int c = 1; c <= cols; ++c) {
            if (blank(c) || at.Hidden(c)) continue;
            const CellValue value = book.Value(r, c);
            if (!view.zeroValues && value.IsNumber() && value.number == 0) continue;
            const CellFormat format = book.GetCellFormat(r, c);
            if (format.alignment.wrap) continue;
            if (value.IsNumber() && fixed(format.numberFormat, value.number)) {
                auto e = std::find_if(extremes.begin(), extremes.end(), [&](const Extremes& x) {
                    return x.col == c && x.font == format.font && x.pattern == format.numberFormat;
                });
                if (e == extremes.end())
                    e = extremes.insert(extremes.end(), {c, format.font, format.numberFormat});
                if (value.number > e->high || e->largest == 0) {
                    e->high = value.number;
                    e->largest = r;
                }
                if (value.number < e->low) {
                    e->low = value.number;
                    e->mostNegative = r;
                }
                continue;
            }
            if (value.IsNumber()) {
                widen(c, numberShortfall(r, c, format.font));
                continue;
            }
            const std::string text = book.DisplayText(r, c);
            if (text.empty()) continue;
            const double cellWidth = static_cast<double>(at.Width(c));
            const double wanted = width(format.font, text) + 2 * pad;
            if (wanted <= cellWidth) continue;
            if (!value.IsText()) {  // a logical or error value stays in its cell
                widen(c, wanted - cellWidth);
                continue;
            }
            // The blank neighbours take what they can on the side the text spills to.
            const Side side = SideOf(format, value.kind);
            const int sides = side == Side::Center ? 2 : 1;
            const double extra = (wanted - cellWidth) / sides;
            double lacking = 0;  // on the side that lacks most
            if (side != Side::Right) {
                double got = 0;
                for (int n = c + 1; got < extra; ++n) {
                    if (n > cols || n > at.Limit()) {  // past them every column is blank
                        got = extra;
                        break;
                    }
                    if (!blank(n)) break;
                    got += static_cast<double>(at.Width(n));
                }
                lacking = std::max(lacking, extra - got);
            }
            if (side != Side::Left) {
                double got = 0;
                for (int n = c - 1; got < extra && n >= 1; --n) {
                    if (!blank(n)) break;
                    got += static_cast<double>(at.Width(n));
                }
                lacking = std::max(lacking, extra - got);
            }
            widen(c, lacking * sides);
        }
    }
    for (const Extremes& e : extremes) {
        widen(e.col, numberShortfall(e.largest, e.col, e.font));
        if (e.mostNegative > 0) widen(e.col, numberShortfall(e.mostNegative, e.col, e.font));
    }
    return need;
}

}  // namespace fundara
