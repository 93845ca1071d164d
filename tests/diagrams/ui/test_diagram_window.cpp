// The diagrams window on screen: the chart drawn from its state, the read-out under the
// mouse, printing, the data window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "diagrams/CurveTrace.h"
#include "diagrams/ui/ChartView.h"
#include "diagrams/ui/Diagram.h"
#include "report/PageSetup.h"
#include "report/PlotData.h"
#include "report/ReportRunFixture.h"
#include "support/PdfTools.h"
#include "support/QtDialogs.h"
#include "workbook/ProjectLayout.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/SheetPrinter.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

// Printer seam whose HasPrinter reports `printer` and whose every prepared printer writes a PDF to
// `file`. Tests can read back what was printed or switch to the no-printer path.
class PdfSeam : public PrinterSeam {
public:
    bool printer = true;
    std::string file;
    bool HasPrinter() override { return printer; }
    void PreparePrinter(QPrinter& p) override {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(file));
    }
};

// A pixel counts as ink when its gray level is below 160 of 255.
bool IsInk(QRgb c) { return qGray(c) < 160; }

// The bounding box of the pixels that pass `ink` inside `area`; empty when none.
QRect InkBox(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& ink) {
    // A null QRect united with a one-pixel rectangle becomes that pixel. The box therefore grows
    // only over matching pixels and stays empty when none match, after visiting every pixel of the
    // area.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

class DiagramWindowTest : public ReportTest {
protected:
    // Names combinations C1 to C3 and marks them all active, then runs the report. It then
    // rewrites the plot book's Shear sheet with six rows: column 1 is the length and columns 2 to
    // 4 are the values of C1, C2 and C3, so the drawn curves are known exactly.
    DiagramWindowTest() {
        diagramsState() = DiagramsState{};
        Book& p = project();
        const int c = p.SheetIndex(project::kCombinationsSheet);
        for (int i = 1; i <= 3; ++i) {
            p.SetSheetCellEntry(c, project::kCombinationNameRow, i, "C" + std::to_string(i));
            p.SetSheetCellEntry(c, project::kCombinationActiveRow, i, "TRUE");
        }
        Run(0);
        Book& b = plot();
        const int s = b.SheetIndex("Shear");
        b.SetCurrentSheet(s);
        ClearSheet(b, ClearKind::All);
        // The steps are 5, 400 and 2 from 0 to 1, and -5, -100 and -3 from 1 to 2. With the scale
        // factor of 10 the values are shown divided by 10, so C3's -3 reads -0.30.
        const double rows[6][4] = {{0, 0, 0, 0},      {0, 5, 400, 2},    {1, 5, 400, 2},
                                   {1, -5, -100, -3}, {2, -5, -100, -3}, {2, 0, 0, 0}};
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 4; ++col) b.SetSheetCellNumber(s, r + 1, col + 1, rows[r][col]);
        // The printer setup owns the seam after the move, and `pdf` keeps a plain pointer. This
        // lets each test change the printer flag and the output file.
        auto seam = std::make_unique<PdfSeam>();
        pdf = seam.get();
        setPrinterSeam(std::move(seam));
    }
    ~DiagramWindowTest() override {
        // Printer state, seam and diagrams state are all reset, so a printer chosen or a plot
        // stored by one test cannot reach the next.
        printerState() = PrinterState{};
        setPrinterSeam(nullptr);
        diagramsState() = DiagramsState{};
    }

    // A window opened on the plan view with C1 and C3 ticked and the shear plotted.
    void PlotShear(Diagram& w) {
        w.form().Display();
        // Items 0 and 2 are C1 and C3, so the shear plot has two curves.
        w.form().items[0].checked = true;
        w.form().items[2].checked = true;
        w.form().ChoosePlotType(PlotKind::Shear);
        // The size is set before Refresh, and the window waits until it is exposed. Grabs and
        // point positions then come from the laid-out 800 by 600 chart.
        w.resize(800, 600);
        w.Refresh();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

    static QImage Grab(ChartView& v) {
        // Grabs are converted to RGB32 so that all pixel reads and comparisons use one format.
        return v.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    PdfSeam* pdf = nullptr;
    TempFolder folder;
};

TEST_F(DiagramWindowTest, ReadOutWhileTheLeftButtonIsDownOnAPoint) {
    Diagram w;
    PlotShear(w);
    auto* chart = Child<ChartView>(w, "Graph1");
    auto* box = Child<QLabel>(w, "txtPoint");
    // Curve 2 is C3, and its point 4 is row 4, with length 1 and value -3. The read-out shows that
    // value divided by the scale factor 10 as -0.30.
    const QPoint at = chart->PointPosition(2, 4).toPoint();
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(box->isVisible());
    // The read-out's two lines are separated by "\r\n", with X shown without decimals and Y with
    // two.
    EXPECT_EQ(box->text().toStdString(), "   X = 1\r\n   Y = -0.30");
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(box->isVisible());
    // A press 40 pixels off every point shows no read-out, and the status bar keeps the scale
    // text.
    QTest::mousePress(chart->viewport(), Qt::LeftButton, {},
                      at + QPoint(40, 40));  // off the points
    EXPECT_FALSE(box->isVisible());
    QTest::mouseRelease(chart->viewport(), Qt::LeftButton, {}, at + QPoint(40, 40));
    EXPECT_EQ(Child<QLabel>(w, "StatusBar1(2)")->text(), "Scale Factor = 1.00E1");
    EXPECT_EQ(w.windowTitle(), "Shear Diagram");
}

// The printed file: one page with the chart's title and both axis titles.
void ExpectChartPage(const std::string& file) {
    ASSERT_EQ(PdfPages(file), 1) << file;
    std::vector<std::string> words;
    for (const PdfWord& w : PdfWords(file, 1)) words.push_back(w.text);
    auto count = [&](const char* word) { return std::count(words.begin(), words.end(), word); };
    EXPECT_EQ(count("Diagram"), 1) << file;  // "Shear Diagram"
    EXPECT_EQ(count("Length"), 1) << file;
    EXPECT_EQ(count("Shear"), 2) << file;  // the title's and the Y axis's
}

TEST_F(DiagramWindowTest, PrintDrawsTheChartOnOnePageAndLeavesTheClipboard) {
    Diagram w;
    PlotShear(w);
    // The clipboard is set first, so a print that went through the clipboard would show up in the
    // last check.
    QApplication::clipboard()->setText(QStringLiteral("keep"));
    pdf->file = folder.File("plot.pdf");
    // With the seam's printer present, printing asks nothing and shows no file dialog.
    w.PrintPlot();
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_TRUE(platform.fileDialog.shown.empty());
    ExpectChartPage(pdf->file);
    EXPECT_EQ(QApplication::clipboard()->text(), "keep");

    // A printer chosen in Print Setup that is gone.
    printerState().printer = "Gone";
    // A printer named in Print Setup but not found gives exactly one exclamation message titled
    // "Fundara".
    w.PrintPlot();
    ASSERT_EQ(platform.prompter.shown.size(), 1U);
    EXPECT_EQ(platform.prompter.shown[0].text, "Printer Error...");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
}

// The words of a printed chart page: the status bar's scale text on a line of its own under
// everything else, as tall as the X axis title "Length" above it.
void ExpectScaleUnderTheChart(const std::string& file, const char* factor) {
    SCOPED_TRACE(file);
    ASSERT_EQ(PdfPages(file), 1);
    const std::vector<PdfWord> words = PdfWords(file, 1);
    // "Scale" starts the four words of the scale text. The three words after it must follow, so at
    // least four words must remain from it to the end.
    const auto at = std::find_if(words.begin(), words.end(),
                                 [](const PdfWord& w) { return w.text == "Scale"; });
    ASSERT_NE(at, words.end());
    ASSERT_GE(words.end() - at, 4);
    EXPECT_EQ(at[1].text, "Factor");
    EXPECT_EQ(at[2].text, "=");
    EXPECT_EQ(at[3].text, factor);
    const auto length = std::find_if(words.begin(), words.end(),
                                     [](const PdfWord& w) { return w.text == "Length"; });
    ASSERT_NE(length, words.end());
    // In these word boxes y grows down the page. Every word outside the four must therefore end
    // above the top of "Scale".
    for (auto w = words.begin(); w != words.end(); ++w)
        if (w < at || w > at + 3) EXPECT_LT(w->yMax, at->yMin) << w->text;
    const double height = at->yMax - at->yMin, lengthHeight = length->yMax - length->yMin;
    // The scale text must be within a tenth of the height of "Length", so it is printed at the
    // axis title's size.
    EXPECT_NEAR(height, lengthHeight, 0.1 * lengthHeight);
}

// Print Plot and Graph Properties' Print put the scale factor under the chart; the window
// shows it only in its status bar.
TEST_F(DiagramWindowTest, APrintedChartCarriesItsScaleFactor) {
    Diagram w;
    PlotShear(w);
    // The status bar text is checked first, so the printed factor is compared with what the window
    // shows.
    ASSERT_EQ(Child<QLabel>(w, "StatusBar1(2)")->text(), "Scale Factor = 1.00E1");
    pdf->file = folder.File("plot.pdf");
    w.PrintPlot();
    ExpectScaleUnderTheChart(pdf->file, "1.00E1");

    pdf->file = folder.File("properties.pdf");
    // The hook runs once the Properties dialog is modal: Print writes to properties.pdf, then
    // Cancel closes the dialog.
    test::DuringDisplay print([&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        Child<QPushButton>(*d, "PrintCmd")->click();
        Child<QPushButton>(*d, "CancelCmd")->click();
    });
    w.Properties();
    // The hook must have run; otherwise the PDF check below would not show that the dialog printed
    // it.
    ASSERT_TRUE(print.ran);
    ExpectScaleUnderTheChart(pdf->file, "1.00E1");
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// C2's analysis stopped unstable: its item says so and it is not drawn; ticked alone the chart
// is empty and status panel 1 says why.
TEST_F(DiagramWindowTest, AnUnstableCombinationIsMarkedAndNotDrawn) {
    // C2 is flagged unstable, and C1 and C3 are stable.
    SetPlotDataCombinations({"C1", "C2", "C3"}, {false, true, false});
    Diagram w;
    w.form().Display();
    w.Refresh();
    EXPECT_EQ(Child<QAction>(w, "mnuCombItem(0)")->text(), "C1");
    EXPECT_EQ(Child<QAction>(w, "mnuCombItem(1)")->text(), "C2 (Unstable)");
    // C2 alone is ticked before shear is chosen. Nothing is drawn, and the reason goes to status
    // panel 1 instead of a message box.
    Child<QAction>(w, "mnuCombItem(1)")->trigger();
    Child<QAction>(w, "mnuPlotThis(0)")->trigger();
    auto* chart = Child<ChartView>(w, "Graph1");
    EXPECT_EQ(chart->CurveCount(), 0);
    EXPECT_EQ(Child<QLabel>(w, "StatusBar1(1)")->text(),
              "Unstable combination(s) are not plotted. Select a stable combination.");
    EXPECT_TRUE(platform.prompter.shown.empty());
    Child<QAction>(w, "mnuCombItem(0)")->trigger();  // C1 beside it: C1 alone is drawn
    EXPECT_EQ(chart->CurveCount(), 1);
    EXPECT_EQ(chart->CurvePoints(1).at(1).x(), 0);
    EXPECT_NEAR(chart->CurvePoints(1).at(1).y(), 0.5, 1e-6);  // 5 / 10
    // Once a stable combination is drawn, panel 1 is cleared and panel 2 shows the scale.
    EXPECT_EQ(Child<QLabel>(w, "StatusBar1(1)")->text(), "");
    EXPECT_EQ(Child<QLabel>(w, "StatusBar1(2)")->text(), "Scale Factor = 1.00E1");
}

TEST_F(DiagramWindowTest, WithoutAPrinterOrToAFileThePlotGoesToAPdfFileOfTheUsersChoice) {
    Diagram w;
    PlotShear(w);
    struct Case {
        bool printer;
        const char* chosen;  // in Print Setup
    };
    // Two cases: no printer, or a printer present but Print Setup set to kPdfDestination. Both
    // must go through the "Print to File" dialog.
    const Case cases[] = {{false, ""}, {true, kPdfDestination}};
    for (const Case& c : cases) {
        pdf->printer = c.printer;
        pdf->file = folder.File("printer.pdf");
        printerState().printer = c.chosen;
        // The chosen name has no extension, and the page is expected at that name plus ".pdf".
        const std::string file = folder.File(std::string("plot") + (c.printer ? "1" : "0"));
        platform.fileDialog.Answer(file);
        w.PrintPlot();
        ASSERT_EQ(platform.fileDialog.shown.size(), 1U);
        EXPECT_EQ(platform.fileDialog.shown[0].title, "Print to File");
        EXPECT_TRUE(platform.fileDialog.shown[0].save);
        EXPECT_TRUE(platform.prompter.shown.empty());
        ExpectChartPage(file + ".pdf");
        // The seam's own output file must not appear, so the print went only to the chosen file.
        EXPECT_FALSE(std::filesystem::exists(pdf->file));
        platform.fileDialog.shown.clear();

        // Cancel of the file dialog prints nothing and says nothing.
        platform.fileDialog.AnswerCancel();
        w.PrintPlot();
        EXPECT_TRUE(platform.prompter.shown.empty());
        // After Cancel the folder still holds only the previous PDF, so nothing was written. That
        // file is then removed, so the next case starts again from an empty folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("")), {}), 1);
        std::filesystem::remove(file + ".pdf");
        platform.fileDialog.shown.clear();
    }
}

TEST_F(DiagramWindowTest, OnAPageTheChartIsAsWideAsThePrintableArea) {
    ChartView view;
    ChartState s;
    // Every backdrop fill and frame is red, so the chart's whole drawing can be found on the page
    // by colour.
    s.backdrop.fill = s.backdrop.frame = s.plotBackdrop.fill = s.plotBackdrop.frame = {255, 0, 0};
    view.resize(800, 600);
    view.Show(s);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QImage page(1000, 1400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    view.RenderOnPage(painter, QRectF(0, 0, 1000, 1400));
    painter.end();
    const QRect red = InkBox(
        page, page.rect(), [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; });
    // The chart keeps its 800 by 600 proportions at the page's width: 1000 wide gives 750 high.
    // Red should therefore fill columns 0 to 999 and rows 0 to 749.
    EXPECT_NEAR(red.left(), 0, 1);
    EXPECT_NEAR(red.top(), 0, 1);
    EXPECT_NEAR(red.right(), 999, 1);
    EXPECT_NEAR(red.bottom(), 749, 1);
}

// Curves of a thousand points across a few hundred pixels, drawn through the points the
// trace keeps and through every point (as the chart drew them before it traced), with the
// chart's pen.
TEST(ChartView, TracedCurvesDrawTheSamePictureAsEveryPoint) {
    ChartView view;
    const QSize size(640, 400);
    std::vector<std::vector<ChartPoint>> curves;
    // Eight curves, each a bump near x = 300 that grows with k plus a sine wave. This gives both
    // flat and steep stretches to draw.
    for (int k = 0; k < 8; ++k) {
        std::vector<ChartPoint> points;
        for (int i = 0; i < 900; ++i) {  // 0.65 pixels apart, every point twice
            const double x = 10 + 0.65 * i;
            const double y = 200 - 25 * k * std::exp(-std::pow((x - 300) / 40, 2)) +
                             10 * std::sin(x / (20 + k)) + 0.3 * k * k;
            points.push_back({x, y});
            points.push_back({x, y});
        }
        curves.push_back(points);
    }
    // Draws every curve with antialiasing and the chart's pen for its series. It returns the
    // picture and the number of line segments used.
    const auto draw = [&](bool traced) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        std::size_t lines = 0;
        for (std::size_t k = 0; k < curves.size(); ++k) {
            std::vector<ChartPoint> kept;
            if (traced) {
                TraceCurve(curves[k].data(), curves[k].size(), kTraceTolerance, kept);
            } else {  // every point but one on the same place as the one before it
                // The untraced path drops only points within 0.05 of the last one kept, measured
                // as the sum of the x and y distances. Each duplicate goes and the 900 distinct
                // points stay, giving 899 segments per curve and 7192 in all.
                for (const ChartPoint& p : curves[k])
                    if (kept.empty() ||
                        std::abs(p.x - kept.back().x) + std::abs(p.y - kept.back().y) >= 0.05)
                        kept.push_back(p);
            }
            std::vector<QLineF> segments;
            for (std::size_t i = 1; i < kept.size(); ++i)
                segments.emplace_back(kept[i - 1].x, kept[i - 1].y, kept[i].x, kept[i].y);
            painter.setPen(view.CurvePen(static_cast<int>(k) + 1));
            painter.drawLines(segments.data(), static_cast<int>(segments.size()));
            lines += segments.size();
        }
        return std::make_pair(image, lines);
    };
    const auto [every, everyLines] = draw(false);
    const auto [traced, tracedLines] = draw(true);
    // Tracing must use fewer than a quarter of those segments, which means fewer than 1798.
    EXPECT_LT(tracedLines * 4, everyLines);
    // The same ink: in every pixel column the same top and bottom within a pixel, and as many
    // inked pixels within a fifth (the caps that overlapped at every point made steep parts a
    // little darker at their edges).
    const auto ink = [](QRgb p) { return qGray(p) < 200; };
    int inkedEvery = 0, inkedTraced = 0, columnsOff = 0;
    for (int x = 0; x < size.width(); ++x) {
        // Per column and per picture, -1 marks a column with no ink yet.
        int top[2] = {-1, -1}, bottom[2] = {-1, -1};
        for (int y = 0; y < size.height(); ++y)
            for (int k = 0; k < 2; ++k)
                if (ink((k == 0 ? every : traced).pixel(x, y))) {
                    if (top[k] < 0) top[k] = y;
                    bottom[k] = y;
                    ++(k == 0 ? inkedEvery : inkedTraced);
                }
        if (std::abs(top[0] - top[1]) > 1 || std::abs(bottom[0] - bottom[1]) > 1) ++columnsOff;
    }
    EXPECT_EQ(columnsOff, 0);
    EXPECT_NEAR(inkedTraced, inkedEvery, inkedEvery / 5);
}

TEST(ChartView, ManyPointsDrawnASliceAtATimeThePictureHasEveryCurve) {
    ChartState s;
    // Forty series of 2000 points each leave curves pending after Show, so they are drawn over
    // later turns of the event loop.
    const int series = 40, rows = 2000;
    s.SetDataSize(2 * series, rows);
    for (int i = 1; i <= series; ++i)
        for (int r = 1; r <= rows; ++r) {
            s.SetData(2 * i - 1, r, r);
            // The last curve alone high up; the others wavy near the bottom.
            s.SetData(2 * i, r, i == series ? 100 : 10 + std::sin(r / 7.0 + i) * 5);
        }
    ChartView view;
    view.resize(700, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.Show(s);
    EXPECT_TRUE(view.CurvesPending());
    // At most 500 turns of up to 50 ms each give the slices time to finish; the check after the
    // loop fails if they have not.
    for (int turn = 0; turn < 500 && view.CurvesPending(); ++turn)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(view.CurvesPending());
    QApplication::processEvents();
    // The window is grabbed from the screen, so the comparison sees what was actually painted.
    const QImage screen =
        view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);

    view.Show(s);  // drawn anew: the picture does not wait for the screen
    EXPECT_TRUE(view.CurvesPending());
    const QImage picture = view.Picture().convertToFormat(QImage::Format_RGB32);
    const QColor last = view.CurveColor(series);
    // The last curve alone sits at 100, far above the others near 10. Its colour in the top third
    // must span over 300 pixels to show it is in the picture.
    const QRect top =
        InkBox(picture, QRect(0, 0, picture.width(), picture.height() / 3), [&](QRgb p) {
            return std::abs(qRed(p) - last.red()) < 8 && std::abs(qGreen(p) - last.green()) < 8 &&
                   std::abs(qBlue(p) - last.blue()) < 8;
        });
    EXPECT_GT(top.width(), 300);
    ASSERT_EQ(screen.size(), picture.size());
    int apart = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y), b = screen.pixel(x, y);
            if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))}) > 8)
                ++apart;
        }
    // Fewer than 20 pixels may differ between the picture and the screen by more than 8 in any
    // channel.
    EXPECT_LT(apart, 20);
}

