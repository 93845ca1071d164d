/*
 * Computes the report view's rectangles and scroll ranges in twips from the free client area, the
 * list width and the page size. It then turns scroll values, key paging, splitter drags and
 * zoom-box text into new positions. LayOutReport builds one ReportLayout, and PageAt, PageDown and
 * PageUp read its ranges. HoldInRange and PageDown both treat an inverted range as its minimum.
 */
#include "app/ReportLayout.h"

#include <algorithm>
#include <cmath>

#include "workbook/common/NumberText.h"

namespace fundara {

namespace {

ScrollRange Range(std::int64_t min, std::int64_t max, std::int64_t largeDiv,
                  std::int64_t smallDiv) {
    // Whole-number division truncating toward zero, as the steps are defined.
    return {min, max, std::max<std::int64_t>(1, max / largeDiv),
            std::max<std::int64_t>(1, max / smallDiv)};
}

}  // namespace

ReportLayout LayOutReport(const ReportLayoutInput& in) {
    ReportLayout l;
    TwipRect& rv = l.background;
    rv = in.freeArea;
    rv.left = 0;
    rv.height -= in.hScrollHeight;
    rv.width -= in.vScrollWidth;

    // The page is widened to twice the inset past the text's end: a 10000-wide page with text
    // ending at 11000 becomes 11600 wide.
    const std::int64_t pageWidth = std::max(in.pageWidth, in.textRight + 2 * kReportInset);
    l.page = {kPageHomeLeft, kPageHomeTop, pageWidth, in.pageHeight};

    l.hScroll1.top = rv.top + rv.height + 10;
    l.hScroll1.left = in.listWidth + in.splitterWidth;
    l.hScroll1.width = rv.width - in.listWidth - in.splitterWidth - 50;
    l.hScroll1.height = in.hScrollHeight;
    // A page 12000 wide in a background 8000 wide gives the range -225..4300 with steps 860 and
    // 215; at the maximum the page's right edge stops 300 inside the background.
    l.h = Range(-kPageHomeLeft, pageWidth - rv.width + 300, 5, 20);

    l.hScroll2.top = rv.top + rv.height + 25;
    l.hScroll2.left = in.listWidth - in.stepperWidth - 30;

    l.vScroll1 = {rv.width, rv.top, in.vScrollWidth, rv.height};
    l.v = Range(-kPageHomeTop, in.pageHeight - rv.height + 300, 5, 10);

    l.list.top = l.hScroll1.top - 15;
    l.list.left = 0;
    l.list.width = in.listWidth;
    l.splitter.top = l.hScroll1.top + 10;
    l.splitter.left = in.listWidth + 10;
    return l;
}

std::int64_t HoldInRange(std::int64_t value, const ScrollRange& range) {
    // A range whose maximum lies below its minimum (a page narrower than the background)
    // collapses to its minimum: the page stays home.
    return std::clamp(value, range.min, std::max(range.min, range.max));
}

TwipRect PageAt(const ReportLayout& layout, std::int64_t hValue, std::int64_t vValue) {
    TwipRect p = layout.page;
    // The value is negated: the range minimum -225 puts the page at left 225, its home position.
    p.left = -HoldInRange(hValue, layout.h);
    p.top = -HoldInRange(vValue, layout.v);
    return p;
}

TwipLine BottomShadow(const TwipRect& p) {
    return {p.left + 40, p.top + p.height + 10, p.left + p.width, p.top + p.height + 10};
}

TwipLine RightShadow(const TwipRect& p) {
    return {p.left + p.width + 10, p.top + 41, p.left + p.width + 10, p.top + p.height + 11};
}

std::int64_t PageDown(std::int64_t value, const ScrollRange& v) {
    return std::min(value + v.large, std::max(v.min, v.max));
}

std::int64_t PageUp(std::int64_t value, const ScrollRange& v) {
    return std::max(value - v.large, v.min);
}

std::int64_t DragSplitter(std::int64_t splitterLeft, std::int64_t x, std::int64_t windowWidth) {
    const std::int64_t n = splitterLeft + x;
    // The splitter stays at least 1000 from either edge: in a 9000-wide window a left of 8500
    // becomes 8000.
    if (n < 1000) return 1000;
    if (windowWidth - 1000 < n) return windowWidth - 1000;
    return n;
}

std::int64_t ListWidthAfterSplitter(std::int64_t splitterLeft, std::int64_t splitterWidth) {
    return splitterLeft + splitterWidth - 60;
}

int ZoomOfBoxText(const std::string& text) {
    // The floor comes before the range test: "-3.5" gives -4 and then 10, and text with no number
    // gives 0, also held to 10.
    const double n = std::floor(LeadingNumber(text));
    const int z = n < -32768 || n > 32767 ? 100 : static_cast<int>(n);
    return std::clamp(z, 10, 400);
}

}  // namespace fundara
