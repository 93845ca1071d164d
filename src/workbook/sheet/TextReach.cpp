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

// Left edges and widths of the columns, those past the sheet's last column at the default
// width.
class Columns {
public:
    explicit Columns(const Book& book) : book_(book), limit_(book.ColLimit()) {
        left_.reserve(static_cast<std::size_t>(book.LastUsedCol()) + 2);
        left_.push_back(0);
    }
    int Limit() const { return limit_; }
    std::int64_t Width(int col) const {
        static const int defaultWidth = Book().ColumnWidthTwips(1);
        return col <= limit_ ? book_.ColumnWidthTwips(col) : defaultWidth;
    }
    std::int64_t Left(int col) {
        while (static_cast<int>(left_.size()) < col)
            left_.push_back(left_.back() + Width(static_cast<int>(left_.size())));
        return left_[static_cast<std::size_t>(col - 1)];
    }

private:
    const Book& book_;
    int limit_;
    std::vector<std::int64_t> left_;  // left_[c - 1]: the left edge of column c
};

// The widths of the texts measured, by font and text: a report repeats its texts (headings,
// marks, a blank) on every table.
class WidthCache {
public:
    explicit WidthCache(const TextWidth& width) : width_(width) {}
    double operator()(const Font& font, const std::string& text) {
        key_.assign(font.name);
        key_ += '\0';
        for (int v : {font.sizeTwentieths, int(font.bold), int(font.italic), int(font.underline),
                      int(font.strikeout), int(font.outline), int(font.shadow)}) {
            key_ += std::to_string(v);
            key_ += ',';
        }
        key_ += '\0';
        key_ += text;
        auto it = known_.find(key_);
        if (it == known_.end()) it = known_.emplace(key_, width_(font, text)).first;
        return it->second;
    }

private:
    const TextWidth& width_;
    std::string key_;
    std::unordered_map<std::string, double> known_;
};

}  // namespace

TextReach SheetTextReach(const Book& book, const TextWidth& measure) {
    TextReach reach;
    WidthCache width(measure);
    const int rows = book.LastUsedRow(), cols = book.LastUsedCol();
    if (rows == 0) return reach;
    const ViewSettings view = book.View();
    Columns at(book);
    const double pad = kTextPad;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const CellType type = book.GetCellType(r, c);
            if (type == CellType::Blank || book.ColumnHidden(c)) continue;
            // A number ends inside its cell: one in a cell the reach covers already changes
            // nothing (a long report is mostly such numbers).
            if (type == CellType::Number && c <= reach.lastCol &&
                at.Left(c) + at.Width(c) <= reach.right)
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
                        if (n <= at.Limit() && n <= cols &&
                            book.GetCellType(r, n) != CellType::Blank)
                            break;
                        got += static_cast<double>(at.Width(n));
                        last = n;
                    }
                    clipRight = static_cast<double>(at.Left(last) + at.Width(last));
                }
                if (side != Side::Left) {
                    double got = 0;
                    int first = c;
                    for (int n = c - 1; n >= 1 && got < extra; --n) {
                        if (book.GetCellType(r, n) != CellType::Blank) break;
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

}  // namespace fundara
