// The analysis run from the project workbook to the report seam: outcomes, messages, the
// progress it reports, cancel at a step, and the statics of what it solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "TemplateLoads.h"
#include "analysis/AnalysisRun.h"
#include "analysis/GeometryFunc.h"
#include "analysis/InputCheck.h"
#include "analysis/RunReport.h"
#include "analysis/engine/SpringNotices.h"
#include "analysis/engine/feEngine.h"
#include "workbook/common/Error.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"
#include "workbook/units/ParamUnits.h"
#include "workbook/units/UnitDialogs.h"

using namespace fundara;
using namespace fundara::test;

namespace {

constexpr int kReset = -1;  // a ResetSteps in the progress record

// Records the steps and cancels at the k-th mark (1-based; 0 never).
class ScriptedProgress : public RunProgress {
public:
    void MarkStep(int step) override {
        events.push_back(step);
        ++marks;
        if (marks == cancelAtMark) cancel = true;
    }
    void ResetSteps() override { events.push_back(kReset); }
    bool CancelRequested() override { return cancel; }

    int cancelAtMark = 0;
    bool cancel = false;
    int marks = 0;
    std::vector<int> events;
};

// Records the report calls with the number of analyses the engine held at each.
class RecordingReport : public RunReport {
public:
    void GenerateReport(std::shared_ptr<feEngine> engine) override {
        calls.push_back("Generate " + std::to_string(engine->GetNumOfAnalysis()));
        kept = engine;
        if (onGenerate) onGenerate(*engine);
    }
    void UpdateReport(std::shared_ptr<feEngine> engine) override {
        calls.push_back("Update " + std::to_string(engine->GetNumOfAnalysis()));
        kept = engine;
        if (onUpdate) onUpdate(*engine);
    }
    std::vector<std::string> calls;
    std::shared_ptr<feEngine> kept;
    std::function<void(feEngine&)> onGenerate, onUpdate;
};

class RunTest : public ModelTest {
protected:
    RunTest() { Fresh(); }
    // The template project again, with a fresh report, main window and progress.
    void Fresh() {
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        LoadBuiltinBook(CalcBook(), kCalcBook);
        LoadBuiltinBook(ElementDataBook(), kElementDataBook);
        SetLoadOffsetSource(&TemplateLoadOffset);
        platform.prompter.shown.clear();
        auto r = std::make_unique<RecordingReport>();
        report = r.get();
        setRunReport(std::move(r));
        auto w = std::make_unique<RecordingMainWindow>();
        window = w.get();
        setMainWindow(std::move(w));
        progress = ScriptedProgress{};
        programState().ResultsValid = true;  // a previous run's
    }
    ~RunTest() override {
        setRunReport(nullptr);
        setMainWindow(nullptr);
        programState().ResultsValid = false;
    }

public:
    // Set-ups for the table of outcomes.
    void SetParameter(const char* name, const std::string& entry) { SetParam(name, entry); }
    // A named parameter stored as a text, whatever it reads as.
    void SetParameterText(const char* name, const std::string& text) {
        const auto [sheet, range] = project().ResolveRange(name);
        project().SetSheetCellText(sheet, range.r1, range.c1, text);
    }
    void SetEntry(const char* sheet, int row, int col, const std::string& entry) {
        project().SetSheetCellEntry(project().SheetIndex(sheet), row, col, entry);
    }
    // Row 2 of every combination.
    void SetCombinationsActive(std::vector<bool> active) {
        Book& p = project();
        const int s = p.SheetIndex("Combinations");
        for (std::size_t i = 0; i < active.size(); ++i)
            p.SetSheetCellEntry(s, 2, static_cast<int>(i) + 1, active[i] ? "TRUE" : "FALSE");
    }

protected:
    RecordingReport* report;
    RecordingMainWindow* window;
    ScriptedProgress progress;
};

// --- Outcomes on the template project -------------------------------------------------------

struct Box {
    std::string text;
    MsgIcon icon;
};

struct OutcomeCase {
    const char* name;
    std::function<void(RunTest&)> setUp;
    std::function<void(RecordingReport&)> report;  // adds behaviour to the report
    int cancelAtMark;
    RunOutcome outcome;
    std::vector<Box> boxes;
    std::vector<std::string> reportCalls;
    std::vector<int> events;  // empty: not checked
};

const std::string kModelError = "An error occur during modeling. Check model.";
const std::string kNoActive =
    "There are no active LOAD COMBINATIONS with Active LOAD CASES to be proccessed. Analysis "
    "stopped.";
const std::string kNoSupports =
    "Springs can NOT be removed without adding\nat least two (2) supports.";

namespace run {
// Where a refused value lies, as the run's message names it after the dialog's message.
std::string Where(const char* sheet, int row, const std::string& rest) {
    return "\n\nSheet \"" + std::string(sheet) + "\", row " + std::to_string(row) + rest;
}
// A named parameter of "Parameters".
std::string Where(const char* name, const std::string& value) {
    const int row = RurururDataBook().ResolveRange(name).second.r1;
    return Where("Parameters", row, ": " + std::string(name) + " = \"" + value + "\"");
}
}  // namespace run

// Marks of a run on the template up to the report: 5 + 8 per combination + 1.
std::vector<int> TemplateRunEvents() {
    std::vector<int> e = {kReset, 0, 1, 2, 3, 4};
    for (int c = 0; c < 2; ++c) {
        for (int s = 5; s <= 12; ++s) e.push_back(s);
        e.push_back(kReset);
    }
    e.push_back(12);
    return e;
}

std::vector<int> Prefix(std::vector<int> all, std::size_t n) {
    all.resize(n);
    return all;
}

TEST_F(RunTest, OutcomesOnTheTemplate) {
    const OutcomeCase cases[] = {
        OutcomeCase{"AsShipped",
                    nullptr,
                    nullptr,
                    0,
                    RunOutcome::Succeeded,
                    {},
                    {"Generate 2"},
                    TemplateRunEvents()},
        OutcomeCase{"UnfactoredPass",
                    [](RunTest& run) { run.SetParameter("vReportWhat", "4947"); },
                    nullptr,
                    0,
                    RunOutcome::Succeeded,
                    {},
                    {"Generate 2", "Update 4"},
                    TemplateRunEvents()},
        OutcomeCase{"AllCombinationsInactive",
                    [](RunTest& run) {
                        run.SetCombinationsActive({false, false, false, false});
                    },
                    nullptr,
                    0,
                    RunOutcome::NoActiveCombination,
                    {{kNoActive, MsgIcon::Critical}},
                    {},
                    {kReset, 0, 1, 2, 3}},
        // Past the end by less than the single precision the load editors compare in: their
        // check passes it, and the load is built on the end.
        OutcomeCase{"PointLoadJustPastTheEnd",
                    [](RunTest& run) { run.SetEntry("PointLoads", 1, 5, "14.0000001"); },
                    nullptr,
                    0,
                    RunOutcome::Succeeded,
                    {},
                    {"Generate 2"},
                    TemplateRunEvents()},
        // The model cannot take it: the run names the cover.
        OutcomeCase{
            "SectionAsThinAsTheCover",
            [](RunTest& run) { run.SetEntry("Sections", 1, 3, "3"); },
            nullptr,
            0,
            RunOutcome::Failed,
            {{std::string(kUnanalysableText) + run::Where("vCover", "3"), MsgIcon::Exclamation}},
            {},
            {kReset, 0, 1}},
        OutcomeCase{"NoSpringsNoSupports",
                    [](RunTest& run) { run.SetParameter("vSpringFlags", "0"); },
                    nullptr,
                    0,
                    RunOutcome::Failed,
                    {{kNoSupports + run::Where("vSpringFlags", "0"), MsgIcon::Critical}},
                    {},
                    {kReset, 0}},
        OutcomeCase{"ReportFails",
                    nullptr,
                    [](RecordingReport& r) {
                        r.onGenerate = [](feEngine&) {
                            mainWindow().SetRedesignEnabled(true);  // the steel sheets were built
                            throw FundaraError("a report section failed");
                        };
                    },
                    0,
                    RunOutcome::Failed,
                    {{kModelError, MsgIcon::Exclamation}},
                    {"Generate 2"},
                    {}},
        OutcomeCase{"EngineStoppedByTheReport",
                    [](RunTest& run) { run.SetParameter("vReportWhat", "4947"); },
                    [](RecordingReport& r) { r.onGenerate = [](feEngine& e) { e.StopEngine(); }; },
                    0,
                    RunOutcome::Succeeded,
                    {{kModelError, MsgIcon::Exclamation}},
                    {"Generate 2"},
                    {}},
        // The unfactored columns cannot be added: the factored report stands.
        OutcomeCase{"UnfactoredReportFails",
                    [](RunTest& run) { run.SetParameter("vReportWhat", "4947"); },
                    [](RecordingReport& r) {
                        r.onUpdate = [](feEngine&) {
                            throw FundaraError("the unfactored columns failed");
                        };
                    },
                    0,
                    RunOutcome::Succeeded,
                    {{kModelError, MsgIcon::Exclamation}},
                    {"Generate 2", "Update 4"},
                    TemplateRunEvents()},
        OutcomeCase{"CancelAtTheFirstSolve",
                    nullptr,
                    nullptr,
                    8,
                    RunOutcome::Cancelled,
                    {},
                    {},
                    Prefix(TemplateRunEvents(), 9)},
        OutcomeCase{"CancelAtTheLastMark",
                    nullptr,
                    nullptr,
                    22,
                    RunOutcome::Cancelled,
                    {},
                    {},
                    TemplateRunEvents()},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.setUp) c.setUp(*this);
        if (c.report) c.report(*report);
        progress.cancelAtMark = c.cancelAtMark;

        const RunOutcome outcome = RunAnalysis(progress);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(platform.prompter.shown.size(), c.boxes.size());
        for (std::size_t k = 0; k < std::min(c.boxes.size(), platform.prompter.shown.size()); ++k) {
            EXPECT_EQ(platform.prompter.shown[k].text, c.boxes[k].text);
            EXPECT_EQ(platform.prompter.shown[k].icon, c.boxes[k].icon);
            EXPECT_EQ(platform.prompter.shown[k].title, "Fundara");
        }
        EXPECT_EQ(report->calls, c.reportCalls);
        const bool success = c.outcome == RunOutcome::Succeeded;
        EXPECT_EQ(programState().ResultsValid, success);
        if (!c.events.empty()) {
            EXPECT_EQ(progress.events, c.events);
        }
        if (c.outcome == RunOutcome::Failed || c.outcome == RunOutcome::Cancelled) {
            EXPECT_FALSE(window->redesignEnabled);
            EXPECT_FALSE(window->reportChecked);
        }
        if (success) {
            EXPECT_TRUE(window->reportChecked);
        }
        if (c.cancelAtMark > 0) {
            EXPECT_EQ(progress.marks, c.cancelAtMark) << "marks after the cancel";
        }
    }
}