TEST(ChartView, PercentAxesDrawEachColumnAsAPercentageOfItsLargestMagnitude) {
    ChartState s;
    s.SetDataSize(2, 3);
    // Each column is scaled by its own largest magnitude. X of 0 to 2 gives 0, 50 and 100, and Y
    // of -0.002 to 0 gives -100, -50 and 0.
    const double xs[] = {0, 1, 2}, ys[] = {-0.002, -0.001, 0};
    for (int r = 1; r <= 3; ++r) {
        s.SetData(1, r, xs[r - 1]);
        s.SetData(2, r, ys[r - 1]);
    }
    for (ChartAxis& a : s.axes) a.scaleType = AxisScaleType::Percent;
    ChartView view;
    view.Show(s);
    ASSERT_EQ(view.CurveCount(), 1);
    EXPECT_EQ(view.CurvePoints(1), (QList<QPointF>{{0, -100}, {50, -50}, {100, 0}}));
    // The label format prints whole numbers followed by a percent sign.
    EXPECT_EQ(view.Axis(ChartAxisId::Y)->labelFormat(), "%.0f%%");
    EXPECT_EQ(view.state().Data(2, 1), -0.002);  // the data keep their values
}

// The labels of an axis's ticks as the chart shows them, from the bottom or the left.
QStringList TickLabels(ChartView& view, ChartAxisId axis) {
    const QRectF area = view.chart()->plotArea();
    std::vector<std::pair<double, QString>> found;
    // Only visible, non-empty text items count. For X these are items whose top is at or below the
    // plot area's bottom, and for Y items whose right edge is at or left of its left side, each
    // with one pixel of slack.
    for (QGraphicsItem* item : view.scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        const QRectF box = text->sceneBoundingRect();
        if (axis == ChartAxisId::X && box.top() >= area.bottom() - 1)
            found.emplace_back(box.center().x(), text->toPlainText());
        if (axis == ChartAxisId::Y && box.right() <= area.left() + 1)
            found.emplace_back(-box.center().y(), text->toPlainText());
    }
    // Sorting on x, or on -y for the Y axis, puts the labels left to right or bottom to top.
    std::sort(found.begin(), found.end());
    QStringList labels;
    for (const auto& f : found) labels << f.second;
    return labels;
}

