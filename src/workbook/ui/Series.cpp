#include "workbook/ui/Series.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"
#include "workbook/ui/FormRoutines.h"

namespace fundara::ui {

Series::Series(QWidget* grid, QWidget* parent)
    : QDialog(parent ? parent
              : grid ? grid->window()
                     : nullptr),
      grid_(grid) {
    setObjectName("Series");
    setWindowTitle(QStringLiteral("Series"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Series in"), this);
    frame->setObjectName("Frame1");
    const char* captions[] = {"&Rows", "&Columns"};
    auto* options = new QVBoxLayout(frame);
    for (int i = 0; i < 2; ++i) {
        SeriesIn[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        SeriesIn[i]->setObjectName(QStringLiteral("SeriesIn(%1)").arg(i));
        options->addWidget(SeriesIn[i]);
    }
    Step = new QLineEdit(this);
    Step->setObjectName("Step");
    StopVal = new QLineEdit(this);
    StopVal->setObjectName("StopVal");
    SelectAllOnFocus(Step);
    SelectAllOnFocus(StopVal);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Step Value :"), Step);
    fields->addRow(QStringLiteral("St&op Value :"), StopVal);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName("Command2");
    Command3 = new QPushButton(QStringLiteral("Help"), this);  // no action
    Command3->setObjectName("Command3");
    Command3->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(frame);
    left->addLayout(fields);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Series::Ok);
    connect(Command2, &QPushButton::clicked, this, &Series::reject);
    Show(SeriesForm::Design());
}

void Series::Show(const SeriesForm::State& state) {
    const QSignalBlocker b0(SeriesIn[0]), b1(SeriesIn[1]), bs(Step), bv(StopVal);
    SeriesIn[state.direction == SeriesInRows ? 0 : 1]->setChecked(true);
    Step->setText(QString::fromStdString(state.step));
    StopVal->setText(QString::fromStdString(state.stop));
}

SeriesForm::State Series::Read() const {
    return {SeriesIn[0]->isChecked() ? SeriesInRows : SeriesInColumns, Step->text().toStdString(),
            StopVal->text().toStdString()};
}

SeriesAnswer Series::ShowModal() {
    Show(SeriesForm::Design());
    Step->setFocus();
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
    if (const FormCheck fault = SeriesForm::Validate(Read())) {
        ShowFault(this, *fault);
        return;
    }
    programState().SeriesAccepted = true;
    accept();
}

void Series::reject() {
    programState().SeriesAccepted = false;
    QDialog::reject();
}

}  // namespace fundara::ui
