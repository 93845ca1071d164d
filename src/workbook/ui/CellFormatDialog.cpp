/*
 * Builds the modal Format Cells dialog, which shows and edits the number format and alignment of
 * the book's selection on two tabs. The constructor fills the controls from the book's current
 * values. Picking a row in the format list copies its text into the pattern box, so the pattern
 * box holds the format that Apply writes. OK runs Apply and then closes. Cancel closes without
 * touching the book. Combo indices start at 0 while the book's alignment codes are treated as
 * starting at 1, hence the plus and minus one on the way in and out.
 */
#include "workbook/ui/CellFormatDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "workbook/sheet/Book.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

// The rows offered on the Number page. A format not listed here still shows in the pattern box,
// just with no list row current.
const char* const kFormats[] = {"General", "0", "0.00", "0.000", "0.0000", "#,##0.00", "0.00E+00"};
// Position matters: entry i stands for alignment code i + 1 in the book, as the constructor and
// Apply convert it.
const char* const kHorizontal[] = {
    "General", "Left", "Center", "Right", "Fill", "Justify", "Center across selection"};
const char* const kVertical[] = {"Top", "Center", "Bottom"};

}  // namespace

CellFormatDialog::CellFormatDialog(Book& book, Page page, QWidget* parent)
    : QDialog(parent), book_(book) {
    setObjectName("CellFormatDialog");
    setWindowTitle(QStringLiteral("Format Cells"));
    setModal(true);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");

    auto* number = new QWidget(Pages);
    Formats = new QListWidget(number);
    Formats->setObjectName("Formats");
    for (const char* f : kFormats) Formats->addItem(QString::fromLatin1(f));
    Pattern = new QLineEdit(number);
    Pattern->setObjectName("Pattern");
    auto* nl = new QFormLayout(number);
    nl->addRow(QStringLiteral("&Format :"), Formats);
    nl->addRow(QStringLiteral("&Pattern :"), Pattern);
    Pages->addTab(number, QStringLiteral("Number"));

    auto* align = new QWidget(Pages);
    Horizontal = new QComboBox(align);
    Horizontal->setObjectName("Horizontal");
    for (const char* h : kHorizontal) Horizontal->addItem(QString::fromLatin1(h));
    Vertical = new QComboBox(align);
    Vertical->setObjectName("Vertical");
    for (const char* v : kVertical) Vertical->addItem(QString::fromLatin1(v));
    Wrap = new QCheckBox(QStringLiteral("&Wrap text"), align);
    Wrap->setObjectName("Wrap");
    auto* al = new QFormLayout(align);
    al->addRow(QStringLiteral("&Horizontal :"), Horizontal);
    al->addRow(QStringLiteral("&Vertical :"), Vertical);
    al->addRow(QString(), Wrap);
    Pages->addTab(align, QStringLiteral("Alignment"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addWidget(buttons);

    // The active cell's format and alignment to start from.
    const QString current = Q(book_.SelectionNumberFormat());
    Pattern->setText(current);
    // Only an exact match selects a row. For example, "0.00" makes the third row current, while
    // "0.0" matches none and leaves the list with no current row.
    const auto found = Formats->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty()) Formats->setCurrentItem(found.front());
    // From here on, picking a list row overwrites whatever was typed in the pattern box. Typing
    // does not move the list selection.
    connect(Formats, &QListWidget::currentTextChanged, Pattern, &QLineEdit::setText);
    const Alignment a = book_.SelectionAlignment();
    // The code is clamped into the combo's range: horizontal 3 gives index 2, "Center"; a code of
    // 0 gives index -1, clamped to "General"; anything past 7 shows the last entry.
    Horizontal->setCurrentIndex(std::clamp(a.horizontal - 1, 0, Horizontal->count() - 1));
    Vertical->setCurrentIndex(std::clamp(a.vertical - 1, 0, Vertical->count() - 1));
    Wrap->setChecked(a.wrap);

    // Page values map to tabs: AlignmentPage opens tab 1, and any other value opens the Number
    // tab.
    Pages->setCurrentIndex(page == AlignmentPage ? 1 : 0);
    // Apply runs before accept, so the book already holds the changes when exec returns.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CellFormatDialog::Display(Book& book, Page page, QWidget* parent) {
    CellFormatDialog dialog(book, page, parent);
    dialog.exec();
}

void CellFormatDialog::Apply() {
    // The trimmed pattern is written even when it is unchanged; a pattern of only blanks is
    // written as an empty string.
    book_.SetSelectionNumberFormat(S(Pattern->text().trimmed()));
    // No page edits orientation, so it is read back from the book and passed through unchanged.
    // Only horizontal, wrap and vertical come from the controls.
    const Alignment a = book_.SelectionAlignment();
    book_.SetSelectionAlignment(Horizontal->currentIndex() + 1, Wrap->isChecked(),
                                Vertical->currentIndex() + 1, a.orientation);
}

}  // namespace fundara::ui
