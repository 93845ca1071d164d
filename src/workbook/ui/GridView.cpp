/*
 * Draws and drives an editable grid over a GridModel. The widget paints every cell itself and
 * keeps the selection in the book, not in Qt's selection model; a line-edit editor's text is
 * written back through the model. Book notices arrive as the model's signals. The grid's own
 * writes run inside a Writing guard, so while writing_ is above 0 the notices they cause are
 * echoes. anchor_ and end_ are the fixed and moving corners of the selection being made, and
 * lastFirstRow_ and lastFirstCol_ hold the top-left cell last scrolled to.
 */
#include "workbook/ui/GridView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara::ui {

namespace {

constexpr int kDefaultRowTwips = 255;  // the book's row height where none is set
constexpr int kSpillScan = 64;         // columns searched for a text spilling into view
// Name of a dynamic property that is set on a cell editor once GridDelegate has filled it.
const char* const kEditorFilled = "fundaraEditorFilled";

QColor GridLineColor() { return QColor(0xC0, 0xC0, 0xC0); }

bool IsGeneralFormat(const std::string& pattern) {
    // An empty pattern counts as General, and the comparison ignores case.
    return pattern.empty() || EqualsNoCase(pattern, "General");
}

// Drops the zeros that end the decimals ("2.500" -> "2.5", "3.000" -> "3").
std::string TrimDecimals(std::string text) {
    // Without a decimal point every zero counts, so "100" stays "100".
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string DecimalsPattern(int decimals) {
    // Example: 3 gives "0.000" and 0 gives "0"; FitNumberText appends "E+00" to get the scientific
    // form.
    return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// #s filling `room` pixels: a number that does not fit.
QString Hashes(const QFontMetrics& fm, int room) {
    // Example: a room of 50 pixels and a '#' 7 pixels wide give 7 hashes. At least one is returned
    // even when the room is narrower than a single '#'.
    return QString(std::max(1, room / std::max(1, fm.horizontalAdvance(QLatin1Char('#')))),
                   QLatin1Char('#'));
}

// The cell editor: a frameless line edit over the cell. The grid itself writes the entry
// (GridView::commitData) and paints the cells.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(GridView* view) : QStyledItemDelegate(view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // The editor uses the cell's own font at the book's zoom. CellFont counts from 1, while
        // model indexes count from 0.
        edit->setFont(view_->CellFont(index.row() + 1, index.column() + 1));
        return edit;
    }
    // Filled once, when the editor opens: a later change of the cell keeps what is typed.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Qt calls this again whenever the open editor's cell is reported as changed. The property
        // turns every call after the first into nothing.
        if (editor->property(kEditorFilled).toBool()) return;
        editor->setProperty(kEditorFilled, true);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(index.data(Qt::EditRole).toString());
    }
    // Empty, because GridView::commitData writes the entry: it compares it with the opening entry
    // and keeps a refused one.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        // option.rect is the cell's rectangle in the viewport, so the frameless editor covers the
        // cell exactly.
        editor->setGeometry(option.rect);
    }
    // Empty: GridView::paintEvent draws every cell itself.
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

private:
    GridView* view_;
};

QPen BorderPen(int style, Color color) {
    QPen pen(ToQColor(color));
    // Square caps extend each line by half its width, so the edges meet at the corners.
    pen.setCapStyle(Qt::SquareCap);
    switch (style) {
    case BorderMedium: pen.setWidth(2); break;
    case BorderDashed: pen.setStyle(Qt::DashLine); break;
    case BorderDotted: pen.setStyle(Qt::DotLine); break;
    case BorderThick: pen.setWidth(3); break;
    default: pen.setWidth(1); break;
    }
    return pen;
}

// One edge of a cell; `outward` is the direction away from the cell, for the second line
// of a double border.
void DrawEdge(QPainter& p, int style, Color color, QLine line, QPoint outward) {
    if (style == BorderNone) return;
    p.setPen(BorderPen(style, color));
    p.drawLine(line);
    // The second line of a double border lies 2 pixels further out, away from the cell, leaving a
    // 1-pixel gap.
    if (style == BorderDouble) p.drawLine(line.translated(outward * 2));
}

// Writing into the book from the grid: the book's notices are then the grid's own echo.
class Writing {
public:
    // A count, not a flag, so nested writes keep writing_ above 0 until the outermost ends. The
    // destructor also runs when the write throws.
    explicit Writing(int& counter) : counter_(counter) { ++counter_; }
    ~Writing() { --counter_; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    int& counter_;
};

}  // namespace

// Returns shown unchanged when it fits. A number with a format of its own becomes #s. A general
// number first drops decimals one at a time, then tries scientific form with 5 down to 0 decimals;
// the first text that fits in room pixels wins. Example: a too-wide "3.14159" is tried with 4, 3,
// 2, 1 and 0 decimals.
QString FitNumberText(double value, const QString& shown, const std::string& pattern,
                      const QFontMetrics& fm, int room) {
    if (fm.horizontalAdvance(shown) <= room) return shown;
    if (!IsGeneralFormat(pattern)) return Hashes(fm, room);
    auto fits = [&](const std::string& text) {
        return fm.horizontalAdvance(QString::fromStdString(text)) <= room;
    };
    const std::string full = shown.toStdString();
    try {
        // A text already in scientific form goes straight to the scientific attempts.
        if (full.find('E') == std::string::npos) {
            const auto point = full.find('.');
            // Example: "12.345" has its point at index 2 of 6 characters, so it has 3 decimals,
            // and the loop tries 2, 1 and 0.
            const int decimals =
                point == std::string::npos ? 0 : static_cast<int>(full.size() - point - 1);
            for (int d = decimals - 1; d >= 0; --d) {
                const std::string text = TrimDecimals(FormatNumber(value, DecimalsPattern(d)));
                // A nonzero value that rounds to "0" or "-0" would show as zero, and fewer
                // decimals cannot help, so the scientific attempts take over.
                if (value != 0 && (text == "0" || text == "-0")) break;  // no digit left
                if (fits(text)) return QString::fromStdString(text);
            }
        }
        for (int d = 5; d >= 0; --d) {
            const std::string text = FormatNumber(value, DecimalsPattern(d) + "E+00");
            const auto e = text.find('E');
            // Only the part before E is trimmed, because trimming the whole text would cut the
            // final 0 of an exponent such as E+10.
            const std::string trimmed = TrimDecimals(text.substr(0, e)) + text.substr(e);
            if (fits(trimmed)) return QString::fromStdString(trimmed);
        }
    } catch (const FundaraError&) {
    }
    // Also reached when FormatNumber throws or when no scientific form fits either.
    return Hashes(fm, room);
}

