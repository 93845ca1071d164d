// The built-in project template (sheets, heading labels, named parameters, unit tables,
// sample model) and the preparation of its named parameters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/ScriptedPlatform.h"
#include "workbook/ProjectWorkbook.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara {
// Google Test finds this overload by argument-dependent lookup and uses it to print a CellValue in
// failure messages. The label is picked by the numeric value of kind, so the array must list the
// kinds in the enum's declared order. Each value prints as its label followed by its quoted text.
void PrintTo(const CellValue& v, std::ostream* os) {
    static const char* kinds[] = {"Blank", "Number", "Text", "Logical", "Error"};
    *os << kinds[static_cast<int>(v.kind)] << " \"" << v.ToText() << '"';
}
}  // namespace fundara

using namespace fundara;

namespace {

// Several heading labels end in a carriage return plus line feed, so the expected labels append
// this to match them exactly.
const std::string CRLF = "\r\n";

// These short builders keep the expected-value tables compact: N for numbers, T for text, L for
// logicals and Blank for empty cells.
CellValue N(double v) { return CellValue::Num(v); }
CellValue T(const std::string& s) { return CellValue::Str(s); }
CellValue L(bool b) { return CellValue::Bool(b); }
CellValue Blank() { return CellValue::Blank(); }

// Each test gets a new Book loaded from the built-in project template, so edits made by one test
// never reach another.
class ProjectTemplate : public ::testing::Test {
protected:
    void SetUp() override { LoadBuiltinBook(book, kProjectTemplateBook); }

    // Sheet indices are 1-based, and a result of 0 or less is treated as not found. A fatal
    // assertion inside this helper only leaves the helper. The calling test keeps running with
    // whatever sheet was current before.
    void Select(const std::string& sheet) {
        const int index = book.SheetIndex(sheet);
        ASSERT_GT(index, 0) << sheet;
        book.SetCurrentSheet(index);
    }

