#pragma once
// The main window "Fundara": caption, toolbar, status bar, the File menu's recent files and
// the close handler. It shows the shell's state and serves the core's main-window calls.
#include <QMainWindow>
#include <array>
#include <string>
#include <vector>

#include "app/Shell.h"
#include "workbook/common/MainWindowServices.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace fundara::ui {

class FundaraWindow : public QMainWindow, public MainWindowServices, public ShellView {
    Q_OBJECT
public:
    explicit FundaraWindow(SettingsStore& settings);
    ~FundaraWindow() override;

    // MainWindowServices
    std::string ZoomText() override { return zoomText_; }
    void SetZoomText(const std::string& text) override { zoomText_ = text; }
    void SetSheetList(const std::vector<std::string>& names) override;
    void SelectSheetEntries(const std::vector<int>& entries) override { selected_ = entries; }
    std::vector<int> SelectedSheetEntries() override { return selected_; }
    void SetStatusText(const std::string& text) override;
    void SetRedesignEnabled(bool enabled) override { redesignEnabled_ = enabled; }
    void SetReportChecked(bool checked) override { reportChecked_ = checked; }
    void SetBusy(bool busy) override;
    void ToggleReportView(bool show) override;
    void ToggleMenus(bool show) override { resultCommandsShown_ = show; }

    // ShellView
    void ShellChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ExitCommand();

    SettingsStore& settings_;
    QToolBar* Toolbar1;
    QLabel* Panel1;
    QLabel* Panel2;
    QMenu* mnuFile;
    std::array<QAction*, 4> mnuFileArray{};
    std::string zoomText_ = "100";
    std::vector<std::string> sheets_;
    std::vector<int> selected_;
    bool redesignEnabled_ = false;
    bool reportChecked_ = false;
    bool reportShown_ = false;
    bool resultCommandsShown_ = false;
    bool exiting_ = false;  // File > Exit has done the closing steps
};

}  // namespace fundara::ui
