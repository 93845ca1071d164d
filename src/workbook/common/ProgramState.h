#pragma once
// The program-wide flags, in one place. Every subsystem reads and sets them here.
namespace fundara {

struct ProgramState {
    // The project holds changes not yet written to its file.
    bool ProjectModified = false;
    // The report and the diagram data hold the results of the last successful analysis.
    bool ResultsValid = false;
    // The fill-series dialog was closed with OK.
    bool SeriesAccepted = false;
};

// The one instance of the program.
ProgramState& programState();

// The gate of every user edit of the project: a dialog's Display calls it after its OK has
// stored the edit (and the exit's save question when the edits stay unsaved). The one place
// that marks the project modified.
void CommitProjectEdit();

}  // namespace fundara
