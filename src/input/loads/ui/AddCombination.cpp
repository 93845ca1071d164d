/*
 * Runs the modal "Create Combination" dialog. The constructor builds the widgets, lays them out,
 * wires the signals, then shows the names that AddCombinationForm::Load reads from the project.
 * Each Add passes the typed name to AddCombinationForm::Add, which edits the dialog's own state_.
 * Only Close writes state_ back, through AddCombinationForm::Store, and Esc reaches Close through
 * reject. F1 opens help, and a filter on the defined list swallows mouse presses so that list only
 * displays.
 */
#include "input/loads/ui/AddCombination.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

AddCombination::AddCombination(Book& project, QWidget* parent)
    : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    // Show must run after Build, because it fills List1, which Build creates.
    Show(AddCombinationForm::Load(project_));
}

void AddCombination::Display(Book& project, QWidget* parent) {
    AddCombination dialog(project, parent);
    dialog.exec();
}

void AddCombination::Build() {
    setObjectName("AddCombination");
    setWindowTitle(QStringLiteral("Create Combination"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    Combo1 = new QLineEdit(this);
    Combo1->setObjectName("Combo1");
    Combo1List = new QListWidget(this);
    Combo1List->setObjectName("Combo1List");
    // The proposals sit under the name field; Connect copies the chosen one into the field.
    for (const std::string& p : AddCombinationForm::Proposals()) Combo1List->addItem(Q(p));
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFocusPolicy(Qt::NoFocus);
    List1->viewport()->installEventFilter(this);
    AddCmd = new QPushButton(QStringLiteral("&Add"), this);
    AddCmd->setObjectName("AddCmd");
    AddCmd->setDefault(true);
    CloseCmd = new QPushButton(QStringLiteral("Close"), this);
    CloseCmd->setObjectName("CloseCmd");
}

void AddCombination::LayOut() {
    auto* text = new QLabel(QStringLiteral("Type the name of the Combination you want to create "
                                           "Or select name by clicking down arrow and Click Add "
                                           "button."),
                            this);
    text->setWordWrap(true);
    auto* name = new QVBoxLayout;
    name->addWidget(Caption(this, QStringLiteral("Name :"), Combo1));
    name->addWidget(Combo1);
    name->addWidget(Combo1List);
    auto* defined = new QVBoxLayout;
    defined->addWidget(new QLabel(QStringLiteral("Defined Combinations"), this));
    defined->addWidget(List1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(name);
    lists->addLayout(defined);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddCmd);
    buttons->addWidget(CloseCmd);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(text);
    left->addLayout(lists);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(480, 300);
}

void AddCombination::Connect() {
    // Selecting a proposal copies its text into the field. A double click also adds it at once, as
    // if Add were pressed.
    connect(Combo1List, &QListWidget::currentTextChanged, Combo1, &QLineEdit::setText);
    connect(Combo1List, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Combo1->setText(item->text());
        Add();
    });
    connect(AddCmd, &QPushButton::clicked, this, &AddCombination::Add);
    connect(CloseCmd, &QPushButton::clicked, this, &AddCombination::Close);
}

void AddCombination::Show(const AddCombinationForm::State& s) {
    state_ = s;
    List1->clear();
    for (const std::string& name : s.List1) List1->addItem(Q(name));
}

void AddCombination::Add() {
    // Add tells an ignored name from an accepted one by the list size, since
    // AddCombinationForm::Add returns no fault for both. For example, with 3 names listed, an
    // accepted name makes the list 4 and is appended to the widget. A refused name returns a
    // fault, which is shown after the edit is marked.
    const std::size_t listed = state_.List1.size();
    const FormCheck fault = AddCombinationForm::Add(state_, S(Combo1->text()));
    if (!fault && state_.List1.size() == listed) return;  // a blank name: nothing happens
    CommitProjectEdit();  // every name offered marks the project at once, refused or not
    if (fault) return ShowFault(this, *fault);
    // An accepted name is at the back of state_.List1, so the widget follows the state by
    // appending that name and selecting it.
    List1->addItem(Q(state_.List1.back()));
    List1->setCurrentRow(List1->count() - 1);
}

void AddCombination::Close() {
    // On failure the book is as it was.
    if (!WriteOrShowError([&] { AddCombinationForm::Store(project_, state_); })) return;
    accept();
}

// Esc lands here and goes through Close, so it also tries the Store.
void AddCombination::reject() { Close(); }

void AddCombination::keyPressEvent(QKeyEvent* event) {
    // F1 shows this dialog's help topic and does not pass the key on.
    if (event->key() == Qt::Key_F1) return ShowHelp(help::AddCombination);
    QDialog::keyPressEvent(event);
}

// The list of defined combinations only displays: a click removes the selection.
bool AddCombination::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the press, so the mouse never selects a row. List1 also takes no
    // focus, so keys cannot select one either.
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        List1->clearSelection();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fundara::ui