// Moments from -0.42 to 0.3 over 2: the Y axis from -0.6 to 0.4 in steps of 0.2, whose tick at
// 0 is computed as -1.11022e-16 from that range; it reads 0.
TEST(ChartView, AnAxisTickAtZeroReadsZero) {
    ChartState s;
    s.SetDataSize(2, 3);
    s.SetColumn(1, {0, 1, 2});
    s.SetColumn(2, {-0.42, 0.3, 0});
    ChartView view;
    view.resize(500, 350);
    view.Show(s);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The range -0.6 to 0.4 in steps of 0.2 gives six labels, and the tick computed near zero must
    // print as 0.
    EXPECT_EQ(TickLabels(view, ChartAxisId::Y).join(' ').toStdString(), "-0.6 -0.4 -0.2 0 0.2 0.4");
    EXPECT_EQ(TickLabels(view, ChartAxisId::X).join(' ').toStdString(), "0 0.5 1 1.5 2");
    EXPECT_NEAR(view.Axis(ChartAxisId::Y)->min(), -0.6, 1e-9);
    EXPECT_NEAR(view.Axis(ChartAxisId::Y)->max(), 0.4, 1e-9);
}

TEST_F(DiagramWindowTest, CurvesTitleHiddenScaleAndFootnoteWhereTheyBelong) {
    Diagram w;
    PlotShear(w);
    auto* view = Child<ChartView>(w, "Graph1");
    QImage img = Grab(*view);
    ASSERT_EQ(view->CurveCount(), 2);
    // One curve per ticked combination, each in its own colour.
    const QColor c1 = view->CurveColor(1);
    const QColor c2 = view->CurveColor(2);
    EXPECT_NE(c1, c2);
    for (const QColor& c : {c1, c2}) {
        const QRect box = InkBox(img, img.rect(), [&](QRgb p) {
            return std::abs(qRed(p) - c.red()) < 8 && std::abs(qGreen(p) - c.green()) < 8 &&
                   std::abs(qBlue(p) - c.blue()) < 8;
        });
        // Each colour's ink must be more than 100 pixels wide, so both curves are really drawn.
        EXPECT_GT(box.width(), 100) << c.name().toStdString();
    }
    // The title's ink lies in the top band, centred.
    const QRectF plotArea = view->chart()->plotArea();
    const QRect title =
        InkBox(img, QRect(0, 0, img.width(), static_cast<int>(plotArea.top()) - 12), IsInk);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_NEAR(title.center().x(), img.width() / 2.0, 6);

    // X scale hidden, no X title: nothing below the plot area; the vertical grid stays.
    ChartState s = w.form().chart;
    s.axis(ChartAxisId::X).hidden = true;
    s.axis(ChartAxisId::X).title.text.clear();
    view->Show(s);
    img = Grab(*view);
    const QRectF area = view->chart()->plotArea();
    // The area below starts 3 pixels under the plot area and 1 pixel right of its left edge, which
    // keeps the plot area's border out of it.
    const QRect below(static_cast<int>(area.left()) + 1, static_cast<int>(area.bottom()) + 3,
                      img.width() - static_cast<int>(area.left()) - 1,
                      img.height() - static_cast<int>(area.bottom()) - 3);
    EXPECT_TRUE(InkBox(img, below, IsInk).isEmpty());
    EXPECT_TRUE(view->Axis(ChartAxisId::X)->isGridLineVisible());
    int gridColumns = 0;  // columns of the plot area's upper half that are mostly grey
    const QColor grid = view->Axis(ChartAxisId::X)->gridLineColor();
    for (int x = static_cast<int>(area.left()) + 2; x < static_cast<int>(area.right()) - 2; ++x) {
        int n = 0;
        // A pixel counts as grid when its gray is within 30 of the grid colour's gray and below
        // 250. A column counts when more than a quarter of the plot area's height is such pixels.
        for (int y = static_cast<int>(area.top()) + 2; y < static_cast<int>(area.center().y()); ++y)
            if (std::abs(qGray(img.pixel(x, y)) - qGray(grid.rgb())) < 30 &&
                qGray(img.pixel(x, y)) < 250)
                ++n;
        if (n > area.height() / 4) ++gridColumns;
    }
    EXPECT_GE(gridColumns, 2);

    // Only a footnote at the left: ink in the bottom left only.
    ChartState f;
    f.footnote.text = "Fundara footnote";
    f.footnote.hAlign = HorzAlignment::Left;
    f.axis(ChartAxisId::X).hidden = f.axis(ChartAxisId::Y).hidden = true;
    f.axis(ChartAxisId::X).majorPen = f.axis(ChartAxisId::Y).majorPen = kPenNone;
    view->Show(f);
    img = Grab(*view);
    // A fresh state with both axes hidden and no major grid pens leaves the footnote as the only
    // ink. Its box must end left of the middle and start below nine tenths of the height.
    const QRect ink = InkBox(img, img.rect(), IsInk);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.right(), img.width() / 2);
    EXPECT_GT(ink.top(), img.height() * 0.9);
}

