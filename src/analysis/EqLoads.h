#pragma once
// Fixed-end actions of one load on one beam element: the equivalent nodal loads that the
// load assembly adds at the element's ends. Every action is the work-equivalent nodal load
// of the cubic (Hermite) beam shape functions, N1 = 1 - 3s^2 + 2s^3, N2 = x (1 - s)^2,
// N3 = 3s^2 - 2s^3, N4 = -x s (1 - s), s = x / L, integrated against the load.
//
// Loads carry their own sign (downward negative). A point moment Mo is positive clockwise:
// a moment at an element end gives -Mo there.
#include <array>

namespace fundara {

// 1 axial force at the start (0), 2 shear F1 at the start, 3 moment M1 at the start,
// 4 axial force at the end (0), 5 shear F2 at the end, 6 moment M2 at the end
// (index 0 to 5 here).
using EndActions = std::array<double, 6>;

// ---- Point force Po and point moment Mo at a from the start, element length L (b = L - a) ----
double PointF1(double Po, double Mo, double a, double L);
double PointM1(double Po, double Mo, double a, double L);
double PointF2(double Po, double Mo, double a, double L);
double PointM2(double Po, double Mo, double a, double L);

// ---- Uniform load q on [0, x] of an element of length L -------------------------------------
double UniformF1(double q, double x, double L);
double UniformM1(double q, double x, double L);
double UniformF2(double q, double x, double L);
double UniformM2(double q, double x, double L);

// ---- Linear load from q1 at p to q2 at the element end L (c = L - p) ---------------------------
// The moments M1' and M2' are those of the opposite sign convention; TrapezoidalEndForces
// turns them round.
double TaperF1(double q1, double q2, double p, double L);
double TaperM1(double q1, double q2, double p, double L);
double TaperF2(double q1, double q2, double p, double L);
double TaperM2(double q1, double q2, double p, double L);

// The fixed-end actions of a point force Po and a point moment Mo at a on an element of
// length L.
EndActions PointLoadEndForces(double Po, double Mo, double a, double L);

// A uniform load w on [a, b] of an element of length L. All zero when b <= 0.
EndActions UniformLoadEndForces(double w, double a, double b, double L);

// A load varying linearly from wa at a to wb at b on an element of length L. All zero when
// b <= 0 or when b <= a (a piece of no length carries nothing).
EndActions TrapezoidalEndForces(double wa, double wb, double a, double b, double L);

}  // namespace fundara
