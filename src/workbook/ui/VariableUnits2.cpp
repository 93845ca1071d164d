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

#include "workbook/Container.h"
#include "workbook/common/HelpContext.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/UnitWidgets.h"

namespace fundara::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

VariableUnits2::VariableUnits2(Book& project, std::vector<UnitButton*> caller, QWidget* parent)
    : QDialog(parent), core_(project, std::move(caller)) {
    setObjectName("VariableUnits2");
    setWindowTitle(QStringLiteral("Change Units of Measurement"));
    setModal(true);

    auto* params = new QGroupBox(QStringLiteral("Parameters"), this);
    ParamList = new QComboBox(params);
    ParamList->setObjectName("ParamList");
    UnitsList = new QComboBox(params);
    UnitsList->setObjectName("UnitsList");
    UnitsList->setEditable(true);
    UnitsList->lineEdit()->setReadOnly(true);
    UnitsList->setInsertPolicy(QComboBox::NoInsert);
    GuardListInput(ParamList);
    GuardListInput(UnitsList);
    auto* namesLabel = new QLabel(QStringLiteral("&Names :"), params);
    namesLabel->setBuddy(ParamList);
    auto* unitsLabel = new QLabel(QStringLiteral("&Units :"), params);
    unitsLabel->setBuddy(UnitsList);
    auto* pl = new QGridLayout(params);
    pl->addWidget(namesLabel, 0, 0);
    pl->addWidget(ParamList, 0, 1);
    pl->addWidget(unitsLabel, 1, 0);
    pl->addWidget(UnitsList, 1, 1);

    const OkCancelHelp okCancelHelp = AddOkCancelHelp(this, help::VariableUnits2);
    Command1 = okCancelHelp.ok;
    Command2 = okCancelHelp.cancel;
    Command3 = okCancelHelp.help;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(params, 1);
    layout->addLayout(okCancelHelp.layout);

    for (const std::string& e : core_.Entries()) ParamList->addItem(Q(e));
    connect(ParamList, &QComboBox::activated, this, [this](int index) {
        core_.SelectEntry(index);
        Show();
    });
    connect(UnitsList, &QComboBox::activated, this, [this](int index) {
        core_.ChooseUnit(UnitsList->itemText(index).toStdString());
        Show();
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        core_.Store();
        accept();
    });
    Show();
}

void VariableUnits2::Display(std::vector<UnitButton*> caller, QWidget* parent) {
    VariableUnits2 dialog(RurururDataBook(), std::move(caller), parent);
    dialog.exec();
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
    UnitsList->setCurrentIndex(-1);
    UnitsList->setEditText(Q(core_.UnitText()));
}

}  // namespace fundara::ui
