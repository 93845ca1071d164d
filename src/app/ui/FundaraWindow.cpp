/*
 * Implements the main window. The constructor builds the report page view, the toolbar with an
 * editable zoom box, and a three-panel status bar, then builds menus and buttons from the MenuTree
 * and Toolbar tables. Every menu item, quick-menu item and button runs its command by name through
 * commands_.Run, and each handler bound with Bind ends by refreshing the out-of-date notice.
 * Enabling is recomputed from which names are bound plus the redesign and load-editor flags. An
 * event filter applies the zoom box text when the box is left or Enter is pressed, and
 * ShellChanged mirrors the shell state.
 */
#include "app/ui/FundaraWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "analysis/ui/Run.h"
#include "app/ColumnWidth.h"
#include "app/FileCommands.h"
#include "app/ReportLayout.h"
#include "app/ui/About.h"
#include "app/ui/ColWidth.h"
#include "app/ui/ReportPageView.h"
#include "app/ui/Template.h"
#include "app/ui/ToolbarIcons.h"
#include "design/ui/ACI.h"
#include "diagrams/ui/Diagram.h"
#include "input/geometry/ui/Columns.h"
#include "input/geometry/ui/Intervals.h"
#include "input/geometry/ui/Material.h"
#include "input/geometry/ui/Section.h"
#include "input/geometry/ui/Springs.h"
#include "input/geometry/ui/Supports.h"
#include "input/geometry/ui/Wizard.h"
#include "input/geometry/ui/XCoordList.h"
#include "input/loads/LoadCaseForms.h"
#include "input/loads/ui/Combinations.h"
#include "input/loads/ui/LoadCaseProperties.h"
#include "input/loads/ui/LoadEditorDialog.h"
#include "input/loads/ui/Selfweight.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "report/ui/Customize.h"
#include "report/ui/PageSetup.h"
#include "report/ui/PrintSetupDialog.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/CellFormatDialog.h"
#include "workbook/ui/Conversion.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/VariableUnits.h"

