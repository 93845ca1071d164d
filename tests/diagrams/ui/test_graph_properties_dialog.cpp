// The Graph Properties dialog on the diagrams chart: opening from the window, colours, axes,
// grid lines and fonts written by OK, nothing by Cancel; Copy, Print and Write of the
// chart's picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagrams/ui/ChartView.h"
#include "diagrams/ui/Diagram.h"
#include "diagrams/ui/GraphProperties.h"
#include "report/ReportRunFixture.h"
#include "support/PdfTools.h"
#include "support/QtDialogs.h"
#include "workbook/ProjectLayout.h"
#include "workbook/ui/SheetPrinter.h"

using namespace fundara;
using namespace fundara::test;
using namespace fundara::ui;

namespace {

// Printer seam whose HasPrinter reports `printer` and whose every prepared printer writes a PDF to
// `file`.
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

// setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice. Emitting
// it here runs the dialog's handlers as a pick in the list would.
void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The bounding box of the dark pixels inside `area`; empty when none.
QRect InkBoxOf(const QImage& img, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    return box;
}

// Reads the whole file as bytes, so a bitmap's "BM" header or the text written over it can be
// compared.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class GraphPropertiesTest : public ReportTest {
protected:
    // The chart is titled "Shear Diagram" and has one series (1,1), (2,4), (3,9), shown in a 400
    // by 300 view. The dialog writes into `chart` and redraws `view`, so the tests check both.
    GraphPropertiesTest() {
        diagramsState() = DiagramsState{};
        chart.title.text = "Shear Diagram";
        chart.SetDataSize(2, 3);
        for (int r = 1; r <= 3; ++r) {
            chart.SetData(1, r, r);
            chart.SetData(2, r, r * r);
        }
        view.resize(400, 300);
        view.Show(chart);
        auto seam = std::make_unique<PdfSeam>();
        pdf = seam.get();
        setPrinterSeam(std::move(seam));
    }
    ~GraphPropertiesTest() override {
        // The plan view preview hook is also cleared, because one test installs it.
        setPrinterSeam(nullptr);
        setPlanViewPreview({});
        diagramsState() = DiagramsState{};
    }

    ChartState chart;
    ChartView view;
    PdfSeam* pdf = nullptr;
    TempFolder folder;
};

TEST_F(GraphPropertiesTest, OpenedFromTheWindowOkWritesTheSwatchCancelNothing) {
    Diagram w;
    w.form().Display();
    w.form().chart.title.text = "Shear Diagram";
    w.Refresh();
    auto* properties = Child<QAction>(w, "mnuProperties");
    ASSERT_TRUE(properties->isEnabled());
    // Runs while the dialog is modal. Apply starts disabled, picking a swatch closes the selector
    // and enables Apply, and clearing Grid(0) hides the X scale.
    test::DuringDisplay ok([] {
        auto* d = qobject_cast<GraphProperties*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Graph Properties");
        EXPECT_FALSE(Child<QPushButton>(*d, "ApplyCmd")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(*d, "txtText")->text(), "Shear Diagram");
        EXPECT_EQ(Child<QComboBox>(*d, "cboPropName")->currentText(), "Title");
        EXPECT_EQ(Child<QComboBox>(*d, "cboName")->currentText(), "Title");
        Child<ColorBox>(*d, "Combo1")->showPopup();
        auto* selector = Child<ColorSelector>(*d, "picColorSelector");
        ASSERT_TRUE(selector->isVisible());
        QTest::mouseClick(Child<QLabel>(*selector, "txtColor(17)"), Qt::LeftButton);
        EXPECT_FALSE(selector->isVisible());
        EXPECT_TRUE(Child<QPushButton>(*d, "ApplyCmd")->isEnabled());
        Child<QCheckBox>(*d, "Grid(0)")->click();
        Child<QPushButton>(*d, "OkCmd")->click();
    });
    // OK wrote the swatch to the backdrop fill, the plot frame and the footnote backdrop, and the
    // window's chart view now shows it.
    properties->trigger();
    ASSERT_TRUE(ok.ran);
    const ChartState& c = w.form().chart;
    for (const ChartColor& got : {c.backdrop.fill, c.plotBackdrop.frame, c.footnote.backdrop})
        EXPECT_EQ(got, (ChartColor{255, 0, 0}));
    EXPECT_TRUE(c.axis(ChartAxisId::X).hidden);
    EXPECT_EQ(Child<ChartView>(w, "Graph1")->state().backdrop.fill, (ChartColor{255, 0, 0}));

    // Cancel after changes to the grid box and the title text must leave the chart as OK left it.
    test::DuringDisplay cancel([] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        auto* grid = Child<QCheckBox>(*d, "Grid(0)");
        EXPECT_FALSE(grid->isChecked());  // the X scale is hidden
        grid->click();
        Child<QLineEdit>(*d, "txtText")->setText("Edited");
        emit Child<QLineEdit>(*d, "txtText")->textEdited("Edited");
        Child<QPushButton>(*d, "CancelCmd")->click();
    });
    properties->trigger();
    ASSERT_TRUE(cancel.ran);
    EXPECT_TRUE(w.form().chart.axis(ChartAxisId::X).hidden);
    EXPECT_EQ(w.form().chart.title.text, "Shear Diagram");
}

