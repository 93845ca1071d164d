/*
 * Shows the units state held by a UnitsOfMeasurement core and forwards each user action to it.
 * Every handler calls the core and then Show, which rebuilds the controls from the core's state.
 * Open must load the core before exec. OK stores the core, reject cancels it, and Display commits
 * the project edit only when the dialog is accepted.
 */
#include "workbook/ui/VariableUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "workbook/Container.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/UnitWidgets.h"

namespace fundara::ui {

VariableUnits::VariableUnits(Book& project, QWidget* parent) : QDialog(parent), core_(project) {
    // Build creates the widgets that LayOut places and Connect wires, so this order is needed.
    // Show then reflects the core's first selection.
    Build();
    LayOut();
    Connect();
    for (const std::string& p : core_.Parameters()) ParamList->addItem(Q(p));
    Show();
}

void VariableUnits::Build() {
    setObjectName("VariableUnits");
    setWindowTitle(QStringLiteral("Units of Measurement"));
    setModal(true);
    params_ = new QGroupBox(QStringLiteral("Parameters"), this);
    ParamList = new QListWidget(params_);
    ParamList->setObjectName("ParamList");
    UnitsList = new QComboBox(params_);
    UnitsList->setObjectName("UnitsList");
    UnitsList->setEditable(true);  // shows the recorded name even when it is not listed
    UnitsList->lineEdit()->setReadOnly(true);
    UnitsList->setInsertPolicy(QComboBox::NoInsert);
    ParamList->setMinimumSize(300, 220);
    UnitsList->setMinimumWidth(200);
    // Both lists change only by mouse, so neither keys nor the wheel can move through parameters
    // or units.
    GuardListInput(ParamList);
    GuardListInput(UnitsList);
    systems_ = new QGroupBox(QStringLiteral("Current System"), this);
    System[0] = new QRadioButton(QStringLiteral("&US Customary"), systems_);
    System[0]->setObjectName("System(0)");
    System[1] = new QRadioButton(QStringLiteral("&Metric (SI)"), systems_);
    System[1]->setObjectName("System(1)");
    Update = new QCheckBox(QStringLiteral("Automatically Convert Units"), this);
    Update->setObjectName("Update");
    Update->setChecked(true);
    buttonColumn_ = AddOkCancelHelp(this, help::VariableUnits, Command1, Command2, Command3);
}

void VariableUnits::LayOut() {
    // The captions stand above their lists.
    auto* pl = new QGridLayout(params_);
    pl->addWidget(Caption(params_, QStringLiteral("Names :"), ParamList), 0, 0);
    pl->addWidget(ParamList, 1, 0);
    pl->addWidget(Caption(params_, QStringLiteral("Units :"), UnitsList), 0, 1);
    // AlignTop keeps the single-line combo at the top of its cell while the list beside it takes
    // the height.
    pl->addWidget(UnitsList, 1, 1, Qt::AlignTop);
    auto* sl = new QVBoxLayout(systems_);
    sl->addWidget(System[0]);
    sl->addWidget(System[1]);
    auto* right = new QVBoxLayout;
    right->addWidget(systems_);
    right->addWidget(Update);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(params_, 1);
    layout->addLayout(right);
    layout->addLayout(buttonColumn_);
}

void VariableUnits::Connect() {
    connect(ParamList, &QListWidget::currentRowChanged, this, [this](int row) {
        core_.SelectParameter(row);
        Show();
    });
    connect(UnitsList, &QComboBox::activated, this, [this](int index) {
        core_.ChooseUnit(S(UnitsList->itemText(index)));
        Show();
    });
    for (int s = 0; s < 2; ++s)
        connect(System[s], &QRadioButton::clicked, this, [this, s] { OnSystem(s); });
    // The checkbox writes straight into the core. No redraw follows, since no other control shows
    // this value.
    connect(Update, &QCheckBox::toggled, this, [this](bool on) { core_.update = on; });
    connect(Command1, &QPushButton::clicked, this, &VariableUnits::Ok);
}

void VariableUnits::Display(QWidget* parent) {
    VariableUnits dialog(RurururDataBook(), parent);
    dialog.Open();
    // Only an accepted dialog counts as a project edit. After a cancel there is nothing to commit,
    // since reject has already had the core undo the changes.
    if (dialog.exec() == QDialog::Accepted) CommitProjectEdit();
}

void VariableUnits::Open() {
    core_.Load();
    Show();
}

// Every change was checked and written as it was made: OK keeps them.
void VariableUnits::Ok() {
    core_.Store();
    accept();
}

void VariableUnits::reject() {
    // Esc and the close box also end in reject, so the core's Cancel runs for each of them before
    // the dialog closes.
    core_.Cancel();
    QDialog::reject();
}

void VariableUnits::OnSystem(int system) {
    core_.ChooseSystem(system);
    Show();  // a refused switch checks the old option again
}

void VariableUnits::Show() {
    // setCurrentRow would otherwise emit currentRowChanged, and that handler would call
    // SelectParameter and Show again from inside Show.
    const QSignalBlocker b1(ParamList), b2(UnitsList), b3(System[0]), b4(System[1]);
    ParamList->setCurrentRow(core_.SelectedParameter());
    // Any system other than 1 shows as the first option.
    System[core_.System() == 1 ? 1 : 0]->setChecked(true);
    UnitsList->clear();
    for (const std::string& item : core_.UnitItems()) UnitsList->addItem(Q(item));
    // No item is selected, so the edit text set next shows the core's unit text whether or not it
    // is in the list.
    UnitsList->setCurrentIndex(-1);
    UnitsList->setEditText(Q(core_.UnitText()));
}

}  // namespace fundara::ui
