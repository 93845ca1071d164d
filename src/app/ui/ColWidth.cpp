#include "app/ui/ColWidth.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ColumnWidth.h"
#include "workbook/common/HelpContext.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/KeyFilters.h"

namespace fundara::ui {

ColWidth::ColWidth(Book& report, QWidget* parent) : QDialog(parent), report_(report) {
    setObjectName("ColWidth");
    setWindowTitle(QStringLiteral("Column Width"));
    setModal(true);
    ColWidthField = new QLineEdit(this);
    ColWidthField->setObjectName("ColWidthField");
    InstallNumberKeyFilter(ColWidthField, NumberKeys::DecimalOnePoint);
    SelectAllOnFocus(ColWidthField);
    auto* label = new QLabel(QStringLiteral("&Width:"), this);
    label->setObjectName("Label1");
    label->setBuddy(ColWidthField);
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

    // Filled once, when shown: the field keeps what was typed after a message.
    ColWidthField->setText(QString::fromStdString(ColumnWidthText(report_)));
    connect(OkCmd, &QPushButton::clicked, this, [this] {
        if (ApplyColumnWidth(report_, ColWidthField->text().toStdString())) accept();
    });
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
}

void ColWidth::Display(Book& report, QWidget* disabled, QWidget* parent) {
    if (disabled) disabled->setEnabled(false);
    ColWidth dialog(report, parent);
    dialog.exec();
    if (disabled) disabled->setEnabled(true);
}

void ColWidth::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp(71);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace fundara::ui
