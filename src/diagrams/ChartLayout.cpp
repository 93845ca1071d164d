/*
 * Places the chart's title, footnote and axis titles in bands around the plot, using their
 * measured sizes, and derives the plot margins from those bands. HitTest picks the data point
 * nearest the mouse within a radius. ExactTicks rounds an axis's tick step so that computed ticks
 * land on exact multiples of it.
 */
#include "diagrams/ChartLayout.h"

#include <cmath>

namespace fundara {

namespace {

// The box a text covers, {width, height}.
std::array<double, 2> Extent(const ChartText& t, const ChartTextSize& size) {
    // A text turned up or down swaps its one-line width and height: a line measured {60, 12}
    // covers {12, 60}.
    switch (t.orientation) {
    case TextOrientation::Vertical: return size.stacked;
    case TextOrientation::Up:
    case TextOrientation::Down: return {size.line[1], size.line[0]};
    case TextOrientation::Horizontal: break;
    }
    return size.line;
}

// The start of a length `need` along [from, from + room] by a horizontal alignment.
double AlongH(HorzAlignment a, double from, double room, double need) {
    switch (a) {
    // room - need may be negative: centring a need of 120 in a room of 100 that begins at 0 starts
    // at -10, before the room.
    case HorzAlignment::Right: return from + room - need;
    case HorzAlignment::Centre:
    case HorzAlignment::Fill: return from + (room - need) / 2;
    case HorzAlignment::Left:
    case HorzAlignment::Flush: break;
    }
    return from;
}

double AlongV(VertAlignment a, double from, double room, double need) {
    switch (a) {
    case VertAlignment::Bottom: return from + room - need;
    case VertAlignment::Centre: return from + (room - need) / 2;
    case VertAlignment::Top: break;
    }
    return from;
}

// Turned up (-90 degrees), the unturned top-left corner lands at the box's bottom-left; turned
// down (90), at its top-right. For box {10, 20, 12, 60}, up gives origin (10, 80).
PlacedText Place(const ChartText& t, const ChartRect& box) {
    PlacedText p;
    p.shown = true;
    p.box = box;
    p.originX = box.left;
    p.originY = box.top;
    switch (t.orientation) {
    case TextOrientation::Vertical: p.stacked = true; break;
    case TextOrientation::Up:
        p.rotation = -90;
        p.originY = box.bottom();
        break;
    case TextOrientation::Down:
        p.rotation = 90;
        p.originX = box.right();
        break;
    case TextOrientation::Horizontal: break;
    }
    return p;
}

}  // namespace

ChartLayout LayOutChart(const ChartState& chart, double width, double height,
                        const std::array<ChartTextSize, 4>& sizes) {
    const std::array<const ChartText*, 4> texts = {&chart.title, &chart.footnote,
                                                   &chart.axis(ChartAxisId::X).title,
                                                   &chart.axis(ChartAxisId::Y).title};
    std::array<std::array<double, 2>, 4> ext{};
    for (std::size_t i = 0; i < 4; ++i)
        if (!texts[i]->text.empty()) ext[i] = Extent(*texts[i], sizes[i]);
    // A text 12 high takes a band of 12 + 2 x 4 = 20.
    const auto band = [](double extent) { return extent > 0 ? extent + 2 * kChartTextGap : 0; };
    const double g = kChartTextGap;
    const double top = band(ext[0][1]);
    const double foot = band(ext[1][1]);
    const double xTitle = band(ext[2][1]);
    // The Y title's band comes from its width, which for a title turned up is its line height.
    const double left = band(ext[3][0]);

    ChartLayout out;
    // The right margin is just the gap. The bottom margin holds the footnote band with the X title
    // band stacked above it.
    out.margins = {left, top, g, foot + xTitle};
    const auto horizontal = [&](std::size_t i, double bandTop) {
        if (texts[i]->text.empty()) return;
        const double w = ext[i][0], h = ext[i][1];
        out.texts[i] =
            Place(*texts[i], {AlongH(texts[i]->hAlign, g, width - 2 * g, w), bandTop + g, w, h});
    };
    horizontal(0, 0);
    horizontal(1, height - foot);
    horizontal(2, height - foot - xTitle);
    if (!texts[3]->text.empty()) {
        const double w = ext[3][0], h = ext[3][1];
        // The Y title is aligned within the height left between the title band and the two bottom
        // bands: a height of 400 with bands of 26, 21 and 22 leaves 331, starting at 26.
        const double from = top, room = height - top - foot - xTitle;
        out.texts[3] = Place(*texts[3], {g, AlongV(texts[3]->vAlign, from, room, h), w, h});
    }
    return out;
}

std::optional<PointHit> HitTest(const std::vector<std::vector<ChartPoint>>& points,
                                ChartPoint mouse, double radius) {
    std::optional<PointHit> best;
    // Starting from radius squared limits hits to the radius. After the first hit only a strictly
    // nearer point replaces it, so ties keep the earliest series and point.
    double bestD2 = radius * radius;
    for (std::size_t s = 0; s < points.size(); ++s)
        for (std::size_t p = 0; p < points[s].size(); ++p) {
            const double dx = points[s][p].x - mouse.x, dy = points[s][p].y - mouse.y;
            const double d2 = dx * dx + dy * dy;
            if (d2 <= bestD2 && (!best || d2 < bestD2)) {
                bestD2 = d2;
                best = PointHit{static_cast<int>(s) + 1, static_cast<int>(p) + 1};
            }
        }
    return best;
}

double TickValue(const AxisTicks& ticks, int i) {
    // Multiplying by i before dividing by count - 1 is the order of operations ExactTicks relies
    // on.
    return ticks.min + (i * (ticks.max - ticks.min) / (ticks.count - 1));
}

AxisTicks ExactTicks(const AxisTicks& ticks) {
    // With a step of 32 binary digits, whole multiples up to 2^13 and up to 256 ticks, every
    // product, difference and quotient of TickValue is exact in a double's 53 digits.
    constexpr int kMostTicks = 256;
    constexpr double kMostMultiple = 4096;
    constexpr int kStepDigits = 32;
    if (ticks.count < 2 || ticks.count > kMostTicks || !std::isfinite(ticks.min) ||
        !std::isfinite(ticks.max) || !(ticks.max > ticks.min))
        return ticks;
    const double step = (ticks.max - ticks.min) / (ticks.count - 1);
    const double first = std::round(ticks.min / step);
    // first is min measured in steps: min -2, max 3 and 6 ticks give step 1 and first -2. min must
    // also lie within 1e-6 of a step of that multiple.
    if (std::fabs(first) > kMostMultiple || std::fabs(ticks.min - first * step) > 1e-6 * step)
        return ticks;
    int exponent = 0;
    std::frexp(step, &exponent);
    // frexp writes step as a fraction in [0.5, 1) times 2^exponent. Shifting by 32 - exponent,
    // rounding up and shifting back keeps 32 significant bits, rounded up.
    const double exact =
        std::ldexp(std::ceil(std::ldexp(step, kStepDigits - exponent)), exponent - kStepDigits);
    if (!std::isfinite(exact) || !(exact > 0)) return ticks;
    return {first * exact, (first + ticks.count - 1) * exact, ticks.count};
}

}  // namespace fundara
