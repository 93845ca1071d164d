/*
 * Describes the main window's menus, toolbar and status-bar help as static tables, and runs
 * commands by item name. BuildTree produces a flat list whose entries name their parent; MenuTree
 * builds it once, and FindMenuItem, MenuHelpText and CommandTable search it by name. CommandTable
 * maps names to handlers and records the last recorded command in the shell. Edit > Repeat finds
 * that command again by caption through kRepeatOrder. RunAnalysisCommand and RedesignCommand wrap
 * the run dialog and the steel redesign with window changes, and ConfirmReportUse asks before
 * printing or exporting an out-of-date report.
 */
#include "app/Commands.h"

#include <algorithm>

#include "app/Shell.h"
#include "report/DesignSections.h"
#include "report/PageSetup.h"
#include "report/ReportBook.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/common/StringFunc.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

// Short names for the four kinds, to keep the tree below readable.
constexpr MenuKind M = MenuKind::Menu, S = MenuKind::Submenu, I = MenuKind::Item,
                   Sep = MenuKind::Separator;

MenuItemSpec Item(const char* name, const char* parent, const char* caption, const char* key,
                  int help, bool recorded = true) {
    return {name, parent, I, caption, key, help, false, recorded};
}

MenuItemSpec ResultOnly(MenuItemSpec m) {
    // A result-only item also starts hidden, so the window opens without it until results exist.
    m.resultOnly = true;
    m.hiddenAtLoad = true;
    return m;
}

MenuItemSpec Separator(const char* name, const char* parent, bool resultOnly = false) {
    // Separators have no key and no help; "-" is their caption.
    MenuItemSpec m{name, parent, Sep, "-", "", 0};
    if (resultOnly) m = ResultOnly(m);
    return m;
}