// Decides which columns a text wider than its cell spreads over. The text spreads right unless it
// is right-aligned and left unless it is left-aligned, so a centred text spreads both ways.
// freeWidth(c) gives the width that column c lends (0 when hidden), or a negative value to stop at
// a column holding an entry. Example: need 130, cell 80, left-aligned: columns to the right are
// taken until they give at least 50 pixels.
TextSpill SpillText(const QRect& cell, int col, int cols, int need, int pad, Qt::Alignment align,
                    const std::function<int(int)>& freeWidth) {
    const bool right = !(align & Qt::AlignRight);
    const bool left = !(align & Qt::AlignLeft);
    const int sides = (right ? 1 : 0) + (left ? 1 : 0);
    // The division rounds up, so an odd excess split over two sides is still covered: an excess of
    // 51, centred, asks 26 pixels from each side.
    const int extra = (need - cell.width() + sides - 1) / std::max(1, sides);
    TextSpill spill{col, col, {}};
    if (right) {
        int got = 0;
        // Each scan stops at the sheet's edge, at a column holding an entry, or once enough width
        // has been gathered.
        for (int c = col + 1; c < cols && got < extra; ++c) {
            const int w = freeWidth(c);
            if (w < 0) break;
            got += w;
            spill.last = c;
        }
    }
    if (left) {
        int got = 0;
        for (int c = col - 1; c >= 0 && got < extra; --c) {
            const int w = freeWidth(c);
            if (w < 0) break;
            got += w;
            spill.first = c;
        }
    }
    // The text keeps its place against its own cell.
    int x = cell.center().x() - need / 2 + pad;
    if (align & Qt::AlignLeft)
        x = cell.left() + pad;
    else if (align & Qt::AlignRight)
        x = cell.right() - need + pad + 1;
    spill.textRect = QRect(x, cell.top(), need, cell.height());
    return spill;
}

GridView::GridView(QWidget* parent) : QTableView(parent) {
    // The book holds the selection and the grid opens its editor itself, so Qt's selection and
    // edit triggers are off. Per-item scrolling makes the scroll bars' values row and column
    // indexes, which ScrollToTopLeft and the row-growing handler below rely on.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(true);
    setAutoScroll(false);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    setItemDelegate(new GridDelegate(this));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Section sizes come only from the book, so the user cannot drag them. A minimum of 0 lets
        // the book's size be smaller than Qt's usual minimum.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(0);
        header->setHighlightSections(false);
        header->setSectionsClickable(true);
        header->setDefaultAlignment(Qt::AlignCenter);
        // The grid selects whole rows and columns in the book itself.
        disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
        disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    }
    // Selects whole columns, from row 1 to the row limit, or whole rows, from column 1 to the
    // column limit. With extend the anchor stays put, so Shift+press or dragging across headings
    // stretches from the first heading pressed. An entry that FinishEditing finds refused leaves
    // the selection unchanged.
    auto pressSection = [this](bool columns, int section, bool extend) {
        if (!model_ || !FinishEditing()) return;
        Book& b = model_->book();
        const int n = section + 1;
        try {
            Writing w(writing_);
            if (columns) {
                if (!extend) anchor_ = {1, n};
                end_ = {b.RowLimit(), n};
                b.SetSelectionRange(1, anchor_.col, b.RowLimit(), n);
            } else {
                if (!extend) anchor_ = {n, 1};
                end_ = {n, b.ColLimit()};
                b.SetSelectionRange(anchor_.row, 1, n, b.ColLimit());
            }
            lastSelection_ = b.SelectionRange();
        } catch (const FundaraError& e) {
            ShowError(e.what());
        }
        SyncCurrentIndex();
        viewport()->update();
    };
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [=](int s) {
        // Shift is read from the application when the signal arrives, since sectionPressed carries
        // no modifiers.
        pressSection(true, s, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(horizontalHeader(), &QHeaderView::sectionEntered, this,
            [=](int s) { pressSection(true, s, true); });
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [=](int s) {
        pressSection(false, s, QApplication::keyboardModifiers() & Qt::ShiftModifier);
    });
    connect(verticalHeader(), &QHeaderView::sectionEntered, this,
            [=](int s) { pressSection(false, s, true); });
    // Scrolling to the end shows more rows, up to the sheet's row limit.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // value > 0 keeps a sheet that fits without scrolling, whose maximum is 0, from growing.
        // Each time the bar reaches its end, kRowMargin more rows are added and the maximum rises
        // again.
        if (model_ && value > 0 && value == verticalScrollBar()->maximum())
            model_->EnsureRows(model_->rowCount() + GridModel::kRowMargin);
    });
}

GridView::~GridView() {
    // The model goes first, so the book no longer calls into it.
    GridModel* model = model_;
    model_ = nullptr;
    // The view is detached before the model is deleted, so no signal of the dying model reaches
    // it.
    setModel(nullptr);
    delete model;
}

// Null without a model and after BookGone, which clears model_ through SetBook(nullptr).
Book* GridView::book() const { return model_ ? model_->BookOrNull() : nullptr; }