TEST_F(GraphPropertiesTest, GridLinesFontsAndTheSample) {
    {
        GraphProperties d(chart, view, folder.File(""));
        // Clearing GridLine(0) does not enable Apply. Style index 3 gives a bold italic sample,
        // and size index 14 gives 48 points.
        EXPECT_TRUE(Child<QCheckBox>(d, "GridLine(0)")->isChecked());  // the grid is drawn
        Child<QCheckBox>(d, "GridLine(0)")->click();
        EXPECT_FALSE(Child<QPushButton>(d, "ApplyCmd")->isEnabled());
        Choose(Child<QComboBox>(d, "cboFontStyle"), 3);
        const QFont sample = Child<QLabel>(d, "lblSample")->font();
        EXPECT_TRUE(sample.bold());
        EXPECT_TRUE(sample.italic());
        Choose(Child<QComboBox>(d, "cboFontSize"), 14);  // 48
        EXPECT_EQ(Child<QLabel>(d, "lblSample")->font().pointSize(), 48);
        Child<QPushButton>(d, "OkCmd")->click();
    }
    // OK with GridLine(0) cleared sets both the major and the minor pen of the X axis to none, and
    // the view is redrawn with the new title size.
    EXPECT_EQ(chart.axis(ChartAxisId::X).majorPen, kPenNone);
    EXPECT_EQ(chart.axis(ChartAxisId::X).minorPen, kPenNone);
    EXPECT_EQ(chart.title.fontStyle, kFontBold | kFontItalic);
    EXPECT_EQ(chart.title.fontSize, 48);
    EXPECT_EQ(view.state().title.fontSize, 48);  // redrawn

    // A font not in the list and a size not among the sizes leave those boxes unselected at -1,
    // and OK keeps both values unchanged.
    chart.title.fontName = "NoSuchFont";
    chart.title.fontSize = 13;
    {
        GraphProperties d(chart, view, folder.File(""));
        EXPECT_FALSE(Child<QCheckBox>(d, "GridLine(0)")->isChecked());
        EXPECT_EQ(Child<QComboBox>(d, "cboFont")->currentIndex(), -1);
        EXPECT_EQ(Child<QComboBox>(d, "cboFontSize")->currentIndex(), -1);
        Child<QCheckBox>(d, "GridLine(0)")->click();
        Child<QPushButton>(d, "OkCmd")->click();
    }
    // Ticking the box again gives solid major and minor pens.
    EXPECT_EQ(chart.axis(ChartAxisId::X).majorPen, kPenSolid);
    EXPECT_EQ(chart.axis(ChartAxisId::X).minorPen, kPenSolid);
    EXPECT_EQ(chart.title.fontName, "NoSuchFont");
    EXPECT_EQ(chart.title.fontSize, 13);
}

TEST_F(GraphPropertiesTest, TheColourSelectorClosesOnEscapeWithoutAColour) {
    GraphProperties d(chart, view, folder.File(""));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    Child<ColorBox>(d, "Combo1")->showPopup();
    auto* selector = Child<ColorSelector>(d, "picColorSelector");
    ASSERT_TRUE(selector->isVisible());
    // Escape closes the selector without taking a colour, so the state's colour stays white and
    // Apply stays disabled.
    QTest::keyClick(selector, Qt::Key_Escape);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_FALSE(Child<QPushButton>(d, "ApplyCmd")->isEnabled());
    EXPECT_EQ(d.state().color, (ChartColor{255, 255, 255}));
    d.reject();
}

