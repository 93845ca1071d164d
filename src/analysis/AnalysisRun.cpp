#include "analysis/AnalysisRun.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/InputCheck.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/RunReport.h"
#include "analysis/engine/SpringNotices.h"
#include "analysis/engine/feEngine.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

const char* const kTitle = "Fundara";
const char* const kNoActiveCombinationText =
    "There are no active LOAD COMBINATIONS with Active LOAD CASES to be proccessed."
    " Analysis stopped.";
const char* const kModelErrorText = "An error occur during modeling. Check model.";

// Thrown at a step when the user cancelled; not a std::exception, so only the run's own
// handler catches it.
struct CancelledAtStep {};

class AnalysisRun {
public:
    explicit AnalysisRun(RunProgress& progress) : progress_(progress) {}

    RunOutcome Execute() {
        programState().ResultsValid = false;
        // Whatever leaves by an exception (a programming error on its way to the event
        // boundary) ends the run as a failure.
        RunOutcome outcome = RunOutcome::Failed;
        const StoppedRunGuard guard(outcome);
        try {
            outcome = Solve();
        } catch (const CancelledAtStep&) {
            outcome = RunOutcome::Cancelled;
        } catch (const FundaraError&) {  // a model the run cannot analyse
            if (progress_.CancelRequested()) {
                outcome = RunOutcome::Cancelled;
            } else {
                ShowModelError();
                outcome = RunOutcome::Failed;
            }
        }
        if (outcome == RunOutcome::Succeeded) {
            programState().ResultsValid = true;
            mainWindow().SetReportChecked(true);
        }
        return outcome;
    }

private:
    // A run that fails or is cancelled, however it leaves, leaves nothing that reads as a
    // report of it.
    class StoppedRunGuard {
    public:
        explicit StoppedRunGuard(const RunOutcome& outcome) : outcome_(outcome) {}
        StoppedRunGuard(const StoppedRunGuard&) = delete;
        StoppedRunGuard& operator=(const StoppedRunGuard&) = delete;
        ~StoppedRunGuard() {
            if (outcome_ != RunOutcome::Failed && outcome_ != RunOutcome::Cancelled) return;
            programState().ResultsValid = false;
            mainWindow().SetReportChecked(false);
            mainWindow().SetRedesignEnabled(false);
        }

    private:
        const RunOutcome& outcome_;
    };

    // A model the run could not analyse: the stored value that explains it, where one does.
    static void ShowModelError() {
        if (const std::optional<InputFault> f = UnanalysableValue(RurururDataBook()))
            MsgBox(InputFaultText(*f), f->fault.icon, f->fault.title);
        else
            MsgBox(kModelErrorText, MsgIcon::Exclamation, kTitle);
    }

    void Mark(int step) {
        try {
            progress_.MarkStep(step);
        } catch (const FundaraError&) {
            // The progress display is no part of the results.
        }
        if (progress_.CancelRequested()) throw CancelledAtStep{};
    }

    RunOutcome Solve() {
        Book& project = RurururDataBook();
        // The run's own reference; the report keeps another. Released when the run returns,
        // never during an engine call.
        const auto engine = std::make_shared<feEngine>();
        feEngine& e = *engine;
        // The long steps (the element table, the report) yield as they go.
        ReportYieldScope yielding([this] { YieldInReport(); });
        progress_.ResetSteps();
        Mark(kStepGeneratingNodes);

        // Stored input its dialogs would refuse, or sections the model cannot be built from,
        // is not analysed: the message, and where.
        std::optional<InputFault> fault = FirstInputFault(project);
        if (!fault) fault = UnanalysableSections(project);
        if (fault) {
            MsgBox(InputFaultText(*fault), fault->fault.icon, fault->fault.title);
            return RunOutcome::Failed;
        }
        InputEngineSettings(e, project);

        CheckLocations();  // warns only
        e.Nodes(BuildNodeCoordinates());
        Mark(kStepGeneratingElements);

        e.Elements(BuildElementTable());
        e.Areas(GetElementAreas());
        e.Inertias(GetElementInertias());
        Mark(kStepGeneratingSoilSprings);

        e.Restraints(BuildRestraints());
        e.Springs(BuildSprings());
        e.pjArea(BuildNodeContactAreas());
        Mark(kStepGeneratingLoads);

        BuildLoadCases();
        if (LoadOutOfBounds()) return RunOutcome::LoadsOutOfBounds;
        if (!HasActiveCombination()) {
            MsgBox(kNoActiveCombinationText, MsgIcon::Critical, kTitle);
            return RunOutcome::NoActiveCombination;
        }
        runReport().ReleaseResults();
        // The unstable notice names the combination that stopped, not the engine's index.
        const UnstableNoticeNames noticeNames(ActiveCombinationNames());
        BuildCombinations(true);
        e.RelabelNodes();
        e.CalcBandWidth();
        e.CalcGeometryProp();
        e.CalcAllELStiff();
        Mark(kStepCalculatingBandwidth);

        SolveActiveCombinations(e, true);
        if (e.Error()) throw FundaraError("The engine failed to solve the model", ErrorKind::Model);

        Mark(kStepWritingResults);
        // A cancel while the report is written leaves nothing of it.
        try {
            runReport().GenerateReport(engine);
            ReanalyzeForReport(engine);
        } catch (const CancelledAtStep&) {
            runReport().DiscardReport();
            throw;
        }
        return RunOutcome::Succeeded;
    }

