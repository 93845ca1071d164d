/*
 * Implements the modal Column Width dialog: one numeric field filled once from ColWidthForm::Load
 * when the dialog is built, plus OK and Cancel. OK reads the text into a form state, shows the
 * first check fault and keeps the dialog open, or else stores through WriteOrShowError and accepts
 * only if the write succeeded.
 */
#include "app/ui/ColWidth.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbook/common/HelpContext.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/KeyFilters.h"

namespace fundara::ui {

ColWidth::ColWidth(Book& report, QWidget* parent) : QDialog(parent), report_(report) {
    setObjectName("ColWidth");
    setWindowTitle(QStringLiteral("Column Width"));
    setModal(true);
    ColWidthField = NumberBox(this, "ColWidthField", NumberKeys::DecimalOnePoint);
    SelectAllOnFocus(ColWidthField);
    QLabel* label = Caption(this, QStringLiteral("&Width:"), ColWidthField, "Label1");
    // No Help button: F1 opens the help.
    OkCmd = new QPushButton(QStringLiteral("Ok"), this);
    OkCmd->setObjectName("OkCmd");
    OkCmd->setDefault(true);
    CancelCmd = new QPushButton(QStringLiteral("Cancel"), this);
    CancelCmd->setObjectName("CancelCmd");

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(ColWidthField);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OkCmd);
    buttons->addWidget(CancelCmd);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);

    connect(OkCmd, &QPushButton::clicked, this, &ColWidth::Ok);
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
    // Filled once, when shown: the field keeps what was typed after a message.
    ColWidthField->setText(Q(ColWidthForm::Load(report_).width));
}

void ColWidth::Display(Book& report, QWidget* disabled, QWidget* parent) {
    // The given widget stays disabled for exactly the exec call and is enabled again whatever the
    // dialog's result.
    if (disabled) disabled->setEnabled(false);
    ColWidth dialog(report, parent);
    dialog.exec();
    if (disabled) disabled->setEnabled(true);
}

void ColWidth::keyPressEvent(QKeyEvent* event) {
    // F1 is consumed here; every other key gets the normal dialog handling, such as Enter for OK
    // and Escape for Cancel.
    if (event->key() == Qt::Key_F1) {
        ShowHelp(help::ColWidth);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ColWidth::Ok() {
    const ColWidthForm::State s{S(ColWidthField->text())};
    // A failed check returns before anything is written, so the typed text stays in the field for
    // correction.
    if (const FormCheck fault = ColWidthForm::Validate(s)) return ShowFault(this, *fault);
    // When the store fails, the dialog stays open; accept runs only after a successful write.
    if (!WriteOrShowError([&] { ColWidthForm::Store(report_, s); })) return;
    accept();
}

}  // namespace fundara::ui