TEST_F(GraphPropertiesTest, ApplyWritesAndDisablesItself) {
    GraphProperties d(chart, view, folder.File(""));
    auto* apply = Child<QPushButton>(d, "ApplyCmd");
    // Switching the element to Footnote enables Apply and shows the footnote's empty text. Text
    // typed there is kept when switching back to the title, as Apply shows below.
    Choose(Child<QComboBox>(d, "cboPropName"), 1);  // Footnote
    EXPECT_TRUE(apply->isEnabled());
    auto* text = Child<QLineEdit>(d, "txtText");
    EXPECT_EQ(text->text(), "");
    QTest::keyClicks(text, "Run 3");
    Choose(Child<QComboBox>(d, "cboPropName"), 0);
    EXPECT_EQ(text->text(), "Shear Diagram");
    // Apply writes to both the chart and the view, then disables itself.
    apply->click();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(chart.footnote.text, "Run 3");
    EXPECT_EQ(view.state().footnote.text, "Run 3");
    d.reject();
}

TEST_F(GraphPropertiesTest, WriteSavesABitmapInTheDataFolderAndAsksBeforeReplacing) {
    QApplication::clipboard()->setText(QStringLiteral("keep"));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const std::string dir = folder.File("");
    // The dialog writes bitmaps into the folder it is given, named from FileName plus ".bmp".
    GraphProperties d(chart, view, dir);
    auto* name = Child<QLineEdit>(d, "FileName");
    name->setText("shear1");
    d.Write();
    const std::string path = folder.File("shear1.bmp");
    const std::string bytes = Bytes(path);
    ASSERT_GE(bytes.size(), 2U);
    // Every BMP file starts with "BM", and the bitmap has the view's grabbed size.
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    const QImage written(QString::fromStdString(path));
    EXPECT_EQ(written.size(), view.grab().size());
    EXPECT_TRUE(platform.prompter.shown.empty());

    // An existing file brings a replace prompt: No leaves the old bytes, and Yes writes a new
    // bitmap.
    std::ofstream(path, std::ios::binary) << "old bitmap";
    platform.prompter.Answer(MsgAnswer::No);
    d.Write();
    ASSERT_EQ(platform.prompter.shown.size(), 1U);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "shear1.bmp\rThis file already exist.\r\rReplace this file?");
    EXPECT_EQ(Bytes(path), "old bitmap");
    platform.prompter.Answer(MsgAnswer::Yes);
    d.Write();
    EXPECT_EQ(Bytes(path).substr(0, 2), "BM");
    platform.prompter.shown.clear();

    // A name that leaves the folder or holds a character not allowed in file names gets "Invalid
    // file name.", and nothing appears in the parent folder.
    for (const char* bad : {"../x", "a/b", "a?b"}) {
        name->setText(bad);
        d.Write();
        ASSERT_EQ(platform.prompter.shown.size(), 1U) << bad;
        EXPECT_EQ(platform.prompter.shown[0].text, "Invalid file name.");
        platform.prompter.shown.clear();
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / ".." / "x.bmp"));

    // A directory in the bitmap's place stays as it is.
    std::filesystem::create_directories(folder.File("plot.bmp"));
    std::ofstream(folder.File("plot.bmp/inside")) << "x";
    name->setText("plot");
    platform.prompter.Answer(MsgAnswer::Yes);
    d.Write();
    ASSERT_EQ(platform.prompter.shown.size(), 2U);
    EXPECT_EQ(platform.prompter.shown[1].text, "Invalid file name.");
    EXPECT_EQ(platform.prompter.shown[1].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("plot.bmp")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("plot.bmp/inside")));
    // None of these writes changed the clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), "keep");
}

