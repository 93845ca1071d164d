#include "app/FileCommands.h"

#include <algorithm>

#include "app/FileNames.h"
#include "app/Shell.h"
#include "report/PageSetup.h"
#include "report/PlotData.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

void CannotOpen(const std::string& path) {
    MsgBox("Unable to Open File : " + path, MsgIcon::Critical, "Error");
}

void CannotSaveAs() { MsgBox("Unable to save project. ", MsgIcon::Critical, "Error"); }

// The save question of Open and of a recent entry; false when the command must end.
bool AskToSaveBeforeOpening() {
    if (!programState().ProjectModified) return true;
    const MsgAnswer a = MsgBox("Save  " + shell().ProjectFileName + "?", MsgIcon::Exclamation,
                               "Save", MsgButtons::YesNoCancel);
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes) {
        SaveProject();
        return !programState().ProjectModified;  // only when it really was saved
    }
    return true;
}

// The report, sheet list, diagram data, report view and result-only commands of a project
// that has no results yet.
void ForgetResults() {
    mainWindow().SetSheetList({});
    SetReportBookView();
    ResetGraphData(TheContainer().PlotData());
    mainWindow().SetRedesignEnabled(false);
    mainWindow().ToggleReportView(false);
    mainWindow().ToggleMenus(false);
}

// Reads a project or template file into the project, tested in a fresh book first; on any
// failure the message and nothing changed.
bool OpenChosenFile(const std::string& path) {
    const int type = GetFileType(GetExtension(path));
    if (type != kFileTypeProject && type != kFileTypeTemplate) {
        CannotOpen(path);
        return false;
    }
    Book read;
    try {
        read.ReadBook(path);
    } catch (const FundaraError&) {
        CannotOpen(path);
        return false;
    }
    if (!IsProductFile(read)) {
        CannotOpen(path);
        return false;
    }
    read.SetBookTitle("Fundara");
    RurururDataBook() = std::move(read);
    ShellState& s = shell();
    if (type == kFileTypeProject) {
        SetCaption(GetFileName(path));
        s.Recent.Add(path);
        s.ProjectFileName = path;
    } else {
        s.ProjectFileName = GetTitleName(path) + ".FDN";
        SetCaption(GetFileName(path));
    }
    programState().ProjectModified = false;
    programState().ResultsValid = false;
    ShowUnits();
    CopyPageSetupAll(ReportBook(), RurururDataBook());
    ForgetResults();
    NotifyShellChanged();
    return true;
}

// The used block of each report sheet, in sheet order; the report's current sheet and
// selections stay.
std::vector<std::string> ReportBlocks() {
    Book& report = ReportBook();
    std::vector<std::string> blocks;
    const int remembered = report.CurrentSheet();
    for (int i = 1; i <= report.SheetCount(); ++i) {
        report.SetCurrentSheet(i);
        const int rows = report.LastUsedRow(), cols = report.LastUsedCol();
        blocks.push_back(rows > 0 && cols > 0 ? report.RangeText(1, 1, rows, cols) : std::string());
    }
    report.SetCurrentSheet(remembered);
    return blocks;
}

void WriteTextExport(const std::string& path) {
    Book& calc = CalcBook();
    ClearBook(calc);
    std::string text = ReportExportText();
    if (text.empty()) text = kEmptyReportText;
    // Every report sheet's rows one after the other: the sheet must offer them all.
    const auto lines = static_cast<long long>(std::count(text.begin(), text.end(), '\r'));
    if (lines > calc.RowLimit())
        calc.SetRowLimit(static_cast<int>(std::min<long long>(lines, Book::kMaxRows)));
    calc.SetSelection("A1");
    calc.SetBlockText(text);
    calc.WriteBook(path, FileType::Text);
}

