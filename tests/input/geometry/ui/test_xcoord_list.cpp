// The x-coordinate viewer offscreen: its texts, the drawing's size, the read-outs of the mouse
// and of the arrow keys, and Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <cmath>

#include "input/geometry/ui/XCoordList.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;
using namespace fundara::ui;
using fundara::test::Child;

namespace {

// The offscreen platform has no pointer: this one only remembers where it was put.
struct FakePointer : ScreenPointer {
    QPoint Pos() const override { return pos; }
    void SetPos(const QPoint& p) override { pos = p; }
    // The arrow-key tests put the pointer here before a key and then read where the key moved it.
    QPoint pos;
};

// The pointer is passed to each XCoordList the tests build, and as a fixture member it outlives
// them.
class XCoordListTest : public ::testing::Test {
protected:
    test::ScopedPlatform platform;
    FakePointer pointer;
};

// An inch is 1440 twips, so dividing by the logical dpi gives twips per pixel: 15 at 96 dpi.
double TwipsPerPixel(const QWidget& w) { return 1440.0 / w.logicalDpiX(); }

}  // namespace

// Sizes set in twips are rounded to whole pixels. At 96 dpi the plot is 19400 / 15 = 1293 pixels
// wide and 1050 / 15 = 70 high, and the ruler is 270 / 15 = 18 high.
TEST_F(XCoordListTest, TextsAndSizes) {
    XCoordList w(pointer);
    EXPECT_EQ(w.windowTitle(), " X - Coordinates");
    EXPECT_EQ(Child<QLabel>(w, "Panel1")->text(), "Current X Coordinate :");
    for (const char* legend : {"Sections", "Locations", "Supports", "Intervals"})
        EXPECT_EQ(Child<QLabel>(w, (std::string("Legend") + legend).c_str())->text(), legend);
    w.DrawRuler(12.4f);
    auto* plot = Child<QWidget>(w, "Plot");
    auto* ruler = Child<QWidget>(w, "Ruler");
    const double tpp = TwipsPerPixel(*plot);
    EXPECT_EQ(plot->width(), std::lround(19400 / tpp));
    EXPECT_EQ(ruler->width(), plot->width());
    EXPECT_EQ(plot->height(), std::lround(1050 / tpp));
    EXPECT_EQ(ruler->height(), std::lround(270 / tpp));
    // The ruler lies inside the widget that the scroll area scrolls.
    EXPECT_EQ(Child<QScrollArea>(w, "ScrollView")->widget(), ruler->parentWidget());
}

TEST_F(XCoordListTest, MouseAndArrowKeyReadOuts) {
    XCoordList w(pointer);
    w.DrawRuler(300);  // scale 5
    w.show();
    auto* plot = Child<QWidget>(w, "Plot");
    const double tpp = TwipsPerPixel(*plot);
    // This is the pixel whose twips, less 120, come to 3000. At 96 dpi, lround(3120 / 15) = 208,
    // and 208 × 15 − 120 = 3000.
    const int px = static_cast<int>(std::lround((3000 + 120) / tpp));
    ASSERT_EQ(px * tpp - 120, 3000) << "a dpi whose pixels do not meet plot x 3000";
    QMouseEvent move(QEvent::MouseMove, QPointF(px, 20), plot->mapToGlobal(QPointF(px, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
    // The mouse read-out is 3000 / 1500 × 5 = 10, shown with four decimals; the arrow-key
    // read-outs below use three.
    EXPECT_EQ(Child<QLabel>(w, "Panel2")->text(), "10.0000");

    // The pointer starts where the mouse was, so each arrow key moves it by one pixel from there.
    pointer.pos = plot->mapToGlobal(QPoint(px, 20));
    test::Key(plot, Qt::Key_Right);
    EXPECT_EQ(pointer.pos, plot->mapToGlobal(QPoint(px + 1, 20)));
    // One pixel right adds tpp twips: (3000 + 15) / 1500 × 5 = 10.05 at 96 dpi.
    const std::string expected = fundara::FormatNumber((3000 + tpp) / 1500 * 5, "0.000");
    EXPECT_EQ(Child<QLabel>(w, "Panel2")->text().toStdString(), expected);
    if (plot->logicalDpiX() == 96) {
        EXPECT_EQ(expected, "10.050");
    }
    // Up moves the pointer one pixel up; Left then returns it to the first column, which reads
    // 10.000 again.
    test::Key(plot, Qt::Key_Up);
    EXPECT_EQ(pointer.pos, plot->mapToGlobal(QPoint(px + 1, 19)));
    test::Key(plot, Qt::Key_Left);
    EXPECT_EQ(Child<QLabel>(w, "Panel2")->text(), "10.000");
    EXPECT_TRUE(w.isVisible());
}

// A press of Esc, and other keys, leave the window open; only the release of Esc closes it, as
// rejected.
TEST_F(XCoordListTest, EscClosesOnRelease) {
    XCoordList w(pointer);
    w.DrawRuler(10);
    w.show();
    auto* plot = Child<QWidget>(w, "Plot");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(plot, &press);
    EXPECT_TRUE(w.isVisible());
    test::Key(plot, Qt::Key_A, "a");
    EXPECT_TRUE(w.isVisible());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(plot, &release);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(XCoordListTest, DisplayDrawsTheProject) {
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);  // 14 ft, a point every foot
    std::size_t dots = 0;
    float scale = 0;
    test::DuringDisplay act([&] {
        auto* w = qobject_cast<XCoordList*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        dots = w->Drawing().Dots.size();
        scale = w->Drawing().PlotScale;
        // Closing the viewer ends the modal loop so that Display returns.
        test::Key(Child<QWidget>(*w, "Plot"), Qt::Key_Escape);
    });
    XCoordList::Display();
    ASSERT_TRUE(act.ran);
    EXPECT_EQ(scale, 1);
    // The left end, the section's two ends, the columns at 4.25 and 9.75 ft, and the spacing
    // points 1 to 14.
    EXPECT_EQ(dots, 1u + 2 + 2 + 14);
}
