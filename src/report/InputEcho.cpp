/*
 * Writes the input echo of the report from the project workbook. The "Basic Data" sheet gets named
 * material values, the section table, and column and support tables chained below it. The "Loads"
 * sheet gets the self weight, then one block per load type holding only enabled loads, then one
 * text line per active combination. Each load block is found by its title in column B, so rows a
 * block inserts or deletes shift only what lies below it, and later blocks are located afresh.
 * Each public report function deletes its sheet when its section bit is clear.
 */
#include "report/InputEcho.h"

#include <string>
#include <vector>

#include "analysis/LoadFunc.h"
#include "report/ReportBook.h"
#include "report/ReportSections.h"
#include "report/ReportTables.h"
#include "workbook/InputRules.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/StoredInput.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

using namespace project;

constexpr const char* kBasicData = "Basic Data";
constexpr const char* kLoads = "Loads";

// The row of a block title in column B of "Loads".
int BlockRow(Book& report, std::string_view title) {
    // Any result below 1 counts as absent, so a template without the titled block ends the section
    // with a NotFound error.
    const int t = FindRow(report, title, 2);
    if (t < 1)
        throw FundaraError(
            "The report sheet \"Loads\" has no block \"" + std::string(title) + "\".",
            ErrorKind::NotFound);
    return t;
}

// Centred horizontally, the given vertical alignment.
void Centre(Book& report, int vertical) {
    report.SetSelectionAlignment(HAlignCenter, false, vertical, 0);
}

// A named parameter's text read as a number.
double NamedNumber(Book& project, std::string_view name) {
    return LeadingNumber(GetCellText(project, name));
}

// A table below the section table of "Basic Data": title, headings, units and the project
// sheet's records, their first columns. r is the last row of the table above; returns the new
// last row.
int EchoTable(Book& report, Book& project, int r, const char* title,
              const std::vector<const char*>& headings, const std::vector<const char*>& unitParams,
              const char* projectSheet, int cols) {
    const std::vector<int> records = ProjectRecords(project, projectSheet, cols);
    const int n = static_cast<int>(records.size());
    // With no records, nothing is written and r comes back unchanged, so the next table sits where
    // this one would have.
    if (n < 1) return r;
    const int sheet = project.SheetIndex(projectSheet);
    std::vector<std::string> units;
    // A null parameter gives an empty label, and that unit cell is then left blank (the support
    // "Type" column).
    for (const char* p : unitParams)
        units.push_back(p ? ParamUnitLabel(project, p) : std::string());
    UseSheet(report, kBasicData);

    // Layout from the previous last row r: the title goes at r+3, headings at r+5, units at r+6,
    // and data from r+7. For example, r=35 puts the title at 38 and data at 42..41+n, and the
    // function returns 41+n.
    r += 3;
    // The new title takes the font of B29, so every added title is formatted like the template's.
    CopyRangeFont(report, kBasicData, "B29", nullptr, kBasicData, Book::CellReference(r, 2, false));
    report.SetCellText(r, 2, title);
    r += 2;
    for (std::size_t i = 0; i < headings.size(); ++i)
        report.SetCellText(r, 3 + static_cast<int>(i), headings[i]);
    r += 1;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (!units[i].empty()) report.SetCellText(r, 3 + static_cast<int>(i), units[i]);
    r += 1;
    CopyProjectRows(project, sheet, records, cols, report, r, 3);
    report.FormatSelectionFixed();
    // Selects from the heading row (r-2) to the last data row, across columns C to 2+cols, so
    // headings, units and data are all centred.
    report.SetSelectionRange(r - 2, 3, r + n - 1, 2 + cols);
    Centre(report, VAlignBottom);
    return r + n - 1;
}

// One block of applied loads on "Loads": the active loads of the project sheet, in sheet
// order, with their case and numbers, and the unit row; the block goes when none is active.
void EchoLoadBlock(Book& report, Book& project, const char* projectSheet, const char* title,
                   const std::vector<const char*>& unitParams) {
    const std::vector<int> records =
        ProjectRecords(project, projectSheet, LoadRulesOf(projectSheet).columns);
    const int sheet = project.SheetIndex(projectSheet);
    std::vector<std::string> units;
    for (const char* p : unitParams) units.push_back(ParamUnitLabel(project, p));
    const int m = CountActiveRows(projectSheet);

    UseSheet(report, kLoads);
    const int t = BlockRow(report, title);
    if (m < 1) {
        // With no enabled load, the whole 7-row block from its title down is removed, and the
        // blocks below move up.
        DeleteRows(report, t, 7);
        return;
    }
    // The template holds one data row at t+4, so m-1 more rows give exactly m data rows.
    if (m > 1) InsertRows(report, t + 4, m - 1);
    const int cols = static_cast<int>(unitParams.size());
    int r = t + 4;
    for (int i : records) {
        // r advances only on enabled records, filling the m inserted rows in sheet order.
        if (!ReadFlag(project, sheet, i, kLoadEnabled)) continue;
        report.SetCellText(r, 3, project.SheetCellText(sheet, i, kLoadCase));
        for (int c = 0; c < cols; ++c)
            report.SetCellNumber(r, 4 + c, ProjectNumber(project, sheet, i, kLoadValues + c));
        report.SetSelectionRange(r, 4, r, 3 + cols);
        report.FormatSelectionFixed();
        ++r;
    }
    // The unit row at t+3 lies above the insertion point, so its position is the same before and
    // after the rows are added.
    for (int c = 0; c < cols; ++c)
        report.SetCellText(t + 3, 4 + c, units[static_cast<std::size_t>(c)]);
}

}  // namespace

