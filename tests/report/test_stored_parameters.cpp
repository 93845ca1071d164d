// Stored parameters and values the dialogs never write, through the program's run with the
// report and its design sheets: each is refused with its dialog's message (or, where every
// dialog passes it and the model cannot take it, the run's) and its place, or analysed with
// the reactions of every combination balancing its factored loads.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ReportRunFixture.h"
#include "analysis/AnalysisRun.h"
#include "analysis/InputCheck.h"
#include "analysis/ModelLayout.h"
#include "analysis/RunReport.h"
#include "report/DesignSections.h"
#include "report/ReportBook.h"
#include "support/MenuRun.h"
#include "support/TextTables.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// The template with its four combinations active, the whole report and its design sheets.
class StoredInputTest : public ReportTest {
protected:
    StoredInputTest() {
        InstallReportBuilder();
        setDesignSections(std::make_unique<AciDesignSections>());
        SetParam("vReportWhat", "8191");
        for (int c = 1; c <= 4; ++c) Set("Combinations", 2, c, "TRUE");
    }
    ~StoredInputTest() override { setRunReport(nullptr); }

public:
    void Param(const char* name, const std::string& entry) { SetParam(name, entry); }
    void Set(const char* sheet, int row, int col, const std::string& entry) {
        project().SetSheetCellEntry(project().SheetIndex(sheet), row, col, entry);
    }
    // n sections of the template's, each `length` ft long (a file's sheet may hold more rows
    // than a new one offers).
    void Sections(int n, double length) {
        Book& b = project();
        const int sheet = b.SheetIndex("Sections");
        b.SetCurrentSheet(sheet);
        b.SetRowLimit(Book::kMaxRows);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= 4; ++c)
                b.SetSheetCellNumber(sheet, r, c, c < 3 ? 7 : c == 3 ? 24 : length);
    }
    void NoColumns() {
        SelectSheet(project(), "Columns");
        ClearSheet(project(), ClearKind::All);
    }
    void Support(const std::string& x, const std::string& disp = "0") {
        Set("Supports", 1, 1, x);
        Set("Supports", 1, 2, "Pinned");
        Set("Supports", 1, 3, disp);
    }
};

// The template's loads by hand (kip, downward negative): the self weight of the 7 ft (`width`) x
// 2 ft x 14 ft strip at 0.15 kip/ft³, the point loads, the pressure -0.77 ksf over 7 ft x 14 ft.
double FactoredLoad(const std::map<std::string, double>& factors, double ll4 = -3.68,
                    double width = 7) {
    const std::map<std::string, double> loads = {{"Selfweight", -2 * width * 14 * 0.15},
                                                 {"LL4", ll4},
                                                 {"LL1", -4.76},
                                                 {"DL4", -7.74},
                                                 {"DL1", -8.61},
                                                 {"WLD4", -19.5},
                                                 {"WLD1", 18.24},
                                                 {"WLU4", -18.24},
                                                 {"WLU1", 19.5},
                                                 {"OVER", -0.77 * width * 14}};
    double sum = 0;
    for (const auto& [name, factor] : factors) sum += factor * loads.at(name);
    return sum;
}

// The four combinations of the template: the included cases and their factors.
std::vector<std::map<std::string, double>> TemplateCombinations() {
    return {
        {{"Selfweight", 1},
         {"LL4", 1},
         {"LL1", 1},
         {"DL4", 1},
         {"DL1", 1},
         {"WLD4", 1},
         {"WLD1", 1},
         {"WLU4", 1},
         {"WLU1", 1},
         {"OVER", 1}},
        {{"Selfweight", 1}, {"LL4", 1.6}, {"LL1", 1.6}, {"DL4", 1.2}, {"DL1", 1.2}, {"OVER", 1}},
        {{"Selfweight", 1},
         {"LL4", 1},
         {"LL1", 1},
         {"DL4", 1.2},
         {"DL1", 1.2},
         {"WLD4", 1.6},
         {"WLD1", 1.6},
         {"OVER", 1}},
        {{"Selfweight", 1}, {"DL4", 0.9}, {"DL1", 0.9}, {"WLU4", 1.6}, {"WLU1", 1.6}, {"OVER", 1}}};
}

// Where a value lies, as the run's message names it after the message.
std::string Where(const char* sheet, int row, const std::string& rest) {
    return "\n\nSheet \"" + std::string(sheet) + "\", row " + std::to_string(row) + rest;
}
std::string Where(const char* name, const std::string& value) {
    const int row = RurururDataBook().ResolveRange(name).second.r1;
    return Where("Parameters", row, ": " + std::string(name) + " = \"" + value + "\"");
}

