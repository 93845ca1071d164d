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
#include "TemplateLoads.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "support/MenuRun.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// The default expected factors of every variant, one per combination in order; ExpectBalance
// requires the run to produce exactly this many analyses (four).
const std::vector<Factors> kTemplate = {kCombination1, kDlll, kDlllwld, kDlwlu};

// Each analysis's reactions against the factored loads of its combination.
void ExpectBalance(const feEngine& e, const std::vector<Factors>& combinations) {
    // An ASSERT in a void helper only returns from this helper, so the loop never indexes
    // combinations past the number of analyses.
    ASSERT_EQ(e.GetNumOfAnalysis(), static_cast<int>(combinations.size()));
    // Analyses are numbered from 1, so analysis a is checked against combinations[a - 1]; with
    // kTemplate, analysis 2 is checked against kDlll's factored loads.
    for (std::size_t a = 1; a <= combinations.size(); ++a)
        ExpectBalance(e, static_cast<int>(a), TemplateLoads(combinations[a - 1]), true);
}

// Needed because Variant's setUp takes a StoredInputRun& and Variant comes before the class.
class StoredInputRun;

// One row of the test's table: setUp edits the freshly loaded template, and refused decides which
// half of Run checks the outcome.
struct Variant {
    const char* what;
    std::function<void(StoredInputRun&)> setUp;
    std::string refused;  // the message, with the place; empty: analysed
    // Compared only on a refusal; the blank load case name is the one variant that expects
    // Critical.
    MsgIcon icon = MsgIcon::Exclamation;
    // Used only when the run is analysed; the 0.04 variant replaces it with its own copy.
    std::vector<Factors> factors = kTemplate;  // analysed: the combinations' factors
};

class StoredInputRun : public ModelTest {
protected:
    // Loads the template once here so a fixture is usable at once; the test calls Fresh again
    // before each variant.
    StoredInputRun() { Fresh(); }
    // Resets every global hook that Fresh installs, plus ResultsValid, so later tests in the same
    // binary see none of this fixture's state.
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
        // The offset source is installed after the three books are loaded.
        SetLoadOffsetSource(&TemplateLoadOffset);
        // Cleared so that Run's check for exactly one message counts only this variant's messages.
        platform.prompter.shown.clear();
        // Reset before a new KeepEngine gets a reference to it; Run then reads an empty kept as
        // "no engine was produced".
        kept.reset();
        setRunReport(std::make_unique<KeepEngine>(kept));
        setMainWindow(std::make_unique<RecordingMainWindow>());
        // Row 2, columns 1 to 4 of Combinations set to TRUE, which activates the template's four
        // combinations.
        for (int c = 1; c <= 4; ++c) Entry("Combinations", 2, c, "TRUE");
    }

    // Every helper below looks its sheet up by name, so BlankRow and BlankColumn moving cells
    // never invalidates the index.
    int Sheet(const char* name) { return project().SheetIndex(name); }
    // Goes through SetSheetCellEntry, while Text stores through SetSheetCellText; the flag
    // variants rely on this to tell the entry 1 from the text "1".
    void Entry(const char* sheet, int row, int col, const std::string& entry) {
        project().SetSheetCellEntry(Sheet(sheet), row, col, entry);
    }
    void Text(const char* sheet, int row, int col, const std::string& text) {
        project().SetSheetCellText(Sheet(sheet), row, col, text);
    }
    void Param(const char* name, const std::string& entry) { SetParam(name, entry); }
    // A number shown in a number format.
    void Formatted(const char* sheet, int row, int col, double v, const char* format) {
        project().SetSheetCellNumber(Sheet(sheet), row, col, v);
        SelectSheet(project(), sheet);
        project().SetSelectionRange(row, col, row, col);
        project().SetSelectionNumberFormat(format);
    }
    // A row of texts.
    void Texts(const char* sheet, int row, const std::vector<std::string>& texts) {
        // Fills columns from 1; a four-item vector written to row 1 lands in columns A to D.
        for (std::size_t c = 0; c < texts.size(); ++c)
            Text(sheet, row, static_cast<int>(c) + 1, texts[c]);
    }
    // A blank row before `row`, or a blank column before `col`.
    void BlankRow(const char* sheet, int row) {
        SelectSheet(project(), sheet);
        InsertRows(project(), row);
    }
    void BlankColumn(const char* sheet, int col) {
        SelectSheet(project(), sheet);
        // Inserts one column over every row up to RowLimit with a horizontal shift, so column col
        // and everything to its right moves one column right.
        project().InsertRange(1, col, project().RowLimit(), col, ShiftKind::Horizontal);
    }
    void DeleteRow(const char* sheet, int row) {
        SelectSheet(project(), sheet);
        DeleteRows(project(), row);
    }
    // Every logical flag of "LoadCases", "Combinations", "PointLoads" and "PressureLoads" stored
    // as the entries given (as a number or as a text).
    void Flags(const std::string& yes, const std::string& no, bool asText) {
        for (const char* name : {"LoadCases", "Combinations", "PointLoads", "PressureLoads"}) {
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
        // A refusal must fail with exactly one message whose text, title and icon match, and keep
        // no engine; the return skips the balance check.
        if (!v.refused.empty()) {
            EXPECT_EQ(outcome, RunOutcome::Failed);
            ASSERT_EQ(platform.prompter.shown.size(), 1u);
            EXPECT_EQ(platform.prompter.shown[0].text, v.refused);
            EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
            EXPECT_EQ(platform.prompter.shown[0].icon, v.icon);
            EXPECT_FALSE(kept);
            return;
        }
        // An analysed run must show no message, keep an engine, and balance every combination
        // against v.factors.
        ASSERT_EQ(outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        ASSERT_TRUE(kept);
        ExpectBalance(*kept, v.factors);
    }

    // Shared with the KeepEngine installed in Fresh, which fills it when a run finishes analysing.
    std::shared_ptr<feEngine> kept;
};

// At("Combinations", 2, "C", "yes") gives two newlines, then Sheet "Combinations", row 2, column
// C: "yes"; an empty value is shown as (blank) without quotes.
std::string At(const char* sheet, int row, const char* col, const std::string& value) {
    return "\n\nSheet \"" + std::string(sheet) + "\", row " + std::to_string(row) + ", column " +
           col + ": " + (value.empty() ? "(blank)" : "\"" + value + "\"");
}

}  // namespace