void ReportBasicData(Book& report, Book& project) {
    if (!SectionSelected(kReportBasicData)) {
        DeleteSheet(report, kBasicData);
        return;
    }
    struct Value {
        int row;
        const char* name;
        bool unit;
    };
    // Each entry gives the template row whose column D takes the value and whose column E takes
    // the unit; the two reduction factors carry no unit.
    const Value values[] = {{10, kConcreteStrength, true}, {11, kElasticModulus, true},
                            {12, kDensity, true},          {13, "vCover", true},
                            {14, kSteelYield, true},       {19, "vMomentRF", false},
                            {20, "vShearRF", false},       {26, kSubgradeModulus, true}};
    std::vector<std::pair<double, std::string>> read;
    for (const Value& v : values)
        read.emplace_back(NamedNumber(project, v.name),
                          v.unit ? GetCurrentParamUnit(project, v.name) : "");

    UseSheet(report, kBasicData);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        report.SetCellNumber(values[i].row, 4, read[i].first);
        if (values[i].unit) report.SetCellText(values[i].row, 5, read[i].second);
    }

    // The section table from C33, its unit row above it.
    const std::vector<int> records = ProjectRecords(project, kSectionsSheet, kSectionLength);
    const int n = static_cast<int>(records.size());
    const int sections = project.SheetIndex(kSectionsSheet);
    const std::string width = ParamUnitLabel(project, "vSectionWidth"),
                      thickness = ParamUnitLabel(project, "vSectionThk"),
                      length = ParamUnitLabel(project, "vSectionLength");
    UseSheet(report, kBasicData);
    // r starts on the unit row, so with no sections the next table is placed relative to row 32;
    // with n sections the last row is 32+n.
    int r = 32;
    if (n > 0) {
        CopyProjectRows(project, sections, records, kSectionLength, report, 33, 3);
        Centre(report, VAlignBottom);
        report.FormatSelectionFixed();
        r = 32 + n;
    }
    // The unit row is written even with no sections; the width label appears twice, for the start
    // and end width columns.
    report.SetCellText(32, 3, width);
    report.SetCellText(32, 4, width);
    report.SetCellText(32, 5, thickness);
    report.SetCellText(32, 6, length);
    report.SetSelectionRange(32, 3, 32, 6);
    Centre(report, VAlignBottom);

    r = EchoTable(report, project, r, "Column Properties", {"Width", "Length", "Xo"},
                  {"vColumnWidth", "vColumnLength", "vColumnXC"}, kColumnsSheet, kColumnX);
    // Placed below the column table, or below the section table when there are no columns.
    EchoTable(report, project, r, "Support Conditions", {"Xo", "Type", "Vert. Disp.", "Rotation"},
              {"vSupportLocation", nullptr, "vSupportDisp", "vSupportRot"}, kSupportsSheet,
              kSupportRotation);
}

void ReportLoads(Book& report, Book& project) {
    if (!SectionSelected(kReportLoads)) {
        DeleteSheet(report, kLoads);
        return;
    }
    // The self weight comes first because it works on fixed rows 8 to 13 of the template, which
    // the later blocks' insertions and deletions would shift.
    ReportSelfWeight(report, project);
    ReportPointLoads(report, project);
    ReportUniformLoads(report, project);
    ReportTrapLoads(report, project);
    ReportPressureLoads(report, project);
    ReportLoadCombinations(report, project);
}

// The self weight is built for the load case of its name when that case is active.
bool SelfweightActive(Book& project) {
    const int cases = GetSheetIndex(project, kLoadCasesSheet);
    // A missing load-case sheet counts as no self weight.
    if (cases == 0) return false;
    // The first case whose name is a self-weight case decides; any later one is not looked at.
    for (int r : LoadCaseRows(project))
        if (IsSelfweightCase(project.SheetCellText(cases, r, kCaseName)))
            return ReadFlag(project, cases, r, kCaseActive);
    return false;
}

