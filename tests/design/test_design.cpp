// The ACI design rules against values computed by hand and by a separate script.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "design/Design.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MathFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;

namespace {

// f'c 4000 and fy 60000 lb/in², cover 3 in, spacing 12 in, one layer, mode 0, #4 to #11,
// phi 0.9 (flexure) and 0.85 (shear).
Design Reference() {
    Design d;
    d.DesignSystem = 0;
    d.DesignLayers = 1;
    d.DesignBarSel = 0;
    d.DesignBarMin = 4;
    d.DesignBarMax = 11;
    d.DesignBarSpacing = 12;
    d.DesignCover = 3;
    d.DesignMomentRF = 0.9;
    d.DesignShearRF = 0.85;
    d.DesignFc = 4000;
    d.DesignFy = 60000;
    d.DesignRhoMin = Design::MinSteelRatio(60000);
    return d;
}

void ExpectRel(double actual, double expected, double rel, const std::string& what) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * rel + 1e-12) << what;
}

TEST(DesignBars, TableAndGeometry) {
    EXPECT_EQ(Design::BarDiameter(8), 1.0);
    EXPECT_EQ(Design::BarArea(9), 1.0);
    EXPECT_EQ(Design::BarArea(3), 0.11);
    EXPECT_EQ(Design::BarDiameter(2), 0);
    EXPECT_EQ(Design::BarArea(1), 0);
    EXPECT_EQ(Design::BarDiameter(11), 1.41);
    EXPECT_EQ(Design::BarArea(11), 1.56);

    EXPECT_EQ(Design::NumberOfBars(0.1, 4), 2);
    EXPECT_EQ(Design::NumberOfBars(1.0368, 4), 6);
    EXPECT_EQ(Design::NumberOfBars(1.2, 4), 6);

    const Design d = Reference();
    int n = 5;
    EXPECT_DOUBLE_EQ(d.LayerBarSpacing(48, n, 2), 21.0);
    EXPECT_EQ(n, 6);
    n = 2;
    EXPECT_DOUBLE_EQ(d.LayerBarSpacing(48, n, 1), 42.0);
    n = 2;
    EXPECT_DOUBLE_EQ(d.LayerBarSpacing(48, n, 2), 42.0);  // one bar per layer
    EXPECT_EQ(n, 2);

    EXPECT_EQ(Design::MaxBarSpacing(5), 15);
    EXPECT_EQ(Design::MaxBarSpacing(7), 18);
    EXPECT_EQ(Design::MinClearSpacing(5), 1.0);
    EXPECT_EQ(Design::MinClearSpacing(10), 1.27);
    EXPECT_DOUBLE_EQ(Design::LayerDepth(21, 4, 1), 20.375);
    // Layers a diameter plus the clear spacing apart: 21 - 0.25 - 0.375 - (0.5 + 1.0).
    EXPECT_DOUBLE_EQ(Design::LayerDepth(21, 4, 2), 18.875);
    EXPECT_DOUBLE_EQ(Design::AverageDepth(21, 4, 2), 19.625);
    // #9: the clear spacing is the diameter; 21 - 0.564 - 0.375 - 2 x (1.128 + 1.128).
    EXPECT_DOUBLE_EQ(Design::LayerDepth(21, 9, 3), 15.549);
    EXPECT_DOUBLE_EQ(Design::LayerDepth(21, 7, 2), 21 - 0.4375 - 0.375 - 1.875);
    EXPECT_FALSE(Design::DepthSufficient(4.125, 4, 1));  // exactly 3.5 in
    EXPECT_TRUE(Design::DepthSufficient(4.2, 4, 1));
}

TEST(DesignRatios, BalancedAndMinimum) {
    struct Case {
        double fc, fy, rhoB;
    };
    const Case cases[] = {
        {3000, 60000, 0.0213801}, {4000, 60000, 0.0285068}, {5000, 60000, 0.0335374},
        {4000, 40000, 0.0494941}, {6000, 75000, 0.0273889},
    };
    for (const Case& c : cases)
        ExpectRel(Design::BalancedSteelRatio(c.fc, c.fy), c.rhoB, 1e-5,
                  "rhoB " + std::to_string(c.fc) + " " + std::to_string(c.fy));
    ExpectRel(0.75 * Design::BalancedSteelRatio(4000, 60000), 0.0213801, 1e-5, "0.75 rhoB");
    // beta1: 0.80 at 5000, the floor 0.65 at 9000 and beyond.
    const double k = 0.85 * 87000.0 / (60000 + 87000);
    EXPECT_NEAR(Design::BalancedSteelRatio(5000, 60000), 5000.0 / 60000 * 0.80 * k, 1e-15);
    EXPECT_NEAR(Design::BalancedSteelRatio(9000, 60000), 9000.0 / 60000 * 0.65 * k, 1e-15);
    EXPECT_NEAR(Design::BalancedSteelRatio(12000, 60000), 12000.0 / 60000 * 0.65 * k, 1e-15);

    const std::vector<std::pair<double, double>> minimum = {{39999, 0.0007}, {40000, 0.001},
                                                            {50000, 0.001},  {50001, 0.0009},
                                                            {60000, 0.0009}, {75000, 0.00072}};
    for (const auto& [fy, rho] : minimum) EXPECT_NEAR(Design::MinSteelRatio(fy), rho, 1e-15) << fy;
}

