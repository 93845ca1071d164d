#pragma once
// The spreadsheet grid on screen: shows and edits the current sheet of a Book.
//
// The book stays the one owner of the data, the selection and the view settings: the grid
// paints straight from it, and code that selects cells, scrolls (FirstVisibleRow), sets
// widths, heights, labels, zoom, grid lines or headings in the book moves the grid.
//
// Keys (when the grid, not its cell editor, has the focus): typing replaces the active
// cell, F2 or a double click edits it in place, Enter moves down (Shift up), Tab moves right
// (Shift left), arrows move and with Shift extend the selection, Delete clears the
// selection's entries, Ctrl+C / Ctrl+X / Ctrl+V copy, cut and paste through the system
// clipboard as tab-separated text. In the editor Enter and Tab commit and move; Escape
// cancels. An entry is parsed like Book::SetCellEntry.
#include <QAbstractItemDelegate>
#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTableView>
#include <functional>
#include <utility>
#include <vector>

#include "workbook/sheet/Book.h"
#include "workbook/ui/GridModel.h"

class QPainter;

namespace fundara::ui {

// A key reaching the grid. A handler of GridKeyDown consumes it by setting `key` to 0.
struct GridKey {
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;
    void Consume() { key = 0; }
    bool Consumed() const { return key == 0; }
};

// A mouse button event over the grid's cells.
struct GridMouse {
    QEvent::Type type = QEvent::None;  // MouseButtonPress, MouseButtonRelease, MouseButtonDblClick
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
    QPoint pos;        // in the grid's cell area
    QPoint globalPos;  // on the screen
    int row = 0;       // the cell under the mouse, from 1; 0 past the last row or column
    int col = 0;
};

// The text of a number in a cell `room` pixels wide: `shown` (the number in its format) when
// it fits; else, in the general format, the number with fewer decimals or in exponent form;
// else #s. A number is never shown cut.
QString FitNumberText(double value, const QString& shown, const std::string& pattern,
                      const QFontMetrics& fm, int room);

// Where a text `need` pixels wide (its padding included) goes when it is too wide for its cell
// (`cell`, column `col` from 0 of `cols`): it spills over the blank neighbours on the side it is
// not aligned to (a centred text both ways, half on each), as far as it needs, and keeps its
// place against its own cell. freeWidth(c) is the width of column c that may be spilled into
// (0 when hidden), or -1 where a cell holds something and the spill stops.
struct TextSpill {
    int first = 0, last = 0;  // the columns the text covers
    QRect textRect;           // where it is drawn
};
TextSpill SpillText(const QRect& cell, int col, int cols, int need, int pad, Qt::Alignment align,
                    const std::function<int(int)>& freeWidth);

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    // Shows the current sheet of `book` (nullptr shows nothing). The book must outlive the
    // grid or be taken away with SetBook(nullptr) first.
    void SetBook(Book* book);
    Book* book() const;
    GridModel* gridModel() const { return model_; }

    // The width of a column and the height of a row in pixels at the sheet's zoom.
    int ColumnPixels(int col) const;
    int RowPixels(int row) const;
    // The font of a cell at the sheet's zoom.
    QFont CellFont(int row, int col) const;
    // Applies the book's widths, heights, zoom, headings and grid lines now (they follow
    // the book by themselves; row heights a moment after a change of the sheet's layout).
    void SyncLayout();
    // Opens the in-place editor on the active cell with its entry (F2), or with `text`
    // in place of it (typing).
    void EditActiveCell();
    void EditActiveCell(const QString& text);
    bool IsEditing() const { return state() == EditingState; }
    // Commits an open editor; false when the entry was refused (the editor is open again).
    bool FinishEditing();

    // The colour the cells are painted on (BackgroundColor; white unless set).
    void SetBackgroundColor(const QColor& color);
    QColor BackgroundColor() const { return background_; }