// Stored input that its dialogs refuse on OK is refused before anything is read for the model,
// with the dialog's message, title and icon and where the value lies; the run ends as a failed
// run does. Each material value breaks the Material Properties dialog's rules.
TEST_F(RunTest, StoredInputTheDialogsRefuseIsNotAnalysed) {
    const std::string mismatch = "  Type mismatch  ",
                      positive = "Valid value must be greater than 0";
    const std::string rangeTitle = " Range Error    ";
    struct Value {
        const char* entry;  // as a file gives it (a cell holds no NaN number: a file's NaN
                            // reads as its text)
        const char* shown;
        bool inRange;  // a number the rule ">0" refuses
    };
    const Value values[] = {{"abc", "abc", false},
                            {"-0", "0", true},
                            {"NaN", "NaN", false},
                            {"-1", "-1", true},
                            {"1E+308", "1E+308", false}};
    struct Case {
        std::string what;
        std::function<void(RunTest&)> setUp;
        std::string text;
        std::string title;
        MsgIcon icon;
    };
    std::vector<Case> cases;
    for (const char* name : {"vDensity", "vEs", "vFc", "vFy", "vKs"})
        for (const Value& v : values) {
            const bool subgrade = std::string(name) == "vKs";
            if (subgrade && v.inRange) continue;  // no rule: any number passes the dialog
            cases.push_back({std::string(name) + " " + v.shown,
                             [name, v](RunTest& run) { run.SetParameter(name, v.entry); },
                             (v.inRange ? positive : mismatch) + run::Where(name, v.shown),
                             v.inRange ? rangeTitle : "Fundara", MsgIcon::Critical});
        }
    cases.push_back({"ACI moment factor 0",
                     [](RunTest& run) { run.SetParameter("vMomentRF", "0"); },
                     positive + run::Where("vMomentRF", "0"), rangeTitle, MsgIcon::Critical});
    cases.push_back(
        {"section with an empty field",
         [](RunTest& run) {
             run.SetEntry("Sections", 2, 1, "7");
             run.SetEntry("Sections", 2, 2, "7");
             run.SetEntry("Sections", 2, 4, "3");
         },
         "Record with empty field not allowed." + run::Where("Sections", 2, ", column C: (blank)"),
         "Fundara", MsgIcon::Exclamation});
    cases.push_back({"support of no type",
                     [](RunTest& run) {
                         run.SetEntry("Supports", 1, 1, "5");
                         run.SetEntry("Supports", 1, 2, "Roller");
                     },
                     "Invalid support type." + run::Where("Supports", 1, ", column B: \"Roller\""),
                     "Fundara", MsgIcon::Exclamation});
    cases.push_back(
        {"supports at one x",
         [](RunTest& run) {
             run.SetEntry("Supports", 1, 1, "5");
             run.SetEntry("Supports", 1, 2, "Pinned");
             run.SetEntry("Supports", 2, 1, "5.000001");
             run.SetEntry("Supports", 2, 2, "Fixed");
         },
         "Repeated X coordinates are not allowed." + run::Where("Supports", 1, ": \"5\""),
         "Fundara", MsgIcon::Exclamation});
    cases.push_back({"column wider than the rururur",
                     [](RunTest& run) { run.SetEntry("Columns", 2, 1, "100"); },
                     "Column width can't be larger than rururur width." +
                         run::Where("Columns", 2, ", column A: \"100\""),
                     "Fundara", MsgIcon::Exclamation});
    cases.push_back(
        {"columns at one Xo", [](RunTest& run) { run.SetEntry("Columns", 2, 3, "4.250001"); },
         "Xo dimension can not be repeated." + run::Where("Columns", 1, ", column C: \"4.25\""),
         "Fundara", MsgIcon::Exclamation});
    cases.push_back(
        {"interval spacing under a foot",
         [](RunTest& run) { run.SetParameter("vIntervalSpacing", "0.5"); },
         "Valid values are numbers from 1.000 to 14.000" + run::Where("vIntervalSpacing", "0.5"),
         rangeTitle, MsgIcon::Critical});
    // A logical or the text TRUE is no spacing (the model converts the stored text): each is
    // refused as the dialog refuses 0.
    for (const bool asText : {false, true})
        for (const char* flag : {"TRUE", "FALSE"})
            cases.push_back(
                {std::string("interval spacing ") + (asText ? "text " : "logical ") + flag,
                 [asText, flag](RunTest& run) {
                     if (asText) {
                         run.SetParameterText("vIntervalSpacing", flag);
                         return;
                     }
                     run.SetParameter("vIntervalSpacing", flag);
                     const auto [sheet, range] = RurururDataBook().ResolveRange("vIntervalSpacing");
                     EXPECT_TRUE(
                         RurururDataBook().SheetValue(sheet, range.r1, range.c1).IsLogical());
                 },
                 "Valid values are numbers from 1.000 to 14.000" +
                     run::Where("vIntervalSpacing", flag),
                 rangeTitle, MsgIcon::Critical});
    cases.push_back({"location at the end, locations enabled",
                     [](RunTest& run) {
                         run.SetParameter("vEnableLocations", "1");
                         run.SetEntry("Intervals", 3, 1, "14");
                     },
                     "Valid values are numbers from 0.000 to 14.000" +
                         run::Where("Intervals", 3, ", column A: \"14\""),
                     rangeTitle, MsgIcon::Critical});
    cases.push_back({"removed range not a number",
                     [](RunTest& run) {
                         run.SetEntry("Removed Springs", 1, 1, "1");
                         run.SetEntry("Removed Springs", 1, 2, "2");
                         run.SetEntry("Removed Springs", 2, 1, "abc");
                         run.SetEntry("Removed Springs", 2, 2, "3");
                     },
                     "Invalid data type." + run::Where("Removed Springs", 2, ", column A: \"abc\""),
                     "Fundara", MsgIcon::Exclamation});
    cases.push_back(
        {"90 load cases",
         [](RunTest& run) {
             for (int r = 2; r <= 90; ++r) {
                 run.SetEntry("LoadCases", r, 1, "C" + std::to_string(r));
                 run.SetEntry("LoadCases", r, 2, "TRUE");
             }
         },
         "You exceeded max number of load cases." + run::Where("LoadCases", 86, ": \"C86\""),
         "Fundara", MsgIcon::Critical});
    cases.push_back({"256 combinations",
                     [](RunTest& run) {
                         for (int c = 1; c <= 256; ++c)
                             run.SetEntry("Combinations", 1, c, "K" + std::to_string(c));
                     },
                     "More than 255 load combinations are not allowed." +
                         run::Where("Combinations", 1, ", column IV: \"K256\""),
                     "Fundara", MsgIcon::Critical});
    cases.push_back({"point load beyond the end",
                     [](RunTest& run) { run.SetEntry("PointLoads", 7, 5, "14.01"); },
                     "Distance Xo must be less than total length of rururur." +
                         run::Where("PointLoads", 7, ", column E: \"14.01\""),
                     "Fundara", MsgIcon::Exclamation});
    cases.push_back(
        {"point load of no case, past a blank row",
         [](RunTest& run) {
             for (int c = 1; c <= 5; ++c) run.SetEntry("PointLoads", 8, c, "");
             run.SetEntry("PointLoads", 9, 1, "Wind");
             run.SetEntry("PointLoads", 9, 2, "TRUE");
             run.SetEntry("PointLoads", 9, 3, "-1");
             run.SetEntry("PointLoads", 9, 4, "0");
             run.SetEntry("PointLoads", 9, 5, "2");
         },
         "Invalid load case name : Wind" + run::Where("PointLoads", 9, ", column A: \"Wind\""),
         "Fundara", MsgIcon::Exclamation});
    cases.push_back({"pressure flag no flag",
                     [](RunTest& run) { run.SetEntry("PressureLoads", 1, 2, "yes"); },
                     "Invalid data type." + run::Where("PressureLoads", 1, ", column B: \"yes\""),
                     "Fundara", MsgIcon::Exclamation});
    cases.push_back({"trapezoid ending before it starts, in inches",
                     [](RunTest& run) {
                         SetParamUnit(RurururDataBook(), "Trapezoidal Load Distance (a & b)", "in");
                         const char* load[] = {"over", "TRUE", "-1", "-2", "60", "48"};
                         for (int c = 1; c <= 6; ++c)
                             run.SetEntry("TrapezoidalLoads", 1, c, load[c - 1]);
                     },
                     "Distance (a) must be less than distance (b)." +
                         run::Where("TrapezoidalLoads", 1, ", column E: \"60\""),
                     "Fundara", MsgIcon::Exclamation});
    cases.push_back({"trapezoid past the end, in inches",
                     [](RunTest& run) {
                         SetParamUnit(RurururDataBook(), "Trapezoidal Load Distance (a & b)", "in");
                         const char* load[] = {"over", "TRUE", "-1", "-2", "48", "169"};
                         for (int c = 1; c <= 6; ++c)
                             run.SetEntry("TrapezoidalLoads", 1, c, load[c - 1]);
                     },
                     "Distance (a) or (b) must be less than rururur total length." +
                         run::Where("TrapezoidalLoads", 1, ", column F: \"169\""),
                     "Fundara", MsgIcon::Exclamation});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        window->redesignEnabled = true;  // a previous run's
        c.setUp(*this);
        EXPECT_EQ(RunAnalysis(progress), RunOutcome::Failed);
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, c.text);
        EXPECT_EQ(platform.prompter.shown[0].title, c.title);
        EXPECT_EQ(platform.prompter.shown[0].icon, c.icon);
        EXPECT_TRUE(report->calls.empty());
        EXPECT_FALSE(programState().ResultsValid);
        EXPECT_FALSE(window->redesignEnabled);
        EXPECT_FALSE(window->reportChecked);
        EXPECT_EQ(progress.events, (std::vector<int>{kReset, 0}));
    }
}

