#pragma once
// The main window "Fundara": its menus, toolbar and quick menu built from the command table,
// the report page view, the status bar and the close handler. It shows the shell's state and
// serves the core's main-window calls.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/Shell.h"
#include "workbook/common/MainWindowServices.h"

class QAction;
class QComboBox;
class QKeyEvent;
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
    bool HasSheets() override;
    void SetStatusText(const std::string& text) override;
    void SetRedesignEnabled(bool enabled) override;
    void SetReportChecked(bool checked) override;
    void SetBusy(bool busy) override;
    void ToggleReportView(bool show) override;
    void ToggleMenus(bool show) override;
    void SetLoadEditorsEnabled(bool enabled) override;

    // ShellView
    void ShellChanged() override;

    ReportPageView* PageView() const { return pageView_; }
    QComboBox* ZoomBox() const { return ZoomCombo; }
    CommandTable& Commands() { return commands_; }
    // Binds a command's handler (its menu item, toolbar button and quick-menu item turn enabled).
    void Bind(const std::string& name, std::function<void()> handler);
    QAction* Action(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
    QAction* Button(int index) const;
    // The quick menu at a place on the screen.
    void PopupQuickMenu(const QPoint& globalPos);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A right button released over the window's own surface, outside its controls (the empty
    // client area while no report is shown): the quick menu at the mouse.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BindCommands();
    void RefreshEnabled();
    void MenuHint(QAction* action);
    void CopyReport();
    void PrintCommand();
    void PreviewCommand();
    void OnChosenSheets(const std::function<void()>& print);
    void ExitCommand();
    void WizardCommand();
    void ZoomChosen(int index);
    void ZoomLeft();
    void FocusPage();
    // The key is an enabled, shown menu item's shortcut.
    bool IsCommandKey(const QKeyEvent& key) const;
    void PlaceInMenuBar(const std::string& name, bool shown);
    // The out-of-date notice and status panel, while a report is there and the input has
    // changed since it was built.
    void ShowReportState();

    SettingsStore& settings_;
    QToolBar* Toolbar1;
    QComboBox* ZoomCombo;
    ReportPageView* pageView_;
    QLabel* Panel1;
    QLabel* Panel2;
    QLabel* Panel3;  // "Report out of date"
    CommandTable commands_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::map<int, QAction*> buttons_;
    bool redesignEnabled_ = false;
    bool loadEditorsEnabled_ = true;  // set by the Load Case Properties dialog's Close
    bool reportChecked_ = false;
    bool reportShown_ = false;
    bool resultCommandsShown_ = false;
    bool exiting_ = false;  // File > Exit has done the closing steps
};

}  // namespace fundara::ui
