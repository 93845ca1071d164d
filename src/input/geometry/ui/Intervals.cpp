/*
 * Edits the interval spacing (an editable combo box with an enable switch) and a grid of locations
 * of interest (with its own switch and edit menu), plus one unit for each. State comes from
 * IntervalsForm::Load into state_; Show puts it on the widgets, and Read copies the combo text and
 * both switches back before ChangeUnits and Ok use state_. A switch loaded in the Grey state shows
 * partially checked and leaves its widgets as they are until clicked. Display commits the project
 * edit and runs CheckLocations only after OK has validated and stored.
 */
#include "input/geometry/ui/Intervals.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "workbook/Container.h"
#include "workbook/GridEditor.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/CellFormatDialog.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/RecordEditorDialog.h"
#include "workbook/ui/Series.h"
#include "workbook/ui/UnitWidgets.h"
#include "workbook/ui/VariableUnits2.h"
#include "workbook/units/UnitButtons.h"

namespace fundara::ui {

namespace {

using Check = IntervalsForm::Check;

// Any value other than Ticked or Grey shows as unchecked.
Qt::CheckState StateOf(Check c) {
    switch (c) {
    case Check::Ticked: return Qt::Checked;
    case Check::Grey: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
    }
}

// The inverse of StateOf: partially checked reads as Grey, anything other than checked or
// partially checked as Unticked.
Check CheckOf(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return Check::Ticked;
    case Qt::PartiallyChecked: return Check::Grey;
    default: return Check::Unticked;
    }
}

// A switch that opens in the third state takes it only until the user clicks it.
void ShowCheck(QCheckBox* box, Check c) {
    box->setTristate(c == Check::Grey);
    box->setCheckState(StateOf(c));
}

// LocationsSwitched paints the grid white when locations are enabled and grey when they are not.
const QColor kEnabledGrid(255, 255, 255);
const QColor kDisabledGrid(128, 128, 128);

}  // namespace

// Build must come before BuildMenu and LayOut, because LayOut places menuBar_ and the widgets both
// create; Show comes last so the widgets exist.
Intervals::Intervals(Book& project, QWidget* parent)
    : QDialog(parent), project_(project), state_(IntervalsForm::Load(project)) {
    Build();
    BuildMenu();
    LayOut();
    Connect();
    Show();
}

Intervals::~Intervals() { F1Book1->SetBook(nullptr); }

void Intervals::Display(QWidget* parent) {
    KeepView view(RurururDataBook());  // what the checks select goes back unless OK stores
    Intervals dialog(RurururDataBook(), parent);
    if (dialog.exec() != QDialog::Accepted) return;
    view.Keep();
    CommitProjectEdit();
    // Runs only after an accepted OK has been committed.
    CheckLocations();
}

void Intervals::Build() {
    setObjectName("Intervals");
    setWindowTitle(QStringLiteral("Intervals and Locations..."));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Interval Spacing       "), this);
    Frame1->setObjectName("Frame1");
    Spacing = new QComboBox(Frame1);
    Spacing->setObjectName("Spacing");
    Spacing->setEditable(true);
    // Typed text is never added to the list; Read takes it from currentText.
    Spacing->setInsertPolicy(QComboBox::NoInsert);
    SelectAllOnFocus(Spacing->lineEdit());
    EnableSpacing = new QCheckBox(QStringLiteral("Enable &Spacing"), Frame1);
    EnableSpacing->setObjectName("EnableSpacing");
    Frame2 = new QGroupBox(QStringLiteral("Locations of Interest      "), this);
    Frame2->setObjectName("Frame2");
    EnableLocation = new QCheckBox(QStringLiteral("Enable &Locations of Interest"), Frame2);
    EnableLocation->setObjectName("EnableLocation");
    F1Book1 = new GridView(Frame2);
    F1Book1->setObjectName("F1Book1");
    F1Book1->SetBook(&state_.grid);
    const char* tags[] = {IntervalsForm::kLocationsParameter, IntervalsForm::kSpacingParameter};
    for (std::size_t i = 0; i < Unit.size(); ++i) {
        // Unit[0] sits with the locations in Frame2 and Unit[1] with the spacing in Frame1,
        // matching the order of tags.
        Unit[i] = new QLabel(i == 0 ? Frame2 : Frame1);
        Unit[i]->setObjectName(QStringLiteral("Unit(%1)").arg(i));
        Unit[i]->setProperty("tag", QString::fromLatin1(tags[i]));
    }
    Frame3 = new QGroupBox(QStringLiteral("Units of Measurement"), this);
    Frame3->setObjectName("Frame3");
    ChangeCmd = new QPushButton(QStringLiteral("&Change Units..."), Frame3);
    ChangeCmd->setObjectName("ChangeCmd");
    ChangeCmd->setAutoDefault(false);
    Update = new QCheckBox(QStringLiteral("&Automatically Convert Units"), Frame3);
    Update->setObjectName("Update");
    // Checked by default; ChangeUnits passes it on as the flag to convert values into the new
    // units.
    Update->setChecked(true);
    buttonColumn_ = AddOkCancelHelp(this, help::Intervals, Command3, Command2, Command1,
                                    {.ok = "Command3", .help = "Command1"});
}