TEST_F(GraphPropertiesTest, PrintLeavesTheClipboardCopyFillsIt) {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::clipboard()->setText(QStringLiteral("keep"));
    GraphProperties d(chart, view, folder.File(""));
    pdf->file = folder.File("chart.pdf");
    // With the seam's printer present, Print makes one page and asks nothing. Without a printer,
    // it writes to the PDF chosen in the file dialog, which carries the title text.
    Child<QPushButton>(d, "PrintCmd")->click();
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_EQ(PdfPages(pdf->file), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), "keep");
    // Without a printer, to a PDF file chosen in the file dialog.
    pdf->printer = false;
    platform.fileDialog.Answer(folder.File("chosen.pdf"));
    Child<QPushButton>(d, "PrintCmd")->click();
    EXPECT_TRUE(platform.prompter.shown.empty());
    ASSERT_EQ(platform.fileDialog.shown.size(), 1U);
    EXPECT_EQ(PdfPages(folder.File("chosen.pdf")), 1);
    EXPECT_NE(PdfPageText(folder.File("chosen.pdf"), 1).find("Shear Diagram"), std::string::npos);

    // With no scale text set, Copy puts an image of exactly the view's grabbed size on the
    // clipboard.
    Child<QPushButton>(d, "CopyCmd")->click();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), view.grab().size());
}

// Lines of the plot area drawn in the grid's grey: columns (vertical lines) or rows
// (horizontal lines) of which more than half is that grey.
int GridLines(ChartView& view, Qt::Orientation lines) {
    const QImage img = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The plot area is shrunk by 2 pixels on each side so its frame is not counted as a grid line.
    const QRect area = view.chart()->plotArea().toRect().adjusted(2, 2, -2, -2);
    const int grey = qGray(view.Axis(ChartAxisId::X)->gridLineColor().rgb());
    const auto isGrid = [&](int x, int y) {
        const int g = qGray(img.pixel(x, y));
        // Grid pixels are within 30 gray levels of the grid colour and darker than 250, so white
        // background pixels do not count.
        return std::abs(g - grey) < 30 && g < 250;
    };
    int found = 0;
    const bool vertical = lines == Qt::Vertical;
    const int across = vertical ? area.width() : area.height();
    const int along = vertical ? area.height() : area.width();
    for (int i = 0; i < across; ++i) {
        int n = 0;
        for (int j = 0; j < along; ++j)
            if (vertical ? isGrid(area.left() + i, area.top() + j)
                         : isGrid(area.left() + j, area.top() + i))
                ++n;
        if (n > along / 2) ++found;
    }
    return found;
}

// The default chart draws its grid and the boxes open ticked; cleared, OK hides the grid lines
// they name; ticked again, OK draws them with their minor lines. The boxes enable no Apply.
TEST_F(GraphPropertiesTest, GridLineBoxesShowAndHideTheGrid) {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The default chart must draw at least two grid lines each way before any box is cleared.
    ASSERT_GE(GridLines(view, Qt::Vertical), 2);
    ASSERT_GE(GridLines(view, Qt::Horizontal), 2);
    // Opens the dialog, clicks the boxes named (0 X, 1 Y) and presses OK.
    const auto clickAndOk = [&](std::initializer_list<int> clicks, bool opensTicked) {
        GraphProperties d(chart, view, folder.File(""));
        const std::array<QCheckBox*, 2> boxes = {Child<QCheckBox>(d, "GridLine(0)"),
                                                 Child<QCheckBox>(d, "GridLine(1)")};
        for (int i : clicks) {
            // Each clicked box must open in the expected state: ticked while the grid is drawn,
            // cleared after it has been hidden.
            EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->isChecked(), opensTicked);
            boxes[static_cast<std::size_t>(i)]->click();
        }
        EXPECT_FALSE(Child<QPushButton>(d, "ApplyCmd")->isEnabled());
        Child<QPushButton>(d, "OkCmd")->click();
        // Events are processed so the view is repainted before the next grab.
        QApplication::processEvents();
    };

    clickAndOk({0}, true);  // the X axis's: the vertical lines
    EXPECT_FALSE(view.Axis(ChartAxisId::X)->isGridLineVisible());
    EXPECT_EQ(GridLines(view, Qt::Vertical), 0);
    EXPECT_GE(GridLines(view, Qt::Horizontal), 2);
    clickAndOk({1}, true);
    EXPECT_EQ(GridLines(view, Qt::Horizontal), 0);

    const int before = GridLines(view, Qt::Vertical);
    // Ticking both boxes again brings the minor lines too, so there must be more vertical lines
    // than before.
    clickAndOk({0, 1}, false);
    for (ChartAxisId id : {ChartAxisId::X, ChartAxisId::Y}) {
        EXPECT_TRUE(view.Axis(id)->isGridLineVisible());
        EXPECT_TRUE(view.Axis(id)->isMinorGridLineVisible());
    }
    EXPECT_GT(GridLines(view, Qt::Vertical), before);
    EXPECT_GE(GridLines(view, Qt::Horizontal), 4);  // major and minor
}

