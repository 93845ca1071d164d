#pragma once
// "Supports": the fixed and pinned supports of the rururur, one at a time; each field is
// written into the record as it is typed; the rotation is open for fixed supports only.
#include <array>

#include "input/geometry/SupportsForm.h"
#include "workbook/ui/RecordEditorDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace fundara {
class UnitChooser;
}

namespace fundara::ui {

class Supports : public RecordEditorDialog {
    Q_OBJECT
public:
    // The unit buttons pop up `chooser`'s menu; OK stores into `project`.
    Supports(Book& project, UnitChooser& chooser, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project; an accepted OK is a project edit, and
    // the model positions are checked once the dialog has closed.
    static void Display(QWidget* parent = nullptr);

protected:
    RecordBuffer& Records() override { return state_.records; }
    void ShowRecord(int n) override;
    void Ok() override;

private:
    void Build();
    void LayOut();
    void Connect();
    void TypeClicked(SupportsForm::Type type);
    void EnableRotation(bool enabled);
    void ChangeUnit(int i);
    void ShowUnits();

    Book& project_;
    UnitChooser& chooser_;
    SupportsForm::State state_;
    QGroupBox* Frame1;
    QLineEdit* XCoord;
    QLineEdit* YDisp;
    QLineEdit* Rotation;
    std::array<QRadioButton*, 2> Support{};  // Support(0) "Pinned", Support(1) "Fixed"
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    std::array<QPushButton*, 3> CmdUnit2{};  // CmdUnit2(i): the units; 0 x, 1 disp., 2 rot.
    std::array<QToolButton*, 3> CmdUnit1{};  // CmdUnit1(i): their arrows
};

}  // namespace fundara::ui
