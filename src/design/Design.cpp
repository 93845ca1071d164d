#include "design/Design.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

struct BarRecord {
    double diameter;  // in
    double area;      // in²
};

// Indexed by the bar number; #1 and #2 exist with nothing in them.
constexpr BarRecord kBars[12] = {
    {0, 0},       {0, 0},       {0, 0},      {0.375, 0.11}, {0.5, 0.2},   {0.625, 0.31},
    {0.75, 0.44}, {0.875, 0.6}, {1.0, 0.79}, {1.128, 1.0},  {1.27, 1.27}, {1.41, 1.56},
};

constexpr int kMaxBarCount = 32767;  // counts are 16-bit

const BarRecord& Bar(int bar) {
    if (bar < 1 || bar > 11)
        throw FundaraError("Design: bar number " + std::to_string(bar) + " is not #1 to #11",
                           ErrorKind::BadInput);
    return kBars[bar];
}

// num / den; a divisor of 0 is an error, as is a result that is not finite. `what` names the
// divisor.
double Div(double num, double den, const char* what) {
    if (den == 0)
        throw FundaraError(std::string("Design: ") + what + " is 0.", ErrorKind::BadInput);
    const double q = num / den;
    if (!std::isfinite(q))
        throw FundaraError(std::string("Design: dividing by ") + what + " overflows.",
                           ErrorKind::BadInput);
    return q;
}

double SqrtFc(double fc) {
    if (!(fc >= 0)) throw FundaraError("Design: f'c below zero has no root", ErrorKind::BadInput);
    return std::pow(fc, 0.5);
}

// A bar count as the program keeps it (16 bits).
int BarCount(double n) {
    if (!(n >= -kMaxBarCount - 1 && n <= kMaxBarCount))
        throw FundaraError("Design: bar count out of range", ErrorKind::BadInput);
    return static_cast<int>(n);
}

// Whether NumberOfBars of `bars`, raised to whole layers as LayerBarSpacing raises it, is a
// count the program holds.
bool CountHolds(double bars, int layers) {
    const double perLayer = RoundUp(std::max(2.0, RoundUp(bars)) / layers);
    return perLayer * layers <= kMaxBarCount;
}

// The width added in the constant-spacing modes: a whole number of spacings read from a width
// converted from SI units stays whole.
constexpr double kWidthAllowance = 1E-06;

// The spacing of q bars a layer across the clear width w: w / (q - 1), the whole clear width for
// two bars or fewer.
double LaidSpacing(double w, double q) { return q > 2 ? w / (q - 1) : w; }

// Whether bars of `bar` at the centre spacing s stand at least MinClearSpacing clear.
bool BarsFit(double s, int bar) {
    return s - Design::BarDiameter(bar) >= Design::MinClearSpacing(bar);
}

// Whether q bars of `bar` a layer, laid across the clear width w as LayerBarSpacing lays them,
// stand at least MinClearSpacing clear. A lone bar has no neighbour: w need only hold it.
bool LayerFits(double w, double q, int bar) {
    if (q < 1) return false;
    if (q == 1) return w >= Design::BarDiameter(bar);
    return BarsFit(LaidSpacing(w, q), bar);
}

// The most bars of `bar` across the width b, in whole layers, that fit as LayerBarSpacing lays
// them: q a layer with the clear width b - 2 cover over q - 1 gaps, about
// floor(w / (diameter + MinClearSpacing)) + 1, at most what a count holds. 0 when not even one
// bar a layer fits.
int MostBarsThatFit(const Design& design, double b, int bar, int layers) {
    if (layers < 1) throw FundaraError("Design: layer count below 1", ErrorKind::BadInput);
    const double w = b - 2 * design.DesignCover;
    auto fits = [&](double perLayer) { return LayerFits(w, perLayer, bar); };
    if (!fits(1)) return 0;
    if (!fits(2)) return BarCount(layers);
    const double pitch = Design::BarDiameter(bar) + Design::MinClearSpacing(bar);
    const double most = kMaxBarCount / layers;  // a layer's share of what a count holds
    double q = std::clamp(std::floor(w / pitch) + 1, 2.0, most);
    // The estimate is within a bar of the count; the spacing itself decides.
    while (q > 2 && !fits(q)) --q;
    while (q < most && fits(q + 1)) ++q;
    return BarCount(q * layers);
}

}  // namespace

Design& TheDesign() {
    static Design design;
    return design;
}