    // A copy, cut or paste that failed goes to `handler` with the reason, in place of the
    // grid's own message; an empty handler restores that message.
    enum class ClipboardCommand { Copy, Cut, Paste };
    using ClipboardFailure = std::function<void(ClipboardCommand, const std::string& reason)>;
    void SetClipboardFailure(ClipboardFailure handler) { clipboardFailure_ = std::move(handler); }

public slots:
    void Copy();
    void Cut();
    void Paste();
    void selectAll() override;

signals:
    // A right button press on cell (row, col).
    void CellRightClick(int row, int col, QPoint globalPos);
    // A mouse button released over the cells.
    void GridMouseUp(const fundara::ui::GridMouse& mouse);
    // A mouse button pressed, released or double-clicked over the cells.
    void GridMouseEvent(const fundara::ui::GridMouse& mouse);
    // A key pressed in the grid, before the grid acts on it; connect directly (the handler
    // consumes the key through the reference).
    void GridKeyDown(fundara::ui::GridKey& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    struct Cell {
        int row = 0, col = 0;
    };

    void OnBookSelection();
    void OnBookStructure(bool sheetSwitched);
    void SyncColumns();
    void ScheduleRowHeights();
    void ApplyRowHeights();
    void SyncCurrentIndex();
    void ScrollToTopLeft(int row, int col);
    void WriteFirstVisible();
    void EditCell(int row, int col, const QString* text);
    QRect CellRect(int row0, int col0) const;  // from 0
    struct PaintPass;
    struct PlacedText;
    void PaintCells(QPainter& p, const QRect& area);
    void PaintRow(QPainter& p, PaintPass& pass, int r);
    // The texts of a row: the cells in view and the nearest entries on either side, whose
    // texts may spill into view.
    std::vector<std::pair<int, CellLook>> RowTexts(PaintPass& pass, int r) const;
    // A text placed in its cell, fitted or spilled when too wide; marks the grid lines it
    // covers in noLineAfter.
    PlacedText PlaceText(const PaintPass& pass, int r, int col, const CellLook& look,
                         std::vector<bool>& noLineAfter) const;
    void PaintGridLines(QPainter& p, const PaintPass& pass, int r,
                        const std::vector<bool>& noLineAfter) const;
    void PaintBorders(QPainter& p, PaintPass& pass) const;
    void PaintSelectionFrame(QPainter& p, const PaintPass& pass) const;

    // Selection changes made by the user, written into the book.
    void SelectCell(int row, int col);
    void ExtendTo(int row, int col);
    void MoveActive(int dRows, int dCols);
    void ExtendBy(int dRows, int dCols);
    int NextVisibleCol(int col, int step) const;
    int PageRows() const;
    Cell CellAt(const QPoint& pos) const;
    void EmitMouse(QMouseEvent* event);
    void ShowError(const std::string& message);
    // Puts the selection on the clipboard; false (after a message) when it cannot.
    bool CopySelection(ClipboardCommand command);
    void ClipboardFailed(ClipboardCommand command, const std::string& reason);

    GridModel* model_ = nullptr;
    ClipboardFailure clipboardFailure_;
    QColor background_ = Qt::white;
    int writing_ = 0;          // the book is being changed by the grid itself
    Cell anchor_{1, 1};        // where an extended selection started
    Cell end_{1, 1};           // its moving corner
    CellRange lastSelection_;  // the book's selection the grid last saw
    int lastFirstRow_ = 1;     // the book's first visible cell the grid last saw
    int lastFirstCol_ = 1;
    bool dragging_ = false;
    bool syncingCurrent_ = false;  // the grid moves its current index to the book's
    bool rowHeightsPending_ = false;
    bool layoutPending_ = false;  // the book's layout changed while the grid was hidden
    int zoomApplied_ = 0;
    QPersistentModelIndex editIndex_;  // the cell of the open editor
    QString editEntry_;                // its entry when the editor opened
    struct Rejected {
        bool pending = false;
        int row = 0, col = 0;
        QString text;
        std::string message;
    } rejected_;
};

}  // namespace fundara::ui
