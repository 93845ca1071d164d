/*
 * Turns a rururur length and the collected node positions into the drawing's display lists.
 * DrawRuler picks PlotScale, so that each 1500 twips stand for PlotScale length units, and lays
 * out the ruler. DrawEachPoint maps each position row through that same scale to a dot on its
 * kind's row. MouseText and KeyText invert the mapping. DrawRuler must run first, since the dots
 * and read-outs divide by PlotScale.
 */
#include "input/geometry/XCoordPlot.h"

#include <cmath>
#include <limits>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelLayout.h"
#include "workbook/Container.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

// The ruler's ticks and labels (twips from the ruler's top).
constexpr double kLabelTop = 10;
constexpr double kMajorTop = 180, kMajorBottom = 250;
struct MinorTick {
    double dx, top, bottom;
};
// Three minor ticks split each 1500-twip major interval into quarters, the middle one the longest.
constexpr MinorTick kMinorTicks[] = {{375, 90, 125}, {750, 60, 140}, {1125, 90, 125}};
// The red end marks: down from 160 to 200, then 70 twips inward.
constexpr double kEndTop = 160, kEndBottom = 200, kEndFoot = 70;

}  // namespace

const std::vector<XCoordRow>& XCoordRows() {
    // The rows sit 225 twips apart, and DrawEachPoint matches a position's kind against them in
    // this order.
    static const std::vector<XCoordRow> rows = {{kSectionEnd, 180, XCoordPlot::kRed},
                                                {kLocationOfInterest, 405, XCoordPlot::kYellow},
                                                {kSupportPosition, 630, XCoordPlot::kGreen},
                                                {kIntervalPoint, 855, XCoordPlot::kBlue}};
    return rows;
}

float XCoordPlot::AsSingle(double length) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Casting a double beyond float's range is undefined, so such lengths become a signed infinity
    // instead.
    if (std::fabs(length) > std::numeric_limits<float>::max())
        return length > 0 ? kInfinity : -kInfinity;
    return static_cast<float>(length);
}

float XCoordPlot::ScaleFor(float length) {
    // Example: length 1234 fails at k=1 and k=2 and holds at k=4; halving tries 3 (82.3, holds),
    // then stops with fails=2, holds=3, giving 15.
    if (!std::isfinite(length) || length <= 100) return 1;
    // The quotient only falls as the multiple grows: the first multiple k of 5 that brings it
    // below 100 is bracketed by doubling, then found by halving the bracket.
    auto below100 = [length](double k) { return length / static_cast<float>(5.0 * k) < 100.0f; };
    double fails = 0, holds = 1;
    while (!below100(holds)) {
        fails = holds;
        holds *= 2;
    }
    for (;;) {
        const double mid = std::floor((fails + holds) / 2);
        // The search ends once fails and holds are adjacent integers.
        if (mid <= fails || mid >= holds) break;
        (below100(mid) ? holds : fails) = mid;
    }
    return static_cast<float>(5.0 * holds);
}

void XCoordPlot::DrawRuler(float length, int viewWidth) {
    if (!std::isfinite(length)) length = 0;
    PlotScale = ScaleFor(length);
    // Length 10 at scale 1 gives 15000 + 800 = 15800 twips, widened to the view if that is wider.
    const float w = length / PlotScale * static_cast<float>(kTwipsPerUnit) + 800.0f;
    Width = static_cast<int>(std::nearbyint(w));  // halves to even
    if (viewWidth > Width) Width = viewWidth;

    RulerLines.clear();
    RulerLabels.clear();
    const double n = std::nearbyint(static_cast<double>(length));
    const double s = PlotScale;
    // One major tick and label per multiple of the scale up to the rounded length: length 10 gives
    // labels 0 to 10. Minor ticks follow even the last major tick.
    for (double k = 0; k * s <= n; k += 1) {
        const double x = kTwipsPerUnit * k;
        RulerLines.push_back({x, kMajorTop, x, kMajorBottom, kBlack});
        for (const MinorTick& t : kMinorTicks)
            RulerLines.push_back({x + t.dx, t.top, x + t.dx, t.bottom, kBlack});
        RulerLabels.push_back({NumToText(k * s), x, kLabelTop});
    }
    // The red end marks stand at the unrounded length, so they need not meet a major tick.
    const double xe = static_cast<double>(length * static_cast<float>(kTwipsPerUnit) / PlotScale);
    RulerLines.push_back({xe, kEndTop, xe, kEndBottom, kRed});
    RulerLines.push_back({xe, kEndBottom, xe - kEndFoot, kEndBottom, kRed});
    RulerLines.push_back({0, kEndTop, 0, kEndBottom, kRed});
    RulerLines.push_back({0, kEndBottom, kEndFoot, kEndBottom, kRed});
}

void XCoordPlot::DrawEachPoint(const Book& calc) {
    Dots.clear();
    // The left end always gets a red dot on the section row.
    Dots.push_back({0, XCoordRows()[0].y, kRed});
    const int last = calc.LastUsedRow();
    Dots.reserve(static_cast<std::size_t>(last) + 1);
    for (int r = 1; r <= last; ++r) {
        const double x = calc.SheetCellNumber(layout::kCalcSheet, r, layout::kPositionX);
        const double kind = calc.SheetCellNumber(layout::kCalcSheet, r, layout::kPositionKind);
        const double plotX = x * kTwipsPerUnit / PlotScale;
        if (!std::isfinite(plotX)) continue;
        for (const XCoordRow& row : XCoordRows())
            if (std::nearbyint(kind) == row.kind) {
                Dots.push_back({plotX, row.y, row.color});
                break;
            }
    }
}

void XCoordPlot::DrawEachPoint() {
    CollectXCoordinates();
    Book& calc = CalcBook();
    calc.SetCurrentSheet(layout::kCalcSheet);
    DrawEachPoint(calc);
}

std::string XCoordPlot::MouseText(double plotX) const {
    // Undoes the plot mapping: 1500 twips at scale 5 reads "5.0000".
    return FormatNumber(plotX / kTwipsPerUnit * PlotScale, "0.0000");
}

std::string XCoordPlot::KeyText(double plotX) const {
    return FormatNumber(plotX / kTwipsPerUnit * PlotScale, "0.000");
}

}  // namespace fundara
