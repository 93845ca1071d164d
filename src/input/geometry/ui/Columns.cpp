/*
 * Edits a working copy of the columns, loaded from the project into state_, in a grid, and writes
 * it back only when OK passes validation. The constructor runs Build, LayOut, Connect and
 * ShowUnits in that order, because each later step uses widgets made by Build. Every action first
 * commits any open cell edit through GridReady and does nothing if the grid refuses it. Display
 * runs the dialog modally inside a KeepView and commits the project edit only on accept.
 */
#include "input/geometry/ui/Columns.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "workbook/Container.h"
#include "workbook/PlanViewPreview.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/RecordEditorDialog.h"
#include "workbook/ui/UnitWidgets.h"
#include "workbook/ui/VariableUnits2.h"

namespace fundara::ui {

namespace {

using namespace project;

}  // namespace

// state_ is loaded in the initializer list, before Build runs, because Build points the grid view
// at state_.grid.
Columns::Columns(Book& project, QWidget* parent)
    : QDialog(parent), project_(project), state_(ColumnsForm::Load(project)) {
    Build();
    LayOut();
    Connect();
    ShowUnits();
}

// state_ is destroyed before the base QWidget deletes its child F1Book1, so detaching here keeps
// the view from pointing at a book that no longer exists.
Columns::~Columns() { F1Book1->SetBook(nullptr); }

void Columns::Display(QWidget* parent) {
    KeepView view(RurururDataBook());  // what the checks select goes back unless OK stores
    Columns dialog(RurururDataBook(), parent);
    // Cancel or closing the window returns here, so nothing is kept or committed.
    if (dialog.exec() != QDialog::Accepted) return;
    view.Keep();
    CommitProjectEdit();
}

void Columns::Build() {
    setObjectName("Columns");
    setWindowTitle(QStringLiteral("Column Properties"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Column Properties"), this);
    Frame1->setObjectName("Frame1");
    const char* captions[] = {"Width ", "Length ", "Location (Xo)"};
    // captions has three entries and is read by index, so kUnits must not exceed three; Unit(i)
    // object names count from 0 while Label names count from 1.
    for (std::size_t i = 0; i < ColumnsForm::kUnits; ++i) {
        Label[i] = new QLabel(QString::fromLatin1(captions[i]), Frame1);
        Label[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Label[i]->setAlignment(Qt::AlignCenter);
        Unit[i] = new QLabel(Frame1);
        Unit[i]->setObjectName(QStringLiteral("Unit(%1)").arg(i));
        Unit[i]->setAlignment(Qt::AlignCenter);
        Unit[i]->setProperty("tag", QString::fromLatin1(ColumnsForm::kParameters[i]));
    }
    Instruction = new QLabel(
        QStringLiteral("Enter column Width, Length and Location (Xo). Column locations are "
                       "ignored if they do not match previously defined load point locations."),
        Frame1);
    Instruction->setObjectName("Instruction");
    Instruction->setWordWrap(true);
    F1Book1 = new GridView(Frame1);
    F1Book1->setObjectName("F1Book1");
    F1Book1->SetBook(&state_.grid);
    Change = new QPushButton(QStringLiteral("Change Units..."), this);
    Change->setObjectName("Change");
    Change->setAutoDefault(false);
    cmdPlanView = new QPushButton(QStringLiteral("&Plan View..."), this);
    cmdPlanView->setObjectName("cmdPlanView");
    cmdPlanView->setAutoDefault(false);
    // Enabled only when planViewPreview() yields a callable; PlanView checks it again before
    // calling.
    cmdPlanView->setEnabled(static_cast<bool>(planViewPreview()));
    buttonColumn_ = AddOkCancelHelp(this, help::Columns, Command3, Command2, Command1,
                                    {.ok = "Command3", .help = "Command1"});
}

void Columns::LayOut() {
    // The captions stand over the grid's columns A, B and C, after the row headings.
    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    // The leading gap equals the row-heading width plus the frame, so the first caption starts
    // over column A.
    heads->addSpacing(F1Book1->verticalHeader()->sizeHint().width() + F1Book1->frameWidth());
    for (std::size_t i = 0; i < ColumnsForm::kUnits; ++i) {
        auto* column = new QVBoxLayout;
        column->addWidget(Label[i]);
        column->addWidget(Unit[i]);
        // Grid columns count from 1, so caption i = 0 takes the width of column 1 (A), i = 2 that
        // of column 3 (C).
        Label[i]->setFixedWidth(F1Book1->ColumnPixels(static_cast<int>(i) + 1));
        Unit[i]->setFixedWidth(F1Book1->ColumnPixels(static_cast<int>(i) + 1));
        heads->addLayout(column);
    }
    heads->addStretch(1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Instruction);
    frame->addLayout(heads);
    frame->addWidget(F1Book1, 1);
    F1Book1->setMinimumSize(380, 200);

    QBoxLayout* buttons = buttonColumn_;
    // The gap and the two extra buttons go after the first three items already in the button
    // column.
    buttons->insertSpacing(3, 8);
    buttons->insertWidget(4, Change);
    buttons->insertWidget(5, cmdPlanView);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttonColumn_);
    setTabOrder(F1Book1, Command3);
}

void Columns::Connect() {
    connect(Change, &QPushButton::clicked, this, &Columns::ChangeUnits);
    connect(cmdPlanView, &QPushButton::clicked, this, &Columns::PlanView);
    connect(F1Book1, &GridView::CellRightClick, this, [this] { EditList(); });
    connect(Command3, &QPushButton::clicked, this, &Columns::Ok);
}

void Columns::ShowUnits() {
    for (std::size_t i = 0; i < ColumnsForm::kUnits; ++i)
        Unit[i]->setText(Q(BracketUnit(state_.units[i])));
}

bool Columns::GridReady() { return !F1Book1->IsEditing() || F1Book1->FinishEditing(); }

void Columns::ChangeUnits() {
    if (!GridReady()) return;
    std::vector<WidgetUnitButton> buttons;
    // Each unit label is wrapped as a button so VariableUnits2 can read and rewrite its caption.
    for (QLabel* label : Unit) buttons.emplace_back(label);
    std::vector<UnitButton*> caller;
    // Pointers are taken only after every emplace_back, because a later reallocation would move
    // the elements they point at.
    for (WidgetUnitButton& b : buttons) caller.push_back(&b);
    VariableUnits2::Display(project_, caller, this);
    std::array<std::string, ColumnsForm::kUnits> units;
    // The captions as the chooser left them become the new units, and ColumnsForm::ChangeUnits
    // applies them to state_; ShowUnits then redraws the labels from state_, not from the buttons.
    for (std::size_t i = 0; i < ColumnsForm::kUnits; ++i) units[i] = buttons[i].Caption();
    SafeSetFocus(F1Book1);
    WriteOrShowError([&] { ColumnsForm::ChangeUnits(state_, units); });
    ShowUnits();
}

void Columns::PlanView() {
    if (!GridReady()) return;
    if (const PlanViewPreview& preview = planViewPreview())
        preview({project_, kSectionsSheet}, {state_.grid, kColumnsSheet});
}

void Columns::EditList() {
    if (!GridReady()) return;
    RecordEditorDialog::RunListEditor(state_.grid, nullptr, nullptr, this);
}

void Columns::Ok() {
    if (!GridReady()) return;
    // Checked against the project's stored length and width; a fault is shown at its grid cell and
    // the dialog stays open.
    if (const GridCheck fault =
            ColumnsForm::Validate(state_, GetRurururLength(project_), RurururWidthOf(project_)))
        return ShowGridFault(this, F1Book1, *fault);
    // A failed store is reported and also leaves the dialog open, without accepting.
    if (!WriteOrShowError([&] { ColumnsForm::Store(project_, state_); })) return;
    accept();
}

}  // namespace fundara::ui
