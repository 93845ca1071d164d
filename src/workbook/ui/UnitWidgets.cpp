/*
 * Binds the unit controls' interfaces to Qt widgets and runs the pop-up menus of the unit buttons
 * and of text lists. The adapters hold QPointers, so a call on a widget that has been destroyed
 * does nothing and a read gives empty text. Every pop-up goes through PopupMenu and then Run,
 * which uses the installed MenuRunner when there is one, so tests can answer a menu without
 * showing it.
 */
#include "workbook/ui/UnitWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>

#include "workbook/ui/FormRoutines.h"
#include "workbook/units/UnitDialogs.h"

namespace fundara::ui {

namespace {

// A function-local static, so SetMenuRunner and Run share one runner that exists before its first
// use.
MenuRunner& runner() {
    static MenuRunner r;
    return r;
}

QAction* Run(QMenu& menu, const QPoint& at) {
    // An empty std::function tests false, so an unset or cleared runner falls back to QMenu::exec.
    if (runner()) return runner()(menu, at);
    return menu.exec(at);
}

// Fills a menu of checkable items and returns the index of the action chosen (-1 none).
int PopupMenu(const std::vector<std::string>& items, int checked, const QPoint& at) {
    QMenu menu;
    menu.setObjectName("mnuOne");
    std::vector<QAction*> actions;
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* a = menu.addAction(Q(items[i]));
        a->setObjectName("mnuArray");
        a->setCheckable(true);
        a->setChecked(static_cast<int>(i) == checked);
        actions.push_back(a);
    }
    // The chosen action is matched back to its item by pointer. A dismissed menu gives null, which
    // matches none, so the result is -1. A checked index outside the items, such as -1, checks
    // nothing.
    QAction* chosen = Run(menu, at);
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

class ListGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true eats the event before the list sees it, so the wheel cannot step through
        // the items.
        if (event->type() == QEvent::Wheel) return true;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
            event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool passes = key == Qt::Key_Tab || key == Qt::Key_Backtab ||
                                key == Qt::Key_Return || key == Qt::Key_Enter ||
                                key == Qt::Key_Escape;
            // Any other key press, release or shortcut override is eaten. The passing keys go on
            // to the base filter, which lets them through.
            if (!passes) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ComboUnitsList::Clear() {
    if (box_) box_->clear();
}

void ComboUnitsList::AddItem(const std::string& text) {
    if (box_) box_->addItem(Q(text));
}

std::string WidgetUnitButton::Caption() const {
    // A button is tried first, then a label; any other widget has no caption and gives empty text.
    if (auto* b = qobject_cast<QAbstractButton*>(widget_)) return b->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(widget_)) return l->text().toStdString();
    return {};
}

void WidgetUnitButton::SetCaption(const std::string& caption) {
    if (auto* b = qobject_cast<QAbstractButton*>(widget_)) b->setText(Q(caption));
    if (auto* l = qobject_cast<QLabel*>(widget_)) l->setText(Q(caption));
}

std::string WidgetUnitButton::Tag() const {
    // An unset property reads as an empty string.
    return widget_ ? widget_->property("tag").toString().toStdString() : std::string();
}

void WidgetUnitButton::SetTag(const std::string& tag) {
    if (widget_) widget_->setProperty("tag", Q(tag));
}

void WidgetUnitButton::SetFocus() {
    if (widget_ && widget_->isEnabled()) widget_->setFocus();
}

std::string LineEditUnitField::Text() const {
    return box_ ? box_->text().toStdString() : std::string();
}

void LineEditUnitField::SetText(const std::string& text) {
    if (box_) box_->setText(Q(text));
}

void LineEditUnitField::SetFocus() {
    if (box_ && box_->isEnabled()) box_->setFocus();
}

void SetMenuRunner(MenuRunner r) { runner() = std::move(r); }

std::string QtUnitChooser::SelectUnits(std::string& unit, UnitButton& button) {
    // Just below the button, or at the pointer for a button without a widget.
    QPoint at = QCursor::pos();
    // Mapping the point at the widget's left edge and full height puts the menu's corner at the
    // button's bottom-left on screen.
    if (auto* w = dynamic_cast<WidgetUnitButton*>(&button); w && w->Widget())
        at = w->Widget()->mapToGlobal(QPoint(0, w->Widget()->height()));
    const UnitMenu menu = BuildUnitMenu(unit);
    const int clicked = PopupMenu(menu.items, menu.checked, at);
    return UnitMenuAnswer(menu, clicked, unit);
}

std::string PopupSelection(const std::vector<std::string>& items, int markedPosition) {
    // Converts the 1-based position to an index. With three items, 2 checks index 1, while 0 or 4
    // check nothing.
    const int checked = markedPosition >= 1 && markedPosition <= static_cast<int>(items.size())
                            ? markedPosition - 1
                            : -1;
    const int clicked = PopupMenu(items, checked, QCursor::pos());
    return clicked < 0 ? std::string() : items[static_cast<size_t>(clicked)];
}

void GuardListInput(QWidget* list) {
    // The guard is parented to the list, so it is deleted with it.
    auto* guard = new ListGuard(list);
    list->installEventFilter(guard);
    // An editable combo's line edit receives the keys itself, so it needs the same filter.
    if (auto* combo = qobject_cast<QComboBox*>(list); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(guard);
}

}  // namespace fundara::ui
