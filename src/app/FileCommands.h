#pragma once
// The project file commands: File > New, Open, a recent-file entry, Save and Save As (which
// also exports the report and saves templates), the naming of the wizard's project and the
// save question of closing the program. A failed or cancelled command leaves the project,
// its name and the report as they were.
#include <string>

namespace fundara {

class SettingsStore;

inline constexpr const char* kOpenFilter = "Fundara Files (*.FDN)|*.FDN|Template (*.FDX)|*.FDX";
inline constexpr const char* kSaveAsFilter =
    "Fundara File (*.FDN)|*.FDN|Report As Text Tab Delimited (*.TXT)|*.TXT|"
    "Report As Microsoft Excel 5.0 (*.XLS)|*.XLS|Template (*.FDX)|*.FDX";
inline constexpr const char* kEmptyReportText = "Empty Report...Run Analysis for Results.";

// New's save question ("Save changes to ...?", Yes, No and Cancel) when the project is
// modified; false when the command must end: Cancel, or Yes without a save.
bool AskToSaveBeforeNew();
void NewProject();
// True when a file was opened.
bool OpenProject();
// Opens a file without the file dialog, as File > Open does after it; true when opened.
bool OpenRecentFile(const std::string& fileName);
// A click on recent-file entry index (0 to 3).
void OpenRecentEntry(int index);
void SaveProject();
// True when a project or template was written (the project is then no longer modified). The
// type comes from the chosen name's extension; a name of no type the program writes
// ("footing 9.4m") takes the extension of the chosen filter entry.
bool SaveProjectAs();
void NewProjectFromWizard();
// The report, sheet list, diagram data, Redesign, report view and result-only commands of a
// project that has no results yet.
void ForgetResults();

// The report as one text (every sheet's used block), and as the book the Excel export writes.
std::string ReportExportText();

// Closing the main window: the save question ("Save changes to ...?", Yes, No and Cancel),
// then the settings. False when the close must not happen: Cancel (Esc, the close box),
// or the project could not be written; the project and its modified flag then stay.
bool QueryUnload(SettingsStore& settings);
// File > Exit: as QueryUnload, with the modified flag cleared before the question.
bool ExitProgram(SettingsStore& settings);

}  // namespace fundara
