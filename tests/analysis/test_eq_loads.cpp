// Fixed-end actions against closed forms and against the work-equivalent nodal loads of the
// cubic beam shape functions, integrated exactly by Gauss quadrature.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analysis/EqLoads.h"

using namespace fundara;

namespace {

using Actions = std::array<double, 4>;  // F1, M1, F2, M2

Actions Of(const EndActions& a) {
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[3], 0);
    return {a[1], a[2], a[4], a[5]};
}

void ExpectActions(const EndActions& got, const Actions& want, double tol,
                   const std::string& what) {
    const Actions g = Of(got);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(g[i], want[i], tol) << what << " action " << i;
}

// The integrals of q(x) times the four shape functions over [a, b] of an element of length
// L; three Gauss points integrate the quartic integrands exactly.
Actions ShapeIntegrals(const std::function<double(double)>& q, double a, double b, double L) {
    const double pts[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
    const double wts[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    Actions r{};
    for (int i = 0; i < 3; ++i) {
        const double x = (a + b) / 2 + (b - a) / 2 * pts[i], s = x / L,
                     w = wts[i] * (b - a) / 2 * q(x);
        r[0] += w * (1 - 3 * s * s + 2 * s * s * s);
        r[1] += w * x * (1 - s) * (1 - s);
        r[2] += w * (3 * s * s - 2 * s * s * s);
        r[3] += w * x * s * (s - 1);
    }
    return r;
}

TEST(EqLoads, ClosedForms) {
    const double tol = 5e-5;
    // Uniform -1 over L = 10: wL/2 and wL²/12.
    ExpectActions(UniformLoadEndForces(-1, 0, 10, 10), {-5, -8.3333, -5, 8.3333}, tol, "uniform");
    // Point -10 at 2.5 on L = 10: P b²(3L - 2b)/L³, P a b²/L², ...
    ExpectActions(PointLoadEndForces(-10, 0, 2.5, 10), {-8.4375, -14.0625, -1.5625, 4.6875}, 1e-12,
                  "point");
    // Triangle 0 -> -6 over L = 6: 3wL/20, wL²/30, 7wL/20, wL²/20.
    ExpectActions(TrapezoidalEndForces(0, -6, 0, 6, 6), {-5.4, -7.2, -12.6, 10.8}, 1e-12,
                  "triangle");
    // A force at mid-length: P/2 and PL/8.
    ExpectActions(PointLoadEndForces(8, 0, 5, 10), {4, 10, 4, -10}, 1e-12, "mid point");
    // A force and a clockwise moment at the start: a nodal load F1 = Po, M1 = -Mo only.
    ExpectActions(PointLoadEndForces(-3, 2, 0, 10), {-3, -2, 0, 0}, 1e-12, "at start");
    ExpectActions(PointLoadEndForces(-3, 2, 10, 10), {0, 0, -3, -2}, 1e-12, "at end");
    // A clockwise moment at mid-length: shears ±6 Mo a b / L³ = ±1.5 Mo / L, moments Mo/4 each;
    // the resultant moment about the start, F2 L + M1 + M2, is the couple -Mo.
    ExpectActions(PointLoadEndForces(0, 4, 5, 10), {0.6, 1, -0.6, 1}, 1e-12, "mid moment");
}

TEST(EqLoads, DistributedLoadsAreTheirShapeFunctionIntegrals) {
    struct Case {
        double wa, wb, a, b, L;
    };
    const Case cases[] = {
        {-1, -1, 0, 10, 10}, {-2, -5, 0, 4, 4},  {3, -1, 1, 7, 10}, {-4, -4, 2.5, 2.75, 5},
        {0, -6, 0, 6, 6},    {-1.5, 0, 3, 8, 8}, {2, 2, 0, 0.3, 7}, {-7, -2, 6.9, 7, 7},
    };
    for (const Case& c : cases) {
        const std::string what =
            "[" + std::to_string(c.a) + ", " + std::to_string(c.b) + "] on " + std::to_string(c.L);
        auto q = [&](double x) { return c.wa + (c.wb - c.wa) * (x - c.a) / (c.b - c.a); };
        const Actions want = ShapeIntegrals(q, c.a, c.b, c.L);
        const double tol = 1e-12 * std::max(1.0, std::fabs(want[1]) + std::fabs(want[3]));
        ExpectActions(TrapezoidalEndForces(c.wa, c.wb, c.a, c.b, c.L), want, tol,
                      "trapezoid " + what);
        if (c.wa == c.wb) {
            // A trapezoid with Wa = Wb is the uniform load on the same span.
            ExpectActions(UniformLoadEndForces(c.wa, c.a, c.b, c.L), want, tol, "uniform " + what);
            ExpectActions(UniformLoadEndForces(c.wa, c.a, c.b, c.L),
                          Of(TrapezoidalEndForces(c.wa, c.wb, c.a, c.b, c.L)), tol,
                          "uniform = trapezoid " + what);
        }
    }
}

TEST(EqLoads, PointLoadsAreTheirShapeFunctionValues) {
    for (double a : {0.0, 0.7, 3.0, 5.5, 9.99, 10.0}) {
        const double L = 10, Po = -6.5, s = a / L;
        const Actions want = {Po * (1 - 3 * s * s + 2 * s * s * s), Po * a * (1 - s) * (1 - s),
                              Po * (3 * s * s - 2 * s * s * s), Po * a * s * (s - 1)};
        ExpectActions(PointLoadEndForces(Po, 0, a, L), want, 1e-12, "a = " + std::to_string(a));
        // A clockwise moment Mo is the couple -Mo: the slopes of the shape functions times -Mo.
        const double Mo = 2.5;
        const Actions slope = {(-6 * s + 6 * s * s) / L, (1 - s) * (1 - s) - 2 * s * (1 - s),
                               (6 * s - 6 * s * s) / L, 3 * s * s - 2 * s};
        const Actions wantMo = {-Mo * slope[0], -Mo * slope[1], -Mo * slope[2], -Mo * slope[3]};
        ExpectActions(PointLoadEndForces(0, Mo, a, L), wantMo, 1e-12,
                      "Mo at a = " + std::to_string(a));
    }
}

TEST(EqLoads, PiecesOfNoLengthCarryNothing) {
    const EndActions zero{};
    // A piece starting at the element end (a load ending exactly at a node): no division by 0.
    EXPECT_EQ(TrapezoidalEndForces(-3, -4, 5, 5, 5), zero);
    EXPECT_EQ(TrapezoidalEndForces(-3, -3, 2, 2, 5), zero);
    // A piece ending at or before the start (a load starting exactly at a node).
    EXPECT_EQ(TrapezoidalEndForces(-3, -4, 0, 0, 5), zero);
    EXPECT_EQ(UniformLoadEndForces(-3, 0, 0, 5), zero);
    EXPECT_EQ(UniformLoadEndForces(-3, 0, -1, 5), zero);
    for (double v : Of(UniformLoadEndForces(-3, 5, 5, 5))) EXPECT_NEAR(v, 0, 1e-12);
}

}  // namespace
