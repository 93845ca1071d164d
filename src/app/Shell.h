#pragma once
// The application shell's window-free side: the program-wide state of the shell, start-up and
// shut-down, the per-user settings, the templates and the recent-file list (the Template
// dialog's form is TemplateForm.h). The main window shows what this holds (ShellView) and
// passes its events in.
#include <array>
#include <map>
#include <string>

namespace fundara {

class Book;

// Per-user settings: values by application, section and key, read with a default.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string Get(const std::string& app, const std::string& section,
                            const std::string& key, const std::string& defaultValue) = 0;
    virtual void Set(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

// Settings kept in memory (tests, and a program whose store cannot be written).
class MemorySettings : public SettingsStore {
public:
    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue) override;
    void Set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    std::map<std::string, std::string> values;  // "app/section/key" -> value
};

// One entry of the File menu's recent-file list.
struct RecentEntry {
    std::string caption;
    bool visible = false;
    bool enabled = false;
};

// The four recent-file entries: file names first, the most recent at index 0, no gaps; an
// empty list shows one disabled "(Empty)".
class RecentFiles {
public:
    RecentFiles();
    // The entries as stored in the settings; entries of missing files are dropped.
    void Load(const std::array<std::string, 4>& captions);
    // Adds a file at the top; a file already listed (exact name) changes nothing.
    void Add(const std::string& fileName);
    // Removes entry index (0 to 3); the ones below move up.
    void Remove(int index);
    const std::array<RecentEntry, 4>& Entries() const { return entries_; }

private:
    std::array<RecentEntry, 4> entries_;
};

inline constexpr const char* kEmptyRecent = "(Empty)";
inline constexpr const char* kProductCaption = " Korvane - Fundara 4.6";

// The shell's program-wide state.
struct ShellState {
    std::string AppPath;  // the per-user data folder holding NORMAL.FDX
    int ProjectCount = 1;
    std::string ProjectFileName;
    std::string WindowCaption;
    std::string ActiveTemplatePath;
    std::string ProductId;
    std::string UnitsText;  // status-bar panel 2
    bool ToolbarShown = true;
    bool StatusbarShown = true;
    RecentFiles Recent;
    // The menu item of the last recorded command, for Edit > Repeat.
    std::string LastCommand = "mnuViewReport";
    // The default template could not be written: the built-in book stands in for it.
    bool BuiltinDefaultTemplate = false;
};
ShellState& shell();

// The main window's side: re-reads the shell state (caption, panel 2, bars, recent entries).
class ShellView {
public:
    virtual ~ShellView() = default;
    virtual void ShellChanged() = 0;
};
// The installed view (not owned); null: nothing is told.
void setShellView(ShellView* view);
void NotifyShellChanged();

// "PROJECT<n>.FDN" from ProjectCount, which then goes up by one.
std::string NewProjectName();
// The window caption: the product text, then the name in capitals in brackets.
void SetCaption(const std::string& name);
// Status bar: "Ready" in panel 1, "Units : US" or "Units : SI" in panel 2.
void ShowUnits();

// The product identification of a workbook (named cell vZProductID), "Error" when unreadable.
std::string GetProductId(Book& book);
// The workbook carries the program's signature.
bool IsProductFile(Book& book);

// Start-up, in two parts: everything up to the settings, then (from the event loop) the last
// wait and the end of the splash.
class StartupUi {
public:
    virtual ~StartupUi() = default;
    virtual void ShowSplash() = 0;
    virtual void LoadMainWindow() = 0;
    virtual void HideSplash() = 0;
    virtual void ShowMainWindow() = 0;
    virtual void UnloadSplash() = 0;
};
void StartupMain(StartupUi& ui, SettingsStore& settings, const std::string& dataFolder);
void StartupFinish(StartupUi& ui);

// Binds the shell to its data folder, empties the report and names the first project.
void InitApp(const std::string& dataFolder);
// Names defined, flags cleared, page-setup defaults.
void ResetProject();
void LoadSettings(SettingsStore& settings);
void SaveSettings(SettingsStore& settings);

}  // namespace fundara