TEST_F(DiagramWindowTest, DisplayOpensOnThePlanViewAndShowsTheData) {
    bool dataShown = false;
    // Diagram::Display shows the window modally. The window checks run in this hook while it is
    // open, and the state checks run after Display returns.
    test::DuringDisplay act([&] {
        auto* w = qobject_cast<Diagram*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Plan View");
        EXPECT_TRUE(Child<QAction>(*w, "mnuProperties")->isEnabled());
        EXPECT_EQ(w->form().chart.ColumnCount(), 6);  // the template's section and two columns
        EXPECT_TRUE(Child<QMenu>(*w, "mnuComb")->menuAction()->isVisible());
        EXPECT_TRUE(Child<QAction>(*w, "mnuPlotThis(3)")->isChecked());
        EXPECT_EQ(Child<QAction>(*w, "mnuCombItem(2)")->text(), "C3");
        Child<QAction>(*w, "mnuCombItem(0)")->trigger();  // ticked; no plot type but the plan
        Child<QAction>(*w, "mnuPlotThis(0)")->trigger();
        EXPECT_EQ(w->windowTitle(), "Shear Diagram");
        EXPECT_EQ(w->form().chart.ColumnCount(), 2);
        // Hovering the shear item puts its help text in status panel 1.
        emit w->PlotMenu()->hovered(Child<QAction>(*w, "mnuPlotThis(0)"));
        EXPECT_EQ(Child<QLabel>(*w, "StatusBar1(1)")->text(), "Shows shear diagram.");
        // The data window is modal too; its checks run in a nested hook that closes it with Exit.
        test::DuringDisplay data([&] {
            QWidget* c = QApplication::activeModalWidget();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->objectName(), "Container");
            auto* grid = Child<GridView>(*c, "PlotData");
            dataShown = grid->isVisible();
            // Read-only: a key opens no editor, Delete clears nothing.
            Child<QTabBar>(*c, "Tabs")->setCurrentIndex(2);  // "Moment"
            Book& b = *grid->book();
            b.SetActiveCell(2, 1);
            const double before = b.CellNumber(2, 1);
            // The cell must be non-zero, so a Delete that cleared it would show.
            EXPECT_NE(before, 0);
            Key(grid, Qt::Key_Delete);
            Type(grid, "7");
            EXPECT_FALSE(grid->IsEditing());
            EXPECT_EQ(b.CellNumber(2, 1), before);
            Child<QAction>(*c, "mnuExit")->trigger();
        });
        Child<QAction>(*w, "mnuViewData")->trigger();
        w->close();
    });
    Diagram::Display();
    ASSERT_TRUE(act.ran);
    EXPECT_TRUE(dataShown);
    // Closing the window stored the last plot type, and the first stored plot's title and read
    // flag, in the diagrams state.
    EXPECT_EQ(diagramsState().PlotType, PlotKind::Shear);
    ASSERT_TRUE(diagramsState().msData[0].has_value());
    EXPECT_TRUE(diagramsState().msData[0]->msReadFlag);  // stored at closing
    EXPECT_EQ(diagramsState().msData[0]->msTitle, "Shear Diagram");
}

}  // namespace