TEST(DesignRatios, RequiredRatioCarriesItsMoment) {
    Design d = Reference();
    struct Case {
        double b, dd, Mu, rho;
    };
    const Case cases[] = {
        {48, 20.375, 2E6, 0.00169824}, {72, 20.1875, 1E7, 0.00599741}, {12, 8.375, 5E5, 0.0109608}};
    for (const Case& c : cases) {
        const RequiredRatio r = d.RequiredSteelRatio(c.Mu, 4000, 60000, c.b, c.dd, c.dd + 3.625);
        EXPECT_EQ(r.status, kDesignPass);
        ExpectRel(r.rho, c.rho, 1e-6, "rho");
        const double Mn = d.FlexuralCapacity(Design::SteelArea(r.rho, c.b, c.dd), c.b, c.dd);
        ExpectRel(Mn, c.Mu, 1e-9, "Mn");
    }
    // Minimum steel: rhoMin x hTot / d.
    const RequiredRatio low = d.RequiredSteelRatio(1000, 4000, 60000, 48, 20.375, 24);
    EXPECT_EQ(low.status, kDesignMinimumSteel);
    EXPECT_DOUBLE_EQ(low.rho, 0.0009 * 24 / 20.375);
    // Beyond 0.75 rhoB but carried: status 2 with the ratio as computed.
    const RequiredRatio high = d.RequiredSteelRatio(1.3E6, 4000, 60000, 12, 8.375, 12);
    EXPECT_EQ(high.status, kDesignOverReinforced);
    EXPECT_GT(high.rho, 0.0213801);
    EXPECT_LT(high.rho, 0.0566667);

    d.DesignFc = 3000;
    const double As = 15;
    ExpectRel(d.FlexuralCapacity(As, 96, 37.5), 32095588.2, 1e-8, "Mn at f'c 3000");
    ExpectRel(0.9 * d.FlexuralCapacity(As, 96, 37.5) / 12000, 2407.17, 1e-6, "phi Mn kip-ft");
    ExpectRel(As * 60000 / 0.85 / 3000 / 96, 3.67647, 1e-6, "a");
}

// Fault: at 2 Mu = 0.85 f'c b d² the root's argument may round below 0.
TEST(DesignRatios, RootAtTheLimitIsNoNaN) {
    const Design d = Reference();
    const RequiredRatio r = d.RequiredSteelRatio(1430868.75, 4000, 60000, 12, 8.375, 12);
    ASSERT_FALSE(std::isnan(r.rho));
    ExpectRel(r.rho, 0.85 * 4000 / 60000.0, 1e-6, "rho at the limit");
    EXPECT_EQ(r.status, kDesignOverReinforced);
    // The same through the design: every output a number.
    const FlexureDesign f = d.DesignFlexure(12, 9, 1430868.75 * 0.9);
    for (double v : {f.Spacing, f.AsReq, f.AsProv, f.Ratio, f.Mn, f.Rho})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(f.Status, kDesignOverReinforced);
}

struct FlexureCase {
    double b, h, M;
    std::function<void(Design&)> setting;
    const char* what;
    int bar, n;
    double spacing, asReq, asProv, ratio;
    int status;
};

// Whether n bars of `bar` (in whole layers), laid across the width b between the covers, stand
// where they can: a lone bar a layer inside the width between the covers, more bars at least
// MinClearSpacing clear.
bool LaidClear(const Design& d, double b, int n, int bar) {
    const double w = b - 2 * d.DesignCover;
    const int q = n / d.DesignLayers;
    if (q == 1) return w >= Design::BarDiameter(bar);
    return q > 1 && w / (q - 1) - Design::BarDiameter(bar) >= Design::MinClearSpacing(bar);
}

// The case's design against its expected row; returns the design.
FlexureDesign ExpectFlexure(const FlexureCase& c) {
    Design d = Reference();
    c.setting(d);
    const FlexureDesign f = d.DesignFlexure(c.b, c.h, c.M);
    EXPECT_EQ(f.BarSize, c.bar);
    EXPECT_EQ(f.NumBars, c.n);
    ExpectRel(f.Spacing, c.spacing, 1e-6, "spacing");
    ExpectRel(f.AsReq, c.asReq, 1e-6, "AsReq");
    ExpectRel(f.AsProv, c.asProv, 1e-6, "AsProv");
    ExpectRel(f.Ratio, c.ratio, 1e-6, "ratio");
    EXPECT_EQ(f.Status, c.status);
    if (c.n > 0)
        ExpectRel(f.Rho, f.AsReq / c.b / Design::AverageDepth(c.h, c.bar, d.DesignLayers), 1e-12,
                  "rho");
    return f;
}