// The rows of a longitudinal steel sheet: bar, count and status.
struct SteelRow {
    std::string bar;
    double count = 0;
    std::string status;
};
using SteelRows = std::vector<SteelRow>;

SteelRows ReadSteel(const char* name) {
    SteelRows rows;
    const Book& report = ReportBook();
    const int sheet = report.SheetIndex(name);
    EXPECT_GT(sheet, 0) << name;
    if (sheet < 1) return rows;
    for (int r = 13; !report.SheetCellText(sheet, r, 3).empty(); ++r)
        rows.push_back({report.SheetCellText(sheet, r, 3), report.SheetCellNumber(sheet, r, 4),
                        report.SheetCellText(sheet, r, 9)});
    EXPECT_FALSE(rows.empty()) << name;
    return rows;
}

// Each row a design, the status of a section no bar size is deep enough for ("#0"), or the
// steel of bars that cannot be laid; some row fails; `status`: every row's, when given.
void ExpectSteel(const SteelRows& rows, const char* status = nullptr) {
    bool failed = false;
    for (const SteelRow& row : rows) {
        SCOPED_TRACE(row.bar + " " + row.status);
        EXPECT_TRUE(row.status == "Pass" || row.status == "Fail/O.R." ||
                    row.status == "Fail/U.R." || row.status == "Fail/Spc.");
        if (status) EXPECT_EQ(row.status, status);
        EXPECT_LE(row.count, 32767);
        if (row.bar == "#0") {
            EXPECT_EQ(row.count, 0);
            EXPECT_EQ(row.status, "Fail/O.R.");
        } else {
            EXPECT_GT(row.count, 0);
        }
        failed = failed || row.status != "Pass";
    }
    EXPECT_TRUE(failed);
}

const std::string kMismatch = "  Type mismatch  ";
const std::string kRange = " Range Error    ";
const std::string kBars = "Valid values are numbers from 0.000 to 7.000";

struct Case {
    std::string what;
    std::function<void(StoredInputTest&)> setUp;
    std::string message;  // empty: analysed
    std::string title = "Fundara";
    MsgIcon icon = MsgIcon::Critical;
    double ll4 = -3.68;  // the LL4 point load, when analysed
    int warnings = 0;    // the positions' warnings before the message
    double width = 7;    // of the strip, when analysed
    // What the longitudinal steel sheets read, when analysed.
    std::function<void(const SteelRows& top, const SteelRows& bottom)> steel = nullptr;
};

Case Refused(std::string what, std::function<void(StoredInputTest&)> setUp, std::string message,
             std::string title = "Fundara", MsgIcon icon = MsgIcon::Critical) {
    return {std::move(what), std::move(setUp), std::move(message), std::move(title), icon};
}
// A named parameter the run reads as stored.
Case RefusedParam(const char* name, const char* entry, const std::string& message,
                  std::string title = "Fundara") {
    return Refused(
        std::string(name) + " " + entry,
        [name, entry](StoredInputTest& t) { t.Param(name, entry); }, message + Where(name, entry),
        std::move(title));
}
Case Unanalysable(std::string what, std::function<void(StoredInputTest&)> setUp,
                  const std::string& where) {
    return Refused(std::move(what), std::move(setUp), kUnanalysableText + where, "Fundara",
                   MsgIcon::Exclamation);
}
Case Analysed(std::string what, std::function<void(StoredInputTest&)> setUp, double ll4 = -3.68) {
    return {std::move(what), std::move(setUp), {}, "Fundara", MsgIcon::Critical, ll4};
}
// An fy of a few psi: where a moment needs steel, more bars than a count holds or than fit
// across the width: the bottom sheet reads the status of a section it cannot reinforce, or
// the most bars that fit.
Case LowYield(const char* fy) {
    Case c = Analysed(std::string("fy ") + fy + " psi",
                      [fy](StoredInputTest& t) { t.Param("vFy", fy); });
    c.steel = [](const SteelRows& top, const SteelRows& bottom) {
        for (const SteelRow& row : top) EXPECT_LE(row.count, 32767);
        ExpectSteel(bottom);
    };
    return c;
}

}  // namespace

