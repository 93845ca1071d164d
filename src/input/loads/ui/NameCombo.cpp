/*
 * Builds a name box from a line edit above a list that stays open. A new current row, or a click
 * on a row, copies that row's text into the field. The list's signals pass the row on as chosen
 * or, on a double click, activated. HelpOnF1 gives a dialog an F1 shortcut to its help page.
 */
#include "input/loads/ui/NameCombo.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>

#include "workbook/common/HelpContext.h"

namespace fundara::ui {

NameCombo::NameCombo(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    field_ = new QLineEdit(this);
    field_->setObjectName(QString::fromLatin1(name) + QStringLiteral("Text"));
    list_ = new QListWidget(this);
    list_->setObjectName(QString::fromLatin1(name) + QStringLiteral("List"));
    // Only a click focuses the list; focus given to the box goes to the field.
    list_->setFocusPolicy(Qt::ClickFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(field_);
    layout->addWidget(list_, 1);
    setFocusProxy(field_);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list has no current entry, as after clear; nothing is copied or
        // emitted.
        if (row < 0) return;
        field_->setText(list_->item(row)->text());
        emit chosen(row);
    });
    // A click on the entry already current copies it again (the field may have changed).
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { field_->setText(item->text()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        field_->setText(item->text());
        emit activated(list_->row(item));
    });
}

void HelpOnF1(QDialog* dialog, int helpContext) {
    // Parented to the dialog, so the shortcut lives as long as the dialog.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(f1, &QShortcut::activated, dialog, [helpContext] { ShowHelp(helpContext); });
}

}  // namespace fundara::ui
