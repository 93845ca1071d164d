/*
 * Lists the combination names from the book and removes them from a working copy, state_, one
 * selected row at a time; list rows and state entries stay in the same order. Each removal is
 * tried on a copy and kept only if the form allows it and, when asked, the user answers Yes.
 * Close, reached by the Close button or by reject, stores state_ into the book and closes only
 * when the store succeeds.
 */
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
    : QDialog(parent), project_(project) {
    Build();
    LayOut();
    Connect();
    Show(RemoveCombinationForm::Load(project_));
}

void RemoveCombination::Display(Book& project, QWidget* parent) {
    RemoveCombination dialog(project, parent);
    // The result is not needed, since any store has already happened in Close.
    dialog.exec();
}

void RemoveCombination::Build() {
    setObjectName("RemoveCombination");
    setWindowTitle(QStringLiteral("Remove Combination"));
    // A title bar without the system close button, so the dialog ends through Close or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->installEventFilter(this);
    Check1 = new QCheckBox(QStringLiteral("Confirm Before Removing"), this);
    Check1->setObjectName("Check1");
    Check1->setChecked(true);
    RemoveCmd = new QPushButton(QStringLiteral("&Remove"), this);
    RemoveCmd->setObjectName("RemoveCmd");
    RemoveCmd->setDefault(true);
    CloseCmd = new QPushButton(QStringLiteral("Close"), this);
    CloseCmd->setObjectName("CloseCmd");
}

void RemoveCombination::LayOut() {
    auto* text = new QLabel(
        QStringLiteral("Select the name of the Combination you want to delete and Click Remove.  "),
        this);
    text->setWordWrap(true);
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
}

void RemoveCombination::Connect() {
    connect(RemoveCmd, &QPushButton::clicked, this, &RemoveCombination::Remove);
    connect(CloseCmd, &QPushButton::clicked, this, &RemoveCombination::Close);
}

void RemoveCombination::Show(const RemoveCombinationForm::State& s) {
    // Row i of List1 matches entry i of state_.List1; Remove relies on that.
    state_ = s;
    List1->clear();
    for (const RemoveCombinationForm::Entry& e : s.List1) List1->addItem(Q(e.name));
}

void RemoveCombination::Remove() {
    const int row = List1->currentRow();
    // After a removal the selection is cleared, so pressing Remove again without a new choice does
    // nothing, even if a row is still current.
    if (row < 0 || !List1->currentItem()->isSelected()) return;
    // Tried on a copy: the entry goes only once the question, when asked, is answered Yes.
    RemoveCombinationForm::State next = state_;
    if (const FormCheck fault = RemoveCombinationForm::Remove(next, row))
        return ShowFault(this, *fault);
    CommitProjectEdit();  // a removal not refused marks the project at once, also after No
    // Anything but Yes returns with state_ and the list unchanged.
    if (Check1->isChecked() && MsgBox(RemoveCombinationForm::Question(), MsgIcon::Question,
                                      "Fundara", MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    state_ = std::move(next);
    // takeItem hands the item back and it is deleted, keeping the list in step with the entry gone
    // from state_.
    delete List1->takeItem(row);
    List1->clearSelection();
}

void RemoveCombination::Close() {
    // On failure the book is as it was.
    if (!WriteOrShowError([&] { RemoveCombinationForm::Store(project_, state_); })) return;
    accept();
}

// Escape and any other reject go through Close, so they also store; a failed store keeps the
// dialog open.
void RemoveCombination::reject() { Close(); }

void RemoveCombination::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(help::RemoveCombination);
    QDialog::keyPressEvent(event);
}

// The list takes no typed characters (no search by keyboard).
bool RemoveCombination::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key whose text starts with a printable character, such as a letter or Space, is
        // swallowed. Arrows and Home have no text and still move the current row.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fundara::ui
