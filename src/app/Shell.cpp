/*
 * Holds the shell's single program-wide state and drives start-up. StartupMain shows the splash,
 * binds the data folder and resets the project book around showing the main window. LoadSettings
 * then replaces the project with a readable template carrying the product id, repairing the
 * default template on the way. Settings go through a SettingsStore under one application and
 * section, the recent-file list keeps four packed entries, and changes to shown state end in
 * NotifyShellChanged, which reaches the installed ShellView if there is one.
 */
#include "app/Shell.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "app/FileNames.h"
#include "report/PageSetup.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/ProjectWorkbook.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/common/StringFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

constexpr const char* kApp = "Fundara";
constexpr const char* kSection = "Startup";
constexpr const char* kDefaultTemplateName = "NORMAL.FDX";

// A function-local static, so the pointer starts null and is shared by every caller; setShellView
// replaces it.
ShellView*& view() {
    static ShellView* v = nullptr;
    return v;
}

std::string DefaultTemplatePath() { return shell().AppPath + "/" + kDefaultTemplateName; }

// "True"/"False" in any case; anything else gives the default.
bool ReadBool(SettingsStore& s, const char* key) {
    // A missing key reads as "True", so only a stored "false" (trimmed, any case) turns a bar off.
    const std::string v = ToLower(Trim(s.Get(kApp, kSection, key, "True")));
    if (v == "false") return false;
    return true;
}

// The stored zoom: a whole number held to 10..400; absent or not a number gives 100.
int ReadZoom(SettingsStore& s) {
    const std::optional<double> z = ParseNumber(s.Get(kApp, kSection, "Zoom", ""));
    if (!z) return 100;
    // The value is clamped to ±1e9 before rounding so the conversion to int cannot overflow; then
    // 1000 gives 400 and 5 gives 10.
    return std::clamp(static_cast<int>(RoundToInt32(std::clamp(*z, -1e9, 1e9))), 10, 400);
}

// Reads a file into a fresh book; empty when it cannot be read.
bool ReadInto(Book& book, const std::string& path) {
    try {
        book.ReadBook(path);
        return true;
    } catch (const FundaraError&) {
        return false;
    }
}

// The built-in project workbook (still in the project book at start-up) as a template file.
bool WriteBuiltinTo(const std::string& path) {
    try {
        RurururDataBook().WriteBook(path, FileType::Workbook);
        return true;
    } catch (const FundaraError&) {
        return false;
    }
}

// The default template must be a readable file of ours. A foreign or damaged one is kept as
// NORMAL.FDX.bak before it is replaced; when it cannot be kept or replaced, the built-in book
// stands in for it for this run. Gives the default template as read, when it was.
std::optional<Book> RepairDefaultTemplate() {
    const std::string def = DefaultTemplatePath();
    if (FileExists(def)) {
        Book probe;
        if (ReadInto(probe, def) && IsProductFile(probe)) return probe;
        std::error_code ec;
        // A rename that fails leaves the foreign file in place, and it is not overwritten; the
        // built-in book stands in for it instead.
        std::filesystem::rename(def, def + ".bak", ec);
        if (ec) {
            shell().BuiltinDefaultTemplate = true;
            return std::nullopt;
        }
    }
    // Reached when the file was absent or was moved aside: the built-in book is written in its
    // place, and nothing is returned because that book is what the project already holds.
    shell().BuiltinDefaultTemplate = !WriteBuiltinTo(def);
    return std::nullopt;
}

}  // namespace

// ---- Settings ---------------------------------------------------------------------------

std::string MemorySettings::Get(const std::string& app, const std::string& section,
                                const std::string& key, const std::string& defaultValue) {
    const auto it = values.find(app + "/" + section + "/" + key);
    return it == values.end() ? defaultValue : it->second;
}

void MemorySettings::Set(const std::string& app, const std::string& section, const std::string& key,
                         const std::string& value) {
    values[app + "/" + section + "/" + key] = value;
}

