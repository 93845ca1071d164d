#pragma once
// Key filters of number fields: which typed characters reach a line edit.
#include <QObject>
#include <QString>

class QLineEdit;

namespace fundara::ui {

enum class NumberKeys {
    Decimal,            // digits, "." and Backspace (the design and material fields)
    LayerDigits,        // digits 1 to 5 and Backspace (the number of bar layers)
    DecimalOnePoint,    // digits, "." and Backspace; a second "." refused (column width)
    SignedDecimal,      // digits, ".", "-" and Backspace; a second "." or "-" refused (wizard)
    SignedDecimalUnit,  // a SignedDecimal number, then a blank or a letter starts its unit, where
                        // every character passes (the wizard's fields that show a unit)
};

// Whether the typed character ch ('\b' for Backspace) passes into a field that holds text,
// where it replaces the `length` characters from `at` (the selection; at -1: typed at the end).
// A "." or "-" is judged on the text as it will be: a repeat of one left outside the selection
// is refused, and a "-" goes only to the start. A comma is the decimal point typed by habit: it
// passes where a point passes and counts as one, and enters as the comma it is, so that the
// field's reading decides what it stands for ("6,5" or "4,000").
bool NumberKeyPasses(NumberKeys kind, QChar ch, const QString& text, int at = -1, int length = 0);

// Event filter of one line edit. Only characters the edit would insert are filtered: keys
// without text (arrows, Delete, Home), Enter, Escape, Tab and shortcuts with Ctrl, Alt or Meta
// pass untouched, so the dialog's buttons and the clipboard commands keep working. Text that
// arrives otherwise (pasted, dropped) is left to the field's check when the dialog is accepted.
class NumberKeyFilter : public QObject {
    Q_OBJECT
public:
    NumberKeyFilter(NumberKeys kind, QObject* parent);
    NumberKeys kind() const { return kind_; }
    void setKind(NumberKeys kind) { kind_ = kind; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberKeys kind_;
};

// Installs the filter on the edit (or changes the kind of the one it has) and returns it.
// The edit owns it.
NumberKeyFilter* InstallNumberKeyFilter(QLineEdit* edit, NumberKeys kind);

}  // namespace fundara::ui
