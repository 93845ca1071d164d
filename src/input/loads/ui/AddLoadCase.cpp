/*
 * Runs the modal "Create Load Case" dialog over a copy of the load-case names from
 * AddLoadCaseForm::Load. Add hands the typed name to AddLoadCaseForm::Add, which either grows
 * state_ or returns a fault, and the widget list is then updated to match. Close stores state_
 * through AddLoadCaseForm::Store; Esc and the close box both lead there. After the dialog ends,
 * Display marks a project edit if any name was offered.
 */
#include "input/loads/ui/AddLoadCase.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "input/loads/ui/NameCombo.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

AddLoadCase::AddLoadCase(Book& project, QWidget* parent) : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    Show(AddLoadCaseForm::Load(project_));
}

void AddLoadCase::Display(Book& project, QWidget* parent) {
    AddLoadCase dialog(project, parent);
    dialog.exec();
    // The edit is marked once, after exec, and not on each Add. It also covers refused names,
    // because Add sets edited_ before it checks the fault.
    if (dialog.Edited()) CommitProjectEdit();
}

void AddLoadCase::Build() {
    setObjectName("AddLoadCase");
    setWindowTitle(QStringLiteral("Create Load Case"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Combo1 = new NameCombo(this, "Combo1");
    // The proposals come as C strings and are converted with fromLatin1.
    for (const char* name : AddLoadCaseForm::Proposals())
        Combo1->List()->addItem(QString::fromLatin1(name));
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    AddCmd = new QPushButton(QStringLiteral("&Add"), this);
    AddCmd->setObjectName("AddCmd");
    AddCmd->setDefault(true);
    CloseCmd = new QPushButton(QStringLiteral("Close"), this);
    CloseCmd->setObjectName("CloseCmd");
    HelpOnF1(this, help::AddLoadCase);
}

void AddLoadCase::LayOut() {
    auto* text = new QLabel(QStringLiteral("Type the name of the Load Case you want to create, Or "
                                           "select name by clicking down arrow and Click Add "
                                           "button. "),
                            this);
    text->setWordWrap(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(text, 0, 0, 1, 3);
    grid->addWidget(Caption(this, QStringLiteral("Name :"), Combo1->Field()), 1, 0);
    grid->addWidget(Combo1, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Defined load cases"), this), 1, 1);
    grid->addWidget(List1, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddCmd);
    buttons->addWidget(CloseCmd);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 2);
    Combo1->setMinimumSize(150, 200);
    List1->setMinimumSize(150, 200);
    text->setMaximumWidth(420);
}

void AddLoadCase::Connect() {
    connect(AddCmd, &QPushButton::clicked, this, &AddLoadCase::Add);
    connect(CloseCmd, &QPushButton::clicked, this, &AddLoadCase::Close);
    // Picking a proposal in the combo adds it at once, as AddCmd would.
    connect(Combo1, &NameCombo::activated, this, &AddLoadCase::Add);
    // The list only shows: a click does not leave a selection.
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1->clearSelection(); });
}

void AddLoadCase::Show(const AddLoadCaseForm::State& s) {
    state_ = s;
    List1->clear();
    for (const std::string& name : s.List1) List1->addItem(Q(name));
}

void AddLoadCase::Add() {
    // A blank name shows up as no fault and no growth in the list. For example, 2 names before Add
    // and still 2 after, with no fault, means there is nothing to do.
    const std::size_t listed = state_.List1.size();
    const FormCheck fault = AddLoadCaseForm::Add(state_, S(Combo1->Field()->text()));
    if (!fault && state_.List1.size() == listed) return;  // a blank name: nothing happens
    edited_ = true;
    if (fault) {
        ShowFault(this, *fault);
        // The refused name stays, selected, for correction.
        Combo1->Field()->setFocus();
        Combo1->Field()->selectAll();
        return;
    }
    List1->addItem(Q(state_.List1.back()));
    {
        // The blocker keeps setCurrentRow from raising itemSelectionChanged. Without it, the
        // lambda in Connect would clear the new row's selection at once.
        const QSignalBlocker blocker(List1);
        List1->setCurrentRow(List1->count() - 1);
    }
    // The field is ready for the next name.
    Combo1->Field()->clear();
    Combo1->Field()->setFocus();
}

void AddLoadCase::Close() {
    // On failure nothing was written; the names stay listed.
    if (!WriteOrShowError([&] { AddLoadCaseForm::Store(project_, state_); })) return;
    accept();
}

void AddLoadCase::reject() { Close(); }

void AddLoadCase::closeEvent(QCloseEvent* event) {
    event->ignore();
    // The event itself is always ignored, and Close accepts the dialog after a successful Store.
    // Only a visible dialog runs Close; an accepted one is already hidden.
    if (isVisible()) Close();
}

}  // namespace fundara::ui
