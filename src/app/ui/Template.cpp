/*
 * A modal dialog that shows the active template path and lets the user type or browse for another.
 * OK validates the path, stores it as a setting and closes the dialog. The constructor builds the
 * widgets, lays them out and then wires the buttons, in that order, because LayOut and Connect use
 * the widgets that Build creates. The text is refilled from the stored setting each time the
 * dialog is shown.
 */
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
    // The button column returned here is added beside the frame by LayOut; Command4, named as OK,
    // is the button that Connect wires to Ok.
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
    Text1->setText(Q(TemplateForm::Load(shell()).text));
    QDialog::showEvent(event);
}

void Template::ChooseActive() {
    // When the choice yields no path, the typed text stays as it was.
    if (const auto path = TemplateForm::ChooseActive({S(Text1->text())})) Text1->setText(Q(*path));
}

void Template::Ok() {
    const TemplateForm::State s{S(Text1->text())};
    // A failed check shows the fault and keeps the dialog open; a failed store also keeps it open.
    if (const FormCheck fault = TemplateForm::Validate(s)) return ShowFault(this, *fault);
    if (!WriteOrShowError([&] { TemplateForm::Store(shell(), s); })) return;
    accept();
}

}  // namespace fundara::ui
