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

}  // namespace fundara