void ReportSelfWeight(Book& report, Book& project) {
    if (!SelfweightActive(project)) {
        UseSheet(report, kLoads);
        // Drops the 6-row self-weight block at rows 8 to 13; the blocks below are found by title
        // afterwards.
        DeleteRows(report, 8, 6);
        return;
    }
    const double density = GetCellSingle(project, kDensity);
    // One current unit in the standard unit of its quantity.
    auto factor = [&](const char* parameter, const char* quantity) {
        return LeadingNumber(ConvertUnits(GetCurrentParamUnit(project, parameter),
                                          GetStdUnit(project, quantity), "1.0"));
    };
    const double fL = factor("vSectionLength", "uLength");
    const double fW = factor("vSectionWidth", "uLength");
    const double fT = factor("vSectionThk", "uLength");
    const double fD = factor(kDensity, "uDensity");

    const std::vector<int> records = ProjectRecords(project, kSectionsSheet, kSectionLength);
    const int sections = project.SheetIndex(kSectionsSheet);
    double volume = 0;
    for (int i : records) {
        const double a = ProjectNumber(project, sections, i, kSectionStartWidth),
                     b = ProjectNumber(project, sections, i, kSectionEndWidth);
        const double thk = ProjectNumber(project, sections, i, kSectionThickness),
                     len = ProjectNumber(project, sections, i, kSectionLength);
        // A tapered section's volume is its mean width times thickness times length. For example,
        // widths 1 and 2, thickness 0.5 and length 4 give 1.5×0.5×4 = 3.
        volume += ((a * fW + b * fW) / 2) * (thk * fT) * (len * fL);
    }
    // Volume is already in standard units, and density is scaled by fD, so both results are
    // labelled with the standard units below.
    const double weight = fD * (volume * density);
    const std::string volumeUnit = StdUnitLabel(project, "uVolume"),
                      forceUnit = StdUnitLabel(project, "uForce");

    UseSheet(report, kLoads);
    report.SetCellNumber(10, 4, volume);
    report.SetCellNumber(11, 4, weight);
    report.SetCellText(10, 5, volumeUnit);
    report.SetCellText(11, 5, forceUnit);
}

void ReportPointLoads(Book& report, Book& project) {
    EchoLoadBlock(report, project, kPointLoadsSheet, "Point Loads", {"vPo", "vMo", "vXo"});
}

void ReportUniformLoads(Book& report, Book& project) {
    // Both distance columns (a and b) take their unit from the same parameter.
    EchoLoadBlock(report, project, kUniformLoadsSheet, "Uniform Loads",
                  {"vWo", "vDist_a_b", "vDist_a_b"});
}

void ReportTrapLoads(Book& report, Book& project) {
    EchoLoadBlock(report, project, kTrapezoidalLoadsSheet, "Trapezoidal Loads",
                  {"vTrapW_ab", "vTrapW_ab", "vTrapDist_ab", "vTrapDist_ab"});
}

void ReportPressureLoads(Book& report, Book& project) {
    EchoLoadBlock(report, project, kPressureLoadsSheet, "Pressure Loads",
                  {"vPa", "vPressDist_a_b", "vPressDist_a_b"});
}

void ReportLoadCombinations(Book& report, Book& project) {
    SelectSheet(project, kLoadCasesSheet);  // reports a missing sheet
    // The case count bounds the per-case rows read from each combination column.
    const int nCases = static_cast<int>(LoadCaseRows(project).size());
    SelectSheet(project, kCombinationsSheet);
    const CombinationTable table(project);
    const int nComb = table.Count();
    // With no combinations, the block keeps the template as it is.
    if (nComb < 1) return;
    const int sheet = table.Sheet();
    std::vector<std::string> lines;
    // k numbers only the lines actually written, so skipped combinations leave no gap. For
    // example, if combination 2 is inactive, combination 3 becomes "2 ) ".
    int k = 1;
    for (int i = 1; i <= nComb; ++i) {
        const int c = table.Column(i);
        if (!ReadFlag(project, sheet, table.Row(kCombinationActiveRow), c)) continue;
        const std::string head = std::to_string(k) + " ) " +
                                 project.SheetCellText(sheet, table.Row(kCombinationNameRow), c) +
                                 " = ";
        std::string terms;
        for (int j = 1; j <= nCases; ++j) {
            if (!ReadFlag(project, sheet, table.Row(CombinationIncludedRow(j)), c)) continue;
            // Builds terms such as "1.20*D+1.60*L+"; the trailing "+" is removed below.
            terms +=
                FormatNumber(ProjectNumber(project, sheet, table.Row(CombinationFactorRow(j)), c),
                             "0.00") +
                "*" + project.SheetCellText(sheet, table.Row(CombinationCaseRow(j)), c) + "+";
        }
        // An active combination with no included case gets neither a line nor a number.
        if (terms.empty()) continue;
        ++k;
        terms.pop_back();
        lines.push_back(head + terms);
    }
    UseSheet(report, kLoads);
    const int t = BlockRow(report, "Load Combinations");
    // One line per row in column C, starting two rows below the title, without inserting rows.
    for (std::size_t i = 0; i < lines.size(); ++i)
        report.SetCellText(t + 2 + static_cast<int>(i), 3, lines[i]);
}

}  // namespace fundara