TEST(DesignFlexure, ReferenceTable) {
    auto none = [](Design&) {};
    const FlexureCase cases[] = {
        {48, 21, 0, none, "minimum steel", 4, 6, 8.4, 1.0368, 1.2, 1.157407, 1},
        {48, 21, 1.8E6, none, "mode 0", 4, 9, 5.25, 1.660879, 1.8, 1.083763, 0},
        // d = (20.375 + 18.875) / 2 = 19.625: rho 0.0018327, 1.726432 in², 9 bars raised to 10.
        {48, 21, 1.8E6, [](Design& d) { d.DesignLayers = 2; }, "2 layers", 4, 10, 10.5, 1.726432,
         2.0, 1.158458, 0},
        {48, 21, 1.8E6,
         [](Design& d) {
             d.DesignBarSel = 1;
             d.DesignBarMin = d.DesignBarMax = 5;
         },
         "mode 1, #5", 5, 6, 8.4, 1.666148, 1.86, 1.116347, 0},
        {48, 21, 1.8E6, [](Design& d) { d.DesignBarSel = 2; }, "mode 2", 6, 5, 12, 1.671451, 2.2,
         1.316221, 0},
        {48, 21, 1.8E6,
         [](Design& d) {
             d.DesignBarSel = 3;
             d.DesignBarMax = 4;
         },
         "mode 3", 4, 5, 12, 1.660879, 1.0, 0.602091, 3},
        // 8 #4 at 0.857 in and 5 #5 at 1.5 in (0.875 in clear) stand too close; 4 #6 at 2 in.
        {12, 21, 1.5E6, none, "#4 and #5 closer than 1 in clear", 6, 4, 2.0, 1.447860, 1.76,
         1.215587, 0},
        {120, 6, 0, none, "spacing raised to 16.125", 4, 9, 14.25, 0.972, 1.8, 1.851852, 1},
        {72, 21, 9E6, none, "many bars", 4, 44, 1.534884, 8.627672, 8.8, 1.019974, 0},
        {12, 9, 1.5E6, none, "2 Mu > 0.85 f'c b d²", 4, 11, 12, 2.1487, 2.2, 1.023875, 2},
        {12, 3.5, 1E5, none, "no size deep enough", 0, 0, 0, 0, 0, 0, 2},
        // A size that needs more bars than a count holds (32767) is passed over like one not
        // deep enough. Minimum steel 0.0009 x b x 24: at b = 400000, #4 needs 43200 bars, #5
        // 8640 / 0.31 -> 27871 at 399994 / 27870 in.
        {400000, 21, 0, none, "#4 beyond a count", 5, 27871, 14.352135, 8640, 8640.01, 1.0000011574,
         1},
        // b = 303393: 6553.2888 / 0.2 -> 32767 bars of #4, held in one layer; two layers raise
        // them to 32768.
        {303393, 21, 0,
         [](Design& d) {
             d.DesignBarSel = 1;
             d.DesignBarMax = 4;
         },
         "32767 bars", 4, 32767, 9.2592016, 6553.2888, 6553.4, 1.0000169686, 1},
        // Two layers would hold 32768: the most a count holds in whole layers, 16383 a layer at
        // 303387 / 16382 = 18.5195 in, 6553.2 in², a hair short.
        {303393, 21, 0,
         [](Design& d) {
             d.DesignBarSel = 1;
             d.DesignBarMax = 4;
             d.DesignLayers = 2;
         },
         "32767 bars raised to two layers", 4, 32766, 18.519534, 6553.2888, 6553.2, 0.99998645, 3},
        // b = 1200000 (100000 ft): #4 to #8 need more than 32767 bars for 25920 in², #9 to #11
        // stand at least 1199994 / 32766 = 36.6 in apart, beyond 18 in, at any count held. The
        // row shows #11 as counted: 16616 bars at 1199994 / 16615 = 72.22 in, 25920.96 in².
        {1.2E6, 21, 0, none, "no size within a count", 11, 16616, 72.223533, 25920, 25920.96,
         1.000037037, 4},
        // fy 1 psi: rho = 3400 (1 - (1 - 2 Rn / 3400)^0.5) = 60.6 at #11 (Rn = 60.0, d = 19.92),
        // 101303.534 in², 65000 bars of #11; 28 fit, floor(78 / 2.82) + 1 at 78 / 27 in.
        {84, 21, 1.8E6,
         [](Design& d) {
             d.DesignFy = 1;
             d.DesignRhoMin = Design::MinSteelRatio(1);
         },
         "fy 1 psi", 11, 28, 2.888889, 101303.534, 43.68, 4.3117943E-4, 3},
    };
    for (const FlexureCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectFlexure(c);
    }
    const Design d = Reference();
    ExpectRel(d.DesignFlexure(48, 21, 0).Mn, 1451117.6, 1e-7, "Mn row 1");
    ExpectRel(d.DesignFlexure(48, 21, 1.8E6).Mn, 2164764.7, 1e-7, "Mn row 2");
    EXPECT_EQ(d.DesignFlexure(12, 3.5, 1E5).Mn, 0);
}