void Design::ReadDesignParameters(Book& project) {
    DesignSystem = GetCellInt(project, project::kSystem);
    DesignLayers = GetCellInt(project, "vZLayers");
    DesignBarSel = GetCellInt(project, "vBarSel");
    DesignBarMin = GetCellInt(project, "vBarMin") + 4;
    DesignBarMax = GetCellInt(project, "vBarMax") + 4;
    if (DesignBarSel == 1 || DesignBarSel == 3) DesignBarMax = DesignBarMin;

    DesignBarSpacing = GetCellSingle(project, "vBarSpacing");
    DesignMomentRF = GetCellSingle(project, "vMomentRF");
    DesignShearRF = GetCellSingle(project, "vShearRF");
    DesignCover = GetCellSingle(project, "vCover");
    DesignFc = GetCellSingle(project, "vFc");
    DesignFy = GetCellSingle(project, "vFy");

    // Through the unit of the parameter in the project's system, as text.
    auto convert = [&](double value, std::string_view description, std::string_view toUnit) {
        const std::string from = GetParamUnit(project, description, DesignSystem);
        return ParseNumber(ConvertUnits(from, toUnit, NumToText(value))).value_or(0.0);
    };
    DesignCover = convert(DesignCover, "Concrete Cover", "in");
    DesignBarSpacing = convert(DesignBarSpacing, "Rebar Spacing", "in");
    DesignFc = convert(DesignFc, "Concrete Compressive Strength", "lb/in²");
    DesignFy = convert(DesignFy, "Steel Yield Strength", "lb/in²");

    DesignRhoMin = MinSteelRatio(DesignFy);
}

double Design::BarDiameter(int bar) { return Bar(bar).diameter; }

double Design::BarArea(int bar) { return Bar(bar).area; }

int Design::NumberOfBars(double As, int bar) {
    const double x = Div(As, BarArea(bar), "the bar area");
    const int n = BarCount(RoundUp(x));
    return n < 2 ? 2 : n;
}

double Design::LayerBarSpacing(double b, int& n, int layers) const {
    if (layers < 1) throw FundaraError("Design: layer count below 1", ErrorKind::BadInput);
    while (n % layers != 0) n = BarCount(n + 1.0);
    return LaidSpacing(b - 2 * DesignCover, static_cast<double>(n) / layers);
}

double Design::MinClearSpacing(int bar) {
    const double diameter = BarDiameter(bar);
    return diameter > 1.0 ? diameter : 1.0;
}

double Design::MaxBarSpacing(double d) { return 3 * d < 18.0 ? 3 * d : 18.0; }

double Design::LayerDepth(double h, int bar, int k) {
    // Layers stand a bar diameter plus the clear spacing apart, centre to centre.
    const double pitch = BarDiameter(bar) + MinClearSpacing(bar);
    return h - BarDiameter(bar) / 2 - 0.375 - (k - 1) * pitch;
}

double Design::AverageDepth(double h, int bar, int layers) {
    if (layers < 1) throw FundaraError("Design: layer count below 1", ErrorKind::BadInput);
    double sum = 0;
    for (int i = 1; i <= layers; ++i) sum += LayerDepth(h, bar, i);
    return sum / layers;
}

bool Design::DepthSufficient(double h, int bar, int layers) {
    return LayerDepth(h, bar, layers) - 3.5 > 0;
}

double Design::BalancedSteelRatio(double fc, double fy) {
    double beta1 = 0.85;
    if (fc >= 4000) {
        beta1 = 0.85 - 0.05 * (fc - 4000) / 1000;
        if (beta1 < 0.65) beta1 = 0.65;
    }
    return Div(fc, fy, "fy") * (beta1 * 0.85) * Div(87000, fy + 87000, "fy + 87000");
}

double Design::MinSteelRatio(double fy) {
    double rho;
    if (fy < 40000)
        rho = 0.0014;
    else if (fy <= 50000)
        rho = 0.002;
    else if (fy <= 60000)
        rho = 0.0018;
    else
        rho = 108 / fy;
    return rho / 2;
}

RequiredRatio Design::RequiredSteelRatio(double Mu, double fc, double fy, double b, double d,
                                         double hTot) const {
    const double rhoB = BalancedSteelRatio(fc, fy);
    if (0.85 * fc * b * d * d < 2 * Mu) return {0.75 * rhoB, kDesignOverReinforced};

    const double Rn = Div(Div(Mu, b, "the width b"), d * d, "the effective depth d");
    const double m = Div(fy / 0.85, fc, "f'c");
    // At the limit 2 Mu = 0.85 f'c b d² rounding can leave the argument a hair below 0.
    double root = 1 - Div(2 * m * Rn, fy, "fy");
    if (root < 0) root = 0;
    double rho = (1 / m) * (1 - std::sqrt(root));

    const double rhoMin = Div(DesignRhoMin * hTot, d, "the effective depth d");
    if (rho < rhoMin) return {rhoMin, kDesignMinimumSteel};
    return {rho, rho > 0.75 * rhoB ? kDesignOverReinforced : kDesignPass};
}

