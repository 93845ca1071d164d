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
    // An input change was accepted since the last run, New or Open: a report on screen no
    // longer shows the input.
    bool ReportOutOfDate = false;
};

// The one instance of the program.
ProgramState& programState();

// What an accepted edit changed.
enum class ProjectEdit {
    Input,          // what the analysis reads: the report no longer shows it
    PrintSettings,  // how the report prints (Page Setup): the report still shows the input
};

// The gate of every user edit of the project: a dialog's Display calls it after its OK has
// stored the edit. Marks the project modified, and the report out of date after an input edit.
void CommitProjectEdit(ProjectEdit edit = ProjectEdit::Input);

}  // namespace fundara