// Faults: the centre spacing was held to the minimum clear spacing; bars that did not fit read
// "#0", status 2, with no required area; a typed spacing too small for the bar passed; bars
// counted from the full width at a typed spacing passed where, laid between the covers, they
// stand too close; bars that carry the moment but cannot be laid read under-reinforced; a size
// that stands at the typed spacing between the covers read "cannot be laid" beside bars laid at
// it; a lone bar in a layer was held to a neighbour's clear distance; a section whose concrete
// cannot carry the moment read under-reinforced where its bars were short. In every mode the
// clear distance (spacing less the diameter) of a passing design, laid between the covers,
// reaches max(diameter, 1 in). Where the bars do not fit, the row keeps the required area of
// the size shown and shows the most that fits of the largest size (q = floor(w / (db + cmin)) +
// 1 a layer at w / (q - 1), w = b - 6 in): status 3 when that is less than required, 4
// otherwise. Hand calculation, d = h - db / 2 - 0.375.
TEST(DesignFlexure, ClearSpacing) {
    auto mode1 = [](int bar) {
        return [bar](Design& d) {
            d.DesignBarSel = 1;
            d.DesignBarMin = d.DesignBarMax = bar;
        };
    };
    auto mode2 = [](double spacing) {
        return [spacing](Design& d) {
            d.DesignBarSel = 2;
            d.DesignBarSpacing = spacing;
        };
    };
    auto mode3 = [](int bar, double spacing) {
        return [bar, spacing](Design& d) {
            d.DesignBarSel = 3;
            d.DesignBarMin = d.DesignBarMax = bar;
            d.DesignBarSpacing = spacing;
        };
    };
    auto none = [](Design&) {};
    const FlexureCase cases[] = {
        // A 8 ft x 3 ft strip: 85 #4 at 1.071 in (0.571 in clear) for 16.819 in²; 55 #5 at
        // 1.667 in, 1.042 in clear.
        {96, 33, 2.8E7, none, "congested strip", 5, 55, 1.666667, 16.855090, 17.05, 1.011564, 0},
        // #4 only: floor(90 / 1.5) + 1 = 61 bars at 90 / 60 = 1.5 in (1 in clear), 12.2 in²
        // against 16.819112 in² (rho 0.0054116, d 32.375): ratio 0.725365.
        {96, 33, 2.8E7, mode1(4), "congested strip, #4 only", 4, 61, 1.5, 16.819112, 12.2, 0.725365,
         3},
        {96, 33, 2.8E7, mode1(8), "congested strip, #8 only", 8, 22, 4.285714, 16.964005, 17.38,
         1.024522, 0},
        // 5 #4 at 1.5 in: exactly 1 in clear is enough.
        {12, 21, 0.95E6, none, "1 in clear", 4, 5, 1.5, 0.892165, 1.0, 1.120869, 0},
        // b = 10 in: #4 to #7 too close, 3 #8 at 2 in (1 in clear); #9 to #11 need more area.
        {10, 21, 2E6, none, "#8 at 1 in clear", 8, 3, 2.0, 2.019088, 2.37, 1.173797, 0},
        // Only 2 #11 at 4 in fit; 5 #7 at 1 in (0.125 in clear) passed before.
        {10, 21, 2.5E6, none, "#11 the first to fit", 11, 2, 4.0, 2.630644, 3.12, 1.186021, 0},
        // 3.21 in² and more: 5 #8 at 1 in, 3 #10 or #11 at 2 in: no size fits. #11: floor(4 /
        // 2.82) + 1 = 2 bars at w = 4 in, 3.12 in² against 3.259552 (d 19.92).
        {10, 21, 3E6, none, "no size fits", 11, 2, 4.0, 3.259552, 3.12, 0.957187, 3},
        // #9, 1.128 in clear: 9 bars at 2.25 in stand 1.122 in clear; floor(18 / 2.256) + 1 = 8
        // at 18 / 7 = 2.571 in (1.443 in clear), 8 in² against 8.401539 (d 20.061).
        {24, 21, 7.7E6, mode1(9), "#9 below its diameter clear", 9, 8, 2.571429, 8.401539, 8.0,
         0.952206, 3},
        // Two layers, d = (32.375 + 30.875) / 2 = 31.625: 28.753242 in² need 144 #4, 72 a layer
        // at 1.268 in (0.768 in clear); 61 a layer fit, 122 bars, 24.4 in².
        {96, 33, 4.5E7,
         [](Design& d) {
             d.DesignBarSel = 1;
             d.DesignBarMax = 4;
             d.DesignLayers = 2;
         },
         "congested, two layers", 4, 122, 1.5, 28.753242, 24.4, 0.848600, 3},

        // Constant spacing: floor(b / s) + 1 bars a layer, laid across b - 6 in. At 3 in, 5 #4
        // stand 6 / 4 = 1.5 in apart (1 in clear) and carry 0.892165 in² (d 20.375).
        {12, 21, 0.95E6, mode2(3), "typed 3 in, laid at 1 in clear", 4, 5, 3.0, 0.892165, 1.0,
         1.120869, 0},
        // At 1.5 in, 9 bars would stand 6 / 8 = 0.75 in apart; #4 stands at 1.5 in (1 in clear),
        // floor(6 / 1.5) + 1 = 5 between the covers, #5 (0.875 in clear) does not. 1.0 in²
        // against 1.437945 (d 20.375).
        {12, 21, 1.5E6, mode2(1.5), "typed 1.5 in, laid at 0.75 in", 4, 5, 1.5, 1.437945, 1.0,
         0.695437, 3},
        // 2 in: 25 bars stand 42 / 24 = 1.75 in apart: #4 to #6 fit (#6 1 in clear). #7 and #8
        // stand at 2 in (#8 1 in clear), floor(42 / 2) + 1 = 22 between the covers; #9 does not.
        // 22 #8 give 17.38 in² for 20.960419 (d 32.125): the largest size laid is
        // under-reinforced.
        {48, 33, 3.2E7, mode2(2), "sizes beyond the typed spacing passed over", 8, 22, 2.0,
         20.960419, 17.38, 0.8291819, 3},
        // The 8 ft strip, #4 at 1.5 in: 65 bars would stand 90 / 64 = 1.406 in apart (0.906 in
        // clear); floor(90 / 1.5) + 1 = 61 stand at 1.5 in and carry 12.2 in², more than 8.799851
        // (d 32.375).
        {96, 33, 1.5E7, mode3(4, 1.5), "65 #4 at 1.5 in between the covers", 4, 61, 1.5, 8.799851,
         12.2, 1.386387, 0},
        // #8 at 2 in: 49 bars at 90 / 48 = 1.875 in (0.875 in clear); 46 stand at 2 in.
        {96, 33, 2.8E7, mode3(8, 2), "49 #8 at 2 in between the covers", 8, 46, 2.0, 16.964005,
         36.34, 2.142183, 0},
        // 9 in wide, cover 4 in, #4 at 13.57 in: floor(9 / 13.57) + 1 = 1 bar, alone in the 1 in
        // between the covers; minimum steel 0.0009 x 9 x 18 = 0.1458 in².
        {9, 14, 0,
         [](Design& d) {
             d.DesignCover = 4;
             d.DesignBarSel = 2;
             d.DesignBarMax = 4;
             d.DesignBarSpacing = 13.57;
         },
         "one bar a layer at a typed spacing", 4, 1, 13.57, 0.1458, 0.2, 1.371742, 1},
        // 6 in wide, cover 2 in, two layers of #10: 2 bars for 0.0009 x 6 x 23 = 0.1242 in², one
        // a layer in the 2 in between the covers (d = (19.99 + 17.45) / 2 = 18.72).
        {6, 21, 0,
         [](Design& d) {
             d.DesignCover = 2;
             d.DesignLayers = 2;
             d.DesignBarSel = 1;
             d.DesignBarMin = d.DesignBarMax = 10;
         },
         "one bar a layer, two layers", 10, 2, 2.0, 0.1242, 2.54, 20.450886, 1},
        // 45.24 in wide, 20.3 in thick (cover 3.5 in), f'c 3000: 2 Mu > 0.85 f'c b d² at #4 (d
        // 16.175), Arqd = 0.75 rhoB b d = 0.75 x 0.0213801 x 45.24 x 16.175 = 11.733779 in²; 23
        // #4 (floor(45.24 / 2) + 1, 38.24 / 22 = 1.738 in apart) give 4.6 in². More steel cannot
        // help: over-reinforced, not under-reinforced.
        {45.24, 16.8, 2E7,
         [](Design& d) {
             d.DesignCover = 3.5;
             d.DesignFc = 3000;
             d.DesignBarSel = 2;
             d.DesignBarSpacing = 2;
         },
         "concrete that cannot carry the moment", 4, 23, 2.0, 11.733779, 4.6, 0.3920305, 2},
        // 1 in fits no size (97 #8 at 0 in clear passed before): #11, floor(90 / 2.82) + 1 = 32
        // bars at 90 / 31 = 2.903 in (1.493 in clear; 33 at 2.8125 stand 1.4025), 49.92 in²
        // against 55.179623 (d 31.92).
        {96, 33, 8E7, mode2(1), "typed spacing fits no size", 11, 32, 2.903226, 55.179623, 49.92,
         0.904682, 3},
        // #8 at 1 in (85 #8 with 0 in clear passed before): 46 #8 at 90 / 45 = 2 in, 36.34 in²
        // against 38.921240 (d 32.125).
        {96, 33, 6E7, mode3(8, 1), "typed spacing too small for the size", 8, 46, 2.0, 38.921240,
         36.34, 0.933680, 3},
        // The same at a moment the bars that fit carry: the row fails on the spacing asked for,
        // not on the steel.
        {96, 33, 2.8E7, mode3(8, 1), "typed spacing too small, small moment", 8, 46, 2.0, 16.964005,
         36.34, 2.142183, 4},
        // Minimum steel 0.0009 x 26 x 19.1 = 0.44694 in² (cover 3.5 in, two layers of #11, d =
        // (14.52 + 11.7) / 2 = 13.11): 2 bars, one a layer, 19 in apart, beyond 18 in; 6 bars
        // at 9.5 in give rho 0.02746 above 0.75 rhoB = 0.02138. The bars stand for 3.12 in².
        {26, 15.6, 0,
         [](Design& d) {
             d.DesignCover = 3.5;
             d.DesignLayers = 2;
             d.DesignBarSel = 1;
             d.DesignBarMin = d.DesignBarMax = 11;
         },
         "#11 beyond the maximum spacing", 11, 2, 19.0, 0.44694, 3.12, 6.980803, 4},
        // 8 in wide: two #11 would stand 2 in apart, 0.59 in clear; one fits in the 2 in between
        // the covers and carries 1.56 in² for 0.1728 in², but the design needs two.
        {8, 21, 0, mode1(11), "no two bars fit", 11, 1, 2.0, 0.1728, 1.56, 9.027778, 4},
        // 7 in wide: 1 in between the covers holds no #11.
        {7, 21, 0, mode1(11), "not one bar fits", 11, 0, 0, 0.1512, 0, 0, 3},
    };
    for (const FlexureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FlexureDesign f = ExpectFlexure(c);
        Design d = Reference();
        c.setting(d);
        if (f.NumBars > 0) EXPECT_TRUE(LaidClear(d, c.b, f.NumBars, f.BarSize));
    }
    // Mn of the bars shown: T = 12.2 x 60000 = 732000 lb, a = T / (0.85 x 4000 x 96) = 2.242647,
    // Mn = T (32.375 - a / 2).
    Design d = Reference();
    mode1(4)(d);
    ExpectRel(d.DesignFlexure(96, 33, 2.8E7).Mn, 22877691.2, 1e-8, "Mn of the bars that fit");
}

