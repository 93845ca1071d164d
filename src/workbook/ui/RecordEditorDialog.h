#pragma once
// The base of the record editors (sections, supports, the load editors): one record of a
// RecordBuffer at a time in the member's fields, the scroll bar HScroll1 as the record number
// (its last position the new record), Insert, Append, Delete, Edit List, the "Automatically
// Convert Units " check box Update, OK and Cancel, and a status bar whose panel 1 shows the
// hint of the control under the mouse and panel 2 the record caption. The grid is no widget:
// the keys always go to what the user sees.
//
// A member builds its fields into FieldsArea(), then calls Start(); it shows a record in
// ShowRecord (under QSignalBlocker: showing writes nothing), writes on the user's edits only
// and then calls RecordWritten(), and implements Ok():
//
//     if (const FormCheck fault = XForm::Validate(state_))
//         return ShowFault(this, *fault, ShowValidatedRecords());
//     if (!WriteOrShowError([&] { XForm::Store(project_, state_); })) return;
//     accept();
#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QVBoxLayout;
class QHBoxLayout;

namespace fundara {
class Book;
class RecordBuffer;
}  // namespace fundara

namespace fundara::ui {

class RecordEditorDialog : public QDialog {
    Q_OBJECT
public:
    // The full-window list editor: edits the grid and, when the list is saved, hands back
    // the record count and the current row. The program's is DesignerFrm::Display; tests
    // install their own.
    using ListEditor = std::function<void(Book& grid, int* count, int* current, QWidget* parent)>;
    static void SetListEditor(ListEditor editor);  // an empty editor restores the program's
    // Runs the installed list editor (the grid dialogs' right click uses it too).
    static void RunListEditor(Book& grid, int* count, int* current, QWidget* parent);

    // The hint of HScroll1 and the caption of ListCmd differ between members (such as
    // "Selects a record.", "&Edit List..."); F1 opens helpContext.
    RecordEditorDialog(QWidget* parent, QString scrollHint, int helpContext,
                       const QString& listCaption = QStringLiteral("&Edit List..."));

protected:
    virtual RecordBuffer& Records() = 0;
    // Fills the fields with record n (blocked signals).
    virtual void ShowRecord(int n) = 0;
    virtual void Ok() = 0;

    // Where the member's frames go (above the scroll bar, left of the buttons).
    QVBoxLayout* FieldsArea() const { return fieldsArea_; }
    // Where a member's own buttons go, below the common ones.
    QVBoxLayout* ButtonColumn() const { return buttonColumn_; }
    // A third status-bar panel (sections: the total length); null until asked for.
    QLabel* Panel3();
    // Ends the building: hints on every child, record 1 shown.
    void Start();

    // Shows record n: scroll bar, fields, Delete, caption.
    void DisplayRecord(int n);
    // After a write into the current record: the scroll bar's range, Delete and the caption
    // follow (a write into the new record made it a record).
    void RecordWritten();
    // After a refused Validate (which may have removed blank records): shows the records as
    // it left them, and returns ShowFault's way to make the fault's record current.
    std::function<void(int record)> ShowValidatedRecords();
    bool UpdateTicked() const;

    void keyPressEvent(QKeyEvent* event) override;  // F1: the dialog's help
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void InsertRecord();
    void AppendRecord();
    void DeleteRecord();
    void EditList();
    void SyncScroll();
    QString Hint(const QString& name) const;

    QString scrollHint_;
    int helpContext_;
    QVBoxLayout* fieldsArea_;
    QVBoxLayout* buttonColumn_;
    QScrollBar* HScroll1;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* InsertCmd;
    QPushButton* Append;
    QPushButton* DeleteCmd;
    QPushButton* ListCmd;
    QCheckBox* Update;
    QStatusBar* StatusBar1;
    QLabel* panel1_;
    QLabel* panel2_;
    QLabel* panel3_ = nullptr;
};

}  // namespace fundara::ui