TEST_F(StoredInputTest, EachValueIsRefusedWithItsPlaceOrAnalysedInBalance) {
    const std::vector<Case> cases = {
        Analysed("as shipped", [](StoredInputTest&) {}),
        // ACI Requirements: the fields as the dialog shows them (single precision, whole
        // layers), the lists by their positions (#4 to #11: 0 to 7).
        RefusedParam("vShearRF", "1E+308", kMismatch),
        RefusedParam("vMomentRF", "1E-50", "Valid value must be greater than 0", kRange),
        RefusedParam("vMoRatio", "1E+308", kMismatch),
        RefusedParam("vCover", "1E+308", kMismatch),
        RefusedParam("vBarSpacing", "1E+308", kMismatch),
        RefusedParam("vZLayers", "0.4", "Valid values are numbers from 0.000 to 6.000", kRange),
        RefusedParam("vZLayers", "1E+308", kMismatch),
        RefusedParam("vBarSel", "4", "Valid values are numbers from 0.000 to 3.000", kRange),
        RefusedParam("vBarSel", "1E+308", kMismatch),
        RefusedParam("vBarMax", "-1", kBars, kRange),
        RefusedParam("vBarMin", "-1", kBars, kRange),
        RefusedParam("vBarMax", "8", kBars, kRange),
        RefusedParam("vBarMin", "7.6", kBars, kRange),  // read as 8
        RefusedParam("vBarMax", "1E+308", kMismatch),
        Refused(
            "minimum bar above the maximum",
            [](StoredInputTest& t) {
                t.Param("vBarMin", "5");
                t.Param("vBarMax", "3");
            },
            "Valid value must be less or equal to 3" + Where("vBarMin", "5"), kRange),
        Analysed("one bar size: the maximum unused",
                 [](StoredInputTest& t) {
                     t.Param("vBarSel", "1");
                     t.Param("vBarMin", "5");
                     t.Param("vBarMax", "3");
                 }),
        Analysed("bars #11 only", [](StoredInputTest& t) { t.Param("vBarMin", "7"); }),
        // The switches of the other dialogs, as a whole number reads them.
        RefusedParam("vSystem", "2", "Valid values are numbers from 0.000 to 1.000", kRange),
        RefusedParam("vSystem", "1E+308", kMismatch),
        RefusedParam("vEnableSpacing", "1E+308", kMismatch),
        RefusedParam("vEnableLocations", "1E+308", kMismatch),
        RefusedParam("vSpringFlags", "1E+308", kMismatch),
        RefusedParam("vReportWhat", "1E+308", kMismatch),
        Analysed("spacing box grey", [](StoredInputTest& t) { t.Param("vEnableSpacing", "2"); }),
        // Values every dialog passes that the model cannot take: named by the run.
        Unanalysable(
            "support left of the strip", [](StoredInputTest& t) { t.Support("-3"); },
            Where("Supports", 1, ", column A: \"-3\"")),
        [] {  // the positions' warning first
            Case c = Unanalysable(
                "support right of the strip", [](StoredInputTest& t) { t.Support("14.5"); },
                Where("Supports", 1, ", column A: \"14.5\""));
            c.warnings = 1;
            return c;
        }(),
        Unanalysable(
            "support displacement 1E+308", [](StoredInputTest& t) { t.Support("3", "1E+308"); },
            Where("Supports", 1, ", column C: \"1E+308\"")),
        Unanalysable(
            "point load 1E+308", [](StoredInputTest& t) { t.Set("PointLoads", 1, 3, "1E+308"); },
            Where("PointLoads", 1, ", column C: \"1E+308\"")),
        Unanalysable(
            "section length 1E+308", [](StoredInputTest& t) { t.Set("Sections", 1, 4, "1E+308"); },
            Where("Sections", 1, ", column D: \"1E+308\"")),
        Unanalysable(
            "section no thicker than the cover",
            [](StoredInputTest& t) { t.Set("Sections", 1, 3, "3"); }, Where("vCover", "3")),
        Unanalysable(
            "too many interval points",
            [](StoredInputTest& t) { t.Set("Sections", 1, 4, "40000"); },
            Where("vIntervalSpacing", "1")),
        Unanalysable(
            "negative subgrade modulus", [](StoredInputTest& t) { t.Param("vKs", "-1"); },
            Where("vKs", "-1")),
        [] {  // the springs' warning first
            Case c = Unanalysable(
                "no subgrade modulus and no supports",
                [](StoredInputTest& t) { t.Param("vKs", "0"); }, Where("vKs", "0"));
            c.warnings = 1;
            return c;
        }(),
        [] {
            Case c = Unanalysable(
                "every spring removed, no supports",
                [](StoredInputTest& t) {
                    t.Set("Removed Springs", 1, 1, "10");
                    t.Set("Removed Springs", 1, 2, "14");
                    t.Set("Removed Springs", 2, 1, "0");
                    t.Set("Removed Springs", 2, 2, "10");
                },
                Where("Removed Springs", 2, ", column A: \"0\""));
            c.warnings = 1;
            return c;
        }(),
        Unanalysable(
            "constant bar spacing, more bars than a count holds",
            [](StoredInputTest& t) {
                t.Param("vBarSel", "2");
                // 60000 / 1.6 + 1 bars of #4, laid 59994 / 37500 = 1.6 in apart, 1.1 in clear
                t.Param("vBarSpacing", "1.6");
                t.Set("Sections", 1, 1, "5000");
                t.Set("Sections", 1, 2, "5000");
            },
            Where("vBarSpacing", "1.6")),
        [] {  // no size fits 0.001 in: every row the most #11 bars that fit, which carry
              // the moment but cannot be laid as typed
            Case c = Analysed("constant bar spacing too small for any bar", [](StoredInputTest& t) {
                t.Param("vBarSel", "2");
                t.Param("vBarSpacing", "0.001");
            });
            c.steel = [](const SteelRows& top, const SteelRows& bottom) {
                for (const SteelRows* rows : {&top, &bottom})
                    for (const SteelRow& row : *rows) {
                        EXPECT_EQ(row.bar, "#11");
                        EXPECT_EQ(row.count, 28);  // floor(78 / 2.82) + 1 across 7 ft
                        EXPECT_EQ(row.status, "Fail/Spc.");
                    }
            };
            return c;
        }(),
        Analysed("constant bar spacing", [](StoredInputTest& t) { t.Param("vBarSel", "2"); }),
        Analysed("no subgrade modulus, two supports",
                 [](StoredInputTest& t) {
                     t.Param("vKs", "0");
                     t.Support("1");
                     t.Set("Supports", 2, 1, "13");
                     t.Set("Supports", 2, 2, "Pinned");
                 }),
        // What the model takes is analysed.
        Analysed("supports at both ends",
                 [](StoredInputTest& t) {
                     t.Support("0");
                     t.Set("Supports", 2, 1, "14");
                     t.Set("Supports", 2, 2, "Fixed");
                 }),
        Analysed(
            "a load of 1E+100", [](StoredInputTest& t) { t.Set("PointLoads", 1, 3, "-1E+100"); },
            -1E+100),
        Analysed("column width with a decimal comma",
                 [](StoredInputTest& t) { t.Set("Columns", 1, 1, "1,5"); }),
        // Values the material and sections dialogs pass that the design or the model cannot
        // take: designed as a section no bar size is designed for, or named.
        LowYield("1"),
        LowYield("2"),
        LowYield("3"),
        LowYield("4"),
        LowYield("5"),
        [] {  // 25920 in² of minimum steel: beyond a count of #4 to #8, #9 to #11 beyond 18 in
              // at any count held: the bars counted stand too far apart
            Case c = Analysed("width 1E+5 ft", [](StoredInputTest& t) {
                t.Set("Sections", 1, 1, "1E+5");
                t.Set("Sections", 1, 2, "1E+5");
            });
            c.width = 1E+5;
            c.steel = [](const SteelRows& top, const SteelRows& bottom) {
                ExpectSteel(top, "Fail/Spc.");
                ExpectSteel(bottom, "Fail/Spc.");
            };
            return c;
        }(),
        // Stored in single precision, as the dialog shows and stores it: 0.
        Refused(
            "fy 1E-320", [](StoredInputTest& t) { t.Param("vFy", "1E-320"); },
            "Valid value must be greater than 0" + Where("vFy", NumToText(1E-320)), kRange),
        Refused(
            "f'c 1E-320", [](StoredInputTest& t) { t.Param("vFc", "1E-320"); },
            "Valid value must be greater than 0" + Where("vFc", NumToText(1E-320)), kRange),
        Refused(
            "width 1E-320 under the template's columns",
            [](StoredInputTest& t) {
                t.Set("Sections", 1, 1, "1E-320");
                t.Set("Sections", 1, 2, "1E-320");
            },
            "Column width can't be larger than rururur width." +
                Where("Columns", 1, ", column A: \"30\""),
            "Fundara", MsgIcon::Exclamation),
        Unanalysable(
            "width 1E-320",
            [](StoredInputTest& t) {
                t.NoColumns();
                t.Set("Sections", 1, 1, "1E-320");
                t.Set("Sections", 1, 2, "1E-320");
            },
            Where("Sections", 1, ", column A: \"" + NumToText(1E-320) + "\"")),
        Unanalysable(
            "start width 1E+150", [](StoredInputTest& t) { t.Set("Sections", 1, 1, "1E+150"); },
            Where("Sections", 1, ", column A: \"1E+150\"")),
        Unanalysable(
            "end width 1E+150", [](StoredInputTest& t) { t.Set("Sections", 1, 2, "1E+150"); },
            Where("Sections", 1, ", column B: \"1E+150\"")),
        Unanalysable(
            "thickness 1E+150 in", [](StoredInputTest& t) { t.Set("Sections", 1, 3, "1E+150"); },
            Where("Sections", 1, ", column C: \"1E+150\"")),
        Unanalysable(
            "length 1E+150", [](StoredInputTest& t) { t.Set("Sections", 1, 4, "1E+150"); },
            Where("Sections", 1, ", column D: \"1E+150\"")),
        // E b t³ / 12 = 3600 x 144 x 7 x (1E+100 / 12)³ / 12 ksf ft⁴: 1.7E+302.
        Unanalysable(
            "thickness 1E+100 in", [](StoredInputTest& t) { t.Set("Sections", 1, 3, "1E+100"); },
            Where("Sections", 1, ", column C: \"1E+100\"")),
        // From 1E+100 to 7 ft the end width is lost in the interpolation.
        Unanalysable(
            "start width 1E+100", [](StoredInputTest& t) { t.Set("Sections", 1, 1, "1E+100"); },
            Where("Sections", 1, ", column A: \"1E+100\"")),
        // The engine numbers 10922 nodes: the ends of 10921 sections.
        Unanalysable(
            "100000 sections", [](StoredInputTest& t) { t.Sections(100000, 1); },
            Where("Sections", 10922, ", column D: \"1\"")),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        SetParam("vReportWhat", "8191");
        for (int k = 1; k <= 4; ++k) Set("Combinations", 2, k, "TRUE");
        platform.prompter.shown.clear();
        c.setUp(*this);
        QuietProgress progress;
        const RunOutcome outcome = RunAnalysis(progress);
        if (!c.message.empty()) {
            EXPECT_EQ(outcome, RunOutcome::Failed);
            const auto& shown = platform.prompter.shown;
            EXPECT_EQ(shown.size(), static_cast<std::size_t>(c.warnings) + 1);
            if (shown.empty()) continue;
            EXPECT_EQ(shown.back().text, c.message);
            EXPECT_EQ(shown.back().title, c.title);
            EXPECT_EQ(shown.back().icon, c.icon);
            continue;
        }
        EXPECT_EQ(outcome, RunOutcome::Succeeded);
        for (const auto& box : platform.prompter.shown) ADD_FAILURE() << box.text;
        const std::shared_ptr<feEngine> e = ReportEngine();
        if (outcome != RunOutcome::Succeeded || !e) continue;
        const auto combinations = TemplateCombinations();
        EXPECT_EQ(e->GetNumOfAnalysis(), 8);  // the unfactored pass follows
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE("combination " + std::to_string(i));
            double reactions = 0;
            for (double r : TableColumn(e->Reactions(i), 3)) reactions += r;
            const double loads =
                FactoredLoad(combinations[static_cast<std::size_t>(i - 1)], c.ll4, c.width);
            EXPECT_NEAR(reactions, -loads, 1e-9 * std::fabs(loads));
        }
        if (c.steel)
            c.steel(ReadSteel("Top Longitudinal Steel"), ReadSteel("Bot Longitudinal Steel"));
    }
}

