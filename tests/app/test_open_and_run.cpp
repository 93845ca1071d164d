// A project file edited by hand, opened as File > Open opens it and run as Run > Analysis runs
// it: the run refuses what its check refuses, naming the place, and analyses the rest as the
// check read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/InputCheck.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/TemplateLoads.h"
#include "app/FileCommands.h"
#include "app/ShellFixture.h"
#include "report/DesignSections.h"
#include "report/ReportManager.h"
#include "support/MenuRun.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class OpenAndRun : public ShellFixture {
protected:
    OpenAndRun() {
        StartupMain(ui, settings, data);
        StartupFinish(ui);
        LoadBuiltinBook(CalcBook(), kCalcBook);
        LoadBuiltinBook(ElementDataBook(), kElementDataBook);
        SetLoadOffsetSource(&TemplateLoadOffset);
    }
    ~OpenAndRun() override {
        SetLoadOffsetSource(nullptr);
        programState().ResultsValid = false;
    }
    NoStartupWindows ui;

    // The file written from `file`, opened as File > Open opens it.
    void OpenFile(Book& file) {
        const std::string path = work + "/edited.fdn";
        file.WriteBook(path, FileType::Workbook);
        platform.fileDialog.Answer(path);
        EXPECT_TRUE(OpenProject());
        platform.prompter.shown.clear();
    }

    // The file opened and run from the menu.
    MenuRun OpenAndRunFile(Book& file) {
        OpenFile(file);
        return RunAnalysisFromMenu();
    }

    // The same with the program's report built, the design sheets included.
    RunOutcome OpenAndReportFile(Book& file) {
        OpenFile(file);
        InstallReportBuilder();
        setDesignSections(std::make_unique<AciDesignSections>());
        struct Restore {
            ~Restore() {
                setRunReport(nullptr);
                setDesignSections(nullptr);
            }
        } restore;
        QuietProgress progress;
        return RunAnalysis(progress);
    }
};

using Row = std::vector<std::string>;

// Replaces the content of a sheet with rows of entries, as typed.
void SetRows(Book& b, const char* sheet, const std::vector<Row>& rows) {
    ASSERT_TRUE(SelectSheet(b, sheet));
    ClearSheet(b, ClearKind::Contents);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            b.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
}

void SetParam(Book& b, const char* name, const std::string& entry) {
    b.SetSelection(name);
    b.SetCellEntry(b.SelFirstRow(), b.SelFirstCol(), entry);
}

// The template with only DLLL active (self weight x 1, LL4 x 1.6) and no loads but the point
// loads given.
void OnlyDlll(Book& b, const std::vector<Row>& pointLoads) {
    for (int k = 1; k <= 4; ++k)
        b.SetSheetCellEntry(b.SheetIndex("Combinations"), 2, k, k == 2 ? "TRUE" : "FALSE");
    SetRows(b, "PointLoads", pointLoads);
    SetRows(b, "PressureLoads", {});
}

// The template as one section (start and end width, thickness, length) under one square
// column of side `side` at `centre` carrying the LL4 point load `load`, with every report
// section and the parameters given.
Book OneColumnStrip(const Row& section, const char* side, const char* centre, const char* load,
                    const std::vector<std::pair<const char*, std::string>>& params) {
    Book file;
    LoadBuiltinBook(file, kProjectTemplateBook);
    SetRows(file, "Sections", {section});
    SetRows(file, "Columns", {{side, side, centre}});
    OnlyDlll(file, {{"LL4", "TRUE", load, "0", centre}});
    SetParam(file, "vReportWhat", "8191");
    for (const auto& [name, entry] : params) SetParam(file, name, entry);
    return file;
}

std::vector<double> Column(const std::string& table, int col) { return TableColumn(table, col); }

struct Case {
    const char* what;
    std::function<void(Book&)> edit;  // on the template with its four combinations active
    std::string refused;              // the run's message; empty: analysed
};

int Sheet(Book& b, const char* name) { return b.SheetIndex(name); }

