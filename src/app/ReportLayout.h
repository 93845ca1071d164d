#pragma once
// The report page view's geometry, in twips: the background, the page with its two shadow
// lines, the scroll bars with their ranges and steps, the sheet list, its stepper and the
// splitter; key paging; the zoom box's rule. The Qt view applies it in pixels.
#include <cstdint>
#include <string>

namespace fundara {

struct TwipRect {
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

struct TwipLine {
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const TwipLine&, const TwipLine&) = default;
};

struct ScrollRange {
    std::int64_t min = 0, max = 0, large = 1, small = 1;
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

// What the layout starts from.
struct ReportLayoutInput {
    TwipRect freeArea;                 // the client area between toolbar and status bar
    std::int64_t hScrollHeight = 255;  // HScroll1's height
    std::int64_t vScrollWidth = 255;   // VScroll1's width
    std::int64_t listWidth = 2000;     // lstSheet's width (the splitter sets it)
    std::int64_t splitterWidth = 75;
    std::int64_t stepperWidth = 375;  // HScroll2
    std::int64_t pageWidth = 0;       // GetBookWidth / GetBookHeight at the zoom
    std::int64_t pageHeight = 0;
    std::int64_t textRight = 0;  // the report's rightmost text ends here (FitReportColumns)
};

struct ReportLayout {
    TwipRect background;  // ReportView
    TwipRect page;        // PicPage at its home position
    TwipRect hScroll1;    // its height is the input's
    ScrollRange h;
    TwipRect vScroll1;
    ScrollRange v;
    TwipRect hScroll2;  // left and top (its size is fixed)
    TwipRect list;      // top and left; its width is the input's
    TwipRect splitter;  // left and top
};

inline constexpr std::int64_t kPageHomeLeft = 225;
inline constexpr std::int64_t kPageHomeTop = 300;
inline constexpr std::int64_t kReportInset = 300;  // the report's offset inside the page

// The page is as wide as the widest sheet, and wider where a text reaches further: the report
// lies kReportInset in from the page's left edge, and its rightmost text keeps as much room
// before the page's right edge.
ReportLayout LayOutReport(const ReportLayoutInput& in);

// The page's left and top for the bars' values, each held into its bar's range.
TwipRect PageAt(const ReportLayout& layout, std::int64_t hValue, std::int64_t vValue);
std::int64_t HoldInRange(std::int64_t value, const ScrollRange& range);

// The two shadow lines of a page in the background.
TwipLine BottomShadow(const TwipRect& page);
TwipLine RightShadow(const TwipRect& page);

// Page Down and Page Up on the report: the new value of the vertical bar.
std::int64_t PageDown(std::int64_t value, const ScrollRange& v);
std::int64_t PageUp(std::int64_t value, const ScrollRange& v);

// The splitter while dragged: its new left for a mouse at x in it.
std::int64_t DragSplitter(std::int64_t splitterLeft, std::int64_t x, std::int64_t windowWidth);
// The list width the released splitter gives.
std::int64_t ListWidthAfterSplitter(std::int64_t splitterLeft, std::int64_t splitterWidth);

// The zoom a zoom box text gives when the box is left: its leading whole number (0 without one,
// 100 beyond the 16-bit range), held to 10..400.
int ZoomOfBoxText(const std::string& text);

}  // namespace fundara
