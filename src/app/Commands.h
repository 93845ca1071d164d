#pragma once
// The main window's commands as data: the menu tree (item names, captions with their "&"
// marks, shortcuts, help contexts, the states at load), the toolbar, the quick menu, the
// status-bar help sentences, and the rules of Edit > Repeat and of the result-only commands.
// Handlers are bound by item name; the Qt window builds its menus from this table.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "workbook/common/MainWindowServices.h"

namespace fundara {

enum class MenuKind { Menu, Submenu, Item, Separator };

struct MenuItemSpec {
    const char* name;    // "mnuFileNew"
    const char* parent;  // the menu it stands in ("" for a top-level menu)
    MenuKind kind;
    const char* caption;   // with its "&" marks
    const char* shortcut;  // "Ctrl+N", "F5" or ""
    int help = 0;          // the help context F1 opens on the highlighted item (0 none)
    bool resultOnly = false;
    bool recorded = false;  // sets LastCommand when it ends
    bool hiddenAtLoad = false;
    bool disabledAtLoad = false;
    bool checkedAtLoad = false;
    bool checkable = false;
};

// Every item of the menu bar and the quick menu ("mnuQuick", items "mnuPopup(i)"), in order.
const std::vector<MenuItemSpec>& MenuTree();
const MenuItemSpec* FindMenuItem(const std::string& name);

// The toolbar: 21 buttons in order.
enum class ButtonStyle { Button, Separator, Placeholder };
struct ToolButtonSpec {
    int index;  // 1 to 21
    ButtonStyle style;
    const char* toolTip;
    const char* command;  // the menu item it runs ("" none); button 21 "Wizard"
    bool resultOnly = false;
};
const std::vector<ToolButtonSpec>& Toolbar();

// The status-bar sentence for the text of a highlighted menu item (cut at its first TAB);
// "Ready" for an empty text and for an item without a sentence. `recentCaptions` are the
// recent-file entries' captions.
std::string MenuHelpText(const std::string& itemText,
                         const std::vector<std::string>& recentCaptions);

// The item names ToggleMenus shows and hides, and the toolbar buttons.
const std::vector<std::string>& ResultOnlyItems();

// The commands: handlers by item name, LastCommand and Edit > Repeat.
class CommandTable {
public:
    void Bind(const std::string& name, std::function<void()> handler);
    bool IsBound(const std::string& name) const;
    // Runs the item's handler; a recorded command then becomes LastCommand (unless the handler
    // said it failed, through Unrecord).
    void Run(const std::string& name);
    // The running command asks not to be recorded (a failed Copy).
    void Unrecord() { unrecord_ = true; }
    // Edit > Repeat: the first command of the repeat order whose caption equals LastCommand's.
    void Repeat();
    // The caption of an item as the window shows it now (recent entries change theirs).
    std::function<std::string(const std::string&)> captionOf;

private:
    std::map<std::string, std::function<void()>> handlers_;
    bool unrecord_ = false;
};

// Run > Analysis around the analysis dialog: Redesign off, no results, the report view and the
// result-only commands hidden; the dialog; on success the report no longer out of date, the
// view and the commands again, on the sheet shown before (by name; "Sheet1" of an empty report
// counts as "Basic Data") with its sheet-list entry selected.
void RunAnalysisCommand(const std::function<void()>& showRunDialog);

// The notice over a report built before the input last changed.
inline constexpr const char* kReportOutOfDateNotice =
    "The input has changed since this analysis. Run Analysis to update the report.";
// A report is listed in `window` and the input has changed since it was built.
bool ReportOutOfDate(MainWindowServices& window = mainWindow());

// What is about to be made of the report.
enum class ReportUse { Print, Export };
// Before the report is printed, previewed or exported: while it is out of date, the notice and
// "Print anyway?" (or "Export anyway?"), Yes and No, No the default; false on No. A current
// report goes on without a question.
bool ConfirmReportUse(ReportUse use, MainWindowServices& window = mainWindow());

// Run > Redesign Steel Bars: the design sheets rebuilt, left as a run leaves them (A1 selected
// and in view); the sheet shown stays, with its sheet-list entry selected.
void RedesignCommand();

}  // namespace fundara