    Book book;
};

// Checks every sheet's name and position, its column and row heading labels, and its print header
// and footer. The label one past the last expected label must be empty, so extra labels are caught
// too.
TEST_F(ProjectTemplate, FourteenSheetsInOrderWithTheirHeadingLabels) {
    struct SheetLabels {
        std::string name;
        std::vector<std::string> columnLabels;
        std::vector<std::string> rowLabels;
    };
    // Combinations has row labels instead of column labels because each combination is stored down
    // a column, as the Combinations test shows. The last three sheets carry no labels at all.
    const std::vector<SheetLabels> expected = {
        {"Sections", {"S.Width", "E.Width", "Thickness", "Length"}, {}},
        {"Columns", {"Width", "Length", "Xo"}, {}},
        {"LoadCases", {"Name", "Value"}, {}},
        {"Combinations", {}, {"Name", "Enabled", "Case" + CRLF, "Enabled", "Factor"}},
        {"Supports",
         {"X-Coordinate", "Support type" + CRLF, "Displacement Y", "Rotation" + CRLF,
          "Name" + CRLF},
         {}},
        {"PointLoads", {"Load Case", "Enabled" + CRLF, "Po", "Mo", "Xo"}, {}},
        {"UniformLoads", {"Load Case", "Enabled", "Wo", "Dist a", "Dist b"}, {}},
        {"PressureLoads", {"Load Case", "Enabled", "Pressure", "Dista" + CRLF, "Distb"}, {}},
        {"TrapezoidalLoads", {"Load Case", "Enabled", "Wa", "Wb", "a", "b"}, {}},
        {"Parameters", {"Var Name" + CRLF, "Value", "Possible values" + CRLF, "Description"}, {}},
        {"Parameter Units",
         {"Description", "Quantity", "Long US", "Short US", "Long SI", "Short SI", "VarName",
          "Index" + CRLF},
         {}},
        {"Report Units", {}, {}},
        {"Intervals", {}, {}},
        {"Removed Springs", {}, {}},
    };
    ASSERT_EQ(book.SheetCount(), 14);
    for (int s = 1; s <= 14; ++s) {
        // The loop counts sheets from 1 while the vector counts from 0, hence s - 1.
        const auto& e = expected[static_cast<std::size_t>(s - 1)];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(book.SheetName(s), e.name);
        book.SetCurrentSheet(s);
        const int nc = static_cast<int>(e.columnLabels.size());
        for (int c = 1; c <= nc; ++c) {
            EXPECT_EQ(book.ColumnHeading(c), e.columnLabels[static_cast<std::size_t>(c - 1)]) << c;
        }
        // An empty heading right after the list proves the sheet has exactly nc column labels.
        EXPECT_EQ(book.ColumnHeading(nc + 1), "");
        const int nr = static_cast<int>(e.rowLabels.size());
        for (int r = 1; r <= nr; ++r) {
            EXPECT_EQ(book.RowHeading(r), e.rowLabels[static_cast<std::size_t>(r - 1)]) << r;
        }
        EXPECT_EQ(book.RowHeading(nr + 1), "");
        // Every one of the 14 sheets must carry the same header and footer codes.
        EXPECT_EQ(book.PrintSetup().header, "&A");
        EXPECT_EQ(book.PrintSetup().footer, "Page &P");
    }
    EXPECT_EQ(book.BookTitle(), "Fundara");

    // Used extents: no cell beyond the tables (last used row, last used column).
    const int extents[14][2] = {{1, 4}, {2, 3}, {10, 2}, {32, 4}, {0, 0},  {8, 5},  {0, 0},
                                {1, 5}, {0, 0}, {51, 4}, {31, 8}, {14, 6}, {13, 1}, {0, 0}};
    // A pair of {0, 0} marks a sheet with no used cell. For example, Report Units reaches row 14
    // because its lookup row comes before its 13 table rows.
    for (int s = 1; s <= 14; ++s) {
        book.SetCurrentSheet(s);
        EXPECT_EQ(book.LastUsedRow(), extents[s - 1][0]) << book.SheetName(s);
        EXPECT_EQ(book.LastUsedCol(), extents[s - 1][1]) << book.SheetName(s);
    }
}

// The Parameters sheet has one row per parameter: name in A, value in B, allowed values in C and
// description in D. The value cell's number format is also checked.
TEST_F(ProjectTemplate, ParameterRowsWithValueKindAndNumberFormat) {
    struct Row {
        std::string name;
        CellValue value;
        std::string note;
        std::string description;
        // Most value cells are "General". Only vDate and vIntervalSpacing override this in the
        // table below.
        std::string format = "General";
    };
    const std::string title = "Forms part of the title page";
    // Entries follow the sheet's row order, so rows[r - 1] describes sheet row r. For example, vFc
    // is the 18th entry and so lives in row 18.
    const std::vector<Row> rows = {
        {"vAllowTension", N(1), "0,1", "Determines if springs can take tension"},
        {"vBarMax", N(7), "0-6", "Max rebar size"},
        {"vBarMin", N(0), "0-6", "Min rebar size"},
        {"vBarSel", N(0), "0,1,2,3", "How are rebar and spacing selected"},
        {"vBarSpacing", N(12), "Any", "Rebar Spacing"},
        {"vColumnLength", Blank(), "", ""},
        {"vColumnWidth", Blank(), "", ""},
        {"vColumnXC", Blank(), "", ""},
        {"vCompany", T(" "), "Any", title},
        {"vCover", N(3), ">0", "Minimun Concrete Cover"},
        {"vDate", T("9/12/1997"), "Date", title, "m/d/yy"},
        {"vDensity", N(150), "> = 0", "Concrete density"},
        {"vDist_a_b", Blank(), "", ""},
        {"vEnableLocations", N(0), "0=No,1=Yes", "if true nodes are generated at locations"},
        {"vEnableSpacing", N(1), "0=No,1=Yes", "if true nodes are generated at spacing"},
        {"vEngineer", T(" "), "3 characters", title},
        {"vEs", N(3600), "> 0", "Concrete Modulus of elasticity"},
        {"vFc", N(4000), "> 0", "Concrete compressive strenght"},
        {"vFile", T(" "), "Any", title},
        {"vFy", N(60000), "> 0", "Steel Yield Strength"},
        {"vIntervalSpacing", N(1), ">0", "Interval Spacing", "0.00"},
        {"vKs", N(215), "> = 0", "Modulus of Soil Subgrade Reaction"},
        {"vLocation", T(" "), "Any", title},
        {"vLocations", Blank(), "", ""},
        {"vMo", Blank(), "", ""},
        {"vMomentRF", N(0.9), ">0", "Moment Reduction Factor"},
        {"vMoRatio", N(1.5), ">=1.0", " Min Moment Overturning Ratio"},
        {"vPa", Blank(), "", ""},
        {"vPo", Blank(), "", ""},
        {"vPressDist_a_b", Blank(), "", ""},
        {"vPressure", Blank(), "", ""},
        {"vProject", T(" "), "Any", title},
        {"vRemovedSpring", N(0), "", ""},
        {"vReportWhat", N(851), "0,1,2,4,8....", "Tellsreport manager what to report"},
        {"vRotation", Blank(), "", ""},
        {"vSectionLength", Blank(), "", ""},
        {"vSectionThk", Blank(), "", ""},
        {"vSectionWidth", Blank(), "", ""},
        {"vShearRF", N(0.85), ">0", "Shear Reduction Factor"},
        {"vSpringFlags", N(3), "0,1,2,4", "Determines How Springs Are formed"},
        {"vSubject", T("Foundation Design"), "Any", title},
        {"vSupportDisp", Blank(), "", ""},
        {"vSupportLocation", Blank(), "", ""},
        {"vSupportRot", Blank(), "", ""},
        {"vSystem", N(0), "0=USA,1=SI", "Keeps track of Units system"},
        {"vTrapDist_ab", Blank(), "", ""},
        {"vTrapW_ab", Blank(), "", ""},
        {"vWo", Blank(), "", ""},
        {"vXo", Blank(), "", ""},
        {"vZLayers", N(1), "1,2,3,4,5", "How mnay layers of rebars to consider"},
        {"vZProductID", T(std::string(kProductId)), "",
         "When ever there are changes to the report change this value"},
    };
    // This guards the table itself, so indexing rows[r - 1] for r up to 51 stays in range.
    ASSERT_EQ(rows.size(), 51u);
    Select("Parameters");
    ASSERT_EQ(book.LastUsedRow(), 51);
    EXPECT_EQ(book.LastUsedCol(), 4);
    for (int r = 1; r <= 51; ++r) {
        const Row& e = rows[static_cast<std::size_t>(r - 1)];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(book.Value(r, 1), T(e.name));
        EXPECT_EQ(book.Value(r, 2), e.value);
        EXPECT_EQ(book.GetCellFormat(r, 2).numberFormat, e.format);
        // An empty note or description means the cell must be truly blank, not a cell holding
        // empty text.
        EXPECT_EQ(book.Value(r, 3), e.note.empty() ? Blank() : T(e.note));
        EXPECT_EQ(book.Value(r, 4), e.description.empty() ? Blank() : T(e.description));
    }
    // The product id is compared as a literal. A change to the constant therefore fails here, even
    // though the vZProductID row compares against the same constant.
    EXPECT_EQ(kProductId, "Fundara project file 4.6");
    EXPECT_EQ(book.ColumnWidth(4), 60 * 256);  // room for the longest description
}

// Rows 2 to 31 hold 30 unit entries, and column H holds each row's own row number. Row 1 is a
// lookup row: a key in A and VLOOKUP formulas in B to H that return column k of the matching table
// row.
TEST_F(ProjectTemplate, ParameterUnitsRowsAndLookupRow) {
    const std::vector<std::vector<std::string>> rows = {
        {"Column Length", "uLength", "inch", "in", "centimeter", "cm", "vColumnLength"},
        {"Column Width", "uLength", "inch", "in", "centimeter", "cm", "vColumnWidth"},
        {"Column X-Coordinate", "uLength", "foot", "ft", "meter", "m", "vColumnXC"},
        {"Concrete Compressive Strength", "uPressure", "pound/sq inch", "lb/in²",
         "kilo-newton/sq meter", "kPa", "vFc"},
        {"Concrete Cover", "uLength", "inch", "in", "centimeter", "cm", "vCover"},
        {"Concrete Density", "uDensity", "pound/cu foot", "lb/ft³", "kilo-newton/cu meter", "kN/m³",
         "vDensity"},
        {"Concrete Modulus of Elasticity", "uPressure", "kip/sq inch", "kip/in²",
         "mega-newton/sq meter", "MPa", "vEs"},
        {"Interval Spacing", "uLength", "foot", "ft", "meter", "m", "vIntervalSpacing"},
        {"Locations of Interest", "uLength", "foot", "ft", "meter", "m", "vLocations"},
        {"Point Load (Po)", "uForce", "kip", "kip", "kilo-newtown", "kN", "vPo"},
        {"Point Load Location (Xo)", "uLength", "foot", "ft", "meter", "m", "vXo"},
        {"Point Moment (Mo)", "uMoment", "kip-foot", "kip-ft", "kilo-newton-meter", "kNm", "vMo"},
        {"Pressure", "uPressure", "kip/sq foot", "kip/ft²", "kilo-newton/sq meter", "kPa",
         "vPressure"},
        {"Rebar Spacing", "uLength", "inch", "in", "centimeter", "cm", "vBarSpacing"},
        {"Removed Spring Location", "uLength", "foot", "ft", "meter", "m", "vRemovedSpring"},
        {"Rotation", "uAngle", "radian", "rad", "radian", "rad", "vRotation"},
        {"Section Length", "uLength", "foot", "ft", "meter", "m", "vSectionLength"},
        {"Section Thickness", "uLength", "inch", "in", "centimeter", "cm", "vSectionThk"},
        {"Section Width", "uLength", "foot", "ft", "meter", "m", "vSectionWidth"},
        {"Soil Modulus of Subgrade Reaction", "uDensity", "kip/cu foot", "kip/ft³",
         "kilo-newton/cu meter", "kN/m³", "vKs"},
        {"Steel Yield Strength", "uPressure", "pound/sq inch", "lb/in²", "mega-newton/sq meter",
         "MPa", "vFy"},
        {"Support Location", "uLength", "foot", "ft", "meter", "m", "vSupportLocation"},
        {"Support Rotation", "uAngle", "radian", "rad", "radian", "rad", "vSupportRot"},
        {"Support Vertical Displacement", "uLength", "inch", "in", "centimeter", "cm",
         "vSupportDisp"},
        {"Trapezoidal Load (Wa & Wb)", "uLinearLoad", "kip/ft", "kip/ft", "newton/meter", "N/m",
         "vTrapW_ab"},
        {"Trapezoidal Load Distance (a & b)", "uLength", "foot", "ft", "meter", "m",
         "vTrapDist_ab"},
        {"Uniform Load (Wo)", "uLinearLoad", "kip/ft", "kip/ft", "newton/meter", "N/m", "vWo"},
        {"Uniform Load Distance (a & b)", "uLength", "foot", "ft", "meter", "m", "vDist_a_b"},
        {"Uniform Pressure (Pa)", "uPressure", "kip/sq foot", "kip/ft²", "kilo-newton/sq meter",
         "kPa", "vPa"},
        {"Uniform Pressure Distance (a & b)", "uLength", "foot", "ft", "meter", "m",
         "vPressDist_a_b"},
    };
    Select("Parameter Units");
    ASSERT_EQ(book.LastUsedRow(), 31);
    EXPECT_EQ(book.LastUsedCol(), 8);
    for (int r = 2; r <= 31; ++r) {
        // Table rows start at sheet row 2, so the vector index is r - 2.
        const auto& e = rows[static_cast<std::size_t>(r - 2)];
        SCOPED_TRACE(e[0]);
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(book.Value(r, c), T(e[static_cast<std::size_t>(c - 1)]));
        // Column H equals the row number. For example, "Point Load (Po)" is entry 9 and sits in
        // row 11, which is why the lookup below yields 11.
        EXPECT_EQ(book.Value(r, 8), N(r));
    }
    // Row 1: the key and the lookups of columns B to H.
    for (int k = 2; k <= 8; ++k) {
        EXPECT_EQ(book.GetCellType(1, k), CellType::Formula);
        // Each formula in row 1 uses its own column number as the returned column. Column 8
        // therefore returns the row number from H.
        EXPECT_EQ(book.CellFormula(1, k), "VLOOKUP($A1,$A$2:$H$31," + std::to_string(k) + ")");
    }
    // Changing A1 must recompute the lookups. "Point Load (Po)" matches row 11, giving "kip" in D,
    // "kN" in F, "vPo" in G and 11 in H.
    book.SetCellText(1, 1, "Point Load (Po)");
    EXPECT_EQ(book.CellText(1, 4), "kip");
    EXPECT_EQ(book.CellText(1, 6), "kN");
    EXPECT_EQ(book.CellText(1, 7), "vPo");
    EXPECT_EQ(book.CellNumber(1, 8), 11);
    // Not a description: the nearest description below it.
    book.SetCellText(1, 1, "Uniform Load Distance (b&b)");
    // The three-argument lookup does not demand an exact match. "(b&b)" sorts after "Uniform Load
    // Distance (a & b)" in row 29, because 'b' follows 'a', and before "Uniform Pressure (Pa)" in
    // row 30. The result therefore comes from row 29.
    EXPECT_EQ(book.CellText(1, 7), "vDist_a_b");
}

// Report Units has the same shape as Parameter Units but without an index column. It holds 13
// entries in rows 2 to 14, and its lookups cover B to F over A2:F14.
TEST_F(ProjectTemplate, ReportUnitsTableAndLookupRow) {
    const std::vector<std::vector<std::string>> rows = {
        {"Deflection", "uLength", "inch", "in", "millimeter", "mm"},
        {"Distance", "uLength", "foot", "ft", "meter", "m"},
        {"Force", "uforce", "kip", "kip", "kilo-newton", "kN"},
        {"Intervals", "uLength", "foot", "ft", "meter", "m"},
        {"Moment", "uMoment", "kip-foot", "kip-ft", "kilo-newton-meter", "kNm"},
        {"Moment of Inertia", "uInertia", "in^4", "in^4", "cm^4", "cm^4"},
        {"Pressure", "uPressure", "kip/sq foot", "kip/ft²", "kilo-newton/sq meter", "kPa"},
        {"Projected Area", "uArea", "square foot", "ft²", "square meter", "m²"},
        {"Rotation", "uAngle", "radian", "rad", "radian", "rad"},
        {"Shear", "uForce", "kip", "kip", "kilo-newton", "kN"},
        {"Spring Constant", "uLinearLoad", "kip/foot", "kip/ft", "kilo-newton/meter", "KN/m"},
        {"Steel Area", "uArea", "square inch", "in²", "square millimeter", "mm²"},
        {"Uniform Load", "uLinearLoad", "kip/ft", "kip/ft", "newton/meter", "N/m"},
    };
    Select("Report Units");
    ASSERT_EQ(book.LastUsedRow(), 14);
    EXPECT_EQ(book.LastUsedCol(), 6);
    for (int r = 2; r <= 14; ++r) {
        const auto& e = rows[static_cast<std::size_t>(r - 2)];
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(book.Value(r, c), T(e[static_cast<std::size_t>(c - 1)])) << r << "," << c;
        }
    }
    EXPECT_EQ(book.Value(1, 1), T("Deflection"));
    for (int k = 2; k <= 6; ++k) {
        EXPECT_EQ(book.CellFormula(1, k), "VLOOKUP($A1,$A$2:$F$14," + std::to_string(k) + ")");
    }
    // With the key "Deflection", which matches row 2, B gives "uLength" and E gives "millimeter".
    EXPECT_EQ(book.Value(1, 2), T("uLength"));
    EXPECT_EQ(book.Value(1, 5), T("millimeter"));
    // "Spring Constant" matches row 12, whose short SI unit is "KN/m" with a capital K, unlike the
    // other short SI units.
    book.SetCellText(1, 1, "Spring Constant");
    EXPECT_EQ(book.Value(1, 6), T("KN/m"));
}