// A programming error is no model error: it leaves the run for the event boundary without the
// model-error message, and the run's state is reset on the way.
TEST_F(RunTest, AProgrammingErrorReachesTheCallerWithTheStateReset) {
    Fresh();
    report->onGenerate = [](feEngine&) {
        mainWindow().SetRedesignEnabled(true);
        mainWindow().SetReportChecked(true);
        throw std::logic_error("a report section indexed past its table");
    };
    EXPECT_THROW(RunAnalysis(progress), std::logic_error);
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_FALSE(programState().ResultsValid);
    EXPECT_FALSE(window->redesignEnabled);
    EXPECT_FALSE(window->reportChecked);
}

// --- Statics of the solved analyses ---------------------------------------------------------

TEST_F(RunTest, FactoredAndUnfactoredAnalysesBalanceTheirLoads) {
    SetParam("vReportWhat", "4947");
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    ASSERT_TRUE(report->kept);
    EXPECT_EQ(report->kept.use_count(), 1) << "the run let go of its engine";
    const std::shared_ptr<feEngine> e = report->kept;
    ASSERT_EQ(e->GetNumOfAnalysis(), 4);
    ExpectBalance(*e, 1, TemplateLoads(kDlll), true);
    ExpectBalance(*e, 2, TemplateLoads(kDlllwld), true);
    ExpectBalance(*e, 3, TemplateLoads(Unfactored(kDlll)), false);
    ExpectBalance(*e, 4, TemplateLoads(Unfactored(kDlllwld)), false);
    // Unlabelled tables in the unfactored pass: X-Trans, Y-Trans, Z-Rot.
    const auto rows = TableRows(e->Displacements(3));
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0].size(), 3u);
}