void GridView::SetBook(Book* book) {
    if (book == this->book()) return;
    if (IsEditing()) {
        // An open editor belongs to the old model's index. It is closed with a revert, so its text
        // is not written into the new book.
        if (QWidget* editor = indexWidget(editIndex_))
            QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    editIndex_ = QPersistentModelIndex();
    // setModel gives the view a new selection model without deleting the old one, so the old one
    // is deleted here, and the old GridModel only once the view no longer uses it.
    QItemSelectionModel* oldSelection = selectionModel();
    GridModel* old = model_;
    model_ = book ? new GridModel(*book, this) : nullptr;
    setModel(model_);
    delete oldSelection;
    delete old;
    if (!model_) {
        viewport()->update();
        return;
    }
    connect(model_, &GridModel::BookSelectionChanged, this, &GridView::OnBookSelection);
    connect(model_, &GridModel::BookStructureChanged, this, &GridView::OnBookStructure);
    // A direct connection, so the view drops and deletes the model while the book is still going
    // away. bookDestroyed emits BookGone as its last step for this reason.
    connect(
        model_, &GridModel::BookGone, this, [this] { SetBook(nullptr); }, Qt::DirectConnection);
    // Rows the model adds get their book heights in the next queued pass.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &GridView::ScheduleRowHeights);
    // The new book's selection seeds both corners, and the layout and scroll position then follow
    // the book's stored first visible cell.
    lastSelection_ = book->SelectionRange();
    anchor_ = {lastSelection_.r1, lastSelection_.c1};
    end_ = {lastSelection_.r2, lastSelection_.c2};
    SyncLayout();
    ScrollToTopLeft(book->FirstVisibleRow(), book->FirstVisibleCol());
    SyncCurrentIndex();
    viewport()->update();
}

// ---- Layout ---------------------------------------------------------------------------------

int GridView::ColumnPixels(int col) const {
    if (!model_) return 0;
    const Book& b = model_->book();
    return TwipsToPixels(b.ColumnWidthTwips(col), logicalDpiX(), b.ZoomPercent());
}

int GridView::RowPixels(int row) const {
    if (!model_) return 0;
    const Book& b = model_->book();
    return TwipsToPixels(b.RowHeight(row), logicalDpiY(), b.ZoomPercent());
}

QFont GridView::CellFont(int row, int col) const {
    if (!model_) return font();
    try {
        const Book& b = model_->book();
        return ToQFont(b.GetCellFormat(row, col).font, b.ZoomPercent());
    } catch (const FundaraError&) {
        return font();
    }
}

void GridView::SyncLayout() {
    if (!model_) return;
    // Rows come after SyncColumns, which may change the default row height, so every row ends with
    // the height the book gives it.
    SyncColumns();
    ApplyRowHeights();
}

void GridView::SyncColumns() {
    Book& b = model_->book();
    try {
        const int zoom = b.ZoomPercent();
        const ViewSettings view = b.View();
        const QFont headingFont = ToQFont(Font{}, zoom);
        horizontalHeader()->setFont(headingFont);
        verticalHeader()->setFont(headingFont);
        const double dpiX = logicalDpiX();
        // The number of text lines in the tallest custom column heading; it stays 1 when no
        // heading has a custom label.
        int lines = 1;
        for (int c = 1; c <= model_->columnCount(); ++c) {
            const bool hidden = b.ColumnHidden(c);
            // Hidden states and widths are set only when they differ, so an unchanged sheet causes
            // no new layout.
            if (isColumnHidden(c - 1) != hidden) setColumnHidden(c - 1, hidden);
            if (!hidden) {
                const int px = TwipsToPixels(b.ColumnWidthTwips(c), dpiX, zoom);
                if (columnWidth(c - 1) != px) setColumnWidth(c - 1, px);
            }
            const std::string label = b.ColumnHeading(c);
            if (!label.empty())
                lines = std::max(lines,
                                 static_cast<int>(HeadingText(label).count(QLatin1Char('\n'))) + 1);
        }
        // The column heading is as tall as its label of most lines.
        const QFontMetrics fm(headingFont, this);
        // Example: the label "Case\r\nLoad" counts 2 lines, so the heading is 2 line spacings plus
        // 6 pixels tall.
        horizontalHeader()->setMinimumHeight(lines * fm.lineSpacing() + 6);
        const int rowPx = TwipsToPixels(kDefaultRowTwips, logicalDpiY(), zoom);
        // A new default height or zoom changes every row's pixels, so a full pass is queued.
        // zoomApplied_ records the zoom seen.
        if (verticalHeader()->defaultSectionSize() != rowPx || zoomApplied_ != zoom) {
            verticalHeader()->setDefaultSectionSize(rowPx);
            ScheduleRowHeights();
        }
        zoomApplied_ = zoom;
        horizontalHeader()->setVisible(view.columnHeadings);
        verticalHeader()->setVisible(view.rowHeadings);
    } catch (const FundaraError&) {
        // A sheet changing under the grid: the next notice brings it up to date.
    }
    // These run even after a FundaraError, so the headers and scroll bars match whatever was set.
    updateGeometries();
    viewport()->update();
}

void GridView::ScheduleRowHeights() {
    // Any number of requests before the event loop runs lead to one pass.
    if (rowHeightsPending_) return;
    rowHeightsPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct ApplyRowHeights in the meantime clears the flag, and the queued call then
            // does nothing.
            if (rowHeightsPending_) ApplyRowHeights();
        },
        Qt::QueuedConnection);
}

// One pass over the rows shown (not their cells): rows with a height of their own.
void GridView::ApplyRowHeights() {
    // Cleared first, so a request made while this pass runs queues a new one.
    rowHeightsPending_ = false;
    if (!model_) return;
    Book& b = model_->book();
    QHeaderView* header = verticalHeader();
    const bool updates = header->updatesEnabled();
    // Repaints of the header are held off while many sections are resized, then restored to their
    // earlier state.
    header->setUpdatesEnabled(false);
    try {
        const double dpiY = logicalDpiY();
        const int zoom = b.ZoomPercent();
        const int rows = model_->rowCount();
        const int defaultPx = TwipsToPixels(kDefaultRowTwips, dpiY, zoom);
        for (int r = 1; r <= rows; ++r) {
            const int twips = b.RowHeight(r);
            // Rows at the book's default height share one computed pixel value, and only sizes
            // that differ are changed.
            const int px = twips == kDefaultRowTwips ? defaultPx : TwipsToPixels(twips, dpiY, zoom);
            if (header->sectionSize(r - 1) != px) header->resizeSection(r - 1, px);
        }
    } catch (const FundaraError&) {
    }
    header->setUpdatesEnabled(updates);
    updateGeometries();
    viewport()->update();
}

void GridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // A layout deferred while the grid was hidden is done in full now, including the scroll
    // position and current index. Otherwise, pending row heights are applied at once instead of
    // waiting for the queued pass.
    if (layoutPending_ && model_) {
        layoutPending_ = false;
        SyncLayout();
        ScrollToTopLeft(model_->book().FirstVisibleRow(), model_->book().FirstVisibleCol());
        SyncCurrentIndex();
    } else if (rowHeightsPending_) {
        ApplyRowHeights();
    }
}

// ---- Following the book --------------------------------------------------------------------

void GridView::OnBookStructure(bool sheetSwitched) {
    const Book& b = model_->book();
    if (sheetSwitched) {
        // On another sheet the open editor's cell no longer applies, so it is closed with a
        // revert, and both corners restart from the new sheet's range.
        if (IsEditing()) {
            if (QWidget* editor = indexWidget(editIndex_))
                QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            editIndex_ = QPersistentModelIndex();
        }
        lastSelection_ = b.SelectionRange();
        anchor_ = {lastSelection_.r1, lastSelection_.c1};
        end_ = {lastSelection_.r2, lastSelection_.c2};
    }
    if (!isVisible()) {
        // A hidden grid (the report while it is built) lays itself out when shown.
        layoutPending_ = true;
        return;
    }
    // A new sheet is laid out in full and scrolled to its stored top-left cell. The same sheet has
    // its columns updated at once and its row heights queued.
    if (sheetSwitched) {
        SyncLayout();
        ScrollToTopLeft(b.FirstVisibleRow(), b.FirstVisibleCol());
    } else {
        SyncColumns();
        ScheduleRowHeights();
    }
}

