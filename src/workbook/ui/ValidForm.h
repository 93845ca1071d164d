#pragma once
// Checks of a dialog's number fields against the rules they carry.
#include <QString>
#include <vector>

class QLineEdit;
class QObject;
class QWidget;

namespace fundara::ui {

// A line edit carries its rule (such as ">0" or ">=0,<=48") in this property.
inline constexpr char kRuleProperty[] = "rule";

void SetRule(QLineEdit* edit, const QString& rule);
QString RuleOf(const QObject* edit);

// The line edits of form (on every page, shown or not) in tab order.
std::vector<QLineEdit*> TextBoxesInTabOrder(QWidget* form);

// Walks the form's line edits in tab order and checks each one that carries a rule with
// ValidateRule, messages shown. At the first failure the walk ends, the edit gets the focus
// when it is enabled, and the result is false. True when every rule holds.
bool ValidForm(QWidget* form);

}  // namespace fundara::ui
