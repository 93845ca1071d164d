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
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace fundara::ui {

class ReportPageView;

class FundaraWindow : public QMainWindow, public MainWindowServices, public ShellView {
    Q_OBJECT
public:
    explicit FundaraWindow(SettingsStore& settings);
    ~FundaraWindow() override;

    // MainWindowServices
    std::string ZoomText() override;
    void SetZoomText(const std::string& text) override;
    void SetSheetList(const std::vector<std::string>& names) override;
    void SelectSheetEntries(const std::vector<int>& entries) override;
    std::vector<int> SelectedSheetEntries() override;
    void SetStatusText(const std::string& text) override;
    void SetRedesignEnabled(bool enabled) override { redesignEnabled_ = enabled; }
    void SetReportChecked(bool checked) override { reportChecked_ = checked; }
    void SetBusy(bool busy) override;
    void ToggleReportView(bool show) override;
    void ToggleMenus(bool show) override;

    // ShellView
    void ShellChanged() override;

    ReportPageView* PageView() const { return pageView_; }
    QComboBox* ZoomBox() const { return ZoomCombo; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExitCommand();
    void ZoomChosen(int index);
    void ZoomLeft();

    SettingsStore& settings_;
    QToolBar* Toolbar1;
    QComboBox* ZoomCombo;
    ReportPageView* pageView_;
    QLabel* Panel1;
    QLabel* Panel2;
    QMenu* mnuFile;
    QMenu* mnuFormat;
    std::array<QAction*, 4> mnuFileArray{};
    bool redesignEnabled_ = false;
    bool reportChecked_ = false;
    bool reportShown_ = false;
    bool resultCommandsShown_ = false;
    bool exiting_ = false;  // File > Exit has done the closing steps
};

}  // namespace fundara::ui
