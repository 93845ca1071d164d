/*
 * Checks the report-window layout arithmetic (in twips) and the column-width and hide commands.
 * LayOutReport turns a free area, list width and page size into rectangles and scroll ranges.
 * PageAt, PageDown and PageUp then work from those ranges alone. DragSplitter and
 * ListWidthAfterSplitter produce a new list width, which goes back into LayOutReport.
 */
#include <gtest/gtest.h>

#include "app/ReportLayout.h"

using namespace fundara;

namespace {

ReportLayoutInput Reference() {
    ReportLayoutInput in;
    in.freeArea = {0, 0, 12000, 8000};
    in.listWidth = 2000;
    in.pageWidth = 15000;
    in.pageHeight = 20000;
    return in;
}

}  // namespace

// The background is the free area less 255 on the right and bottom, where the vertical bar sits.
// Each range's minimum is minus the page offset (-225, -300). Its maximum is page size minus
// background size plus 300: 15000-11745+300 = 3555 and 20000-7745+300 = 12555. Both large steps
// equal the maximum divided by five.
TEST(ReportLayout, EveryRectangleRangeAndStep) {
    const ReportLayout l = LayOutReport(Reference());
    EXPECT_EQ(l.background, (TwipRect{0, 0, 11745, 7745}));
    EXPECT_EQ(l.page, (TwipRect{225, 300, 15000, 20000}));
    EXPECT_EQ(l.hScroll1.top, 7755);
    EXPECT_EQ(l.hScroll1.left, 2075);
    EXPECT_EQ(l.hScroll1.width, 9620);
    EXPECT_EQ(l.h, (ScrollRange{-225, 3555, 711, 177}));
    EXPECT_EQ(l.vScroll1, (TwipRect{11745, 0, 255, 7745}));
    EXPECT_EQ(l.v, (ScrollRange{-300, 12555, 2511, 1255}));
    EXPECT_EQ(l.hScroll2.left, 1595);
    EXPECT_EQ(l.hScroll2.top, 7770);
    EXPECT_EQ(l.list.top, 7740);
    EXPECT_EQ(l.list.left, 0);
    EXPECT_EQ(l.splitter.left, 2010);
    EXPECT_EQ(l.splitter.top, 7765);
    EXPECT_EQ(BottomShadow(l.page), (TwipLine{265, 20310, 15225, 20310}));
    EXPECT_EQ(RightShadow(l.page), (TwipLine{15235, 341, 15235, 20311}));
}

// PageAt first holds each scroll value into its range and then negates it. So 1000 gives -1000,
// and -99999 is held to -225, which gives 225.
TEST(ReportLayout, ThePageStandsWhereTheBarsSay) {
    const ReportLayout l = LayOutReport(Reference());
    EXPECT_EQ(PageAt(l, 1000, 5000).left, -1000);
    EXPECT_EQ(PageAt(l, 1000, 5000).top, -5000);
    // Values from an earlier, larger layout are held into the new ranges.
    EXPECT_EQ(PageAt(l, 99999, 99999).left, -3555);
    EXPECT_EQ(PageAt(l, -99999, 99999).top, -12555);
    EXPECT_EQ(PageAt(l, -99999, -99999).left, 225);

    // A page narrower than the background stays home.
    ReportLayoutInput small = Reference();
    // Here h.max is 5000-11745+300 = -6445, below the minimum, so PageAt keeps the page at 225.
    small.pageWidth = 5000;
    const ReportLayout s = LayOutReport(small);
    EXPECT_LT(s.h.max, s.h.min);
    EXPECT_EQ(PageAt(s, 500, 0).left, 225);
}

TEST(ReportLayout, ThePageReachesTheRightmostText) {
    // The report lies 300 in; its rightmost text keeps 300 before the page's right edge.
    struct Case {
        std::int64_t textRight, pageWidth, hMax;
    };
    // The page is at least textRight+600 wide: 14400 still fits 15000, while 14401 widens it to
    // 15001. hMax follows as width-11745+300, so 20600 gives 9155.
    for (const Case& c : {Case{0, 15000, 3555}, Case{14400, 15000, 3555}, Case{14401, 15001, 3556},
                          Case{20000, 20600, 9155}}) {
        ReportLayoutInput in = Reference();
        in.textRight = c.textRight;
        const ReportLayout l = LayOutReport(in);
        EXPECT_EQ(l.page.width, c.pageWidth) << c.textRight;
        EXPECT_EQ(l.h.max, c.hMax) << c.textRight;
    }
}

TEST(ReportLayout, LargeReportsAreNotCut) {
    ReportLayoutInput in = Reference();
    // At this height the full range must survive. Scrolling to the maximum leaves the page bottom
    // at 7745-300.
    in.pageHeight = 255LL * 100000 * 4;  // 100,000 rows at 400 %
    const ReportLayout l = LayOutReport(in);
    EXPECT_EQ(l.v.max, in.pageHeight - 7745 + 300);
    EXPECT_EQ(PageAt(l, 0, l.v.max).top + in.pageHeight, 7745 - 300);  // the end is reached
}

