// A combination whose springs were all released: the report keeps its numbers, marks every
// table of it with the unstable line under its combination title, and the design sheets give
// it no verdict. The template project with the WLD1 point load raised to +300 kip lifts the
// strip off the soil in DLLLWLD, factored and unfactored; DLLL stays on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportRunFixture.h"
#include "analysis/RunReport.h"
#include "analysis/engine/EngineModels.h"
#include "report/DesignSections.h"
#include "report/ReportSections.h"
#include "report/ReportView.h"
#include "support/BookContent.h"
#include "workbook/common/Error.h"

using namespace fundara;
using namespace fundara::test;

namespace {

const std::string kMark(kUnstableMark);
const std::string kStatus(kUnstableStatus);
using Marks = std::vector<std::pair<int, int>>;  // (row, column) of every mark

// The template's loads by statics (as in test_result_sections.cpp), WLD1 at +300 kip: the sum
// of the vertical reactions of a table is the sum of the downward loads it carries.
constexpr double kSelfWeight = 2 * 7 * 14 * 0.15;
constexpr double kPressure = 0.77 * 7 * 14;
constexpr double kLive = 3.68 + 4.76, kDead = 7.74 + 8.61, kWind = 19.5 - 300;

class UnstableCombination : public ReportTest {
protected:
    UnstableCombination() {
        setDesignSections(std::make_unique<AciDesignSections>());
        SetPointLoad(6, 300);  // WLD1
    }

    void SetPointLoad(int row, double po) {
        project().SetSheetCellNumber(project().SheetIndex("PointLoads"), row, 3, po);
    }
    // The factor of the k-th load case of "LoadCases" in combination column col.
    void SetFactor(int col, int k, const char* factor) {
        project().SetSheetCellText(project().SheetIndex("Combinations"), 3 * k + 2, col, factor);
    }

    double Sum(const char* sheet, int col, int r1, int r2) {
        Book& r = report();
        r.SetCurrentSheet(Sheet(sheet));
        double s = 0;
        for (int i = r1; i <= r2; ++i) {
            EXPECT_TRUE(r.Value(i, col).IsNumber()) << sheet << " row " << i;
            s += r.CellNumber(i, col);
        }
        return s;
    }
    Marks MarksOf(const char* sheet) {
        Book& r = report();
        r.SetCurrentSheet(Sheet(sheet));
        Marks out;
        for (int i = 1; i <= r.LastUsedRow(); ++i)
            for (int c = 1; c <= r.LastUsedCol(); ++c)
                if (r.CellText(i, c) == kMark) out.emplace_back(i, c);
        return out;
    }
    std::vector<std::string> Column(const char* sheet, int col, int r1, int r2) {
        Book& r = report();
        r.SetCurrentSheet(Sheet(sheet));
        std::vector<std::string> out;
        for (int i = r1; i <= r2; ++i) out.push_back(r.CellText(i, col));
        return out;
    }
    CellFormat Format(const char* sheet, int row, int col) {
        report().SetCurrentSheet(Sheet(sheet));
        return report().GetCellFormat(row, col);
    }
    std::vector<int> Breaks(const char* sheet) {
        report().SetCurrentSheet(Sheet(sheet));
        return report().RowPageBreaks();
    }
    int LastRow(const char* sheet) {
        report().SetCurrentSheet(Sheet(sheet));
        return report().LastUsedRow();
    }
};

std::vector<std::string> Repeated(const std::string& text, int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), text);
}

