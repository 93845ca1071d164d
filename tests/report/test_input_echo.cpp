// The input echo: "Basic Data" and "Loads" on the template project and on the variations
// that move their blocks.
#include <gtest/gtest.h>

#include "ReportRunFixture.h"
#include "report/InputEcho.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Fixture for the input echo. Echo rebuilds a fresh report and runs only the two echo writers on
// the project, and RowOf and LastRow read positions back from the result.
class InputEcho : public ReportTest {
protected:
    // The echo alone, on a fresh template (it needs no results).
    void Echo(int reportWhat = 851) {
        // The parameter is set before ResetReport so the rebuilt report follows it.
        // SectionsOffDeleteTheirSheets shows that 1 leaves only "Basic Data" and 2 leaves only
        // "Loads".
        SetParam("vReportWhat", std::to_string(reportWhat));
        ResetReport();
        ReportBasicData(report(), project());
        ReportLoads(report(), project());
    }
    // The first row of column B on "Loads" holding the text, or 0.
    int RowOf(const char* title) {
        // The scan covers rows 1 to LastUsedRow and compares texts exactly. Rows start at 1, so a
        // return of 0 can only mean the block was not written.
        Book& r = report();
        r.SetCurrentSheet(Sheet("Loads"));
        for (int i = 1; i <= r.LastUsedRow(); ++i)
            if (r.CellText(i, 2) == title) return i;
        return 0;
    }
    // The report's current sheet changes as a side effect, so later unqualified cell reads on
    // report() refer to this sheet.
    int LastRow(const char* sheet) {
        report().SetCurrentSheet(Sheet(sheet));
        return report().LastUsedRow();
    }
};

// Template layout on "Loads": a block title in B, units three rows below it, data from four rows
// below, and the next title three rows after the last data row.
TEST_F(InputEcho, TemplateLoads) {
    Run(851);
    const char* L = "Loads";
    // The 24 in thickness is 2 ft, so 2 × 7 × 14 gives 196 ft³. The tolerance is relative to that
    // value.
    EXPECT_NEAR(Number(L, "D10"), 2 * 7 * 14, 1e-9 * 196);  // 24 in x 7 ft x 14 ft
    EXPECT_EQ(Text(L, "E10"), "(ft³)");
    // 196 ft³ × 0.15 kip/ft³ = 29.4 kip. The 0.15 matches the 150 lb/ft³ that TemplateBasicData
    // expects in D12.
    EXPECT_NEAR(Number(L, "D11"), 196 * 0.15, 1e-9 * 29.4);
    EXPECT_EQ(Text(L, "E11"), "(kip)");
    EXPECT_EQ(Text(L, "B14"), "Point Loads");
    EXPECT_EQ(Text(L, "D17"), "(kip)");
    EXPECT_EQ(Text(L, "E17"), "(kip-ft)");
    EXPECT_EQ(Text(L, "F17"), "(ft)");
    // The eight template point loads in sheet order. They fill rows 18 to 25 under the units row
    // 17.
    const struct {
        const char* name;
        double Po, Mo, Xo;
    } points[] = {{"LL4", -3.68, -3.69, 4.25},  {"LL1", -4.76, -3.74, 9.75},
                  {"DL4", -7.74, -1.38, 4.25},  {"DL1", -8.61, -1.39, 9.75},
                  {"WLD4", -19.5, -1.25, 4.25}, {"WLD1", 18.24, -0.54, 9.75},
                  {"WLU4", -18.24, 0.54, 4.25}, {"WLU1", 19.5, 1.25, 9.75}};
    int row = 18;
    for (const auto& p : points) {
        SCOPED_TRACE(row);
        // The post-increment advances row here, so the format check below uses row - 1, which is
        // the row just read. Column 4 is D.
        const std::string r = std::to_string(row++);
        EXPECT_EQ(At(L, "C" + r), CellValue::Str(p.name));
        EXPECT_EQ(Number(L, "D" + r), p.Po);
        EXPECT_EQ(Number(L, "E" + r), p.Mo);
        EXPECT_EQ(Number(L, "F" + r), p.Xo);
        EXPECT_EQ(report().GetCellFormat(row - 1, 4).numberFormat, "0.00");
    }
    // The template has no uniform or trapezoidal loads, so neither title is written, not even an
    // empty block.
    EXPECT_EQ(RowOf("Uniform Loads"), 0);
    EXPECT_EQ(RowOf("Trapezoidal Loads"), 0);
    // The last point row is 25 and 25 + 3 gives this title at 28. Units follow at 31 and the
    // single pressure row at 32.
    EXPECT_EQ(Text(L, "B28"), "Pressure Loads");
    EXPECT_EQ(Text(L, "D31"), "(kip/ft²)");
    EXPECT_EQ(Text(L, "E31"), "(ft)");
    EXPECT_EQ(Text(L, "F31"), "(ft)");
    EXPECT_EQ(Text(L, "C32"), "OVER");
    EXPECT_EQ(Number(L, "D32"), -0.77);
    EXPECT_EQ(Number(L, "E32"), 0);
    EXPECT_EQ(Number(L, "F32"), 14);
    // Combination lines start two rows below their title, as "n ) name = " followed by the
    // factor*case terms. Factors are printed with two decimals.
    EXPECT_EQ(Text(L, "B35"), "Load Combinations");
    EXPECT_EQ(Text(L, "C37"),
              "1 ) DLLL = 1.00*Selfweight+1.60*LL4+1.60*LL1+1.20*DL4+1.20*DL1+1.00*OVER");
    EXPECT_EQ(Text(L, "C38"),
              "2 ) DLLLWLD = "
              "1.00*Selfweight+1.00*LL4+1.00*LL1+1.20*DL4+1.20*DL1+1.60*WLD4+1.60*WLD1+1.00*OVER");
    // The two combination lines on 37 and 38 are the last content of the sheet.
    EXPECT_EQ(LastRow(L), 38);
}

