#pragma once
// "Page Setup": header, footer, margins, print options and scaling of the report sheet shown,
// or of the whole report.
#include <QDialog>

#include "report/PageSetupForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace fundara::ui {

class PageSetup : public QDialog {
    Q_OBJECT
public:
    // Opens on the report's current sheet ("This Page", its settings read and shown); OK
    // applies to `report`.
    explicit PageSetup(Book& report, QWidget* parent = nullptr);
    // Opens the dialog modally on the report; after an accepted OK the project takes the
    // report's settings (StorePageSetup) and the edit is committed.
    static void Display(QWidget* parent = nullptr);

    void Show(const PageSetupForm::State& state);
    PageSetupForm::State Read() const;

private:
    void Build();
    void LayOut();
    void Ok();

    Book& report_;
    QLineEdit* Text[PageSetupForm::FieldCount];  // Text1 .. Text9
    QLabel* Label[PageSetupForm::FieldCount];    // their captions
    QCheckBox* Check1[4];                        // Check1(i)
    QCheckBox* Check2;
    QComboBox* cboApply;
    QLabel* applyLabel_;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
