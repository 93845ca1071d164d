#pragma once
// The four load editors ("Point Loads", "Uniform Loads", "Uniform Pressures", "Trapezoidal
// Loads"), one dialog built from its member's row: the load case picked from the list, the
// active flag, the value fields with their unit buttons, and the illustration. Each field is
// written into the record as the user changes it.
#include <vector>

#include "input/loads/LoadEditorForm.h"
#include "workbook/ui/RecordEditorDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace fundara {
class UnitChooser;
}

namespace fundara::ui {

class LoadPicture;

class LoadEditorDialog : public RecordEditorDialog {
    Q_OBJECT
public:
    // The unit buttons pop up `chooser`'s menu; OK stores into `project`.
    LoadEditorDialog(const LoadMember& member, Book& project, UnitChooser& chooser,
                     QWidget* parent = nullptr);
    // Opens the member's editor modally on the current project; an accepted OK is a project
    // edit.
    static void Display(LoadKind kind, QWidget* parent = nullptr);

protected:
    RecordBuffer& Records() override { return state_.records; }
    void ShowRecord(int n) override;
    void Ok() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void LayOut();
    void Connect();
    void ChangeUnit(int i);
    void ShowUnits();

    const LoadMember& member_;
    Book& project_;
    UnitChooser& chooser_;
    LoadEditorForm::State state_;
    LoadPicture* Picture1;
    QGroupBox* Frame1;
    QLabel* Label1;  // "Load &Case :"
    QComboBox* CaseList;
    QCheckBox* ActiveLoad;
    std::vector<QLineEdit*> fields_;     // the text boxes, named by the member (Po, Dist_a ...)
    std::vector<QLabel*> labels_;        // their labels
    std::vector<QPushButton*> CmdUnit2;  // CmdUnit2(i): the unit of field i
    std::vector<QToolButton*> CmdUnit1;  // CmdUnit1(i): its arrow
};

}  // namespace fundara::ui
