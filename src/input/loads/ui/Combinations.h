#pragma once
// "Load Combinations": creates, removes, edits and clears the load combinations, and closes
// only with one to 255 of them.
#include <QDialog>

class QGroupBox;
class QPushButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class Combinations : public QDialog {
    Q_OBJECT
public:
    explicit Combinations(Book& project, QWidget* parent = nullptr);
    // Opens the hub modally on the current project.
    static void Display(QWidget* parent = nullptr);

    // The close box and Esc run Close.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void EnableCommands();
    void Clear();
    void Close();

    Book& project_;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QPushButton* AddCmd;
    QPushButton* RemoveCmd;
    QPushButton* ChangeCmd;
    QPushButton* ClearCmd;
    QPushButton* CloseCmd;
    bool closing_ = false;  // Close passed its checks
};

}  // namespace fundara::ui