// A trapezoid of DL4 from 1 to 13 ft, -1.5 kip/ft at its end, whatever its start intensity
// (subnormal, zero, tiny): the reactions of each analysis balance its factored loads, the
// loads built where they are stored.
TEST_F(RunTest, ATrapezoidOfAnyStartIntensityBalancesItsFactoredLoads) {
    for (const double wa : {1e-310, 1e-320, -1e-320, 0.0, 1e-300}) {
        SCOPED_TRACE(wa);
        Fresh();
        SetLoadOffsetSource(nullptr);
        SetParam("vReportWhat", "851");
        const int sheet = project().SheetIndex("TrapezoidalLoads");
        project().SetSheetCellEntry(sheet, 1, 1, "DL4");
        project().SetSheetCellEntry(sheet, 1, 2, "TRUE");
        project().SetSheetCellNumber(sheet, 1, 3, wa);
        project().SetSheetCellNumber(sheet, 1, 4, -1.5);
        project().SetSheetCellNumber(sheet, 1, 5, 1);
        project().SetSheetCellNumber(sheet, 1, 6, 13);
        ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        const std::shared_ptr<feEngine> e = report->kept;
        ASSERT_EQ(e->GetNumOfAnalysis(), 2);
        int analysis = 0;
        for (const Factors& f : {kDlll, kDlllwld}) {
            Total loads = TemplateLoads(f, 0, 0);
            // The triangle -1.5 kip/ft at 13 ft over 12 ft: 9 kip at 9 ft; wa's part is nothing.
            loads.force += f.at("DL4") * -9;
            loads.moment += f.at("DL4") * -9 * 9;
            ExpectBalance(*e, ++analysis, loads, true);
        }
    }
}

