#pragma once
// "Column Width": the width of the report's selected columns. OK and Cancel; F1 opens its
// help.
#include <QDialog>

#include "app/ColWidthForm.h"

class QLineEdit;
class QPushButton;

namespace fundara::ui {

class ColWidth : public QDialog {
    Q_OBJECT
public:
    // Opens on `report`'s selection; OK stores into it.
    explicit ColWidth(Book& report, QWidget* parent = nullptr);
    // Shows the dialog modally; `disabled` (the report grid) is disabled meanwhile. The report
    // alone changes: no project edit.
    static void Display(Book& report, QWidget* disabled, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Ok();

    Book& report_;
    QLineEdit* ColWidthField;
    QPushButton* OkCmd;
    QPushButton* CancelCmd;
};

}  // namespace fundara::ui