void GridView::OnBookSelection() {
    if (!model_) return;
    const Book& b = model_->book();
    const CellRange sel = b.SelectionRange();
    // Compared with the range seen last, so a notice that changes only the first visible cell
    // keeps the corners that ExtendBy or dragging set.
    const bool selectionMoved = !(sel == lastSelection_);
    lastSelection_ = sel;
    // During the grid's own writes the corners and the scrolling are already done, and only the
    // repaint below follows.
    if (writing_ == 0) {
        if (selectionMoved) {
            anchor_ = {sel.r1, sel.c1};
            end_ = {sel.r2, sel.c2};
        }
        SyncCurrentIndex();
        // A first visible cell that differs from the one last scrolled to was set elsewhere, so
        // the view follows it. Otherwise a moved selection is simply scrolled into view.
        if (b.FirstVisibleRow() != lastFirstRow_ || b.FirstVisibleCol() != lastFirstCol_)
            ScrollToTopLeft(b.FirstVisibleRow(), b.FirstVisibleCol());
        else if (selectionMoved)
            scrollTo(model_->index(b.ActiveRow() - 1, b.ActiveCol() - 1));
    }
    viewport()->update();
}

void GridView::SyncCurrentIndex() {
    if (!model_) return;
    const Book& b = model_->book();
    const QModelIndex index = model_->index(b.ActiveRow() - 1, b.ActiveCol() - 1);
    if (!index.isValid() || index == currentIndex()) return;
    // syncingCurrent_ tells closeEditor that an editor closed by this change of current index must
    // not move the active cell.
    syncingCurrent_ = true;
    // NoUpdate moves only the current index and leaves Qt's selection empty.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    syncingCurrent_ = false;
}

void GridView::ScrollToTopLeft(int row, int col) {
    lastFirstRow_ = row;
    lastFirstCol_ = col;
    if (!model_) return;
    // Pending item layout is done first, so the scroll bars' ranges match the present rows and
    // columns.
    executeDelayedItemsLayout();
    int visibleBefore = 0;
    // The horizontal value counts the visible columns before col. Example: col 5 with column 2
    // hidden gives 3.
    for (int c = 1; c < col && c <= model_->columnCount(); ++c)
        if (!isColumnHidden(c - 1)) ++visibleBefore;
    // Scrolling is per item, so the value row - 1 puts that row at the top.
    verticalScrollBar()->setValue(row - 1);
    horizontalScrollBar()->setValue(visibleBefore);
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Every scroll, whether by the bar, a key or code, is written back to the book.
    WriteFirstVisible();
}

void GridView::WriteFirstVisible() {
    if (!model_) return;
    const int top = rowAt(0), left = columnAt(0);
    // Nothing is written when no cell lies at the viewport's top-left corner.
    if (top < 0 || left < 0) return;
    Book& b = model_->book();
    lastFirstRow_ = top + 1;
    lastFirstCol_ = left + 1;
    try {
        // Inside Writing, and with lastFirstRow_ and lastFirstCol_ already set, so the notice this
        // write causes does not scroll the grid again.
        Writing w(writing_);
        if (b.FirstVisibleRow() != top + 1) b.SetFirstVisibleRow(top + 1);
        if (b.FirstVisibleCol() != left + 1) b.SetFirstVisibleCol(left + 1);
    } catch (const FundaraError&) {
    }
}

void GridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    if (!isVisible() || !topLeft.isValid() || !bottomRight.isValid()) return;
    // A text may spill over its neighbours: repaint the whole width of the rows.
    const int top = rowViewportPosition(topLeft.row());
    const int bottom = rowViewportPosition(bottomRight.row()) + rowHeight(bottomRight.row());
    // Example: rows from y 40 to 60 repaint from y 38, 24 pixels high, across the whole viewport
    // width. The extra pixels cover borders drawn on a neighbouring row's edge.
    if (bottom > 0 && top < viewport()->height())
        viewport()->update(
            QRect(0, std::max(top - 2, 0), viewport()->width(), bottom - std::max(top - 2, 0) + 2));
}

// ---- Selecting -----------------------------------------------------------------------------

void GridView::SelectCell(int row, int col) {
    // The book moves first. If it refuses, the message is shown and the corners, current index and
    // scroll position stay as they were.
    Book& b = model_->book();
    try {
        Writing w(writing_);
        b.SetActiveCell(row, col);
    } catch (const FundaraError& e) {
        ShowError(e.what());
        return;
    }
    // With one cell, both corners coincide, so a later Shift move extends from here.
    anchor_ = end_ = {row, col};
    lastSelection_ = b.SelectionRange();
    SyncCurrentIndex();
    scrollTo(model_->index(row - 1, col - 1));
    viewport()->update();
}

void GridView::ExtendTo(int row, int col) {
    Book& b = model_->book();
    // Rows are added first so the target row's index exists for scrollTo.
    model_->EnsureRows(row + GridModel::kRowMargin);
    try {
        Writing w(writing_);
        // The anchor stays; only the moving corner goes to (row, col).
        b.SetSelectionRange(anchor_.row, anchor_.col, row, col);
    } catch (const FundaraError& e) {
        ShowError(e.what());
        return;
    }
    end_ = {row, col};
    lastSelection_ = b.SelectionRange();
    SyncCurrentIndex();
    scrollTo(model_->index(row - 1, col - 1));
    viewport()->update();
}

// Steps from col by step until it reaches a column the book does not hide, and returns col itself
// when none is left. Example: col 3, step 1, with columns 4 and 5 hidden, gives 6.
int GridView::NextVisibleCol(int col, int step) const {
    const Book& b = model_->book();
    for (int c = col + step; c >= 1 && c <= b.ColLimit(); c += step)
        if (!b.ColumnHidden(c)) return c;
    return col;
}

void GridView::MoveActive(int dRows, int dCols) {
    const Book& b = model_->book();
    // Rows are clamped to the sheet, and sideways moves skip hidden columns.
    const int row = std::clamp(b.ActiveRow() + dRows, 1, b.RowLimit());
    const int col = dCols == 0 ? b.ActiveCol() : NextVisibleCol(b.ActiveCol(), dCols);
    SelectCell(row, col);
}

