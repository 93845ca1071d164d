#pragma once
// Item model over the current sheet of a Book. The book keeps the data; the model only
// reads it and turns the book's change notices into the model's signals.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <string>

#include "workbook/sheet/Book.h"

namespace fundara::ui {

// Lengths in twips (1/1440 inch) on a screen of `dpi` dots per inch at a zoom in percent:
// pixels = twips × dpi / 1440 × zoom / 100, rounded to the nearest pixel. The one
// conversion of column widths (ColumnWidthTwips, 1/256 of a fixed character width) and
// row heights to the screen.
int TwipsToPixels(int twips, double dpi, int zoomPercent = 100);
int PixelsToTwips(int pixels, double dpi, int zoomPercent = 100);

// A book colour (0x00BBGGRR) as a Qt colour.
QColor ToQColor(Color color);
// A cell font at a zoom; the size of `font` is in 1/20 of a point.
QFont ToQFont(const Font& font, int zoomPercent = 100);
// A heading label for display: CR LF, CR and LF each end a line ("Case\r\n" shows two lines).
QString HeadingText(const std::string& label);

// What one cell shows.
struct CellLook {
    QString text;  // its value in its number format, as the sheet's view settings ask
    CellFormat format;
    CellValue::Kind kind = CellValue::Kind::Blank;  // the kind of what it shows
    double number = 0;                              // the value of a number
    bool hasEntry = false;                          // not a blank cell
    // The alignment in Qt terms (a general alignment puts numbers right, texts left,
    // logicals and errors in the centre).
    Qt::Alignment QtAlignment() const;
};

class GridModel : public QAbstractTableModel, private BookListener {
    Q_OBJECT
public:
    // Rows shown beyond the last used row, the active cell and the first visible row.
    static constexpr int kRowMargin = 100;
    // The background of a shaded cell.
    static QColor ShadeColor() { return QColor(0xD9, 0xD9, 0xD9); }

    // The book must outlive the model.
    explicit GridModel(Book& book, QObject* parent = nullptr);
    ~GridModel() override;

    Book& book() const { return *book_; }
    // The book shown, or null once it is gone.
    Book* BookOrNull() const { return book_; }
    // The sheet shown: always the book's current sheet.
    int sheet() const { return sheet_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole the shown text, EditRole the entry as typed, FontRole, ForegroundRole
    // (font colour), BackgroundRole (shading), TextAlignmentRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Custom heading labels, else A, B, ... and 1, 2, ...
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole: parsed like a typed entry; false when the book refuses it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The look of cell (row, col) of the current sheet, from 1.
    CellLook Look(int row, int col) const;
    CellLook Look(int row, int col, const ViewSettings& view) const;
    // Parses `entry` like typed input into cell (row, col); fails with FundaraError.
    void SetEntry(int row, int col, const QString& entry);
    // Shows at least `rows` rows (never more than the sheet's row limit).
    void EnsureRows(int rows);

    // Holds the model still while code walks the book's sheets without showing them (a
    // measure of every sheet, a zoom set on each): the book's notices meanwhile are not
    // followed one by one, so the view does not lay out every sheet passed; when the last hold
    // ends, the model follows the book once, as after a change of its structure, if any
    // notice came. Nothing may paint the grid or run the event loop while a hold lasts.
    class NoticeHold {
    public:
        explicit NoticeHold(GridModel* model);  // null holds nothing
        ~NoticeHold();
        NoticeHold(const NoticeHold&) = delete;
        NoticeHold& operator=(const NoticeHold&) = delete;

    private:
        QPointer<GridModel> model_;
    };

signals:
    // The book's selection, active cell or first visible cell changed (the rows shown
    // already include the new selection).
    void BookSelectionChanged();
    // Widths, heights, labels, view settings, the sheet shown or the whole book changed;
    // `sheetSwitched` when another sheet is shown now (another current sheet, the shown
    // one deleted or renamed), not when sheets before it come or go.
    void BookStructureChanged(bool sheetSwitched);
    // The book is gone; the model no longer reads it and the view must drop the model.
    void BookGone();

private:
    void cellsChanged(int sheet, int r1, int c1, int r2, int c2) override;
    void selectionChanged() override;
    void structureChanged() override;
    void bookDestroyed() override;

    // True when a hold keeps the notice from being followed now.
    bool Held();
    int WantedRows() const;
    void SetCounts(int rows, int cols);
    void RefreshAll(bool keepRows);

    Book* book_;
    int sheet_ = 1;
    std::string sheetName_;  // names are unique in a book: another name is another sheet
    int rows_ = 0;
    int cols_ = 0;
    int holds_ = 0;
    bool missed_ = false;  // a notice came during a hold
};

}  // namespace fundara::ui
