// The points a curve is drawn through: every point left out lies within the tolerance of the
// line drawn in its place, a dense curve keeps each pixel column's extremes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "diagrams/CurveTrace.h"

using namespace fundara;

namespace {

double SegmentDistance(const ChartPoint& p, const ChartPoint& a, const ChartPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

std::vector<ChartPoint> Sampled(int count, double step, const std::function<double(double)>& y) {
    std::vector<ChartPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({10 + i * step, y(i * step)});
    return points;
}

TEST(TraceCurve, EveryPointLeftOutLiesWithinTheToleranceOfTheLineDrawnInItsPlace) {
    struct Case {
        std::string name;
        std::vector<ChartPoint> points;
        std::size_t mostKept;
    };
    const double t = kTraceTolerance;
    std::vector<ChartPoint> step = Sampled(400, 0.65, [](double x) { return x < 130 ? 50 : 90; });
    // A shear diagram's jump: the same x twice.
    step.insert(step.begin() + 200, {step[200].x, 50});
    std::vector<ChartPoint> twice;  // a moment diagram: every inner point twice, rounded apart
    for (const ChartPoint& p : Sampled(500, 0.65, [](double x) { return 0.002 * x * x; })) {
        twice.push_back(p);
        twice.push_back({p.x, p.y + 1e-12});
    }
    std::vector<ChartPoint> zigzag;  // turns just wider than the tolerance: all kept
    for (int i = 0; i < 50; ++i) zigzag.push_back({10.0 + i, 100 + (i % 2 == 0 ? 0 : 3 * t)});
    const std::vector<Case> cases = {
        {"straight", Sampled(1000, 0.5, [](double x) { return 3 + 0.4 * x; }), 2},
        {"flat then straight", Sampled(800, 0.65, [](double x) { return x < 200 ? 7 : x - 193; }),
         4},
        {"parabola", Sampled(1000, 0.65, [](double x) { return 0.001 * (x - 300) * (x - 300); }),
         200},
        {"sine", Sampled(1000, 0.65, [](double x) { return 100 + 60 * std::sin(x / 30); }), 300},
        {"jump", step, 6},
        {"every point twice", twice, 250},
        {"zigzag", zigzag, 50},
        {"out and back", {{0, 0}, {10, 0}, {50, 0}, {20, 0}, {5, 0}}, 5},
        {"one point", {{3, 4}}, 1},
        {"two points", {{3, 4}, {3.01, 4}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ChartPoint> kept;
        TraceCurve(c.points.data(), c.points.size(), t, kept);
        ASSERT_FALSE(kept.empty());
        EXPECT_LE(kept.size(), c.mostKept);
        EXPECT_EQ(kept.front().x, c.points.front().x);
        EXPECT_EQ(kept.front().y, c.points.front().y);
        EXPECT_EQ(kept.back().x, c.points.back().x);
        EXPECT_EQ(kept.back().y, c.points.back().y);
        // The points kept are points of the curve, in order; those between two kept points lie
        // within the tolerance of the line between them.
        std::size_t k = 0;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const ChartPoint& p = c.points[i];
            if (k < kept.size() && p.x == kept[k].x && p.y == kept[k].y) {
                ++k;
                continue;
            }
            ASSERT_GT(k, 0U);
            ASSERT_LT(k, kept.size()) << "point " << i << " after the last kept";
            EXPECT_LE(SegmentDistance(p, kept[k - 1], kept[k]), t + 1e-9) << "point " << i;
        }
        EXPECT_EQ(k, kept.size());
    }
}

TEST(TraceCurve, ADenseCurveKeepsAtMostFourPointsAPixelColumnAndReachesItsExtremes) {
    std::vector<ChartPoint> points;
    unsigned seed = 7;
    for (int i = 0; i < 4000; ++i) {  // 20 points a pixel column, noisy
        seed = seed * 1103515245U + 12345U;
        points.push_back({5 + i / 20.0, 50 + static_cast<double>((seed >> 16) % 1000) / 10});
    }
    std::vector<ChartPoint> kept;
    TraceCurve(points.data(), points.size(), kTraceTolerance, kept);
    std::map<int, std::vector<ChartPoint>> byColumn;
    std::map<int, int> keptByColumn;
    for (const ChartPoint& p : points) byColumn[static_cast<int>(std::floor(p.x))].push_back(p);
    for (const ChartPoint& p : kept) ++keptByColumn[static_cast<int>(std::floor(p.x))];
    const auto nearest = [&](const ChartPoint& p) {
        double d = 1e9;
        for (std::size_t k = 1; k < kept.size(); ++k)
            d = std::min(d, SegmentDistance(p, kept[k - 1], kept[k]));
        return d;
    };
    for (const auto& [column, all] : byColumn) {
        SCOPED_TRACE(column);
        EXPECT_LE(keptByColumn[column], 4);
        const auto [low, high] =
            std::minmax_element(all.begin(), all.end(),
                                [](const ChartPoint& a, const ChartPoint& b) { return a.y < b.y; });
        // Of the points at the lowest (highest) value, the one nearest the line drawn.
        for (const double extreme : {low->y, high->y}) {
            double best = 1e9;
            for (const ChartPoint& p : all)
                if (p.y == extreme) best = std::min(best, nearest(p));
            EXPECT_LE(best, kTraceTolerance + 1e-9) << extreme;
        }
    }
}

}  // namespace
