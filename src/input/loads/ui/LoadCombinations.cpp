/*
 * Edits every load combination in a working copy, state_, which is loaded from the book when the
 * dialog is built and stored back only by OK. The case rows are built once from state_.Cases, one
 * check box and one factor field per load case. The name box, Add and Remove then switch which
 * combination those rows display. User signals write into state_ through LoadCombinationsForm,
 * while ShowCombination only copies state_ into the widgets. Ok validates, stores and accepts, and
 * Display then marks the project edited.
 */
#include "input/loads/ui/LoadCombinations.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "input/loads/ui/CombinationName.h"
#include "workbook/common/Error.h"
#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/common/StringFunc.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

namespace {

// Twips as pixels (15 twips a pixel at 96 dots per inch).
constexpr int Px(int twips) { return twips / 15; }

constexpr int kFirstRowTwips = 30;
constexpr int kRowTwips = 225;
constexpr int kRowsShown = 5;
constexpr int kFactorWidth = 80;
const QColor kGrey(128, 128, 128);

}  // namespace

// Twips are summed first and turned into pixels once, so rounding never builds up. For example,
// RowTop(3) = (30 + 2 * 225) / 15 = 32 px, and AreaHeight is (30 + 5 * 225) / 15 = 77 px; RowTop(n
// + 1) gives the bottom of row n.
int LoadCombinations::RowTop(int k) { return Px(kFirstRowTwips + (k - 1) * kRowTwips); }
int LoadCombinations::AreaHeight() { return Px(kFirstRowTwips + kRowsShown * kRowTwips); }

LoadCombinations::LoadCombinations(Book& project, QWidget* parent)
    : QDialog(parent), project_(project), state_(LoadCombinationsForm::Load(project)) {
    Build();  // the case rows, from state_
    LayOut();
    Connect();
    // Blocks Combo1's signals for the rest of the constructor, so filling the list and showing the
    // current combination raise no change signals.
    const QSignalBlocker ready(Combo1);
    for (const CombClass& comb : state_.CombList) Combo1->addItem(Q(comb.Name));
    DeleteCmd->setEnabled(true);
    // CurrentIndex counts from 1; below 1 no combination is shown and the case rows stay hidden.
    if (state_.CurrentIndex >= 1)
        ShowCombination(state_.CurrentIndex);
    else
        SetRowsVisible(false);
}

void LoadCombinations::Display(Book& project, QWidget* parent) {
    LoadCombinations editor(project, parent);
    // exec returns Accepted only through Ok's accept, which follows a successful store, so a
    // cancel leaves the project unmarked.
    if (editor.exec() == QDialog::Accepted) CommitProjectEdit();
}