// Ties the action's triggered signal to the member handler and returns the action so the caller
// can add a shortcut.
QAction* Intervals::AddItem(QMenu* menu, const char* name, const char* caption,
                            void (Intervals::*handler)()) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, handler);
    return a;
}

void Intervals::BuildMenu() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("menuBar");
    mnuIntervals = menuBar_->addMenu(QStringLiteral("Intervals"));
    mnuIntervals->setObjectName("mnuIntervals");
    QMenu* m = mnuIntervals;
    AddItem(m, "mnuCut", "Cu&t", &Intervals::mnuCut_Click)->setShortcut(QKeySequence("Ctrl+X"));
    AddItem(m, "mnuCopy", "&Copy", &Intervals::mnuCopy_Click)->setShortcut(QKeySequence("Ctrl+C"));
    AddItem(m, "mnuPaste", "&Paste", &Intervals::mnuPaste_Click)
        ->setShortcut(QKeySequence("Ctrl+V"));
    AddItem(m, "mnuSelectAll", "&Select All", &Intervals::mnuSelectAll_Click);
    m->addSeparator();
    QMenu* fill = m->addMenu(QStringLiteral("F&ill"));
    fill->setObjectName("mnuFill");
    AddItem(fill, "mnuFillDown", "&Down", &Intervals::mnuFillDown_Click)
        ->setShortcut(QKeySequence("Ctrl+D"));
    AddItem(fill, "mnuFillSeries", "&Series...", &Intervals::mnuFillSeries_Click);
    QMenu* clear = m->addMenu(QStringLiteral("Cle&ar"));
    clear->setObjectName("mnuClear");
    AddItem(clear, "mnuClearAll", "&All", &Intervals::mnuClearAll_Click);
    AddItem(clear, "mnuClearFormats", "&Formats", &Intervals::mnuClearFormats_Click);
    AddItem(clear, "mnuClearContents", "&Contents", &Intervals::mnuClearContents_Click);
    m->addSeparator();
    AddItem(m, "mnuInsRows", "&Insert Rows", &Intervals::mnuInsRows_Click);
    AddItem(m, "mnuDelRows", "Delete Rows", &Intervals::mnuDelRows_Click);
    m->addSeparator();
    QMenu* format = m->addMenu(QStringLiteral("For&mat"));
    format->setObjectName("mnuFormat");
    AddItem(format, "mnuFormatNumbers", "&Numbers", &Intervals::mnuFormatNumbers_Click);
    // The object name and caption keep the spelling "Alingment" as given.
    AddItem(format, "mnuFormatAlingment", "&Alingment", &Intervals::mnuFormatAlingment_Click);
}