TEST_F(OpenAndRun, AFileEditedByHandRunsAsItsCheckReadIt) {
    const Case cases[] = {
        {"flags stored as the texts ' TRUE' and 'true'",
         [](Book& b) {
             for (int c = 1; c <= 4; ++c)
                 b.SetSheetCellText(Sheet(b, "Combinations"), 2, c, " TRUE");
             b.SetSheetCellText(Sheet(b, "LoadCases"), 2, 2, "true");
         },
         ""},
        {"a point load of case 'll4 '",
         [](Book& b) { b.SetSheetCellText(Sheet(b, "PointLoads"), 1, 1, "ll4 "); }, ""},
        {"a blank row between two point loads",
         [](Book& b) {
             SelectSheet(b, "PointLoads");
             InsertRows(b, 5);
         },
         ""},
        {"a pressure flag stored as the number 1, a factor 1,6 and a load -3,68 as texts",
         [](Book& b) {
             b.SetSheetCellEntry(Sheet(b, "PressureLoads"), 1, 2, "1");
             b.SetSheetCellText(Sheet(b, "Combinations"), 8, 2, "1,6");
             b.SetSheetCellText(Sheet(b, "PointLoads"), 1, 3, "-3,68");
         },
         ""},
        {"a factor abc", [](Book& b) { b.SetSheetCellText(Sheet(b, "Combinations"), 8, 3, "abc"); },
         "Valid factors are numbers greater than 0.0\n\nSheet \"Combinations\", row 8, column C: "
         "\"abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        for (int k = 1; k <= 4; ++k)
            file.SetSheetCellEntry(Sheet(file, "Combinations"), 2, k, "TRUE");
        c.edit(file);
        const std::string path = work + "/edited.fdn";
        file.WriteBook(path, FileType::Workbook);
        platform.fileDialog.Answer(path);
        ASSERT_TRUE(OpenProject());
        platform.prompter.shown.clear();

        const MenuRun run = RunAnalysisFromMenu();
        if (!c.refused.empty()) {
            EXPECT_EQ(run.outcome, RunOutcome::Failed);
            ASSERT_EQ(platform.prompter.shown.size(), 1u);
            EXPECT_EQ(platform.prompter.shown[0].text, c.refused);
            continue;
        }
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        ASSERT_EQ(run.engine->GetNumOfAnalysis(), 4);
        const Factors combinations[] = {kCombination1, kDlll, kDlllwld, kDlwlu};
        for (int a = 1; a <= 4; ++a)
            ExpectBalance(*run.engine, a, TemplateLoads(combinations[a - 1]), true);
    }
}

// A column centre a hair (0.0002 or 0.0001 ft) from a location of interest, a section end or
// another column shares that position's node, where its loads act: each project is analysed,
// its reactions balance the factored loads at the shared node, none pulls, and each lies within
// 1 % of the same project's with the column 0.01 ft away on a node of its own (the shared node's
// against the two nodes' sum there).
TEST_F(OpenAndRun, AColumnAHairFromAPositionSharesItsNode) {
    // A tapered section 5.5 ft long, 7.95 to 8.61 ft wide, 46.8 in thick; widths at 1.5 and 3 ft.
    const Row whole = {"7.95", "8.61", "46.8", "5.5"};
    const std::vector<Row> at1_5 = {{"7.95", "8.13", "46.8", "1.5"}, {"8.13", "8.61", "46.8", "4"}};
    const std::vector<Row> at3 = {{"7.95", "8.31", "46.8", "3"}, {"8.31", "8.61", "46.8", "2.5"}};
    struct Case {
        const char* what;
        std::vector<Row> sections;
        const char* location;               // nullptr: none
        std::vector<double> columns, away;  // the centres, and with the hair made 0.01 ft
        double shared;                      // the node the column shares
    };
    const Case cases[] = {
        {"a location at 1.5 ft, the column at 1.5002", {whole}, "1.5", {1.5002}, {1.51}, 1.5},
        {"a section end at 1.5 ft, the column at 1.5002", at1_5, nullptr, {1.5002}, {1.51}, 1.5},
        {"a section end at 3 ft, the column at 2.9999", at3, nullptr, {2.9999}, {2.99}, 3},
        {"two columns at 2.65 and 2.6501 ft", {whole}, nullptr, {2.65, 2.6501}, {2.65, 2.66}, 2.65},
    };
    // Self weight 0.15 kip/ft³ x 3.9 ft over the trapezoid; its moment about x = 0.
    const double sw = -0.15 * 3.9 * (7.95 + 8.61) / 2 * 5.5;
    const double swMoment = -0.15 * 3.9 * (7.95 * 5.5 * 5.5 / 2 + (8.61 - 7.95) * 5.5 * 5.5 / 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Solved {
            std::vector<double> x, ry;
        } solved[2];
        for (int v = 0; v < 2; ++v) {
            SCOPED_TRACE(v == 0 ? "the hair" : "0.01 ft away");
            const std::vector<double>& columns = v == 0 ? c.columns : c.away;
            Book file;
            LoadBuiltinBook(file, kProjectTemplateBook);
            SetRows(file, "Sections", c.sections);
            SetParam(file, "vEnableLocations", c.location ? "1" : "0");
            SetRows(file, "Intervals",
                    c.location ? std::vector<Row>{{c.location}} : std::vector<Row>{});
            std::vector<Row> columnRows, loads;
            Total total{sw, swMoment};
            for (double xc : columns) {
                columnRows.push_back({"16.17", "10.94", NumToText(xc)});
                // LL4 at the centre: -100 kip and -20 kip-ft, at 1.6, acting at its node.
                loads.push_back({"LL4", "TRUE", "-100", "-20", NumToText(xc)});
                total.force += 1.6 * -100;
                total.moment += 1.6 * (-100 * (v == 0 ? c.shared : xc) - -20);
            }
            SetRows(file, "Columns", columnRows);
            OnlyDlll(file, loads);

            const MenuRun run = OpenAndRunFile(file);
            ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
            EXPECT_TRUE(platform.prompter.shown.empty());
            ASSERT_EQ(run.engine->GetNumOfAnalysis(), 1);
            // The shared nodes balance to 1E-9; the element 0.01 ft long that the column's own
            // node makes in a section 3.9 ft thick costs the solve about 1E-8 of the moment.
            const Balance b = ReactionBalance(*run.engine, 1);
            EXPECT_NEAR(b.force, -total.force, 1e-9 * std::fabs(total.force));
            EXPECT_NEAR(b.moment, -total.moment, (v == 0 ? 1e-9 : 1e-7) * std::fabs(total.moment));
            solved[v] = {Column(run.engine->GetX(), 1), Column(run.engine->Reactions(1), 3)};
            for (double r : solved[v].ry) EXPECT_GT(r, -1e-9) << "a spring pulls";
        }
        const Solved &hair = solved[0], &away = solved[1];
        // The other's reactions, the column's own node's added to the node the hair shares.
        std::vector<double> merged;
        double own = 0;
        for (std::size_t j = 0; j < away.x.size(); ++j) {
            const bool shared = std::any_of(hair.x.begin(), hair.x.end(), [&](double h) {
                return std::fabs(h - away.x[j]) < 1e-12;
            });
            if (shared)
                merged.push_back(away.ry[j]);
            else
                own += away.ry[j];
        }
        ASSERT_EQ(merged.size() + 1, away.x.size());
        ASSERT_EQ(merged.size(), hair.x.size());
        const double largest = *std::max_element(away.ry.begin(), away.ry.end());
        for (std::size_t i = 0; i < hair.x.size(); ++i) {
            if (std::fabs(hair.x[i] - c.shared) < 1e-12) merged[i] += own;
            EXPECT_NEAR(hair.ry[i], merged[i], 0.01 * largest) << "x = " << hair.x[i];
        }
        for (double xc : c.columns)
            if (std::fabs(xc - c.shared) > 1e-12)
                EXPECT_EQ(std::count(hair.x.begin(), hair.x.end(), xc), 0) << xc;
    }
}

// The template's two sections of 7 ft x 24 in, 6 and 8 ft long, columns at 6.0002 and 9.75 ft
// and LL4 -100 kip at 6.0002 ft: the column shares the section end's node, where the load acts,
// and every reaction lies within 1 % of the same project's with the column at 6.01 ft.
TEST_F(OpenAndRun, AColumnBesideASectionEndCarriesItsLoadOnTheSharedNode) {
    std::vector<double> ry[2], x[2];
    const double centres[] = {6.0002, 6.01};
    for (int v = 0; v < 2; ++v) {
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        SetRows(file, "Sections", {{"7", "7", "24", "6"}, {"7", "7", "24", "8"}});
        SetRows(file, "Columns", {{"30", "30", NumToText(centres[v])}, {"30", "30", "9.75"}});
        OnlyDlll(file, {{"LL4", "TRUE", "-100", "0", NumToText(centres[v])}});
        const MenuRun run = OpenAndRunFile(file);
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        const double sw = -2 * 7 * 0.15 * 14;
        ExpectBalance(*run.engine, 1, {sw - 160, sw * 7 - 160 * (v == 0 ? 6 : centres[v])}, true);
        x[v] = Column(run.engine->GetX(), 1);
        ry[v] = Column(run.engine->Reactions(1), 3);
        for (double r : ry[v]) EXPECT_GT(r, -1e-9) << "a spring pulls";
    }
    // 0 to 14 every foot, 9.75, and in the second 6.01.
    ASSERT_EQ(x[0].size(), 16u);
    ASSERT_EQ(x[1].size(), 17u);
    EXPECT_EQ(x[0][6], 6);
    const double largest = *std::max_element(ry[1].begin(), ry[1].end());
    for (std::size_t i = 0, j = 0; i < x[0].size(); ++i, ++j) {
        double expected = ry[1][j];
        EXPECT_EQ(x[0][i], x[1][j]);
        if (i == 6) expected += ry[1][++j];  // node 6 and the column's own node at 6.01
        EXPECT_NEAR(ry[0][i], expected, 0.01 * largest) << "x = " << x[0][i];
    }
}

// The interval grid keeps its points beside the template's columns: a removed range from 3.5 to
// 4 ft removes the spring of node 4, and LL4 -50 kip at 4 ft acts on a node, where DLLL's
// largest moment is reported, as with a location of interest there.
TEST_F(OpenAndRun, TheGridKeepsItsPointsBesideColumns) {
    {
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        SetRows(file, "Removed Springs", {{"3.5", "4"}});
        const MenuRun run = OpenAndRunFile(file);
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        const std::vector<double> x = Column(run.engine->GetX(), 1);
        const auto four = std::find(x.begin(), x.end(), 4.0);
        ASSERT_NE(four, x.end());
        const int node = static_cast<int>(four - x.begin()) + 1;
        Book& model = ElementDataBook();
        EXPECT_EQ(model.SheetCellNumber(model.SheetIndex(layout::kNodeSheet), node, layout::kKY),
                  0);
        EXPECT_GT(
            model.SheetCellNumber(model.SheetIndex(layout::kNodeSheet), node + 1, layout::kKY),
            0);  // the column's node at 4.25
        for (int a = 1; a <= run.engine->GetNumOfAnalysis(); ++a)
            EXPECT_NEAR(Column(run.engine->Reactions(a), 3)[static_cast<std::size_t>(node - 1)], 0,
                        1e-6);
    }
    double largest[2] = {0, 0};
    for (int v = 0; v < 2; ++v) {
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        const int loads = Sheet(file, "PointLoads");
        for (int c = 1; c <= 5; ++c)
            file.SetSheetCellEntry(loads, 9, c, Row{"LL4", "TRUE", "-50", "0", "4"}[c - 1]);
        if (v == 1) {
            SetParam(file, "vEnableLocations", "1");
            SetRows(file, "Intervals", {{"4"}});
        }
        const MenuRun run = OpenAndRunFile(file);
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        const std::vector<double> x = Column(run.engine->GetX(), 1);
        const std::vector<double> m = Column(run.engine->GetMz2(1), 1);  // DLLL
        const auto peak = std::max_element(
            m.begin(), m.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_EQ(x[static_cast<std::size_t>(peak - m.begin())], 4);
        largest[v] = std::fabs(*peak);
    }
    EXPECT_EQ(largest[0], largest[1]);
    // An independent solution of the same model (beam elements on the nodal springs, the
    // pressure between the load offsets): 133.1254116 kip-ft at 4 ft.
    EXPECT_NEAR(largest[0], 133.1254116, 1e-6);
}

// Springs removed from a column's centre to 4.5 ft remove the spring that carries the column:
// at 4.0098 ft the grid point 4 gives way to the column's own node; at 4.005 ft, beside a
// section end at 4 ft, the column shares the section end's node. Either node's reaction is 0 in
// every analysis, and no other node inside the range is left with a spring.
TEST_F(OpenAndRun, SpringsRemovedFromAColumnCentreRemoveTheColumnsSpring) {
    struct Case {
        const char* centre;
        std::vector<Row> sections;
        double node;  // the node that carries the column
    };
    const Case cases[] = {
        {"4.0098", {{"7", "7", "24", "14"}}, 4.0098},
        {"4.005", {{"7", "7", "24", "4"}, {"7", "7", "24", "10"}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        SetRows(file, "Sections", c.sections);
        SetRows(file, "Columns", {{"30", "30", c.centre}, {"30", "30", "9.75"}});
        const int loads = Sheet(file, "PointLoads");
        for (int r = 1; r <= 8; r += 2) file.SetSheetCellEntry(loads, r, 5, c.centre);
        SetRows(file, "Removed Springs", {{c.centre, "4.5"}});
        const MenuRun run = OpenAndRunFile(file);
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        const std::vector<double> x = Column(run.engine->GetX(), 1);
        EXPECT_EQ(std::count(x.begin(), x.end(), 4.0), c.node == 4 ? 1 : 0);
        Book& model = ElementDataBook();
        const int nodes = model.SheetIndex(layout::kNodeSheet);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const bool removed = x[i] == c.node || (x[i] >= 4.005 && x[i] <= 4.5);
            EXPECT_EQ(model.SheetCellNumber(nodes, static_cast<int>(i) + 1, layout::kKY) == 0,
                      removed)
                << "x = " << x[i];
            if (!removed) continue;
            for (int a = 1; a <= run.engine->GetNumOfAnalysis(); ++a)
                EXPECT_NEAR(Column(run.engine->Reactions(a), 3)[i], 0, 1e-6) << "x = " << x[i];
        }
    }
}

// A 3.5 ft strip on springs, the grid every 2 ft and a column at 2.005 ft or 2 ft: a range
// holding the grid point 2, which gives way to the column at 2.005, removes the column's
// spring, as a range holding the node itself does. When the ranges leave only the node at
// 3.5 ft with a spring, the run names the range that did it, not the generic model error.
TEST_F(OpenAndRun, ARangeLeavingTheStripUnsupportedIsNamedHoweverItRemovesTheSpring) {
    struct Case {
        const char* centre;
        std::vector<Row> removed;
        int row;  // of "Removed Springs" named
    };
    const Case cases[] = {
        {"2.005", {{"0", "2"}}, 1},
        {"2", {{"0", "2"}}, 1},
        {"2.005", {{"0", "1"}, {"1.9", "2.001"}}, 2},  // holds the grid point, not the node
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.centre) + ", " + std::to_string(c.removed.size()) + " ranges");
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        SetRows(file, "Sections", {{"2.19", "2.19", "19.6", "3.5"}});
        SetParam(file, "vIntervalSpacing", "2");
        SetRows(file, "Columns", {{"12", "12", c.centre}});
        OnlyDlll(file, {{"LL4", "TRUE", "-10", "0", c.centre}});
        SetRows(file, "Removed Springs", c.removed);
        const MenuRun run = OpenAndRunFile(file);
        EXPECT_EQ(run.outcome, RunOutcome::Failed);
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text,
                  std::string(kUnanalysableText) + "\n\nSheet \"Removed Springs\", row " +
                      std::to_string(c.row) + ", column A: \"" +
                      c.removed[static_cast<std::size_t>(c.row - 1)][0] + "\"");
        // Nodes 0, the column's and 3.5: only the last keeps its spring.
        Book& model = ElementDataBook();
        const int nodes = model.SheetIndex(layout::kNodeSheet);
        ASSERT_EQ(model.SheetLastUsedRow(nodes), 3);
        EXPECT_EQ(model.SheetCellNumber(nodes, 2, layout::kX), std::stod(c.centre));
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(model.SheetCellNumber(nodes, i, layout::kKY) > 0, i == 3) << "node " << i;
    }
}

