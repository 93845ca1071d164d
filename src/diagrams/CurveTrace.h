#pragma once
// The points a curve is drawn through, in device pixels: as few as draw the same picture. A
// curve of a thousand points drawn across a few hundred pixels costs a line each otherwise.
#include <cstddef>
#include <vector>

#include "diagrams/ChartLayout.h"

namespace fundara {

// Half the width a point may stray from the line drawn in its place, in pixels.
inline constexpr double kTraceTolerance = 0.1;

// Appends to `out` the points of `points` (count of them, in pixels, in drawing order) a line
// is drawn through in their place. Of a run of points in one pixel column (the same whole x)
// only the first, lowest, highest and last are kept: the line covers the column as before.
// Then of a run of points that lie along one line only its ends: every point left out lies
// within `tolerance` of the line drawn. The first and last point are always kept.
void TraceCurve(const ChartPoint* points, std::size_t count, double tolerance,
                std::vector<ChartPoint>& out);

}  // namespace fundara