// Both analyses of DLLLWLD stop unstable: its tables carry the factored mark under the name
// and the unfactored one, starred, below it; the rows, breaks and names follow, and the
// numbers stay as solved.
TEST_F(UnstableCombination, ResultTablesAreMarkedAndKeepTheirNumbers) {
    const std::shared_ptr<feEngine> e = Run(8191);
    ASSERT_EQ(e->GetNumOfAnalysis(), 4);
    EXPECT_EQ(
        (std::vector<bool>{e->IsUnstable(1), e->IsUnstable(2), e->IsUnstable(3), e->IsUnstable(4)}),
        (std::vector<bool>{false, true, false, true}));

    EXPECT_EQ(MarksOf("Displacements"), (Marks{{36, 2}, {37, 2}}));
    EXPECT_EQ(MarksOf("Reactions"), (Marks{{38, 2}, {39, 2}}));
    EXPECT_EQ(MarksOf("Soil Pressures"), (Marks{{36, 2}, {37, 2}}));
    EXPECT_EQ(MarksOf("Member Forces"), (Marks{{51, 2}}));
    for (const char* sheet : {"Basic Data", "Loads", "Joints", "Members"})
        EXPECT_EQ(MarksOf(sheet), Marks{}) << sheet;
    // The mark of the unfactored analysis starred like its columns.
    EXPECT_EQ(Text("Displacements", "A36"), "");
    EXPECT_EQ(Text("Displacements", "A37"), "*");
    EXPECT_EQ(Text("Reactions", "A39"), "*");
    EXPECT_TRUE(Format("Displacements", 36, 2).font.bold);
    EXPECT_EQ(Format("Displacements", 37, 1).alignment.horizontal, HAlignRight);
    EXPECT_TRUE(Format("Displacements", 37, 1).font.bold);

    // The stable DLLL as before; DLLLWLD's name on its new page, its headings below the marks.
    EXPECT_EQ(Text("Displacements", "B11"), "DLLL");
    EXPECT_EQ(Text("Displacements", "B12"), "Joint");
    EXPECT_EQ(Text("Displacements", "G12"), "X-Trans*");
    EXPECT_EQ(Text("Displacements", "B35"), "DLLLWLD");
    EXPECT_EQ(Text("Displacements", "B38"), "Joint");
    EXPECT_EQ(Text("Displacements", "G38"), "X-Trans*");
    EXPECT_EQ(Text("Displacements", "I39"), "(rad)");
    EXPECT_EQ(Number("Displacements", "B40"), 1);
    EXPECT_EQ(Number("Displacements", "B56"), 17);
    EXPECT_EQ(LastRow("Displacements"), 56);
    EXPECT_EQ(Breaks("Displacements"), std::vector<int>{35});
    EXPECT_EQ(Text("Reactions", "B37"), "DLLLWLD");
    EXPECT_EQ(Breaks("Reactions"), std::vector<int>{37});
    EXPECT_EQ(Text("Reactions", "F40"), "X-Force*");
    EXPECT_EQ(Text("Reactions", "G59"), "Y-Force Sum =");
    EXPECT_EQ(Text("Soil Pressures", "B35"), "DLLLWLD");
    EXPECT_EQ(Breaks("Soil Pressures"), std::vector<int>{35});
    EXPECT_EQ(Text("Member Forces", "B50"), "DLLLWLD");
    EXPECT_EQ(Text("Member Forces", "B52"), "Member");
    EXPECT_EQ(Breaks("Member Forces"), std::vector<int>{50});
    EXPECT_EQ(LastRow("Member Forces"), 85);
    // The heading blocks keep their names.
    EXPECT_EQ(report().NameReference("SubTitles"), "Displacements!$B$11:$F$13");
    EXPECT_EQ(report().NameReference("RSubTitles"), "Reactions!$B$11:$E$13");
    EXPECT_EQ(report().NameReference("PSubTitles"), "'Soil Pressures'!$B$11:$E$13");

    // Statics of the solution reported: the reactions balance the loads, springs pulling.
    const double dlllwld = kSelfWeight + kLive + 1.2 * kDead + 1.6 * kWind + kPressure;
    const double unfactored = kSelfWeight + kLive + kDead + kWind + kPressure;
    EXPECT_LT(dlllwld, 0);
    EXPECT_NEAR(Sum("Reactions", 4, 42, 58), dlllwld, 1e-9 * 315.88);
    EXPECT_NEAR(Sum("Reactions", 7, 42, 58), unfactored, 1e-9 * 150.85);
    EXPECT_NEAR(Number("Reactions", "H59"), -unfactored, 1e-9 * 150.85);  // Y-Force Sum
    // The pressures times the nodes' contact areas: 7 ft by half of each element beside the
    // node, the end nodes twice their half.
    const std::vector<double> x = {0, 1, 2, 3, 4, 4.25, 5, 6, 7, 8, 9, 9.75, 10, 11, 12, 13, 14};
    double pressureForce = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double tributary = k == 0              ? x[1] - x[0]
                                 : k == x.size() - 1 ? x[k] - x[k - 1]
                                                     : (x[k + 1] - x[k - 1]) / 2;
        pressureForce += 7 * tributary * Number("Soil Pressures", "E" + std::to_string(40 + k));
    }
    EXPECT_NEAR(pressureForce, dlllwld, 1e-9 * 315.88);
    EXPECT_LT(Number("Soil Pressures", "E42"), 0);

    // The diagram data keep one column per combination, the unstable one with its numbers,
    // and tell which is unstable.
    EXPECT_EQ(PlotDataCombinations(), (std::vector<std::string>{"DLLL", "DLLLWLD"}));
    EXPECT_EQ(PlotDataUnstable(), (std::vector<bool>{false, true}));
    for (const char* sheet : {"Displacement", "Shear", "Moment"}) {
        plot().SetCurrentSheet(plot().SheetIndex(sheet));
        EXPECT_EQ(plot().LastUsedCol(), 3) << sheet;
    }
    plot().SetCurrentSheet(plot().SheetIndex("Displacement"));
    EXPECT_EQ(plot().CellNumber(1, 3), Number("Displacements", "E40"));
    EXPECT_EQ(plot().CellNumber(17, 3), Number("Displacements", "E56"));
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// DLLLWLD alone: the first table is the unstable one, both its marks above the headings that
// the unfactored columns copy; the heading blocks keep their names.
TEST_F(UnstableCombination, FirstTableUnstable) {
    project().SetSheetCellText(project().SheetIndex("Combinations"), 2, 2, "FALSE");  // DLLL
    Run(8191);
    EXPECT_EQ(MarksOf("Displacements"), (Marks{{12, 2}, {13, 2}}));
    EXPECT_EQ(Text("Displacements", "B11"), "DLLLWLD");
    EXPECT_EQ(Text("Displacements", "A13"), "*");
    EXPECT_EQ(Text("Displacements", "B14"), "Joint");
    EXPECT_EQ(Text("Displacements", "G14"), "X-Trans*");
    EXPECT_EQ(Text("Displacements", "G15"), "(ft)");
    EXPECT_EQ(Number("Displacements", "B16"), 1);
    EXPECT_EQ(LastRow("Displacements"), 32);
    EXPECT_EQ(Breaks("Displacements"), std::vector<int>{});
    EXPECT_EQ(MarksOf("Reactions"), (Marks{{12, 2}, {13, 2}}));
    EXPECT_EQ(Text("Reactions", "F14"), "X-Force*");
    EXPECT_EQ(Text("Reactions", "G33"), "Y-Force Sum =");
    EXPECT_EQ(MarksOf("Member Forces"), (Marks{{12, 2}}));
    EXPECT_EQ(Text("Member Forces", "B13"), "Member");
    EXPECT_EQ(report().NameReference("SubTitles"), "Displacements!$B$11:$F$13");
    EXPECT_EQ(report().NameReference("FSubTitles"), "'Member Forces'!$B$11:$G$13");
    const double dlllwld = kSelfWeight + kLive + 1.2 * kDead + 1.6 * kWind + kPressure;
    EXPECT_NEAR(Sum("Reactions", 4, 16, 32), dlllwld, 1e-9 * 315.88);
}

