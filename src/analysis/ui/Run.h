#pragma once
// The analysis dialog: starts a run of the current project and shows its thirteen steps; Pause
// holds the run at its next step until Continue, Cancel stops it there. The run stays on this
// thread: every step lets the window's events run (MarkStep), which is where Pause, Cancel and
// Help act.
#include <QDialog>
#include <QElapsedTimer>
#include <array>

#include "analysis/AnalysisRun.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace fundara::ui {

class Run : public QDialog, public RunProgress {
    Q_OBJECT
public:
    explicit Run(QWidget* parent = nullptr);

    // Shows the dialog modally, idle: no step ticked, Start enabled, Pause disabled. Returns
    // when it closes: after a run that succeeded (ResultsValid set), failed or was cancelled,
    // or on Cancel.
    void Display();

    // The progress of the run: ticks the step (bold while current) and lets events run; while
    // paused it waits here for Continue or Cancel.
    void MarkStep(int step) override;
    void ResetSteps() override;
    bool CancelRequested() override;
    void Yield() override;

signals:
    // After a step was ticked, before the window's events run.
    void stepMarked(int step);

protected:
    // Escape and the close box act as Cancel.
    void reject() override;

private:
    void StartCmd_Click();
    void StopCmd_Click();
    void CancelCmd_Click();
    void HelpCmd_Click();
    void SetBold(int step, bool bold);

    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    std::array<QCheckBox*, kRunStepCount> Check1{};
    QPushButton* StartCmd;
    QPushButton* StopCmd;
    QPushButton* CancelCmd;
    QPushButton* HelpCmd;

    bool running_ = false;
    bool cancelled_ = false;
    bool paused_ = false;
    QElapsedTimer sinceEvents_;  // since the window last processed its events
};

}  // namespace fundara::ui
