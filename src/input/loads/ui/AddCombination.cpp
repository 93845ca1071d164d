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
    : QDialog(parent), project_(project), list_(project) {
    setObjectName("AddCombination");
    setWindowTitle(QStringLiteral("Create Combination"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* text = new QLabel(QStringLiteral("Type the name of the Combination you want to create "
                                           "Or select name by clicking down arrow and Click Add "
                                           "button."),
                            this);
    text->setWordWrap(true);
    Combo1 = new QLineEdit(this);
    Combo1->setObjectName("Combo1");
    Combo1List = new QListWidget(this);
    Combo1List->setObjectName("Combo1List");
    for (const std::string& p : CreateCombinationList::Proposals())
        Combo1List->addItem(QString::fromStdString(p));
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setFocusPolicy(Qt::NoFocus);
    for (const std::string& name : list_.Names()) List1->addItem(QString::fromStdString(name));
    List1->viewport()->installEventFilter(this);
    AddCmd = new QPushButton(QStringLiteral("&Add"), this);
    AddCmd->setObjectName("AddCmd");
    AddCmd->setDefault(true);
    CloseCmd = new QPushButton(QStringLiteral("Close"), this);
    CloseCmd->setObjectName("CloseCmd");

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

    connect(Combo1List, &QListWidget::currentTextChanged, Combo1, &QLineEdit::setText);
    connect(Combo1List, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Combo1->setText(item->text());
        Add();
    });
    connect(AddCmd, &QPushButton::clicked, this, &AddCombination::Add);
    connect(CloseCmd, &QPushButton::clicked, this, &AddCombination::Close);
}

void AddCombination::Display(Book& project, QWidget* parent) {
    AddCombination dialog(project, parent);
    dialog.exec();
}

void AddCombination::Add() {
    FormCheck fault;
    if (!list_.Add(Combo1->text().toStdString(), fault)) return;
    CommitProjectEdit();
    if (fault) return ShowFault(this, *fault);
    List1->addItem(QString::fromStdString(list_.Names().back()));
    List1->setCurrentRow(List1->count() - 1);
}

void AddCombination::Close() {
    try {
        list_.Close(project_);
    } catch (const FundaraError& e) {  // the book refused the write; it is as it was
        MsgBox(e.what(), MsgIcon::Critical, "Fundara");
        return;
    }
    accept();
}

void AddCombination::reject() { Close(); }

void AddCombination::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(help::AddCombination);
    QDialog::keyPressEvent(event);
}

// The list of defined combinations only displays: a click removes the selection.
bool AddCombination::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        List1->clearSelection();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fundara::ui
