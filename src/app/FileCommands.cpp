#include "app/FileCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/FileNames.h"
#include "app/Shell.h"
#include "report/PageSetup.h"
#include "report/PlotData.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/FreedMemory.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/sheet/Biff5Writer.h"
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
    const Book& report = ReportBook();
    std::vector<std::string> blocks;
    for (int i = 1; i <= report.SheetCount(); ++i) {
        const int rows = report.SheetLastUsedRow(i), cols = report.SheetLastUsedCol(i);
        blocks.push_back(rows > 0 && cols > 0 ? report.SheetRangeText(i, 1, 1, rows, cols)
                                              : std::string());
    }
    return blocks;
}

constexpr int kRowsAtATime = 4096;

// The used block of a report sheet as text, a few thousand rows at a time; nothing for an
// empty sheet. The report's current sheet stays (the report view shows it throughout).
template <typename Fn>
void ForEachBlockPiece(const Book& report, int sheet, Fn&& piece) {
    const int rows = report.SheetLastUsedRow(sheet), cols = report.SheetLastUsedCol(sheet);
    if (rows < 1 || cols < 1) return;
    for (int r = 1; r <= rows; r += kRowsAtATime)
        piece(report.SheetRangeText(sheet, r, 1, std::min(rows, r + kRowsAtATime - 1), cols));
}

// Splits text blocks into rows of fields as a sheet entering them does: TAB between fields,
// CR, LF or CR LF after each row. The text may come in pieces; each row goes to `row` as
// its fields, the first `count` of the vector.
class RowSplitter {
public:
    template <typename Fn>
    void Feed(const std::string& text, Fn&& row) {
        for (char ch : text) {
            if (ch == '\n' && afterCr_) {  // CR LF ends one row
                afterCr_ = false;
                continue;
            }
            afterCr_ = ch == '\r';
            if (ch == '\r' || ch == '\n') {
                EndRow(row);
            } else if (ch == '\t') {
                if (count_ == fields_.size()) fields_.emplace_back();
                fields_[count_++].clear();
            } else {
                fields_[count_ - 1].push_back(ch);
            }
        }
    }
    // A last row without its end.
    template <typename Fn>
    void Finish(Fn&& row) {
        if (count_ > 1 || !fields_[0].empty()) EndRow(row);
    }

private:
    template <typename Fn>
    void EndRow(Fn& row) {
        row(fields_, count_);
        fields_[0].clear();
        count_ = 1;
    }
    std::vector<std::string> fields_ = std::vector<std::string>(1);
    std::size_t count_ = 1;
    bool afterCr_ = false;
};

// Whether a field of a text block is entered as a formula.
bool IsFormulaField(const std::string& field) { return field.size() > 1 && field[0] == '='; }

// The report's used blocks as rows of fields (as entered), sheet after sheet, read a few
// thousand rows at a time: the rows of one sheet holding them all. An empty report is one row,
// the empty-report text.
template <typename Fn>
void ForEachReportRow(Fn&& row) {
    const Book& report = ReportBook();
    bool any = false;
    auto countRow = [&](std::vector<std::string>& fields, std::size_t count) {
        any = true;
        row(fields, count);
    };
    RowSplitter split;
    for (int i = 1; i <= report.SheetCount(); ++i)
        ForEachBlockPiece(report, i, [&](const std::string& text) { split.Feed(text, countRow); });
    split.Finish(countRow);
    if (!any) {
        std::vector<std::string> fields(1, kEmptyReportText);
        row(fields, std::size_t{1});
    }
}

// Rows of the text export between two looks at the window's events.
constexpr long long kRowsBetweenEvents = 4096;

// Enters the report's first `rows` rows (at most as many as a sheet holds) into the one sheet
// of `calc`, a few thousand at a time, where their formulas take their values. Returns the
// number of rows entered.
int EnterReportRows(Book& calc, long long rows) {
    ClearBook(calc);
    const int held = static_cast<int>(std::min<long long>(rows, Book::kMaxRows));
    calc.SetRowLimit(std::max(calc.RowLimit(), held));
    std::string block;
    int row = 0, next = 1;
    auto enter = [&] {
        if (block.empty()) return;
        calc.SetSelectionRange(next, 1, next, 1);
        calc.SetBlockText(block);
        block.clear();
        next = row + 1;
    };
    ForEachReportRow([&](const std::vector<std::string>& fields, std::size_t count) {
        if (++row > held) return;
        if (static_cast<int>(count) > calc.ColLimit()) calc.SetColLimit(static_cast<int>(count));
        for (std::size_t c = 0; c < count; ++c) {
            if (c > 0) block += '\t';
            block += fields[c];
        }
        block += '\r';
        if (row % kRowsAtATime == 0) {
            enter();
            platform::clock().KeepResponsive();
        }
    });
    enter();
    return held;
}