// Over a grid of widths, depths, moments, modes, layers, sizes and spacings, every row says
// what it is: a passing row's bars, laid between the covers as counted, stand where they can and
// carry the required area; at a typed spacing they are floor(b / s) + 1 a layer where those
// stand clear, else floor((b - 2 cover) / s) + 1; "Fail/O.R." exactly where the concrete cannot
// carry the moment at the size shown; "Fail/U.R." only where the steel shown is less than
// required; "Fail/Spc." only where the steel shown is enough but the bars cannot be laid (no
// deep size stands at the typed spacing, or the count stands beyond MaxBarSpacing or could not
// take a layer more); "#0" only where no size is deep enough. A row that shows bars keeps its
// area.
TEST(DesignFlexure, EveryRowStatesItsCause) {
    // Modes, layers, sizes (#4, #4 to #11, #8 to #11, #11) and typed spacings.
    std::vector<Design> settings;
    for (int mode = 0; mode <= 3; ++mode)
        for (int layers = 1; layers <= 3; ++layers)
            for (const auto& [min, max] : {std::pair{4, 4}, {4, 11}, {8, 11}, {11, 11}})
                for (double spacing : {1.0, 1.5, 2.0, 2.2, 3.0, 12.0}) {
                    if (mode < 2 && spacing != 12.0) continue;
                    if ((mode == 1 || mode == 3) && max != min) continue;
                    Design d = Reference();
                    d.DesignBarSel = mode;
                    d.DesignLayers = layers;
                    d.DesignBarMin = min;
                    d.DesignBarMax = max;
                    d.DesignBarSpacing = spacing;
                    settings.push_back(d);
                }
    int passes = 0, shortOfSteel = 0, unfit = 0, notLaid = 0, over = 0, betweenCovers = 0;
    for (const Design& d : settings)
        for (double b : {5.0, 7.0, 10.0, 18.0, 30.0, 48.0, 96.0, 150.0, 240.0})
            for (double h : {6.0, 15.0, 21.0, 33.0, 45.0})
                for (double M : {0.0, 2E5, 1E6, 4E6, 1.5E7, 4E7, 1E8}) {
                    const int L = d.DesignLayers;
                    const bool typed = d.DesignBarSel >= 2;
                    const double s = d.DesignBarSpacing, w = b - 2 * d.DesignCover;
                    const FlexureDesign f = d.DesignFlexure(b, h, M);
                    SCOPED_TRACE("b " + std::to_string(b) + " h " + std::to_string(h) + " M " +
                                 std::to_string(M) + " mode " + std::to_string(d.DesignBarSel) +
                                 " layers " + std::to_string(L) + " #" +
                                 std::to_string(d.DesignBarMin) + " to #" +
                                 std::to_string(d.DesignBarMax) + " spacing " + std::to_string(s));
                    if (f.BarSize == 0) {
                        for (int bar = d.DesignBarMin; bar <= d.DesignBarMax; ++bar)
                            EXPECT_FALSE(Design::DepthSufficient(h, bar, L)) << bar;
                        EXPECT_EQ(f.AsReq, 0);
                        continue;
                    }
                    const int bar = f.BarSize;
                    const double depth = Design::AverageDepth(h, bar, L);
                    EXPECT_GT(f.AsReq, 0);
                    EXPECT_DOUBLE_EQ(f.Ratio, f.AsProv / f.AsReq);
                    EXPECT_EQ(f.NumBars % L, 0) << "whole layers";
                    const bool concreteGivesOut =
                        d.RequiredSteelRatio(M / 0.9, 4000, 60000, b, depth, h + 3).status ==
                        kDesignOverReinforced;
                    EXPECT_EQ(f.Status == kDesignOverReinforced, concreteGivesOut);
                    // At the typed spacing: the full-width count where it stands clear between
                    // the covers, else the count between the covers where the spacing is clear.
                    auto typedCount = [&](int size) {
                        const int full = static_cast<int>(std::floor((b + 1E-06) / s) + 1) * L;
                        if (LaidClear(d, b, full, size)) return full;
                        const int between = static_cast<int>(std::floor((w + 1E-06) / s) + 1) * L;
                        if (s - Design::BarDiameter(size) >= Design::MinClearSpacing(size) &&
                            LaidClear(d, b, between, size))
                            return between;
                        return 0;
                    };
                    // Over-reinforced rows show the bars as counted.
                    if (f.NumBars > 0 && !concreteGivesOut)
                        EXPECT_TRUE(LaidClear(d, b, f.NumBars, bar));
                    const bool layerMoreFits = LaidClear(d, b, f.NumBars + L, bar);
                    const bool atTyped = typed && f.Spacing == s && f.NumBars == typedCount(bar);
                    switch (f.Status) {
                    case kDesignPass:
                    case kDesignMinimumSteel:
                        ++passes;
                        EXPECT_GT(f.Ratio, 1);
                        if (typed) EXPECT_TRUE(atTyped);
                        if (typed && f.NumBars < (std::floor((b + 1E-06) / s) + 1) * L)
                            ++betweenCovers;
                        break;
                    case kDesignOverReinforced: ++over; break;
                    case kDesignUnderReinforced:
                        EXPECT_LT(f.Ratio, 1);
                        if (atTyped) {
                            ++shortOfSteel;
                            break;
                        }
                        // Shown as the most that fits: not a layer more.
                        ++unfit;
                        EXPECT_FALSE(layerMoreFits);
                        if (typed)
                            for (int size = d.DesignBarMin; size <= d.DesignBarMax; ++size)
                                if (Design::DepthSufficient(h, size, L))
                                    EXPECT_EQ(typedCount(size), 0) << size;
                        break;
                    case kDesignNotLaidOut:
                        ++notLaid;
                        EXPECT_GE(f.Ratio, 1);
                        if (typed) {
                            // No size deep enough stands at the typed spacing.
                            for (int size = d.DesignBarMin; size <= d.DesignBarMax; ++size)
                                if (Design::DepthSufficient(h, size, L))
                                    EXPECT_EQ(typedCount(size), 0) << size;
                            EXPECT_FALSE(layerMoreFits);
                        } else {
                            EXPECT_TRUE(f.Spacing > Design::MaxBarSpacing(depth) || !layerMoreFits);
                        }
                        break;
                    default: ADD_FAILURE() << "status " << f.Status;
                    }
                }
    // The grid reaches every kind of row.
    EXPECT_GT(passes, 1000);
    EXPECT_GT(shortOfSteel, 100);
    EXPECT_GT(unfit, 100);
    EXPECT_GT(notLaid, 100);
    EXPECT_GT(over, 100);
    EXPECT_GT(betweenCovers, 100);
}