// Each page step moves by 2511 and is held to [-300, 12555]. From 12554 it stops at 12555, and
// from 3000 it goes back to 489.
TEST(ReportLayout, KeyPaging) {
    const ReportLayout l = LayOutReport(Reference());
    EXPECT_EQ(PageDown(12554, l.v), 12555);
    EXPECT_EQ(PageDown(0, l.v), 2511);
    EXPECT_EQ(PageUp(-300, l.v), -300);
    EXPECT_EQ(PageUp(3000, l.v), 489);
}

TEST(ReportLayout, Splitter) {
    // The splitter is kept 1000 from either edge of 12000. Both bar lefts follow the list width:
    // 1015+75 = 1090 and 1015-405 = 610, as 2075 and 1595 do for 2000.
    EXPECT_EQ(DragSplitter(2010, -5000, 12000), 1000);
    EXPECT_EQ(DragSplitter(2010, 50000, 12000), 11000);
    EXPECT_EQ(DragSplitter(2010, 500, 12000), 2510);
    EXPECT_EQ(ListWidthAfterSplitter(1000, 75), 1015);
    EXPECT_EQ(ListWidthAfterSplitter(11000, 75), 11015);
    ReportLayoutInput in = Reference();
    in.listWidth = 1015;
    const ReportLayout l = LayOutReport(in);
    EXPECT_EQ(l.hScroll1.left, 1090);
    EXPECT_EQ(l.hScroll2.left, 610);
}

// The leading number is truncated and held to 10 through 400. No number, an empty box or a
// negative value gives 10.
TEST(ReportLayout, ZoomBoxText) {
    struct Case {
        const char* text;
        int zoom;
    };
    for (const Case& c : {Case{"5", 10}, Case{"1000", 400}, Case{"abc", 10}, Case{"99999", 100},
                          Case{"150.9", 150}, Case{"120%", 120}, Case{"", 10}, Case{"-5", 10}})
        EXPECT_EQ(ZoomOfBoxText(c.text), c.zoom) << c.text;
}

// ---- Column width -----------------------------------------------------------------------------

#include "app/ColWidthForm.h"
#include "app/ColumnWidth.h"
#include "support/ScriptedPlatform.h"
#include "workbook/sheet/Book.h"

// A shown width is the stored width divided by 256, to three places: 2342 shows 9.148. Storing
// multiplies back, so 10.5 gives 2688, and a comma is accepted as the decimal mark. The largest
// width accepted is 32767 (127.99609375), so 127.9961 and 128 are refused.
TEST(ColWidthFormTest, LoadValidateAndStore) {
    using Form = ColWidthForm;
    test::ScopedPlatform platform;
    Book report;
    struct Shown {
        int width;
        const char* text;
    };
    for (const Shown& c : {Shown{2304, "9.000"}, Shown{2342, "9.148"}, Shown{878, "3.430"}}) {
        report.SetColumnWidth(2, 2, c.width);
        report.SetActiveCell(1, 2);
        EXPECT_EQ(Form::Load(report).width, c.text) << c.width;
    }
    struct Ok {
        const char* text;
        int width;
    };
    for (const Ok& c : {Ok{"10.5", 2688}, Ok{"10,5", 2688}, Ok{"8.998046875", 2304},
                        Ok{"127.99609375", 32767}, Ok{"0", 0}}) {
        ASSERT_EQ(Form::Validate({c.text}), std::nullopt) << c.text;
        Form::Store(report, {c.text});
        EXPECT_EQ(report.ColumnWidth(2), c.width) << c.text;
    }
    struct Refused {
        const char* text;
        const char* message;
    };
    for (const Refused& c :
         {Refused{"128", "Range error."}, Refused{"-1", "Range error."},
          Refused{"127.9961", "Range error."}, Refused{"", "Numeric value required."},
          Refused{"abc", "Numeric value required."},
          Refused{"1,200", "Numeric value required."}}) {  // may group thousands
        EXPECT_EQ(Form::Validate({c.text}),
                  (FormFault{"", c.message, 0, "Fundara", MsgIcon::Exclamation}))
            << c.text;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());

    report.SetColumnWidth(1, 2, 2304);
    report.SetColumnWidth(3, 3, 3000);
    // The selected columns differ in width, so Load leaves the box empty. Store writes 8*256 =
    // 2048 to each of them.
    report.SetSelectionRange(1, 1, 4, 3);
    EXPECT_EQ(Form::Load(report).width, "");
    Form::Store(report, {"8"});
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(report.ColumnWidth(c), 2048);
}

// Only the selection's columns change: column 2 stays shown, and a wider selection shows 2 to 6.
TEST(ColumnWidth, HideAndUnhide) {
    Book report;
    report.SetSelectionRange(1, 3, 1, 5);
    HideSelectedColumns(report, true);
    for (int c = 3; c <= 5; ++c) EXPECT_TRUE(report.ColumnHidden(c));
    EXPECT_FALSE(report.ColumnHidden(2));
    report.SetSelectionRange(1, 2, 1, 6);
    HideSelectedColumns(report, false);
    for (int c = 2; c <= 6; ++c) EXPECT_FALSE(report.ColumnHidden(c));
}
