#pragma once
// The prompt for the name of a new combination.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace fundara::ui {

class CombinationName : public QDialog {
    Q_OBJECT
public:
    explicit CombinationName(QWidget* parent = nullptr);
    // The trimmed name typed, or "" when cancelled; OK is a project edit.
    static std::string Display(QWidget* parent = nullptr);

private:
    QLineEdit* Text1;
    QPushButton* OkCmd;
    QPushButton* CancelCmd;
};

}  // namespace fundara::ui