// ---- Recent files -----------------------------------------------------------------------

RecentFiles::RecentFiles() { entries_[0] = {kEmptyRecent, true, false}; }

void RecentFiles::Load(const std::array<std::string, 4>& captions) {
    std::vector<std::string> names;
    for (const std::string& c : captions)
        if (!Trim(c).empty() && c != kEmptyRecent && FileExists(c)) names.push_back(c);
    entries_ = {};
    // Surviving names are packed from index 0: stored "a", "(Empty)", "", "b" with both files
    // present give "a", "b" and two hidden entries.
    for (size_t i = 0; i < names.size(); ++i) entries_[i] = {names[i], true, true};
    if (names.empty()) entries_[0] = {kEmptyRecent, true, false};
}

void RecentFiles::Add(const std::string& fileName) {
    for (const RecentEntry& e : entries_)
        if (e.caption == fileName) return;
    // Entries shift down one and the one at index 3 is lost; a placeholder "(Empty)" shifted to
    // index 1 is cleared by the loop below and hidden.
    for (int i = 3; i > 0; --i) entries_[i].caption = entries_[i - 1].caption;
    entries_[0].caption = fileName;
    for (RecentEntry& e : entries_) {
        if (e.caption == kEmptyRecent) e.caption.clear();
        e.visible = e.enabled = !e.caption.empty();
    }
}

void RecentFiles::Remove(int index) {
    if (index < 0 || index > 3) return;
    for (int k = index; k < 3; ++k) entries_[k].caption = entries_[k + 1].caption;
    entries_[3].caption.clear();
    for (int k = index; k <= 3; ++k)
        if (entries_[k].caption.empty()) entries_[k].visible = entries_[k].enabled = false;
    if (entries_[0].caption.empty()) entries_[0] = {kEmptyRecent, true, false};
}

// ---- State, caption, status bar ----------------------------------------------------------

ShellState& shell() {
    static ShellState state;
    return state;
}

void setShellView(ShellView* v) { view() = v; }

void NotifyShellChanged() {
    if (view()) view()->ShellChanged();
}

std::string NewProjectName() {
    // InitApp sets the count to 1, so the first name is "PROJECT1.FDN" and the next call gives
    // "PROJECT2.FDN".
    const std::string name = "PROJECT" + std::to_string(shell().ProjectCount) + ".FDN";
    ++shell().ProjectCount;
    return name;
}

void SetCaption(const std::string& name) {
    shell().WindowCaption = std::string(kProductCaption) + " [" + ToUpper(name) + "]";
    NotifyShellChanged();
}

void ShowUnits() {
    mainWindow().SetStatusText("Ready");
    const int system = GetCellInt(RurururDataBook(), project::kSystem);
    // A system value other than 0 or 1 leaves the panel at "Units : " with no unit.
    shell().UnitsText = std::string("Units : ") + (system == 0 ? "US" : system == 1 ? "SI" : "");
    NotifyShellChanged();
}

std::string GetProductId(Book& book) {
    try {
        if (!book.HasName("vZProductID")) return "Error";
        // The value is read through the selection, so the book's selection is left on vZProductID.
        book.SetSelection("vZProductID");
        return book.Value(book.SelFirstRow(), book.SelFirstCol()).ToText();
    } catch (const FundaraError&) {
        return "Error";
    }
}

bool IsProductFile(Book& book) {
    const std::string id = GetProductId(book);
    // The "Error" test keeps an unreadable file from matching when the project's own id is also
    // "Error".
    return id != "Error" && id == shell().ProductId;
}

// ---- Start-up ---------------------------------------------------------------------------

void StartupMain(StartupUi& ui, SettingsStore& settings, const std::string& dataFolder) {
    ui.ShowSplash();
    platform::clock().Pause(2);
    InitApp(dataFolder);
    ui.LoadMainWindow();
    ResetProject();
    ui.HideSplash();
    ui.ShowMainWindow();
    ResetProject();
    // LoadSettings runs after the last ResetProject, so the project it loads is not reset again,
    // and ShowUnits reports that project's unit system.
    LoadSettings(settings);
    ShowUnits();
}