void LoadCombinations::Build() {
    setObjectName("LoadCombinations");
    setWindowTitle(QStringLiteral("Combination Editor"));
    setModal(true);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    // With no insertion and no completer, typed text never becomes a new entry; it only reaches
    // Rename.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    EnabledBox = new QCheckBox(QStringLiteral("&Enable Combination"), this);
    EnabledBox->setObjectName("EnabledBox");

    Picture1 = new QScrollArea(this);
    Picture1->setObjectName("Picture1");
    Picture1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Picture1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Picture1->setBackgroundRole(QPalette::Base);
    Picture1->setWidgetResizable(false);
    caseRows_ = new QWidget;
    caseRows_->setObjectName("CaseRows");
    caseRows_->setAutoFillBackground(true);
    caseRows_->setBackgroundRole(QPalette::Base);
    const int n = static_cast<int>(state_.Cases.size());
    const int rowHeight = Px(kRowTwips);
    for (int k = 1; k <= n; ++k) {
        const LoadCombinationsForm::CaseRow& row = state_.Cases[static_cast<std::size_t>(k - 1)];
        auto* box = new QCheckBox(Q(row.caption), caseRows_);
        box->setObjectName(QStringLiteral("LoadCaseBox(%1)").arg(k - 1));
        box->setGeometry(4, RowTop(k), 200, rowHeight);
        auto* factor = new QLineEdit(caseRows_);
        factor->setObjectName(QStringLiteral("Factor(%1)").arg(k - 1));
        factor->setFrame(false);
        factor->setAlignment(Qt::AlignRight);
        factor->setGeometry(210, RowTop(k), kFactorWidth, rowHeight);
        factor->setTextMargins(0, 0, 0, 0);
        box->setEnabled(row.enabled);
        factor->setEnabled(row.enabled);
        SelectAllOnFocus(factor);
        LoadCaseBox.push_back(box);
        Factor.push_back(factor);
    }
    // Width is 210 + 80 + 8 = 298 px. Height is at least the five-row area and grows with the
    // cases: 7 cases give RowTop(8) = 107 px, so the area scrolls, while 3 cases give 47 px and
    // the 77 px minimum holds.
    caseRows_->setFixedSize(210 + kFactorWidth + 8,
                            std::max(AreaHeight(), RowTop(n + 1)));  // rows built once
    Picture1->setWidget(caseRows_);
    // Sized for the content plus the vertical bar and frame, so the bar never covers the factor
    // column and exactly five rows show.
    const int scrollWidth = Picture1->verticalScrollBar()->sizeHint().width();
    Picture1->setFixedSize(caseRows_->width() + scrollWidth + 2 * Picture1->frameWidth(),
                           AreaHeight() + 2 * Picture1->frameWidth());

    Command1 = new QPushButton(QStringLiteral("&Add"), this);
    Command1->setObjectName("Command1");
    DeleteCmd = new QPushButton(QStringLiteral("&Remove"), this);
    DeleteCmd->setObjectName("DeleteCmd");
    Command4 = new QPushButton(QStringLiteral("OK"), this);
    Command4->setObjectName("Command4");
    Command4->setDefault(true);
    Command5 = new QPushButton(QStringLiteral("Cancel"), this);
    Command5->setObjectName("Command5");
}

void LoadCombinations::LayOut() {
    auto* heads = new QHBoxLayout;
    heads->addWidget(new QLabel(QStringLiteral("Load Cases"), this));
    heads->addStretch(1);
    heads->addWidget(new QLabel(QStringLiteral("Load Factors"), this));
    heads->addSpacing(Picture1->verticalScrollBar()->sizeHint().width() + 8);
    auto* left = new QVBoxLayout;
    left->addWidget(Caption(this, QStringLiteral("Combination &Name :"), Combo1));
    left->addWidget(Combo1);
    left->addWidget(EnabledBox);
    left->addLayout(heads);
    left->addWidget(Picture1);
    left->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command4);
    buttons->addWidget(Command5);
    buttons->addSpacing(12);
    buttons->addWidget(Command1);
    buttons->addWidget(DeleteCmd);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Stores follow the user's own signals only: showing a combination stores nothing.
void LoadCombinations::Connect() {
    // activated comes only from the user's pick; the index is stored 1-based before the rows are
    // refreshed.
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        state_.CurrentIndex = index + 1;
        ShowCombination(index + 1);
    });
    // textEdited fires only for typing, not for setEditText or setItemText, so programmatic
    // changes never rename.
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, &LoadCombinations::Rename);
    // The grey look follows the box at once; the form records the flag for the shown combination.
    connect(EnabledBox, &QCheckBox::clicked, this, [this](bool on) {
        ApplyEnabledLook();
        LoadCombinationsForm::SetEnabled(state_, on);
    });
    for (std::size_t i = 0; i < LoadCaseBox.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        connect(LoadCaseBox[i], &QCheckBox::clicked, this,
                [this, k](bool on) { LoadCombinationsForm::SetIncluded(state_, k, on); });
        connect(Factor[i], &QLineEdit::textEdited, this, [this, k](const QString& text) {
            LoadCombinationsForm::SetFactor(state_, k, S(text));
        });
    }
    connect(Command1, &QPushButton::clicked, this, &LoadCombinations::Add);
    connect(DeleteCmd, &QPushButton::clicked, this, &LoadCombinations::Remove);
    connect(Command4, &QPushButton::clicked, this, &LoadCombinations::Ok);
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);
}