// The engine numbers 10922 nodes (three equations each within 16 bits): the ends of 10921
// sections are taken, one more section is named; a node table beyond it with the spacing
// ticked names the spacing.
TEST_F(StoredInputTest, NodesBeyondTheEnginesAreNamed) {
    Sections(10921, 1);
    EXPECT_EQ(UnanalysableSections(project()), std::nullopt);
    Sections(10922, 1);
    const std::optional<InputFault> f = UnanalysableSections(project());
    ASSERT_TRUE(f);
    EXPECT_EQ(InputFaultText(*f),
              kUnanalysableText + Where("Sections", 10922, ", column D: \"1\""));

    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    Book& model = ElementDataBook();
    const int nodes = model.SheetIndex(layout::kNodeSheet);
    model.SetCurrentSheet(nodes);
    for (int n = 1; n <= 10923; ++n) model.SetSheetCellNumber(nodes, n, 1, n);
    const std::optional<InputFault> spacing = UnanalysableValue(project());
    ASSERT_TRUE(spacing);
    EXPECT_EQ(InputFaultText(*spacing), kUnanalysableText + Where("vIntervalSpacing", "1"));
    model.ClearRange(10923, 1, 10923, 1, ClearKind::All);
    EXPECT_EQ(UnanalysableValue(project()), std::nullopt);
}