TEST(DesignFlexure, EdgeCases) {
    // Modes 1 and 3 try DesignBarMin only, however far DesignBarMax reaches (through the
    // parameters: ReadDesignParameters makes them equal).
    Design d = Reference();
    d.DesignBarSel = 3;
    d.DesignBarMax = d.DesignBarMin;
    EXPECT_EQ(d.DesignFlexure(48, 21, 1.8E6).BarSize, 4);
    // An empty bar range leaves the starting record.
    d = Reference();
    d.DesignBarMin = 8;
    d.DesignBarMax = 7;
    const FlexureDesign empty = d.DesignFlexure(48, 21, 1.8E6);
    EXPECT_EQ(empty.NumBars, 0);
    EXPECT_EQ(empty.BarSize, 0);
    EXPECT_EQ(empty.AsReq, 0);
    EXPECT_EQ(empty.Ratio, 0);
    EXPECT_EQ(empty.Status, kDesignOverReinforced);
    // An over-reinforced size ends the search even after a passing smaller size. 55 bars at
    // 1.75 in, laid 90 / 54 = 1.667 in apart (#4 and #5 fit); rho just below 0.75 rhoB at d
    // 5.375 of #4 (10.80 in² of 11), above at 5.3125 of #5.
    d = Reference();
    d.DesignBarSel = 2;
    d.DesignBarSpacing = 1.75;
    const double M = 2.556E6;
    ASSERT_EQ(d.RequiredSteelRatio(M / 0.9, 4000, 60000, 96, 5.375, 9).status, kDesignPass);
    d.DesignBarMax = 4;
    ASSERT_EQ(d.DesignFlexure(96, 6, M).Status, kDesignPass);
    d.DesignBarMax = 11;
    const FlexureDesign over = d.DesignFlexure(96, 6, M);
    EXPECT_EQ(over.Status, kDesignOverReinforced);
    EXPECT_EQ(over.BarSize, 5);
    EXPECT_EQ(over.NumBars, 55);
    EXPECT_EQ(over.Spacing, 1.75);
}