TEST_F(ProjectTemplate, SampleModel) {
    Select("Sections");
    EXPECT_EQ(book.LastUsedRow(), 1);
    EXPECT_EQ(book.Value(1, 1), N(7));
    EXPECT_EQ(book.Value(1, 2), N(7));
    EXPECT_EQ(book.Value(1, 3), N(24));
    EXPECT_EQ(book.Value(1, 4), N(14));
    // The "0.0000" format changes only the displayed text. The stored value stays 7, while
    // CellText shows "7.0000".
    EXPECT_EQ(book.GetCellFormat(1, 1).numberFormat, "0.0000");
    EXPECT_EQ(book.GetCellFormat(1, 2).numberFormat, "0.0000");
    EXPECT_EQ(book.CellText(1, 1), "7.0000");

    Select("Columns");
    EXPECT_EQ(book.LastUsedRow(), 2);
    // RangeText separates cells with a tab and ends each row with a lone carriage return, not
    // CRLF.
    EXPECT_EQ(book.RangeText(1, 1, 2, 3), "30\t30\t4.25\r30\t30\t9.75\r");

    // These ten load cases also appear, in this order, in every Combinations column.
    const std::vector<std::string> cases = {"Selfweight", "LL4",  "LL1",  "DL4",  "DL1",
                                            "WLD4",       "WLD1", "WLU4", "WLU1", "OVER"};
    Select("LoadCases");
    ASSERT_EQ(book.LastUsedRow(), 10);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(book.Value(r, 1), T(cases[static_cast<std::size_t>(r - 1)]));
        EXPECT_EQ(book.Value(r, 2), L(true));
    }

    Select("PointLoads");
    ASSERT_EQ(book.LastUsedRow(), 8);
    // Each point-load row holds load case, enabled flag, Po, Mo and Xo, following the sheet's
    // column labels. Each of the eight cases other than Selfweight and OVER appears once.
    EXPECT_EQ(book.RangeText(1, 1, 8, 5),
              "LL4\tTRUE\t-3.68\t-3.69\t4.25\r"
              "LL1\tTRUE\t-4.76\t-3.74\t9.75\r"
              "DL4\tTRUE\t-7.74\t-1.38\t4.25\r"
              "DL1\tTRUE\t-8.61\t-1.39\t9.75\r"
              "WLD4\tTRUE\t-19.5\t-1.25\t4.25\r"
              "WLD1\tTRUE\t18.24\t-0.54\t9.75\r"
              "WLU4\tTRUE\t-18.24\t0.54\t4.25\r"
              "WLU1\tTRUE\t19.5\t1.25\t9.75\r");
    EXPECT_EQ(book.Value(2, 2), L(true));
    EXPECT_EQ(book.Value(5, 3), N(-19.5));
    EXPECT_EQ(book.GetCellFormat(8, 5).numberFormat, "0.00");
    EXPECT_EQ(book.GetCellFormat(1, 3).numberFormat, "0.00");
    // The logical enabled column keeps "General", while the numeric columns use "0.00".
    EXPECT_EQ(book.GetCellFormat(1, 2).numberFormat, "General");

    Select("PressureLoads");
    EXPECT_EQ(book.LastUsedRow(), 1);
    EXPECT_EQ(book.Value(1, 1), T("OVER"));
    EXPECT_EQ(book.Value(1, 2), L(true));
    EXPECT_EQ(book.Value(1, 3), N(-0.77));
    EXPECT_EQ(book.Value(1, 4), N(0));
    EXPECT_EQ(book.Value(1, 5), N(14));

    // These four sheets ship with no used cell, matching their {0, 0} extents above.
    for (const char* empty : {"Supports", "UniformLoads", "TrapezoidalLoads", "Removed Springs"}) {
        Select(empty);
        EXPECT_EQ(book.LastUsedRow(), 0) << empty;
    }

    // Two cells holding one blank each, no record.
    Select("Intervals");
    // Rows 12 and 13 hold a single space each, so the used extent reaches row 13 even though rows
    // 1 to 11 are blank. RecordCounts still expects zero records for this sheet.
    EXPECT_EQ(book.LastUsedRow(), 13);
    EXPECT_EQ(book.LastUsedCol(), 1);
    EXPECT_EQ(book.Value(12, 1), T(" "));
    EXPECT_EQ(book.Value(13, 1), T(" "));
    for (int r = 1; r <= 11; ++r) EXPECT_TRUE(book.Value(r, 1).IsBlank()) << r;
}

