#pragma once
// "Column Width": the width of the report's selected columns.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class ColWidth : public QDialog {
    Q_OBJECT
public:
    explicit ColWidth(Book& report, QWidget* parent = nullptr);
    // Shows the dialog modally; `disabled` (the report grid) is disabled meanwhile.
    static void Display(Book& report, QWidget* disabled, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Book& report_;
    QLineEdit* ColWidthField;
    QPushButton* OkCmd;
    QPushButton* CancelCmd;
};

}  // namespace fundara::ui