void LoadCombinations::ShowCombination(int i) {
    const CombClass& comb = state_.CombList.at(static_cast<std::size_t>(i - 1));
    // Keeps setCurrentIndex from raising Combo1's signals. The rows need no blocking, since
    // setChecked and setText emit neither clicked nor textEdited.
    const QSignalBlocker ready(Combo1);
    Combo1->setCurrentIndex(i - 1);
    SetRowsVisible(true);
    EnabledBox->setChecked(comb.Enabled);
    // Only rows covered by both the widgets and the combination's factor list are filled.
    for (std::size_t k = 0; k < LoadCaseBox.size() && k < comb.CaseFactors.size(); ++k) {
        LoadCaseBox[k]->setChecked(comb.CaseIncluded[k]);
        Factor[k]->setText(Q(FactorDisplay(comb.CaseFactors[k])));
        // Puts the cursor at the start so the beginning of a long factor shows in the 80 px field.
        Factor[k]->setCursorPosition(0);
    }
    ApplyEnabledLook();
}

// Grey and deaf while the combination is off.
void LoadCombinations::ApplyEnabledLook() {
    const bool on = EnabledBox->isChecked();
    // Starts from the application palette each time, so switching back on restores the normal
    // colours.
    QPalette look = QApplication::palette(caseRows_);
    if (!on)
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            look.setColor(role, kGrey);
    caseRows_->setPalette(look);
    // Disabling the container disables every row in it, whatever each row's own state.
    caseRows_->setEnabled(on);
}

void LoadCombinations::SetRowsVisible(bool visible) {
    for (std::size_t k = 0; k < LoadCaseBox.size(); ++k) {
        LoadCaseBox[k]->setVisible(visible);
        Factor[k]->setVisible(visible);
    }
}

// Typing in the name field renames the combination shown and its entry.
void LoadCombinations::Rename(const QString& typed) {
    const int i = state_.CurrentIndex;
    // With no combination shown, typing only changes the edit text and nothing is stored.
    if (i < 1) return;
    LoadCombinationsForm::Rename(state_, S(typed));
    QLineEdit* edit = Combo1->lineEdit();
    // The cursor is saved because rewriting the current item's text can move it; the typed text
    // and cursor are restored below.
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker ready(Combo1);
        Combo1->setItemText(i - 1, typed);
    }
    if (edit->text() != typed) edit->setText(typed);
    edit->setCursorPosition(cursor);
}

void LoadCombinations::Add() {
    DeleteCmd->setEnabled(true);
    // The project is marked edited before the name is asked, so a cancelled name still leaves the
    // mark.
    CommitProjectEdit();
    const std::string name = CombinationName::Display(this);
    if (name.empty()) return;
    // A refusal shows the form's message and leaves the list and the combo unchanged.
    if (const FormCheck fault = LoadCombinationsForm::Add(state_, name))
        return ShowFault(this, *fault);
    {
        const QSignalBlocker ready(Combo1);
        Combo1->addItem(Q(name));
    }
    ShowCombination(state_.CurrentIndex);
}

void LoadCombinations::Remove() {
    // Read before the form's Remove can change it; the combo item at this position is the one
    // dropped below.
    const int shown = state_.CurrentIndex;
    const std::string text = S(Combo1->currentText());
    if (const FormCheck fault = LoadCombinationsForm::Remove(state_, text)) {
        // last holds when a combination is shown, its name is not blank and fewer than two remain;
        // Remove then stays disabled until Add.
        const bool last = shown >= 1 && !Trim(text).empty() && state_.CombList.size() < 2;
        if (last) DeleteCmd->setEnabled(false);  // until Add
        return ShowFault(this, *fault);
    }
    const QSignalBlocker ready(Combo1);
    Combo1->removeItem(shown - 1);
    // After a removal nothing is current: the name box is cleared and the rows hidden until a
    // combination is picked or added.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    SetRowsVisible(false);
}

void LoadCombinations::Ok() {
    // On a fault the callback makes the record it names current and shows it, so the user lands on
    // the combination at fault.
    if (const FormCheck fault = LoadCombinationsForm::Validate(state_))
        return ShowFault(this, *fault, [this](int record) {
            state_.CurrentIndex = record;
            ShowCombination(record);
        });
    // On failure the book is as it was.
    if (!WriteOrShowError([&] { LoadCombinationsForm::Store(project_, state_); })) return;
    accept();
}

void LoadCombinations::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) return ShowHelp(help::LoadCombinations);
    QDialog::keyPressEvent(event);
}

}  // namespace fundara::ui
