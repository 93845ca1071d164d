#pragma once
// What the core asks of the main window: the zoom box, the report's sheet list and stepper,
// the status-bar text, the Redesign command, the View > Report check mark and the busy
// pointer. The main window installs its implementation at start-up; until then (and in tests)
// a headless default records every call.
#include <memory>
#include <string>
#include <vector>

namespace fundara {

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    // The text of the toolbar's zoom box.
    virtual std::string ZoomText() = 0;
    virtual void SetZoomText(const std::string& text) = 0;
    // The report's sheet list: its entries, the selected entries (0-based) and the stepper.
    virtual void SetSheetList(const std::vector<std::string>& names) = 0;
    virtual void SelectSheetEntries(const std::vector<int>& entries) = 0;
    virtual std::vector<int> SelectedSheetEntries() = 0;
    // A report is listed: the sheet list has entries.
    virtual bool HasSheets() = 0;
    // Status-bar panel 1.
    virtual void SetStatusText(const std::string& text) = 0;
    // Run > Redesign Steel Bars.
    virtual void SetRedesignEnabled(bool enabled) = 0;
    // View > Report: the check mark and the report view's visibility.
    virtual void SetReportChecked(bool checked) = 0;
    // The busy pointer over the main window.
    virtual void SetBusy(bool busy) = 0;
    // Shows or hides the report page view (View > Report's check mark follows).
    virtual void ToggleReportView(bool show) = 0;
    // Shows or hides the commands that only make sense with results.
    virtual void ToggleMenus(bool show) = 0;
    // Enables or disables the four load editors (their Loads items and toolbar buttons).
    virtual void SetLoadEditorsEnabled(bool enabled) = 0;
};

// Records every call; the state a test reads back.
class RecordingMainWindow : public MainWindowServices {
public:
    std::string zoomText = "100";
    std::vector<std::string> sheetList;
    std::vector<int> selectedEntries;
    std::vector<std::string> statusTexts;  // every text written, in order
    bool redesignEnabled = false;
    bool reportChecked = false;
    bool busy = false;
    bool reportShown = false;
    bool resultCommandsShown = false;
    bool loadEditorsEnabled = true;

    std::string ZoomText() override { return zoomText; }
    void SetZoomText(const std::string& text) override { zoomText = text; }
    void SetSheetList(const std::vector<std::string>& names) override {
        sheetList = names;
        selectedEntries.clear();
    }
    void SelectSheetEntries(const std::vector<int>& entries) override { selectedEntries = entries; }
    std::vector<int> SelectedSheetEntries() override { return selectedEntries; }
    bool HasSheets() override { return !sheetList.empty(); }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void SetRedesignEnabled(bool enabled) override { redesignEnabled = enabled; }
    void SetReportChecked(bool checked) override { reportChecked = checked; }
    void SetBusy(bool b) override { busy = b; }
    void ToggleReportView(bool show) override { reportShown = reportChecked = show; }
    void ToggleMenus(bool show) override { resultCommandsShown = show; }
    void SetLoadEditorsEnabled(bool enabled) override { loadEditorsEnabled = enabled; }
};

// The installed main window. Takes ownership; null restores a fresh recording default.
MainWindowServices& mainWindow();
void setMainWindow(std::unique_ptr<MainWindowServices> services);

}  // namespace fundara
