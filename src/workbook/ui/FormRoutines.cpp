/*
 * Helpers shared by the dialogs. They read and set groups of option buttons or actions held in a
 * ControlArray, convert check values, place and focus widgets, and select a line edit's text on
 * focus. They also build OK/Cancel/Help button columns and labelled grid rows, and report input
 * faults. A ControlArray is read as a sequence that ends at its first null slot or its end, so a
 * null slot hides everything after it from every counting and searching helper. Elements may be
 * buttons, actions or other widgets; the helpers tell them apart with qobject_cast.
 */
#include "workbook/ui/FormRoutines.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <string>

#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/Platform.h"
#include "workbook/ui/GridView.h"

namespace fundara::ui {

namespace {

// The element at index i, null when it is absent.
QObject* At(const ControlArray& a, std::size_t i) { return i < a.size() ? a[i].data() : nullptr; }

// Whether an element is checked; nothing when it has no check state.
std::optional<bool> Checked(const QObject* o) {
    // Buttons and actions are the only kinds with a check state here. Any other object gives
    // nullopt.
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->isChecked();
    if (auto* act = qobject_cast<const QAction*>(o)) return act->isChecked();
    return std::nullopt;
}

// Whether an element is shown by its own setting (not by that of the form around it).
std::optional<bool> Shown(const QObject* o) {
    // For a child widget, only its own hidden flag counts: a child of a hidden form still reads as
    // shown unless it was hidden itself.
    if (auto* w = qobject_cast<const QWidget*>(o))
        return w->isWindow() ? w->isVisible() : !w->isHidden();
    if (auto* act = qobject_cast<const QAction*>(o)) return act->isVisible();
    return std::nullopt;
}

// The first index whose property holds; 0 when none does or one cannot be read.
template <typename Read>
int FirstIndexWhere(const ControlArray& a, Read read) {
    // Stops at the first null slot or the end of the array.
    for (std::size_t i = 0; QObject* o = At(a, i); ++i) {
        std::optional<bool> v = read(o);
        // One unreadable element ends the search with 0, even when a later element holds. For
        // example, {unchecked radio, label, checked radio} gives 0.
        if (!v) return 0;
        if (*v) return static_cast<int>(i);
    }
    return 0;
}

// Installed as a child of the line edit it filters, which lets SelectAllOnFocus find an earlier
// install with findChild.
class SelectAllFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (box) {
                SelectAllText(box);
                // A mouse press places the cursor after the focus arrives: select again then.
                if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                    QTimer::singleShot(0, box, [box] { SelectAllText(box); });
            }
        }
        // The event is never consumed, so the box still handles its own focus change.
        return false;
    }
};

}  // namespace

void SetOption(const ControlArray& options, int index) {
    // A negative index is ignored. An index past the end gives a null object, which matches no
    // cast, so nothing is checked.
    if (index < 0) return;
    QObject* o = At(options, static_cast<std::size_t>(index));
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setChecked(true);
    else if (auto* act = qobject_cast<QAction*>(o))
        act->setChecked(true);
}

// Returns 0 both when element 0 is checked and when none is, so callers cannot tell those two
// cases apart.
int GetOption(const ControlArray& options) { return FirstIndexWhere(options, Checked); }

int GetVisibleIndex(const ControlArray& controls) { return FirstIndexWhere(controls, Shown); }

// Only 0 and 1 are accepted; any other value, such as 2, throws a BadInput error.
bool CheckToBool(int value) {
    if (value == 0) return false;
    if (value == 1) return true;
    throw FundaraError("Invalid check value: " + std::to_string(value), ErrorKind::BadInput);
}

bool CheckToBool(Qt::CheckState state) {
    if (state == Qt::Unchecked) return false;
    // Qt::PartiallyChecked is the only state that reaches the throw.
    if (state == Qt::Checked) return true;
    throw FundaraError("Invalid check value: partly checked", ErrorKind::BadInput);
}