// Order matters: each parent comes before its children, and items appear in a menu in the order
// they are pushed.
std::vector<MenuItemSpec> BuildTree() {
    std::vector<MenuItemSpec> t;
    auto menu = [&](const char* name, const char* caption) {
        t.push_back({name, "", M, caption, "", 0});
    };
    menu("mnuFile", "&File");
    t.push_back(Item("mnuFileNew", "mnuFile", "&New", "Ctrl+N", 11));
    t.push_back(Item("mnuFileOpen", "mnuFile", "&Open...", "Ctrl+O", 14));
    t.push_back(Item("mnuFileTemplate", "mnuFile", "&Template...", "", 15));
    t.push_back(Separator("mnuBar1", "mnuFile"));
    t.push_back(Item("mnuFileSave", "mnuFile", "&Save", "Ctrl+S", 13));
    t.push_back(Item("mnuFileSaveAs", "mnuFile", "Save &As...", "Ctrl+A", 13));
    t.push_back(Separator("mnuBar2", "mnuFile", true));
    t.push_back(ResultOnly(Item("mnuFilePrintSetup", "mnuFile", "Print Set&up...", "", 55)));
    t.push_back(ResultOnly(Item("mnuPageSetup", "mnuFile", "Pag&e Setup...", "", 53)));
    t.push_back(ResultOnly(Item("mnuFilePrint", "mnuFile", "&Print...", "Ctrl+P", 52)));
    t.push_back(Item("mnuFilePreview", "mnuFile", "Print Preview...", "", 0, false));
    t.push_back(Separator("mnuBar3", "mnuFile"));
    for (const char* n :
         {"mnuFileArray(0)", "mnuFileArray(1)", "mnuFileArray(2)", "mnuFileArray(3)"}) {
        MenuItemSpec e = Item(n, "mnuFile", "", "", 0, false);
        // Character 13 is the digit inside "mnuFileArray(n)". Only entry 0 is visible at load,
        // showing kEmptyRecent, and all four entries start disabled.
        e.hiddenAtLoad = n[13] != '0';
        e.disabledAtLoad = true;
        if (!e.hiddenAtLoad) e.caption = kEmptyRecent;
        t.push_back(e);
    }
    t.push_back(Separator("mnuBar4", "mnuFile"));
    t.push_back(Item("mnuFileExit", "mnuFile", "E&xit", "Ctrl+Q", 0, false));

    menu("mnuEdit", "&Edit");
    t.push_back(ResultOnly(Item("mnuEditCopy", "mnuEdit", "&Copy", "Ctrl+C", 68)));
    t.push_back(Separator("mnuBar11", "mnuEdit", true));
    t.push_back(Item("mnuEditRepeat", "mnuEdit", "&Repeat", "F4", 0, false));

    menu("mnuView", "&View");
    MenuItemSpec data = Item("mnuViewData", "mnuView", "Data..", "", 0, false);
    data.hiddenAtLoad = true;
    t.push_back(data);
    for (auto [name, caption, help] : {std::tuple{"mnuViewToolbar", "Toolbar", 76},
                                       std::tuple{"mnuViewStatusbar", "Statusbar", 75}}) {
        MenuItemSpec v = Item(name, "mnuView", caption, "", help);
        // Toolbar and Statusbar start checked; Report below is checkable but starts unchecked.
        v.checkable = v.checkedAtLoad = true;
        t.push_back(v);
    }
    t.push_back(Separator("mnuBar9", "mnuView"));
    MenuItemSpec report = Item("mnuViewReport", "mnuView", "&Report", "", 20);
    report.checkable = true;
    t.push_back(report);
    t.push_back(Separator("mnuBar19", "mnuView"));
    t.push_back(Item("mnuViewXC", "mnuView", "Coordinates (X-Axis)...", "", 0));
    t.push_back(ResultOnly(Item("mnuViewMoment", "mnuView", "&Diagrams...", "", 50)));

    menu("mnuRun", "&Run");
    t.push_back(Item("mnuRunStart", "mnuRun", "Analysis...", "F5", 19));
    t.push_back(Separator("mnuBar32", "mnuRun"));
    MenuItemSpec redesign = Item("mnuRedesign", "mnuRun", "Redesign Steel Bars", "", 26, false);
    // Redesign starts disabled, and RunAnalysisCommand below never enables it.
    redesign.disabledAtLoad = true;
    t.push_back(redesign);

    menu("mnuParameters", "&Parameters");
    t.push_back(Item("mnuPGeometry", "mnuParameters", "&Sections...", "", 24));
    t.push_back(Item("mnuPMaterial", "mnuParameters", "Material Properties...", "", 25));
    t.push_back(Item("mnuPAci", "mnuParameters", "ACI Requirements...", "", 26));
    t.push_back(Separator("mnuBar8", "mnuParameters"));
    t.push_back(Item("mnuPSupports", "mnuParameters", "Supports...", "", 27));
    t.push_back(Item("mnuPSprings", "mnuParameters", "Soil Springs...", "", 79));
    t.push_back(Separator("mnuBar21", "mnuParameters"));
    t.push_back(Item("mnuPColumns", "mnuParameters", "Columns...", "", 28));
    t.push_back(Item("mnuPIntervals", "mnuParameters", "Intervals...", "", 29));
    t.push_back(Separator("mnuBar7", "mnuParameters"));
    t.push_back(Item("mnuPUnits", "mnuParameters", "&Units of Measurement...", "", 30));

    menu("mnuLoads", "&Loads");
    t.push_back(Item("mnuSelf", "mnuLoads", "&Selfweight", "", 40));
    t.push_back(Separator("mnuBar1a", "mnuLoads"));
    t.push_back(Item("mnuPointLoads", "mnuLoads", "Point Loads...", "", 41));
    t.push_back(Item("mnuUniform", "mnuLoads", "Uniform Loads...", "", 42));
    t.push_back(Item("mnuTrap", "mnuLoads", "Trapezoidal Loads...", "", 43));
    t.push_back(Item("mnuPressure", "mnuLoads", "Pressure Loads...", "", 44));
    t.push_back(Separator("mnuBar31", "mnuLoads"));
    t.push_back(Item("mnuDefineLoadCase", "mnuLoads", "Load Case...", "", 32));
    t.push_back(Item("mnuCombinations", "mnuLoads", "Load Combinations...", "", 36));

    MenuItemSpec format{"mnuFormat", "", M, "Forma&t", "", 0};
    // Only the Format menu itself is marked result-only; its submenu and items are not marked.
    t.push_back(ResultOnly(format));
    t.push_back({"mnuFormatCol", "mnuFormat", S, "&Column", "", 0});
    t.push_back(Item("mnuFormatWidth", "mnuFormatCol", "Width...", "", 71, false));
    t.push_back(Item("mnuFormatHide", "mnuFormatCol", "&Hide", "", 0, false));
    t.push_back(Item("mnuFormatUnhide", "mnuFormatCol", "&Unhide", "", 0, false));
    t.push_back(Item("mnuFormatNumbers", "mnuFormat", "Numbers...", "", 72, false));
    t.push_back(Item("mnuFormatAlignment", "mnuFormat", "&Alignment...", "", 0, false));

    menu("mnuTools", "&Tools");
    t.push_back(Item("mnuToolsWizard", "mnuTools", "Rururur Wizard...", "", 46));
    t.push_back(Item("mnuToolsCon", "mnuTools", "&Units Conversion...", "", 48));
    t.push_back(Separator("mnuBar23", "mnuTools"));
    t.push_back(Item("mnuCustomize", "mnuTools", "Customize Report...", "", 47));

    menu("mnuHelp", "&Help");
    t.push_back(Item("mnuHelpContents", "mnuHelp", "&Contents", "F1", 1));
    t.push_back(Item("mnuHelpAbout", "mnuHelp", "&About", "", 0));

    MenuItemSpec quick{"mnuQuick", "", M, "QuickMenu", "", 0};
    // This menu starts hidden, so it never appears in the menu bar at load.
    quick.hiddenAtLoad = true;
    t.push_back(quick);
    t.push_back(Item("mnuPopup(0)", "mnuQuick", "&Copy", "", 0, false));
    t.push_back(Separator("mnuPopup(1)", "mnuQuick"));
    t.push_back(Item("mnuPopup(2)", "mnuQuick", "Selfweight...", "", 0, false));
    t.push_back(Item("mnuPopup(3)", "mnuQuick", "Load Cases...", "", 0, false));
    t.push_back(Item("mnuPopup(4)", "mnuQuick", "Combinations...", "", 0, false));
    t.push_back(Separator("mnuPopup(5)", "mnuQuick"));
    t.push_back(Item("mnuPopup(6)", "mnuQuick", "Plan View", "", 0, false));
    MenuItemSpec diagrams = Item("mnuPopup(7)", "mnuQuick", "Diagrams...", "", 0, false);
    diagrams.hiddenAtLoad = true;
    t.push_back(diagrams);
    t.push_back(Separator("mnuPopup(8)", "mnuQuick"));
    t.push_back(Item("mnuPopup(9)", "mnuQuick", "Units Conversion...", "", 0, false));
    return t;
}