// A positive point moment acts clockwise, as the wizard and the Point Loads picture state: a
// 10 ft strip on springs carrying only Mo = +100 kip-ft at x = 3.5 ft (no self weight) is held
// by reactions of no net force whose moment about x = 0 is +100 kip-ft counterclockwise, so
// the applied moment is 100 kip-ft clockwise.
TEST_F(RunTest, APositivePointMomentIsClockwise) {
    SetLoadOffsetSource(nullptr);
    BareModel({{"4", "4", "24", "10"}}, 1);
    SetParam("vSpringFlags", "1");  // springs, none released
    SetRows("LoadCases", {{"Selfweight", "FALSE"}, {"M", "TRUE"}});
    SetRows("PointLoads", {{"M", "TRUE", "0", "100", "3.5"}});
    SetRows("Combinations",
            {{"MOMENT"}, {"TRUE"}, {"Selfweight"}, {"FALSE"}, {"1"}, {"M"}, {"TRUE"}, {"1"}});
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(platform.prompter.shown.empty());
    const std::shared_ptr<feEngine> e = report->kept;
    ASSERT_EQ(e->GetNumOfAnalysis(), 1);
    const std::vector<double> x = TableColumn(e->GetX(), 1);
    const std::vector<double> ry = TableColumn(e->Reactions(1), 3);
    const std::vector<double> rz = TableColumn(e->Reactions(1), 4);
    ASSERT_EQ(ry.size(), x.size());
    double force = 0, moment = 0;  // counterclockwise positive
    for (std::size_t k = 0; k < x.size(); ++k) {
        force += ry[k];
        moment += x[k] * ry[k] + rz[k];
    }
    EXPECT_NEAR(force, 0, 1e-9);
    EXPECT_NEAR(moment, 100, 1e-9);
}

