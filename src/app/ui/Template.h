#pragma once
// File > Template...: chooses the active template that File > New starts from.
#include <QDialog>

#include "app/TemplateForm.h"

class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;

namespace fundara::ui {

class Template : public QDialog {
    Q_OBJECT
public:
    // Shows the active template; OK makes the typed one active (a setting, no project edit).
    explicit Template(QWidget* parent = nullptr);
    static void Display(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void ChooseActive();
    void Ok();

    QGroupBox* Frame1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command3;
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