// The status-bar help, in comparison order: an item name (its caption is compared) or, for
// the recent-file entries, a key of their own.
struct HelpEntry {
    const char* name;
    const char* sentence;
};
// Not an item name: it marks the one entry that is matched against the recent-file captions
// instead of an item caption.
constexpr const char* kRecentEntries = "mnuFileArray";
constexpr HelpEntry kHelp[] = {
    {"mnuFile", "Create, open, save, print documents or quit Fundara."},
    {"mnuFileNew", "Create a new project from the active template."},
    {"mnuFileOpen", "Open an existing project or template."},
    {"mnuFileTemplate", "Choose the template new projects start from."},
    {"mnuFileSave", "Save the project."},
    {"mnuFileSaveAs", "Save the project under a new name, as a template, or export the report."},
    {"mnuFilePrintSetup", "Choose the printer, the paper and the orientation."},
    {"mnuPageSetup", "Set the header, footer, margins and scale of the report pages."},
    {"mnuFilePrint", "Print the selected report pages."},
    {"mnuFileExit", "Quits the application; Prompts you to save project properties."},
    {"(Empty)", "Press letter on menu title, or use arrow keys and press ENTER."},
    {kRecentEntries, "Open this file."},
    {"mnuEdit", "Press letter on menu title, or use arrow keys and press ENTER."},
    {"mnuEditCopy", "Copy selected cells to clipboard."},
    {"mnuEditRepeat", "Repeat the last command."},
    {"mnuView",
     "Toggle on screen tools or zoom percentage, view structure or layout of X-coordinates."},
    {"mnuViewToolbar", "Show or hide the toolbar."},
    {"mnuViewStatusbar", "Show or hide the status bar."},
    {"mnuViewXC",
     "Shows all x-axis coordinates for sections, location of interest, supports and intervals."},
    {"mnuViewMoment", "Plot shear, moment and displacement diagrams."},
    {"mnuRun", "Analyses structure and builds report."},
    {"mnuRunStart", "Starts analysis."},
    {"mnuParameters", "Edit the rururur's geometry, materials, supports, springs and units."},
    {"mnuPGeometry", "Edit the sections of the rururur."},
    {"mnuPMaterial", "Edit the concrete, steel and soil properties."},
    {"mnuPSupports", "Edit the fixed and pinned supports."},
    {"mnuPSprings", "Choose how the soil springs are formed."},
    {"mnuPAci", "Edit the ACI design requirements."},
    {"mnuPColumns", "Edit the columns on the rururur."},
    {"mnuPIntervals", "Edit the interval spacing and the locations of interest."},
    {"mnuPUnits", "Switch between US and SI units or change a parameter's unit."},
    {"mnuLoads", "Create, and edit : point, uniform, trapezoidal and pressure loads."},
    {"mnuSelf", "Include the self weight of the rururur."},
    {"mnuPointLoads", "Edit the point loads and moments."},
    {"mnuUniform", "Edit the uniform line loads."},
    {"mnuTrap", "Edit the trapezoidal line loads."},
    {"mnuPressure", "Edit the uniform pressures."},
    {"mnuDefineLoadCase", "Create, rename, enable or remove load cases."},
    {"mnuCombinations", "Create and edit the load combinations."},
    {"mnuToolsWizard", "Create a whole model from a few answers."},
    {"mnuToolsCon", "Convert a number between units."},
    {"mnuCustomize", "Choose the report sections and headings."},
    {"mnuHelp", "Access information for learning and using Fundara."},
    {"mnuHelpContents", "Open the help contents."},
    {"mnuHelpAbout", "Show the program's version."},
    {"mnuPopup(2)", "Include the self weight of the rururur."},
    {"mnuPopup(3)", "Create, rename, enable or remove load cases."},
    {"mnuPopup(4)", "Create and edit the load combinations."},
    {"mnuPopup(6)", "View rururur plan."},
    {"mnuPopup(9)", "Convert a number between units."},
    {"mnuFormat", "Changes a report column size or number format."},
    {"mnuFormatWidth", "Set the width of selected column."},
    {"mnuFormatNumbers", "Set number format for selected column."},
};
// Breaks the build when an entry is added or removed without this count being updated.
static_assert(std::size(kHelp) == 53);