TEST_F(InputEcho, TemplateBasicData) {
    Run(851);
    const char* B = "Basic Data";
    const struct {
        const char* value;
        double number;
        const char* unit;
    } values[] = {{"D10", 4000, "lb/in²"}, {"D11", 3600, "kip/in²"}, {"D12", 150, "lb/ft³"},
                  {"D13", 3, "in"},        {"D14", 60000, "lb/in²"}, {"D26", 215, "kip/ft³"}};
    for (const auto& v : values) {
        EXPECT_EQ(Number(B, v.value), v.number) << v.value;
        // The unit cell sits in the same row one column to the right: "D10" becomes "E10".
        std::string unit = v.value;
        unit[0] = 'E';
        EXPECT_EQ(At(B, unit), CellValue::Str(v.unit)) << unit;
    }
    EXPECT_EQ(Number(B, "D19"), 0.9);
    EXPECT_EQ(Number(B, "D20"), 0.85);
    // The single section row sits at row 33 with its units in row 32, one value per column from C
    // to F.
    const char* sectionCells[] = {"C33", "D33", "E33", "F33"};
    const double section[] = {7, 7, 24, 14};
    const char* sectionUnits[] = {"(ft)", "(ft)", "(in)", "(ft)"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Number(B, sectionCells[i]), section[i]) << sectionCells[i];
        EXPECT_EQ(Text(B, std::string(1, sectionCells[i][0]) + "32"), sectionUnits[i]);
    }
    EXPECT_EQ(Text(B, "B36"), "Column Properties");
    // The column-properties title must carry the same font as the title in B29.
    report().SetSelection("B29");
    const Font title = report().GetFont();
    report().SetSelection("B36");
    EXPECT_EQ(report().GetFont(), title);
    EXPECT_EQ(Text(B, "C38"), "Width");
    EXPECT_EQ(Text(B, "D38"), "Length");
    EXPECT_EQ(Text(B, "E38"), "Xo");
    EXPECT_EQ(Text(B, "C39"), "(in)");
    EXPECT_EQ(Text(B, "D39"), "(in)");
    EXPECT_EQ(Text(B, "E39"), "(ft)");
    // Two column rows follow at 40 and 41. Their Xo values 4.25 and 9.75 match the LL4 and LL1
    // point loads.
    EXPECT_EQ(Number(B, "C40"), 30);
    EXPECT_EQ(Number(B, "E40"), 4.25);
    EXPECT_EQ(Number(B, "E41"), 9.75);
    EXPECT_EQ(LastRow(B), 41);
}

