/*
 * A modal units calculator. The quantity combo lists ConversionQuantities by name. Choosing one
 * refills the From and To combos with that quantity's unit lists, and any change of unit or of the
 * input text recomputes the read-only result through ConvertQuantity. The constructor ends by
 * calling QuantityChosen, so the unit lists and the result are filled before the dialog shows.
 * Only the dialog's own boxes change.
 */
#include "workbook/ui/Conversion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "workbook/ui/FormRoutines.h"
#include "workbook/units/UnitDialogs.h"

namespace fundara::ui {

namespace {

// Builds the QStringList that addItems needs from the quantity's unit names, keeping their order.
QStringList Items(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& t : texts) list << QString::fromStdString(t);
    return list;
}

}  // namespace

Conversion::Conversion(QWidget* parent) : QDialog(parent) {
    setObjectName("Conversion");
    setWindowTitle(QStringLiteral("Units Conversion"));
    setModal(true);

    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    for (const ConversionQuantity& q : ConversionQuantities())
        Combo1->addItem(QString::fromStdString(q.name));
    auto* units = new QGroupBox(QStringLiteral("Units"), this);
    Combo2 = new QComboBox(units);
    Combo2->setObjectName("Combo2");
    Combo3 = new QComboBox(units);
    Combo3->setObjectName("Combo3");
    // Both boxes start at "1.00". The result box is overwritten by the first conversion, which
    // runs at the end of the constructor.
    Text1 = new QLineEdit(QStringLiteral("1.00"), this);
    Text1->setObjectName("Text1");
    Text2 = new QLineEdit(QStringLiteral("1.00"), this);
    Text2->setObjectName("Text2");
    Text2->setReadOnly(true);  // nothing can be typed into the result; it still takes the focus
    SelectAllOnFocus(Text1);
    SelectAllOnFocus(Text2);

    auto* ul = new QFormLayout(units);
    ul->addRow(QStringLiteral("&From :"), Combo2);
    ul->addRow(QStringLiteral("&To :"), Combo3);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Quantity :"), Combo1);
    auto* values = new QFormLayout;
    values->addRow(QStringLiteral("Convert &What :"), Text1);
    values->addRow(QStringLiteral("&Result :"), Text2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(units);
    layout->addLayout(values);

    // The first addItem on the empty Combo1 already made index 0 current before this connection
    // existed, so QuantityChosen is called by hand below.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Conversion::QuantityChosen);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Conversion::Convert);
    connect(Combo3, &QComboBox::currentIndexChanged, this, &Conversion::Convert);
    connect(Text1, &QLineEdit::textChanged, this, &Conversion::Convert);
    QuantityChosen();
}

void Conversion::Display(QWidget* parent) {
    Conversion dialog(parent);
    dialog.exec();
}

void Conversion::QuantityChosen() {
    const int q = Combo1->currentIndex();
    // Index -1 comes from an empty quantity combo. In that case, and for any index past the list,
    // the unit combos and result keep what they held.
    if (q < 0 || q >= static_cast<int>(ConversionQuantities().size())) return;
    const ConversionQuantity& quantity = ConversionQuantities()[static_cast<size_t>(q)];
    {
        // Blocks signals while the lists are cleared and refilled. Without this, each clear, add
        // or setCurrentIndex would fire Convert on half-built lists, such as a new From unit
        // paired with the old quantity's To units.
        const QSignalBlocker b2(Combo2), b3(Combo3);
        Combo2->clear();
        Combo2->addItems(Items(quantity.from));
        Combo2->setCurrentIndex(0);
        Combo3->clear();
        Combo3->addItems(Items(quantity.to));
        Combo3->setCurrentIndex(0);
    }
    // Runs after the blockers have gone out of scope, so the conversion happens once on the
    // complete lists.
    Convert();
}

// Passes the quantity index, both unit names as text and the raw input. The returned string is
// shown as it is, so ConvertQuantity alone decides what unparsable input displays.
void Conversion::Convert() {
    Text2->setText(QString::fromStdString(
        ConvertQuantity(Combo1->currentIndex(), Combo2->currentText().toStdString(),
                        Combo3->currentText().toStdString(), Text1->text().toStdString())));
}

}  // namespace fundara::ui
