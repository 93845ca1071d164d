/*
 * Runs the modal Find and Replace dialog over a GridView's book. Open first commits any open cell
 * edit, keeps the grid disabled while the dialog lives, and lets search_ refuse the book's
 * selection before anything is shown. The same dialog serves Find by hiding the replace controls
 * until "Replace..." is pressed. Each button reads the fields into a SearchOptions and passes it
 * to search_.FindReplace, which does the searching and replacing.
 */
#include "workbook/ui/Replace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/GridView.h"

namespace fundara::ui {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    // Auto-default is off, so Enter triggers only FindNextCmd, the dialog's default button.
    b->setAutoDefault(false);
    return b;
}

// Keeps a widget disabled for the life of the object.
class Disabled {
public:
    // The grid is enabled again in the destructor, so every return from Open, including after a
    // refused SelOk, restores it.
    explicit Disabled(QWidget& w) : w_(w) { w_.setEnabled(false); }
    ~Disabled() { w_.setEnabled(true); }
    Disabled(const Disabled&) = delete;
    Disabled& operator=(const Disabled&) = delete;

private:
    QWidget& w_;
};

}  // namespace

Replace::Replace(QWidget* parent) : QDialog(parent) {
    setObjectName("Replace");
    setWindowTitle(QStringLiteral("Replace"));
    setModal(true);

    FindWhat = new QLineEdit(this);
    FindWhat->setObjectName("FindWhat");
    ReplaceWith = new QLineEdit(this);
    ReplaceWith->setObjectName("ReplaceWith");
    SelectAllOnFocus(FindWhat);
    SelectAllOnFocus(ReplaceWith);
    auto* label1 = new QLabel(QStringLiteral("Fi&nd What :"), this);
    label1->setObjectName("Label1");
    label1->setBuddy(FindWhat);
    Label2 = new QLabel(QStringLiteral("R&eplace with :"), this);
    Label2->setObjectName("Label2");
    Label2->setBuddy(ReplaceWith);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->addItems({QStringLiteral("By Rows"), QStringLiteral("By Columns")});
    Combo1->setCurrentIndex(0);
    auto* label3 = new QLabel(QStringLiteral("&Search :"), this);
    label3->setObjectName("Label3");
    label3->setBuddy(Combo1);
    MatchCase = new QCheckBox(QStringLiteral("Match &Case"), this);
    MatchCase->setObjectName("MatchCase");
    EntireCell = new QCheckBox(QStringLiteral("Find Entire Cells &Only"), this);
    EntireCell->setObjectName("EntireCell");

    FindNextCmd = Button(this, "FindNextCmd", "&Find Next");
    FindNextCmd->setDefault(true);
    ReplaceCmd = Button(this, "ReplaceCmd", "&Replace");
    ReplaceAllCmd = Button(this, "ReplaceAllCmd", "Replace &All");
    CloseCmd = Button(this, "CloseCmd", "Close");
    HelpCmd = Button(this, "HelpCmd", "Help");  // no action

    auto* fields = new QGridLayout;
    fields->addWidget(label1, 0, 0);
    fields->addWidget(FindWhat, 0, 1, 1, 2);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(ReplaceWith, 1, 1, 1, 2);
    fields->addWidget(label3, 2, 0);
    fields->addWidget(Combo1, 2, 1);
    fields->addWidget(MatchCase, 3, 1, 1, 2);
    fields->addWidget(EntireCell, 4, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    fields->setRowStretch(5, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindNextCmd, ReplaceCmd, ReplaceAllCmd, CloseCmd, HelpCmd})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    FindWhat->setMinimumWidth(200);

    connect(FindNextCmd, &QPushButton::clicked, this, &Replace::FindNext);
    connect(ReplaceCmd, &QPushButton::clicked, this, &Replace::ReplaceNext);
    connect(ReplaceAllCmd, &QPushButton::clicked, this, &Replace::ReplaceEvery);
    connect(CloseCmd, &QPushButton::clicked, this, &Replace::reject);
}

void Replace::Find(GridView& grid) { Open(grid, true); }

void Replace::Search(GridView& grid) { Open(grid, false); }

void Replace::Open(GridView& grid, bool findOnly) {
    // With no book there is nothing to search. When the editor's entry is refused, the editor
    // stays open and no dialog appears.
    if (!grid.book() || !grid.FinishEditing()) return;
    const Disabled disabled(grid);
    // The dialog lives on the stack and exec blocks until it closes. It is declared after the
    // guard, so it is destroyed before the grid is enabled again.
    Replace dialog(grid.window());
    // SelOk judges the book's current selection before the dialog is shown; when it refuses, the
    // dialog never opens.
    if (!dialog.search_.SelOk(*grid.book())) return;
    dialog.findOnly_ = findOnly;
    if (findOnly) {
        dialog.ShowReplaceControls(false);
        dialog.ReplaceCmd->setText(QStringLiteral("Replace..."));
        dialog.setWindowTitle(QStringLiteral("Find"));
    }
    dialog.FindWhat->setFocus();
    dialog.exec();
}

void Replace::ShowReplaceControls(bool shown) {
    Label2->setVisible(shown);
    ReplaceWith->setVisible(shown);
    ReplaceAllCmd->setVisible(shown);
    // adjustSize fits the dialog to the rows still visible, shrinking it when the Replace With row
    // is hidden and growing it when the row returns.
    adjustSize();
}

SearchOptions Replace::Read() const {
    // Only index 1, "By Columns", searches by columns; any other index, including -1 with nothing
    // selected, searches by rows.
    return {S(FindWhat->text()), S(ReplaceWith->text()),
            Combo1->currentIndex() == 1 ? SearchOrder::ByColumns : SearchOrder::ByRows,
            MatchCase->isChecked(), EntireCell->isChecked()};
}

void Replace::FindNext() { search_.FindReplace(Read(), false); }

void Replace::ReplaceNext() {
    // In find mode the first press replaces nothing and only reveals the replace controls; a
    // second press performs the replacement.
    if (findOnly_) {  // "Replace..." turns the find dialog into the replace dialog
        findOnly_ = false;
        ShowReplaceControls(true);
        ReplaceCmd->setText(QStringLiteral("Replace"));
        setWindowTitle(QStringLiteral("Replace"));
        return;
    }
    search_.FindReplace(Read(), true);
}

// The extra true argument is the only difference between Replace All and the single replacement
// made in ReplaceNext.
void Replace::ReplaceEvery() { search_.FindReplace(Read(), true, true); }

}  // namespace fundara::ui