// The record counts the rest of the program takes from the sample model.
TEST_F(ProjectTemplate, RecordCounts) {
    // Each count here matches the sample data shown above. For example, PointLoads has 8 records
    // and Parameters has 51.
    EXPECT_EQ(CountRows(book, "Sections", 1), 1);
    EXPECT_EQ(CountRows(book, "Columns", 1), 2);
    EXPECT_EQ(CountRows(book, "LoadCases", 1), 10);
    // The four combination columns give 4. Only DLLL and DLLLWLD have TRUE in row 2, which gives
    // the active count of 2.
    EXPECT_EQ(CountCols(book, "Combinations", 1), 4);
    EXPECT_EQ(CountActiveColumns(book, "Combinations", 1), 2);
    EXPECT_EQ(CountRows(book, "PointLoads", 1), 8);
    EXPECT_EQ(CountRows(book, "PressureLoads", 1), 1);
    EXPECT_EQ(CountRows(book, "Supports", 1), 0);
    EXPECT_EQ(CountRows(book, "Intervals", 1), 0);
    EXPECT_EQ(CountRows(book, "Removed Springs", 1), 0);
    EXPECT_EQ(CountRows(book, "Parameters", 1), 51);
    // These lookups go by parameter name and read the value cell of that row, for example row 41
    // for vSubject. This relies on the names the template already carries.
    EXPECT_EQ(GetCellText(book, "vSubject"), "Foundation Design");
    EXPECT_EQ(GetCellInt(book, "vReportWhat"), 851);
    EXPECT_EQ(GetCellText(book, "vZProductID"), kProductId);
}

