#include "diagrams/CurveTrace.h"

#include <algorithm>
#include <cmath>

namespace fundara {

namespace {

double Cross(const ChartPoint& a, const ChartPoint& b) { return a.x * b.y - a.y * b.x; }
double Dot(const ChartPoint& a, const ChartPoint& b) { return a.x * b.x + a.y * b.y; }

// Whether some pixel column holds a run of more than four points.
bool HasDenseColumn(const ChartPoint* points, std::size_t count) {
    std::size_t run = 1;
    for (std::size_t i = 1; i < count; ++i) {
        run = std::floor(points[i].x) == std::floor(points[i - 1].x) ? run + 1 : 1;
        if (run > 4) return true;
    }
    return false;
}

// Of each run of more than four points in one pixel column, the first, lowest, highest and
// last, in their order.
void KeepColumnExtremes(const ChartPoint* points, std::size_t count, std::vector<ChartPoint>& out) {
    std::size_t start = 0;
    while (start < count) {
        const double column = std::floor(points[start].x);
        std::size_t end = start + 1;
        std::size_t low = start, high = start;
        while (end < count && std::floor(points[end].x) == column) {
            if (points[end].y < points[low].y) low = end;
            if (points[end].y > points[high].y) high = end;
            ++end;
        }
        if (end - start <= 4) {
            out.insert(out.end(), points + start, points + end);
        } else {
            const std::size_t first = std::min(low, high), second = std::max(low, high);
            out.push_back(points[start]);
            if (first != start) out.push_back(points[first]);
            if (second != first && second != end - 1) out.push_back(points[second]);
            out.push_back(points[end - 1]);
        }
        start = end;
    }
}

// The points of `points` where the line turns by more than `tolerance` allows. From each
// kept point the directions that pass within `reach` of every later point narrow to a cone;
// the run ends at the last point in the cone that lies no more than `reach` nearer than the
// farthest before it (a point may come back that far: twice the same point rounded
// differently). A point left out so lies within reach * sqrt(2) = tolerance of the line.
void KeepTurns(const ChartPoint* points, std::size_t n, double tolerance,
               std::vector<ChartPoint>& out) {
    const double reach = tolerance / std::sqrt(2.0);
    if (n == 0) return;
    out.push_back(points[0]);
    std::size_t anchor = 0;
    while (anchor + 1 < n) {
        const ChartPoint& a = points[anchor];
        std::size_t end = anchor + 1;  // the next point always ends a line
        ChartPoint left{}, right{};    // the cone's bounds, anticlockwise and clockwise
        bool cone = false;
        double farthest = 0;
        for (std::size_t j = anchor + 1; j < n; ++j) {
            const ChartPoint v{points[j].x - a.x, points[j].y - a.y};
            const double d = std::sqrt(v.x * v.x + v.y * v.y);
            if (!(d > reach)) {  // within reach of the anchor itself (or not a number)
                if (!std::isfinite(d)) break;
                continue;
            }
            if (d + reach < farthest || (cone && (Cross(right, v) < 0 || Cross(v, left) < 0 ||
                                                  Dot(right, v) <= 0 || Dot(left, v) <= 0)))
                break;
            const double s = reach / d, c = std::sqrt(1 - s * s);
            const ChartPoint l{v.x * c - v.y * s, v.x * s + v.y * c};
            const ChartPoint r{v.x * c + v.y * s, -v.x * s + v.y * c};
            if (!cone || Cross(left, l) < 0) left = l;
            if (!cone || Cross(right, r) > 0) right = r;
            cone = true;
            farthest = std::max(farthest, d);
            end = j;
        }
        out.push_back(points[end]);
        anchor = end;
    }
}

}  // namespace

void TraceCurve(const ChartPoint* points, std::size_t count, double tolerance,
                std::vector<ChartPoint>& out) {
    if (!HasDenseColumn(points, count)) {
        KeepTurns(points, count, tolerance, out);
        return;
    }
    std::vector<ChartPoint> columns;
    columns.reserve(count);
    KeepColumnExtremes(points, count, columns);
    KeepTurns(columns.data(), columns.size(), tolerance, out);
}

}  // namespace fundara