// Edit > Repeat's order.
constexpr const char* kRepeatOrder[] = {
    "mnuFileNew",        "mnuFileOpen",   "mnuFileTemplate", "mnuFileSave",       "mnuFileSaveAs",
    "mnuFilePrintSetup", "mnuPageSetup",  "mnuFilePrint",    "mnuEditCopy",       "mnuViewToolbar",
    "mnuViewStatusbar",  "mnuViewReport", "mnuViewXC",       "mnuViewMoment",     "mnuRunStart",
    "mnuPGeometry",      "mnuPMaterial",  "mnuPAci",         "mnuPSupports",      "mnuPSprings",
    "mnuPColumns",       "mnuPIntervals", "mnuPUnits",       "mnuSelf",           "mnuPointLoads",
    "mnuUniform",        "mnuTrap",       "mnuPressure",     "mnuDefineLoadCase", "mnuCombinations",
    "mnuToolsWizard",    "mnuToolsCon",   "mnuCustomize",    "mnuHelpContents",   "mnuHelpAbout"};

}  // namespace

const std::vector<MenuItemSpec>& MenuTree() {
    // Built on the first call only. The vector lives for the rest of the program, so FindMenuItem
    // can return pointers into it.
    static const std::vector<MenuItemSpec> tree = BuildTree();
    return tree;
}

const MenuItemSpec* FindMenuItem(const std::string& name) {
    // A linear search where the first match wins. Names not in the tree, such as the toolbar's
    // "Wizard", give null.
    for (const MenuItemSpec& m : MenuTree())
        if (name == m.name) return &m;
    return nullptr;
}

