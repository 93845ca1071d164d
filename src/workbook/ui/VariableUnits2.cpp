/*
 * Shows the unit choices that a UnitGroupPicker core holds for a group of caller unit buttons.
 * Each handler calls the core, and then Show redraws both combos from it with their signals
 * blocked. OK stores the core before accepting. reject cancels it, for Cancel, Esc and the close
 * box alike.
 */
#include "workbook/ui/VariableUnits2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "workbook/common/HelpContext.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/UnitWidgets.h"

namespace fundara::ui {

VariableUnits2::VariableUnits2(Book& project, std::vector<UnitButton*> caller, QWidget* parent)
    : QDialog(parent), core_(project, std::move(caller)) {
    Build();
    LayOut();
    Connect();
    // The entries are listed once here; Show later only moves the selection among them.
    for (const std::string& e : core_.Entries()) ParamList->addItem(Q(e));
    Show();
}

void VariableUnits2::Build() {
    setObjectName("VariableUnits2");
    setWindowTitle(QStringLiteral("Change Units of Measurement"));
    setModal(true);
    params_ = new QGroupBox(QStringLiteral("Parameters"), this);
    ParamList = new QComboBox(params_);
    ParamList->setObjectName("ParamList");
    UnitsList = new QComboBox(params_);
    UnitsList->setObjectName("UnitsList");
    UnitsList->setEditable(true);
    UnitsList->lineEdit()->setReadOnly(true);
    UnitsList->setInsertPolicy(QComboBox::NoInsert);
    GuardListInput(ParamList);
    GuardListInput(UnitsList);
    buttonColumn_ = AddOkCancelHelp(this, help::VariableUnits2, Command1, Command2, Command3);
}

void VariableUnits2::LayOut() {
    auto* pl = new QGridLayout(params_);
    AddLabelledRow(pl, 0, QStringLiteral("&Names :"), ParamList);
    AddLabelledRow(pl, 1, QStringLiteral("&Units :"), UnitsList);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(params_, 1);
    layout->addLayout(buttonColumn_);
}

void VariableUnits2::Connect() {
    connect(ParamList, &QComboBox::activated, this, [this](int index) {
        core_.SelectEntry(index);
        Show();
    });
    connect(UnitsList, &QComboBox::activated, this, [this](int index) {
        core_.ChooseUnit(S(UnitsList->itemText(index)));
        Show();
    });
    connect(Command1, &QPushButton::clicked, this, &VariableUnits2::Ok);
}

void VariableUnits2::Display(Book& project, std::vector<UnitButton*> caller, QWidget* parent) {
    VariableUnits2 dialog(project, std::move(caller), parent);
    // The result is not read, because Ok and reject have already passed the outcome to the core.
    dialog.exec();
}

// The chosen units go into the callers' captions.
void VariableUnits2::Ok() {
    core_.Store();
    accept();
}

void VariableUnits2::reject() {
    core_.Cancel();
    QDialog::reject();
}

void VariableUnits2::Show() {
    const QSignalBlocker b1(ParamList), b2(UnitsList);
    ParamList->setCurrentIndex(core_.Selected());
    UnitsList->clear();
    for (const std::string& item : core_.UnitItems()) UnitsList->addItem(Q(item));
    // Clearing the index lets the edit text show the core's unit text even when it is not a listed
    // item.
    UnitsList->setCurrentIndex(-1);
    UnitsList->setEditText(Q(core_.UnitText()));
}

}  // namespace fundara::ui