TEST_F(StoredInputRun, IsRefusedWithItsPlaceOrAnalysedAsItsCheckReadIt) {
    using R = StoredInputRun;
    // Message prefixes shared by several refusals below.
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
             // Fills column 4 of the first section and writes a second section in row 3, leaving
             // row 2 blank between them.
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
        {"factor 0.04 shown as 0.0", [](R& t) { t.Formatted("Combinations", 5, 2, 0.04, "0.0"); },
         "", MsgIcon::Exclamation,
         [] {
             // Expects the stored 0.04, not the shown 0.0, as Selfweight's factor in the second
             // combination (index 1).
             std::vector<Factors> f = kTemplate;
             f[1]["Selfweight"] = 0.04;
             return f;
         }()},
        // Numbers stored as texts with a decimal comma, read alike by the check and the run.
        {"sections 7,0 x 24,0 x 14,0",
         [](R& t) {
             // Every dimension stored as a text with a decimal comma in columns A to D.
             t.Texts("Sections", 1, {"7,0", "7,0", "24,0", "14,0"});
         },
         ""},
        {"point load -3,68 at 4,25",
         [](R& t) {
             t.Texts("PointLoads", 1, {"LL4", "TRUE", "-3,68", "-3,69", "4,25"});
         },
         ""},
        {"pressure -0,77 from 0,0 to 14,0",
         [](R& t) {
             t.Texts("PressureLoads", 1, {"OVER", "TRUE", "-0,77", "0,0", "14,0"});
         },
         ""},
        {"factor 1,6", [](R& t) { t.Text("Combinations", 8, 2, "1,6"); }, ""},
        {"supports at 0,5 and 13,5 in place of the springs",
         [](R& t) {
             // vSpringFlags is set to "0" before writing two support rows, and the second row uses
             // a lower-case "pinned".
             t.Param("vSpringFlags", "0");
             t.Texts("Supports", 1, {"0,5", "Pinned", "0,0", "0"});
             t.Texts("Supports", 2, {"13,5", "pinned", "0", "0,0"});
         },
         ""},
        {"point load -4,000", [](R& t) { t.Text("PointLoads", 1, 3, "-4,000"); },
         "Invalid data type." + At("PointLoads", 1, "C", "-4,000")},
        // Two load cases of one name.
        {"load cases LL4 and ll4", [](R& t) { t.Text("LoadCases", 3, 1, "ll4"); },
         "Load case can not be repeated." + At("LoadCases", 3, "A", "ll4")},
        {"load case of no name", [](R& t) { t.Text("LoadCases", 3, 1, " "); },
         "Blank names are not allowed." + At("LoadCases", 3, "A", " "), MsgIcon::Critical},
    };
    // Every variant starts from a freshly loaded template; SCOPED_TRACE tags any failure with the
    // variant's description.
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        Fresh();
        v.setUp(*this);
        Run(v);
    }
}
