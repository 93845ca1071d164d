#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "support/QtInput.h"
#include "workbook/ui/KeyFilters.h"

using namespace fundara;
using namespace fundara::ui;

using fundara::test::Key;
using fundara::test::Type;

namespace {

struct KeyCase {
    NumberKeys kind;
    const char* text;  // the field's text before the key
    char16_t key;
    bool passes;
    int at = -1;     // where the key goes: the selection's start (-1: at the end)
    int length = 0;  // the selection's length
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind) << " text \"" << c.text << "\" key "
        << static_cast<int>(c.key) << " at " << c.at << " length " << c.length;
}

class NumberKeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumberKeyTable, Passes) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(NumberKeyPasses(c.kind, QChar(c.key), QString::fromLatin1(c.text), c.at, c.length),
              c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, NumberKeyTable,
    ::testing::Values(
        // Design and material fields: digits, point, Backspace; repeats are not checked.
        KeyCase{NumberKeys::Decimal, "", u'0', true}, KeyCase{NumberKeys::Decimal, "", u'9', true},
        KeyCase{NumberKeys::Decimal, "1.5", u'.', true},
        KeyCase{NumberKeys::Decimal, "1", u'\b', true},
        KeyCase{NumberKeys::Decimal, "", u'-', false},
        KeyCase{NumberKeys::Decimal, "0", u',', true},  // a decimal comma, where a point goes
        KeyCase{NumberKeys::Decimal, "1.5", u',', true},
        KeyCase{NumberKeys::Decimal, "", u'e', false},
        KeyCase{NumberKeys::Decimal, "", u' ', false},
        KeyCase{NumberKeys::Decimal, "", u'\u0663', false},  // a digit of another script
        // Bar layers: 1 to 5 only.
        KeyCase{NumberKeys::LayerDigits, "", u'1', true},
        KeyCase{NumberKeys::LayerDigits, "", u'5', true},
        KeyCase{NumberKeys::LayerDigits, "3", u'\b', true},
        KeyCase{NumberKeys::LayerDigits, "", u'0', false},
        KeyCase{NumberKeys::LayerDigits, "", u'6', false},
        KeyCase{NumberKeys::LayerDigits, "", u'.', false},
        KeyCase{NumberKeys::LayerDigits, "2", u',', false},
        // Column width: a second point is refused.
        KeyCase{NumberKeys::DecimalOnePoint, "12", u'.', true},
        KeyCase{NumberKeys::DecimalOnePoint, "12.5", u'.', false},
        KeyCase{NumberKeys::DecimalOnePoint, "12.5", u'7', true},
        KeyCase{NumberKeys::DecimalOnePoint, "", u'-', false},
        KeyCase{NumberKeys::DecimalOnePoint, "1.", u'\b', true},
        KeyCase{NumberKeys::DecimalOnePoint, "12", u',', true},
        KeyCase{NumberKeys::DecimalOnePoint, "12.5", u',', false},
        KeyCase{NumberKeys::DecimalOnePoint, "12,5", u'.', false},  // the comma counts as one
        KeyCase{NumberKeys::DecimalOnePoint, "12,5", u',', false},
        // Wizard: minus allowed once, point once.
        KeyCase{NumberKeys::SignedDecimal, "", u'-', true},
        KeyCase{NumberKeys::SignedDecimal, "-5", u'-', false},
        KeyCase{NumberKeys::SignedDecimal, "-5", u'.', true},
        KeyCase{NumberKeys::SignedDecimal, "-5.2", u'.', false},
        KeyCase{NumberKeys::SignedDecimal, "5.2", u'-', false},  // only at the start
        KeyCase{NumberKeys::SignedDecimal, "5.2", u'-', true, 0},
        KeyCase{NumberKeys::SignedDecimal, "5.2", u'-', false, 1},
        KeyCase{NumberKeys::SignedDecimal, "", u'+', false},
        KeyCase{NumberKeys::SignedDecimal, "-5", u',', true},
        KeyCase{NumberKeys::SignedDecimal, "-5.2", u',', false},
        KeyCase{NumberKeys::SignedDecimal, "-5,2", u'.', false},
        KeyCase{NumberKeys::SignedDecimal, "-5,2", u',', true, 2, 2},
        KeyCase{NumberKeys::SignedDecimal, "-.", u'\b', true},
        // Over a selection the key judges the text it leaves: "-" over a selected "-20",
        // "." over a selected "20.5" or its ".5", but not over "20" beside the ".5".
        KeyCase{NumberKeys::SignedDecimal, "-20", u'-', true, 0, 3},
        KeyCase{NumberKeys::SignedDecimal, "-20", u'-', true, 0, 1},
        KeyCase{NumberKeys::SignedDecimal, "-20", u'-', false, 1, 2},
        KeyCase{NumberKeys::SignedDecimal, "20.5", u'.', true, 0, 4},
        KeyCase{NumberKeys::SignedDecimal, "20.5", u'.', true, 2, 2},
        KeyCase{NumberKeys::SignedDecimal, "20.5", u'.', false, 0, 2},
        KeyCase{NumberKeys::SignedDecimal, "20.5", u',', true, 0, 4},
        // A wizard field that shows a unit: the number as above, then a blank or a letter
        // starts the unit, where every character passes.
        KeyCase{NumberKeys::SignedDecimalUnit, "0.75", u' ', true},
        KeyCase{NumberKeys::SignedDecimalUnit, "0.75", u'm', true},
        KeyCase{NumberKeys::SignedDecimalUnit, "0.75 ", u'm', true},
        KeyCase{NumberKeys::SignedDecimalUnit, "28 M", u'P', true},
        KeyCase{NumberKeys::SignedDecimalUnit, "-9 kip", u'-', true},  // kip-ft
        KeyCase{NumberKeys::SignedDecimalUnit, "2 kN/m", u'3', true},
        KeyCase{NumberKeys::SignedDecimalUnit, "2 ft", u'.', true},  // left to the reading
        KeyCase{NumberKeys::SignedDecimalUnit, "", u'm', false},     // no number before it
        KeyCase{NumberKeys::SignedDecimalUnit, "", u' ', false},
        KeyCase{NumberKeys::SignedDecimalUnit, "0.75 m", u'x', false, 2},  // inside the number
        KeyCase{NumberKeys::SignedDecimalUnit, "0.75 m", u'.', false, 2},  // a second point
        KeyCase{NumberKeys::SignedDecimalUnit, "0.75 m", u'5', true, 4},
        KeyCase{NumberKeys::SignedDecimalUnit, "5 m", u'-', true, 0},
        KeyCase{NumberKeys::SignedDecimalUnit, "-5 m", u'-', false, 0},
        KeyCase{NumberKeys::SignedDecimalUnit, "75", u'+', false},
        KeyCase{NumberKeys::DecimalOnePoint, "20.5", u'.', true, 0, 4},
        KeyCase{NumberKeys::DecimalOnePoint, "20.5", u'.', false, 4, 0}));

