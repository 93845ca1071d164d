/*
 * Runs the "Change Load Cases" dialog on a copy of the load cases from LoadCaseForm::Load, editing
 * names and enabled flags in state_ row by row. NameCombo's chosen signal sets the current row.
 * Typing in the field renames that row in both the list and the state, and the two radio buttons
 * set its enabled flag. OK validates and stores the whole state, while Cancel never writes the
 * project. Display marks a project edit only when the dialog was accepted.
 */
#include "input/loads/ui/LoadCaseFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "input/loads/ui/NameCombo.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

LoadCaseFrm::LoadCaseFrm(Book& project, QWidget* parent) : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    Show(LoadCaseForm::Load(project_));
}

void LoadCaseFrm::Display(Book& project, QWidget* parent) {
    LoadCaseFrm dialog(project, parent);
    if (dialog.exec() == QDialog::Accepted) CommitProjectEdit();
}

void LoadCaseFrm::Build() {
    setObjectName("LoadCaseFrm");
    setWindowTitle(QStringLiteral("Change Load Cases"));
    setModal(true);
    Combo1 = new NameCombo(this, "Combo1");
    Frame1 = new QGroupBox(QStringLiteral("Status"), this);
    Frame1->setObjectName("Frame1");
    Status[0] = new QRadioButton(QStringLiteral("&Disabled"), Frame1);
    Status[1] = new QRadioButton(QStringLiteral("&Enabled"), Frame1);
    for (std::size_t i = 0; i < Status.size(); ++i)
        Status[i]->setObjectName(QStringLiteral("Status(%1)").arg(i));
    Command4 = new QPushButton(QStringLiteral("OK"), this);
    Command4->setObjectName("Command4");
    Command4->setDefault(true);
    Command5 = new QPushButton(QStringLiteral("Cancel"), this);
    Command5->setObjectName("Command5");
    HelpOnF1(this, help::LoadCaseFrm);
}

void LoadCaseFrm::LayOut() {
    auto* text = new QLabel(QStringLiteral("Select load case you want to modify and type the new "
                                           "name. And Click Status button to enable or disable "
                                           "load case."),
                            this);
    text->setWordWrap(true);
    auto* status = new QVBoxLayout(Frame1);
    status->addWidget(Status[0]);
    status->addWidget(Status[1]);
    status->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command4);
    buttons->addWidget(Command5);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(text, 0, 0, 1, 3);
    grid->addWidget(Caption(this, QStringLiteral("&Name :"), Combo1->Field()), 1, 0);
    grid->addWidget(Combo1, 2, 0);
    grid->addWidget(Frame1, 2, 1);
    grid->addLayout(buttons, 2, 2);
    Combo1->setMinimumSize(170, 200);
    text->setMaximumWidth(400);
}

void LoadCaseFrm::Connect() {
    connect(Combo1, &NameCombo::chosen, this, &LoadCaseFrm::Choose);
    // The list follows the field: it always holds the new names.
    connect(Combo1->Field(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // The range check skips a row of -1 or a row past the list.
        if (CurrentCase < 0 || CurrentCase >= Combo1->List()->count()) return;
        Combo1->List()->item(CurrentCase)->setText(text);
        // state_.Names is indexed by the same row, with one entry per list item, as Show builds
        // it.
        state_.Names[static_cast<std::size_t>(CurrentCase)] = S(text);
    });
    for (std::size_t i = 0; i < Status.size(); ++i)
        connect(Status[i], &QRadioButton::clicked, this, [this, i] {
            if (CurrentCase >= 0 && CurrentCase < static_cast<int>(state_.Enabled.size()))
                state_.Enabled[static_cast<std::size_t>(CurrentCase)] = i == 1;
        });
    connect(Command4, &QPushButton::clicked, this, &LoadCaseFrm::Ok);
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);
}

void LoadCaseFrm::Show(const LoadCaseForm::State& s) {
    state_ = s;
    Combo1->List()->clear();
    for (const std::string& name : s.Names) Combo1->List()->addItem(Q(name));
    // Selecting row 0 starts on the first case. With no cases nothing is selected and CurrentCase
    // stays 0, which the range checks then skip.
    if (!s.Names.empty()) Combo1->List()->setCurrentRow(0);
}

void LoadCaseFrm::Choose(int row) {
    CurrentCase = row;
    if (row >= 0 && row < static_cast<int>(state_.Enabled.size()))
        Status[state_.Enabled[static_cast<std::size_t>(row)] ? 1 : 0]->setChecked(true);
}

void LoadCaseFrm::Ok() {
    // Validate runs before any write, and a fault keeps the dialog open with all the edits kept.
    if (const FormCheck fault = LoadCaseForm::Validate(state_)) return ShowFault(this, *fault);
    // On failure nothing was written.
    if (!WriteOrShowError([&] { LoadCaseForm::Store(project_, state_); })) return;
    accept();
}

}  // namespace fundara::ui
