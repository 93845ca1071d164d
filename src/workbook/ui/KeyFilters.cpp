#include "workbook/ui/KeyFilters.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace fundara::ui {

namespace {
bool IsDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }
// The decimal point, or the comma typed for it.
bool IsPoint(QChar ch) { return ch == u'.' || ch == u','; }
bool HasPoint(const QString& text) { return text.contains(u'.') || text.contains(u','); }
// Where a unit starts in a field's text: its first blank or letter; the text's size when none.
int UnitStart(const QString& text) {
    const auto it = std::find_if(text.begin(), text.end(),
                                 [](QChar ch) { return ch.isSpace() || ch.isLetter(); });
    return static_cast<int>(it - text.begin());
}
}  // namespace

bool NumberKeyPasses(NumberKeys kind, QChar ch, const QString& text, int at, int length) {
    if (ch == u'\b') return true;
    // What stays of the text when the key replaces the selection.
    if (at < 0 || at > text.size()) at = static_cast<int>(text.size());
    length = std::clamp(length, 0, static_cast<int>(text.size()) - at);
    const QString kept = QString(text).remove(at, length);
    switch (kind) {
    case NumberKeys::Decimal: return IsDigit(ch) || IsPoint(ch);
    case NumberKeys::LayerDigits: return ch >= u'1' && ch <= u'5';
    case NumberKeys::DecimalOnePoint:
        if (IsPoint(ch)) return !HasPoint(kept);
        return IsDigit(ch);
    case NumberKeys::SignedDecimal:
        if (IsPoint(ch)) return !HasPoint(kept);
        if (ch == u'-') return at == 0 && !kept.contains(u'-');
        return IsDigit(ch);
    case NumberKeys::SignedDecimalUnit: {
        // The field's reading decides what a unit typed after the number stands for.
        const int unit = UnitStart(kept);
        if (at > unit) return true;
        if (ch.isSpace() || ch.isLetter()) return at > 0 && at == unit;
        return NumberKeyPasses(NumberKeys::SignedDecimal, ch, kept.left(unit), at);
    }
    }
    return false;
}

NumberKeyFilter::NumberKeyFilter(NumberKeys kind, QObject* parent) : QObject(parent), kind_(kind) {}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // What the edit would not insert as text is none of our business: control characters
    // (Backspace, Enter, Escape, Tab, Ctrl+letter) and Ctrl or Ctrl+Shift combinations.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (typed.isEmpty() || typed.front().category() == QChar::Other_Control ||
        mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // The typed text replaces the selection, or goes in at the cursor.
    QString text = edit->text();
    int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    int length = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    for (QChar ch : typed) {
        if (!NumberKeyPasses(kind_, ch, text, at, length)) return true;  // discarded
        text.replace(at, length, ch);
        ++at;
        length = 0;
    }
    return false;
}

NumberKeyFilter* InstallNumberKeyFilter(QLineEdit* edit, NumberKeys kind) {
    if (!edit) return nullptr;
    if (auto* f = edit->findChild<NumberKeyFilter*>(QString(), Qt::FindDirectChildrenOnly)) {
        f->setKind(kind);
        return f;
    }
    auto* f = new NumberKeyFilter(kind, edit);
    edit->installEventFilter(f);
    return f;
}

}  // namespace fundara::ui
