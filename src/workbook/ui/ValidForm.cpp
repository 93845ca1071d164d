/*
 * Keeps a validation rule on each line edit as a dynamic property and checks a form's edits
 * against their rules in tab order.
 */
#include "workbook/ui/ValidForm.h"

#include <QLineEdit>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include "workbook/ValidationRules.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

void SetRule(QLineEdit* edit, const QString& rule) {
    if (edit) edit->setProperty(kRuleProperty, rule);
}

QString RuleOf(const QObject* edit) {
    return edit ? edit->property(kRuleProperty).toString() : QString();
}

std::vector<QLineEdit*> TextBoxesInTabOrder(QWidget* form) {
    std::vector<QLineEdit*> boxes;
    if (!form) return boxes;
    QSet<QWidget*> seen;
    // The focus chain runs through the whole window and loops. The walk stops at the form or at a
    // widget already met, so it ends even on a loop that skips the form.
    for (QWidget* w = form->nextInFocusChain(); w && w != form && !seen.contains(w);
         w = w->nextInFocusChain()) {
        seen.insert(w);
        // Only descendants of form are kept, since the chain also passes widgets outside it.
        if (auto* box = qobject_cast<QLineEdit*>(w); box && form->isAncestorOf(box))
            boxes.push_back(box);
    }
    return boxes;
}

bool ValidForm(QWidget* form) {
    for (QLineEdit* box : TextBoxesInTabOrder(form)) {
        const QString rule = RuleOf(box);
        if (rule.isEmpty()) continue;
        if (!ValidateRule(rule.toStdString(), box->text().toStdString(), true)) {
            if (box->isEnabled()) SafeSetFocus(box);
            return false;
        }
    }
    return true;
}

}  // namespace fundara::ui