// A 5 ft footing on springs at every node but x = 2 and 3 ft (a removed range), release on:
// combination 1 lifts it (upward 10 per ft) and stops unstable; combination 2 (the same load
// downward) is solved as in a run without combination 1, to the last digit.
TEST_F(RunTest, AnUpliftCombinationStopsUnstableAndTheNextIsSolvedAsWithoutIt) {
    auto footing = [this](bool upliftActive) {
        Fresh();
        UpliftFooting(upliftActive);
        SetRows("Columns", {});  // the template's stand beyond the footing: the run refuses them
    };
    // The analyses the engine reports unstable.
    class Recorder : public SpringNotices {
    public:
        explicit Recorder(std::vector<std::int32_t>& seen) : seen_(seen) {}
        void SpringsRemoved() override {}
        void Unstable(std::int32_t analysis) override { seen_.push_back(analysis); }
        void ClearDontShowAgain() override {}

    private:
        std::vector<std::int32_t>& seen_;
    };
    std::vector<std::int32_t> unstable;
    setSpringNotices(std::make_unique<Recorder>(unstable));
    struct Restore {
        ~Restore() { setSpringNotices(nullptr); }
    } restore;
    footing(true);
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(platform.prompter.shown.empty());
    const std::shared_ptr<feEngine> both = report->kept;
    EXPECT_EQ(unstable, (std::vector<std::int32_t>{1}));
    ASSERT_EQ(both->GetNumOfAnalysis(), 2);
    EXPECT_TRUE(both->IsUnstable(1));
    EXPECT_FALSE(both->IsUnstable(2));

    footing(false);
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    const std::shared_ptr<feEngine> alone = report->kept;
    ASSERT_EQ(alone->GetNumOfAnalysis(), 1);
    EXPECT_FALSE(alone->IsUnstable(1));
    EXPECT_EQ(both->Displacements(2), alone->Displacements(1));
    EXPECT_EQ(both->MemberForces(2), alone->MemberForces(1));
    EXPECT_EQ(both->Reactions(2), alone->Reactions(1));
    EXPECT_EQ(both->Pressures(2), alone->Pressures(1));
    EXPECT_EQ(both->GetSummary(2), alone->GetSummary(1));
    // Only the four nodes on springs carry the load: none at x = 2 and 3.
    const std::vector<double> ry = TableColumn(alone->Reactions(1), 3);
    ASSERT_EQ(ry.size(), 6u);
    EXPECT_NEAR(ry[2], 0, 1e-9);
    EXPECT_NEAR(ry[3], 0, 1e-9);
    EXPECT_GT(ry[0] + ry[1] + ry[4] + ry[5], 0);
}

