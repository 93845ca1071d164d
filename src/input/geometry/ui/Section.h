#pragma once
// "Sections Properties": the sections of the rururur, one at a time, each value with its unit
// inside its box, the total length in panel 3, and a preview of the plan view.
#include <array>

#include "input/geometry/SectionForm.h"
#include "workbook/ui/RecordEditorDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace fundara {
class UnitChooser;
}

namespace fundara::ui {

class Section : public RecordEditorDialog {
    Q_OBJECT
public:
    // The arrows pop up `chooser`'s menu; OK stores into `project`.
    Section(Book& project, UnitChooser& chooser, QWidget* parent = nullptr);
    // Opens the dialog modally on the current project; an accepted OK is a project edit, and
    // the model positions are checked once the dialog has closed.
    static void Display(QWidget* parent = nullptr);

protected:
    RecordBuffer& Records() override { return state_.records; }
    void ShowRecord(int n) override;
    void Ok() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void Edited(int col, const QString& text);
    void ChangeUnit(int i);
    void PlanView();
    void ShowBox(int col, bool focused);
    void ShowUnits();
    QLineEdit* Box(int col) const { return boxes_[static_cast<std::size_t>(col - 1)]; }

    Book& project_;
    UnitChooser& chooser_;
    SectionForm::State state_;
    QGroupBox* Frame1;
    QLineEdit* Width2;
    QLineEdit* Width3;
    QLineEdit* Thickness;
    QLineEdit* Length;
    std::array<QLineEdit*, 4> boxes_{};
    std::array<QToolButton*, 4> CmdUnit1{};  // CmdUnit1(i): the arrows, the unit in "tag"
    QPushButton* cmdPlanView;
};

}  // namespace fundara::ui
