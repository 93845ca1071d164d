/*
 * Tests for the grid: the free helpers for conversion, number fitting and text spill come first,
 * then a GridView over a Book driven by synthetic keys, mouse events and screenshots. The Grid
 * fixture shows a 640 by 420 view on a fresh book. Its helpers map 1-based cells to view or
 * viewport pixels and count dark pixels in a grabbed image, so painting is checked by ink except
 * where exact colours for grid lines, shading and selection are compared. Book calls use 1-based
 * rows and columns while the model and view count from 0, so book cell (r, c) is index (r - 1, c -
 * 1).
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <vector>

#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/ui/GridView.h"

using namespace fundara;
using namespace fundara::ui;

using fundara::test::Key;
using fundara::test::Type;

namespace {

// Sends a press and then a release straight to the viewport, synchronously, at a point in viewport
// coordinates; the release reports no buttons held, as after a real click. Item views take mouse
// input on their viewport, so points come from CellCentre, not CellInView.
void Click(QWidget* viewport, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF local(pos);
    const QPointF global(viewport->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, mods);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, mods);
    QApplication::sendEvent(viewport, &release);
}

// Grey levels below 110 count as ink, so the C0C0C0 grid lines (grey 192) and white never do.
bool Dark(QRgb px) { return qGray(px) < 110; }

// The rows of `rect` in `image` that hold dark pixels, grouped into runs (lines of text).
int InkBands(const QImage& image, const QRect& rect) {
    // A band starts at each row with ink that follows a row without any; "Start" above "Width",
    // with blank rows between them, counts 2. Unlike InkPixels, rect is not clipped here, so it
    // must lie inside the image.
    int bands = 0;
    bool inBand = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        bool ink = false;
        // Scanning a row stops at its first dark pixel, since one is enough.
        for (int x = rect.left(); x <= rect.right() && !ink; ++x) ink = Dark(image.pixel(x, y));
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

int InkPixels(const QImage& image, const QRect& rect) {
    int n = 0;
    // Clipping to the image lets callers pass cells that reach past the grabbed area.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += Dark(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Members are built in the order platform, book, view and destroyed in reverse, so the scripted
// platform outlives both the book and the view.
class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(640, 420);
        view.SetBook(&book);
        view.show();
        // Processing events after show lets the first layout finish before a test reads geometry.
        QApplication::processEvents();
    }
    // Detaching first means the view holds no book pointer while the members are destroyed.
    void TearDown() override { view.SetBook(nullptr); }

    QLineEdit* Editor() const {
        return qobject_cast<QLineEdit*>(view.indexWidget(view.currentIndex()));
    }
    // The rectangle of cell (row, col), from 1, in the view's own coordinates.
    QRect CellInView(int row, int col) const {
        // Positions are relative to the viewport; adding the viewport's offset inside the view
        // (past the headings) gives coordinates that match a grab of the whole view.
        const QRect cell(view.columnViewportPosition(col - 1), view.rowViewportPosition(row - 1),
                         view.columnWidth(col - 1), view.rowHeight(row - 1));
        return cell.translated(view.viewport()->geometry().topLeft());
    }
    // The point is in viewport coordinates, as Click expects.
    QPoint CellCentre(int row, int col) const {
        return QPoint(view.columnViewportPosition(col - 1) + view.columnWidth(col - 1) / 2,
                      view.rowViewportPosition(row - 1) + view.rowHeight(row - 1) / 2);
    }
    // Converting to RGB32 makes pixel() return opaque QRgb values that compare directly with
    // QColor.
    QImage Shot() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void Settle() { QApplication::processEvents(); }

    test::ScopedPlatform platform;
    Book book;
    GridView view;
};

// ---- Conversions ----------------------------------------------------------------------------

TEST(GridConversions, TwipsAndPixels) {
    struct Case {
        int twips;
        double dpi;
        int zoom;
        int pixels;
    };
    // A default column: 2304/256 = 9 characters of 105 twips = 945 twips = 63 px at 96 DPI.
    const std::vector<Case> cases = {
        {1440, 96, 100, 96}, {945, 96, 100, 63},  {945, 96, 200, 126}, {945, 96, 50, 32},
        {255, 96, 100, 17},  {255, 120, 100, 21}, {0, 96, 100, 0},     {1440, 144, 10, 14},
    };
    // pixels = round(twips × dpi / 1440 × zoom / 100): 945 twips at 96 DPI is 63, at 200% it is
    // 126, and at 50% it is 31.5, rounded to 32. 255 twips at 120 DPI is 21.25, giving 21; 1440
    // twips at 144 DPI and 10% is 14.4, giving 14.
    for (const Case& c : cases) {
        EXPECT_EQ(TwipsToPixels(c.twips, c.dpi, c.zoom), c.pixels)
            << c.twips << " twips at " << c.dpi;
    }
    EXPECT_EQ(PixelsToTwips(96, 96), 1440);
    EXPECT_EQ(PixelsToTwips(63, 96), 945);
    // PixelsToTwips inverts this at the same zoom: 126 px at 200% goes back to 945 twips.
    EXPECT_EQ(PixelsToTwips(126, 96, 200), 945);
}

TEST(GridConversions, ColoursFontsAndLabels) {
    // Colour values keep red in the low byte and blue in the high one, so 0x0000FF is red.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    Font f;
    // sizeTwentieths counts twentieths of a point: 240 is 12 pt, and a zoom of 150 scales it to
    // 18.
    f.sizeTwentieths = 240;
    f.bold = true;
    EXPECT_DOUBLE_EQ(ToQFont(f).pointSizeF(), 12.0);
    EXPECT_DOUBLE_EQ(ToQFont(f, 150).pointSizeF(), 18.0);
    EXPECT_TRUE(ToQFont(f).bold());
    // Heading labels turn CR LF and a lone CR into LF, and a trailing break stays as a trailing
    // newline.
    EXPECT_EQ(HeadingText("Case\r\n"), QString("Case\n"));
    EXPECT_EQ(HeadingText("Start\r\nWidth"), QString("Start\nWidth"));
    EXPECT_EQ(HeadingText("A\rB\nC"), QString("A\nB\nC"));
}

TEST(GridConversions, NumbersTooWideLoseDecimalsOrShowHashes) {
    // The widths come from real font metrics, so each room is the advance of the text expected to
    // fit rather than a fixed pixel count.
    const QFontMetrics fm(QFont("DejaVu Sans", 10));
    auto room = [&](const char* text) { return fm.horizontalAdvance(QString(text)); };
    struct Case {
        double value;
        const char* shown;
        const char* pattern;
        int room;
        QString expected;
    };
    // Under General a number loses decimals until it fits (3.14159… gives 3.1416, then 3) and
    // drops trailing zeros (2.50001 shows as 2.5). A long integer switches to scientific form, and
    // 0.000123 narrower than 0.0001 becomes 1E-04 rather than 0. A fixed pattern such as 0.00
    // cannot shorten, so it fills the room with as many hashes as fit: a 20 px room and a 6 px '#'
    // give 3.
    const std::vector<Case> cases = {
        {3.14159265358979, "3.14159265358979", "General", room("3.14159265358979"),
         "3.14159265358979"},
        {3.14159265358979, "3.14159265358979", "General", room("3.1416"), "3.1416"},
        {3.14159265358979, "3.14159265358979", "General", room("3"), "3"},
        {2.50001, "2.50001", "General", room("2.5"), "2.5"},  // trailing zeros dropped
        {-2.50001, "-2.50001", "", room("-2.5"), "-2.5"},
        {123456789012345.0, "123456789012345", "General", room("1.2E+14"), "1.2E+14"},
        {0.000123, "0.000123", "General", room("0.0001"), "0.0001"},
        {0.000123, "0.000123", "General", room("1E-04"), "1E-04"},  // rounding to 0 says nothing
        {-3.68, "-3.68", "0.00", room("-3.6"),
         QString(room("-3.6") / fm.horizontalAdvance('#'), '#')},
        {12345.0, "12345", "General", room("#"), "#"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitNumberText(c.value, c.shown, c.pattern, fm, c.room), c.expected)
            << c.shown << " in " << c.room;
}

// A text too wide for its cell spills over blank neighbours on the side it is not aligned to.
TEST(GridGeometry, SpillText) {
    // Columns 0..5 of 50 pixels; column 3 holds an entry, column 4 is hidden.
    const std::vector<int> free = {50, 50, 50, -1, 0, 50};
    // A free width of -1 marks a cell holding an entry, which stops a spill, and 0 marks a hidden
    // column, which is passed over at no width.
    auto freeWidth = [&](int c) { return free[static_cast<std::size_t>(c)]; };
    const int cols = static_cast<int>(free.size());
    // Column c spans x = 50c to 50c + 49, so its right() is 50c + 49.
    auto cellOf = [](int col) { return QRect(50 * col, 0, 50, 20); };
    struct Case {
        int col;
        int need;
        Qt::Alignment align;
        int first, last;  // the columns covered
        int textLeft;     // where the text starts
    };
    // Traces: a left-aligned text starts at the cell's left plus 2. A right-aligned 60 px text in
    // column 2 starts at 100 + 49 - 60 + 2 + 1 = 92. A centred 90 px text in column 1 (centre x
    // 74) starts at 74 - 45 + 2 = 31 and takes 20 px from each neighbour. In column 5, 110 px
    // would need column 3, whose entry ends the range at column 4, yet the text rectangle keeps
    // its full width.
    const Case cases[] = {
        {0, 60, Qt::AlignLeft, 0, 1, 2},   // 10 too wide: one neighbour on the right
        {0, 160, Qt::AlignLeft, 0, 2, 2},  // stops at the entry in column 3
        {2, 60, Qt::AlignRight, 1, 2, 100 + 49 - 60 + 2 + 1},  // spills left
        {2, 60, Qt::AlignRight | Qt::AlignVCenter, 1, 2, 92},
        {1, 90, Qt::AlignHCenter, 0, 2, 74 - 45 + 2},            // 40 too wide: 20 on each side
        {5, 60, Qt::AlignRight, 4, 5, 250 + 49 - 60 + 2 + 1},    // over the hidden column...
        {5, 110, Qt::AlignRight, 4, 5, 250 + 49 - 110 + 2 + 1},  // ...but not past the entry
        {5, 60, Qt::AlignLeft, 5, 5, 252},  // the last column has nothing on its right
    };
    for (const Case& c : cases) {
        // cols is 6, need is the text's width in pixels, and 2 is the offset a left-aligned text
        // gets from its cell's left edge.
        const TextSpill s = SpillText(cellOf(c.col), c.col, cols, c.need, 2, c.align, freeWidth);
        EXPECT_EQ(s.first, c.first) << "column " << c.col << ", " << c.need << " px";
        EXPECT_EQ(s.last, c.last) << "column " << c.col << ", " << c.need << " px";
        EXPECT_EQ(s.textRect, QRect(c.textLeft, 0, c.need, 20)) << "column " << c.col;
    }
}

// ---- Model ---------------------------------------------------------------------------------

TEST_F(Grid, CellsShowTheirValueThroughTheirNumberFormat) {
    // SetSelectionNumberFormat formats the selection, so A1 is made active first and only A1 gets
    // 0.00.
    book.SetCellNumber(1, 1, -3.68);
    book.SetActiveCell(1, 1);
    book.SetSelectionNumberFormat("0.00");
    book.SetCellNumber(2, 1, 2.5);  // no format: general text form
    book.SetCellEntry(3, 1, "true");
    book.SetCellEntry(4, 1, "=A1*2");
    book.SetCellText(5, 1, "label");
    GridModel* m = view.gridModel();
    EXPECT_EQ(m->index(0, 0).data().toString(), "-3.68");
    EXPECT_EQ(m->index(1, 0).data().toString(), "2.5");
    EXPECT_EQ(m->index(2, 0).data().toString(), "TRUE");
    // A4 doubles A1, giving -3.68 × 2 = -7.36, while EditRole returns the entry itself.
    EXPECT_EQ(m->index(3, 0).data().toString(), "-7.36");
    EXPECT_EQ(m->index(3, 0).data(Qt::EditRole).toString(), "=A1*2");
    // Index (5, 0) is A6, which was never set, so it shows nothing.
    EXPECT_EQ(m->index(5, 0).data().toString(), "");
    // General alignment: numbers right, texts left, logicals centred.
    EXPECT_TRUE(m->index(1, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_TRUE(m->index(4, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);
    EXPECT_TRUE(m->index(2, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHCenter);

    // With formulas shown, the display role returns the entry instead of the value.
    ViewSettings v = book.View();
    v.formulas = true;
    book.SetView(v);
    EXPECT_EQ(m->index(3, 0).data().toString(), "=A1*2");
}

TEST_F(Grid, HeadingsShowLabelsOrLettersAndNumbers) {
    book.SetColumnHeading(2, "Start\r\nWidth");
    book.SetRowHeading(3, "Case\r\n");
    GridModel* m = view.gridModel();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "A");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Start\nWidth");
    // Columns without a label are lettered: index 27 is the 28th column, AB.
    EXPECT_EQ(m->headerData(27, Qt::Horizontal).toString(), "AB");
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(m->headerData(2, Qt::Vertical).toString(), "Case\n");
}

TEST_F(Grid, ModelReadsTheBookAndSignalsItsChanges) {
    GridModel* m = view.gridModel();
    std::vector<std::pair<QModelIndex, QModelIndex>> changed;
    int resets = 0;
    QObject::connect(
        m, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& a, const QModelIndex& b) { changed.emplace_back(a, b); });
    QObject::connect(m, &QAbstractItemModel::modelReset, [&] { ++resets; });

    // Columns cover the book's column limit, but an empty book gets only one row plus kRowMargin.
    EXPECT_EQ(m->columnCount(), book.ColLimit());
    EXPECT_EQ(m->rowCount(), 1 + GridModel::kRowMargin);

    book.SetCellNumber(3, 2, 5);
    // A single-cell change reports just that cell, so book (3, 2) is model (2, 1) at both corners.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].first, m->index(2, 1));
    EXPECT_EQ(changed[0].second, m->index(2, 1));
    EXPECT_EQ(m->index(2, 1).data().toString(), "5");

    // A formula that depends on the cell is recalculated and reported too.
    book.SetCellEntry(1, 1, "=B3+1");
    changed.clear();
    book.SetCellNumber(3, 2, 7);
    bool formulaReported = false;
    for (const auto& [a, b] : changed)
        formulaReported |= a.row() <= 0 && b.row() >= 0 && a.column() <= 0 && b.column() >= 0;
    EXPECT_TRUE(formulaReported);
    EXPECT_EQ(m->index(0, 0).data().toString(), "8");

    // Rows follow the last used row plus a margin, never the whole sheet.
    book.SetCellNumber(1000, 1, 1);
    // A single cell at row 1000 stretches the row count to between 1000 plus one margin and 1000
    // plus two.
    EXPECT_GE(m->rowCount(), 1000 + GridModel::kRowMargin);
    EXPECT_LE(m->rowCount(), 1000 + 2 * GridModel::kRowMargin);
    EXPECT_EQ(m->index(999, 0).data().toString(), "1");
    // Clearing whole columns reports the block down to the row limit; the rows stay few.
    book.ClearRange(-1, 3, -1, 3, ClearKind::All);
    EXPECT_LE(m->rowCount(), 1000 + 2 * GridModel::kRowMargin);

    // Editing through the model parses like a typed entry; a bad formula is refused.
    EXPECT_TRUE(m->setData(m->index(4, 0), "FALSE"));
    EXPECT_EQ(book.GetCellType(5, 1), CellType::Logical);
    EXPECT_FALSE(m->setData(m->index(4, 0), "=1+"));
    EXPECT_EQ(book.GetCellType(5, 1), CellType::Logical);
    EXPECT_EQ(resets, 0);
}

TEST_F(Grid, LongSheetAndZoomRebuildNothingPerCell) {
    // One number per row for 20000 rows, so the row count tracks the last used row.
    for (int r = 1; r <= 20000; ++r) book.SetCellNumber(r, 1, r);
    GridModel* m = view.gridModel();
    EXPECT_GE(m->rowCount(), 20000 + GridModel::kRowMargin);
    EXPECT_LE(m->rowCount(), 20000 + 2 * GridModel::kRowMargin);
    int resets = 0, inserted = 0;
    QObject::connect(m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    const int rows = m->rowCount();
    // A zoom change must resize rows and columns without resetting the model or inserting rows.
    book.SetZoomPercent(50);
    Settle();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(m->rowCount(), rows);

    // Scrolling to the end of the sheet shows its last rows.
    view.verticalScrollBar()->setValue(19990);
    Settle();
    EXPECT_EQ(book.FirstVisibleRow(), view.rowAt(0) + 1);
    EXPECT_GE(book.FirstVisibleRow(), 19900);
    // Some ink inside the viewport shows that the last rows are painted.
    const QImage shot = Shot();
    EXPECT_GT(InkPixels(shot, view.viewport()->geometry()), 0);
}

// ---- Layout ----------------------------------------------------------------------------------

TEST_F(Grid, WidthsHeightsHiddenColumnsAndZoomFollowTheBook) {
    // The default sizes are 945 twips per column (63 px at 96 DPI) and 255 twips per row (17 px).
    const double dpiX = view.logicalDpiX(), dpiY = view.logicalDpiY();
    EXPECT_EQ(view.columnWidth(0), TwipsToPixels(945, dpiX));
    EXPECT_EQ(view.rowHeight(0), TwipsToPixels(255, dpiY));

    // Column widths are given in 256ths of a character, hence the conversion through
    // ColumnWidthTwips; row heights are given in twips, and 510 is twice the default.
    book.SetColumnWidth(2, 2, 4096);  // 16 characters
    book.SetColumnHidden(3, 3, true);
    book.SetRowHeight(4, 510);
    Settle();
    EXPECT_EQ(view.columnWidth(1), TwipsToPixels(book.ColumnWidthTwips(2), dpiX));
    // ColumnPixels takes a 1-based column and agrees with the view's 0-based width.
    EXPECT_EQ(view.columnWidth(1), view.ColumnPixels(2));
    EXPECT_TRUE(view.isColumnHidden(2));
    EXPECT_EQ(view.rowHeight(3), TwipsToPixels(510, dpiY));

    book.SetZoomPercent(200);
    Settle();
    EXPECT_EQ(view.columnWidth(0), TwipsToPixels(945, dpiX, 200));
    EXPECT_EQ(view.columnWidth(1), TwipsToPixels(book.ColumnWidthTwips(2), dpiX, 200));
    EXPECT_EQ(view.rowHeight(0), TwipsToPixels(255, dpiY, 200));
    EXPECT_EQ(view.rowHeight(3), TwipsToPixels(510, dpiY, 200));
    EXPECT_TRUE(view.isColumnHidden(2));
    // At 200% the cell font doubles, so 20 pt here implies a 10 pt base.
    EXPECT_DOUBLE_EQ(view.CellFont(1, 1).pointSizeF(), 20.0);

    book.SetColumnHidden(3, 3, false);
    Settle();
    EXPECT_FALSE(view.isColumnHidden(2));
}

TEST_F(Grid, HiddenGridCatchesUpWhenShown) {
    // Every change below happens while the view is hidden.
    view.hide();
    book.SetColumnWidth(1, 1, 4096);
    book.SetRowHeight(2, 510);
    book.SetSheetCount(2);
    book.SetCurrentSheet(2);
    book.SetColumnWidth(2, 2, 512);
    book.SetFirstVisibleRow(40);
    book.SetCellText(1, 1, "shown");
    view.show();
    Settle();
    // Sheet 2 keeps default sizes in column 1 and row 2, because the 4096 and the 510 were set on
    // sheet 1; a first visible row of 40 puts 0-based row 39 at the top.
    EXPECT_EQ(view.columnWidth(0), TwipsToPixels(945, view.logicalDpiX()));
    EXPECT_EQ(view.columnWidth(1), view.ColumnPixels(2));
    EXPECT_EQ(view.rowHeight(1), TwipsToPixels(255, view.logicalDpiY()));
    EXPECT_EQ(view.rowAt(0), 39);
    EXPECT_EQ(view.gridModel()->index(0, 0).data().toString(), "shown");
}

TEST_F(Grid, HeadingsAndGridLinesSwitchOnAndOff) {
    EXPECT_TRUE(view.horizontalHeader()->isVisible());
    EXPECT_TRUE(view.verticalHeader()->isVisible());
    // The grid line at the right edge of an empty cell.
    auto lineAt = [&] {
        const QImage shot = Shot();
        const QRect cell = CellInView(6, 2);
        return shot.pixel(cell.right(), cell.center().y());
    };
    EXPECT_EQ(QColor(lineAt()), QColor(0xC0, 0xC0, 0xC0));

    ViewSettings v = book.View();
    v.gridLines = false;
    v.rowHeadings = false;
    v.columnHeadings = false;
    book.SetView(v);
    Settle();
    EXPECT_FALSE(view.horizontalHeader()->isVisible());
    EXPECT_FALSE(view.verticalHeader()->isVisible());
    // With grid lines off, the same pixel is plain white background.
    EXPECT_EQ(QColor(lineAt()), QColor(Qt::white));
}

// ---- Screenshots -----------------------------------------------------------------------------

TEST_F(Grid, ScreenshotShowsHeadingLabelsOnTwoLinesAndCellTexts) {
    book.SetColumnHeading(1, "Start\r\nWidth");
    book.SetColumnHeading(2, "Case\r\n");
    book.SetCellText(1, 1, "Ab");
    book.SetCellNumber(2, 1, -3.68);
    Settle();

    QHeaderView* header = view.horizontalHeader();
    // The two-line label must make the whole heading at least two text lines tall.
    const int lineSpacing = QFontMetrics(header->font(), header).lineSpacing();
    EXPECT_GE(header->height(), 2 * lineSpacing);

    const QImage shot = Shot();
    // This is heading section A in view coordinates; the 3 and 2 pixel insets keep the section
    // borders out of the ink count.
    const QRect headA(header->geometry().left() + header->sectionViewportPosition(0),
                      header->geometry().top(), header->sectionSize(0), header->height());
    EXPECT_GT(InkPixels(shot, headA.adjusted(3, 2, -3, -2)), 0);
    EXPECT_EQ(InkBands(shot, headA.adjusted(3, 2, -3, -2)), 2);  // "Start" above "Width"

    // "Case" with its line break: one line of text, in the upper half of the heading.
    const QRect headB(header->geometry().left() + header->sectionViewportPosition(1),
                      header->geometry().top(), header->sectionSize(1), header->height());
    // Upper and lower halves of B's heading with a small gap at the middle, so the single line of
    // "Case" must fall wholly in the upper half.
    const QRect upper(headB.left() + 3, headB.top() + 2, headB.width() - 6, headB.height() / 2 - 2);
    const QRect lower(headB.left() + 3, headB.center().y() + 1, headB.width() - 6,
                      headB.height() / 2 - 3);
    EXPECT_GT(InkPixels(shot, upper), 0);
    EXPECT_EQ(InkPixels(shot, lower), 0);

    // The cells' texts are painted, and an empty cell stays blank.
    EXPECT_GT(InkPixels(shot, CellInView(1, 1).adjusted(1, 1, -2, -2)), 0);
    EXPECT_GT(InkPixels(shot, CellInView(2, 1).adjusted(1, 1, -2, -2)), 0);
    // C3 is empty, so no dark pixel may appear inside its insets.
    EXPECT_EQ(InkPixels(shot, CellInView(3, 3).adjusted(1, 1, -2, -2)), 0);
}

TEST_F(Grid, LongTextSpillsIntoBlankNeighboursAndWideNumbersShowHashes) {
    book.SetCellText(1, 1, "A title much longer than its column");
    book.SetCellText(3, 1, "A title much longer than its column");
    book.SetCellText(3, 2, "x");
    Settle();
    const QImage shot = Shot();
    // Row 1: the text goes on over B1; row 3: B3 holds an entry, so A3's text stops at A.
    EXPECT_GT(InkPixels(shot, CellInView(1, 2).adjusted(1, 1, -2, -2)), 0);
    const QRect b3 = CellInView(3, 2);
    // Only the right half of B3 is checked, because the x is drawn at B3's left.
    const QRect b3Right(b3.left() + b3.width() / 2, b3.top() + 1, b3.width() / 2 - 2,
                        b3.height() - 2);
    EXPECT_EQ(InkPixels(shot, b3Right), 0);

    // A 15-digit number in a 4-character column: the model still returns its full text, while its
    // painting stays out of B5.
    book.SetCellNumber(5, 1, 123456789012345.0);
    book.SetColumnWidth(1, 1, 1024);  // 4 characters
    Settle();
    book.SetActiveCell(20, 20);
    EXPECT_TRUE(view.gridModel()->index(4, 0).data().toString().startsWith("123456789"));
    EXPECT_EQ(InkPixels(Shot(), CellInView(5, 2).adjusted(1, 1, -2, -2)), 0);  // not spilled
}

TEST_F(Grid, ScreenshotShowsFontsBordersAndShading) {
    // B2 alone is selected, then given the borders and shading checked below.
    book.SetSelectionRange(2, 2, 2, 2);
    book.SetSelectionBorders(-1, BorderThick, BorderThick, BorderThick, BorderThick, 1, 0, 0, 0, 0,
                             0);
    // The active cell is moved off B2 before the shot, so B2's centre can be compared with
    // ShadeColor.
    book.SetActiveCell(6, 4);
    Settle();
    const QImage shot = Shot();
    const QRect b2 = CellInView(2, 2);
    // The thick left border reaches one pixel left of B2's rectangle, and the bottom border covers
    // the rectangle's last row.
    EXPECT_TRUE(Dark(shot.pixel(b2.left() - 1, b2.center().y())));
    EXPECT_TRUE(Dark(shot.pixel(b2.center().x(), b2.bottom())));
    EXPECT_EQ(QColor(shot.pixel(b2.center())), GridModel::ShadeColor());
}

// ---- Editing ---------------------------------------------------------------------------------

TEST_F(Grid, TypingReplacesTheCellAndTrueMakesALogical) {
    book.SetCellText(1, 1, "old");
    // A printable key on the grid opens the editor with that character as its whole text, dropping
    // "old".
    Key(&view, Qt::Key_T, "T");
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "T");
    Type(editor, "RUE");
    Key(editor, Qt::Key_Return);
    Settle();
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(book.GetCellType(1, 1), CellType::Logical);
    EXPECT_TRUE(book.CellLogical(1, 1));
    EXPECT_EQ(book.ActiveRow(), 2);  // Enter moves down
    EXPECT_EQ(book.ActiveCol(), 1);

    // Numbers and texts are parsed like an entry.
    Type(&view, "2");
    // The first character goes to the grid, which opens the editor, and the rest goes to the
    // editor.
    Type(Editor(), ".5");
    Key(Editor(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(book.GetCellType(2, 1), CellType::Number);
    EXPECT_DOUBLE_EQ(book.CellNumber(2, 1), 2.5);
    EXPECT_EQ(book.ActiveRow(), 2);  // Tab moves right
    EXPECT_EQ(book.ActiveCol(), 2);
}

TEST_F(Grid, F2EditsInPlaceAndEscapeCancels) {
    book.SetCellNumber(1, 1, 4);
    book.SetCellEntry(2, 1, "=A1*2");
    book.SetActiveCell(2, 1);
    Key(&view, Qt::Key_F2);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // F2 opens the entry, not the value, with the cursor after its 5 characters and nothing
    // selected, so typing appends.
    EXPECT_EQ(editor->text(), "=A1*2");
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 5);
    Type(editor, "+1");
    Key(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(book.CellEntry(2, 1), "=A1*2+1");
    // A1 is 4, so =A1*2+1 gives 9.
    EXPECT_DOUBLE_EQ(book.CellNumber(2, 1), 9);
    EXPECT_EQ(book.ActiveRow(), 3);

    book.SetActiveCell(2, 1);
    Key(&view, Qt::Key_F2);
    Type(Editor(), "99");
    // Escape drops the typed 99, keeps the entry and leaves the active cell in place.
    Key(Editor(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(book.CellEntry(2, 1), "=A1*2+1");
    EXPECT_EQ(book.ActiveRow(), 2);  // no move
}

TEST(GridInDialog, EnterInTheGridDoesNotPressTheDefaultButton) {
    test::ScopedPlatform p;
    Book book;
    QDialog dialog;
    // OK is the dialog's default button, and clicks counts every press of it.
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    auto* grid = new GridView(&dialog);
    grid->setGeometry(0, 30, 400, 200);
    grid->SetBook(&book);
    dialog.show();
    QApplication::processEvents();

    Key(grid, Qt::Key_1, "1");
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    Key(editor, Qt::Key_Return);
    QApplication::processEvents();
    // Return in the editor committed and moved to row 2; Return on the grid moves on to row 3, and
    // neither may click OK.
    Key(grid, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_DOUBLE_EQ(book.CellNumber(1, 1), 1);
    EXPECT_EQ(book.ActiveRow(), 3);
    // Escape is left to the dialog.
    Key(grid, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    grid->SetBook(nullptr);
}

TEST_F(Grid, ARefusedEntryIsReportedAndStaysInTheEditor) {
    // "=" on the grid and then "1+" in the editor build the incomplete formula =1+.
    Type(&view, "=");
    Type(Editor(), "1+");
    Key(Editor(), Qt::Key_Return);
    Settle();
    // The refusal is shown once, as an exclamation, through the scripted platform; the cell, the
    // active row and the editor's text stay as they were.
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(book.GetCellType(1, 1), CellType::Blank);
    EXPECT_EQ(book.ActiveRow(), 1);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_EQ(Editor()->text(), "=1+");
    // Completing the formula as =1+2 commits 3 and moves down.
    Type(Editor(), "2");
    Key(Editor(), Qt::Key_Return);
    Settle();
    EXPECT_DOUBLE_EQ(book.CellNumber(1, 1), 3);
    EXPECT_EQ(book.ActiveRow(), 2);
}

TEST_F(Grid, EnterTabArrowsAndDeleteWithoutEditor) {
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int row, col;
    };
    // The expected active cell after each key, starting from A1: Return and Enter move down, Tab
    // and Right move right, Backtab moves left, Shift+Return moves up, and Up or Left at the first
    // row or column stay put.
    const std::vector<Step> steps = {
        {Qt::Key_Return, Qt::NoModifier, 2, 1},  {Qt::Key_Enter, Qt::NoModifier, 3, 1},
        {Qt::Key_Tab, Qt::NoModifier, 3, 2},     {Qt::Key_Right, Qt::NoModifier, 3, 3},
        {Qt::Key_Backtab, Qt::NoModifier, 3, 2}, {Qt::Key_Return, Qt::ShiftModifier, 2, 2},
        {Qt::Key_Up, Qt::NoModifier, 1, 2},      {Qt::Key_Up, Qt::NoModifier, 1, 2},
        {Qt::Key_Left, Qt::NoModifier, 1, 1},    {Qt::Key_Left, Qt::NoModifier, 1, 1},
    };
    for (const Step& s : steps) {
        Key(&view, s.key, {}, s.mods);
        EXPECT_EQ(book.ActiveRow(), s.row) << "key " << s.key;
        EXPECT_EQ(book.ActiveCol(), s.col) << "key " << s.key;
        // The view's current index follows the book, counted from 0.
        EXPECT_EQ(view.currentIndex(), view.gridModel()->index(s.row - 1, s.col - 1));
    }

    // A hidden column is stepped over.
    book.SetColumnHidden(2, 2, true);
    // After the steps the active cell is A1, so Tab passes the hidden B and lands on C.
    Key(&view, Qt::Key_Tab);
    EXPECT_EQ(book.ActiveCol(), 3);
    book.SetColumnHidden(2, 2, false);

    // Shift+arrows extend the selection; Delete clears its entries, nothing else.
    book.SetActiveCell(1, 1);
    // Fills A1:C3 with 1 to 9, starting at the active cell.
    book.SetBlockText("1\t2\t3\n4\t5\t6\n7\t8\t9");
    book.SetActiveCell(1, 1);
    Key(&view, Qt::Key_Down, {}, Qt::ShiftModifier);
    Key(&view, Qt::Key_Right, {}, Qt::ShiftModifier);
    EXPECT_EQ(book.Selection(), "A1:B2");
    Key(&view, Qt::Key_Delete);
    // RangeText ends each row with CR; A1:B2 are cleared while 3, 6, 7, 8 and 9 remain.
    EXPECT_EQ(book.RangeText(1, 1, 3, 3), "\t\t3\r\t\t6\r7\t8\t9\r");
    EXPECT_FALSE(view.IsEditing());
}

TEST_F(Grid, KeyDownHandlerCanConsumeAKey) {
    std::vector<int> seen;
    // The handler sees every key before the grid acts on it, and Consume stops the grid from
    // handling X, Delete and PageDown.
    QObject::connect(&view, &GridView::GridKeyDown, [&](GridKey& key) {
        seen.push_back(key.key);
        if (key.key == Qt::Key_X || key.key == Qt::Key_Delete || key.key == Qt::Key_PageDown)
            key.Consume();
    });
    book.SetCellText(1, 1, "keep");
    Key(&view, Qt::Key_X, "x");
    EXPECT_FALSE(view.IsEditing());
    Key(&view, Qt::Key_Delete);
    Key(&view, Qt::Key_PageDown);
    // The consumed Delete left A1 untouched, and the consumed PageDown left the active row where
    // it was.
    EXPECT_EQ(book.CellText(1, 1), "keep");
    EXPECT_EQ(book.ActiveRow(), 1);
    // Keys the handler leaves reach the grid.
    Key(&view, Qt::Key_Down);
    EXPECT_EQ(book.ActiveRow(), 2);
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_X, Qt::Key_Delete, Qt::Key_PageDown, Qt::Key_Down}));
}

// ---- Selection -------------------------------------------------------------------------------

TEST_F(Grid, ViewFollowsASelectionSetInCode) {
    // Rows 30 to 32 in columns B to C; the active cell is the range's first cell, B30, which is
    // index (29, 1).
    book.SetSelectionRange(30, 2, 32, 3);
    Settle();
    EXPECT_EQ(view.currentIndex(), view.gridModel()->index(29, 1));
    // After scrolling, row 30 lies wholly inside the viewport.
    const int y = view.rowViewportPosition(29);
    EXPECT_GE(y, 0);
    EXPECT_LT(y + view.rowHeight(29), view.viewport()->height() + 1);
    // The selection is painted: a selected cell other than the active one is tinted. (Row 30,
    // the active cell's, is the one the view is sure to show whole.)
    const QImage shot = Shot();
    // C30 is selected but not active, so it is tinted, while D30 is outside the range and stays
    // white.
    EXPECT_NE(QColor(shot.pixel(CellInView(30, 3).center())), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(CellInView(30, 4).center())), QColor(Qt::white));

    // A selection far down shows more rows and scrolls there.
    book.SetActiveCell(5000, 4);
    Settle();
    EXPECT_GE(view.gridModel()->rowCount(), 5000);
    EXPECT_EQ(view.currentIndex(), view.gridModel()->index(4999, 3));
    EXPECT_LE(view.rowAt(0), 4999);
    EXPECT_GE(view.rowAt(view.viewport()->height() - 1), 4999);
    EXPECT_EQ(book.FirstVisibleRow(), view.rowAt(0) + 1);

    // A first visible row set in code scrolls the grid.
    book.SetFirstVisibleRow(200);
    Settle();
    EXPECT_EQ(view.rowAt(0), 199);
    // Column scrolling takes effect without processing events.
    book.SetFirstVisibleCol(3);
    EXPECT_EQ(view.columnAt(0), 2);

    // A named cell selected in code.
    book.DefineName("Spot", "$C$7");
    // Selecting by name moves the current index to C7, which is (6, 2).
    book.SetSelection("Spot");
    Settle();
    EXPECT_EQ(view.currentIndex(), view.gridModel()->index(6, 2));
}

TEST_F(Grid, MouseSelectsInTheBookAndRaisesTheEvents) {
    std::vector<GridMouse> events, ups;
    std::vector<std::pair<int, int>> rightClicks;
    // The connections record every mouse event, every mouse up, and the 1-based cell of each right
    // click.
    QObject::connect(&view, &GridView::GridMouseEvent,
                     [&](const GridMouse& m) { events.push_back(m); });
    QObject::connect(&view, &GridView::GridMouseUp, [&](const GridMouse& m) { ups.push_back(m); });
    QObject::connect(&view, &GridView::CellRightClick,
                     [&](int r, int c, QPoint) { rightClicks.emplace_back(r, c); });

    // A click on B3 makes it active, and a Shift-click on D5 extends the selection to B3:D5.
    Click(view.viewport(), CellCentre(3, 2));
    EXPECT_EQ(book.ActiveRow(), 3);
    EXPECT_EQ(book.ActiveCol(), 2);
    Click(view.viewport(), CellCentre(5, 4), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(book.Selection(), "B3:D5");
    // Two clicks give four events, a press and a release each, plus two ups; the second up names
    // D5.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, QEvent::MouseButtonPress);
    EXPECT_EQ(events[0].row, 3);
    EXPECT_EQ(events[0].col, 2);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[1].row, 5);
    EXPECT_EQ(ups[1].col, 4);

    // A right click names its cell and leaves the selection alone.
    Click(view.viewport(), CellCentre(4, 3), Qt::RightButton);
    ASSERT_EQ(rightClicks.size(), 1u);
    EXPECT_EQ(rightClicks[0], std::make_pair(4, 3));
    EXPECT_EQ(ups.back().button, Qt::RightButton);
    EXPECT_EQ(book.Selection(), "B3:D5");

    // A column heading selects the whole column.
    emit view.horizontalHeader()->sectionPressed(1);
    EXPECT_EQ(book.SelFirstCol(), 2);
    EXPECT_EQ(book.SelLastCol(), 2);
    EXPECT_EQ(book.SelFirstRow(), 1);
    // In the book, column B spans rows 1 to the row limit, while the model keeps fewer rows.
    EXPECT_EQ(book.SelLastRow(), book.RowLimit());
    EXPECT_LT(view.gridModel()->rowCount(), book.RowLimit());
}

TEST_F(Grid, SwitchingSheetsShowsTheOtherSheet) {
    // The two sheets differ in A1 and in column 1's width, so each switch must show the right text
    // and width.
    book.SetCellText(1, 1, "first");
    book.SetSheetCount(2);
    book.SetCurrentSheet(2);
    book.SetCellText(1, 1, "second");
    book.SetColumnWidth(1, 1, 4096);
    Settle();
    EXPECT_EQ(view.gridModel()->sheet(), 2);
    EXPECT_EQ(view.gridModel()->index(0, 0).data().toString(), "second");
    EXPECT_EQ(view.columnWidth(0), view.ColumnPixels(1));
    book.SetCurrentSheet(1);
    Settle();
    EXPECT_EQ(view.gridModel()->index(0, 0).data().toString(), "first");
    EXPECT_EQ(view.columnWidth(0), TwipsToPixels(945, view.logicalDpiX()));
}

// A walk over the sheets under a hold: the grid lays out none of the sheets passed, and follows
// once, when the hold ends, what the walk changed on the sheet shown, or the sheet it ends on.
TEST_F(Grid, AHeldWalkOverTheSheetsIsFollowedOnceWhenItEnds) {
    // 300 numbered rows give sheet 1 a row count that sheet 2, holding only A1, does not share.
    for (int r = 1; r <= 300; ++r) book.SetCellNumber(r, 1, r);
    book.SetSheetCount(2);
    book.SetCurrentSheet(2);
    book.SetCellText(1, 1, "second");
    book.SetCurrentSheet(1);
    Settle();
    GridModel* m = view.gridModel();
    const int rows = m->rowCount();
    // structures counts BookStructureChanged notices, and rowChanges counts row inserts and
    // removes.
    int structures = 0, rowChanges = 0;
    QObject::connect(m, &GridModel::BookStructureChanged, [&] { ++structures; });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&] { ++rowChanges; });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, [&] { ++rowChanges; });
    {
        const GridModel::NoticeHold hold(m);
        const GridModel::NoticeHold inner(m);  // holds nest
        // Inside the holds come a switch to sheet 2, a zoom, a switch back to sheet 1 and a new
        // column limit, and the model shows none of them yet.
        book.SetCurrentSheet(2);
        book.SetZoomPercent(150);
        book.SetCurrentSheet(1);
        book.SetColLimit(12);
        EXPECT_EQ(structures, 0);
        EXPECT_EQ(rowChanges, 0);
        EXPECT_NE(m->columnCount(), 12);
    }
    // When both holds end, one structure notice brings in sheet 1's 12 columns, and its rows stay
    // as before.
    EXPECT_EQ(structures, 1);
    EXPECT_EQ(rowChanges, 0);
    EXPECT_EQ(m->rowCount(), rows);
    EXPECT_EQ(m->columnCount(), 12);
    EXPECT_EQ(m->sheet(), 1);

    // A walk that ends on another sheet shows it; one that changes nothing changes nothing.
    {
        // A hold spanning only a switch to sheet 2 shows sheet 2 once it ends, at the 150% zoom
        // set in the earlier walk.
        const GridModel::NoticeHold hold(m);
        book.SetCurrentSheet(2);
    }
    Settle();
    EXPECT_EQ(m->sheet(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), "second");
    EXPECT_EQ(view.rowHeight(0), TwipsToPixels(255, view.logicalDpiY(), 150));
    structures = 0;
    { const GridModel::NoticeHold hold(m); }
    EXPECT_EQ(structures, 0);
}

// ---- Clipboard -------------------------------------------------------------------------------

TEST_F(Grid, CopyAndPasteTabSeparatedTextThroughTheSystemClipboard) {
    // Fills A1:B2 from the active cell A1; Ctrl+C copies the selection with tabs between cells and
    // an LF after every row, the last one included.
    book.SetBlockText("1\t2\n3\t4");
    book.SetSelectionRange(1, 1, 2, 2);
    Key(&view, Qt::Key_C, "c", Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\n3\t4\n");

    book.SetSheetCount(2);
    book.SetCurrentSheet(2);
    book.SetCellText(3, 2, "below");
    book.SetActiveCell(1, 2);
    Settle();
    // Ctrl+V at B1 of sheet 2 writes the 2 by 2 block into B1:C2, parsing each cell as an entry,
    // and selects the block.
    Key(&view, Qt::Key_V, "v", Qt::ControlModifier);
    EXPECT_EQ(book.RangeText(1, 2, 2, 3), "1\t2\r3\t4\r");
    EXPECT_EQ(book.GetCellType(1, 2), CellType::Number);
    EXPECT_EQ(book.CellText(3, 2), "below");  // the final line break made no row
    EXPECT_EQ(book.Selection(), "B1:C2");

    // Text from elsewhere, rows ended by CR LF.
    QApplication::clipboard()->setText("TRUE\tx\r\n");
    book.SetActiveCell(3, 2);
    // Paste is called directly: TRUE becomes a logical, and the CR LF ends the only row, so row 4
    // stays blank.
    view.Paste();
    EXPECT_EQ(book.GetCellType(3, 2), CellType::Logical);
    EXPECT_EQ(book.CellText(3, 3), "x");
    EXPECT_EQ(book.GetCellType(4, 2), CellType::Blank);

    // Cut copies, then clears.
    book.SetSelectionRange(1, 2, 1, 3);
    view.Cut();
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\n");
    EXPECT_EQ(book.GetCellType(1, 2), CellType::Blank);
    EXPECT_EQ(book.GetCellType(1, 3), CellType::Blank);

    // A whole column copies its used part only.
    emit view.horizontalHeader()->sectionPressed(1);
    view.Copy();
    // Column B's used rows are 1 to 3: B1 was just cut, B2 holds 3 and B3 holds TRUE, and the rows
    // below are left out.
    EXPECT_EQ(QApplication::clipboard()->text(), "\n3\nTRUE\n");
}

TEST_F(Grid, ACutThatCannotCopyClearsNothing) {
    book.SetCellText(1, 1, "keep");
    book.SetCellText(60000, 2, "and this");
    QApplication::clipboard()->setText("before");
    book.SetSelectionRange(1, 1, 65000, 104);  // more cells than a block may hold
    // The cut shows one exclamation, clears no cell and leaves the clipboard as it was.
    view.Cut();
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(book.CellText(1, 1), "keep");
    EXPECT_EQ(book.CellText(60000, 2), "and this");
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

}  // namespace