void StartupFinish(StartupUi& ui) {
    platform::clock().Pause(1);
    ui.UnloadSplash();
}

void InitApp(const std::string& dataFolder) {
    shell().AppPath = dataFolder;
    RurururDataBook().SetBookTitle("Fundara");
    SetReportBookView();
    shell().ProjectCount = 1;
    shell().ProjectFileName = NewProjectName();
    SetCaption(shell().ProjectFileName);
}

void ResetProject() {
    Book& project = RurururDataBook();
    DefineParameters(project);
    NumberParameterUnits(project);
    ProgramState& state = programState();
    state.ProjectModified = false;
    state.SeriesAccepted = false;
    ResetPageSetup();
    state.ResultsValid = false;
}

void LoadSettings(SettingsStore& settings) {
    ShellState& s = shell();
    Book& project = RurururDataBook();
    // The id is taken from the project book before a template replaces it, so templates are
    // checked against the built-in book's signature.
    s.ProductId = GetProductId(project);
    const std::string def = DefaultTemplatePath();
    s.ActiveTemplatePath = settings.Get(kApp, kSection, "Template", def);
    // Cleared before the repair so that only this run's outcome sets it.
    s.BuiltinDefaultTemplate = false;
    std::optional<Book> defaultTemplate = RepairDefaultTemplate();
    // Checked after the repair, which may have just written the default template that this falls
    // back to.
    if (!FileExists(s.ActiveTemplatePath)) s.ActiveTemplatePath = def;

    // The start-up project: the active template, or the default one when the active template
    // cannot be read or is not ours (the user's file is left as it is). A freshly written
    // default template holds the built-in book, which the project already is.
    Book start;
    bool loaded = false;
    if (s.ActiveTemplatePath != def)
        loaded = ReadInto(start, s.ActiveTemplatePath) && IsProductFile(start);
    if (!loaded && defaultTemplate) {
        start = std::move(*defaultTemplate);
        loaded = true;
    }
    CalcBook().EmptyBook();
    // Without a readable template, the project book stays as ResetProject left it.
    if (loaded) project = std::move(start);  // else the built-in project stays

    mainWindow().SetZoomText(std::to_string(ReadZoom(settings)));
    s.ToolbarShown = ReadBool(settings, "Toolbar");
    s.StatusbarShown = ReadBool(settings, "Statusbar");
    std::array<std::string, 4> captions;
    for (int i = 0; i < 4; ++i)
        captions[static_cast<size_t>(i)] =
            settings.Get(kApp, kSection, "File" + std::to_string(i), i == 0 ? kEmptyRecent : "");
    s.Recent.Load(captions);
    // Page setup is read from the project after the swap, so it comes from the loaded template.
    GetPageSetup(project);
    NotifyShellChanged();
}

void SaveSettings(SettingsStore& settings) {
    const ShellState& s = shell();
    settings.Set(kApp, kSection, "Zoom",
                 NumToText(std::trunc(LeadingNumber(mainWindow().ZoomText()))));
    settings.Set(kApp, kSection, "Toolbar", s.ToolbarShown ? "True" : "False");
    settings.Set(kApp, kSection, "Statusbar", s.StatusbarShown ? "True" : "False");
    settings.Set(kApp, kSection, "Template", s.ActiveTemplatePath);
    // Captions are stored as shown, "(Empty)" included, and Load filters it out on the next start.
    for (int i = 0; i < 4; ++i)
        settings.Set(kApp, kSection, "File" + std::to_string(i),
                     s.Recent.Entries()[static_cast<size_t>(i)].caption);
}

// ---- Template dialog ---------------------------------------------------------------------

}  // namespace fundara
