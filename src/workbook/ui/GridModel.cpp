/*
 * Exposes the book's current sheet to Qt's item views and converts the book's units, colours and
 * fonts for the screen. GridModel registers as the book's listener when it is built and turns
 * cell, selection and structure notices into dataChanged, row and column changes and its own Book
 * signals. It only reads the book, except through SetEntry. The row count follows WantedRows and
 * grows in steps of kRowMargin, while the column count is the book's column limit. During a
 * NoticeHold, notices only set missed_, and the end of the last hold runs structureChanged once.
 */
#include "workbook/ui/GridModel.h"

#include <QBrush>

#include <algorithm>
#include <cmath>
#include <utility>

#include "workbook/common/Error.h"

namespace fundara::ui {

// Example: 255 twips at 96 dpi and 100% give 255 × 96 / 1440 = 17 pixels; at 150% the result is
// 25.5, which lround makes 26.
int TwipsToPixels(int twips, double dpi, int zoomPercent) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0 * zoomPercent / 100.0));
}

int PixelsToTwips(int pixels, double dpi, int zoomPercent) {
    // Guards the two divisors: a dpi or zoom of 0 or less gives 0 rather than dividing by zero.
    if (dpi <= 0 || zoomPercent <= 0) return 0;
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi * 100.0 / zoomPercent));
}