// The text export, streamed: the rows of one sheet holding every report sheet's rows, one
// after the other, each with as many fields as the widest (TAB between them, CR LF after each),
// up to the last row holding a cell, each field as its cell shows it. Formula fields take
// their values from the rows entered into the scratch book (Calc); past the rows a sheet
// holds, where no sheet holds them, each is valued alone.
void WriteTextExport(const std::string& path) {
    std::size_t width = 0;
    long long lastRow = 0, row = 0;
    bool formulas = false;
    ForEachReportRow([&](const std::vector<std::string>& fields, std::size_t count) {
        if (++row % kRowsBetweenEvents == 0) platform::clock().KeepResponsive();
        for (std::size_t c = count; c > 0; --c)
            if (!fields[c - 1].empty()) {
                width = std::max(width, c);
                lastRow = row;
                break;
            }
        for (std::size_t c = 0; c < count && !formulas; ++c) formulas = IsFormulaField(fields[c]);
    });
    Book& calc = CalcBook();
    struct Release {
        Book& calc;
        ~Release() { ClearBook(calc); }
    } release{calc};
    const int held = formulas ? EnterReportRows(calc, lastRow) : 0;
    // The rows in pieces of about a megabyte.
    WriteFileInPieces(path, [&](const PieceWriter& write) {
        std::string out;
        row = 0;
        ForEachReportRow([&](const std::vector<std::string>& fields, std::size_t count) {
            if (++row > lastRow) return;
            for (std::size_t c = 0; c < width; ++c) {
                if (c > 0) out += '\t';
                if (c >= count) continue;
                if (IsFormulaField(fields[c]) && row <= held)
                    out +=
                        calc.SheetValue(1, static_cast<int>(row), static_cast<int>(c) + 1).ToText();
                else
                    out += Book::EntryShownText(fields[c]);
            }
            out += "\r\n";
            if (out.size() >= (1u << 20)) {
                write(out);
                out.clear();
            }
            if (row % kRowsBetweenEvents == 0) platform::clock().KeepResponsive();
        });
        write(out);
    });
}

// A report sheet longer or wider than an Excel 5.0 sheet: the message naming it and the limit,
// or "" when every sheet fits.
std::string ExcelLimitProblem() {
    constexpr int kExcelRows = 16384, kExcelCols = 256;
    const Book& report = ReportBook();
    for (int i = 1; i <= report.SheetCount(); ++i) {
        const int rows = report.SheetLastUsedRow(i), cols = report.SheetLastUsedCol(i);
        const std::string sheet = "The report sheet \"" + report.SheetName(i) + "\" has ";
        const char* advice = " Save the report as text, or select fewer report sections.";
        if (rows > kExcelRows)
            return sheet + std::to_string(rows) + " rows; an Excel 5.0 sheet holds at most " +
                   std::to_string(kExcelRows) + "." + advice;
        if (cols > kExcelCols)
            return sheet + std::to_string(cols) + " columns; an Excel 5.0 sheet holds at most " +
                   std::to_string(kExcelCols) + "." + advice;
    }
    return "";
}

// A report sheet the Excel 5.0 writer refused, named with its cell and the limit it breaks.
std::string ExcelLimitMessage(const xls::LimitError& e) {
    std::string where = "The report sheet \"" + e.sheet() + "\"";
    if (e.row() > 0 && e.col() > 0)
        where += ", cell " + Book::CellReference(e.row(), e.col(), false);
    return where + ": " + e.problem() + " Save the report as text.";
}

// The Excel export's sheets: each report sheet's text block (an empty one as the empty-report
// text) as the cells a sheet entering it at A1 would hold, read a few thousand rows at a time.
// Nothing when a field would be entered as a formula: only a book holding every cell can
// give its value.
std::optional<std::vector<xls::Sheet>> ExcelSheets() {
    const Book& report = ReportBook();
    std::vector<xls::Sheet> sheets;
    bool formula = false;
    for (int i = 1; i <= report.SheetCount() && !formula; ++i) {
        xls::Sheet& sheet = sheets.emplace_back();
        sheet.name = report.SheetName(i);
        int row = 0;
        auto addRow = [&](const std::vector<std::string>& fields, std::size_t count) {
            ++row;
            for (std::size_t c = 0; c < count; ++c) {
                const std::string& f = fields[c];
                if (f.empty()) continue;  // a blank cell is not written
                if (f.size() > 1 && f[0] == '=') formula = true;
                xls::Cell& cell = sheet.cells.emplace_back();
                cell.row = row;
                cell.col = static_cast<int>(c) + 1;
                const CellValue v = Book::EntryConstant(f);
                if (v.IsNumber()) {
                    cell.number = v.number;
                    continue;
                }
                cell.kind = xls::Cell::Kind::Text;  // a logical as its word in capitals
                cell.text = v.ToText();
            }
        };
        RowSplitter split;
        bool any = false;
        ForEachBlockPiece(report, i, [&](const std::string& text) {
            any = true;
            split.Feed(text, addRow);
        });
        if (!any) split.Feed(kEmptyReportText, addRow);
        split.Finish(addRow);
    }
    if (formula) return std::nullopt;
    return sheets;
}