// Combinations holds one column per combination. The rows are name, active flag, then a case,
// include flag and factor for each case.
TEST_F(InputEcho, SelfWeightAndEmptyBlocksGo) {
    // With Selfweight inactive, the self-weight lines go and Point Loads rises to B8. Its data
    // start at C12, which is 8 + 4.
    SetRows("LoadCases", {{"Selfweight", "FALSE"}, {"A", "TRUE"}});
    SetRows("Combinations",
            {{"C1"}, {"TRUE"}, {"Selfweight"}, {"FALSE"}, {"1"}, {"A"}, {"TRUE"}, {"1.4"}});
    SetRows("PointLoads", {{"A", "TRUE", "-5", "0", "3"}});
    ClearRows("PressureLoads");
    Echo();
    // The last point row is 12, so "Load Combinations" lands at 15 and its line at 17. The
    // excluded Selfweight term is left out of the line.
    EXPECT_EQ(Text("Loads", "B8"), "Point Loads");
    EXPECT_EQ(Text("Loads", "C12"), "A");
    EXPECT_EQ(RowOf("Load Combinations"), 15);
    EXPECT_EQ(Text("Loads", "C17"), "1 ) C1 = 1.40*A");

    // Nothing active at all: only the combinations remain, in B8.
    SetRows("PointLoads", {{"A", "FALSE", "-5", "0", "3"}});
    // With the only point load off, no load block remains. The combinations take B8 and their
    // single line sits at 10.
    Echo();
    EXPECT_EQ(Text("Loads", "B8"), "Load Combinations");
    EXPECT_EQ(LastRow("Loads"), 10);
}

// Blocks appear in the order Uniform, Pressure, Trapezoidal. Each data row lies four rows under
// its title, and each next title lies three rows after the last data row: 20→23, 27→30, 34→37,
// 41→44.
TEST_F(InputEcho, ActiveLoadsInSheetOrderMoveTheBlocksBelow) {
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"A", "FALSE"}, {"B", "TRUE"}});
    // Case A is disabled, yet its loads whose own flag is TRUE are listed.
    SetRows("PointLoads", {{"A", "TRUE", "-1", "0", "1"},
                           {"B", "FALSE", "-2", "0", "2"},
                           {"B", "TRUE", "-3", "0.5", "3"},
                           {"A", "FALSE", "-4", "0", "4"},
                           {"B", "TRUE", "-5", "0", "5"}});
    SetRows("UniformLoads", {{"B", "TRUE", "-0.5", "1", "6"}});
    SetRows("TrapezoidalLoads", {{"A", "TRUE", "-0.1", "-0.3", "2", "8"}});
    SetRows("PressureLoads", {{"B", "TRUE", "-0.25", "0", "14"}});
    Echo();
    const char* L = "Loads";
    const struct {
        const char* row;
        const char* name;
        double Po;
    } listed[] = {{"18", "A", -1}, {"19", "B", -3}, {"20", "B", -5}};
    for (const auto& l : listed) {
        EXPECT_EQ(Text(L, std::string("C") + l.row), l.name) << l.row;
        EXPECT_EQ(Number(L, std::string("D") + l.row), l.Po) << l.row;
    }
    EXPECT_EQ(Number(L, "E19"), 0.5);
    // The point block ends after three rows, so the row after the last listed load is empty.
    EXPECT_EQ(Text(L, "C21"), "");
    // Each block below moved down two rows.
    EXPECT_EQ(RowOf("Uniform Loads"), 23);
    EXPECT_EQ(Text(L, "D26"), "(kip/ft)");
    EXPECT_EQ(Text(L, "E26"), "(ft)");
    EXPECT_EQ(Text(L, "F26"), "(ft)");
    EXPECT_EQ(Number(L, "D27"), -0.5);
    EXPECT_EQ(Number(L, "F27"), 6);
    EXPECT_EQ(RowOf("Pressure Loads"), 30);
    EXPECT_EQ(Text(L, "D33"), "(kip/ft²)");
    EXPECT_EQ(Number(L, "D34"), -0.25);
    EXPECT_EQ(RowOf("Trapezoidal Loads"), 37);
    EXPECT_EQ(Text(L, "D40"), "(kip/ft)");
    EXPECT_EQ(Text(L, "E40"), "(kip/ft)");
    EXPECT_EQ(Text(L, "F40"), "(ft)");
    EXPECT_EQ(Text(L, "G40"), "(ft)");
    EXPECT_EQ(Number(L, "D41"), -0.1);
    EXPECT_EQ(Number(L, "E41"), -0.3);
    EXPECT_EQ(Number(L, "G41"), 8);
    // G41 is the end distance of the trapezoidal load. It keeps the same "0.00" format as the
    // point loads.
    EXPECT_EQ(report().GetCellFormat(41, 7).numberFormat, "0.00");
    EXPECT_EQ(RowOf("Load Combinations"), 44);
}

