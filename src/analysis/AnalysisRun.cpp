#include "analysis/AnalysisRun.h"

#include <exception>
#include <memory>
#include <string>

#include "analysis/GeometryFunc.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/MathFunc.h"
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
        try {
            const RunOutcome outcome = Solve();
            if (outcome == RunOutcome::Succeeded) {
                programState().ResultsValid = true;
                mainWindow().SetReportChecked(true);
            }
            return outcome;
        } catch (const CancelledAtStep&) {
            return Stopped(RunOutcome::Cancelled);
        } catch (const std::exception&) {  // the run's boundary: any failure ends in its message
            if (progress_.CancelRequested()) return Stopped(RunOutcome::Cancelled);
            MsgBox(kModelErrorText, MsgIcon::Exclamation, kTitle);
            return Stopped(RunOutcome::Failed);
        }
    }

private:
    // A run that ends without results leaves nothing that reads as a report of it.
    static RunOutcome Stopped(RunOutcome outcome) {
        programState().ResultsValid = false;
        mainWindow().SetReportChecked(false);
        mainWindow().SetRedesignEnabled(false);
        return outcome;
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
        progress_.ResetSteps();
        Mark(kStepGeneratingNodes);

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
        BuildCombinations(true);
        e.RelabelNodes();
        e.CalcBandWidth();
        e.CalcGeometryProp();
        e.CalcAllELStiff();
        Mark(kStepCalculatingBandwidth);

        SolveActiveCombinations(e, true);
        if (e.Error()) throw FundaraError("The engine failed to solve the model", ErrorKind::Model);

        Mark(kStepWritingResults);
        runReport().GenerateReport(engine);
        ReanalyzeForReport(engine);
        return RunOutcome::Succeeded;
    }

    // One engine analysis per active combination, in column order. The factored pass marks
    // its steps; the unfactored pass runs without marks and writes its tables unlabelled.
    void SolveActiveCombinations(feEngine& e, bool factored) {
        Book& project = RurururDataBook();
        Book& model = ElementDataBook();
        const int n = CountRows(model, layout::kNodeSheet, layout::kNode);
        const int M = CountCols(project, "Combinations", 1);
        const int combinations = project.SheetIndex("Combinations");
        if (n < 2) throw FundaraError("The model has no element", ErrorKind::Model);
        const bool marks = factored;
        for (int i = 1; i <= M; ++i) {
            if (BoolToCheck(project.SheetValue(combinations, 2, i).ToText()) != 1) continue;
            const int c = layout::LoadColumn(i);
            e.NodalForces(
                GetRangeText(model, layout::kCombNodalSheet, RangeRef(model, 1, c, n, c + 2)));
            e.ElementEqForces(GetRangeText(model, layout::kCombEndSheet,
                                           RangeRef(model, 1, c, layout::EndRow(n - 1), c + 2)));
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
            }
        }
    }

    // The unfactored pass (bit 13 of vReportWhat): every included case with factor 1, solved
    // on the same engine after the factored analyses. An engine failure here keeps the
    // factored report and the run's success.
    void ReanalyzeForReport(const std::shared_ptr<feEngine>& engine) {
        if (!IsBitSet(GetCellInt(RurururDataBook(), "vReportWhat"), 13)) return;
        BuildLoadCases();
        BuildCombinations(false);
        SolveActiveCombinations(*engine, false);
        if (engine->Error()) {
            MsgBox(kModelErrorText, MsgIcon::Exclamation, kTitle);
            return;
        }
        runReport().UpdateReport(engine);
    }

    RunProgress& progress_;
};

}  // namespace

RunOutcome RunAnalysis(RunProgress& progress) { return AnalysisRun(progress).Execute(); }

void InputEngineSettings(feEngine& e, Book& project) {
    e.StartEngine();
    e.ModulusOfElasticity(ToStdValue(project, "vEs", GetCellSingle(project, "vEs")));
    e.MemberType("BEAM");
    const std::int32_t flags = GetCellInt(project, "vSpringFlags");
    e.GenerateSprings(IsBitSet(flags, 1));
    e.AllowTension(IsBitSet(flags, 2));
}

}  // namespace fundara
