#pragma once
// Qt sides of the unit controls: a unit list over a combo box, a unit button over a button or a
// label, the unit pop-up menu of the unit buttons and the small pop-up of a list of texts.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "workbook/units/ConvertFunc.h"
#include "workbook/units/UnitButtons.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPoint;
class QWidget;

namespace fundara::ui {

// FillUnitsList's target over a combo box.
class ComboUnitsList : public UnitsListControl {
public:
    explicit ComboUnitsList(QComboBox* box) : box_(box) {}
    void Clear() override;
    void AddItem(const std::string& text) override;

private:
    QPointer<QComboBox> box_;
};

// A unit button over a push button or a label: the caption is its text, the tag the widget's
// property "tag".
class WidgetUnitButton : public UnitButton {
public:
    explicit WidgetUnitButton(QWidget* widget) : widget_(widget) {}
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    std::string Tag() const override;
    void SetTag(const std::string& tag) override;
    void SetFocus() override;
    QWidget* Widget() const { return widget_; }

private:
    QPointer<QWidget> widget_;
};

// The text field of a unit button over a line edit.
class LineEditUnitField : public UnitTextField {
public:
    explicit LineEditUnitField(QLineEdit* box) : box_(box) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetFocus() override;

private:
    QPointer<QLineEdit> box_;
};

// Pops a menu up and returns the action chosen (null when dismissed). The program pops for
// real; tests install a scripted runner.
using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& at)>;
void SetMenuRunner(MenuRunner runner);  // an empty runner restores QMenu::exec

// The unit buttons' pop-up: the units of the unit's quantity in the unit's own system, just
// below the button, the current unit checked.
class QtUnitChooser : public UnitChooser {
public:
    std::string SelectUnits(std::string& unit, UnitButton& button) override;
};

// A pop-up of texts at the mouse pointer; markedPosition (1-based, 0 none) is shown checked.
// Returns the text clicked, or empty text when dismissed.
std::string PopupSelection(const std::vector<std::string>& items, int markedPosition = 0);

// Lists that change only by mouse: keys other than Tab, Shift+Tab, Enter and Esc are dropped,
// and so is the wheel.
void GuardListInput(QWidget* list);

}  // namespace fundara::ui
