#pragma once
// "Remove Load Case": a case removed goes from "LoadCases" at once; its triplets and loads go
// when the dialog closes.
#include <QDialog>

#include "input/loads/LoadCaseForms.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace fundara {
class Book;
}

namespace fundara::ui {

class RemoveLoadCase : public QDialog {
    Q_OBJECT
public:
    explicit RemoveLoadCase(Book& project, QWidget* parent = nullptr);
    // Opens the dialog modally on the project; Remove on a chosen case is a project edit,
    // also when the user answers No.
    static void Display(Book& project, QWidget* parent = nullptr);
    bool Edited() const { return edited_; }

    // Esc runs Close: the pending removals are always completed.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Show(const RemoveLoadCaseForm::State& s);
    void Remove();
    void Close();

    Book& project_;
    RemoveLoadCaseForm::State state_;
    bool edited_ = false;
    QComboBox* Combo1;
    QCheckBox* Check1;
    QPushButton* RemoveCmd;
    QPushButton* CloseCmd;
};

}  // namespace fundara::ui