// The unstable notice names what stopped: a combination by its number and name, an analysis of
// the unfactored pass by the combination it repeats without factors, not by the engine's index
// (5 and 7 here). The template's four combinations with WLD1 at +300 kip: COMBINATION 1 and
// DLLLWLD lift the strip, factored and unfactored.
TEST_F(RunTest, TheUnstableNoticeNamesTheCombination) {
    class Recorder : public SpringNotices {
    public:
        void SpringsRemoved() override {}
        void Unstable(std::int32_t analysis) override {
            lines.push_back(UnstableNoticeLine(analysis));
        }
        void ClearDontShowAgain() override {}
        std::vector<std::string> lines;
    };
    auto owned = std::make_unique<Recorder>();
    Recorder& notices = *owned;
    setSpringNotices(std::move(owned));
    struct Restore {
        ~Restore() { setSpringNotices(nullptr); }
    } restore;
    SetCombinationsActive({true, true, true, true});
    SetEntry("PointLoads", 6, 3, "300");
    SetParameter("vReportWhat", "8191");
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_EQ(notices.lines, (std::vector<std::string>{
                                 "Load Combination No : 1 (COMBINATION 1)",
                                 "Load Combination No : 3 (DLLLWLD)",
                                 "Load Combination No : 1 (COMBINATION 1), unfactored",
                                 "Load Combination No : 3 (DLLLWLD), unfactored",
                             }));
    const std::shared_ptr<feEngine> e = report->kept;
    ASSERT_EQ(e->GetNumOfAnalysis(), 8);
    for (int a = 1; a <= 8; ++a)
        EXPECT_EQ(e->IsUnstable(a), a == 1 || a == 3 || a == 5 || a == 7) << a;
    // Outside a run the notice names the engine's index.
    EXPECT_EQ(UnstableNoticeLine(5), "Load Combination No : 5");

    // An inactive combination before them: the numbers count the active ones, as the
    // analyses and the design sheets do.
    notices.lines.clear();
    SetCombinationsActive({false, true, true, false});
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_EQ(notices.lines, (std::vector<std::string>{
                                 "Load Combination No : 2 (DLLLWLD)",
                                 "Load Combination No : 2 (DLLLWLD), unfactored",
                             }));
}