// Fault: the constant-spacing modes added a random hair to the width; a width just below a
// whole number of spacings (a width converted from SI units) must give one count always.
TEST(DesignFlexure, ConstantSpacingCountIsRepeatable) {
    Design d = Reference();
    d.DesignBarSel = 3;
    d.DesignBarMax = 4;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        SeedSmallRandom(seed);
        (void)SmallRandom();
        const FlexureDesign f = d.DesignFlexure(47.9999995, 21, 1.8E6);
        ASSERT_EQ(f.NumBars, 5) << "seed " << seed;
    }
    EXPECT_EQ(d.DesignFlexure(47.99, 21, 1.8E6).NumBars, 4);
}

TEST(DesignShear, Capacities) {
    const Design d = Reference();
    ExpectRel(d.BeamShearCapacity(72, 20.1875), 156276.6, 1e-6, "beam");
    ExpectRel(d.PunchingShearCapacity(18, 18, 152.75, 20.1875), 663090.3, 1e-6, "4 term");
    ExpectRel(d.PunchingShearCapacity(12, 36, 200, 20), 716782.9, 1e-6, "beta 3");
    ExpectRel(d.PunchingShearCapacity(36, 12, 200, 20), 716782.9, 1e-6, "beta 3 turned");
    ExpectRel(d.PunchingShearCapacity(18, 18, 400, 20), 1505244.2, 1e-6, "30 d / bo");
    // Square column: the 4 term governs until bo passes 15 d, then the 30 d / bo term.
    const double root = std::sqrt(4000.0) * 0.85;
    EXPECT_NEAR(d.PunchingShearCapacity(18, 18, 300, 20), root * 4 * 300 * 20, 1e-6);
    EXPECT_NEAR(d.PunchingShearCapacity(18, 18, 301, 20), root * (600.0 / 301 + 2) * 301 * 20,
                1e-6);
}