// The design sheets as they read below the mark row, every number to the last digit.
std::vector<std::string> DesignRows(Book& r) {
    std::vector<std::string> out;
    for (const char* sheet :
         {"Top Longitudinal Steel", "Bot Longitudinal Steel", "Punching Shear", "Beam Shear"}) {
        if (r.SheetIndex(sheet) < 1) continue;
        r.SetCurrentSheet(r.SheetIndex(sheet));
        for (int i = 10; i <= r.LastUsedRow(); ++i)
            for (int c = 1; c <= r.LastUsedCol(); ++c) {
                const CellValue v = r.Value(i, c);
                char number[32];
                std::snprintf(number, sizeof number, "%.17g", v.number);
                out.push_back(std::string(sheet) + " " + Book::ColumnLetters(c) +
                              std::to_string(i) + " " + (v.IsNumber() ? number : r.CellText(i, c)));
            }
    }
    return out;
}

const char* const kDesignSheets[] = {"Top Longitudinal Steel", "Bot Longitudinal Steel",
                                     "Punching Shear", "Beam Shear"};

const char kLeftOutDlllwld[] =
    "Unstable, not designed: Load Combination No : 2 (DLLLWLD). All springs were removed.";

// DLLLWLD stops unstable, DLLL does not: row 9 of the design sheets names DLLLWLD as left out
// (not the mark of the result sheets), and they read, numbers and verdicts, as in a run
// without DLLLWLD; a redesign keeps both.
TEST_F(UnstableCombination, DesignSheetsJudgeByTheStableCombinations) {
    Run(8191);
    for (const char* sheet : kDesignSheets) {
        EXPECT_EQ(MarksOf(sheet), Marks{}) << sheet;
        EXPECT_EQ(Text(sheet, "B9"), kLeftOutDlllwld) << sheet;
        EXPECT_TRUE(Format(sheet, 9, 2).font.bold) << sheet;
    }
    const std::vector<std::string> withUnstable = DesignRows(report());
    for (const std::string& cell : withUnstable) EXPECT_EQ(cell.find(kStatus), std::string::npos);
    // Pcol by hand: DLLL governs both columns.
    EXPECT_NEAR(Number("Punching Shear", "I13"), 1.6 * 3.68 + 1.2 * 7.74, 1e-9);
    EXPECT_NEAR(Number("Punching Shear", "I14"), 1.6 * 4.76 + 1.2 * 8.61, 1e-9);
    ASSERT_TRUE(RedesignSteel(report()));
    for (const char* sheet : kDesignSheets) EXPECT_EQ(Text(sheet, "B9"), kLeftOutDlllwld) << sheet;
    EXPECT_EQ(DesignRows(report()), withUnstable);

    project().SetSheetCellText(project().SheetIndex("Combinations"), 2, 3, "FALSE");  // DLLLWLD
    Run(8191);
    for (const char* sheet : kDesignSheets) {
        EXPECT_EQ(MarksOf(sheet), Marks{}) << sheet;
        EXPECT_EQ(Text(sheet, "B9"), "") << sheet;
    }
    EXPECT_EQ(DesignRows(report()), withUnstable);
}