double Design::SteelArea(double rho, double b, double d) { return rho * b * d; }

double Design::SteelRatio(double As, double b, double d) {
    return Div(Div(As, b, "the width b"), d, "the effective depth d");
}

double Design::FlexuralCapacity(double As, double b, double d) const {
    const double T = As * DesignFy;
    if (DesignFc == 0) throw FundaraError("Design: f'c is 0.", ErrorKind::BadInput);
    const double a = Div(T / 0.85 / DesignFc, b, "the width b");
    return (d - a / 2) * T;
}

FlexureDesign Design::DesignFlexure(double b, double h, double M) const {
    const double Mu = Div(M, DesignMomentRF, "the strength reduction factor of flexure");
    const int L = DesignLayers;
    const double hTot = h + DesignCover;
    const bool constantSpacing = DesignBarSel == 2 || DesignBarSel == 3;

    // The constant-spacing modes count floor(b / s) + 1 bars a layer across the full width and
    // lay them between the covers. Where a size's bars stand too close so laid, they are the bars
    // that stand at the typed spacing between the covers, floor((b - 2 cover) / s) + 1 a layer;
    // a size that cannot stand at the typed spacing is passed over.
    bool anyDeep = false;
    for (int bar = DesignBarMin; bar <= DesignBarMax; ++bar)
        anyDeep = anyDeep || DepthSufficient(h, bar, L);
    const double w = b - 2 * DesignCover;
    double fullPerLayer = 0, coverPerLayer = 0;
    if (constantSpacing && anyDeep) {
        if (L < 1) throw FundaraError("Design: layer count below 1", ErrorKind::BadInput);
        fullPerLayer =
            std::floor(Div(b + kWidthAllowance, DesignBarSpacing, "the bar spacing")) + 1;
        coverPerLayer =
            std::floor(Div(w + kWidthAllowance, DesignBarSpacing, "the bar spacing")) + 1;
    }
    // The bars a layer of `bar` at the typed spacing; 0 when it cannot stand at it.
    auto typedPerLayer = [&](int bar) {
        if (LayerFits(w, fullPerLayer, bar)) return fullPerLayer;
        // Two bars or more counted at the typed spacing stand at least that far apart.
        if (BarsFit(DesignBarSpacing, bar) &&
            (coverPerLayer >= 2 || LayerFits(w, coverPerLayer, bar)))
            return coverPerLayer;
        return 0.0;
    };

    // The size an under-reinforced result is reported with: the largest deep enough and, in the
    // constant-spacing modes, that stands at the typed spacing.
    int largest = 0;
    for (int bar = DesignBarMin; bar <= DesignBarMax; ++bar)
        if (DepthSufficient(h, bar, L) && (!constantSpacing || typedPerLayer(bar) > 0))
            largest = bar;

    FlexureDesign rec;
    rec.AsReq = 1E+30;
    rec.Ratio = 1E+30;
    rec.Status = kDesignOverReinforced;
    double recD = 0;
    bool accepted = false;
    // For when nothing is recorded: the largest size whose bars cannot be laid out, with the
    // steel it stands for (the most that fits where they stand too close, the bars counted at
    // their spacing where they stand too far apart).
    FlexureDesign unlaid;
    double unlaidD = 0;

    for (int bar = DesignBarMin; bar <= DesignBarMax; ++bar) {
        if (!DepthSufficient(h, bar, L)) continue;
        const double d = AverageDepth(h, bar, L);
        const RequiredRatio req = RequiredSteelRatio(Mu, DesignFc, DesignFy, b, d, hTot);
        int status = req.status;
        const double As = SteelArea(req.rho, b, d);

        auto noteUnlaid = [&](int count, double spacing) {
            unlaid = {};
            unlaid.NumBars = count;
            unlaid.BarSize = bar;
            unlaid.Spacing = spacing;
            unlaid.AsReq = As;
            unlaid.AsProv = BarArea(bar) * count;
            unlaid.Ratio = Div(unlaid.AsProv, As, "the required steel area");
            // The concrete that cannot carry the moment, or too little steel, says so; the
            // spacing otherwise.
            if (req.status == kDesignOverReinforced)
                unlaid.Status = kDesignOverReinforced;
            else if (unlaid.Ratio < 1)
                unlaid.Status = kDesignUnderReinforced;
            else
                unlaid.Status = kDesignNotLaidOut;
            unlaid.Rho = req.rho;
            unlaidD = d;
        };
        // The most bars that fit between the covers; none when not one a layer does.
        auto noteMostThatFit = [&] {
            int most = MostBarsThatFit(*this, b, bar, L);
            noteUnlaid(most, most > 0 ? LayerBarSpacing(b, most, L) : 0);
        };

        int n = 0;
        double s = 0, smax = 0;
        if (!constantSpacing) {
            smax = MaxBarSpacing(d);
            // More bars than a count holds stand too close for any count held.
            if (!CountHolds(Div(As, BarArea(bar), "the bar area"), L)) {
                noteMostThatFit();
                continue;
            }
            n = NumberOfBars(As, bar);
            s = LayerBarSpacing(b, n, L);
            // The most bars a count holds, in whole layers: when they still stand wider apart
            // than smax, no count within smax exists and the count stays.
            int most = kMaxBarCount - kMaxBarCount % L;
            if (s > smax && LayerBarSpacing(b, most, L) <= smax) {
                while (LayerBarSpacing(b, n, L) > smax) n = BarCount(n + 1.0);
                s = LayerBarSpacing(b, n, L);
                // Too much steel for a ductile section: keep the wider spacing.
                if (SteelRatio(n * BarArea(bar), b, d) >
                    0.75 * BalancedSteelRatio(DesignFc, DesignFy)) {
                    n = NumberOfBars(As, bar);
                    s = LayerBarSpacing(b, n, L);
                }
            }
        } else {
            const double perLayer = typedPerLayer(bar);
            if (perLayer == 0) {
                noteMostThatFit();
                continue;
            }
            n = BarCount(perLayer * L);
            s = DesignBarSpacing;
        }

        // Laid as LayerBarSpacing lays them (n is in whole layers by now).
        const bool fits = constantSpacing || LayerFits(w, static_cast<double>(n) / L, bar);
        const double AsProv = BarArea(bar) * n;
        const double ratio = Div(AsProv, As, "the required steel area");
        // More steel cannot help a section whose concrete cannot carry the moment.
        if (ratio < 1 && status != kDesignOverReinforced) status = kDesignUnderReinforced;

        auto record = [&](double spacing) {
            rec = {n, bar, spacing, As, AsProv, ratio, 0, status, req.rho};
            recD = d;
        };
        if (status == kDesignPass || status == kDesignMinimumSteel) {
            // The clear distance between the bars, not their centres, is held to
            // MinClearSpacing.
            const bool spacingOk = constantSpacing || (fits && s <= smax);
            if (ratio > 1 && ratio < rec.Ratio && As < rec.AsReq && spacingOk) {
                record(s);
                if (!constantSpacing) accepted = true;
            }
            if (!fits)
                noteMostThatFit();
            else if (!constantSpacing && s > smax)
                noteUnlaid(n, s);
        } else if (status == kDesignOverReinforced) {
            record(DesignBarSpacing);
            break;
        } else if (bar == largest && (constantSpacing || !accepted)) {
            record(DesignBarSpacing);
        }
    }

    FlexureDesign out = rec;
    if (out.BarSize == 0 && unlaid.BarSize > 0) {
        out = unlaid;
        recD = unlaidD;
    }
    if (out.BarSize == 0) {
        out.AsReq = 0;
        out.Ratio = 0;
    }
    out.Mn = FlexuralCapacity(out.AsProv, b, recD);
    return out;
}

double Design::BeamShearCapacity(double b, double d) const {
    return SqrtFc(DesignFc) * 2 * DesignShearRF * b * d;
}

double Design::PunchingShearCapacity(double c1, double c2, double bo, double d) const {
    const double beta = c1 > c2 ? Div(c1, c2, "a column side") : Div(c2, c1, "a column side");
    const double root = SqrtFc(DesignFc);
    const double Vc = MinValue({root * (Div(4, beta, "the column sides' ratio") + 2) * bo * d,
                                root * (Div(30 * d, bo, "the critical perimeter") + 2) * bo * d,
                                root * 4 * bo * d});
    return Vc * DesignShearRF;
}

}  // namespace fundara