TEST(NumberKeyFilter, TypedKeysReachTheFieldOnlyWhenTheyPass) {
    QLineEdit edit;
    InstallNumberKeyFilter(&edit, NumberKeys::SignedDecimal);
    Type(&edit, "-1a.5.- 2");
    EXPECT_EQ(edit.text(), "-1.52");
    Key(&edit, Qt::Key_Backspace, "\b");
    EXPECT_EQ(edit.text(), "-1.5");
    // Keys without text and commands pass: Home then a digit, Ctrl+A then a digit.
    Key(&edit, Qt::Key_Home);
    Type(&edit, "3");
    EXPECT_EQ(edit.text(), "3-1.5");
    Key(&edit, Qt::Key_A, "\x01", Qt::ControlModifier);
    Type(&edit, "7");
    EXPECT_EQ(edit.text(), "7");
    // Typed over a selected whole text, as a field entered by Tab holds it.
    for (const auto& [shown, typed] : {std::pair{"-20", "-80"}, std::pair{"20.5", "2.5"}}) {
        edit.setText(QString::fromLatin1(shown));
        edit.selectAll();
        Type(&edit, typed);
        EXPECT_EQ(edit.text(), QString::fromLatin1(typed)) << shown;
    }

    // Installing again changes the kind instead of adding a second filter.
    NumberKeyFilter* f = InstallNumberKeyFilter(&edit, NumberKeys::LayerDigits);
    EXPECT_EQ(edit.findChildren<NumberKeyFilter*>().size(), 1);
    EXPECT_EQ(f->kind(), NumberKeys::LayerDigits);
    edit.clear();
    Type(&edit, "0163.5");
    EXPECT_EQ(edit.text(), "135");
}

TEST(NumberKeyFilter, SecondPointRefusedForColumnWidthOnly) {
    QLineEdit width, fc;
    InstallNumberKeyFilter(&width, NumberKeys::DecimalOnePoint);
    InstallNumberKeyFilter(&fc, NumberKeys::Decimal);
    Type(&width, "8.4.3-");
    Type(&fc, "8.4.3-");
    EXPECT_EQ(width.text(), "8.43");
    EXPECT_EQ(fc.text(), "8.4.3");
}

// A comma is kept as typed, so that the field's reading decides whether it is the point
// ("6,5") or may group thousands ("4,000"); pasted text is left as it is too.
TEST(NumberKeyFilter, ACommaEntersAsTyped) {
    QLineEdit fc, width, wizard, layers;
    InstallNumberKeyFilter(&fc, NumberKeys::Decimal);
    InstallNumberKeyFilter(&width, NumberKeys::DecimalOnePoint);
    InstallNumberKeyFilter(&wizard, NumberKeys::SignedDecimal);
    InstallNumberKeyFilter(&layers, NumberKeys::LayerDigits);
    Type(&fc, "4,000");
    EXPECT_EQ(fc.text(), "4,000");
    Type(&width, "8,4.3");  // the point after the comma is a second one: refused
    EXPECT_EQ(width.text(), "8,43");
    Type(&wizard, "-0,7,5");
    EXPECT_EQ(wizard.text(), "-0,75");
    Type(&layers, "2,5");
    EXPECT_EQ(layers.text(), "25");
    for (QLineEdit* edit : {&fc, &width, &layers}) {
        edit->clear();
        QApplication::clipboard()->setText(QStringLiteral("1,5"));
        Key(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "1,5");
    }
}

TEST(NumberKeyFilter, EnterEscapeAndSpaceStillReachTheButtons) {
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    auto* help = new QPushButton("Help", &dialog);
    ok->setDefault(true);
    InstallNumberKeyFilter(field, NumberKeys::Decimal);
    int helpClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(help, &QPushButton::clicked, [&] { ++helpClicks; });

    dialog.show();
    Key(field, Qt::Key_Return, "\r");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.show();
    dialog.setResult(-1);
    Key(field, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.show();
    Key(help, Qt::Key_Space, " ");
    EXPECT_EQ(helpClicks, 1);
    Key(field, Qt::Key_Space, " ");  // refused in the field
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(helpClicks, 1);
}

}  // namespace