const std::vector<ToolButtonSpec>& Toolbar() {
    // The last string of each button names the command it stands for; "Wizard" is not a menu item
    // name.
    static const std::vector<ToolButtonSpec> buttons = {
        {1, ButtonStyle::Placeholder, "    ", ""},
        {2, ButtonStyle::Button, "New ", "mnuFileNew"},
        {3, ButtonStyle::Button, "Open", "mnuFileOpen"},
        {4, ButtonStyle::Button, "Save", "mnuFileSave"},
        {5, ButtonStyle::Separator, "    ", ""},
        {6, ButtonStyle::Button, "Print", "mnuFilePrint", true},
        {7, ButtonStyle::Button, "View Report", "mnuViewReport", true},
        {8, ButtonStyle::Separator, "    ", "", true},
        {9, ButtonStyle::Button, "Material Properties", "mnuPMaterial"},
        {10, ButtonStyle::Button, "Section Dimensions", "mnuPGeometry"},
        {11, ButtonStyle::Button, "Supports", "mnuPSupports"},
        {12, ButtonStyle::Button, "Soil Springs", "mnuPSprings"},
        {13, ButtonStyle::Separator, "", ""},
        {14, ButtonStyle::Button, "Point Load", "mnuPointLoads"},
        {15, ButtonStyle::Button, "Uniform Load", "mnuUniform"},
        {16, ButtonStyle::Button, "Trapezoidal Load", "mnuTrap"},
        {17, ButtonStyle::Button, "Pressure Load", "mnuPressure"},
        {18, ButtonStyle::Separator, "          ", ""},
        {19, ButtonStyle::Button, "Moment And Shear Plot", "mnuViewMoment", true},
        {20, ButtonStyle::Button, "SI/US Units Of Measurement", "mnuPUnits"},
        {21, ButtonStyle::Button, "Rururur Wizard", "Wizard"},
    };
    return buttons;
}

const std::vector<std::string>& ResultOnlyItems() {
    // The same eight names that BuildTree wraps in ResultOnly; the two lists must change together.
    static const std::vector<std::string> items = {
        "mnuPageSetup", "mnuFilePrint",  "mnuFilePrintSetup", "mnuBar2",
        "mnuFormat",    "mnuViewMoment", "mnuEditCopy",       "mnuBar11"};
    return items;
}

std::string MenuHelpText(const std::string& itemText,
                         const std::vector<std::string>& recentCaptions) {
    std::string t = itemText;
    // A text that TextBeforeTab leaves empty shows "Ready".
    TextBeforeTab(t);
    if (t.empty()) return "Ready";
    // Walks kHelp in order and returns the first match. Example: "&Copy" is the caption of both
    // mnuEditCopy and mnuPopup(0), but only mnuEditCopy has an entry, so it gives "Copy selected
    // cells to clipboard."
    for (const HelpEntry& e : kHelp) {
        if (std::string_view(e.name) == kRecentEntries) {
            // Any caption currently shown for a recent file gets "Open this file.".
            if (std::find(recentCaptions.begin(), recentCaptions.end(), t) != recentCaptions.end())
                return e.sentence;
            continue;
        }
        const MenuItemSpec* m = FindMenuItem(e.name);
        const char* caption = m ? m->caption : e.name;  // "(Empty)" is a literal
        if (t == caption) return e.sentence;
    }
    // Unknown captions fall back to the idle status text.
    return "Ready";
}

void CommandTable::Bind(const std::string& name, std::function<void()> handler) {
    // Binding a name again replaces its previous handler.
    handlers_[name] = std::move(handler);
}

bool CommandTable::IsBound(const std::string& name) const { return handlers_.count(name) > 0; }

void CommandTable::Run(const std::string& name) {
    const auto it = handlers_.find(name);
    // Names with no handler are ignored, and LastCommand is left unchanged.
    if (it == handlers_.end()) return;
    // Cleared before the handler so that a handler which sets it keeps only its own run out of
    // LastCommand. It is cleared again afterwards so it never carries over to the next command.
    unrecord_ = false;
    it->second();
    const MenuItemSpec* m = FindMenuItem(name);
    // Only items in the tree marked recorded are kept. Example: Run("mnuFileExit") records
    // nothing, and neither does a bound name outside the tree.
    if (m && m->recorded && !unrecord_) shell().LastCommand = name;
    unrecord_ = false;
}