    // Within a long step: the window's events, and the end of the run on a cancel.
    void YieldInReport() {
        try {
            progress_.Yield();
        } catch (const FundaraError&) {
            // The progress display is no part of the results.
        }
        if (progress_.CancelRequested()) throw CancelledAtStep{};
    }

    // One engine analysis per active combination, in column order. The factored pass marks
    // its steps; the unfactored pass runs without marks and writes its tables unlabelled.
    void SolveActiveCombinations(feEngine& e, bool factored) {
        Book& model = ElementDataBook();
        const int n = CountRows(model, layout::kNodeSheet, layout::kNode);
        const int M = CountCombinations();
        if (n < 2) throw FundaraError("The model has no element", ErrorKind::Model);
        const bool marks = factored;
        CombinationLoads loads(model, n, M);
        for (int i : ActiveCombinationColumns()) {
            loads.Input(e, i);
            e.CalcStiffMatrix();
            if (marks) {
                Mark(kStepCalculatingStiffness);
                Mark(kStepApplyingBoundaryConditions);
            }
            e.SolveEquations();
            if (marks) Mark(kStepSolvingEquations);
            e.WriteDisplacements(factored);
            if (marks) Mark(kStepCalculatingDisplacements);
            e.WriteElementForces();
            if (marks) Mark(kStepCalculatingForces);
            e.WriteReactions(factored);
            e.WritePressures(factored);
            if (marks) {
                Mark(kStepCalculatingReactions);
                Mark(kStepAciAnalysis);
                Mark(kStepWritingResults);
                progress_.ResetSteps();
            } else {
                ReportYield();  // the unfactored pass runs within the report
            }
        }
    }

    // The unfactored pass (its bit of vReportWhat): every included case with factor 1, solved
    // on the same engine after the factored analyses. A failure here, of the engine or of the
    // report's update (which then leaves the report as it was), shows the model message once
    // and keeps the factored report and the run's success.
    void ReanalyzeForReport(const std::shared_ptr<feEngine>& engine) {
        if (!IsBitSet(GetCellInt(RurururDataBook(), project::kReportWhat),
                      project::kReportUnfactoredPass))
            return;
        try {
            BuildLoadCases();
            BuildCombinations(false);
            SolveActiveCombinations(*engine, false);
            if (engine->Error()) throw FundaraError("The engine failed to solve", ErrorKind::Model);
            runReport().UpdateReport(engine);
        } catch (const FundaraError&) {
            if (progress_.CancelRequested()) throw CancelledAtStep{};
            ShowModelError();
        }
    }

    RunProgress& progress_;
};

}  // namespace

RunOutcome RunAnalysis(RunProgress& progress) { return AnalysisRun(progress).Execute(); }

// The blocks of `width` combinations of one sheet from combination `first` on, each as rows
// x 3 values row by row, and whether every cell of each holds a number constant.
struct CombinationLoads::Window {
    static constexpr int kWidth = 32;
    const char* sheet;
    int rows;
    int first = 0, width = 0;
    std::vector<double> values;          // the sheet's block, row by row
    std::vector<std::uint8_t> constant;  // per cell of it
    std::vector<std::vector<double>> blocks;
    std::vector<bool> numbers;