void WriteExcelExport(const std::string& path) {
    Book& report = ReportBook();
    Book& calc = CalcBook();
    ClearBook(calc);
    const std::vector<std::string> blocks = ReportBlocks();
    const int remembered = report.CurrentSheet();
    calc.SetSheetCount(report.SheetCount());
    for (int i = 1; i <= report.SheetCount(); ++i) {
        calc.SetCurrentSheet(i);
        report.SetCurrentSheet(i);
        calc.SetRowLimit(std::max(calc.RowLimit(), report.RowLimit()));
        calc.SetSelection("A1");
        const std::string& block = blocks[static_cast<size_t>(i - 1)];
        calc.SetBlockText(block.empty() ? std::string(kEmptyReportText) : block);
        calc.SetSheetName(i, report.SheetName(i));
    }
    report.SetCurrentSheet(remembered);
    calc.SetCurrentSheet(1);
    calc.WriteBook(path, FileType::Excel5);
}

// The extension of the Save As filter entry (1-based).
const char* FilterExtension(int index) {
    switch (index) {
    case 2: return ".TXT";
    case 3: return ".XLS";
    case 4: return ".FDX";
    default: return ".FDN";
    }
}

// Writes the project to a file of its own. False (with the message) when the write failed.
bool WriteProject(const std::string& path, const char* failure) {
    try {
        StorePageSetup();
        Book& project = RurururDataBook();
        project.SetBookTitle("Fundara");
        project.WriteBook(path, FileType::Workbook);
        return true;
    } catch (const FundaraError&) {
        MsgBox(failure, MsgIcon::Critical, "Error");
        return false;
    }
}

// The save question of closing the program; false when the close must not happen (Cancel,
// or the project was not saved). Cancel leaves the project and its flag as they were.
bool AskToSaveBeforeClosing(bool flagClearedFirst) {
    ProgramState& state = programState();
    if (!state.ProjectModified) return true;
    if (flagClearedFirst) state.ProjectModified = false;
    const MsgAnswer a = MsgBox("Save changes to " + shell().ProjectFileName + "?",
                               MsgIcon::Exclamation, "Save", MsgButtons::YesNoCancel);
    if (a == MsgAnswer::No) return true;
    bool saved = false;
    if (a == MsgAnswer::Yes) {
        const std::string& name = shell().ProjectFileName;
        if (name.find('/') != std::string::npos) {
            saved = WriteProject(ResolveInCurrentFolder(name), "Unable to Save project. ");
        } else {
            // A project without a file of its own is saved where the user says; its edits
            // are unsaved until then.
            CommitProjectEdit();
            saved = SaveProjectAs();
        }
    }
    if (!saved) CommitProjectEdit();  // the edits stay unsaved: the close does not happen
    return saved;
}

// The question, then the settings and the report's end.
bool CloseProgram(SettingsStore& settings, bool flagClearedFirst) {
    if (!AskToSaveBeforeClosing(flagClearedFirst)) return false;
    SaveSettings(settings);
    ReportBook().EmptyBook();
    return true;
}

}  // namespace

std::string ReportExportText() {
    std::string text;
    for (const std::string& block : ReportBlocks()) text += block;
    return text;
}

void NewProject() {
    ProgramState& state = programState();
    if (state.ProjectModified) {
        const MsgAnswer a = MsgBox("Save changes to " + shell().ProjectFileName + "?",
                                   MsgIcon::Exclamation, "Save", MsgButtons::YesNoCancel);
        if (a == MsgAnswer::Cancel) return;
        if (a == MsgAnswer::Yes) {
            SaveProjectAs();
            if (state.ProjectModified) return;  // not saved: the project stays
        }
    }
    const std::string& active = shell().ActiveTemplatePath;
    Book read;
    try {
        read.ReadBook(active);
    } catch (const FundaraError&) {
        CannotOpen(active);
        return;
    }
    if (!IsProductFile(read)) {
        CannotOpen(active);
        return;
    }
    shell().ProjectFileName = NewProjectName();
    read.SetBookTitle("Fundara");
    RurururDataBook() = std::move(read);
    ResetProject();
    Book& report = ReportBook();
    ApplyPageSetup(report);
    report.SetCurrentSheet(1);
    SetCaption(shell().ProjectFileName);
    ShowUnits();
    ForgetResults();
}