// Copy puts the chart's pixels on the clipboard with the scale text under them, drawn as the
// printed chart draws it, and Write saves that picture; a chart without a scale text is copied as
// its pixels alone.
TEST_F(GraphPropertiesTest, ACopiedChartCarriesItsScaleFactor) {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // A scale text makes Copy add a band under the chart's pixels.
    view.SetScaleText("Scale Factor = 1.00E-3");
    GraphProperties d(chart, view, folder.File(""));
    Child<QPushButton>(d, "CopyCmd")->click();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QImage pixels = view.Picture().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.width(), pixels.width());
    ASSERT_GT(copied.height(), pixels.height());
    // The top of the copy is exactly the view's picture. The band under it holds the text, which
    // starts within the left tenth and ends above the last row, so none of it is cut off.
    EXPECT_EQ(copied.copy(pixels.rect()), pixels);
    const QRect band(0, pixels.height(), copied.width(), copied.height() - pixels.height());
    const QRect text = InkBoxOf(copied, band);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_LT(text.left(), copied.width() / 10);
    EXPECT_LT(text.bottom(), copied.height() - 1);  // whole

    // The printed chart's drawing of the same chart, as wide as it is on screen.
    QImage page(copied.size(), QImage::Format_RGB32);
    // The page gets the copy's size and dots per metre, and its band must then match the copied
    // band pixel for pixel.
    page.setDotsPerMeterX(copied.dotsPerMeterX());
    page.setDotsPerMeterY(copied.dotsPerMeterY());
    page.fill(Qt::white);
    QPainter painter(&page);
    view.RenderOnPage(painter, QRectF(0, 0, page.width(), page.height()));
    painter.end();
    EXPECT_EQ(page.copy(band), copied.copy(band));

    // Write saves the picture Copy puts on the clipboard.
    Child<QLineEdit>(d, "FileName")->setText("scaled");
    d.Write();
    const QImage written(QString::fromStdString(folder.File("scaled.bmp")));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), copied);

    // Without a scale text the copy is just the picture's size.
    view.SetScaleText("");
    Child<QPushButton>(d, "CopyCmd")->click();
    EXPECT_EQ(QApplication::clipboard()->image().size(), pixels.size());
    d.reject();
}

TEST_F(GraphPropertiesTest, ThePreviewDrawsTheSheetsGivenWithOnlyTheChartCommands) {
    // InstallPlanViewPreview sets the hook that planViewPreview returns; the call at the end
    // passes the project's sections and the grid's columns.
    InstallPlanViewPreview({});
    Book grid;
    grid.SetSheetName(1, project::kColumnsSheet);
    // The grid's column is 30 in by 30 in, centred at 20, so its outline runs from 18.75 to 21.25
    // past the 14 ft section.
    grid.SetCellNumber(1, 1, 30);
    grid.SetCellNumber(1, 2, 30);
    grid.SetCellNumber(1, 3, 20);
    test::DuringDisplay act([] {
        auto* w = qobject_cast<Diagram*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Plan View");
        QStringList shown;
        // Only visible plot menu entries are listed, with separators as "-", so the preview offers
        // only percent scaling, properties and printing.
        for (QAction* a : w->PlotMenu()->actions())
            if (a->isVisible()) shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(shown,
                  (QStringList{"Use Percent Scaling", "P&roperties...", "-", "&Print Plot"}));
        EXPECT_TRUE(Child<QAction>(*w, "mnuViewData")->isVisible());
        const ChartState& c = w->form().chart;
        ASSERT_EQ(c.ColumnCount(), 4);  // the project's section, the grid's column
        EXPECT_NEAR(c.Data(3, 1), 18.75, 1e-6);
        EXPECT_NEAR(c.Data(3, 2), 21.25, 1e-6);
        // Column 2, row 1 is the project section's half width of 3.5.
        EXPECT_NEAR(c.Data(2, 1), 3.5, 1e-6);
        w->close();
    });
    // The call opens the plan view window modally and returns after the hook closes it.
    planViewPreview()({project(), project::kSectionsSheet}, {grid, project::kColumnsSheet});
    ASSERT_TRUE(act.ran);
}

}  // namespace
