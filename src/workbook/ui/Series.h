#pragma once
// "Series": asks for the direction, step and stop value of a fill series. The fill command
// (FillSeriesFromDialog) shows it through SeriesDialog; it also sets the program-wide
// SeriesAccepted.
#include <QDialog>
#include <QPointer>

#include "workbook/SeriesForm.h"
#include "workbook/SpreadFunc.h"

class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fundara::ui {

class Series : public QDialog, public SeriesDialog {
    Q_OBJECT
public:
    // grid: the view of the grid to fill, disabled while the dialog is shown (may be null).
    explicit Series(QWidget* grid = nullptr, QWidget* parent = nullptr);
    // Shows the dialog modally from its design values; the answer of OK, or not accepted.
    SeriesAnswer ShowModal() override;

    void Show(const SeriesForm::State& state);
    SeriesForm::State Read() const;

public slots:
    void reject() override;  // Cancel, the close box and Esc: not accepted

private:
    void Build();
    void LayOut();
    void Ok();

    QPointer<QWidget> grid_;
    QGroupBox* Frame1;
    QRadioButton* SeriesIn[2];  // SeriesIn(i)
    QLineEdit* Step;
    QLineEdit* StopVal;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;  // no action
    QLayout* buttonColumn_;
};

}  // namespace fundara::ui
