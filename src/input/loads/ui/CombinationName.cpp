/*
 * Asks for the name of a new combination in a small modal prompt of fixed size, where OK accepts
 * and Cancel rejects. Display runs the prompt and returns the trimmed text, and marks a project
 * edit only when OK was pressed.
 */
#include "input/loads/ui/CombinationName.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbook/common/ProgramState.h"
#include "workbook/common/StringFunc.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

CombinationName::CombinationName(QWidget* parent) : QDialog(parent) {
    setObjectName("CombinationName");
    setWindowTitle(QStringLiteral("Fundara"));
    setModal(true);
    auto* prompt =
        new QLabel(QStringLiteral("Type a new combination name and Click OK button."), this);
    prompt->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    OkCmd = new QPushButton(QStringLiteral("OK"), this);
    OkCmd->setObjectName("OkCmd");
    OkCmd->setDefault(true);
    CancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    CancelCmd->setObjectName("CancelCmd");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OkCmd);
    buttons->addWidget(CancelCmd);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(prompt);
    left->addWidget(Caption(this, QStringLiteral("Name :"), Text1));
    left->addWidget(Text1);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The width is at least 380 and otherwise follows the size hint. The size is fixed, so the
    // prompt cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    connect(OkCmd, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
}

std::string CombinationName::Display(QWidget* parent) {
    CombinationName prompt(parent);
    // Cancel returns an empty string. Callers cannot tell that apart from OK on a blank or
    // all-space name, which also trims to empty.
    if (prompt.exec() != QDialog::Accepted) return {};
    CommitProjectEdit();
    return Trim(prompt.Text1->text().toStdString());
}

}  // namespace fundara::ui
