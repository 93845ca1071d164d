#pragma once
// "Combination Editor": the names, active flags, included cases and factors of every
// combination at once, written back whole on OK.
#include <QDialog>
#include <vector>

#include "input/loads/LoadCombinationsForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace fundara {
class Book;
}

namespace fundara::ui {

class LoadCombinations : public QDialog {
    Q_OBJECT
public:
    explicit LoadCombinations(Book& project, QWidget* parent = nullptr);
    // Opens the editor modally on the project; an accepted OK is a project edit.
    static void Display(Book& project, QWidget* parent = nullptr);

    // The case area's geometry, in pixels of this screen.
    static int RowTop(int k);  // row k from 1
    static int AreaHeight();   // five rows

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void ShowCombination(int i);
    void ApplyEnabledLook();
    void SetRowsVisible(bool visible);
    void Rename(const QString& typed);
    void Add();
    void Remove();
    void Ok();

    Book& project_;
    LoadCombinationsForm::State state_;
    QComboBox* Combo1;
    QCheckBox* EnabledBox;
    QScrollArea* Picture1;
    QWidget* caseRows_;  // the scrolled content of the case area
    std::vector<QCheckBox*> LoadCaseBox;
    std::vector<QLineEdit*> Factor;
    QPushButton* Command1;
    QPushButton* DeleteCmd;
    QPushButton* Command4;
    QPushButton* Command5;
};

}  // namespace fundara::ui
