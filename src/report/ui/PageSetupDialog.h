#pragma once
// "Page Setup": header, footer, margins, print options and scaling of the report sheet shown,
// or of the whole report. OK checks the fields by their rules, applies and stores them.
#include <QDialog>

#include "report/PageSetup.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace fundara::ui {

class PageSetup : public QDialog {
    Q_OBJECT
public:
    explicit PageSetup(QWidget* parent = nullptr);
    // Opens the dialog modally on the report's current sheet.
    static void Display(QWidget* parent = nullptr);
    // What opening does: "This Page", the current sheet's settings read and shown.
    void Activate();
    void Show(const PageSetupForm::State& state);
    PageSetupForm::State Read() const;

private:
    void Ok();

    QLineEdit* Text[PageSetupForm::FieldCount];  // Text1 .. Text9
    QCheckBox* Check1[4];
    QCheckBox* Check2;
    QComboBox* cboApply;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

}  // namespace fundara::ui
