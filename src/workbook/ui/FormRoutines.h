#pragma once
// Routines on forms, controls and control arrays that every dialog uses.
#include <QPointer>
#include <QString>
#include <Qt>
#include <functional>
#include <string>
#include <vector>

#include "workbook/common/FormFault.h"
#include "workbook/ui/KeyFilters.h"

class QBoxLayout;
class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace fundara::ui {

class GridView;

// A text of the core as Qt's, and back (UTF-8 both ways).
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// A control array: the controls sharing one role, element i at index i. An absent element
// is null (an element that is deleted turns null by itself). The routines below stop at the
// first absent index. Elements are buttons or widgets (option buttons, pages) or menu actions.
using ControlArray = std::vector<QPointer<QObject>>;

// Checks element index (an option button or a checkable action). An index that does not
// exist, or an element that cannot be checked, is ignored.
void SetOption(const ControlArray& options, int index);

// The first index from 0 whose element is checked; 0 when none is (the scan ends at the first
// absent element) or when an element cannot be checked.
int GetOption(const ControlArray& options);

// The same with visibility (the shown page of a wizard): an element counts as visible when it
// is not hidden within its parent, whether or not the form is on screen; 0 when none is.
int GetVisibleIndex(const ControlArray& controls);

// 0 gives false, 1 true; anything else fails with FundaraError.
bool CheckToBool(int value);
// The same for a check box state: Unchecked false, Checked true, PartiallyChecked fails.
bool CheckToBool(Qt::CheckState state);

// Places a window in the middle of its screen (of the primary screen when it has none yet).
void CenterForm(QWidget* form);

// Gives ctl the focus; a null, disabled or hidden control is ignored.
void SafeSetFocus(QWidget* ctl);

// Adds to left and top the position of ctl within its parent, then that of the parent within
// its own parent, and so on up to the window, whose own position on the screen (of its frame)
// is included. Pixels. left and top are added to, not reset.
void GetAbsPosition(const QWidget* ctl, float& left, float& top);

// Selects the whole text of the box (the cursor ends after it).
void SelectAllText(QLineEdit* box);

// Makes the box select its whole text whenever it gets the focus.
void SelectAllOnFocus(QLineEdit* box);

// The highest index that exists (the element count minus 1; -1 when element 0 is absent).
int CountControls(const ControlArray& controls);

// The first absent index (the element count).
int CountMenuItems(const ControlArray& items);

// The number of elements 0 .. CountMenuItems - 1 that are checked.
int CountChecked(const ControlArray& items);

// Deletes elements 1, 2, ... up to the first absent one and leaves those slots null; element 0
// stays. The deletion is deferred to the event loop (the element may be the sender of the
// event being handled); the elements are hidden at once. Returns 0.
int UnloadArray(ControlArray& controls);

// ---- Building a dialog -------------------------------------------------------------------

// The OK, Cancel and Help buttons of a dialog, children of it named by `names`, OK the
// default, in a column (stacked at its top) or a row (at its right end) the caller places.
// Cancel rejects the dialog and Help opens the help at `helpContext` (a `help::` name;
// `help::None`: Help does nothing); the caller connects OK.
struct OkCancelHelpNames {
    const char* ok = "Command1";
    const char* cancel = "Command2";
    const char* help = "Command3";
};
struct OkCancelHelp {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
    QBoxLayout* column;  // a row when asked for Qt::Horizontal
};
OkCancelHelp AddOkCancelHelp(QDialog* dialog, int helpContext, const OkCancelHelpNames& names = {},
                             Qt::Orientation orientation = Qt::Vertical);
// The same with OK named okName, Cancel "Command2" and Help "Command3", in a column.
OkCancelHelp AddOkCancelHelp(QDialog* dialog, int helpContext, const char* okName);
// The same, the three buttons put into the dialog's members `ok`, `cancel` and `help`;
// returns their column (or row).
QBoxLayout* AddOkCancelHelp(QDialog* dialog, int helpContext, QPushButton*& ok,
                            QPushButton*& cancel, QPushButton*& help,
                            const OkCancelHelpNames& names = {},
                            Qt::Orientation orientation = Qt::Vertical);

// A line edit for a number, named `name`, with the key filter of `keys`.
QLineEdit* NumberBox(QWidget* parent, const char* name, NumberKeys keys);

// A label with its access key for `buddy`, named `name` when one is given.
QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy, const char* name = nullptr);

// A row of a form's grid: the caption of `field` in column 0, the field from column 1 over
// `span` columns. Returns the caption.
QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
                       int span = 1);
// The same with the field in a row of its own (the field and a button beside it); the
// caption's access key goes to `field`.
QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
                       QLayout* fieldRow);

// A row of a form's grid for a length or a force: the label in column 0, the field in 1, its
// unit button in 2 and the button's arrow in 3.
void AddUnitRow(QGridLayout* grid, int row, QWidget* label, QWidget* field, QWidget* unit,
                QWidget* arrow);

// ---- OK ----------------------------------------------------------------------------------

// Shows a fault of Validate: the record is made current (when the fault names one and a
// `makeRecordCurrent` is given), the field named by the fault gets the focus (when it is
// enabled), then the message box.
void ShowFault(QWidget* dialog, const FormFault& fault,
               const std::function<void(int record)>& makeRecordCurrent = {});

// Runs `write` (what a dialog stores). When it fails with FundaraError, its message is shown
// in a critical message box and false is returned: the dialog stays open.
bool WriteOrShowError(const std::function<void()>& write);

// Shows a fault of a grid dialog's Validate: the fault's row becomes the grid's first visible
// row and its cell the active cell (when it names one), the field gets the focus, then the
// message box.
void ShowGridFault(QWidget* dialog, GridView* grid, const GridFault& fault);

}  // namespace fundara::ui
