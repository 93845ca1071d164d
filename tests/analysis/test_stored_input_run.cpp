// Stored input as a file may hold it (edited by hand, written by another tool) through the
// program's run: the run either refuses it with the dialog's message and the place, or
// analyses what its check passed, each combination's reactions balancing its factored loads.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "support/MenuRun.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"

using namespace fundara;
using namespace fundara::test;

namespace {

constexpr double kOffset = 0.00003;
double FixedOffset() { return kOffset; }

// The template's loads as its sheets hold them: case, Po (kip, up), Mo (kip-ft), x (ft); the
// pressure of case OVER, -0.77 kip/ft² over the whole 14 ft of a 7 ft wide strip; the self
// weight 2 ft x 7 ft x 0.15 kip/ft³ over 14 ft.
struct Point {
    const char* name;
    double Po, Mo, x;
};
const Point kPoints[] = {
    {"LL4", -3.68, -3.69, 4.25},  {"LL1", -4.76, -3.74, 9.75},  {"DL4", -7.74, -1.38, 4.25},
    {"DL1", -8.61, -1.39, 9.75},  {"WLD4", -19.5, -1.25, 4.25}, {"WLD1", 18.24, -0.54, 9.75},
    {"WLU4", -18.24, 0.54, 4.25}, {"WLU1", 19.5, 1.25, 9.75},
};

// The template's four combinations: the factor of each case it includes.
using Factors = std::map<std::string, double>;
const Factors kCombination1 = {{"Selfweight", 1}, {"LL4", 1},  {"LL1", 1},  {"DL4", 1},
                               {"DL1", 1},        {"WLD4", 1}, {"WLD1", 1}, {"WLU4", 1},
                               {"WLU1", 1},       {"OVER", 1}};
const Factors kDlll = {{"Selfweight", 1}, {"LL4", 1.6}, {"LL1", 1.6},
                       {"DL4", 1.2},      {"DL1", 1.2}, {"OVER", 1}};
const Factors kDlllwld = {{"Selfweight", 1}, {"LL4", 1},    {"LL1", 1},    {"DL4", 1.2},
                          {"DL1", 1.2},      {"WLD4", 1.6}, {"WLD1", 1.6}, {"OVER", 1}};
const Factors kDlwlu = {{"Selfweight", 1}, {"DL4", 0.9},  {"DL1", 0.9},
                        {"WLU4", 1.6},     {"WLU1", 1.6}, {"OVER", 1}};
const std::vector<Factors> kTemplate = {kCombination1, kDlll, kDlllwld, kDlwlu};

struct Total {
    double force = 0, moment = 0;  // the moment about x = 0, counterclockwise positive
};

// The factored loads of a combination by hand.
Total FactoredLoads(const Factors& factors) {
    Total t;
    auto factor = [&](const char* name) {
        const auto f = factors.find(name);
        return f == factors.end() ? 0.0 : f->second;
    };
    const double sw = -2 * 7 * 0.15 * 14;
    t.force += factor("Selfweight") * sw;
    t.moment += factor("Selfweight") * sw * 7;
    for (const Point& p : kPoints) {
        t.force += factor(p.name) * p.Po;
        t.moment += factor(p.name) * (p.Po * p.x - p.Mo);
    }
    const double a = kOffset, b = 14 - kOffset;
    const double over = -0.77 * 7 * (b - a);
    t.force += factor("OVER") * over;
    t.moment += factor("OVER") * over * (a + b) / 2;
    return t;
}

// Each analysis's reactions against the factored loads of its combination.
void ExpectBalance(const feEngine& e, const std::vector<Factors>& combinations) {
    ASSERT_EQ(e.GetNumOfAnalysis(), static_cast<int>(combinations.size()));
    const std::vector<double> x = TableColumn(e.GetX(), 1);
    for (std::size_t a = 1; a <= combinations.size(); ++a) {
        SCOPED_TRACE("analysis " + std::to_string(a));
        const Total loads = FactoredLoads(combinations[a - 1]);
        const std::vector<double> ry = TableColumn(e.Reactions(static_cast<int>(a)), 3);
        const std::vector<double> rz = TableColumn(e.Reactions(static_cast<int>(a)), 4);
        ASSERT_EQ(ry.size(), x.size());
        double force = 0, moment = 0;
        for (std::size_t k = 0; k < x.size(); ++k) {
            force += ry[k];
            moment += x[k] * ry[k] + rz[k];
        }
        EXPECT_NEAR(force, -loads.force, 1e-9 * std::fabs(loads.force));
        EXPECT_NEAR(moment, -loads.moment, 1e-9 * std::fabs(loads.moment));
    }
}

class StoredInputRun;

struct Variant {
    const char* what;
    std::function<void(StoredInputRun&)> setUp;
    std::string refused;  // the message, with the place; empty: analysed
    MsgIcon icon = MsgIcon::Exclamation;
};

class StoredInputRun : public ModelTest {
protected:
    StoredInputRun() { Fresh(); }
    ~StoredInputRun() override {
        setRunReport(nullptr);
        setMainWindow(nullptr);
        SetLoadOffsetSource(nullptr);
        programState().ResultsValid = false;
    }

public:
    // The template with its four combinations active.
    void Fresh() {
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        LoadBuiltinBook(CalcBook(), kCalcBook);
        LoadBuiltinBook(ElementDataBook(), kElementDataBook);
        SetLoadOffsetSource(&FixedOffset);
        platform.prompter.shown.clear();
        kept.reset();
        setRunReport(std::make_unique<KeepEngine>(kept));
        setMainWindow(std::make_unique<RecordingMainWindow>());
        for (int c = 1; c <= 4; ++c) Entry("Combinations", 2, c, "TRUE");
    }