void GridView::ExtendBy(int dRows, int dCols) {
    const Book& b = model_->book();
    // Extends from the moving corner end_, not from the active cell. An unchanged column is
    // clamped into the sheet.
    const int row = std::clamp(end_.row + dRows, 1, b.RowLimit());
    const int col =
        dCols == 0 ? std::clamp(end_.col, 1, b.ColLimit()) : NextVisibleCol(end_.col, dCols);
    ExtendTo(row, col);
}

// How far a page key moves: the rows from the top visible row to the bottom one, at least 1.
// Example: rows 10 to 40 in view give 30. When the rows end above the viewport's bottom, the last
// row stands in for the bottom.
int GridView::PageRows() const {
    const int top = rowAt(0);
    const int bottom = rowAt(viewport()->height() - 1);
    if (top < 0) return 1;
    return std::max(1, (bottom < 0 ? model_->rowCount() - 1 : bottom) - top);
}

void GridView::selectAll() {
    // Replaces the item view's select-all with a whole-sheet selection in the book; a refused
    // entry in the editor cancels it.
    if (!model_ || !FinishEditing()) return;
    Book& b = model_->book();
    try {
        Writing w(writing_);
        b.SetSelectionRange(1, 1, b.RowLimit(), b.ColLimit());
    } catch (const FundaraError& e) {
        ShowError(e.what());
        return;
    }
    anchor_ = {1, 1};
    end_ = {b.RowLimit(), b.ColLimit()};
    lastSelection_ = b.SelectionRange();
    SyncCurrentIndex();
    viewport()->update();
}

GridView::Cell GridView::CellAt(const QPoint& pos) const {
    const int r = rowAt(pos.y()), c = columnAt(pos.x());
    // Outside the cells the default Cell is returned, and callers take row 0 as no cell.
    if (r < 0 || c < 0) return {};
    return {r + 1, c + 1};
}

// ---- Editing ---------------------------------------------------------------------------------

void GridView::EditActiveCell() {
    if (!model_) return;
    // Opens the editor on the cell's entry; the overload with text replaces the entry, and an
    // empty text clears it for Backspace.
    EditCell(model_->book().ActiveRow(), model_->book().ActiveCol(), nullptr);
}

void GridView::EditActiveCell(const QString& text) {
    if (!model_) return;
    EditCell(model_->book().ActiveRow(), model_->book().ActiveCol(), &text);
}

void GridView::EditCell(int row, int col, const QString* text) {
    // One editor at a time: a request made while editing is ignored.
    if (!model_ || IsEditing()) return;
    const QModelIndex index = model_->index(row - 1, col - 1);
    if (!index.isValid()) return;
    scrollTo(index);
    editIndex_ = index;
    // commitData writes nothing when the text still equals this.
    editEntry_ = index.data(Qt::EditRole).toString();
    // AllEditTriggers lets edit() open the editor although the view's own triggers are off. A
    // failure leaves no editing state behind.
    if (!edit(index, AllEditTriggers, nullptr)) {
        editIndex_ = QPersistentModelIndex();
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
        // The cursor goes to the end with nothing selected, so typing adds to the text shown.
        if (text) line->setText(*text);
        line->deselect();
        line->end(false);
    }
}

// Writes the open entry and closes the editor. Returns false when the book refused the entry, in
// which case closeEditor reopens the editor on that cell and callers abandon their action. Returns
// true when nothing was being edited.
bool GridView::FinishEditing() {
    if (!IsEditing()) return true;
    QWidget* editor = indexWidget(editIndex_);
    if (!editor) return true;
    commitData(editor);
    // Read before closeEditor, which clears rejected_.
    const bool accepted = !rejected_.pending;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return accepted;
}

void GridView::commitData(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    // An editor closed already (the book or sheet changed while its commit was queued) writes
    // nothing, least of all into the cell of a newer editor.
    if (!model_ || !line || !editIndex_.isValid() || indexWidget(editIndex_) != editor) return;
    const QString text = line->text();
    // An unchanged text writes nothing, so opening and closing the editor leaves the cell as it
    // was.
    if (text == editEntry_) return;
    const int row = editIndex_.row() + 1, col = editIndex_.column() + 1;
    try {
        model_->SetEntry(row, col, text);
    } catch (const FundaraError& e) {
        // The refusal is stored, not shown. closeEditor shows it once the editor is gone and opens
        // a new editor with the same text.
        rejected_ = {true, row, col, text, e.what()};
    }
}

// Qt's delegate reports Tab as EditNextItem, Shift+Tab as EditPreviousItem and Enter as
// SubmitModelCache, and the grid turns these into moves of the book's active cell. The base class
// always gets NoHint, so Qt moves nothing itself.
void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (!editIndex_.isValid() || indexWidget(editIndex_) != editor) {
        // Not the open editor: the book or sheet changed while its close was queued.
        QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    QAbstractItemView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    editIndex_ = QPersistentModelIndex();
    editEntry_.clear();
    if (!model_) return;
    if (rejected_.pending) {
        // The entry stays in the editor, for the user to mend.
        const Rejected r = rejected_;
        rejected_ = {};
        ShowError(r.message);
        // Example: an entry refused in B3 shows its message, then B3 opens again holding the typed
        // text.
        EditCell(r.row, r.col, &r.text);
        return;
    }
    // A close caused by SyncCurrentIndex must not move the active cell that it is setting.
    if (syncingCurrent_) return;
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem: MoveActive(0, 1); break;
    case QAbstractItemDelegate::EditPreviousItem: MoveActive(0, -1); break;
    case QAbstractItemDelegate::SubmitModelCache: MoveActive(1, 0); break;
    default: break;
    }
}

// ---- Clipboard -----------------------------------------------------------------------------

void GridView::Copy() {
    if (model_ && FinishEditing()) CopySelection(ClipboardCommand::Copy);
}

bool GridView::CopySelection(ClipboardCommand command) {
    const Book& b = model_->book();
    try {
        // Example: all of column B with 20 as the last used row copies B1:B20. A range starting
        // below the used rows keeps only its first row.
        CellRange r = b.SelectionRange();
        // Whole rows or columns copy their used part only.
        if (r.r2 == b.RowLimit() && r.r2 > r.r1)
            r.r2 = std::max(r.r1, std::min(r.r2, b.LastUsedRow()));
        if (r.c2 == b.ColLimit() && r.c2 > r.c1)
            r.c2 = std::max(r.c1, std::min(r.c2, b.LastUsedCol()));
        QString text = QString::fromStdString(b.RangeText(r.r1, r.c1, r.r2, r.c2));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QApplication::clipboard()->setText(text);
    } catch (const FundaraError& e) {
        ClipboardFailed(command, e.what());
        return false;
    }
    return true;
}