// Four combinations: Service, Empty (both includes FALSE), Off (active flag FALSE) and 0005. Only
// the first and the last produce lines.
TEST_F(InputEcho, CombinationLines) {
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"Dead", "TRUE"}, {"TRUE", "TRUE"}});
    // Factors as the dialogs leave them: numbers, or texts such as "1.4" and "0.9".
    SetRows("Combinations", {{"Service", "Empty", "Off", "0005"},
                             {"TRUE", "TRUE", "FALSE", "TRUE"},
                             {"Selfweight", "Selfweight", "Selfweight", "Selfweight"},
                             {"TRUE", "FALSE", "TRUE", "FALSE"},
                             {"1", "1", "1", "1"},
                             {"Dead", "Dead", "Dead", "Dead"},
                             {"TRUE", "FALSE", "TRUE", "TRUE"},
                             {"1", "1", "1", "0.9"},
                             {"TRUE", "TRUE", "TRUE", "TRUE"},
                             {"FALSE", "FALSE", "FALSE", "TRUE"},
                             {"1", "1", "1", "1.4"}});
    Book& p = project();
    const int c = p.SheetIndex("Combinations");
    // These cells are rewritten with SetSheetCellText so they are stored as texts. They are a name
    // that looks like a number, a case named TRUE, and factors written as text.
    p.SetSheetCellText(c, 1, 4, "0005");
    p.SetSheetCellText(c, 9, 1, "TRUE");
    p.SetSheetCellText(c, 9, 4, "TRUE");
    p.SetSheetCellText(c, 11, 4, "1.4");
    p.SetSheetCellText(c, 8, 4, "0.9");
    Echo();
    const int t = RowOf("Load Combinations");
    ASSERT_GT(t, 0);
    Book& r = report();
    // "Empty" includes no case: no line, and the next listed combination takes number 2.
    EXPECT_EQ(r.Value(t + 2, 3), CellValue::Str("1 ) Service = 1.00*Selfweight+1.00*Dead"));
    // Off is inactive and Empty has no included case, so 0005 takes number 2. Its texts "0.9" and
    // "1.4" print as 0.90 and 1.40.
    EXPECT_EQ(r.Value(t + 3, 3), CellValue::Str("2 ) 0005 = 0.90*Dead+1.40*TRUE"));
    // No third line is written, so the cell after the last combination stays blank.
    EXPECT_TRUE(r.Value(t + 4, 3).IsBlank());
}

// Numbers stored as texts with a decimal comma, and a factor shown in a shorter format, echo
// the numbers the run analyses.
TEST_F(InputEcho, StoredNumbersReadAsTheRunReadsThem) {
    Book& p = project();
    const int sections = p.SheetIndex("Sections"), points = p.SheetIndex("PointLoads"),
              combos = p.SheetIndex("Combinations");
    // Section row 1 is written as decimal-comma texts. The volume check below expects 2 × 7.5 × 14
    // = 210.
    const char* section[] = {"7,5", "7,5", "24,0", "14,0"};
    for (int c = 1; c <= 4; ++c) p.SetSheetCellText(sections, 1, c, section[c - 1]);
    p.SetSheetCellText(points, 1, 3, "-3,68");
    p.SetSheetCellText(combos, 8, 2, "1,6");
    // Row 5 holds the Selfweight factor of the combination in column 2, which the expected line
    // shows to be DLLL.
    p.SetSheetCellNumber(combos, 5, 2, 0.04);
    // The "0.0" format would display 0.04 as 0.0. The echo still prints 0.04, so it takes the
    // stored number rather than the displayed text.
    p.SetCurrentSheet(combos);
    p.SetSelectionRange(5, 2, 5, 2);
    p.SetSelectionNumberFormat("0.0");
    Echo();
    const char* L = "Loads";
    EXPECT_NEAR(Number(L, "D10"), 2 * 7.5 * 14, 1e-9 * 210);  // 24 in x 7.5 ft x 14 ft
    EXPECT_EQ(Number(L, "D18"), -3.68);
    EXPECT_EQ(Text(L, "C37"),
              "1 ) DLLL = 0.04*Selfweight+1.60*LL4+1.60*LL1+1.20*DL4+1.20*DL1+1.00*OVER");
}

// Case names that look like a boolean or a formula must arrive on "Loads" as plain string values.
TEST_F(InputEcho, ProjectTextsStayTexts) {
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"x", "TRUE"}});
    SetRows("PointLoads", {{"x", "TRUE", "-1", "0", "1"}, {"x", "TRUE", "-2", "0", "2"}});
    Book& p = project();
    const int s = p.SheetIndex("PointLoads");
    p.SetSheetCellText(s, 1, 1, "TRUE");
    p.SetSheetCellText(s, 2, 1, "=1+1");
    Echo();
    EXPECT_EQ(At("Loads", "C18"), CellValue::Str("TRUE"));
    EXPECT_EQ(At("Loads", "C19"), CellValue::Str("=1+1"));
}

