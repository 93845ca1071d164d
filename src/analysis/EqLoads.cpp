// Fixed-end actions of point, uniform and linearly varying loads on a beam element.
#include "analysis/EqLoads.h"

namespace fundara {

// Po N1(a) = Po (b/L)^2 (3 - 2b/L); the clockwise moment adds -Mo N1'(a) = 6 Mo a b / L^3.
double PointF1(double Po, double Mo, double a, double L) {
    const double b = L - a;
    return Po * b * b / (L * L) * (3 - 2 * b / L) + 6 * Mo * a * b / (L * L * L);
}

// Po N2(a) = Po a b^2 / L^2; -Mo N2'(a) = Mo (b/L)(2a - b)/L = Mo (b/L)(2 - 3b/L).
double PointM1(double Po, double Mo, double a, double L) {
    const double b = L - a;
    return Po * a * b * b / (L * L) + Mo * (b / L) * (2 - 3 * b / L);
}

// Po N3(a) = Po (a/L)^2 (3 - 2a/L); -Mo N3'(a) = -6 Mo a b / L^3.
double PointF2(double Po, double Mo, double a, double L) {
    const double b = L - a;
    return Po * a * a / (L * L) * (3 - 2 * a / L) - 6 * Mo * a * b / (L * L * L);
}

// Po N4(a) = -Po a^2 b / L^2; -Mo N4'(a) = Mo (a/L)(2 - 3a/L).
double PointM2(double Po, double Mo, double a, double L) {
    const double b = L - a;
    return -Po * a * a * b / (L * L) + Mo * (a / L) * (2 - 3 * a / L);
}

// q times the integral of N1 over [0, x] = q (x - x^3/L^2 + x^4/(2L^3)).
double UniformF1(double q, double x, double L) {
    return q * x / 2 * (2 - 2 * x * x / (L * L) + x * x * x / (L * L * L));
}

// q times the integral of N2 over [0, x] = q (x^2/2 - 2x^3/(3L) + x^4/(4L^2)).
double UniformM1(double q, double x, double L) {
    return q * x * x / 12 * (6 - 8 * x / L + 3 * x * x / (L * L));
}

// q times the integral of N3 over [0, x] = q (x^3/L^2 - x^4/(2L^3)).
double UniformF2(double q, double x, double L) { return q * x * x * x / (2 * L * L) * (2 - x / L); }

// q times the integral of N4 over [0, x] = q (x^4/(4L^2) - x^3/(3L)).
double UniformM2(double q, double x, double L) {
    return -q * x * x * x / (12 * L) * (4 - 3 * x / L);
}

// Integral of N1 against q1 + (q2 - q1)(t - p)/c over [p, L].
double TaperF1(double q1, double q2, double p, double L) {
    const double c = L - p, c3 = c * c * c, L3 = L * L * L;
    return q1 / 2 / L3 * c3 * (L + p) + (q2 - q1) / 20 / L3 * c3 * (3 * L + 2 * p);
}

// Minus the integral of N2 against the same load.
double TaperM1(double q1, double q2, double p, double L) {
    const double c = L - p, c3 = c * c * c, L2 = L * L;
    return -q1 / 12 / L2 * c3 * (L + 3 * p) - (q2 - q1) / 60 / L2 * c3 * (2 * L + 3 * p);
}

// Vertical equilibrium: the load's total (q1 + q2) c / 2 less F1'.
double TaperF2(double q1, double q2, double p, double L) {
    const double c = L - p;
    return (q2 + q1) / 2 * c - TaperF1(q1, q2, p, L);
}

// Minus the integral of N4, by moment equilibrium about the end: F1' L + M1' = load moment there.
double TaperM2(double q1, double q2, double p, double L) {
    const double c = L - p;
    return -(TaperF1(q1, q2, p, L) * L + TaperM1(q1, q2, p, L) - q1 / 2 * c * c -
             (q2 - q1) / 6 * c * c);
}

EndActions PointLoadEndForces(double Po, double Mo, double a, double L) {
    return {0, PointF1(Po, Mo, a, L), PointM1(Po, Mo, a, L),
            0, PointF2(Po, Mo, a, L), PointM2(Po, Mo, a, L)};
}

EndActions UniformLoadEndForces(double w, double a, double b, double L) {
    if (b <= 0) return {};
    // w on [a, b] = w on [0, b] plus -w on [0, a].
    return {0, UniformF1(w, b, L) + UniformF1(-w, a, L), UniformM1(w, b, L) + UniformM1(-w, a, L),
            0, UniformF2(w, b, L) + UniformF2(-w, a, L), UniformM2(w, b, L) + UniformM2(-w, a, L)};
}

EndActions TrapezoidalEndForces(double wa, double wb, double a, double b, double L) {
    if (b <= 0 || b <= a) return {};
    // Extended linearly to the element end: the load from a to L less the load from b to L.
    const double wL = (wb - wa) / (b - a) * (L - a) + wa;
    return {0,
            TaperF1(wa, wL, a, L) - TaperF1(wb, wL, b, L),
            -(TaperM1(wa, wL, a, L) - TaperM1(wb, wL, b, L)),
            0,
            TaperF2(wa, wL, a, L) - TaperF2(wb, wL, b, L),
            -(TaperM2(wa, wL, a, L) - TaperM2(wb, wL, b, L))};
}

}  // namespace fundara