bool OpenProject() {
    if (!AskToSaveBeforeOpening()) return false;
    FileDialogRequest request;
    request.title = "Open Project";
    request.filter = kOpenFilter;
    const FileDialogResult r = platform::fileDialog().Show(request);
    if (r.cancelled) return false;
    return OpenChosenFile(r.path);
}

bool OpenRecentFile(const std::string& fileName) {
    if (!AskToSaveBeforeOpening()) return false;
    return OpenChosenFile(fileName);
}

void OpenRecentEntry(int index) {
    if (index < 0 || index > 3) return;
    const std::string caption = shell().Recent.Entries()[static_cast<size_t>(index)].caption;
    if (!FileExists(caption)) {
        MsgBox("File : '" + caption + "' was not found.", MsgIcon::Critical, "Fundara");
        shell().Recent.Remove(index);
        NotifyShellChanged();
        return;
    }
    if (!AskToSaveBeforeOpening()) return;  // a cancelled question keeps the entry
    if (!OpenChosenFile(caption)) {
        shell().Recent.Remove(index);
        NotifyShellChanged();
    }
}

void SaveProject() {
    if (programState().ProjectModified) {
        SaveProjectAs();
        return;
    }
    const std::string& name = shell().ProjectFileName;
    const std::string path = ResolveInCurrentFolder(name);
    if (FileExists(path)) {
        const MsgAnswer a = MsgBox(name + "\rThis file already exist.\r\rReplace this file?",
                                   MsgIcon::Exclamation, "Save Project", MsgButtons::YesNo);
        if (a != MsgAnswer::Yes) return;
    }
    WriteProject(path, "Unable to Save project. ");
}

bool SaveProjectAs() {
    ShellState& s = shell();
    FileDialogRequest request;
    request.save = true;
    request.flags = 2;  // the dialog asks before replacing a file
    request.fileName = GetBaseName(s.ProjectFileName);
    request.title = "Save As";
    request.filter = kSaveAsFilter;
    const FileDialogResult r = platform::fileDialog().Show(request);
    if (r.cancelled) return false;
    std::string name = r.path;
    if (GetFileName(name).find('.') == std::string::npos) name += FilterExtension(r.filterIndex);
    switch (GetFileType(GetExtension(name))) {
    case kFileTypeProject:
        if (!WriteProject(name, "Unable to save project. ")) return false;
        s.ProjectFileName = name;
        SetCaption(GetFileName(name));
        programState().ProjectModified = false;
        return true;
    case kFileTypeTemplate:
        if (!WriteProject(name, "Unable to save project. ")) return false;
        s.ProjectFileName = GetTitleName(name) + ".FDN";
        SetCaption(s.ProjectFileName);
        programState().ProjectModified = false;
        return true;
    case kFileTypeText:
    case kFileTypeExcel:
        try {
            if (GetFileType(GetExtension(name)) == kFileTypeText)
                WriteTextExport(name);
            else
                WriteExcelExport(name);
        } catch (const FundaraError&) {
            CannotSaveAs();
        }
        return false;  // an export leaves the project as unsaved as it was
    default: CannotSaveAs(); return false;
    }
}

void NewProjectFromWizard() {
    ShellState& s = shell();
    s.ProjectFileName = NewProjectName();
    while (FileExists(ResolveInCurrentFolder(s.ProjectFileName)))
        s.ProjectFileName = NewProjectName();
    RurururDataBook().SetBookTitle("Fundara");
    SetCaption(s.ProjectFileName);
    ShowUnits();
}

bool QueryUnload(SettingsStore& settings) { return CloseProgram(settings, false); }

bool ExitProgram(SettingsStore& settings) { return CloseProgram(settings, true); }

}  // namespace fundara
