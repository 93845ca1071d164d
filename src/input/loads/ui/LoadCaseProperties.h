#pragma once
// "Load Case Properties": the hub of the load cases (create, change, remove, clear). Its Close
// checks the cases and sets whether the load editors are enabled.
#include <QDialog>

class QGroupBox;
class QPushButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class LoadCaseProperties : public QDialog {
    Q_OBJECT
public:
    explicit LoadCaseProperties(Book& project, QWidget* parent = nullptr);
    // Opens the hub modally on the current project.
    static void Display(QWidget* parent = nullptr);
    // Clear was answered Yes.
    bool Cleared() const { return cleared_; }

    // Esc runs Close with its checks.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void EnableCommands();
    void Clear();
    void Close();

    Book& project_;
    bool cleared_ = false;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QPushButton* AddCmd;
    QPushButton* RemoveCmd;
    QPushButton* ChangeCmd;
    QPushButton* ClearCmd;
    QPushButton* CloseCmd;
};

}  // namespace fundara::ui