// Each combination fills one column. Row 1 holds the name and row 2 the active flag. Load case k
// then takes three rows: 3k for the case name, 3k+1 for included and 3k+2 for the factor. Ten
// cases end at row 32.
TEST_F(ProjectTemplate, Combinations) {
    struct Entry {
        bool included;
        std::string factor;
    };
    const std::vector<std::string> cases = {"Selfweight", "LL4",  "LL1",  "DL4",  "DL1",
                                            "WLD4",       "WLD1", "WLU4", "WLU1", "OVER"};
    // Per combination: name, active, then per case group (Selfweight, LL, DL, WLD, WLU, OVER).
    struct Combination {
        std::string name;
        bool active;
        std::vector<Entry> groups;
    };
    const std::vector<Combination> combos = {
        {"COMBINATION 1",
         false,
         {{true, "1.0000"},
          {true, "1.0000"},
          {true, "1.0000"},
          {true, "1.0000"},
          {true, "1.0000"},
          {true, "1"}}},
        {"DLLL",
         true,
         {{true, "1.0000"},
          {true, "1.6"},
          {true, "1.2"},
          {false, "1.0000"},
          {false, "1.0000"},
          {true, "1"}}},
        {"DLLLWLD",
         true,
         {{true, "1.0000"},
          {true, "1.0000"},
          {true, "1.2"},
          {true, "1.6"},
          {false, "1.0000"},
          {true, "1"}}},
        {"DLWLU",
         false,
         {{true, "1.0000"},
          {false, "1.0000"},
          {true, "0.9000"},
          {false, "1.0000"},
          {true, "1.6000"},
          {true, "1.0000"}}},
    };
    // Maps each case index to its group entry. Paired cases such as LL4 and LL1 share a group, so
    // both rows get the same included flag and factor.
    const int groupOfCase[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    Select("Combinations");
    EXPECT_EQ(book.LastUsedRow(), 32);
    EXPECT_EQ(book.LastUsedCol(), 4);
    for (int c = 1; c <= 4; ++c) {
        const auto& combo = combos[static_cast<std::size_t>(c - 1)];
        SCOPED_TRACE(combo.name);
        EXPECT_EQ(book.Value(1, c), T(combo.name));
        EXPECT_EQ(book.Value(2, c), L(combo.active));
        for (int k = 1; k <= 10; ++k) {
            const Entry& e = combo.groups[static_cast<std::size_t>(groupOfCase[k - 1])];
            EXPECT_EQ(book.Value(3 * k, c), T(cases[static_cast<std::size_t>(k - 1)])) << k;
            EXPECT_EQ(book.Value(3 * k + 1, c), L(e.included)) << k;
            // Factors are stored as text, so "1.0000" and "1" are different expected values.
            EXPECT_EQ(book.Value(3 * k + 2, c), T(e.factor)) << k;
        }
    }
    // The cells the other parts of the program read by address.
    EXPECT_EQ(book.Value(8, 2), T("1.6"));
    // Row 14 is 3 * 4 + 2, the factor of case 4 (DL4). Column 4 is DLWLU, whose DL group factor is
    // "0.9000".
    EXPECT_EQ(book.Value(14, 4), T("0.9000"));
    // Row 7 is 3 * 2 + 1, the included flag of LL4. In DLWLU the LL group is not included.
    EXPECT_EQ(book.Value(7, 4), L(false));
    // A logical FALSE renders as the text "FALSE".
    EXPECT_EQ(book.CellText(7, 4), "FALSE");
}

// ---- DefineParameters -------------------------------------------------------------------

class DefineParametersTest : public ProjectTemplate {
protected:
    // Every name the template brings is deleted, so any name counted afterwards came from
    // DefineParameters. Sheet 1 is made current so the tests can see DefineParameters switch to
    // Parameters.
    void SetUp() override {
        ProjectTemplate::SetUp();
        for (const auto& name : book.Names()) book.DeleteName(name);
        ASSERT_TRUE(book.Names().empty());
        book.SetCurrentSheet(1);
    }
};

// DefineParameters leaves Parameters current and names each row's A text as an absolute reference
// to its B cell on that row.
TEST_F(DefineParametersTest, NamesEveryRowForItsValueCellIgnoringCase) {
    DefineParameters(book);
    EXPECT_EQ(book.SheetName(book.CurrentSheet()), "Parameters");
    const auto names = book.Names();
    ASSERT_EQ(names.size(), 51u);
    const int params = book.SheetIndex("Parameters");
    for (int r = 1; r <= 51; ++r) {
        const std::string name = book.SheetCellText(params, r, 1);
        EXPECT_EQ(book.NameReference(name), "Parameters!$B$" + std::to_string(r)) << name;
    }
    // Name lookup ignores case: all three spellings resolve to row 18, the vFc row.
    EXPECT_EQ(book.NameReference("vfc"), "Parameters!$B$18");
    EXPECT_EQ(book.NameReference("vFc"), "Parameters!$B$18");
    EXPECT_EQ(book.NameReference("VFC"), "Parameters!$B$18");

    // Through the name: the value cell of row 18.
    book.SetCurrentSheet(1);
    // Selecting by name moves to the named sheet and cell, even from sheet 1.
    book.SetSelection("vfc");
    EXPECT_EQ(book.SheetName(book.CurrentSheet()), "Parameters");
    EXPECT_EQ(book.SelFirstRow(), 18);
    EXPECT_EQ(book.SelFirstCol(), 2);
    EXPECT_EQ(book.CellNumber(book.SelFirstRow(), book.SelFirstCol()), 4000);
    book.SetSelection("vZProductID");
    EXPECT_EQ(book.CellText(book.SelFirstRow(), book.SelFirstCol()), kProductId);
}

// Existing names are re-pointed rather than added again. The count stays 51, and wrong targets,
// even on another sheet, are replaced by the Parameters cell.
TEST_F(DefineParametersTest, RedefinesExistingNamesAndNamesAFiftySecondRow) {
    book.DefineName("vFc", "Parameters!$B$1");
    book.DefineName("vSystem", "Sections!$A$1");
    DefineParameters(book);
    EXPECT_EQ(book.NameReference("vFc"), "Parameters!$B$18");
    EXPECT_EQ(book.NameReference("vSystem"), "Parameters!$B$45");
    ASSERT_EQ(book.Names().size(), 51u);

    // This writes to Parameters only because the DefineParameters call above left that sheet
    // current.
    book.SetCellText(52, 1, "vExtra");
    DefineParameters(book);
    EXPECT_EQ(book.Names().size(), 52u);
    // A new row is named even with a blank value cell, and earlier rows keep their addresses.
    EXPECT_EQ(book.NameReference("vExtra"), "Parameters!$B$52");
    EXPECT_EQ(book.NameReference("vZProductID"), "Parameters!$B$51");
    EXPECT_EQ(book.NameReference("vAllowTension"), "Parameters!$B$1");
    EXPECT_EQ(book.LastUsedRow(), 52);
    EXPECT_TRUE(book.Value(52, 2).IsBlank());
}

// The loop over rows runs on past the blank row 52 and throws there. It does not stop quietly at
// the first empty name.
TEST_F(DefineParametersTest, ARowWithoutANameFails) {
    // Row 52 left empty, row 53 named: the empty row is not a valid name.
    Select("Parameters");
    book.SetCellText(53, 1, "vAfterGap");
    EXPECT_THROW(DefineParameters(book), FundaraError);
    // The rows before it were named, the one after it not.
    EXPECT_EQ(book.NameReference("vZProductID"), "Parameters!$B$51");
    EXPECT_FALSE(book.HasName("vAfterGap"));
}

TEST_F(DefineParametersTest, WithoutTheSheetNamesNothing) {
    // The scripted platform records the messages shown instead of displaying them, so the test can
    // check the single not-found message.
    test::ScopedPlatform platform;
    book.SetSheetName(book.SheetIndex("Parameters"), "Params");
    book.SetCurrentSheet(1);
    // With Parameters renamed, the call reports the missing sheet without throwing, defines no
    // name and keeps sheet 1 current.
    DefineParameters(book);
    EXPECT_TRUE(book.Names().empty());
    EXPECT_EQ(book.CurrentSheet(), 1);
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Sheet : Parameters\nNot found.");
}

// ---- NumberParameterUnits ---------------------------------------------------------------

TEST_F(ProjectTemplate, NumberParameterUnitsNumbersRowsAndKeepsTheLookupRow) {
    // Column H is zeroed first, so the numbers checked afterwards must come from
    // NumberParameterUnits itself.
    Select("Parameter Units");
    for (int r = 2; r <= 31; ++r) book.SetCellNumber(r, 8, 0);
    // The extra row 32 lies outside the $A$2:$H$31 lookup range, which the call leaves unchanged,
    // as checked below.
    book.SetCellText(32, 1, "Zzz Extra");  // one row more than the template
    book.SetCellText(1, 1, "Section Width");
    book.SetCurrentSheet(1);

    NumberParameterUnits(book);
    EXPECT_EQ(book.SheetName(book.CurrentSheet()), "Parameter Units");
    // Every row from 2 through the last used row gets its own row number, including the extra row
    // 32.
    for (int r = 2; r <= 32; ++r) EXPECT_EQ(book.Value(r, 8), N(r)) << r;
    EXPECT_EQ(book.Value(2, 8), N(2));
    EXPECT_EQ(book.Value(31, 8), N(31));
    EXPECT_EQ(book.CellFormula(1, 8), "VLOOKUP($A1,$A$2:$H$31,8)");
    // "Section Width" is in row 20. A value of 20 here, after H20 was zeroed, shows the lookup row
    // was recomputed after renumbering.
    EXPECT_EQ(book.CellNumber(1, 8), 20);
    EXPECT_EQ(book.CellText(1, 1), "Section Width");
}

TEST_F(ProjectTemplate, NumberParameterUnitsWithoutTheSheetWritesNothing) {
    test::ScopedPlatform platform;
    book.SetSheetName(book.SheetIndex("Parameter Units"), "Units");
    book.SetCurrentSheet(book.SheetIndex("Parameters"));
    // The sheet lookup is by name, so after the rename the call only shows the not-found message.
    // It keeps Parameters current and writes nothing to column H there.
    NumberParameterUnits(book);
    EXPECT_EQ(book.SheetName(book.CurrentSheet()), "Parameters");
    EXPECT_EQ(book.LastUsedCol(), 4);  // column H of the current sheet untouched
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Sheet : Parameter Units\nNot found.");
}

}  // namespace
