/*
 * Runs the "Load Case Properties" hub on the current project. Add, Change and Remove open
 * AddLoadCase, LoadCaseFrm and RemoveLoadCase; the first two write the project themselves. Clear
 * empties the case list after a Yes, and Display marks that edit once the hub ends. Remove, Clear
 * and Change follow LoadCasePropertiesForm::CommandsEnabled. Every way out goes through Close,
 * which stays open while LoadCasePropertiesForm::Validate reports a fault and otherwise tells the
 * main window whether the load editors are enabled.
 */
#include "input/loads/ui/LoadCaseProperties.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "input/loads/LoadCaseForms.h"
#include "input/loads/ui/AddLoadCase.h"
#include "input/loads/ui/LoadCaseFrm.h"
#include "input/loads/ui/NameCombo.h"
#include "input/loads/ui/RemoveLoadCase.h"
#include "workbook/Container.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

QLabel* Wrapped(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

LoadCaseProperties::LoadCaseProperties(Book& project, QWidget* parent)
    : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    EnableCommands();
}

void LoadCaseProperties::Display(QWidget* parent) {
    LoadCaseProperties dialog(RurururDataBook(), parent);
    dialog.exec();
    // The edit from Clear is marked here, once the hub has closed, and not inside Clear.
    if (dialog.Cleared()) CommitProjectEdit();
}

void LoadCaseProperties::Build() {
    setObjectName("LoadCaseProperties");
    setWindowTitle(QStringLiteral("Load Case Properties"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Customize Load Case List"), this);
    Frame1->setObjectName("Frame1");
    Frame2 = new QGroupBox(QStringLiteral("Clear List"), this);
    Frame2->setObjectName("Frame2");
    auto button = [](QWidget* parent, const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(text), parent);
        b->setObjectName(name);
        // With autoDefault off on every button, Enter goes to CloseCmd, the one default button,
        // rather than to whichever button has focus.
        b->setAutoDefault(false);
        return b;
    };
    AddCmd = button(Frame1, "&Add...", "AddCmd");
    RemoveCmd = button(Frame1, "&Remove...", "RemoveCmd");
    ChangeCmd = button(Frame1, "C&hange...", "ChangeCmd");
    ClearCmd = button(Frame2, "&Clear", "ClearCmd");
    CloseCmd = button(this, "Close", "CloseCmd");
    CloseCmd->setDefault(true);
    HelpOnF1(this, help::LoadCaseProperties);
}

void LoadCaseProperties::LayOut() {
    auto* f1 = new QVBoxLayout(Frame1);
    f1->addWidget(Wrapped(Frame1, QStringLiteral("You may customize your Load Case List by adding "
                                                 "or removing items from it.")));
    auto* commands = new QHBoxLayout;
    commands->addWidget(AddCmd);
    commands->addWidget(RemoveCmd);
    commands->addWidget(ChangeCmd);
    f1->addLayout(commands);
    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(Wrapped(Frame2, QStringLiteral("Click the Clear button to delete all the items "
                                                 "from the Load Case List.")),
                  1);
    f2->addWidget(ClearCmd, 0, Qt::AlignBottom);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CloseCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(bottom);
    setMinimumWidth(380);
}

void LoadCaseProperties::Connect() {
    connect(AddCmd, &QPushButton::clicked, this, [this] {
        AddLoadCase::Display(project_, this);
        // Add and Remove are followed by a recheck of the commands; Change is not.
        EnableCommands();
    });
    connect(ChangeCmd, &QPushButton::clicked, this,
            [this] { LoadCaseFrm::Display(project_, this); });
    connect(RemoveCmd, &QPushButton::clicked, this, [this] {
        RemoveLoadCase::Display(project_, this);
        EnableCommands();
    });
    connect(ClearCmd, &QPushButton::clicked, this, &LoadCaseProperties::Clear);
    connect(CloseCmd, &QPushButton::clicked, this, &LoadCaseProperties::Close);
}

void LoadCaseProperties::EnableCommands() {
    const bool any = LoadCasePropertiesForm::CommandsEnabled(project_);
    // Add stays enabled, and the other three follow one flag.
    for (QPushButton* b : {RemoveCmd, ClearCmd, ChangeCmd}) b->setEnabled(any);
}

void LoadCaseProperties::Clear() {
    // Any answer other than Yes returns without clearing.
    if (MsgBox(LoadCasePropertiesForm::ClearQuestion(), MsgIcon::Exclamation, "Fundara",
               MsgButtons::YesNo, 2) != MsgAnswer::Yes)
        return;
    // On failure nothing was cleared.
    if (!WriteOrShowError([&] { LoadCasePropertiesForm::Clear(project_); })) return;
    // cleared_ is set only after a successful write, so Display marks an edit only for a clear
    // that took place.
    cleared_ = true;
    EnableCommands();
}

void LoadCaseProperties::Close() {
    if (const FormCheck fault = LoadCasePropertiesForm::Validate(project_))
        return ShowFault(this, *fault);
    // Each time the hub closes, the main window's load editors are switched to match the project
    // that was just validated.
    mainWindow().SetLoadEditorsEnabled(LoadCasePropertiesForm::LoadEditorsEnabled(project_));
    accept();
}

void LoadCaseProperties::reject() { Close(); }

void LoadCaseProperties::closeEvent(QCloseEvent* event) {
    // The event itself is always ignored; Close accepts the dialog once its checks pass.
    event->ignore();
    if (isVisible()) Close();
}

}  // namespace fundara::ui
