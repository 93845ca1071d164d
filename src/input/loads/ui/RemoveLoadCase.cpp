/*
 * Lists load case names in a combo and removes the chosen one through RemoveLoadCaseForm, leaving
 * the rest of the purge to Close. The constructor builds the widgets, lays them out, wires the two
 * buttons and fills the combo from the form's loaded state, which state_ keeps for the dialog's
 * life. Remove hands the combo position and state_ to the form, then drops the combo row. Close
 * stores state_ and accepts only when that succeeds. Esc and the window's close event both go
 * through Close.
 */
#include "input/loads/ui/RemoveLoadCase.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "input/loads/ui/NameCombo.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

RemoveLoadCase::RemoveLoadCase(Book& project, QWidget* parent)
    : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    // The order matters: Show fills Combo1, which Build must already have created.
    Show(RemoveLoadCaseForm::Load(project_));
}

void RemoveLoadCase::Display(Book& project, QWidget* parent) {
    RemoveLoadCase dialog(project, parent);
    dialog.exec();
    // Keys off edited_ rather than the exec result, because Close always accepts and a Remove
    // answered No still counts.
    if (dialog.Edited()) CommitProjectEdit();
}

void RemoveLoadCase::Build() {
    setObjectName("RemoveLoadCase");
    setWindowTitle(QStringLiteral("Remove Load Case"));
    setModal(true);
    // With CustomizeWindowHint only the listed hints apply, so the window asks for a title bar and
    // no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setMinimumWidth(160);
    Check1 = new QCheckBox(QStringLiteral("Confirm Before Removing"), this);
    Check1->setObjectName("Check1");
    Check1->setChecked(true);
    RemoveCmd = new QPushButton(QStringLiteral("&Remove"), this);
    RemoveCmd->setObjectName("RemoveCmd");
    // As the default button, Enter runs Remove.
    RemoveCmd->setDefault(true);
    CloseCmd = new QPushButton(QStringLiteral("Close"), this);
    CloseCmd->setObjectName("CloseCmd");
    HelpOnF1(this, help::RemoveLoadCase);
}

void RemoveLoadCase::LayOut() {
    auto* text = new QLabel(
        QStringLiteral("Select the name of the Load Case you want to delete and Click Remove. "
                       "When a Load Case is removed from the list, all load combinations, point "
                       "loads, uniform loads, trapezoidal loads and pressure loads that reference "
                       "it are also deleted from their respective lists."),
        this);
    text->setWordWrap(true);
    text->setMaximumWidth(330);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(RemoveCmd);
    buttons->addWidget(CloseCmd);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(text, 0, 0);
    grid->addWidget(Caption(this, QStringLiteral("Select a name :"), Combo1), 1, 0);
    grid->addWidget(Combo1, 2, 0);
    grid->addWidget(Check1, 3, 0);
    // The button column spans all four rows of column 1, beside the text, caption, combo and check
    // box.
    grid->addLayout(buttons, 0, 1, 4, 1);
}

void RemoveLoadCase::Connect() {
    connect(RemoveCmd, &QPushButton::clicked, this, &RemoveLoadCase::Remove);
    connect(CloseCmd, &QPushButton::clicked, this, &RemoveLoadCase::Close);
}

void RemoveLoadCase::Show(const RemoveLoadCaseForm::State& s) {
    state_ = s;
    Combo1->clear();
    for (const std::string& name : s.Combo1) Combo1->addItem(Q(name));
    // Nothing is chosen after a fill, so Remove does nothing until the user picks a name.
    Combo1->setCurrentIndex(-1);
}

void RemoveLoadCase::Remove() {
    // The combo position is what the form receives, so the combo must list the state's names in
    // the order Show added them.
    const int p = Combo1->currentIndex();
    if (p < 0) return;
    // Set before the question, so a No answer is still a project edit.
    edited_ = true;
    if (Check1->isChecked() && MsgBox(RemoveLoadCaseForm::Question(), MsgIcon::Exclamation,
                                      "Fundara", MsgButtons::YesNo, 2) != MsgAnswer::Yes)
        return;
    // On failure the row stays, and the case stays listed.
    if (!WriteOrShowError([&] { RemoveLoadCaseForm::Remove(project_, state_, p); })) return;
    // Dropping the row after the form's Remove keeps combo positions and state entries in step.
    // Clearing the choice makes a second click need a new pick.
    Combo1->removeItem(p);
    Combo1->setCurrentIndex(-1);
}

void RemoveLoadCase::Close() {
    // On failure nothing was purged; Close may be tried again.
    if (!WriteOrShowError([&] { RemoveLoadCaseForm::Store(project_, state_); })) return;
    accept();
}

void RemoveLoadCase::reject() { Close(); }

void RemoveLoadCase::closeEvent(QCloseEvent* event) {
    // The close event is always ignored; the dialog only ends through Close's accept. The
    // isVisible test skips Close when the window is already hidden.
    event->ignore();
    if (isVisible()) Close();
}

}  // namespace fundara::ui
