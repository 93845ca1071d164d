/*
 * Dialog that toggles whether the rururur's selfweight is a load case, on the project given to the
 * constructor. It loads SelfweightForm state into two radio buttons and keeps that state in
 * loaded_. OK reads the buttons back over loaded_, validates against the project, stores, and only
 * then accepts. The window's close box runs the same OK path.
 */
#include "input/loads/ui/Selfweight.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "workbook/Container.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

Selfweight::Selfweight(Book& project, QWidget* parent) : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    Show(SelfweightForm::Load(project_));
}

void Selfweight::Display(QWidget* parent) {
    // The dialog works on the current project, RurururDataBook(), not a caller's book.
    Selfweight dialog(RurururDataBook(), parent);
    // Only an accepted OK commits; any other ending of exec leaves the project edit unmarked.
    if (dialog.exec() == QDialog::Accepted) CommitProjectEdit();
}

void Selfweight::Build() {
    setObjectName("Selfweight");
    setWindowTitle(QStringLiteral("Selfweight"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Include Selfweight in Calculations"), this);
    Frame1->setObjectName("Frame1");
    Option1[0] = new QRadioButton(QStringLiteral("No, Ignore Selfweight"), Frame1);
    Option1[1] = new QRadioButton(QStringLiteral("Yes, Include Selfweight"), Frame1);
    // The names take the form "Option1(0)" and "Option1(1)".
    for (std::size_t i = 0; i < Option1.size(); ++i)
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    // Command1 is OK; the helper returns the button column that LayOut places beside the frame.
    buttonColumn_ = AddOkCancelHelp(this, help::Selfweight, Command1, Command2, Command3);
}

void Selfweight::LayOut() {
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttonColumn_);
}

void Selfweight::Connect() { connect(Command1, &QPushButton::clicked, this, &Selfweight::Ok); }

void Selfweight::Show(const SelfweightForm::State& s) {
    loaded_ = s;
    // The choice is cast straight to an index. This agrees with Read only if Ignore has the value
    // 0 and Include the value 1.
    Option1[static_cast<std::size_t>(s.choice)]->setChecked(true);
}

SelfweightForm::State Selfweight::Read() const {
    // Starting from loaded_ carries every other field through unchanged; only the choice comes
    // from the buttons.
    SelfweightForm::State s = loaded_;
    s.choice =
        Option1[0]->isChecked() ? SelfweightForm::Choice::Ignore : SelfweightForm::Choice::Include;
    return s;
}

void Selfweight::Ok() {
    const SelfweightForm::State s = Read();
    if (const FormCheck fault =
            SelfweightForm::Validate(s, SelfweightForm::NoOtherActiveCase(project_)))
        return ShowFault(this, *fault);
    // On failure nothing was written.
    if (!WriteOrShowError([&] { SelfweightForm::Store(project_, s); })) return;
    accept();
}

void Selfweight::closeEvent(QCloseEvent* event) {
    event->ignore();
    // With the event ignored, a failed validation or store keeps the dialog open.
    if (isVisible()) Ok();
}

}  // namespace fundara::ui
