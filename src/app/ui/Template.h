#pragma once
// File > Template...: chooses the active template that File > New starts from.
#include <QDialog>

#include "app/Shell.h"

class QLineEdit;
class QPushButton;

namespace fundara::ui {

class Template : public QDialog {
    Q_OBJECT
public:
    explicit Template(QWidget* parent = nullptr);
    static void Display(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TemplateForm form_;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command3;
};

}  // namespace fundara::ui