void CommandTable::Repeat() {
    const std::string& last = shell().LastCommand;
    // captionOf, when set, supplies the captions; otherwise the caption comes from the static
    // tree.
    auto caption = [this](const std::string& name) {
        if (captionOf) return captionOf(name);
        const MenuItemSpec* m = FindMenuItem(name);
        return std::string(m ? m->caption : "");
    };
    if (last.empty()) return;
    // Repeat matches by caption, not name. Example: a last command of mnuSelf gives "&Selfweight",
    // which matches mnuSelf in kRepeatOrder.
    const std::string wanted = caption(last);
    for (const char* name : kRepeatOrder)
        if (caption(name) == wanted) {
            // Goes through Run, so the repeated command is recorded again. If no name has the
            // caption, nothing runs.
            Run(name);
            return;
        }
}

void RunAnalysisCommand(const std::function<void()>& showRunDialog) {
    MainWindowServices& w = mainWindow();
    // Before the dialog opens: results are cleared, Redesign is disabled, and the report and its
    // menus are hidden, so nothing shows stale results during the run.
    w.SetRedesignEnabled(false);
    programState().ResultsValid = false;
    w.SetReportChecked(false);
    w.ToggleMenus(false);
    w.ToggleReportView(false);
    Book& report = ReportBook();
    std::string shown = report.SheetName(report.CurrentSheet());
    // The sheet's name is saved so it can be selected again after the report is rebuilt; "Sheet1"
    // is looked up as "Basic Data".
    if (shown == "Sheet1") shown = "Basic Data";
    showRunDialog();
    // The window is restored only when the run left ResultsValid set; otherwise the result menus
    // and report view stay hidden.
    if (programState().ResultsValid) {
        programState().ReportOutOfDate = false;  // the report shows the input as it is
        w.ToggleMenus(true);
        w.ToggleReportView(true);
        SelectSheetQuiet(report, shown);
        // The entry of the sheet now shown, which the new report may list elsewhere.
        w.SelectSheetEntries({report.CurrentSheet() - 1});
    }
}

bool ReportOutOfDate(MainWindowServices& window) {
    // Needs both the flag and at least one sheet; with no sheets there is nothing out of date to
    // warn about.
    return programState().ReportOutOfDate && window.HasSheets();
}

bool ConfirmReportUse(ReportUse use, MainWindowServices& window) {
    // When the report is current, the caller proceeds without a question.
    if (!ReportOutOfDate(window)) return true;
    const char* question = use == ReportUse::Print ? "Print anyway?" : "Export anyway?";
    // Only a Yes answer lets the print or export go ahead.
    return MsgBox(std::string(kReportOutOfDateNotice) + "\r\r" + question, MsgIcon::Exclamation,
                  "Fundara", MsgButtons::YesNo, 2) == MsgAnswer::Yes;
}

namespace {

// The design sheets are report sections 9 (Top Longitudinal Steel) to 12 (Beam Shear).
constexpr int kFirstDesignSlot = 9;

}  // namespace

void RedesignCommand() {
    Book& report = ReportBook();
    {
        // The block ends keep's life before SelectSheetEntries reads CurrentSheet below.
        KeepCurrentSheet keep(report);
        // If the redesign fails, the sheets keep their selection and scroll position, and the
        // sheet list is left alone.
        if (!RedesignSteel(report)) return;
        for (int s = 1; s <= report.SheetCount(); ++s) {
            // Only design sheets, slot 9 and up, are reset to cell A1 and scrolled to the top-left
            // corner; other sheets keep their views.
            if (SectionSlot(report.SheetName(s)) < kFirstDesignSlot) continue;
            report.SetCurrentSheet(s);
            report.SetSelection("A1");
            report.SetFirstVisibleRow(1);
            report.SetFirstVisibleCol(1);
        }
    }
    // The sheet counts from 1 and the list entries from 0.
    mainWindow().SelectSheetEntries({report.CurrentSheet() - 1});
}

}  // namespace fundara
