/*
 * Runs the "Load Combinations" hub, a modal dialog on the current project. Its buttons open
 * AddCombination, RemoveCombination and LoadCombinations, and Clear empties the list after a Yes.
 * After Add and Remove, the hub asks CombinationsForm::CommandsEnabled again to enable or disable
 * Remove, Advanced and Clear. The Close button, Esc and the close box all go through Close, which
 * stays open while CombinationsForm::Validate reports a fault. closing_ lets the close event pass
 * only once Close's check has succeeded.
 */
#include "input/loads/ui/Combinations.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "input/loads/CombinationForms.h"
#include "input/loads/ui/AddCombination.h"
#include "input/loads/ui/LoadCombinations.h"
#include "input/loads/ui/RemoveCombination.h"
#include "workbook/Container.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

QLabel* Text(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

Combinations::Combinations(Book& project, QWidget* parent) : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    // The buttons start in the state the project calls for, before any sub-dialog runs.
    EnableCommands();
}

void Combinations::Display(QWidget* parent) {
    // The hub works on the book that RurururDataBook returns, not on one passed in.
    Combinations hub(RurururDataBook(), parent);
    hub.exec();
}

void Combinations::Build() {
    setObjectName("Combinations");
    setWindowTitle(QStringLiteral("Load Combinations"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Customize Load Combination List"), this);
    Frame1->setObjectName("Frame1");
    Frame2 = new QGroupBox(QStringLiteral("Clear List"), this);
    Frame2->setObjectName("Frame2");
    Frame3 = new QGroupBox(QStringLiteral("Combination"), Frame1);
    Frame3->setObjectName("Frame3");
    AddCmd = new QPushButton(QStringLiteral("&Add..."), Frame1);
    AddCmd->setObjectName("AddCmd");
    RemoveCmd = new QPushButton(QStringLiteral("&Remove..."), Frame1);
    RemoveCmd->setObjectName("RemoveCmd");
    ChangeCmd = new QPushButton(QStringLiteral("A&dvanced..."), Frame1);
    ChangeCmd->setObjectName("ChangeCmd");
    ClearCmd = new QPushButton(QStringLiteral("&Clear"), Frame2);
    ClearCmd->setObjectName("ClearCmd");
    CloseCmd = new QPushButton(QStringLiteral("Close"), this);
    CloseCmd->setObjectName("CloseCmd");
    CloseCmd->setDefault(true);
}

void Combinations::LayOut() {
    auto* sample = new QLabel(QStringLiteral("1.4 * DL + 1.7 * LL"), Frame3);
    sample->setObjectName("Illustration");
    sample->setAlignment(Qt::AlignCenter);
    QFont big = sample->font();
    big.setBold(true);
    sample->setFont(big);
    auto* f3 = new QVBoxLayout(Frame3);
    f3->addWidget(sample);

    auto* commands = new QVBoxLayout;
    commands->addWidget(AddCmd);
    commands->addWidget(RemoveCmd);
    commands->addWidget(ChangeCmd);
    commands->addStretch(1);
    auto* f1Row = new QHBoxLayout;
    f1Row->addWidget(Frame3, 1);
    f1Row->addLayout(commands);
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(Text(QStringLiteral("You may customize your Combination List by adding or "
                                      "removing Combinations from it."),
                       Frame1));
    f1->addLayout(f1Row);

    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(Text(QStringLiteral("Click the Clear button to delete all the items from the "
                                      "Load Combination List."),
                       Frame2),
                  1);
    f2->addWidget(ClearCmd, 0, Qt::AlignTop);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(CloseCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(closeRow);
    setFixedWidth(440);
}

void Combinations::Connect() {
    connect(AddCmd, &QPushButton::clicked, this, [this] {
        AddCombination::Display(project_, this);
        // Add and Remove can change how many combinations exist, so each is followed by a recheck
        // of the commands. Advanced is not.
        EnableCommands();
    });
    connect(RemoveCmd, &QPushButton::clicked, this, [this] {
        RemoveCombination::Display(project_, this);
        EnableCommands();
    });
    connect(ChangeCmd, &QPushButton::clicked, this,
            [this] { LoadCombinations::Display(project_, this); });
    connect(ClearCmd, &QPushButton::clicked, this, &Combinations::Clear);
    connect(CloseCmd, &QPushButton::clicked, this, &Combinations::Close);
}

void Combinations::EnableCommands() {
    // One flag drives Remove, Advanced and Clear. Add stays enabled, so a first combination can
    // always be created.
    const bool any = CombinationsForm::CommandsEnabled(project_);
    RemoveCmd->setEnabled(any);
    ChangeCmd->setEnabled(any);
    ClearCmd->setEnabled(any);
}

void Combinations::Clear() {
    // Clear asks first; any answer other than Yes leaves the list alone.
    if (MsgBox(CombinationsForm::ClearQuestion(), MsgIcon::Question, "Fundara",
               MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // On failure nothing was cleared.
    if (!WriteOrShowError([&] { CombinationsForm::Clear(project_); })) return;
    // After a successful clear, the commands are rechecked against the emptied list.
    EnableCommands();
    CommitProjectEdit();  // the hub's one write, marked at once
}

void Combinations::Close() {
    // A fault from CombinationsForm::Validate is shown and keeps the hub open. For example, if
    // Validate rejects the count left after Clear, Close refuses until a combination is added.
    if (const FormCheck fault = CombinationsForm::Validate(project_))
        return ShowFault(this, *fault);
    closing_ = true;
    accept();
}

void Combinations::reject() { Close(); }

void Combinations::closeEvent(QCloseEvent* event) {
    // A close event is taken only after Close has set closing_. Otherwise it is ignored and turned
    // into a Close attempt, with its check.
    if (closing_) return event->accept();
    event->ignore();
    Close();
}

void Combinations::keyPressEvent(QKeyEvent* event) {
    // F1 shows this hub's help topic and does not pass the key on.
    if (event->key() == Qt::Key_F1) return ShowHelp(help::Combinations);
    QDialog::keyPressEvent(event);
}

}  // namespace fundara::ui