    int Sheet(const char* name) { return project().SheetIndex(name); }
    void Entry(const char* sheet, int row, int col, const std::string& entry) {
        project().SetSheetCellEntry(Sheet(sheet), row, col, entry);
    }
    void Text(const char* sheet, int row, int col, const std::string& text) {
        project().SetSheetCellText(Sheet(sheet), row, col, text);
    }
    // A blank row before `row`, or a blank column before `col`.
    void BlankRow(const char* sheet, int row) {
        SelectSheet(project(), sheet);
        InsertRows(project(), row);
    }
    void BlankColumn(const char* sheet, int col) {
        SelectSheet(project(), sheet);
        project().InsertRange(1, col, project().RowLimit(), col, ShiftKind::Horizontal);
    }
    void DeleteRow(const char* sheet, int row) {
        SelectSheet(project(), sheet);
        DeleteRows(project(), row);
    }
    // Every logical flag of "LoadCases", "Combinations" and "PointLoads" stored as the
    // entries given (as a number or as a text).
    void Flags(const std::string& yes, const std::string& no, bool asText) {
        for (const char* name : {"LoadCases", "Combinations", "PointLoads"}) {
            Book& p = project();
            const int s = Sheet(name);
            for (int r = 1; r <= p.SheetLastUsedRow(s); ++r)
                for (int c = 1; c <= p.SheetLastUsedCol(s); ++c) {
                    const CellValue v = p.SheetValue(s, r, c);
                    if (!v.IsLogical()) continue;
                    const std::string& e = v.logical ? yes : no;
                    if (asText)
                        p.SetSheetCellText(s, r, c, e);
                    else
                        p.SetSheetCellEntry(s, r, c, e);
                }
        }
    }