void GridView::Cut() {
    if (!model_ || !FinishEditing()) return;
    if (!CopySelection(ClipboardCommand::Cut)) return;  // what could not be copied is not cleared
    try {
        // Only contents are cleared, so the cells keep their formats.
        model_->book().ClearSelection(ClearKind::Contents);
    } catch (const FundaraError& e) {
        ClipboardFailed(ClipboardCommand::Cut, e.what());
    }
}

void GridView::Paste() {
    if (!model_ || !FinishEditing()) return;
    QString text = QApplication::clipboard()->text();
    // The line break that ends the last row makes no row of its own.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (text.isEmpty()) return;
    try {
        model_->book().SetBlockText(text.toStdString());
    } catch (const FundaraError& e) {
        ClipboardFailed(ClipboardCommand::Paste, e.what());
    }
}

void GridView::ClipboardFailed(ClipboardCommand command, const std::string& reason) {
    // A handler in clipboardFailure_ takes the failure; without one, a message box shows it.
    if (clipboardFailure_)
        clipboardFailure_(command, reason);
    else
        ShowError(reason);
}

void GridView::ShowError(const std::string& message) {
    MsgBox(message, MsgIcon::Exclamation, "Fundara");
}

// ---- Keys and mouse --------------------------------------------------------------------------

