#pragma once
// One analysis of the current project, from the model to the report: the model and the loads
// are built, every active combination is solved on one engine, the installed report
// (RunReport) is built from it and, when vReportWhat's unfactored bit asks for it, the unfactored
// pass is solved on the same engine and added to the report.
//
// The run reports its progress as thirteen steps and lets the caller cancel it: after every
// step it asks CancelRequested() and, when true, unwinds without touching the engine again.
// Its messages go through MsgBox; its results are the engine (kept by the report), the
// program's ResultsValid flag and the main window's View > Report check mark.
#include <cstdint>
#include <memory>

namespace fundara {

class Book;
class feEngine;

// The steps of the progress list (indexes of the dialog's Check1), in the order of a run.
inline constexpr int kStepGeneratingNodes = 0;
inline constexpr int kStepGeneratingElements = 1;
inline constexpr int kStepGeneratingSoilSprings = 2;
inline constexpr int kStepGeneratingLoads = 3;
inline constexpr int kStepCalculatingBandwidth = 4;
inline constexpr int kStepCalculatingStiffness = 5;
inline constexpr int kStepApplyingBoundaryConditions = 6;
inline constexpr int kStepSolvingEquations = 7;
inline constexpr int kStepCalculatingDisplacements = 8;
inline constexpr int kStepCalculatingForces = 9;
inline constexpr int kStepCalculatingReactions = 10;
inline constexpr int kStepAciAnalysis = 11;
inline constexpr int kStepWritingResults = 12;
inline constexpr int kRunStepCount = 13;

class RunProgress {
public:
    virtual ~RunProgress() = default;
    // The run has reached the step; the previous one is done. The window may process its
    // events here (pause, cancel, help).
    virtual void MarkStep(int step) = 0;
    // Every step back to not done: a combination is solved, the next one starts.
    virtual void ResetSteps() = 0;
    // Asked after every MarkStep and Yield: true makes the run stop there.
    virtual bool CancelRequested() = 0;
    // Within a long step (the report): the window may process its events (pause, cancel);
    // no step is marked. Called often (between the report's tables); a window may let most
    // calls pass.
    virtual void Yield() {}
};

enum class RunOutcome {
    Succeeded,            // results and report built, ResultsValid set
    LoadsOutOfBounds,     // a load found no element (its message shown); nothing solved
    NoActiveCombination,  // no active combination with an active case (message shown)
    Failed,               // the model failed or the stored input broke a dialog's rule (message
                          // shown)
    Cancelled,            // stopped at a step after CancelRequested (no message)
};

// Runs the analysis of the project workbook. Clears ResultsValid first; sets it and checks
// View > Report on success. A failure or a cancel clears both and disables Redesign. A model
// the run cannot analyse (FundaraError) shows the model-error message; a programming error
// leaves the run, with the same state reset, and reaches the event boundary.
RunOutcome RunAnalysis(RunProgress& progress);

// The engine's first input of a run: started, the material, the member type and the spring
// switches of the project.
void InputEngineSettings(feEngine& e, Book& project);

// The loads of the combinations for the engine (NodalForces, ElementEqForces): for
// combination i the rows of the n nodes and of the element ends of its columns in "Sheet5"
// and "Sheet6". A block of number constants goes over as numbers, each as its text reads;
// any other block as its text table. The sheets are read a window of combinations at a time,
// so that a pass over many combinations walks each row of them a few times only.
class CombinationLoads {
public:
    CombinationLoads(Book& model, int n, int combinations);
    ~CombinationLoads();
    CombinationLoads(const CombinationLoads&) = delete;
    CombinationLoads& operator=(const CombinationLoads&) = delete;

    void Input(feEngine& e, int i);

private:
    struct Window;
    // One block of combination i to the engine through give (a matrix or a text table).
    template <typename Give>
    void Hand(Window& w, int i, Give give);
    Book& model_;
    int combinations_;
    std::unique_ptr<Window> nodal_, ends_;
};

}  // namespace fundara
