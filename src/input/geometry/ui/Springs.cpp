/*
 * Sets up a model's soil springs. Two check boxes cover generating springs and releasing springs
 * in tension, and a grid lists the ranges left without springs, with one unit for their distances.
 * The grid view edits state_.grid, a working book loaded by SpringsForm::Load. The check boxes
 * reach state_ only when OK reads them. OK finishes any open cell edit, reads the boxes, validates
 * against the project, stores and accepts. Cancel leaves the project untouched.
 */
#include "input/geometry/ui/Springs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/GridView.h"
#include "workbook/ui/UnitWidgets.h"
#include "workbook/units/UnitButtons.h"

namespace fundara::ui {

// state_ must be loaded before Build, because Build points the grid at state_.grid.
Springs::Springs(Book& project, UnitChooser& chooser, QWidget* parent)
    : QDialog(parent), project_(project), chooser_(chooser), state_(SpringsForm::Load(project)) {
    Build();
    LayOut();
    Connect();
    Show();
}

// state_ is destroyed before the base QWidget destructor deletes the grid widget. Detaching first
// stops the grid from holding a book that no longer exists.
Springs::~Springs() { F1Book1->SetBook(nullptr); }

// view.Keep runs only after an accepted OK, and the store is then committed as one project edit.
void Springs::Display(QWidget* parent) {
    KeepView view(RurururDataBook());  // what the checks select goes back unless OK stores
    QtUnitChooser chooser;
    Springs dialog(RurururDataBook(), chooser, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    view.Keep();
    CommitProjectEdit();
}

void Springs::Build() {
    setObjectName("Springs");
    setWindowTitle(QStringLiteral("Soil Springs"));
    setModal(true);
    Generate = new QGroupBox(QStringLiteral("Springs"), this);
    Generate->setObjectName("Generate");
    const char* boxes[] = {"&Generate Soil Springs", "&Remove Springs in Tension"};
    for (std::size_t i = 0; i < SpringBox.size(); ++i) {
        SpringBox[i] = new QCheckBox(QString::fromLatin1(boxes[i]), Generate);
        SpringBox[i]->setObjectName(QStringLiteral("SpringBox(%1)").arg(i));
    }
    Remove = new QGroupBox(QStringLiteral("Remove Soil Springs  "), this);
    Remove->setObjectName("Remove");
    // The grid edits the working copy; the project book changes only in SpringsForm::Store.
    F1Book1 = new GridView(Remove);
    F1Book1->setObjectName("F1Book1");
    F1Book1->SetBook(&state_.grid);
    Dist = new QLabel(QStringLiteral("Distance measured in : "), Remove);
    Dist->setObjectName("Dist");
    // CmdUnit2 shows the unit's text and CmdUnit1 is the arrow beside it. Neither takes focus.
    CmdUnit2 = new QPushButton(Remove);
    CmdUnit2->setObjectName("CmdUnit2");
    CmdUnit2->setFocusPolicy(Qt::NoFocus);
    CmdUnit2->setMinimumWidth(60);
    CmdUnit1 = new QPushButton(Remove);
    CmdUnit1->setObjectName("CmdUnit1");
    CmdUnit1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    CmdUnit1->setFocusPolicy(Qt::NoFocus);
    CmdUnit1->setFixedWidth(22);
    // OK is "Command3" and Help "Command1" in this dialog.
    buttonColumn_ = AddOkCancelHelp(this, help::Springs, Command3, Command2, Command1,
                                    {.ok = "Command3", .help = "Command1"});
}

void Springs::LayOut() {
    auto* generate = new QVBoxLayout(Generate);
    for (QCheckBox* box : SpringBox) generate->addWidget(box);

    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(Dist);
    unitRow->addWidget(CmdUnit2);
    unitRow->addWidget(CmdUnit1);
    unitRow->addStretch(1);
    auto* remove = new QVBoxLayout(Remove);
    // The ranges grid takes the group's spare height, and its group takes the spare height of the
    // left column.
    remove->addWidget(F1Book1, 1);
    remove->addLayout(unitRow);
    F1Book1->setMinimumSize(260, 160);

    auto* left = new QVBoxLayout;
    left->addWidget(Generate);
    left->addWidget(Remove, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn_);
    setTabOrder(SpringBox[0], SpringBox[1]);
    setTabOrder(SpringBox[1], F1Book1);
}

void Springs::Connect() {
    // Both unit buttons open the same menu. Only OK's click is connected here.
    connect(CmdUnit1, &QPushButton::clicked, this, &Springs::ChangeUnit);
    connect(CmdUnit2, &QPushButton::clicked, this, &Springs::ChangeUnit);
    connect(Command3, &QPushButton::clicked, this, &Springs::Ok);
}

// The blockers keep the check boxes from emitting toggled while they take the loaded values.
void Springs::Show() {
    const QSignalBlocker b0(SpringBox[0]), b1(SpringBox[1]);
    SpringBox[0]->setChecked(state_.Generate);
    SpringBox[1]->setChecked(state_.RemoveTension);
    CmdUnit2->setText(Q(state_.Unit));
}

// The check boxes have no connections, so this read in Ok is the only way their state reaches
// state_.
void Springs::ReadSwitches() {
    state_.Generate = SpringBox[0]->isChecked();
    state_.RemoveTension = SpringBox[1]->isChecked();
}

// Focusing the grid and finishing its edit commits a value still in the cell editor before the
// distances change unit. SelectUnits gets a copy of the unit, and that copy is written back before
// SpringsForm::ChangeUnit is called.
void Springs::ChangeUnit() {
    SafeSetFocus(F1Book1);
    F1Book1->FinishEditing();
    WidgetUnitButton button(CmdUnit2);
    std::string oldUnit = state_.Unit;
    const std::string newUnit = chooser_.SelectUnits(oldUnit, button);  // trims oldUnit
    state_.Unit = oldUnit;
    SpringsForm::ChangeUnit(state_, newUnit);
    CmdUnit2->setText(Q(state_.Unit));
}

void Springs::Ok() {
    // An open cell edit that will not finish stops OK at once.
    if (F1Book1->IsEditing() && !F1Book1->FinishEditing()) return;
    ReadSwitches();
    // A fault is shown at its place in the grid, and the dialog stays open.
    if (const GridCheck fault = SpringsForm::Validate(state_, project_))
        return ShowGridFault(this, F1Book1, *fault);
    // A failed store also keeps the dialog open, with nothing accepted.
    if (!WriteOrShowError([&] { SpringsForm::Store(project_, state_); })) return;
    accept();
}

}  // namespace fundara::ui