QColor ToQColor(Color color) {
    // The low byte is red, the next green and the third blue; the top byte is dropped, so
    // 0x000000FF is pure red and 0x00FF0000 pure blue.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QFont ToQFont(const Font& font, int zoomPercent) {
    QFont f(QString::fromStdString(font.name));
    // Example: sizeTwentieths 200 is 10 points, or 5 points at a zoom of 50; the floor of 1 point
    // keeps a small font at a low zoom at a size Qt can use.
    f.setPointSizeF(std::max(1.0, font.sizeTwentieths / 20.0 * zoomPercent / 100.0));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

QString HeadingText(const std::string& label) {
    QString text = QString::fromStdString(label);
    // CR LF is replaced first so it becomes one line break; replacing a lone CR first would turn
    // the pair into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Qt::Alignment CellLook::QtAlignment() const {
    Qt::Alignment h;
    // Fill and justify are drawn left, and centre-across is drawn centred within the cell.
    switch (format.alignment.horizontal) {
    case HAlignLeft:
    case HAlignFill:
    case HAlignJustify: h = Qt::AlignLeft; break;
    case HAlignCenter:
    case HAlignCenterAcross: h = Qt::AlignHCenter; break;
    case HAlignRight: h = Qt::AlignRight; break;
    // A general alignment, or any value not listed, takes its side from the kind of value: numbers
    // right, logicals and errors centred, texts and blanks left.
    default:
        if (kind == CellValue::Kind::Number)
            h = Qt::AlignRight;
        else if (kind == CellValue::Kind::Logical || kind == CellValue::Kind::Error)
            h = Qt::AlignHCenter;
        else
            h = Qt::AlignLeft;
        break;
    }
    Qt::Alignment v;
    switch (format.alignment.vertical) {
    case VAlignTop: v = Qt::AlignTop; break;
    case VAlignCenter: v = Qt::AlignVCenter; break;
    default: v = Qt::AlignBottom; break;
    }
    return h | v;
}

GridModel::GridModel(Book& book, QObject* parent) : QAbstractTableModel(parent), book_(&book) {
    sheet_ = book_->CurrentSheet();
    sheetName_ = book_->SheetName(sheet_);
    rows_ = WantedRows();
    cols_ = book_->ColLimit();
    book_->AddListener(this);
}

GridModel::~GridModel() {
    if (book_) book_->RemoveListener(this);
}

// The book is going away. book_ becomes null, so data, headerData and the destructor stop touching
// it.
void GridModel::bookDestroyed() {
    book_->RemoveListener(this);
    book_ = nullptr;
    emit BookGone();  // the view may delete this model here: nothing may follow
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

CellLook GridModel::Look(int row, int col) const { return Look(row, col, book_->View()); }

CellLook GridModel::Look(int row, int col, const ViewSettings& view) const {
    CellLook look;
    // Every cell gets its format, so a blank one still shades and draws borders; a blank cell
    // returns with hasEntry false and empty text.
    look.format = book_->GetCellFormat(row, col);
    const CellType type = book_->GetCellType(row, col);
    if (type == CellType::Blank) return look;
    look.hasEntry = true;
    const CellValue value = book_->Value(row, col);
    look.kind = value.kind;
    look.number = value.number;
    // When formulas are shown, a formula cell shows its entry and counts as text, so it aligns and
    // spills like text. When zero values are hidden, a number equal to 0 shows nothing but keeps
    // its kind.
    if (view.formulas && type == CellType::Formula) {
        look.text = QString::fromStdString(book_->CellEntry(row, col));
        look.kind = CellValue::Kind::Text;
    } else if (!view.zeroValues && value.IsNumber() && value.number == 0)
        look.text.clear();
    else
        look.text = QString::fromStdString(book_->DisplayText(row, col));
    return look;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Model indexes count from 0 and book cells from 1, so index (0, 0) is cell (1, 1). A
    // FundaraError from the book gives an empty value and does not reach Qt.
    if (!book_ || !index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
    const int row = index.row() + 1, col = index.column() + 1;
    try {
        switch (role) {
        case Qt::DisplayRole: return Look(row, col).text;
        case Qt::EditRole: return QString::fromStdString(book_->CellEntry(row, col));
        case Qt::FontRole: return ToQFont(book_->GetCellFormat(row, col).font);
        case Qt::ForegroundRole: return QBrush(ToQColor(book_->GetCellFormat(row, col).font.color));
        case Qt::BackgroundRole:
            if (book_->GetCellFormat(row, col).shade) return QBrush(ShadeColor());
            return {};
        case Qt::TextAlignmentRole: return static_cast<int>(Look(row, col).QtAlignment());
        default: return {};
        }
    } catch (const FundaraError&) {
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool across = orientation == Qt::Horizontal;
    // A custom label wins. Otherwise columns show their letters and rows their number, so section
    // 0 of the rows shows "1".
    if (!book_ || section < 0 || section >= (across ? cols_ : rows_)) return {};
    try {
        const std::string label =
            across ? book_->ColumnHeading(section + 1) : book_->RowHeading(section + 1);
        if (role == Qt::DisplayRole) {
            if (!label.empty()) return HeadingText(label);
            return across ? QString::fromStdString(Book::ColumnLetters(section + 1))
                          : QString::number(section + 1);
        }
        // A row label of several lines starts at the top, so its first line stays in view.
        if (role == Qt::TextAlignmentRole && !across &&
            HeadingText(label).contains(QLatin1Char('\n')))
            return static_cast<int>(Qt::AlignHCenter | Qt::AlignTop);
    } catch (const FundaraError&) {
    }
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole within the shown rows and columns writes. A FundaraError from the book becomes
    // false.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_ || index.column() >= cols_)
        return false;
    try {
        SetEntry(index.row() + 1, index.column() + 1, value.toString());
    } catch (const FundaraError&) {
        return false;
    }
    return true;
}

void GridModel::SetEntry(int row, int col, const QString& entry) {
    book_->SetCellEntry(row, col, entry.toStdString());
}

void GridModel::EnsureRows(int rows) {
    // The count never shrinks here and never passes the row limit. Rows are added only through
    // SetCounts, so views hear of them.
    rows = std::min(rows, book_->RowLimit());
    if (rows > rows_) SetCounts(rows, cols_);
}

int GridModel::WantedRows() const {
    // Not the selection's last row: a whole column selected would show every row.
    const int used = std::max({book_->LastUsedRow(), book_->ActiveRow(), book_->FirstVisibleRow()});
    // Example: last used row 40, active row 3 and first visible row 1 give 40 + 100 = 140 rows. An
    // empty sheet still gets 1 row, and no sheet gets more than its limit.
    return std::clamp(used + kRowMargin, 1, book_->RowLimit());
}

void GridModel::SetCounts(int rows, int cols) {
    // Rows and columns change independently, each inside its begin/end pair so attached views
    // follow; an unchanged count emits nothing.
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        cols_ = cols;
        endInsertColumns();
    } else if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        cols_ = cols;
        endRemoveColumns();
    }
}

void GridModel::RefreshAll(bool keepRows) {
    // Rows grown a little past the wanted count while the sheet filled stay.
    const int wanted = WantedRows();
    // Example: with 140 rows wanted, a model showing 230 keeps them, since at most 240 are kept,
    // while 260 shrink to 140. A switched sheet passes keepRows false and always gets the wanted
    // count.
    const bool keep =
        keepRows && rows_ >= wanted && rows_ <= wanted + kRowMargin && rows_ <= book_->RowLimit();
    SetCounts(keep ? rows_ : wanted, book_->ColLimit());
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

GridModel::NoticeHold::NoticeHold(GridModel* model) : model_(model) {
    if (model_) ++model_->holds_;
}

GridModel::NoticeHold::~NoticeHold() {
    // model_ is a QPointer, so a model deleted during the hold is skipped. holds_ is already 0
    // when structureChanged runs, so Held no longer stops it.
    if (!model_ || --model_->holds_ > 0 || !model_->missed_) return;
    model_->missed_ = false;
    if (model_->book_) model_->structureChanged();
}

bool GridModel::Held() {
    // Each notice handler calls this first. During a hold it records the missed notice and returns
    // true, and the handler then does nothing.
    if (holds_ == 0) return false;
    missed_ = true;
    return true;
}

void GridModel::cellsChanged(int sheet, int r1, int c1, int r2, int c2) {
    // Sheets other than the current one are not shown. When the current sheet is no longer the one
    // shown, the whole model is refreshed instead.
    if (sheet != book_->CurrentSheet() || Held()) return;
    if (sheet != sheet_) {
        structureChanged();
        return;
    }
    // Grow in steps of the margin, so filling a long sheet row by row inserts rows rarely.
    // (The block may reach the row limit, as a cleared whole column does: not a measure.)
    const int wanted = WantedRows();
    if (wanted > rows_) EnsureRows(wanted + kRowMargin);
    // The block is cut to the model's rows and columns and moved to indexes from 0. Example:
    // clearing column B from row 1 to the limit while 240 rows are shown emits (0, 1) to (239, 1).
    r1 = std::max(r1, 1);
    c1 = std::max(c1, 1);
    r2 = std::min(r2, rows_);
    c2 = std::min(c2, cols_);
    if (r1 <= r2 && c1 <= c2) emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

void GridModel::selectionChanged() {
    if (Held()) return;
    if (book_->CurrentSheet() != sheet_) {
        structureChanged();
        return;
    }
    const int wanted = WantedRows();
    // The model grows only to the wanted count here, with no extra margin, so the new active
    // cell's row exists before the view hears of it.
    if (wanted > rows_) EnsureRows(wanted);
    emit BookSelectionChanged();
}

void GridModel::structureChanged() {
    if (Held()) return;
    // Compared by name: when the shown sheet is deleted, the one taking its index is another.
    sheet_ = book_->CurrentSheet();
    std::string name = book_->SheetName(sheet_);
    const bool switched = name != sheetName_;
    sheetName_ = std::move(name);
    // The rows wanted include the first visible row, so the part the user scrolled to stays.
    RefreshAll(!switched);
    emit BookStructureChanged(switched);
    emit BookSelectionChanged();
}

}  // namespace fundara::ui
