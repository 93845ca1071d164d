#include "app/ui/Template.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbook/common/HelpContext.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

Template::Template(QWidget* parent) : QDialog(parent) {
    setObjectName("Template");
    setWindowTitle(QStringLiteral("Template"));
    setModal(true);
    auto* frame = new QGroupBox(QStringLiteral("Template &File"), this);
    frame->setObjectName("Frame1");
    Text1 = new QLineEdit(frame);
    Text1->setObjectName("Text1");
    Text1->setMinimumWidth(320);
    SelectAllOnFocus(Text1);
    Command1 = new QPushButton(QStringLiteral("Active..."), frame);
    Command1->setObjectName("Command1");
    auto* fl = new QHBoxLayout(frame);
    fl->addWidget(Text1, 1);
    fl->addWidget(Command1);

    const OkCancelHelp okCancelHelp = AddOkCancelHelp(this, help::Template, {.ok = "Command4"});
    Command4 = okCancelHelp.ok;
    Command2 = okCancelHelp.cancel;
    Command3 = okCancelHelp.help;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(okCancelHelp.layout);

    connect(Command1, &QPushButton::clicked, this, [this] {
        form_.text = Text1->text().toStdString();
        if (form_.ChooseActive()) Text1->setText(QString::fromStdString(form_.text));
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        form_.text = Text1->text().toStdString();
        if (form_.Ok()) accept();
    });
}

void Template::Display(QWidget* parent) {
    Template dialog(parent);
    dialog.exec();
}

void Template::showEvent(QShowEvent* event) {
    CenterForm(this);
    form_.Load();
    Text1->setText(QString::fromStdString(form_.text));
    QDialog::showEvent(event);
}

}  // namespace fundara::ui