// An 8 ft strip on springs, the grid every 1.5 ft, a column at 4 ft, springs removed from 0 to
// 2.9 ft and from 3.1 to 8 ft: only the node at 3 ft keeps its spring. A pinned support there
// takes the spring's place and holds the same one point, so the strip turns about it: the run
// names the second range, as it does with no support (it gave the generic model error, the pin
// and the spring counted as two). A fixed support holds the strip on its own: analysed.
TEST_F(OpenAndRun, AStripLeftOnOnePinnedPointNamesTheRange) {
    struct Case {
        const char* what;
        std::vector<Row> supports;
        bool named;
    };
    const Case cases[] = {
        {"pinned at 3 ft", {{"3", "Pinned", "0", "0"}}, true},
        {"no support", {}, true},
        {"fixed at 3 ft", {{"3", "Fixed", "0", "0"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book file =
            OneColumnStrip({"3", "3", "18", "8"}, "12", "4", "-10", {{"vIntervalSpacing", "1.5"}});
        SetRows(file, "Supports", c.supports);
        SetRows(file, "Removed Springs", {{"0", "2.9"}, {"3.1", "8"}});
        const MenuRun run = OpenAndRunFile(file);
        if (!c.named) {
            EXPECT_EQ(run.outcome, RunOutcome::Succeeded);
            EXPECT_TRUE(platform.prompter.shown.empty());
            continue;
        }
        EXPECT_EQ(run.outcome, RunOutcome::Failed);
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text,
                  std::string(kUnanalysableText) +
                      "\n\nSheet \"Removed Springs\", row 2, column A: \"3.1\"");
    }
}

// A steel row of the report: x, bar, count, spacing, required and provided area, status.
struct SteelRow {
    double x = 0;
    std::string bar;
    double count = 0, spacing = 0, asReq = 0, asProv = 0;
    std::string status;
};

std::vector<SteelRow> SteelRows(const char* name) {
    std::vector<SteelRow> rows;
    const Book& report = ReportBook();
    const int s = report.SheetIndex(name);
    EXPECT_GT(s, 0) << name;
    for (int r = 13; s > 0 && !report.SheetCellText(s, r, 3).empty(); ++r)
        rows.push_back({report.SheetCellNumber(s, r, 2), report.SheetCellText(s, r, 3),
                        report.SheetCellNumber(s, r, 4), report.SheetCellNumber(s, r, 5),
                        report.SheetCellNumber(s, r, 6), report.SheetCellNumber(s, r, 7),
                        report.SheetCellText(s, r, 9)});
    EXPECT_FALSE(rows.empty()) << name;
    return rows;
}

// An 8 ft x 3 ft strip 36 ft long (cover 3 in) under three columns, #4 or #8 at a typed spacing
// (mode 3). floor(96 / s) + 1 bars a layer where they stand clear laid across the 90 in between
// the covers, else the floor(90 / s) + 1 that stand at s there. At 1.5 in, 65 #4 would stand
// 90 / 64 = 1.406 in apart (0.906 in clear): 61 stand at 1.5 in (12.2 in²); at 2 in, 49 #8 would
// stand 1.875 in apart: 46 stand at 2 in (36.34 in²). Those rows pass where the steel is enough
// ("Fail/Spc." before). At 3 in, 33 #4 stand 90 / 32 = 2.8125 in apart. #8 at 1 in stands at no
// spacing it can: the 46 that fit at 2 in, "Fail/Spc." where they carry the moment.
TEST_F(OpenAndRun, BarsAtATypedSpacingFitBetweenTheCovers) {
    struct Case {
        const char* bar;      // vBarMin
        const char* spacing;  // vBarSpacing
        const char* shown;
        double count, shownSpacing, area;
        bool laid;  // at the typed spacing
    };
    const Case cases[] = {
        {"0", "1.5", "#4", 61, 1.5, 12.2, true},
        {"4", "2", "#8", 46, 2, 36.34, true},
        {"0", "3", "#4", 33, 3, 6.6, true},
        {"4", "1", "#8", 46, 2, 36.34, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " at " + c.spacing);
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        SetRows(file, "Sections", {{"8", "8", "36", "36"}});
        SetRows(file, "Columns", {{"20", "20", "3"}, {"24", "24", "18.5"}, {"20", "20", "33"}});
        OnlyDlll(file, {{"LL4", "TRUE", "-250", "0", "3"},
                        {"LL4", "TRUE", "-750", "0", "18.5"},
                        {"LL4", "TRUE", "-270", "0", "33"}});
        SetParam(file, "vBarSel", "3");
        SetParam(file, "vBarMin", c.bar);
        SetParam(file, "vBarSpacing", c.spacing);
        SetParam(file, "vReportWhat", "8191");
        ASSERT_EQ(OpenAndReportFile(file), RunOutcome::Succeeded);
        int passes = 0, shortOfSteel = 0;
        for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
            for (const SteelRow& row : SteelRows(sheet)) {
                SCOPED_TRACE(std::string(sheet) + " at " + std::to_string(row.x));
                EXPECT_EQ(row.bar, c.shown);
                EXPECT_EQ(row.count, c.count);
                EXPECT_NEAR(row.spacing, c.shownSpacing, 1e-12);
                EXPECT_NEAR(row.asProv, c.area, 1e-9);
                const bool enough = row.asProv >= row.asReq;
                if (c.laid)
                    EXPECT_EQ(row.status, enough ? "Pass" : "Fail/U.R.");
                else
                    EXPECT_EQ(row.status, enough ? "Fail/Spc." : "Fail/U.R.");
                passes += row.status == "Pass";
                shortOfSteel += row.status == "Fail/U.R.";
            }
        // The 1.5 in strip is short of steel under the middle column and has enough elsewhere.
        if (c.laid) EXPECT_GT(passes, 0);
        if (c.area == 12.2) EXPECT_GT(shortOfSteel, 0);
    }
}

// Typed spacings in SI units through the run: a 9.4 m x 2.6 m x 0.9 m footing, cover 3 in
// (7.62 cm), #4 to #11 at 4 cm (1.5748 in; mode 2), and a strip tapered from 2.2 m to 1.8 m,
// #6 at 4.5 cm (1.7717 in; mode 3). On 2.6 m = 102.362 in, 66 bars would stand 96.362 / 65 =
// 1.4825 in apart, 0.98 in clear for #4; floor(96.362 / 1.5748) + 1 = 62 #4 stand at 4 cm
// (12.4 in² = 80 cm²); #5 and up stand less than 1 in clear at 4 cm and are passed over. On the
// taper each row counts the full-width bars where they stand clear between the covers, else the
// bars that stand at 4.5 cm there: 46 at the 2.2 m end (49 would stand 1.68 in apart); the row
// showed 47 #6 at 4.45 cm, "Fail/Spc.", before. No row reads "Fail/Spc.".
TEST_F(OpenAndRun, TypedSpacingsInSIUnitsAreLaidAtThem) {
    struct Case {
        const char* what;
        const char *startWidth, *endWidth;
        const char *mode, *barMin, *spacing;
        const char* shown;
    };
    const Case cases[] = {
        {"footing 2.6 m at 4 cm", "2.6", "2.6", "2", "0", "4", "#4"},
        {"taper 2.2 to 1.8 m at 4.5 cm", "2.2", "1.8", "3", "2", "4.5", "#6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        ConvertSystemUnits(file, 1);
        SetParam(file, "vSystem", "1");
        SetRows(file, "Sections", {{c.startWidth, c.endWidth, "90", "9.4"}});
        SetRows(file, "Columns", {{"50", "50", "2"}, {"50", "50", "7.4"}});
        OnlyDlll(file, {{"LL4", "TRUE", "-1500", "0", "2"}, {"LL4", "TRUE", "-1500", "0", "7.4"}});
        SetParam(file, "vBarSel", c.mode);
        SetParam(file, "vBarMin", c.barMin);
        SetParam(file, "vBarMax", "7");
        SetParam(file, "vBarSpacing", c.spacing);
        SetParam(file, "vReportWhat", "8191");
        ASSERT_EQ(OpenAndReportFile(file), RunOutcome::Succeeded);
        const double s = std::stod(c.spacing) / 2.54, bar = c.shown == std::string("#4") ? 4 : 6;
        const double diameter = bar == 4 ? 0.5 : 0.75, area = bar == 4 ? 0.2 : 0.44;
        const double start = std::stod(c.startWidth), end = std::stod(c.endWidth);
        for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
            for (const SteelRow& row : SteelRows(sheet)) {
                SCOPED_TRACE(std::string(sheet) + " at " + std::to_string(row.x));
                EXPECT_EQ(row.bar, c.shown);
                EXPECT_NEAR(row.spacing, std::stod(c.spacing), 1e-5);
                // The width at the row, in inches, and the bars a layer at the spacing.
                const double b = (start + (end - start) * row.x / 9.4) / 0.0254, w = b - 6;
                const double full = std::floor(b / s) + 1;
                const double count = w / (full - 1) - diameter >= 1 ? full : std::floor(w / s) + 1;
                EXPECT_EQ(row.count, count);
                EXPECT_NEAR(row.asProv, count * area * 6.4516, 1e-3);
                EXPECT_EQ(row.status, row.asProv >= row.asReq ? "Pass" : "Fail/U.R.");
            }
    }
    // The ends of the two: 62 #4 on 2.6 m, 46 #6 at the 2.2 m end of the taper.
    EXPECT_EQ(SteelRows("Bot Longitudinal Steel").front().count, 46);
}

// A 9 in strip, cover 4 in, #4 at 13.57 in (mode 2): one bar a layer, alone in the 1 in between
// the covers, carries the 0.0009 x 9 x 18 = 0.1458 in² of minimum steel (it read 0 bars,
// "Fail/U.R.", as if it needed a neighbour 1 in clear).
TEST_F(OpenAndRun, OneBarALayerIsLaid) {
    Book file = OneColumnStrip({"0.75", "0.75", "18", "6"}, "6", "3", "-1",
                               {{"vCover", "4"},
                                {"vBarSel", "2"},
                                {"vBarMin", "0"},
                                {"vBarMax", "0"},
                                {"vBarSpacing", "13.57"}});
    ASSERT_EQ(OpenAndReportFile(file), RunOutcome::Succeeded);
    int minimum = 0;
    for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
        for (const SteelRow& row : SteelRows(sheet)) {
            SCOPED_TRACE(std::string(sheet) + " at " + std::to_string(row.x));
            EXPECT_EQ(row.bar, "#4");
            EXPECT_EQ(row.count, 1);
            EXPECT_NEAR(row.spacing, 13.57, 1e-5);
            EXPECT_NEAR(row.asProv, 0.2, 1e-12);
            EXPECT_EQ(row.status, row.asProv > row.asReq ? "Pass" : "Fail/U.R.");
            if (std::fabs(row.asReq - 0.1458) < 1e-9 && row.status == "Pass") ++minimum;
        }
    EXPECT_GT(minimum, 0);
}

// A 4 ft strip 45.24 in wide and 20.3 in thick (cover 3.5 in), f'c 3000 psi, #4 at 2 in (mode 2)
// under a 9600 kip factored column load: where 2 Mu passes 0.85 f'c b d² at #4 (d 16.175 in),
// the row's area is the over-reinforced limit 0.75 rhoB b d = 0.75 x 0.0213801 x 45.24 x 16.175 =
// 11.733779 in², and 23 #4 give 4.6 in². More steel cannot help: "Fail/O.R." (it read
// "Fail/U.R."). Rows below the limit read by their steel.
TEST_F(OpenAndRun, ConcreteThatCannotCarryTheMomentIsOverReinforced) {
    const std::string width = NumToText(45.24 / 12);
    Book file = OneColumnStrip({width, width, "20.3", "4"}, "24", "2", "-6000",
                               {{"vIntervalSpacing", "1"},
                                {"vCover", "3.5"},
                                {"vFc", "3000"},
                                {"vFy", "60000"},
                                {"vBarSel", "2"},
                                {"vBarMin", "0"},
                                {"vBarMax", "7"},
                                {"vBarSpacing", "2"}});
    ASSERT_EQ(OpenAndReportFile(file), RunOutcome::Succeeded);
    const double limit = 0.75 * 0.0213801 * 45.24 * 16.175;
    int over = 0;
    for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
        for (const SteelRow& row : SteelRows(sheet)) {
            SCOPED_TRACE(std::string(sheet) + " at " + std::to_string(row.x));
            EXPECT_EQ(row.bar, "#4");
            EXPECT_EQ(row.count, 23);
            EXPECT_NEAR(row.asProv, 4.6, 1e-12);
            if (row.asReq >= limit * (1 - 1e-6)) {
                ++over;
                EXPECT_EQ(row.status, "Fail/O.R.");
                if (std::fabs(row.x - 1) < 1e-9) EXPECT_NEAR(row.asReq, 11.733779, 1e-5);
            } else {
                EXPECT_EQ(row.status, row.asProv > row.asReq ? "Pass" : "Fail/U.R.");
            }
        }
    EXPECT_GT(over, 0);
}

// A strip 26 in wide and 19.1 in thick (cover 3.5 in), two layers of #11 only: the minimum steel,
// 0.0009 x 26 x 19.1 = 0.44694 in², is 2 bars, one a layer, 26 - 7 = 19 in apart, beyond 18 in;
// the 6 bars that would close the gap (9.5 in apart) give rho = 9.36 / 26 / 13.11 = 0.0275, above
// 0.75 rhoB = 0.0214. Those rows keep their area and show the 2 bars, "Fail/Spc.", not "#0".
TEST_F(OpenAndRun, MinimumSteelBeyondTheSpacingLimitsKeepsItsArea) {
    const std::string width = NumToText(26.0 / 12);
    Book file =
        OneColumnStrip({width, width, "19.1", "5.5"}, "12", "2.75", "-10",
                       {{"vCover", "3.5"}, {"vZLayers", "2"}, {"vBarSel", "1"}, {"vBarMin", "7"}});
    ASSERT_EQ(OpenAndReportFile(file), RunOutcome::Succeeded);
    int minimum = 0;
    for (const char* sheet : {"Top Longitudinal Steel", "Bot Longitudinal Steel"})
        for (const SteelRow& row : SteelRows(sheet)) {
            SCOPED_TRACE(std::string(sheet) + " at " + std::to_string(row.x));
            EXPECT_EQ(row.bar, "#11");
            EXPECT_GT(row.asReq, 0);
            EXPECT_NE(row.status, "Fail/O.R.");
            if (row.asProv >= row.asReq) EXPECT_NE(row.status, "Fail/U.R.");
            if (std::fabs(row.asReq - 0.0009 * 26 * 19.1) > 1e-9) continue;
            ++minimum;
            EXPECT_EQ(row.count, 2);
            EXPECT_NEAR(row.spacing, 19, 1e-9);
            EXPECT_NEAR(row.asProv, 3.12, 1e-12);
            EXPECT_EQ(row.status, "Fail/Spc.");
        }
    // Both ends on both faces at least, and the top face where the soil bends the strip up.
    EXPECT_GE(minimum, 4);
}

// A point load a rounding past the end passes the check and is built on the end; one 0.1 % past
// it is refused by the check, naming its place.
TEST_F(OpenAndRun, APointLoadPastTheEndIsBuiltOnItOrRefused) {
    for (const char* x : {"14.000000014", "14.014"}) {
        SCOPED_TRACE(x);
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        const int loads = Sheet(file, "PointLoads");
        for (int c = 1; c <= 5; ++c)
            file.SetSheetCellEntry(loads, 9, c, Row{"LL4", "TRUE", "-10", "0", x}[c - 1]);
        const MenuRun run = OpenAndRunFile(file);
        if (std::string(x) == "14.014") {
            EXPECT_EQ(run.outcome, RunOutcome::Failed);
            ASSERT_EQ(platform.prompter.shown.size(), 1u);
            EXPECT_EQ(platform.prompter.shown[0].text,
                      "Distance Xo must be less than total length of rururur.\n\nSheet "
                      "\"PointLoads\", row 9, column E: \"14.014\"");
            continue;
        }
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        Total dlll = TemplateLoads(kDlll);
        dlll.force += 1.6 * -10;
        dlll.moment += 1.6 * -10 * 14;
        ExpectBalance(*run.engine, 1, dlll, true);
    }
}

}  // namespace