void Intervals::LayOut() {
    auto* spacing = new QGridLayout(Frame1);
    spacing->addWidget(Spacing, 0, 0);
    spacing->addWidget(Unit[1], 0, 1);
    spacing->addWidget(EnableSpacing, 1, 0, 1, 2);
    spacing->setColumnStretch(0, 1);

    auto* locations = new QVBoxLayout(Frame2);
    auto* locationsTop = new QHBoxLayout;
    locationsTop->addWidget(EnableLocation, 1);
    locationsTop->addWidget(Unit[0]);
    locations->addLayout(locationsTop);
    locations->addWidget(F1Book1, 1);
    F1Book1->setMinimumSize(220, 220);

    auto* units = new QVBoxLayout(Frame3);
    units->addWidget(ChangeCmd);
    units->addWidget(Update);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2, 1);
    QBoxLayout* right = buttonColumn_;
    // The gap and the units frame go after the first three items already in the button column.
    right->insertSpacing(3, 8);
    right->insertWidget(4, Frame3);
    auto* layout = new QHBoxLayout(this);
    // The menu bar is set on the layout, so it sits above the dialog's contents.
    layout->setMenuBar(menuBar_);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    setTabOrder(Spacing, EnableSpacing);
    setTabOrder(EnableSpacing, EnableLocation);
    setTabOrder(EnableLocation, F1Book1);
}

void Intervals::Connect() {
    // clicked fires after the state has moved on, so a Grey switch first becomes checked and then
    // loses its third state, leaving later clicks to toggle between checked and unchecked.
    connect(EnableSpacing, &QCheckBox::clicked, this, [this] {
        EnableSpacing->setTristate(false);
        SpacingSwitched();
    });
    connect(EnableLocation, &QCheckBox::clicked, this, [this] {
        EnableLocation->setTristate(false);
        LocationsSwitched();
    });
    connect(F1Book1, &GridView::GridMouseEvent, this, [this](const GridMouse& mouse) {
        // A press on an enabled grid gives it focus; a disabled grid keeps focus where it was.
        if (mouse.type == QEvent::MouseButtonPress && F1Book1->isEnabled())
            F1Book1->setFocus(Qt::MouseFocusReason);
    });
    connect(F1Book1, &GridView::CellRightClick, this, [this] { EditList(); });
    connect(ChangeCmd, &QPushButton::clicked, this, &Intervals::ChangeUnits);
    connect(Command3, &QPushButton::clicked, this, &Intervals::Ok);
}

void Intervals::Show() {
    ShowUnits();
    ShowSpacingList();
    {
        // Signals are blocked while loading the switches, and the two handlers below are called
        // directly so the combo box and grid match the loaded states.
        const QSignalBlocker b1(EnableSpacing), b2(EnableLocation);
        ShowCheck(EnableSpacing, state_.EnableSpacing);
        ShowCheck(EnableLocation, state_.EnableLocations);
    }
    SpacingSwitched();
    LocationsSwitched();
}

void Intervals::ShowUnits() {
    Unit[0]->setText(Q(BracketUnit(state_.LocationUnit)));
    Unit[1]->setText(Q(BracketUnit(state_.SpacingUnit)));
}

void Intervals::ShowSpacingList() {
    const QSignalBlocker block(Spacing);
    Spacing->clear();
    for (const std::string& entry : state_.SpacingList) Spacing->addItem(Q(entry));
    // No list entry is selected, and the edit text is set to the stored spacing, which need not be
    // one of the entries.
    Spacing->setCurrentIndex(-1);
    Spacing->setEditText(Q(state_.Spacing));
}

void Intervals::Read() {
    state_.Spacing = Spacing->currentText().toStdString();
    state_.EnableSpacing = CheckOf(EnableSpacing);
    state_.EnableLocations = CheckOf(EnableLocation);
}

// A switch in its third state changes nothing.
void Intervals::SpacingSwitched() {
    const Qt::CheckState state = EnableSpacing->checkState();
    // In the Grey state the combo box keeps its current enabled state, which at opening is Qt's
    // default of enabled.
    if (state != Qt::PartiallyChecked) Spacing->setEnabled(state == Qt::Checked);
}

