#include "input/loads/ui/RemoveCombination.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

RemoveCombination::RemoveCombination(Book& project, QWidget* parent)
    : QDialog(parent), project_(project), list_(project) {
    setObjectName("RemoveCombination");
    setWindowTitle(QStringLiteral("Remove Combination"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* text = new QLabel(
        QStringLiteral("Select the name of the Combination you want to delete and Click Remove.  "),
        this);
    text->setWordWrap(true);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    for (const RemoveCombinationList::Entry& e : list_.Entries())
        List1->addItem(QString::fromStdString(e.name));
    List1->installEventFilter(this);
    Check1 = new QCheckBox(QStringLiteral("Confirm Before Removing"), this);
    Check1->setObjectName("Check1");
    Check1->setChecked(true);
    RemoveCmd = new QPushButton(QStringLiteral("&Remove"), this);
    RemoveCmd->setObjectName("RemoveCmd");
    RemoveCmd->setDefault(true);
    CloseCmd = new QPushButton(QStringLiteral("Close"), this);
    CloseCmd->setObjectName("CloseCmd");

    auto* left = new QVBoxLayout;
    left->addWidget(text);
    left->addWidget(Caption(this, QStringLiteral("Select a name :"), List1));
    left->addWidget(List1);
    left->addWidget(Check1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(RemoveCmd);
    buttons->addWidget(CloseCmd);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(400, 280);

    connect(RemoveCmd, &QPushButton::clicked, this, &RemoveCombination::Remove);
    connect(CloseCmd, &QPushButton::clicked, this, &RemoveCombination::Close);
}

void RemoveCombination::Display(Book& project, QWidget* parent) {
    RemoveCombination dialog(project, parent);
    dialog.exec();
}

void RemoveCombination::Remove() {
    const int row = List1->currentRow();
    if (row < 0 || !List1->currentItem()->isSelected()) return;
    if (const FormCheck fault = list_.CanRemove()) return ShowFault(this, *fault);
    CommitProjectEdit();
    if (Check1->isChecked() && MsgBox("Do you want to delete this Combination?", MsgIcon::Question,
                                      "Fundara", MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    list_.Remove(row);
    delete List1->takeItem(row);
    List1->clearSelection();
}

void RemoveCombination::Close() {
    try {
        list_.Close(project_);
    } catch (const FundaraError& e) {  // the book refused the write; it is as it was
        MsgBox(e.what(), MsgIcon::Critical, "Fundara");
        return;
    }
    accept();
}

void RemoveCombination::reject() { Close(); }

void RemoveCombination::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(help::RemoveCombination);
    QDialog::keyPressEvent(event);
}

// The list takes no typed characters (no search by keyboard).
bool RemoveCombination::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fundara::ui