// The Excel export of a report holding formula texts: each report sheet's used block entered
// into a sheet of the scratch book (Calc), one sheet at a time, then written.
void WriteExcelExportThroughCalc(const std::string& path) {
    const Book& report = ReportBook();
    Book& calc = CalcBook();
    calc.SetSheetCount(report.SheetCount());
    for (int i = 1; i <= report.SheetCount(); ++i) {
        calc.SetCurrentSheet(i);
        calc.SetRowLimit(std::max(calc.RowLimit(), report.SheetRowLimit(i)));
        calc.SetSelection("A1");
        const int rows = report.SheetLastUsedRow(i), cols = report.SheetLastUsedCol(i);
        const std::string block =
            rows > 0 && cols > 0 ? report.SheetRangeText(i, 1, 1, rows, cols) : std::string();
        calc.SetBlockText(block.empty() ? std::string(kEmptyReportText) : block);
        calc.SetSheetName(i, report.SheetName(i));
    }
    calc.SetCurrentSheet(1);
    calc.WriteBook(path, FileType::Excel5);
}

// The Excel export: one workbook sheet for each report sheet, written without a copy of the
// report in a book. The scratch book (Calc) is left empty and the scratch data let go,
// whether or not the write succeeded.
void WriteExcelExport(const std::string& path) {
    Book& calc = CalcBook();
    struct Release {
        Book& calc;
        ~Release() { ClearBook(calc); }
    } release{calc};
    ClearBook(calc);
    if (const std::optional<std::vector<xls::Sheet>> sheets = ExcelSheets()) {
        xls::WriteBiff5Workbook(path, *sheets);
    } else {
        WriteExcelExportThroughCalc(path);
    }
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
            state.ProjectModified = true;
            saved = SaveProjectAs();
        }
    }
    if (!saved) state.ProjectModified = true;  // the edits stay unsaved: no close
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

void ForgetResults() {
    programState().ReportOutOfDate = false;
    mainWindow().SetSheetList({});
    SetReportBookView();
    ResetGraphData(TheContainer().PlotData());
    mainWindow().SetRedesignEnabled(false);
    mainWindow().ToggleReportView(false);
    mainWindow().ToggleMenus(false);
}

bool AskToSaveBeforeNew() {
    ProgramState& state = programState();
    if (!state.ProjectModified) return true;
    const MsgAnswer a = MsgBox("Save changes to " + shell().ProjectFileName + "?",
                               MsgIcon::Exclamation, "Save", MsgButtons::YesNoCancel);
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes) {
        SaveProjectAs();
        return !state.ProjectModified;  // not saved: the project stays
    }
    return true;
}

void NewProject() {
    if (!AskToSaveBeforeNew()) return;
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
    if (FileExists(path) && !AskToReplaceFile(name)) return;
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
    // A name of no type we write ("footing 9.4m", "Plain") takes the chosen entry's extension.
    // The dialog asked before replacing the name as typed; the name written is asked about here.
    if (GetFileType(GetExtension(name)) == 0) {
        name += FilterExtension(r.filterIndex);
        if (FileExists(name) && !AskToReplaceFile(GetFileName(name)))
            return false;  // nothing written
    }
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
    case kFileTypeExcel: {
        if (!ConfirmReportUse(ReportUse::Export)) return false;  // nothing written
        const bool text = GetFileType(GetExtension(name)) == kFileTypeText;
        try {
            if (text) {
                WriteTextExport(name);
            } else if (const std::string problem = ExcelLimitProblem(); !problem.empty()) {
                MsgBox(problem, MsgIcon::Exclamation, "Fundara");  // nothing written
            } else {
                WriteExcelExport(name);
            }
        } catch (const xls::LimitError& e) {
            MsgBox(ExcelLimitMessage(e), MsgIcon::Exclamation, "Fundara");  // nothing written
        } catch (const FundaraError&) {
            CannotSaveAs();
        }
        // The Excel export's scratch cells go back to the system. The text export streams in
        // small pieces and has little to give back; the walk over the whole heap would hold
        // the window.
        if (!text) ReturnFreedMemory();
        return false;  // an export leaves the project as unsaved as it was
    }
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
