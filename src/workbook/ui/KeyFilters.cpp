#include "workbook/ui/KeyFilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace fundara::ui {

namespace {
bool IsDigit(QChar ch) { return ch >= u'0' && ch <= u'9'; }
}  // namespace

QChar NumberKeyEntered(QChar ch) { return ch == u',' ? QChar(u'.') : ch; }

bool NumberKeyPasses(NumberKeys kind, QChar ch, const QString& text) {
    if (ch == u'\b') return true;
    ch = NumberKeyEntered(ch);
    switch (kind) {
    case NumberKeys::Decimal: return IsDigit(ch) || ch == u'.';
    case NumberKeys::LayerDigits: return ch >= u'1' && ch <= u'5';
    case NumberKeys::DecimalOnePoint:
        if (ch == u'.') return !text.contains(u'.');
        return IsDigit(ch);
    case NumberKeys::SignedDecimal:
        if (ch == u'.') return !text.contains(u'.');
        if (ch == u'-') return !text.contains(u'-');
        return IsDigit(ch);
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
    QString text = edit->text();
    QString entered;
    for (QChar ch : typed) {
        if (!NumberKeyPasses(kind_, ch, text)) return true;  // discarded
        text += NumberKeyEntered(ch);
        entered += NumberKeyEntered(ch);
    }
    if (entered == typed) return false;
    edit->insert(entered);  // a comma, as the point it stands for
    return true;
}

void NumberKeyFilter::MendCommas(QLineEdit* edit) const {
    if (!NumberKeyPasses(kind_, u'.', QString()) || !edit->text().contains(u',')) return;
    const int cursor = edit->cursorPosition();
    QString text = edit->text();
    text.replace(u',', u'.');
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

NumberKeyFilter* InstallNumberKeyFilter(QLineEdit* edit, NumberKeys kind) {
    if (!edit) return nullptr;
    if (auto* f = edit->findChild<NumberKeyFilter*>(QString(), Qt::FindDirectChildrenOnly)) {
        f->setKind(kind);
        return f;
    }
    auto* f = new NumberKeyFilter(kind, edit);
    edit->installEventFilter(f);
    QObject::connect(edit, &QLineEdit::textEdited, f, [f, edit] { f->MendCommas(edit); });
    return f;
}

}  // namespace fundara::ui