// Every failure of the rules is a FundaraError, never an infinity or a NaN.
TEST(DesignFailures, RaiseErrors) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"bar 0", [] { Design::BarDiameter(0); }},
        {"bar 12", [] { Design::BarArea(12); }},
        {"bar -1", [] { Design::LayerDepth(21, -1, 1); }},
        {"bars of #2", [] { Design::NumberOfBars(1, 2); }},
        {"no layer",
         [] {
             Design d = Reference();
             int n = 4;
             d.LayerBarSpacing(48, n, 0);
         }},
        {"average of 0 layers", [] { Design::AverageDepth(21, 4, 0); }},
        {"b 0 in the ratio", [] { Design::SteelRatio(1, 0, 20); }},
        {"d 0 in the ratio", [] { Design::SteelRatio(1, 12, 0); }},
        {"b 0 in Mn", [] { Reference().FlexuralCapacity(1, 0, 20); }},
        {"b 0 in the design", [] { Reference().DesignFlexure(0, 21, 0); }},
        {"b 0 with a moment", [] { Reference().DesignFlexure(0, 21, 1E5); }},
        {"d 0", [] { Reference().RequiredSteelRatio(0, 4000, 60000, 12, 0, 3); }},
        {"fy 0", [] { Design::BalancedSteelRatio(4000, 0); }},
        {"f'c 0", [] { Reference().RequiredSteelRatio(0, 0, 60000, 12, 20, 24); }},
        {"f'c 0 in Mn",
         [] {
             Design d = Reference();
             d.DesignFc = 0;
             d.FlexuralCapacity(1, 12, 20);
         }},
        {"f'c 0 in the design",
         [] {
             Design d = Reference();
             d.DesignFc = 0;
             d.DesignFlexure(48, 21, 1E5);
         }},
        {"fy 0 in the design",
         [] {
             Design d = Reference();
             d.DesignFy = 0;
             d.DesignFlexure(48, 21, 1E5);
         }},
        {"phi 0",
         [] {
             Design d = Reference();
             d.DesignMomentRF = 0;
             d.DesignFlexure(48, 21, 1E5);
         }},
        {"spacing 0",
         [] {
             Design d = Reference();
             d.DesignBarSel = 2;
             d.DesignBarSpacing = 0;
             d.DesignFlexure(48, 21, 1E5);
         }},
        {"layers 0",
         [] {
             Design d = Reference();
             d.DesignLayers = 0;
             d.DesignFlexure(48, 21, 1E5);
         }},
        {"bar #12 tried",
         [] {
             Design d = Reference();
             d.DesignBarMax = 12;
             d.DesignBarSel = 2;
             d.DesignBarSpacing = 1;
             d.DesignFlexure(48, 21, 0);
         }},
        {"bars of #1",
         [] {
             Design d = Reference();
             d.DesignBarMin = 1;
             d.DesignFlexure(48, 21, 1E5);
         }},
        {"bar count beyond 16 bits",
         [] {
             Design d = Reference();
             d.DesignBarSel = 2;
             d.DesignBarSpacing = 2;  // 1E6 / 2 + 1 bars, laid 999994 / 500000 in apart: #4 fits
             d.DesignFlexure(1E6, 21, 1E5);
         }},
        {"column side 0", [] { Reference().PunchingShearCapacity(18, 0, 100, 20); }},
        {"other column side 0", [] { Reference().PunchingShearCapacity(0, 18, 100, 20); }},
        {"both sides 0", [] { Reference().PunchingShearCapacity(0, 0, 100, 20); }},
        {"perimeter 0", [] { Reference().PunchingShearCapacity(18, 18, 0, 20); }},
        {"negative f'c in shear",
         [] {
             Design d = Reference();
             d.DesignFc = -1;
             d.BeamShearCapacity(72, 20);
         }},
    };
    for (const Case& c : cases) EXPECT_THROW(c.call(), FundaraError) << c.what;
}

class DesignParameters : public ::testing::Test {
protected:
    DesignParameters() { LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook); }
    void SetParam(const char* name, const std::string& entry) {
        Book& b = RurururDataBook();
        b.SetSelection(name);
        b.SetCellEntry(b.SelFirstRow(), b.SelFirstCol(), entry);
    }
    test::ScopedPlatform platform;
};

TEST_F(DesignParameters, TemplateInUSAndSIUnits) {
    Book& p = RurururDataBook();
    Design d;
    d.ReadDesignParameters(p);
    EXPECT_EQ(d.DesignSystem, 0);
    EXPECT_EQ(d.DesignBarMin, 4);
    EXPECT_EQ(d.DesignBarMax, 11);
    EXPECT_EQ(d.DesignLayers, 1);
    EXPECT_EQ(d.DesignBarSel, 0);
    EXPECT_DOUBLE_EQ(d.DesignCover, 3);
    EXPECT_DOUBLE_EQ(d.DesignBarSpacing, 12);
    EXPECT_DOUBLE_EQ(d.DesignFc, 4000);
    EXPECT_DOUBLE_EQ(d.DesignFy, 60000);
    EXPECT_NEAR(d.DesignMomentRF, 0.9, 1e-7);
    EXPECT_NEAR(d.DesignShearRF, 0.85, 1e-7);
    EXPECT_DOUBLE_EQ(d.DesignRhoMin, 0.0009);

    for (const char* mode : {"1", "3"}) {
        SetParam("vBarSel", mode);
        d.ReadDesignParameters(p);
        EXPECT_EQ(d.DesignBarMax, d.DesignBarMin) << mode;
    }
    SetParam("vBarSel", "2");
    d.ReadDesignParameters(p);
    EXPECT_EQ(d.DesignBarMax, 11);

    ConvertSystemUnits(p, 1);
    SetParam("vSystem", "1");
    Design si;
    si.ReadDesignParameters(p);
    EXPECT_EQ(si.DesignSystem, 1);
    EXPECT_NEAR(si.DesignCover, 3, 1e-6);
    EXPECT_NEAR(si.DesignBarSpacing, 12, 1e-6);
    EXPECT_NEAR(si.DesignFc, 4000, 0.01);
    EXPECT_NEAR(si.DesignFy, 60000, 0.05);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(DesignParameters, MissingNameShowsTheBoxAndReadsZero) {
    Book& p = RurururDataBook();
    p.DeleteName("vZLayers");
    Design d = Reference();
    d.ReadDesignParameters(p);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Invalid defined name : vZLayers");
    EXPECT_EQ(d.DesignLayers, 0);
    EXPECT_DOUBLE_EQ(d.DesignFc, 4000);
}

TEST(DesignState, OneInstanceKeepsItsValues) {
    TheDesign().DesignFc = 1234;
    EXPECT_EQ(TheDesign().DesignFc, 1234);
    TheDesign() = Design{};
}

}  // namespace