    // Runs the project: refused with the variant's message, or analysed in balance.
    void Run(const Variant& v) {
        QuietProgress progress;
        const RunOutcome outcome = RunAnalysis(progress);
        if (!v.refused.empty()) {
            EXPECT_EQ(outcome, RunOutcome::Failed);
            ASSERT_EQ(platform.prompter.shown.size(), 1u);
            EXPECT_EQ(platform.prompter.shown[0].text, v.refused);
            EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
            EXPECT_EQ(platform.prompter.shown[0].icon, v.icon);
            EXPECT_FALSE(kept);
            return;
        }
        ASSERT_EQ(outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        ASSERT_TRUE(kept);
        ExpectBalance(*kept, kTemplate);
    }

    std::shared_ptr<feEngine> kept;
};

std::string At(const char* sheet, int row, const char* col, const std::string& value) {
    return "\n\nSheet \"" + std::string(sheet) + "\", row " + std::to_string(row) + ", column " +
           col + ": " + (value.empty() ? "(blank)" : "\"" + value + "\"");
}

}  // namespace

TEST_F(StoredInputRun, IsRefusedWithItsPlaceOrAnalysedAsItsCheckReadIt) {
    using R = StoredInputRun;
    const std::string caseName = "Invalid load case name : ";
    const std::string factor = "Valid factors are numbers greater than 0.0";
    const Variant variants[] = {
        {"as the template stores it", [](R&) {}, ""},
        // A load's case as the editors compare names.
        {"point load of case ll4", [](R& t) { t.Text("PointLoads", 1, 1, "ll4"); }, ""},
        {"point load of case 'LL4 '", [](R& t) { t.Text("PointLoads", 1, 1, "LL4 "); }, ""},
        {"self-weight case named selfweight", [](R& t) { t.Text("LoadCases", 1, 1, "selfweight"); },
         ""},
        // Flags: whatever the check passes reads alike everywhere.
        {"flags stored as the numbers 1 and 0", [](R& t) { t.Flags("1", "0", false); }, ""},
        {"flags stored as the texts true and false", [](R& t) { t.Flags("true", "false", true); },
         ""},
        {"flags stored as the texts ' TRUE' and ' FALSE'",
         [](R& t) { t.Flags(" TRUE", " FALSE", true); }, ""},
        {"flags stored as the texts 1 and 0", [](R& t) { t.Flags("1", "0", true); }, ""},
        {"combination flag yes", [](R& t) { t.Text("Combinations", 2, 3, "yes"); },
         "Invalid data type." + At("Combinations", 2, "C", "yes")},
        {"included flag blank", [](R& t) { t.Text("Combinations", 7, 2, ""); },
         "Invalid data type." + At("Combinations", 7, "B", "")},
        {"load case flag yes", [](R& t) { t.Text("LoadCases", 4, 2, "yes"); },
         "Invalid data type." + At("LoadCases", 4, "B", "yes")},
        // Wholly blank rows and columns are passed over.
        {"blank row between two point loads", [](R& t) { t.BlankRow("PointLoads", 5); }, ""},
        {"blank row inside LoadCases", [](R& t) { t.BlankRow("LoadCases", 4); }, ""},
        {"blank row inside Combinations", [](R& t) { t.BlankRow("Combinations", 9); }, ""},
        {"blank column inside Combinations", [](R& t) { t.BlankColumn("Combinations", 2); }, ""},
        {"blank row between two sections",
         [](R& t) {
             t.Entry("Sections", 1, 4, "6");
             const char* second[] = {"7", "7", "24", "8"};
             for (int c = 1; c <= 4; ++c) t.Entry("Sections", 3, c, second[c - 1]);
         },
         ""},
        {"blank row between two columns", [](R& t) { t.BlankRow("Columns", 2); }, ""},
        // The combinations name the load cases they stand beside.
        {"a LoadCases row deleted by hand", [](R& t) { t.DeleteRow("LoadCases", 3); },
         caseName + "LL1" + At("Combinations", 9, "A", "LL1")},
        {"the last LoadCases row deleted by hand", [](R& t) { t.DeleteRow("LoadCases", 10); },
         caseName + "OVER" + At("Combinations", 30, "A", "OVER")},
        {"case cell naming no case", [](R& t) { t.Text("Combinations", 6, 2, "GONE"); },
         caseName + "GONE" + At("Combinations", 6, "B", "GONE")},
        {"combination of no name", [](R& t) { t.Text("Combinations", 1, 4, ""); },
         "No blank entries are allowed." + At("Combinations", 1, "D", "")},
        // Factors by the combination editor's rule.
        {"factor abc", [](R& t) { t.Text("Combinations", 8, 3, "abc"); },
         factor + At("Combinations", 8, "C", "abc")},
        {"factor -1.6", [](R& t) { t.Entry("Combinations", 8, 2, "-1.6"); },
         factor + At("Combinations", 8, "B", "-1.6")},
        {"factor 0 of a case the combination leaves out",
         [](R& t) { t.Text("Combinations", 20, 2, "0"); },
         factor + At("Combinations", 20, "B", "0")},
        // Two load cases of one name.
        {"load cases LL4 and ll4", [](R& t) { t.Text("LoadCases", 3, 1, "ll4"); },
         "Load case can not be repeated." + At("LoadCases", 3, "A", "ll4")},
        {"load case of no name", [](R& t) { t.Text("LoadCases", 3, 1, " "); },
         "Blank names are not allowed." + At("LoadCases", 3, "A", " "), MsgIcon::Critical},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        Fresh();
        v.setUp(*this);
        Run(v);
    }
}