void Intervals::LocationsSwitched() {
    const Qt::CheckState state = EnableLocation->checkState();
    if (state == Qt::PartiallyChecked) return;
    const bool on = state == Qt::Checked;
    // Colour and enabled state change together, so a disabled grid always shows grey.
    F1Book1->SetBackgroundColor(on ? kEnabledGrid : kDisabledGrid);
    F1Book1->setEnabled(on);
}

bool Intervals::GridReady() { return !F1Book1->IsEditing() || F1Book1->FinishEditing(); }

void Intervals::ChangeUnits() {
    if (!GridReady()) return;
    // Read first, so a spacing typed but not yet stored in state_ is converted along with the
    // rest.
    Read();
    WidgetUnitButton locations(Unit[0]), spacing(Unit[1]);
    // The first button is the locations unit and the second the spacing unit; their captions are
    // read back in the same order below.
    VariableUnits2::Display(project_, {&locations, &spacing}, this);
    WriteOrShowError([&] {
        IntervalsForm::ChangeUnits(state_, locations.Caption(), spacing.Caption(),
                                   Update->isChecked());
    });
    ShowUnits();
    // The spacing list is rebuilt because ChangeUnits may have rewritten it in the new unit.
    ShowSpacingList();
}

void Intervals::EditList() {
    if (!GridReady()) return;
    RecordEditorDialog::RunListEditor(state_.grid, nullptr, nullptr, this);
}

void Intervals::Ok() {
    if (!GridReady()) return;
    // The switches and spacing text must be in state_ before Validate checks them against the
    // project's length.
    Read();
    if (const GridCheck fault = IntervalsForm::Validate(state_, GetRurururLength(project_)))
        return ShowGridFault(this, F1Book1, *fault);
    if (!WriteOrShowError([&] { IntervalsForm::Store(project_, state_); })) return;
    accept();
}

// ---- The menu "Intervals" --------------------------------------------------------------------

void Intervals::Edit(void (Book::*command)()) {
    // The member function is called on the working grid inside GuardedEdit; if the grid has an
    // open edit it refuses, nothing runs.
    if (GridReady()) GuardedEdit(state_.grid, [this, command] { (state_.grid.*command)(); });
}

void Intervals::mnuCut_Click() {
    if (GridReady()) F1Book1->Cut();
}
void Intervals::mnuCopy_Click() {
    if (GridReady()) F1Book1->Copy();
}
void Intervals::mnuPaste_Click() {
    if (GridReady()) F1Book1->Paste();
}
void Intervals::mnuSelectAll_Click() {
    if (GridReady()) SelectAll(state_.grid);
}
void Intervals::mnuFillDown_Click() { Edit(&Book::FillDown); }
void Intervals::mnuFillSeries_Click() {
    if (!GridReady()) return;
    // The Series dialog is built on the grid view, and FillSeriesFromDialog applies its choice to
    // the working grid.
    Series dialog(F1Book1, this);
    FillSeriesFromDialog(state_.grid, dialog);
}
void Intervals::mnuClearAll_Click() {
    if (GridReady()) state_.grid.ClearSelection(ClearKind::All);
}
void Intervals::mnuClearFormats_Click() {
    if (GridReady()) state_.grid.ClearSelection(ClearKind::Formats);
}
void Intervals::mnuClearContents_Click() {
    if (GridReady()) state_.grid.ClearSelection(ClearKind::Contents);
}
void Intervals::mnuInsRows_Click() {
    // Whole rows are inserted at the selection, shifting the rows below it down.
    if (GridReady()) GuardedEdit(state_.grid, [this] { state_.grid.InsertCells(ShiftKind::Rows); });
}
void Intervals::mnuDelRows_Click() {
    if (GridReady()) GuardedEdit(state_.grid, [this] { state_.grid.DeleteCells(ShiftKind::Rows); });
}
void Intervals::mnuFormatNumbers_Click() {
    if (GridReady()) CellFormatDialog::Display(state_.grid, CellFormatDialog::NumberPage, this);
}
void Intervals::mnuFormatAlingment_Click() {
    if (GridReady()) CellFormatDialog::Display(state_.grid, CellFormatDialog::AlignmentPage, this);
}

}  // namespace fundara::ui