    Window(const char* sheetName, int rowCount) : sheet(sheetName), rows(rowCount) {}

    // Reads combinations first .. first + width - 1 and splits them into their blocks.
    void Read(Book& model, int i, int combinations) {
        first = i;
        width = std::min(kWidth, combinations - i + 1);
        const int index = model.SheetIndex(sheet);
        try {
            if (index < 0) throw FundaraError(sheet, ErrorKind::NotFound);
            model.GetRangeConstants(index, 1, layout::LoadColumn(i), rows,
                                    layout::LoadColumn(i + width - 1) + 2, values, constant);
        } catch (const FundaraError&) {
            width = 0;  // the text path tells what the engine gets
            return;
        }
        const auto w = static_cast<std::size_t>(width), n = static_cast<std::size_t>(rows);
        blocks.resize(w);
        numbers.assign(w, true);
        for (auto& b : blocks) b.resize(3 * n);
        for (std::size_t r = 0; r < n; ++r) {
            const double* v = values.data() + r * 3 * w;
            const std::uint8_t* k = constant.data() + r * 3 * w;
            for (std::size_t j = 0; j < w; ++j, v += 3, k += 3) {
                double* out = blocks[j].data() + 3 * r;
                out[0] = v[0];
                out[1] = v[1];
                out[2] = v[2];
                if (!(k[0] & k[1] & k[2])) numbers[j] = false;
            }
        }
    }

    // Combination i's block as the engine reads it, if each of its cells holds a number
    // constant.
    std::optional<feStringFunc::Matrix<double>> Numbers(Book& model, int i, int combinations) {
        // A block handed over already is read again.
        if (i < first || i >= first + width || blocks[static_cast<std::size_t>(i - first)].empty())
            Read(model, i, combinations);
        if (width == 0) return std::nullopt;
        const auto j = static_cast<std::size_t>(i - first);
        if (!numbers[j]) return std::nullopt;
        std::vector<double> block = std::move(blocks[j]);
        NumTextValues(block.data(), block.size());
        return feStringFunc::Matrix<double>(rows, 3, std::move(block));
    }
};

CombinationLoads::CombinationLoads(Book& model, int n, int combinations)
    : model_(model),
      combinations_(combinations),
      nodal_(std::make_unique<Window>(layout::kCombNodalSheet, n)),
      ends_(std::make_unique<Window>(layout::kCombEndSheet, layout::EndRow(n - 1))) {}

CombinationLoads::~CombinationLoads() = default;

template <typename Give>
void CombinationLoads::Hand(Window& w, int i, Give give) {
    const int c = layout::LoadColumn(i);
    const std::string ref = RangeRef(model_, 1, c, w.rows, c + 2);
    std::optional<feStringFunc::Matrix<double>> numbers;
    // Selected as reading its text selects it.
    if (SelectSheet(model_, w.sheet)) {
        try {
            model_.SetSelection(ref);
            numbers = w.Numbers(model_, i, combinations_);
        } catch (const FundaraError&) {
            // a block outside the sheet: its text is empty
        }
    }
    if (numbers)
        give(std::move(*numbers));
    else
        give(GetRangeText(model_, w.sheet, ref));
}

void CombinationLoads::Input(feEngine& e, int i) {
    Hand(*nodal_, i, [&e](auto table) { e.NodalForces(std::move(table)); });
    Hand(*ends_, i, [&e](auto table) { e.ElementEqForces(std::move(table)); });
}

void InputEngineSettings(feEngine& e, Book& project) {
    e.StartEngine();
    e.ModulusOfElasticity(ToStdValue(project, project::kElasticModulus,
                                     GetCellSingle(project, project::kElasticModulus)));
    e.MemberType("BEAM");
    const std::int32_t flags = GetCellInt(project, project::kSpringFlags);
    e.GenerateSprings(IsBitSet(flags, project::kGenerateSprings));
    e.AllowTension(IsBitSet(flags, project::kReleaseTensionSprings));
}

}  // namespace fundara