void CenterForm(QWidget* form) {
    if (!form) return;
    QWidget* w = form->window();
    // Uses the window's own screen, falling back to the primary screen. Nothing moves when neither
    // exists.
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const QSize size = w->frameGeometry().size();
    // Centres the form's top-level window, frame included, on the full screen geometry, so
    // taskbars are not taken into account.
    w->move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

void SafeSetFocus(QWidget* ctl) {
    if (!ctl || !ctl->isEnabled()) return;
    // Skips disabled controls and child controls not visible within their window. A window itself
    // is focused even while hidden.
    if (!ctl->isWindow() && !ctl->isVisibleTo(ctl->window())) return;
    ctl->setFocus(Qt::OtherFocusReason);
}

// Adds to left and top rather than setting them, so callers start them at 0 or at an offset. The
// sum runs up to and including the top-level window's own position.
void GetAbsPosition(const QWidget* ctl, float& left, float& top) {
    for (const QWidget* w = ctl; w; w = w->parentWidget()) {
        left += static_cast<float>(w->x());
        top += static_cast<float>(w->y());
        if (w->isWindow()) break;
    }
}

void SelectAllText(QLineEdit* box) {
    if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

void SelectAllOnFocus(QLineEdit* box) {
    // At most one filter per box; a second call finds the first one and returns.
    if (!box || box->findChild<SelectAllFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    box->installEventFilter(new SelectAllFilter(box));
}

// One less than the element count: three elements give 2, and an empty array gives -1.
int CountControls(const ControlArray& controls) { return CountMenuItems(controls) - 1; }

int CountMenuItems(const ControlArray& items) {
    std::size_t n = 0;
    while (At(items, n)) ++n;
    return static_cast<int>(n);
}

int CountChecked(const ControlArray& items) {
    int count = 0;
    for (std::size_t i = 0; QObject* o = At(items, i); ++i)
        if (Checked(o).value_or(false)) ++count;
    return count;
}

int UnloadArray(ControlArray& controls) {
    // Starts at index 1, so element 0 survives. Every later element is hidden and deleted once
    // control returns to the event loop, and its slot is nulled, so the array then ends after
    // element 0.
    for (std::size_t i = 1; QObject* o = At(controls, i); ++i) {
        if (auto* w = qobject_cast<QWidget*>(o))
            w->hide();
        else if (auto* act = qobject_cast<QAction*>(o))
            act->setVisible(false);
        o->deleteLater();
        controls[i] = nullptr;
    }
    // Always 0, the index of the one element left.
    return 0;
}

// Builds the three buttons in a box layout that is not added to the dialog, so callers place
// b.column themselves. OK is only made the default; callers connect it. Cancel rejects, and Help
// is connected only when a help context is given. A horizontal row puts the stretch first so the
// buttons sit on the right; a column puts it last so they sit at the top.
OkCancelHelp AddOkCancelHelp(QDialog* dialog, int helpContext, const OkCancelHelpNames& names,
                             Qt::Orientation orientation) {
    OkCancelHelp b{};
    b.ok = new QPushButton(QStringLiteral("OK"), dialog);
    b.ok->setObjectName(names.ok);
    b.ok->setDefault(true);
    b.cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    b.cancel->setObjectName(names.cancel);
    b.help = new QPushButton(QStringLiteral("Help"), dialog);
    b.help->setObjectName(names.help);
    const bool row = orientation == Qt::Horizontal;
    b.column = row ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    if (row) b.column->addStretch(1);
    for (QPushButton* button : {b.ok, b.cancel, b.help}) b.column->addWidget(button);
    if (!row) b.column->addStretch(1);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    if (helpContext != help::None)
        QObject::connect(b.help, &QPushButton::clicked, dialog,
                         [helpContext] { ShowHelp(helpContext); });
    return b;
}

OkCancelHelp AddOkCancelHelp(QDialog* dialog, int helpContext, const char* okName) {
    // Only the OK button's name is given; Cancel and Help keep the defaults in OkCancelHelpNames.
    return AddOkCancelHelp(dialog, helpContext, {.ok = okName});
}

// The same buttons are returned through the reference parameters, and the layout is returned on
// its own.
QBoxLayout* AddOkCancelHelp(QDialog* dialog, int helpContext, QPushButton*& ok,
                            QPushButton*& cancel, QPushButton*& help,
                            const OkCancelHelpNames& names, Qt::Orientation orientation) {
    const OkCancelHelp b = AddOkCancelHelp(dialog, helpContext, names, orientation);
    ok = b.ok;
    cancel = b.cancel;
    help = b.help;
    return b.column;
}

QLineEdit* NumberBox(QWidget* parent, const char* name, NumberKeys keys) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    InstallNumberKeyFilter(box, keys);
    return box;
}

QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy, const char* name) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(name);
    // The buddy lets the label's mnemonic move focus to the field.
    label->setBuddy(buddy);
    return label;
}

void AddUnitRow(QGridLayout* grid, int row, QWidget* label, QWidget* field, QWidget* unit,
                QWidget* arrow) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(unit, row, 2);
    grid->addWidget(arrow, row, 3);
}

QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
                       int span) {
    QLabel* label = Caption(grid->parentWidget(), caption, field);
    grid->addWidget(label, row, 0);
    // The field starts in column 1 and spans `span` columns next to its label.
    grid->addWidget(field, row, 1, 1, span);
    return label;
}

QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& caption, QWidget* field,
                       QLayout* fieldRow) {
    QLabel* label = Caption(grid->parentWidget(), caption, field);
    grid->addWidget(label, row, 0);
    // The field column takes a whole layout, and the label's buddy is still the single field.
    grid->addLayout(fieldRow, row, 1);
    return label;
}

void ShowFault(QWidget* dialog, const FormFault& fault,
               const std::function<void(int record)>& makeRecordCurrent) {
    // The record is made current before the field is focused, so the focus lands on the faulty
    // record's values. The message box comes last.
    if (fault.record > 0 && makeRecordCurrent) makeRecordCurrent(fault.record);
    if (dialog && !fault.field.empty())
        SafeSetFocus(dialog->findChild<QWidget*>(QString::fromStdString(fault.field)));
    MsgBox(fault.message, fault.icon, fault.title);
}

bool WriteOrShowError(const std::function<void()>& write) {
    try {
        write();
    } catch (const FundaraError& e) {
        MsgBox(e.what(), MsgIcon::Critical, "Fundara");
        return false;
    }
    return true;
}

void ShowGridFault(QWidget* dialog, GridView* grid, const GridFault& fault) {
    // Scrolls the faulty row to the top and makes its cell active before the message shows. A row
    // of 0 or less, or a grid without a book, leaves the grid as it was.
    if (Book* book = grid ? grid->book() : nullptr; book && fault.row > 0) {
        book->SetFirstVisibleRow(fault.row);
        book->SetActiveCell(fault.row, fault.col);
    }
    ShowFault(dialog, fault.fault);
}

}  // namespace fundara::ui

#include "FormRoutines.moc"
