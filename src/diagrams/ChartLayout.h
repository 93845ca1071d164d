#pragma once
// Where the chart's four texts go and which data point lies under the mouse, in pixels,
// without a window: the view measures the texts, the layout places them. The values of an
// axis's ticks.
#include <array>
#include <optional>
#include <vector>

#include "diagrams/ChartState.h"

namespace fundara {

struct ChartRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// A text's measured size in pixels: as one line (`line`) and with its letters stacked one
// under the other (`stacked`), each {width, height}.
struct ChartTextSize {
    std::array<double, 2> line{0, 0};
    std::array<double, 2> stacked{0, 0};
};

// A placed text: the box it covers, and how to draw it: turned by `rotation` degrees
// (clockwise positive: up is -90, down 90) about `origin`, the point where its unturned
// top-left corner goes; `stacked` draws one letter a line.
struct PlacedText {
    ChartRect box;
    double originX = 0, originY = 0;
    double rotation = 0;
    bool stacked = false;
    bool shown = false;  // false for an empty text
};

struct ChartLayout {
    std::array<PlacedText, 4> texts;  // title, footnote, X title, Y title
    // The room the texts leave around the plot: left, top, right, bottom.
    std::array<double, 4> margins{0, 0, 0, 0};
};

inline constexpr double kChartTextGap = 4;  // pixels around each text

// Title at the top, footnote at the bottom, the X title above the footnote, the Y title at the
// left between them; each placed along its band by its alignment (fill as centre, flush as
// left). sizes and shown follow the order of ChartLayout::texts.
ChartLayout LayOutChart(const ChartState& chart, double width, double height,
                        const std::array<ChartTextSize, 4>& sizes);

struct ChartPoint {
    double x = 0, y = 0;
};
struct PointHit {
    int series = 0;  // from 1
    int point = 0;   // from 1
};

// The data point nearest to `mouse` no farther than `radius` pixels; points[i][p] is point
// p + 1 of series i + 1 in pixels.
std::optional<PointHit> HitTest(const std::vector<std::vector<ChartPoint>>& points,
                                ChartPoint mouse, double radius = 5);

// Evenly spaced ticks along an axis; tick i (from 0) is the value a chart computes as
// min + i * (max - min) / (count - 1) (TickValue).
struct AxisTicks {
    double min = 0, max = 1;
    int count = 2;
};
double TickValue(const AxisTicks& ticks, int i);

// The same ticks on their step rounded up to 32 binary digits (each tick moves by less than a
// part in 1e9), so that every tick computes as a whole multiple of that step: the tick at 0 is
// 0, not rounding noise such as -1.11022e-16. Ticks that are not whole multiples of their step
// (no tick at 0), a range that is not finite, fewer than 2 or more than 256 ticks stay.
AxisTicks ExactTicks(const AxisTicks& ticks);

}  // namespace fundara