namespace fundara::ui {

FundaraWindow::FundaraWindow(SettingsStore& settings) : settings_(settings) {
    setObjectName("Fundara");
    resize(900, 650);
    pageView_ = new ReportPageView(ReportBook(), this);
    setCentralWidget(pageView_);

    Toolbar1 = addToolBar(QStringLiteral("Toolbar"));
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    ZoomCombo = new QComboBox(Toolbar1);
    ZoomCombo->setObjectName("ZoomCombo");
    ZoomCombo->setEditable(true);
    ZoomCombo->setInsertPolicy(QComboBox::NoInsert);
    // The list holds plain numbers; ZoomChosen reads the leading number of the chosen item, so
    // "110" sets zoom 110.
    for (const char* z : {"70", "80", "90", "100", "110", "120", "140", "180", "200"})
        ZoomCombo->addItem(QString::fromLatin1(z));
    // The text starts without a percent sign; ZoomLeft rewrites it with one the first time the box
    // is left.
    ZoomCombo->setEditText(QStringLiteral("100"));
    ZoomCombo->setMinimumContentsLength(5);
    connect(ZoomCombo, &QComboBox::activated, this, &FundaraWindow::ZoomChosen);
    // The box holds the focus for its line edit, so its focus and keys are watched on it.
    ZoomCombo->installEventFilter(this);
    connect(pageView_, &ReportPageView::statusText, this,
            [this](const QString& t) { SetStatusText(t.toStdString()); });

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    Panel1 = new QLabel(QStringLiteral("Ready"), bar);
    Panel1->setObjectName("Panel1");
    Panel2 = new QLabel(bar);
    Panel2->setObjectName("Panel2");
    Panel2->setMinimumWidth(120);
    Panel3 = new QLabel(QStringLiteral("Report out of date"), bar);
    Panel3->setObjectName("Panel3");
    // Hidden until ShowReportState finds the report out of date.
    Panel3->hide();
    // Panel1 takes all spare width (stretch 1), which pushes Panel3 and Panel2 to the right end of
    // the bar.
    bar->addWidget(Panel1, 1);
    bar->addWidget(Panel3);
    bar->addWidget(Panel2);
    setStatusBar(bar);

    // Menus and toolbar must both exist before BindCommands: each Bind calls RefreshEnabled, which
    // looks up every item and button with at() and would throw on a missing one.
    BuildMenus();
    BuildToolbar();
    BindCommands();
    connect(pageView_, &ReportPageView::quickMenuRequested, this, &FundaraWindow::PopupQuickMenu);

    // The window registers as the shell view before ShellChanged, so the first state shown is the
    // shell's. It then starts with result-only commands hidden and no report shown;
    // ToggleReportView also sets the shell's LastCommand.
    setShellView(this);
    ShellChanged();
    ToggleMenus(false);
    ToggleReportView(false);
}

void FundaraWindow::BuildMenus() {
    // The tree is read in order, and a parent must come before its children, since
    // menus_.at(m.parent) throws for a menu not built yet.
    for (const MenuItemSpec& m : MenuTree()) {
        if (m.kind == MenuKind::Menu) {
            auto* menu = new QMenu(QString::fromLatin1(m.caption), this);
            menu->setObjectName(m.name);
            // The quick menu is built like a top menu but kept off the bar; it only ever pops up
            // at a point.
            if (std::string_view(m.name) != "mnuQuick") menuBar()->addMenu(menu);
            menus_[m.name] = menu;
            actions_[m.name] = menu->menuAction();
            connect(menu, &QMenu::hovered, this, &FundaraWindow::MenuHint);
            // Only top menus put "Ready" back on closing; submenus leave the last hint in place.
            connect(menu, &QMenu::aboutToHide, this, [this] { SetStatusText("Ready"); });
            menu->installEventFilter(this);
            continue;
        }
        QMenu* parent = menus_.at(m.parent);
        if (m.kind == MenuKind::Submenu) {
            QMenu* sub = parent->addMenu(QString::fromLatin1(m.caption));
            sub->setObjectName(m.name);
            menus_[m.name] = sub;
            actions_[m.name] = sub->menuAction();
            connect(sub, &QMenu::hovered, this, &FundaraWindow::MenuHint);
            sub->installEventFilter(this);
            continue;
        }
        // Separators and items both become actions stored under their names, but only Item entries
        // get a triggered connection.
        QAction* a = m.kind == MenuKind::Separator
                         ? parent->addSeparator()
                         : parent->addAction(QString::fromUtf8(m.caption));
        a->setObjectName(m.name);
        // This tests the first character, so an empty shortcut string sets no shortcut.
        if (*m.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
            // Menu shortcuts win over the report grid's own keys (Ctrl+C, Ctrl+A).
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        a->setCheckable(m.checkable);
        a->setChecked(m.checkedAtLoad);
        a->setVisible(!m.hiddenAtLoad);
        a->setEnabled(false);  // until a handler is bound
        // The name is copied into a std::string, so the lambda owns its own copy of the command
        // name.
        const std::string name = m.name;
        if (m.kind == MenuKind::Item)
            connect(a, &QAction::triggered, this, [this, name] { commands_.Run(name); });
        actions_[m.name] = a;
    }
    // With its menu action hidden, the quick menu never shows as an entry anywhere.
    menus_.at("mnuQuick")->menuAction()->setVisible(false);
}

void FundaraWindow::BuildToolbar() {
    for (const ToolButtonSpec& b : Toolbar()) {
        QAction* a;
        if (b.style == ButtonStyle::Button) {
            a = Toolbar1->addAction(ToolbarIcon(ToolbarIconName(b.index)), QString());
            const std::string command = b.command;
            // Button 21 runs the wizard under a name of its own, which is not recorded.
            connect(a, &QAction::triggered, this, [this, command] { commands_.Run(command); });
            a->setEnabled(false);
        } else {
            a = Toolbar1->addSeparator();
        }
        // Separators get a ButtonN name and a slot in buttons_ too, so buttons_ is keyed by table
        // index, not by position on the bar.
        a->setObjectName(QStringLiteral("Button%1").arg(b.index));
        a->setToolTip(QString::fromLatin1(b.toolTip));
        buttons_[b.index] = a;
    }
    // The zoom box is added after every table entry, so it sits at the right end of the toolbar.
    Toolbar1->addWidget(ZoomCombo);
}

void FundaraWindow::Bind(const std::string& name, std::function<void()> handler) {
    // Any command may change the input or the report.
    commands_.Bind(name, [this, handler = std::move(handler)] {
        handler();
        ShowReportState();
    });
    // Binding a name can enable its item and button at once, subject to the flags.
    RefreshEnabled();
}

namespace {
// The four load editors: their items and toolbar buttons follow the load cases.
bool IsLoadEditor(std::string_view command) {
    return command == "mnuPointLoads" || command == "mnuUniform" || command == "mnuTrap" ||
           command == "mnuPressure";
}
}  // namespace

void FundaraWindow::RefreshEnabled() {
    // Example: with loadEditorsEnabled_ false, a bound mnuUniform is disabled. An unbound name
    // stays disabled whatever the flags are.
    for (const MenuItemSpec& m : MenuTree()) {
        if (m.kind != MenuKind::Item) continue;
        const bool bound = commands_.IsBound(m.name);
        QAction* a = actions_.at(m.name);
        // "mnuFileArray" has 12 characters, so all four recent-file items are skipped here;
        // ShellChanged sets them from the recent list.
        if (std::string_view(m.name).substr(0, 12) == "mnuFileArray")
            continue;  // the shell state says
        if (std::string_view(m.name) == "mnuRedesign") {
            // redesignEnabled_ starts false, so Redesign stays disabled though bound until
            // SetRedesignEnabled(true).
            a->setEnabled(bound && redesignEnabled_);
            continue;
        }
        a->setEnabled(bound && (loadEditorsEnabled_ || !IsLoadEditor(m.name)));
    }
    // Buttons follow the same load-editor rule as menu items; separators are skipped.
    for (const ToolButtonSpec& b : Toolbar())
        if (b.style == ButtonStyle::Button)
            buttons_.at(b.index)->setEnabled(commands_.IsBound(b.command) &&
                                             (loadEditorsEnabled_ || !IsLoadEditor(b.command)));
}

// Unlike the at() lookups used inside the class, these return nullptr for an unknown name or
// index.
QAction* FundaraWindow::Action(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* FundaraWindow::Menu(const std::string& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* FundaraWindow::Button(int index) const {
    const auto it = buttons_.find(index);
    return it == buttons_.end() ? nullptr : it->second;
}

void FundaraWindow::PopupQuickMenu(const QPoint& globalPos) {
    menus_.at("mnuQuick")->popup(globalPos);
}

void FundaraWindow::mouseReleaseEvent(QMouseEvent* event) {
    // The report's own parts decide for themselves; what reaches here from them is not ours.
    const QWidget* under = childAt(event->position().toPoint());
    // childAt gives null over the bare window surface, so the menu opens only there or on the
    // central widget itself; a release on any other child goes to QMainWindow.
    if (event->button() == Qt::RightButton && (!under || under == centralWidget())) {
        PopupQuickMenu(event->globalPosition().toPoint());
        return;
    }
    QMainWindow::mouseReleaseEvent(event);
}

void FundaraWindow::MenuHint(QAction* action) {
    std::vector<std::string> recent;
    for (const RecentEntry& e : shell().Recent.Entries()) recent.push_back(e.caption);
    // The hint depends on the action's text and on the captions of the recent entries; a null
    // action is passed on as an empty text.
    SetStatusText(MenuHelpText(action ? action->text().toStdString() : std::string(), recent));
}

// Runs a print or a preview on the sheets chosen in the sheet list (report sheet i exactly
// when list entry i - 1 is selected); it leaves no group behind, so that "This Page" of Page
// Setup acts on the sheet shown alone.
void FundaraWindow::OnChosenSheets(const std::function<void()>& print) {
    // If the report may not be printed, the function returns before the sheet selection is
    // touched.
    if (!ConfirmReportUse(ReportUse::Print, *this)) return;
    Book& report = ReportBook();
    SelectPrintedSheets(report, pageView_->SelectedSheetEntries());
    print();
    // This runs even when print only previewed, so the grouping made for printing never outlives
    // the call.
    SelectShownSheetOnly(report);
}

void FundaraWindow::PrintCommand() {
    OnChosenSheets([this] { PrintReport(this); });
    // RefreshReport runs after every print command, also when ConfirmReportUse refused; preview
    // leaves the report as it is.
    RefreshReport();
}

void FundaraWindow::PreviewCommand() {
    OnChosenSheets([this] { PreviewReport(this); });
}

void FundaraWindow::CopyReport() {
    // The report keeps one selected block, so any failed copy is worded as the only one the
    // command knows; it is not recorded.
    bool failed = false;
    GridView* grid = pageView_->Grid();
    // The callback is set only around this Copy and cleared right after, so clipboard failures
    // from other copies never reach it.
    grid->SetClipboardFailure([&failed](GridView::ClipboardCommand, const std::string&) {
        failed = true;
        MsgBox("Multiple selections are not allowed.", MsgIcon::Exclamation, "Fundara");
    });
    grid->Copy();
    grid->SetClipboardFailure({});
    if (failed) commands_.Unrecord();
}

void FundaraWindow::WizardCommand() {
    // Nothing changes unless Display returns true; the save question is asked from inside the
    // wizard through the callback.
    if (!Wizard::Display(this, [] { return AskToSaveBeforeNew(); })) return;
    // A new, unsaved project under the next free name, without the old results.
    NewProjectFromWizard();
    ForgetResults();
    // Results are dropped first, then marked invalid, so nothing from the old project counts as a
    // result of the new one.
    programState().ResultsValid = false;
    SetLoadEditorsEnabled(LoadCasePropertiesForm::LoadEditorsEnabled(RurururDataBook()));
    // The edit is committed last, once the results and load-editor state match the new project.
    CommitProjectEdit();
}

void FundaraWindow::BindCommands() {
    Bind("mnuFileNew", [] { NewProject(); });
    Bind("mnuFileOpen", [] { OpenProject(); });
    Bind("mnuFileTemplate", [this] { Template::Display(this); });
    Bind("mnuFileSave", [] { SaveProject(); });
    Bind("mnuFileSaveAs", [] { SaveProjectAs(); });
    // Four recent entries, mnuFileArray(0) to (3), which matches the four that ShellChanged reads.
    for (int i = 0; i < 4; ++i)
        Bind("mnuFileArray(" + std::to_string(i) + ")", [i] { OpenRecentEntry(i); });
    Bind("mnuFileExit", [this] { ExitCommand(); });
    Bind("mnuEditCopy", [this] { CopyReport(); });
    Bind("mnuEditRepeat", [this] { commands_.Repeat(); });
    Bind("mnuViewToolbar", [this] {
        // The shell state is flipped and ShellChanged shows it; ReSizeControls follows because the
        // client area has changed size.
        shell().ToolbarShown = !shell().ToolbarShown;
        ShellChanged();
        pageView_->ReSizeControls();
    });
    Bind("mnuViewStatusbar", [this] {
        shell().StatusbarShown = !shell().StatusbarShown;
        ShellChanged();
        pageView_->ReSizeControls();
    });
    Bind("mnuViewReport", [this] { ToggleReportView(!reportShown_); });
    Bind("mnuPUnits", [this] {
        // The unit system is read before the dialog so a change can be detected. Example: 0 before
        // and 1 after disables redesign; the same value leaves it as it was.
        const int system = GetCellInt(RurururDataBook(), project::kSystem);
        VariableUnits::Display(this);
        ShowUnits();
        // The report's results are in the units of the run: no redesign in the other system.
        if (GetCellInt(RurururDataBook(), project::kSystem) != system) SetRedesignEnabled(false);
    });
    Bind("mnuToolsCon", [this] { Conversion::Display(this); });
    Bind("mnuToolsWizard", [this] { WizardCommand(); });
    // Bound under a second name so that a command called "Wizard" also runs WizardCommand.
    Bind("Wizard", [this] { WizardCommand(); });
    Bind("mnuPAci", [this] { ACI::Display(this); });
    Bind("mnuPGeometry", [this] { Section::Display(this); });
    Bind("mnuPSupports", [this] { Supports::Display(this); });
    Bind("mnuPColumns", [this] { Columns::Display(this); });
    Bind("mnuPIntervals", [this] { Intervals::Display(this); });
    Bind("mnuSelf", [this] { Selfweight::Display(this); });
    Bind("mnuDefineLoadCase", [this] { LoadCaseProperties::Display(this); });
    Bind("mnuPMaterial", [this] { Material::Display(this); });
    Bind("mnuPSprings", [this] { Springs::Display(this); });
    Bind("mnuViewXC", [this] { XCoordList::Display(this); });
    Bind("mnuPointLoads", [this] { LoadEditorDialog::Display(LoadKind::Point, this); });
    Bind("mnuUniform", [this] { LoadEditorDialog::Display(LoadKind::Uniform, this); });
    Bind("mnuTrap", [this] { LoadEditorDialog::Display(LoadKind::Trapezoidal, this); });
    Bind("mnuPressure", [this] { LoadEditorDialog::Display(LoadKind::Pressure, this); });
    Bind("mnuCustomize", [this] { Customize::Display(this); });
    Bind("mnuCombinations", [this] { Combinations::Display(this); });
    Bind("mnuHelpContents", [] { ShowHelp(help::Contents); });
    Bind("mnuHelpAbout", [this] { About::Display(this); });
    // The report grid is passed as the widget to disable while the dialog is open.
    Bind("mnuFormatWidth", [this] { ColWidth::Display(ReportBook(), pageView_->Grid(), this); });
    Bind("mnuFormatHide", [] { HideSelectedColumns(ReportBook(), true); });
    Bind("mnuFormatUnhide", [] { HideSelectedColumns(ReportBook(), false); });
    Bind("mnuFormatNumbers",
         [this] { CellFormatDialog::Display(ReportBook(), CellFormatDialog::NumberPage, this); });
    Bind("mnuFormatAlignment", [this] {
        CellFormatDialog::Display(ReportBook(), CellFormatDialog::AlignmentPage, this);
    });
    Bind("mnuRunStart", [this] {
        // The Run dialog is passed as a callback, so RunAnalysisCommand decides whether it is
        // shown at all.
        RunAnalysisCommand([this] {
            Run dialog(this);
            dialog.Display();
        });
        pageView_->ReSizeControls();
        // The new report takes the keys, not the zoom box the dialog left them to.
        if (reportShown_) FocusPage();
    });
    Bind("mnuRedesign", [] { RedesignCommand(); });
    Bind("mnuFilePrintSetup", [this] { PrintSetup(this); });
    Bind("mnuPageSetup", [this] { PageSetup::Display(this); });
    Bind("mnuFilePrint", [this] { PrintCommand(); });
    Bind("mnuFilePreview", [this] { PreviewCommand(); });
    // Quick-menu items run the menu command and are recorded as it.
    Bind("mnuPopup(0)", [this] { commands_.Run("mnuEditCopy"); });
    Bind("mnuPopup(2)", [this] { commands_.Run("mnuSelf"); });
    Bind("mnuPopup(3)", [this] { commands_.Run("mnuDefineLoadCase"); });
    Bind("mnuPopup(4)", [this] { commands_.Run("mnuCombinations"); });
    Bind("mnuPopup(9)", [this] { commands_.Run("mnuToolsCon"); });
    // Both the menu item and quick-menu item 7 open the same diagram; quick-menu item 6 opens the
    // plan view.
    Bind("mnuViewMoment", [this] { Diagram::Display(this, shell().AppPath); });
    Bind("mnuPopup(6)", [this] { Diagram::PlanView(this, shell().AppPath); });
    Bind("mnuPopup(7)", [this] { Diagram::Display(this, shell().AppPath); });
}

FundaraWindow::~FundaraWindow() {
    // The children's last focus changes and signals come after this object is gone.
    pageView_->disconnect(this);
    ZoomCombo->disconnect(this);
    ZoomCombo->removeEventFilter(this);
    // Cleared so that the shell no longer calls ShellChanged on a destroyed window.
    setShellView(nullptr);
}

// Returns the text as the box shows it, which can carry the "%" that ZoomLeft adds.
std::string FundaraWindow::ZoomText() { return ZoomCombo->currentText().toStdString(); }

void FundaraWindow::SetZoomText(const std::string& text) { ZoomCombo->setEditText(Q(text)); }

void FundaraWindow::SetSheetList(const std::vector<std::string>& names) {
    pageView_->SetSheetList(names);
    // A new sheet list can change whether a report exists, so the out-of-date notice is checked
    // again.
    ShowReportState();
}

void FundaraWindow::ShowReportState() {
    const bool outOfDate = ReportOutOfDate(*this);
    pageView_->ShowOutOfDate(outOfDate);
    // The page notice and status panel always match, both taken from one ReportOutOfDate call.
    Panel3->setVisible(outOfDate);
}

void FundaraWindow::SelectSheetEntries(const std::vector<int>& entries) {
    pageView_->SelectSheetEntries(entries);
}

std::vector<int> FundaraWindow::SelectedSheetEntries() { return pageView_->SelectedSheetEntries(); }

bool FundaraWindow::HasSheets() { return pageView_->HasSheets(); }

void FundaraWindow::ZoomChosen(int index) {
    // Example: choosing "140" gives LeadingNumber 140, so zoom is 140; FocusPage then moves the
    // focus away, whose FocusOut runs ZoomLeft on the box text.
    pageView_->SetZoom(static_cast<int>(LeadingNumber(ZoomCombo->itemText(index).toStdString())));
    FocusPage();
}

void FundaraWindow::FocusPage() {
    // Leaving the box applies its text (ZoomLeft); the page's keys go to the page again.
    if (pageView_->Grid()->isVisible())
        pageView_->Grid()->setFocus(Qt::OtherFocusReason);
    else
        ZoomCombo->clearFocus();
}

void FundaraWindow::ZoomLeft() {
    const int z = ZoomOfBoxText(ZoomCombo->currentText().toStdString());
    // The box is rewritten with the zoom actually applied, so free text typed there is normalised
    // to a number with "%".
    ZoomCombo->setEditText(QString::number(z) + QLatin1Char('%'));
    pageView_->SetZoom(z);
}

bool FundaraWindow::IsCommandKey(const QKeyEvent& key) const {
    // The whole combination, modifiers included, is compared. A disabled or hidden item does not
    // count, so with Copy disabled, Ctrl+C stays with the box.
    const QKeySequence pressed(key.keyCombination());
    for (const auto& [name, a] : actions_)
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed && a->isEnabled() &&
            a->isVisible())
            return true;
    return false;
}

bool FundaraWindow::eventFilter(QObject* watched, QEvent* event) {
    // F1 on a highlighted menu item opens that item's help context (not Help > Contents).
    if (auto* menu = qobject_cast<QMenu*>(watched);
        menu && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        const QAction* a = menu->activeAction();
        const MenuItemSpec* m = a ? FindMenuItem(a->objectName().toStdString()) : nullptr;
        if (m && m->help) {
            // ShortcutOverride is accepted as well so that F1 arrives at the menu as a key press;
            // help opens only on the KeyPress, so once per press.
            event->accept();
            if (event->type() == QEvent::KeyPress) ShowHelp(m->help);
            return true;
        }
    }
    if (watched == ZoomCombo) {
        // A menu's shortcut acts whatever holds the focus: the box's own keys (Ctrl+A selects
        // its text, Ctrl+C copies it) give way to a command that takes the key.
        if (event->type() == QEvent::ShortcutOverride &&
            IsCommandKey(*static_cast<QKeyEvent*>(event))) {
            // Ignoring the ShortcutOverride lets the shortcut system take the key; returning true
            // keeps the box from seeing it.
            event->ignore();
            return true;
        }
        // Opening the box's own list is no leaving.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            ZoomLeft();
        // Enter applies the typed zoom and hands the keys back to the page.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ZoomLeft();
                FocusPage();
                return true;
            }
        }
    }
    // Anything not handled above, including F1 on an item without a help context, goes on to
    // normal handling.
    return QMainWindow::eventFilter(watched, event);
}

void FundaraWindow::SetStatusText(const std::string& text) {
    Panel1->setText(Q(text));
    // repaint paints at once, so the text shows even while a long task keeps the event loop busy.
    Panel1->repaint();
}

void FundaraWindow::SetBusy(bool busy) {
    // The cursor is set on the window, so it covers the window and its children that do not set
    // their own cursor.
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void FundaraWindow::ToggleMenus(bool show) {
    resultCommandsShown_ = show;
    for (const std::string& name : ResultOnlyItems()) {
        actions_.at(name)->setVisible(show);
        // PlaceInMenuBar ignores names that are not top menus, so result-only items only change
        // visibility.
        PlaceInMenuBar(name, show);
    }
    for (const ToolButtonSpec& b : Toolbar())
        if (b.resultOnly) buttons_.at(b.index)->setVisible(show);
}

void FundaraWindow::PlaceInMenuBar(const std::string& name, bool shown) {
    // The bar takes a menu's mnemonic key even while the menu is hidden, so a hidden menu
    // leaves the bar (Format would take Tools' Alt+T) and comes back to its own place.
    QAction* menu = actions_.at(name);
    const std::vector<MenuItemSpec>& tree = MenuTree();
    auto it = std::find_if(tree.begin(), tree.end(),
                           [&](const MenuItemSpec& m) { return m.name == name; });
    // Only top menus are moved; any other name leaves the bar untouched.
    if (it == tree.end() || it->kind != MenuKind::Menu) return;
    QMenuBar* bar = menuBar();
    bar->removeAction(menu);
    if (!shown) return;
    QAction* before = nullptr;  // the next menu of the bar, or none: the last place
    // Example: in tree order A, B, C with only C on the bar, showing B finds C and inserts before
    // it; if nothing follows, insertAction(nullptr) appends. mnuQuick is never on the bar, so it
    // is skipped.
    for (++it; it != tree.end() && !before; ++it)
        if (it->kind == MenuKind::Menu && bar->actions().contains(actions_.at(it->name)))
            before = actions_.at(it->name);
    bar->insertAction(before, menu);
}

void FundaraWindow::SetRedesignEnabled(bool enabled) {
    redesignEnabled_ = enabled;
    // Enabling is recomputed at once so Redesign follows the flag.
    RefreshEnabled();
}

void FundaraWindow::SetLoadEditorsEnabled(bool enabled) {
    loadEditorsEnabled_ = enabled;
    RefreshEnabled();
}

void FundaraWindow::SetReportChecked(bool checked) {
    reportChecked_ = checked;
    // Only the check mark changes here; the page view is not shown or hidden.
    actions_.at("mnuViewReport")->setChecked(checked);
}

void FundaraWindow::ToggleReportView(bool show) {
    reportShown_ = show;
    SetReportChecked(show);
    pageView_->ShowReport(show);
    // Even the constructor's call leaves "mnuViewReport" as the shell's last command.
    shell().LastCommand = "mnuViewReport";
}

void FundaraWindow::ShellChanged() {
    const ShellState& s = shell();
    setWindowTitle(Q(s.WindowCaption));
    Panel2->setText(Q(s.UnitsText));
    Toolbar1->setVisible(s.ToolbarShown);
    actions_.at("mnuViewToolbar")->setChecked(s.ToolbarShown);
    statusBar()->setVisible(s.StatusbarShown);
    actions_.at("mnuViewStatusbar")->setChecked(s.StatusbarShown);
    // Four entries are read by index, so the recent list must hold at least four.
    for (size_t i = 0; i < 4; ++i) {
        const RecentEntry& e = s.Recent.Entries()[i];
        QAction* a = actions_.at("mnuFileArray(" + std::to_string(i) + ")");
        a->setText(Q(e.caption));
        a->setVisible(e.visible);
        a->setEnabled(e.enabled);
    }
}

void FundaraWindow::ExitCommand() {
    if (!ExitProgram(settings_)) return;
    // Set before close so that closeEvent does not ask QueryUnload a second time.
    exiting_ = true;
    close();
}

void FundaraWindow::closeEvent(QCloseEvent* event) {
    // A close from the title bar asks QueryUnload; after File > Exit that step is skipped.
    // exiting_ is set in both cases.
    if (exiting_ || QueryUnload(settings_)) {
        exiting_ = true;
        // Every other window goes first, the most recent first.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (*it != this && (*it)->isVisible()) (*it)->close();
        event->accept();
    } else {
        // Ignoring the event keeps the window and the program open.
        event->ignore();
    }
}

}  // namespace fundara::ui