// Every analysis unstable (DLLLWLD alone): no verdict, the mark in row 9, the numbers kept;
// a redesign keeps both.
TEST_F(UnstableCombination, DesignSheetsGiveNoVerdictWhenEveryAnalysisIsUnstable) {
    project().SetSheetCellText(project().SheetIndex("Combinations"), 2, 2, "FALSE");  // DLLL
    Run(8191);
    for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"}) {
        EXPECT_EQ(MarksOf(sheet), (Marks{{9, 2}})) << sheet;
        EXPECT_EQ(Column(sheet, 9, 13, 29), Repeated(kStatus, 17)) << sheet;
        EXPECT_EQ(Text(sheet, "C35"), "Pass      : ");  // the legend as before
    }
    EXPECT_EQ(MarksOf("Beam Shear"), (Marks{{9, 2}}));
    EXPECT_EQ(Column("Beam Shear", 9, 13, 16), Repeated(kStatus, 4));
    EXPECT_EQ(MarksOf("Punching Shear"), (Marks{{9, 2}}));
    EXPECT_EQ(Column("Punching Shear", 13, 13, 14), Repeated(kStatus, 2));
    // Pcol by hand: DLLLWLD governs both columns.
    EXPECT_NEAR(Number("Punching Shear", "I13"), 3.68 + 1.2 * 7.74 + 1.6 * 19.5, 1e-9);
    EXPECT_NEAR(Number("Punching Shear", "I14"), 1.6 * 300 - 4.76 - 1.2 * 8.61, 1e-9);

    ASSERT_TRUE(RedesignSteel(report()));
    EXPECT_EQ(MarksOf("Top Longitudinal Steel"), (Marks{{9, 2}}));
    EXPECT_EQ(Column("Bot Longitudinal Steel", 9, 13, 29), Repeated(kStatus, 17));
    EXPECT_EQ(Column("Beam Shear", 9, 13, 16), Repeated(kStatus, 4));
}

// A 5 ft footing on springs at every node but x = 2 and 3 ft, release on: combination 1 (an
// upward line load of 10 per ft) stops unstable; the design sheets read as in a run with
// combination 1 inactive, apart from the mark.
TEST_F(UnstableCombination, RemovedSpringsAndAnUpliftCombinationDesignTheOther) {
    UpliftFooting(true);
    const std::shared_ptr<feEngine> e = Run(8191);
    ASSERT_TRUE(e->IsUnstable(1));
    ASSERT_FALSE(e->IsUnstable(2));
    const char* const designed[] = {"Top Longitudinal Steel", "Bot Longitudinal Steel",
                                    "Beam Shear"};  // no column: no punching sheet
    for (const char* sheet : designed)
        EXPECT_EQ(Text(sheet, "B9"),
                  "Unstable, not designed: Load Combination No : 1 (UP). All springs were removed.")
            << sheet;
    const std::vector<std::string> withUplift = DesignRows(report());
    for (const std::string& cell : withUplift) EXPECT_EQ(cell.find(kStatus), std::string::npos);
    EXPECT_FALSE(Text("Beam Shear", "I13").empty());
    EXPECT_FALSE(Text("Bot Longitudinal Steel", "I13").empty());

    UpliftFooting(false);
    Run(8191);
    for (const char* sheet : designed) EXPECT_EQ(Text(sheet, "B9"), "") << sheet;
    EXPECT_EQ(DesignRows(report()), withUplift);
}