void GridView::keyPressEvent(QKeyEvent* event) {
    // Keys reach the grid during editing only when the editor did not take them.
    if (IsEditing()) {
        // Enter in the cell editor ends the entry; it must not reach a dialog's default button.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
        else
            event->ignore();
        return;
    }
    if (!model_) {
        event->ignore();
        return;
    }
    GridKey key{event->key(), event->modifiers(), event->text()};
    // Listeners see each key first and may consume it. One may also drop the book, so model_ is
    // checked again.
    emit GridKeyDown(key);
    if (key.Consumed() || !model_) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    Book& b = model_->book();
    try {
        // The platform's standard copy, cut, paste and select-all shortcuts are matched before the
        // single keys.
        if (event->matches(QKeySequence::Copy)) {
            Copy();
        } else if (event->matches(QKeySequence::Cut)) {
            Cut();
        } else if (event->matches(QKeySequence::Paste)) {
            Paste();
        } else if (event->matches(QKeySequence::SelectAll)) {
            selectAll();
        } else {
            switch (event->key()) {
            case Qt::Key_Up: shift ? ExtendBy(-1, 0) : MoveActive(-1, 0); break;
            case Qt::Key_Down: shift ? ExtendBy(1, 0) : MoveActive(1, 0); break;
            case Qt::Key_Left: shift ? ExtendBy(0, -1) : MoveActive(0, -1); break;
            case Qt::Key_Right: shift ? ExtendBy(0, 1) : MoveActive(0, 1); break;
            case Qt::Key_PageUp:
                shift ? ExtendBy(-PageRows(), 0) : MoveActive(-PageRows(), 0);
                break;
            case Qt::Key_PageDown:
                shift ? ExtendBy(PageRows(), 0) : MoveActive(PageRows(), 0);
                break;
            case Qt::Key_Home:
                // Home goes to column 1, or to the first visible column when column 1 is hidden;
                // Ctrl+Home also goes to row 1.
                SelectCell(ctrl ? 1 : b.ActiveRow(), b.ColumnHidden(1) ? NextVisibleCol(1, 1) : 1);
                break;
            case Qt::Key_End:
                if (!ctrl) {
                    // End without Ctrl is passed on to the parent.
                    event->ignore();
                    return;
                }
                // Ctrl+End goes to the last used cell, with row and column held at least at 1.
                SelectCell(std::max(1, b.LastUsedRow()), std::max(1, b.LastUsedCol()));
                break;
            case Qt::Key_Tab: MoveActive(0, shift ? -1 : 1); break;
            case Qt::Key_Backtab: MoveActive(0, -1); break;
            case Qt::Key_Return:
            case Qt::Key_Enter: MoveActive(shift ? -1 : 1, 0); break;
            case Qt::Key_F2: EditActiveCell(); break;
            // Delete clears the selection's contents, keeping formats, without opening an editor.
            case Qt::Key_Delete: b.ClearSelection(ClearKind::Contents); break;
            case Qt::Key_Backspace: EditActiveCell(QString()); break;
            default: {
                const QString text = event->text();
                // Only printable text typed without Ctrl, Alt or Meta starts an entry; other keys
                // go to the parent.
                if (text.isEmpty() || !text.at(0).isPrint() ||
                    (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                    event->ignore();
                    return;
                }
                EditActiveCell(text);  // typing replaces the cell
                break;
            }
            }
        }
    } catch (const FundaraError& e) {
        ShowError(e.what());
    }
    // The key counts as handled even when the book refused the action.
    event->accept();
}

void GridView::EmitMouse(QMouseEvent* event) {
    GridMouse m;
    m.type = event->type();
    m.button = event->button();
    m.modifiers = event->modifiers();
    // Positions are in viewport coordinates, where CellAt and the cell rectangles work.
    m.pos = event->position().toPoint();
    m.globalPos = event->globalPosition().toPoint();
    const Cell cell = CellAt(m.pos);
    m.row = cell.row;
    m.col = cell.col;
    emit GridMouseEvent(m);
    // A release is reported twice: once with every mouse event and once on its own.
    if (event->type() == QEvent::MouseButtonRelease) emit GridMouseUp(m);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    EmitMouse(event);
    if (!model_) return;
    const Cell cell = CellAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click reports the cell and its screen position and leaves the selection alone.
        if (cell.row > 0)
            emit CellRightClick(cell.row, cell.col, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // A refused entry keeps the editor open and stops the click; a click outside the cells goes no
    // further.
    if (!FinishEditing() || cell.row == 0) return;
    if (event->modifiers() & Qt::ShiftModifier)
        ExtendTo(cell.row, cell.col);
    else
        SelectCell(cell.row, cell.col);
    // Set after the click has selected, so the following moves extend from this cell.
    dragging_ = true;
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (!model_ || !dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const QRect area = viewport()->rect();
    QPoint pos = event->position().toPoint();
    // The point is held inside the viewport, so dragging past an edge keeps extending to the edge
    // cell.
    pos.setX(std::clamp(pos.x(), area.left(), area.right()));
    pos.setY(std::clamp(pos.y(), area.top(), area.bottom()));
    const Cell cell = CellAt(pos);
    if (cell.row > 0 && (cell.row != end_.row || cell.col != end_.col))
        ExtendTo(cell.row, cell.col);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    EmitMouse(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    EmitMouse(event);
    if (!model_ || event->button() != Qt::LeftButton) return;
    const Cell cell = CellAt(event->position().toPoint());
    if (cell.row == 0) return;
    const Book& b = model_->book();
    // The double-clicked cell becomes active before its editor opens.
    if (b.ActiveRow() != cell.row || b.ActiveCol() != cell.col) SelectCell(cell.row, cell.col);
    EditActiveCell();
}

// ---- Painting --------------------------------------------------------------------------------

void GridView::SetBackgroundColor(const QColor& color) {
    background_ = color;
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QRect area = event->rect();
    // QTableView's own paint is never called. The background and everything PaintCells draws come
    // from here, within the dirty rect.
    p.fillRect(area, background_);
    if (!model_ || model_->rowCount() == 0 || model_->columnCount() == 0) return;
    try {
        PaintCells(p, area);
    } catch (const FundaraError&) {
        // A sheet changing under the grid: the next notice repaints it.
    }
}

QRect GridView::CellRect(int row0, int col0) const {
    // row0 and col0 count from 0. The rectangle is in viewport coordinates and includes the cell's
    // grid-line pixels at its right and bottom.
    return QRect(columnViewportPosition(col0), rowViewportPosition(row0), columnWidth(col0),
                 rowHeight(row0));
}

// What one paint covers: the rows and columns in view (from 0) and the looks of their cells.
struct GridView::PaintPass {
    QRect area;
    ViewSettings view;
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    int pad = 1;  // between a text and its cell's edges
    CellRange sel;
    int activeRow = 0, activeCol = 0;
    std::vector<CellLook> looks;  // filled row by row as the rows are painted

    int Cols() const { return c1 - c0 + 1; }
    // r and c are view indexes within r0..r1 and c0..c1.
    CellLook& Look(int r, int c) {
        return looks[static_cast<std::size_t>((r - r0) * Cols() + (c - c0))];
    }
};

// A text of a row placed for drawing.
struct GridView::PlacedText {
    QRect clip, textRect;
    QString text;
    QFont font;
    QColor color;
    int flags = 0;
};

void GridView::PaintCells(QPainter& p, const QRect& area) {
    const Book& b = model_->book();
    PaintPass pass;
    pass.area = area;
    pass.view = b.View();
    pass.r0 = rowAt(area.top());
    pass.c0 = columnAt(area.left());
    // A dirty rect starting past the last row or column gets only the background.
    if (pass.r0 < 0 || pass.c0 < 0) return;
    pass.r1 = rowAt(area.bottom());
    // When the rect reaches below the last row, the last row ends the pass.
    if (pass.r1 < 0) pass.r1 = model_->rowCount() - 1;
    pass.c1 = columnAt(area.right());
    if (pass.c1 < 0) pass.c1 = model_->columnCount() - 1;
    // Example: 2 pixels at 100%, 4 at 200%, and 1 at 50% or below.
    pass.pad = std::max(1, 2 * pass.view.zoomPercent / 100);
    pass.sel = b.SelectionRange();
    pass.activeRow = b.ActiveRow() - 1;
    pass.activeCol = b.ActiveCol() - 1;
    // One look per cell of the pass. Each is filled as its row is painted and read again by
    // PaintBorders.
    pass.looks.resize(static_cast<std::size_t>((pass.r1 - pass.r0 + 1) * pass.Cols()));

    for (int r = pass.r0; r <= pass.r1; ++r)
        if (rowHeight(r) > 0) PaintRow(p, pass, r);
    PaintBorders(p, pass);  // over the grid lines of both neighbours
    PaintSelectionFrame(p, pass);
}

void GridView::PaintRow(QPainter& p, PaintPass& pass, int r) {
    // The selection tint is the palette's highlight at low opacity, so shading shows through.
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlpha(60);
    for (int c = pass.c0; c <= pass.c1; ++c) {
        if (isColumnHidden(c)) continue;
        CellLook& look = pass.Look(r, c);
        look = model_->Look(r + 1, c + 1, pass.view);
        const QRect cell = CellRect(r, c);
        if (look.format.shade) p.fillRect(cell, GridModel::ShadeColor());
        if (pass.sel.Contains(r + 1, c + 1) && !(r == pass.activeRow && c == pass.activeCol))
            p.fillRect(cell, tint);
    }

    // noLineAfter[i] marks view column c0 + i, whose right grid line a spilling text covers.
    std::vector<bool> noLineAfter(static_cast<std::size_t>(pass.Cols()), false);
    std::vector<PlacedText> placed;
    for (const auto& [col, look] : RowTexts(pass, r)) {
        if (look.text.isEmpty() || isColumnHidden(col)) continue;
        placed.push_back(PlaceText(pass, r, col, look, noLineAfter));
    }
    // Texts are drawn after the grid lines, over them.
    if (pass.view.gridLines) PaintGridLines(p, pass, r, noLineAfter);
    for (const PlacedText& t : placed) {
        p.save();
        // Each text is clipped to the columns it may use, within the dirty rect widened by 1
        // pixel.
        p.setClipRect(t.clip.intersected(pass.area.adjusted(-1, -1, 1, 1)));
        p.setFont(t.font);
        p.setPen(t.color);
        p.drawText(t.textRect, t.flags, t.text);
        p.restore();
    }
}

std::vector<std::pair<int, CellLook>> GridView::RowTexts(PaintPass& pass, int r) const {
    const Book& b = model_->book();
    const int cols = model_->columnCount();
    std::vector<std::pair<int, CellLook>> texts;
    // The nearest entry left of the view, whose text may spill into it.
    for (int c = pass.c0 - 1; c >= 0 && c >= pass.c0 - kSpillScan; --c) {
        if (b.GetCellType(r + 1, c + 1) == CellType::Blank) continue;
        texts.emplace_back(c, model_->Look(r + 1, c + 1, pass.view));
        break;
    }
    for (int c = pass.c0; c <= pass.c1; ++c)
        if (!isColumnHidden(c) && !pass.Look(r, c).text.isEmpty())
            texts.emplace_back(c, pass.Look(r, c));
    // And the nearest one right of it.
    for (int c = pass.c1 + 1; c < cols && c <= pass.c1 + kSpillScan; ++c) {
        if (b.GetCellType(r + 1, c + 1) == CellType::Blank) continue;
        texts.emplace_back(c, model_->Look(r + 1, c + 1, pass.view));
        break;
    }
    return texts;
}

GridView::PlacedText GridView::PlaceText(const PaintPass& pass, int r, int col,
                                         const CellLook& look,
                                         std::vector<bool>& noLineAfter) const {
    const QRect cell = CellRect(r, col);
    PlacedText t;
    t.font = ToQFont(look.format.font, pass.view.zoomPercent);
    t.color = ToQColor(look.format.font.color);
    t.text = look.text;
    const Qt::Alignment align = look.QtAlignment();
    const bool wrap = look.format.alignment.wrap;
    t.flags = static_cast<int>(align) | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    t.clip = cell;
    t.textRect = cell.adjusted(pass.pad, 0, -pass.pad, 0);
    const QFontMetrics fm(t.font, viewport());
    const int need = fm.horizontalAdvance(t.text) + 2 * pass.pad;
    // Wrapping texts and texts that fit stay within their cell, pad pixels in from each side.
    if (wrap || need <= cell.width()) return t;

    if (look.kind == CellValue::Kind::Number) {
        // Never cut: a general number loses decimals, one in a format of its own shows #s.
        const int room = cell.width() - 2 * pass.pad;
        t.text = FitNumberText(look.number, t.text, look.format.numberFormat, fm, room);
    } else if (look.kind == CellValue::Kind::Text) {
        const Book& b = model_->book();
        const TextSpill spill =
            SpillText(cell, col, model_->columnCount(), need, pass.pad, align, [&](int c) {
                // A neighbour holding any entry stops the spill. Hidden columns lend no width but
                // are crossed.
                if (b.GetCellType(r + 1, c + 1) != CellType::Blank) return -1;
                return isColumnHidden(c) ? 0 : columnWidth(c);
            });
        const int x1 = columnViewportPosition(spill.first);
        const int x2 = columnViewportPosition(spill.last) + columnWidth(spill.last);
        // The clip spans every gathered column at the row's height.
        t.clip = QRect(x1, cell.top(), x2 - x1, cell.height());
        t.textRect = spill.textRect;
        // Lines between gathered columns are suppressed; the last gathered column keeps its right
        // line.
        for (int c = std::max(spill.first, pass.c0); c < spill.last && c <= pass.c1; ++c)
            noLineAfter[static_cast<std::size_t>(c - pass.c0)] = true;
    }
    return t;
}

// Grid lines at the right and the bottom edge of every cell of the row.
void GridView::PaintGridLines(QPainter& p, const PaintPass& pass, int r,
                              const std::vector<bool>& noLineAfter) const {
    // The bottom line runs at y + h - 1, the row's last pixel, from the pass's first column to the
    // end of its last.
    const int y = rowViewportPosition(r), h = rowHeight(r);
    p.setPen(GridLineColor());
    const int x0 = columnViewportPosition(pass.c0);
    const int xEnd = columnViewportPosition(pass.c1) + columnWidth(pass.c1);
    p.drawLine(x0, y + h - 1, xEnd - 1, y + h - 1);
    for (int c = pass.c0; c <= pass.c1; ++c) {
        // Each visible column gets a right line on its last pixel unless a spilling text covers
        // it.
        if (isColumnHidden(c) || noLineAfter[static_cast<std::size_t>(c - pass.c0)]) continue;
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        p.drawLine(x, y, x, y + h - 1);
    }
}

void GridView::PaintBorders(QPainter& p, PaintPass& pass) const {
    for (int r = pass.r0; r <= pass.r1; ++r) {
        if (rowHeight(r) <= 0) continue;
        for (int c = pass.c0; c <= pass.c1; ++c) {
            if (isColumnHidden(c)) continue;
            const Borders& e = pass.Look(r, c).format.borders;
            if (e.left == BorderNone && e.right == BorderNone && e.top == BorderNone &&
                e.bottom == BorderNone)
                continue;
            const QRect cell = CellRect(r, c);
            // Left and top edges lie one pixel outside the cell, on the neighbour's grid line;
            // right and bottom edges lie on the cell's own grid-line pixel.
            const int x1 = cell.left() - 1, x2 = cell.right();
            const int y1 = cell.top() - 1, y2 = cell.bottom();
            DrawEdge(p, e.left, e.leftColor, QLine(x1, y1, x1, y2), QPoint(-1, 0));
            DrawEdge(p, e.right, e.rightColor, QLine(x2, y1, x2, y2), QPoint(1, 0));
            DrawEdge(p, e.top, e.topColor, QLine(x1, y1, x2, y1), QPoint(0, -1));
            DrawEdge(p, e.bottom, e.bottomColor, QLine(x1, y2, x2, y2), QPoint(0, 1));
        }
    }
}

// The selection's outline and the active cell's frame.
void GridView::PaintSelectionFrame(QPainter& p, const PaintPass& pass) const {
    const int rows = model_->rowCount(), cols = model_->columnCount();
    const CellRange& sel = pass.sel;
    // The selection is cut to the rows and columns the model has, since a whole column reaches the
    // row limit. The indexes become 0-based.
    const int sr1 = std::min(sel.r1, rows) - 1, sr2 = std::min(sel.r2, rows) - 1;
    const int sc1 = std::min(sel.c1, cols) - 1, sc2 = std::min(sel.c2, cols) - 1;
    // Only a selection of more than one cell gets an outline.
    if ((sr1 != sr2 || sc1 != sc2) && sr1 >= 0 && sc1 >= 0) {
        const int x1 = columnViewportPosition(sc1), y1 = rowViewportPosition(sr1);
        const int x2 = columnViewportPosition(sc2) + columnWidth(sc2);
        const int y2 = rowViewportPosition(sr2) + rowHeight(sr2);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1));
        p.setBrush(Qt::NoBrush);
        // The outline lies on the grid lines around the range, one pixel left of and above its
        // first cell.
        p.drawRect(QRect(QPoint(x1 - 1, y1 - 1), QPoint(x2 - 1, y2 - 1)));
    }
    // The active cell gets a 2-pixel dark frame, unless it lies past the model or in a hidden
    // column.
    if (pass.activeRow < rows && pass.activeCol < cols && !isColumnHidden(pass.activeCol)) {
        const QRect cell = CellRect(pass.activeRow, pass.activeCol);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

}  // namespace fundara::ui
