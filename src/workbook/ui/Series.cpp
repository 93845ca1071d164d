/*
 * Asks for a fill series' direction, step and stop value in a modal dialog and hands the answer
 * back through the SeriesDialog interface. The constructor builds the widgets, lays them out,
 * wires OK and loads the design values. ShowModal reloads those values, disables the grid view
 * while exec runs, and returns the read fields with whether the user accepted. OK, Cancel and the
 * close box each record the outcome in the program-wide SeriesAccepted flag before the dialog
 * closes.
 */
#include "workbook/ui/Series.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

// The dialog's parent is the given parent, else the grid's top window, else none.
Series::Series(QWidget* grid, QWidget* parent)
    : QDialog(parent ? parent
              : grid ? grid->window()
                     : nullptr),
      grid_(grid) {
    Build();
    LayOut();
    connect(Command1, &QPushButton::clicked, this, &Series::Ok);
    // The fields start at the design values, the same values ShowModal loads again on each
    // showing.
    Show(SeriesForm::Design());
}

void Series::Build() {
    setObjectName("Series");
    setWindowTitle(QStringLiteral("Series"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Series in"), this);
    Frame1->setObjectName("Frame1");
    const char* captions[] = {"&Rows", "&Columns"};
    for (int i = 0; i < 2; ++i) {
        SeriesIn[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame1);
        SeriesIn[i]->setObjectName(QStringLiteral("SeriesIn(%1)").arg(i));
    }
    Step = new QLineEdit(this);
    Step->setObjectName("Step");
    StopVal = new QLineEdit(this);
    StopVal->setObjectName("StopVal");
    SelectAllOnFocus(Step);
    SelectAllOnFocus(StopVal);
    buttonColumn_ = AddOkCancelHelp(this, help::None, Command1, Command2, Command3);
    // Focusing the third button does not make it the default, so Enter still goes to the default
    // button.
    Command3->setAutoDefault(false);
}

void Series::LayOut() {
    auto* options = new QVBoxLayout(Frame1);
    for (QRadioButton* option : SeriesIn) options->addWidget(option);
    auto* fields = new QGridLayout;
    AddLabelledRow(fields, 0, QStringLiteral("&Step Value :"), Step);
    AddLabelledRow(fields, 1, QStringLiteral("St&op Value :"), StopVal);
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addLayout(fields);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttonColumn_);
}

void Series::Show(const SeriesForm::State& state) {
    // The blockers stop the radio buttons and line edits from emitting signals while their values
    // are set from code.
    const QSignalBlocker b0(SeriesIn[0]), b1(SeriesIn[1]), bs(Step), bv(StopVal);
    // Any direction other than Rows checks the second button, Columns.
    SeriesIn[state.direction == SeriesDirection::Rows ? 0 : 1]->setChecked(true);
    Step->setText(Q(state.step));
    StopVal->setText(Q(state.stop));
}

SeriesForm::State Series::Read() const {
    return {SeriesIn[0]->isChecked() ? SeriesDirection::Rows : SeriesDirection::Columns,
            S(Step->text()), S(StopVal->text())};
}

SeriesAnswer Series::ShowModal() {
    Show(SeriesForm::Design());
    Step->setFocus();
    // The grid is disabled only for as long as exec runs, then re-enabled and given the focus
    // back.
    if (grid_) grid_->setEnabled(false);
    const bool accepted = exec() == QDialog::Accepted;
    if (grid_) {
        grid_->setEnabled(true);
        grid_->setFocus();
    }
    programState().SeriesAccepted = accepted;
    return SeriesForm::Answer(Read(), accepted);
}

void Series::Ok() {
    // A failed check shows the fault and leaves the dialog open with the user's entries as they
    // are.
    if (const FormCheck fault = SeriesForm::Validate(Read())) return ShowFault(this, *fault);
    programState().SeriesAccepted = true;
    accept();
}

void Series::reject() {
    programState().SeriesAccepted = false;
    QDialog::reject();
}

}  // namespace fundara::ui
