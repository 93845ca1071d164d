#pragma once
// The ACI design rules: flexural design of a rectangular section (bar size, count, spacing and
// layers with a status), and the beam-action and punching shear capacities.
//
// Every rule works in inches, pounds, lb-in and lb/in². The design parameters of the project
// (bars, layers, cover, spacing, strength reduction factors, materials) are read into the
// state of a Design by ReadDesignParameters, converted into those units; the rules read that
// state and keep no other. The program keeps one Design (TheDesign()) whose values stay from
// one read to the next.
//
// No rule traps: a division by zero (a width, a depth, a factor, a spacing, a layer count, a
// column side, f'c or fy of 0), the root of a negative f'c, a bar number outside 1 to 11 and a
// bar count beyond 32767 throw FundaraError. No infinity or NaN comes out. In the modes that
// count bars from the area, DesignFlexure takes a size whose required area needs more bars than
// that as one whose bars do not fit; the constant-spacing modes throw for a size that stands at
// the typed spacing.
#include <cstdint>

namespace fundara {

class Book;

// Statuses of a flexural design.
enum DesignStatus : int {
    kDesignPass = 0,             // the section carries the moment
    kDesignMinimumSteel = 1,     // passes; the minimum steel governs
    kDesignOverReinforced = 2,   // over-reinforced, or no bar size could be designed
    kDesignUnderReinforced = 3,  // the provided area is below the required area
    kDesignNotLaidOut = 4,       // enough steel, but the bars cannot be laid at the typed
                                 // spacing or within the spacing limits
};

// The nine outputs of DesignFlexure, in their order.
struct FlexureDesign {
    int NumBars = 0;     // bars across the width, all layers; 0 when none is shown
    int BarSize = 0;     // bar number; 0 when nothing was recorded
    double Spacing = 0;  // in
    double AsReq = 0;    // in²; 0 when BarSize is 0
    double AsProv = 0;   // NumBars x bar area, in²
    double Ratio = 0;    // AsProv / AsReq; 0 when BarSize is 0
    double Mn = 0;       // nominal moment capacity of the provided steel, lb-in
    int Status = kDesignOverReinforced;
    double Rho = 0;  // steel ratio of the required area
};

// A steel ratio with its status (0, 1 or 2).
struct RequiredRatio {
    double rho = 0;
    int status = kDesignPass;
};

class Design {
public:
    // ---- State: set by ReadDesignParameters, read by the rules ------------------------------
    int DesignSystem = 0;         // vSystem: 0 US, 1 SI (used for the conversions only)
    int DesignLayers = 0;         // vZLayers
    int DesignBarSel = 0;         // vBarSel: selection mode 0 to 3
    int DesignBarMin = 0;         // vBarMin + 4
    int DesignBarMax = 0;         // vBarMax + 4; DesignBarMin in modes 1 and 3
    double DesignBarSpacing = 0;  // in
    double DesignCover = 0;       // in
    double DesignMomentRF = 0;    // phi of flexure
    double DesignShearRF = 0;     // phi of shear
    double DesignFc = 0;          // f'c, lb/in²
    double DesignFy = 0;          // fy, lb/in²
    double DesignRhoMin = 0;      // minimum steel ratio per face

    // Fills the state from the named parameters of the project workbook. A missing name
    // shows the accessor's message and reads 0.
    void ReadDesignParameters(Book& project);

    // ---- Bars ---------------------------------------------------------------------------
    static double BarDiameter(int bar);  // in; #1 and #2 are 0
    static double BarArea(int bar);      // in²
    // Bars for the area As: the ceiling of As / bar area, at least 2.
    static int NumberOfBars(double As, int bar);
    // Raises n until the layers divide it; the clear width b - 2 cover over the gaps of one
    // layer (over the whole clear width for two bars or fewer per layer).
    double LayerBarSpacing(double b, int& n, int layers) const;
    static double MinClearSpacing(int bar);  // clear distance between bars: max(diameter, 1.0)
    static double MaxBarSpacing(double d);   // min(3 d, 18.0)

    // ---- Depths (h is the thickness less the cover) --------------------------------------
    // Layer k, 1 the outermost; layers a diameter plus MinClearSpacing apart.
    static double LayerDepth(double h, int bar, int k);
    static double AverageDepth(double h, int bar, int layers);
    static bool DepthSufficient(double h, int bar, int layers);  // innermost depth > 3.5

    // ---- Steel ratios ---------------------------------------------------------------------
    static double BalancedSteelRatio(double fc, double fy);
    static double MinSteelRatio(double fy);  // per face
    // Mu is the factored moment over phi; hTot the full thickness.
    RequiredRatio RequiredSteelRatio(double Mu, double fc, double fy, double b, double d,
                                     double hTot) const;
    static double SteelArea(double rho, double b, double d);
    static double SteelRatio(double As, double b, double d);
    double FlexuralCapacity(double As, double b, double d) const;  // Mn, lb-in

    // The design of width b, thickness less cover h, for the moment magnitude M (lb-in).
    // No passing design stands its bars closer than MinClearSpacing (the spacing less the
    // diameter), laid between the covers as LayerBarSpacing lays them; a lone bar in a layer
    // needs only the width between the covers to hold it. In modes 0 and 1 a size whose bars the
    // area needs stand closer is refused. In modes 2 and 3 a size counts floor(b / s) + 1 bars a
    // layer where those stand clear, else floor((b - 2 cover) / s) + 1, and is passed over only
    // where the typed spacing s itself leaves less than MinClearSpacing. When nothing else is
    // recorded, the result is the largest size whose bars could not be laid out, with its required
    // area and the steel it stands for: the most that fits where its bars stood too close, the
    // bars counted at their spacing where they stood wider than MaxBarSpacing (modes 0 and 1,
    // more bars passing 0.75 rhoB). Every status 2 is a size whose concrete cannot carry the
    // moment (RequiredSteelRatio's status 2), whatever steel it shows; 3 a size whose steel is
    // less than required; 4 one whose steel is enough but cannot be laid out. Nothing is recorded
    // (status 2, bar 0) only when no size is deep enough or the range of sizes is empty.
    FlexureDesign DesignFlexure(double b, double h, double M) const;

    // ---- Shear (phi x Vc, pounds) ---------------------------------------------------------
    double BeamShearCapacity(double b, double d) const;
    double PunchingShearCapacity(double c1, double c2, double bo, double d) const;
};

// The program's design state.
Design& TheDesign();

}  // namespace fundara
