#pragma once
// The layout of the project workbook's input sheets: their names, their columns (1 = A), the
// rows of the combination table, and the values and bits of the named parameters that switch
// behaviour. Data sheets have no header row: records start in row 1. Every reader and writer
// of the input sheets, and their tests, use these names, never bare numbers.

namespace fundara::project {

// ---- Sheet names, in the workbook's order -----------------------------------------------------
inline constexpr const char* kSectionsSheet = "Sections";
inline constexpr const char* kColumnsSheet = "Columns";
inline constexpr const char* kLoadCasesSheet = "LoadCases";
inline constexpr const char* kCombinationsSheet = "Combinations";
inline constexpr const char* kSupportsSheet = "Supports";
inline constexpr const char* kPointLoadsSheet = "PointLoads";
inline constexpr const char* kUniformLoadsSheet = "UniformLoads";
inline constexpr const char* kPressureLoadsSheet = "PressureLoads";
inline constexpr const char* kTrapezoidalLoadsSheet = "TrapezoidalLoads";
inline constexpr const char* kParametersSheet = "Parameters";
inline constexpr const char* kParameterUnitsSheet = "Parameter Units";
inline constexpr const char* kReportUnitsSheet = "Report Units";
inline constexpr const char* kIntervalsSheet = "Intervals";
inline constexpr const char* kRemovedSpringsSheet = "Removed Springs";

// A data sheet holds as many records as its column A has non-blank cells ("Combinations":
// as many combinations as its row 1 has).
inline constexpr int kRecordColumn = 1;

// ---- Geometry ---------------------------------------------------------------------------------
// "Sections": one row per section from the left end.
enum SectionColumn : int {
    kSectionStartWidth = 1,  // A  "S.Width"
    kSectionEndWidth,        // B  "E.Width"
    kSectionThickness,       // C  "Thickness"
    kSectionLength,          // D  "Length"
};

// "Columns": one row per column.
enum ColumnColumn : int {
    kColumnWidth = 1,  // A  "Width"
    kColumnLength,     // B  "Length" (along the rururur)
    kColumnX,          // C  "Xo", the x of its centre
};

// "Supports": one row per support.
enum SupportColumn : int {
    kSupportX = 1,         // A  "X-Coordinate"
    kSupportType,          // B  "Support type": kFixedSupport or kPinnedSupport
    kSupportDisplacement,  // C  "Displacement Y", the prescribed vertical displacement
    kSupportRotation,      // D  "Rotation", the prescribed rotation (of a fixed support)
    kSupportName,          // E  "Name", not used
};
inline constexpr const char* kFixedSupport = "Fixed";
inline constexpr const char* kPinnedSupport = "Pinned";

// "Intervals": column A, the x of each location of interest.
enum IntervalColumn : int { kLocationX = 1 };
// The named cells of the mesh: the spacing, and 1 = on for each source of positions.
inline constexpr const char* kIntervalSpacing = "vIntervalSpacing";
inline constexpr const char* kEnableSpacing = "vEnableSpacing";
inline constexpr const char* kEnableLocations = "vEnableLocations";

// ---- Material (named cells of "Parameters") ---------------------------------------------------
inline constexpr const char* kDensity = "vDensity";
inline constexpr const char* kElasticModulus = "vEs";
inline constexpr const char* kConcreteStrength = "vFc";
inline constexpr const char* kSteelYield = "vFy";
inline constexpr const char* kSubgradeModulus = "vKs";

// ---- Soil springs -----------------------------------------------------------------------------
// "Removed Springs": nodes with From <= x <= To get no soil spring.
enum RemovedSpringColumn : int {
    kRemovedFrom = 1,  // A  From
    kRemovedTo,        // B  To
};
// The bits of "vSpringFlags" (bit n has the value 2^(n-1)).
inline constexpr const char* kSpringFlags = "vSpringFlags";
enum SpringFlagBit : int {
    kGenerateSprings = 1,        // place soil springs at the nodes
    kReleaseTensionSprings = 2,  // remove springs that go into tension
};

// ---- Loads ------------------------------------------------------------------------------------
// "LoadCases": one row per load case; row 1 is always "Selfweight".
enum LoadCaseColumn : int {
    kCaseName = 1,  // A  "Name"
    kCaseActive,    // B  "Value", the active flag
};
inline constexpr int kSelfweightRow = 1;
inline constexpr const char* kSelfweightCase = "Selfweight";

// The two columns every load sheet opens with.
enum LoadSheetColumn : int {
    kLoadCase = 1,  // A  "Load Case", the case name
    kLoadEnabled,   // B  "Enabled", the active flag
    kLoadValues,    // C  the first of the load's numbers
};

// "PointLoads".
enum PointLoadColumn : int {
    kPointForce = 3,  // C  "Po"
    kPointMoment,     // D  "Mo"
    kPointX,          // E  "Xo"
};

// "UniformLoads".
enum UniformLoadColumn : int {
    kUniformIntensity = 3,  // C  "Wo"
    kUniformStart,          // D  "Dist a"
    kUniformEnd,            // E  "Dist b"
};

// "PressureLoads".
enum PressureLoadColumn : int {
    kPressure = 3,   // C  "Pressure"
    kPressureStart,  // D  "Dista"
    kPressureEnd,    // E  "Distb"
};

// "TrapezoidalLoads".
enum TrapezoidalLoadColumn : int {
    kTrapezoidStartIntensity = 3,  // C  "Wa"
    kTrapezoidEndIntensity,        // D  "Wb"
    kTrapezoidStart,               // E  "a"
    kTrapezoidEnd,                 // F  "b"
};

// "Combinations": one column per combination, a triplet of rows per load case k (from 1).
enum CombinationRow : int {
    kCombinationNameRow = 1,    // "Name"
    kCombinationActiveRow = 2,  // "Enabled", the active flag
};
inline constexpr int CombinationCaseRow(int k) { return 3 * k; }          // "Case", its name
inline constexpr int CombinationIncludedRow(int k) { return 3 * k + 1; }  // "Enabled"
inline constexpr int CombinationFactorRow(int k) { return 3 * k + 2; }    // "Factor", as text

// ---- Parameters -------------------------------------------------------------------------------
// "Parameters": one row per named parameter; column A names the cell of column B.
enum ParameterColumn : int {
    kParameterName = 1,  // A  "Var Name"
    kParameterValue,     // B  "Value"
    kParameterValues,    // C  "Possible values"
    kParameterNote,      // D  "Description"
};

// "Parameter Units": row 1 is the lookup row, one parameter per row below it.
enum ParameterUnitColumn : int {
    kUnitDescription = 1,  // A  "Description"
    kUnitQuantity,         // B  "Quantity", the quantity key
    kUnitLongUS,           // C  "Long US"
    kUnitShortUS,          // D  "Short US"
    kUnitLongSI,           // E  "Long SI"
    kUnitShortSI,          // F  "Short SI"
    kUnitVarName,          // G  "VarName", the parameter's unit key
    kUnitIndex,            // H  "Index", the row's own number
};
inline constexpr int kUnitLookupRow = 1;

// "vSystem": the project's system of units.
inline constexpr const char* kSystem = "vSystem";
inline constexpr int kSystemUS = 0;
inline constexpr int kSystemSI = 1;

// "vReportWhat": bit k (value 2^(k-1)) selects report section k; bit 13 the unfactored pass.
inline constexpr const char* kReportWhat = "vReportWhat";
enum ReportWhatBit : int {
    kReportBasicData = 1,
    kReportLoads,
    kReportJoints,
    kReportMembers,
    kReportDisplacements,
    kReportReactions,
    kReportSoilPressures,
    kReportMemberForces,
    kReportTopSteel,
    kReportBottomSteel,
    kReportPunchingShear,
    kReportBeamShear,
    kReportUnfactoredPass,
};
inline constexpr int kReportSectionBits = kReportBeamShear;  // bits 1 to 12: the sections

}  // namespace fundara::project
