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
    Build();
    LayOut();
    Connect();
}

void Template::Display(QWidget* parent) {
    Template dialog(parent);
    dialog.exec();
}

void Template::Build() {
    setObjectName("Template");
    setWindowTitle(QStringLiteral("Template"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Template &File"), this);
    Frame1->setObjectName("Frame1");
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName("Text1");
    Text1->setMinimumWidth(320);
    SelectAllOnFocus(Text1);
    Command1 = new QPushButton(QStringLiteral("Active..."), Frame1);
    Command1->setObjectName("Command1");
    buttonColumn_ =
        AddOkCancelHelp(this, help::Template, Command4, Command2, Command3, {.ok = "Command4"});
}

void Template::LayOut() {
    auto* fl = new QHBoxLayout(Frame1);
    fl->addWidget(Text1, 1);
    fl->addWidget(Command1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttonColumn_);
}

void Template::Connect() {
    connect(Command1, &QPushButton::clicked, this, &Template::ChooseActive);
    connect(Command4, &QPushButton::clicked, this, &Template::Ok);
}

// Each activation centres the dialog and shows the active template.
void Template::showEvent(QShowEvent* event) {
    CenterForm(this);
    Text1->setText(QString::fromStdString(TemplateForm::Load(shell()).text));
    QDialog::showEvent(event);
}

void Template::ChooseActive() {
    if (const auto path = TemplateForm::ChooseActive({Text1->text().toStdString()}))
        Text1->setText(QString::fromStdString(*path));
}

void Template::Ok() {
    const TemplateForm::State s{Text1->text().toStdString()};
    if (const FormCheck fault = TemplateForm::Validate(s)) return ShowFault(this, *fault);
    TemplateForm::Store(shell(), s);
    accept();
}

}  // namespace fundara::ui