// An inactive combination between two active ones keeps its columns but gets no analysis.
TEST_F(RunTest, AnalysesFollowTheActiveCombinationsInColumnOrder) {
    SetCombinationsActive({true, false, true, false});
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    const std::shared_ptr<feEngine> e = report->kept;
    ASSERT_EQ(e->GetNumOfAnalysis(), 2);
    ExpectBalance(*e, 1, TemplateLoads(kCombination1), true);
    ExpectBalance(*e, 2, TemplateLoads(kDlllwld), true);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A failing step of the progress display is no failure of the run.
TEST_F(RunTest, ProgressFailuresAreIgnored) {
    class Throwing : public RunProgress {
    public:
        void MarkStep(int) override { throw FundaraError("no window"); }
        void ResetSteps() override {}
        bool CancelRequested() override { return false; }
    } throwing;
    EXPECT_EQ(RunAnalysis(throwing), RunOutcome::Succeeded);
    EXPECT_TRUE(programState().ResultsValid);
}

// --- Positions as the run reads them ------------------------------------------------------

// Four sections 7 ft wide and 24 in thick, 11.5, 3, 7 and 13 ft long, interval spacing 1.5 ft,
// springs on, self weight only (the template's columns stay): switched to SI units with
// automatic conversion, it is the same model (x in m = x in ft x 0.3048) and every reaction in
// kN is the one in kip x 4.448222; both balance the self weight 2 x 7 x 0.15 x 34.5 kip.
TEST_F(RunTest, AProjectSwitchedToSIUnitsRunsAsInUSUnits) {
    SetRows("Sections", {{"7", "7", "24", "11.5"},
                         {"7", "7", "24", "3"},
                         {"7", "7", "24", "7"},
                         {"7", "7", "24", "13"}});
    SetParam("vIntervalSpacing", "1.5");
    SetRows("PointLoads", {});
    SetRows("PressureLoads", {});
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    const std::shared_ptr<feEngine> us = report->kept;

    UnitsOfMeasurement units(project());
    units.Load();
    ASSERT_TRUE(units.ChooseSystem(1));
    units.Store();
    ASSERT_EQ(GetCellInt(project(), "vSystem"), 1);
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(platform.prompter.shown.empty());
    const std::shared_ptr<feEngine> si = report->kept;

    const std::vector<double> xUs = TableColumn(us->GetX(), 1), xSi = TableColumn(si->GetX(), 1);
    ASSERT_EQ(xSi.size(), xUs.size());
    for (std::size_t i = 0; i < xUs.size(); ++i) EXPECT_NEAR(xSi[i], xUs[i] * 0.3048, 1e-9) << i;
    ASSERT_EQ(si->GetNumOfAnalysis(), us->GetNumOfAnalysis());
    const double weight = 2 * 7 * 0.15 * 34.5;
    for (int a = 1; a <= us->GetNumOfAnalysis(); ++a) {
        SCOPED_TRACE(a);
        const std::vector<double> rUs = TableColumn(us->Reactions(a), 3),
                                  rSi = TableColumn(si->Reactions(a), 3);
        ASSERT_EQ(rSi.size(), rUs.size());
        double sum = 0;
        for (std::size_t i = 0; i < rUs.size(); ++i) {
            EXPECT_NEAR(rSi[i], rUs[i] * 4.448222, 1e-5 * std::fabs(rUs[i]) + 1e-9) << i;
            sum += rUs[i];
        }
        EXPECT_NEAR(sum, weight, 1e-9 * weight);
    }
}

// A location of interest stored as the text 1,5 is the node at 1.5 ft the check read.
TEST_F(RunTest, ALocationStoredAsTextWithADecimalCommaIsANode) {
    SetParam("vEnableLocations", "1");
    project().SetSheetCellText(project().SheetIndex("Intervals"), 1, 1, "1,5");
    ASSERT_EQ(RunAnalysis(progress), RunOutcome::Succeeded);
    EXPECT_TRUE(platform.prompter.shown.empty());
    const std::vector<double> x = TableColumn(report->kept->GetX(), 1);
    EXPECT_NE(std::find(x.begin(), x.end(), 1.5), x.end());
}

// --- A large model ----------------------------------------------------------------------------

// One section 1,000 ft x 6 ft x 24 in, nodes every 0.5 ft (2,001 nodes: the interval points
// every foot, the least spacing the intervals dialog takes, and a location of interest between
// each two), three load cases and 50 active combinations; cancelled at mark 7 of combination 25.
TEST_F(RunTest, LargeModelCancelsAtTheStepAsked) {
    BareModel({{"6", "6", "24", "1000"}}, 1);
    std::vector<Row> halves;
    for (int k = 0; k < 1000; ++k) halves.push_back({N(k + 0.5)});
    SetRows("Intervals", halves);
    SetParam("vEnableLocations", "1");
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"D", "TRUE"}, {"L", "TRUE"}});
    SetRows("PointLoads", {{"D", "TRUE", "-40", "0", "250"}, {"L", "TRUE", "-25", "5", "750.25"}});
    SetRows("UniformLoads",
            {{"D", "TRUE", "-1.5", "0", "1000"}, {"L", "TRUE", "-0.5", "100", "900"}});
    SetRows("PressureLoads", {});
    SetRows("TrapezoidalLoads", {});
    Book& p = project();
    ASSERT_TRUE(SelectSheet(p, "Combinations"));
    ClearSheet(p, ClearKind::Contents);
    const int s = p.SheetIndex("Combinations");
    const char* cases[] = {"Selfweight", "D", "L"};
    for (int i = 1; i <= 50; ++i) {
        p.SetSheetCellEntry(s, 1, i, "C" + std::to_string(i));
        p.SetSheetCellEntry(s, 2, i, "TRUE");
        for (int k = 1; k <= 3; ++k) {
            p.SetSheetCellEntry(s, 3 * k, i, cases[k - 1]);
            p.SetSheetCellEntry(s, 3 * k + 1, i, "TRUE");
            p.SetSheetCellEntry(s, 3 * k + 2, i, N(1 + 0.01 * i * k));
        }
    }
    progress.cancelAtMark = 5 + 8 * 24 + 3;
    EXPECT_EQ(RunAnalysis(progress), RunOutcome::Cancelled);
    EXPECT_EQ(progress.marks, 200);
    EXPECT_EQ(progress.events.back(), 7);
    EXPECT_EQ(std::count(progress.events.begin(), progress.events.end(), kReset), 25);
    EXPECT_EQ(NodeCount(), 2001);
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_TRUE(report->calls.empty());
    EXPECT_FALSE(programState().ResultsValid);
}

}  // namespace