TEST_F(InputEcho, BasicDataTables) {
    const struct {
        const char* what;
        std::vector<Row> sections, columns, supports;
        // The expected rows are the columns title, the supports title (0 when that table is
        // absent) and the last used row of "Basic Data".
        int columnTitle, supportTitle, last;
    } cases[] = {
        {"no columns, no supports", {{"7", "7", "24", "14"}}, {}, {}, 0, 0, 33},
        {"two sections",
         {{"7", "7", "24", "7"}, {"7", "5", "24", "7"}},
         {{"30", "30", "4"}},
         {},
         37,
         0,
         41},
        {"supports only",
         {{"7", "7", "24", "14"}},
         {},
         {{"0", "Pinned", "0", "0"}, {"14", "Fixed", "0.01", "0"}},
         0,
         36,
         41},
        {"columns and supports",
         {{"7", "7", "24", "14"}},
         {{"30", "30", "4"}},
         {{"0", "Pinned", "0", "0"}},
         36,
         43,
         47},
    };
    // ClearSheet empties the sheet before the new rows are written at 1-based positions. An ASSERT
    // failing inside this lambda returns only from the lambda, not from the test.
    auto fill = [&](const char* sheet, const std::vector<Row>& rows) {
        Book& b = project();
        ASSERT_TRUE(SelectSheet(b, sheet));
        ClearSheet(b, ClearKind::Contents);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                b.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill("Sections", c.sections);
        fill("Columns", c.columns);
        fill("Supports", c.supports);
        Echo();
        Book& r = report();
        r.SetCurrentSheet(Sheet("Basic Data"));
        // Tracing "columns and supports": section 33, columns title 36 with data at 40, supports
        // title 43, and its data at 47.
        EXPECT_EQ(r.LastUsedRow(), c.last);
        for (std::size_t i = 0; i < c.sections.size(); ++i)
            EXPECT_EQ(r.CellNumber(33 + static_cast<int>(i), 6),
                      ParseNumber(c.sections[i][3]).value());
        if (c.columnTitle) {
            EXPECT_EQ(r.CellText(c.columnTitle, 2), "Column Properties");
            // The columns data row is four rows below its title. Column E holds the third entry,
            // here 4.
            EXPECT_EQ(r.CellNumber(c.columnTitle + 4, 5), 4);
        }
        if (c.supportTitle) {
            const int t = c.supportTitle;
            EXPECT_EQ(r.CellText(t, 2), "Support Conditions");
            EXPECT_TRUE(r.GetCellFormat(t, 2).font.bold);
            const char* headings[] = {"Xo", "Type", "Vert. Disp.", "Rotation"};
            for (int k = 0; k < 4; ++k) EXPECT_EQ(r.CellText(t + 2, 3 + k), headings[k]);
            EXPECT_EQ(r.CellText(t + 3, 3), "(ft)");
            // The Type column has no unit, so that unit cell stays blank while the others read
            // (ft), (in) and (rad).
            EXPECT_TRUE(r.Value(t + 3, 4).IsBlank());
            EXPECT_EQ(r.CellText(t + 3, 5), "(in)");
            EXPECT_EQ(r.CellText(t + 3, 6), "(rad)");
            EXPECT_EQ(r.Value(t + 4, 4), CellValue::Str("Pinned"));
            EXPECT_EQ(r.GetCellFormat(t + 2, 3).alignment.horizontal, HAlignCenter);
        }
    }
}

TEST_F(InputEcho, SelfWeightInSIUnits) {
    ConvertSystemUnits(project(), 1);
    SetParam("vSystem", "1");
    Echo();
    // 196 ft³ × 0.3048³ is about 5.55 m³. 29.4 kip × 4.4482216152605 is about 130.78 kN. The
    // relative tolerance is 1e-6.
    const double m3 = 196 * std::pow(0.3048, 3);
    EXPECT_NEAR(Number("Loads", "D10"), m3, 1e-6 * m3);
    EXPECT_EQ(Text("Loads", "E10"), "(m³)");
    const double kN = 29.4 * 4.4482216152605;
    EXPECT_NEAR(Number("Loads", "D11"), kN, 1e-6 * kN);
    EXPECT_EQ(Text("Loads", "E11"), "(kN)");
}

// A section that is switched off has its sheet deleted, and SheetIndex then returns 0. The empty
// prompter shows that no dialog was raised along the way.
TEST_F(InputEcho, SectionsOffDeleteTheirSheets) {
    Echo(1);
    EXPECT_EQ(report().SheetIndex("Loads"), 0);
    EXPECT_GT(report().SheetIndex("Basic Data"), 0);
    Echo(2);
    EXPECT_EQ(report().SheetIndex("Basic Data"), 0);
    EXPECT_GT(report().SheetIndex("Loads"), 0);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

}  // namespace