// The uplift footing with three combinations of its line loads (LIFT carries the upward U and
// stops unstable, with the unfactored pass too): every unstable factored one named on the
// design sheets by the number of its notice and its name, also after a redesign; the result
// sheets mark every unstable table.
TEST_F(UnstableCombination, DesignSheetsNameTheCombinationsLeftOut) {
    struct Case {
        Row names, active, lift, factors;
        std::vector<std::int32_t> noticed;  // the analyses the notices named, the unfactored
                                            // pass (analyses n + 1 to 2n) included
        const char* line;
    };
    const Case cases[] = {
        {{"DOWN", "HEAVY", "LIFT"},
         {"TRUE", "TRUE", "TRUE"},
         {"FALSE", "FALSE", "TRUE"},
         {"1", "1.5", "1"},
         {3, 6},
         "Unstable, not designed: Load Combination No : 3 (LIFT). All springs were removed."},
        {{"LIFT", "DOWN", "LIFT2"},
         {"TRUE", "TRUE", "TRUE"},
         {"TRUE", "FALSE", "TRUE"},
         {"1", "1", "2"},
         {1, 3, 4, 6},
         "Unstable, not designed: Load Combination No : 1 (LIFT), Load Combination No : 3 "
         "(LIFT2). All springs were removed."},
        {{"DOWN", "OFF", "LIFT"},  // an inactive one between: LIFT is analysis 2
         {"TRUE", "FALSE", "TRUE"},
         {"FALSE", "TRUE", "TRUE"},
         {"1", "1", "1"},
         {2, 4},
         "Unstable, not designed: Load Combination No : 2 (LIFT). All springs were removed."},
    };
    const char* const designed[] = {"Top Longitudinal Steel", "Bot Longitudinal Steel",
                                    "Beam Shear"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UpliftFooting(true);
        UpliftCombinations(c.names, c.active, c.lift, c.factors);
        ScopedNotices notices;
        Run(8191);
        EXPECT_EQ(notices.notices->unstable, c.noticed);
        for (const char* sheet : designed) {
            EXPECT_EQ(Text(sheet, "B9"), c.line) << sheet;
            EXPECT_EQ(MarksOf(sheet), Marks{}) << sheet;
            for (const std::string& s : Column(sheet, 9, 13, 14)) EXPECT_NE(s, kStatus) << sheet;
        }
        // The result sheets: the mark under the name of each unstable table, as before (the
        // unfactored pass, each lift again unstable, adds no member forces).
        EXPECT_EQ(MarksOf("Member Forces").size(), c.noticed.size() / 2);
        for (const auto& [r, col] : MarksOf("Member Forces"))
            EXPECT_NE(Text("Member Forces", "B" + std::to_string(r - 1)).find("LIFT"),
                      std::string::npos);
        ASSERT_TRUE(RedesignSteel(report()));
        for (const char* sheet : designed) EXPECT_EQ(Text(sheet, "B9"), c.line) << sheet;
    }
}

// WLD1 at 0.1 in DLLLWLD: the factored analysis stays on the soil, the unfactored one does
// not. Only the starred columns are marked, on a starred row inserted under the name; the design,
// which rests on the factored analyses, judges as usual.
TEST_F(UnstableCombination, OnlyTheUnfactoredAnalysisUnstable) {
    SetFactor(3, 7, "0.1");
    const std::shared_ptr<feEngine> e = Run(8191);
    ASSERT_EQ(e->GetNumOfAnalysis(), 4);
    EXPECT_FALSE(e->IsUnstable(2));
    EXPECT_TRUE(e->IsUnstable(4));

    EXPECT_EQ(MarksOf("Displacements"), (Marks{{36, 2}}));
    EXPECT_EQ(Text("Displacements", "A36"), "*");
    EXPECT_EQ(MarksOf("Reactions"), (Marks{{38, 2}}));
    EXPECT_EQ(MarksOf("Soil Pressures"), (Marks{{36, 2}}));
    EXPECT_EQ(MarksOf("Member Forces"), Marks{});
    EXPECT_EQ(Text("Displacements", "B37"), "Joint");
    EXPECT_EQ(Text("Displacements", "G37"), "X-Trans*");
    EXPECT_EQ(Breaks("Displacements"), std::vector<int>{35});
    EXPECT_EQ(LastRow("Displacements"), 55);
    EXPECT_EQ(Text("Reactions", "G58"), "Y-Force Sum =");
    const double dlllwld = kSelfWeight + kLive + 1.2 * kDead + 1.6 * 19.5 - 0.1 * 300 + kPressure;
    EXPECT_NEAR(Sum("Reactions", 4, 41, 57), dlllwld, 1e-9 * dlllwld);

    struct Statuses {
        const char* sheet;
        int col, last;
    };
    for (const Statuses& d :
         {Statuses{"Top Longitudinal Steel", 9, 29}, Statuses{"Bot Longitudinal Steel", 9, 29},
          Statuses{"Punching Shear", 13, 14}, Statuses{"Beam Shear", 9, 16}}) {
        EXPECT_EQ(MarksOf(d.sheet), Marks{}) << d.sheet;
        for (const std::string& s : Column(d.sheet, d.col, 13, d.last)) {
            EXPECT_FALSE(s.empty()) << d.sheet;
            EXPECT_NE(s, kStatus) << d.sheet;
        }
    }
}

// A failure anywhere in the update of the unfactored pass (here at one of its yields: between
// the sheets' tables, the mark rows of DLLLWLD inserted, and while the columns are widened to
// their values) takes out all it added: the whole report book reads as the factored report
// left it, its widths, names, breaks and formats included, and the same update done again
// gives the report a run without the failure gives. With DLLL inactive, DLLLWLD's mark rows
// are inserted inside the sheets' named heading blocks.
TEST_F(UnstableCombination, AFailedUpdateLeavesTheFactoredReportAsBuilt) {
    // Wide enough that the unfactored values widen their columns.
    setReportTextWidth([](const Font&, const std::string& text) {
        return 400.0 * static_cast<double>(text.size());
    });
    SetParam("vReportWhat", "8191");
    struct Built {
        std::shared_ptr<feEngine> engine;
        nlohmann::json factored;
    };
    auto build = [this] {
        Built b{SolveProject(), {}};
        GenerateReport(b.engine);
        SolveUnfactoredPass(*b.engine);
        b.factored = BookContent(report());
        return b;
    };

    for (const bool dlll : {true, false}) {
        SCOPED_TRACE(dlll ? "DLLL and DLLLWLD" : "DLLLWLD alone");
        project().SetSheetCellText(project().SheetIndex("Combinations"), 2, 2,
                                   dlll ? "TRUE" : "FALSE");
        const int n = dlll ? 2 : 1;  // active combinations, DLLLWLD the last
        const Built whole = build();
        int yields = 0;
        {
            const ReportYieldScope counting([&yields] { ++yields; });
            UpdateReport(whole.engine);
        }
        const nlohmann::json updated = BookContent(report());
        ASSERT_FALSE(updated == whole.factored);
        for (const char* sheet : {"Displacements", "Reactions", "Soil Pressures"})
            ASSERT_EQ(MarksOf(sheet).size(), 2u) << sheet;  // the factored mark and a row inserted
        // One per combination of each sheet, one before the widths, one for each sheet widened.
        const int beforeWidths = 3 * n + 1;
        ASSERT_EQ(yields, beforeWidths + report().SheetCount());
        const int displacements = Sheet("Displacements");
        ASSERT_FALSE(updated["sheets"][displacements - 1]["columnWidths"] ==
                     whole.factored["sheets"][displacements - 1]["columnWidths"]);

        // Where it fails: after the starred headings of "Displacements" (before its first
        // unfactored table), before DLLLWLD's table of each sheet (the sheets before it
        // complete), before the widths, after the widths of "Displacements" (which its
        // unfactored columns widen), after the widths of the last sheet.
        for (const int failAt :
             {1, n, 2 * n, 3 * n, beforeWidths, beforeWidths + displacements, yields}) {
            SCOPED_TRACE(failAt);
            const Built b = build();
            report().SetCurrentSheet(Sheet("Loads"));
            int calls = 0;
            {
                const ReportYieldScope failing([&calls, failAt] {
                    if (++calls == failAt)
                        throw FundaraError("failed in the update", ErrorKind::Model);
                });
                EXPECT_THROW(UpdateReport(b.engine), FundaraError);
            }
            EXPECT_TRUE(BookContent(report()) == b.factored);  // the whole book, not printed
            EXPECT_EQ(report().CurrentSheet(), Sheet("Loads"));
            UpdateReport(b.engine);
            EXPECT_TRUE(BookContent(report()) == updated);
        }
    }
}

}  // namespace
