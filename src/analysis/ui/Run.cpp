/*
 * Builds the modal analysis dialog and serves as the RunProgress that RunAnalysis reports to. The
 * dialog has thirteen read-only step boxes under three headings, beside Start, Pause, Cancel and
 * Help. Start calls RunAnalysis on the GUI thread. The run calls MarkStep and Yield, which pump
 * the event loop, so button clicks are handled in the middle of a run. Three flags are shared by
 * the handlers and the run: running_, paused_ and cancelled_. Pause makes MarkStep and Yield wait
 * inside processEvents, and Cancel during a run only sets cancelled_, which the run reads through
 * CancelRequested.
 */
#include "analysis/ui/Run.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbook/common/HelpContext.h"
#include "workbook/common/ProgramState.h"

namespace fundara::ui {

namespace {

// Indexed by step number. The constructor takes index ranges of this array for its groups, so the
// order here is the order of ticks in the dialog.
const char* const kStepCaptions[kRunStepCount] = {
    "Generating Nodes",
    "Generating Elements",
    "Generating Soil Springs",
    "Generating Loads",
    "Calculating Bandwidth",
    "Calculating Stiffness",
    "Applying Boundary Conditions",
    "Solving Equations",
    "Calculating Displacements",
    "Calculating Forces",
    "Calculating Reactions",
    "ACI Rururur Analysis",
    "Writing Results",
};

// A step of the list: shows the run's progress and nothing the user does changes it.
class StepBox : public QCheckBox {
public:
    StepBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
        // The keyboard focus stays on the buttons, so Tab and Space never land on a step.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // No point counts as a hit, so mouse clicks never toggle a step; only setChecked from MarkStep
    // and ResetSteps changes it.
    bool hitButton(const QPoint&) const override { return false; }
};

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    // With auto-default off, Enter goes only to the button given setDefault (Start), not to
    // whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

Run::Run(QWidget* parent) : QDialog(parent) {
    setObjectName("Run");
    setWindowTitle(QStringLiteral("Analysis"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Analysis Status"), this);
    Frame1->setObjectName("Frame1");
    auto* steps = new QVBoxLayout(Frame1);
    steps->setSpacing(2);
    // Each group is a heading plus an inclusive range of step indices: 0–5, 6–11 and 12–12
    // together cover all thirteen steps exactly once.
    const struct {
        QLabel** label;
        const char* name;
        const char* caption;
        int first, last;
    } groups[] = {
        {&Label1, "Label1", "Building Model", 0, 5},
        {&Label2, "Label2", "Solving Problem", 6, 11},
        {&Label3, "Label3", "Report", 12, 12},
    };
    for (const auto& g : groups) {
        *g.label = new QLabel(QString::fromUtf8(g.caption), Frame1);
        (*g.label)->setObjectName(g.name);
        // Every group except the first gets a gap above its heading.
        if (g.first > 0) steps->addSpacing(6);
        steps->addWidget(*g.label);
        for (int k = g.first; k <= g.last; ++k) {
            auto* box = new StepBox(QString::fromUtf8(kStepCaptions[k]), Frame1);
            // Steps are named Check1(0) to Check1(12), matching their index in Check1.
            box->setObjectName(QStringLiteral("Check1(%1)").arg(k));
            Check1[static_cast<std::size_t>(k)] = box;
            steps->addWidget(box);
        }
    }
    for (QLabel* label : {Label1, Label2, Label3}) {
        QFont f = label->font();
        f.setUnderline(true);
        label->setFont(f);
    }

    StartCmd = Button(this, "StartCmd", "Start");
    StopCmd = Button(this, "StopCmd", "Pause");
    CancelCmd = Button(this, "CancelCmd", "Cancel");
    HelpCmd = Button(this, "HelpCmd", "Help");
    StartCmd->setDefault(true);  // Enter starts the run
    // Clicks reach the private handlers through lambdas, because the handlers are not slots.
    connect(StartCmd, &QPushButton::clicked, this, [this] { StartCmd_Click(); });
    connect(StopCmd, &QPushButton::clicked, this, [this] { StopCmd_Click(); });
    connect(CancelCmd, &QPushButton::clicked, this, [this] { CancelCmd_Click(); });
    connect(HelpCmd, &QPushButton::clicked, this, [this] { HelpCmd_Click(); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {StartCmd, StopCmd, CancelCmd, HelpCmd}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    // Room for a bold step and for "Continue", so that the dialog keeps its size during a run.
    for (int k = 0; k < kRunStepCount; ++k) SetBold(k, true);
    // Measured while every step is bold, this is the widest the frame can need, so bolding a step
    // during a run never widens it.
    Frame1->setMinimumWidth(Frame1->sizeHint().width());
    for (int k = 0; k < kRunStepCount; ++k) SetBold(k, false);
    // The same measuring trick for the button: it sizes itself for the longer caption "Continue",
    // then goes back to "Pause".
    StopCmd->setText(QStringLiteral("Continue"));
    const int buttonWidth = StopCmd->sizeHint().width();
    StopCmd->setText(QStringLiteral("Pause"));
    // All four buttons get the width of "Continue", so the button column stays aligned and never
    // resizes.
    for (QPushButton* b : {StartCmd, StopCmd, CancelCmd, HelpCmd}) b->setMinimumWidth(buttonWidth);
    // Fixes the dialog at its layout's size hint; with the minimums set above, the size is already
    // the largest the run will need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Run::Display() {
    // Clears flags left over from an earlier showing. exec then blocks until done() is called from
    // Start's or Cancel's handler.
    running_ = cancelled_ = paused_ = false;
    ResetSteps();
    StartCmd->setEnabled(true);
    StopCmd->setEnabled(false);
    StopCmd->setText(QStringLiteral("Pause"));
    StartCmd->setFocus();
    exec();
}

void Run::SetBold(int step, bool bold) {
    QCheckBox* box = Check1[static_cast<std::size_t>(step)];
    // Copies the font, changes the weight and sets it back, since the setter replaces the box's
    // whole font.
    QFont f = box->font();
    f.setBold(bold);
    box->setFont(f);
}

void Run::MarkStep(int step) {
    if (step < 0 || step >= kRunStepCount) return;
    // Only the previous step loses its bold, so steps are expected in increasing order.
    // Out-of-range steps are ignored above.
    if (step > 0) SetBold(step - 1, false);
    Check1[static_cast<std::size_t>(step)]->setChecked(true);
    SetBold(step, true);
    emit stepMarked(step);
    // Paints the tick and handles pending clicks. Restarting the timer then spares Yield a second
    // pump for the next 40 ms.
    QCoreApplication::processEvents();
    sinceEvents_.restart();
    // Paused: the run waits here, the window stays alive, until Continue or Cancel.
    while (paused_ && !cancelled_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Run::Yield() {
    // The events every few hundredths of a second: enough for Pause, Cancel and painting.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < 40 && !paused_) return;
    sinceEvents_.restart();
    QCoreApplication::processEvents();
    while (paused_ && !cancelled_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Run::ResetSteps() {
    for (int k = 0; k < kRunStepCount; ++k) {
        Check1[static_cast<std::size_t>(k)]->setChecked(false);
        SetBold(k, false);
    }
}

// The run polls this. It is set only by Cancel or Escape during a run, and cleared by Start and
// Display.
bool Run::CancelRequested() { return cancelled_; }

void Run::StartCmd_Click() {
    // RunAnalysis runs inside this handler and pumps events, so this guard keeps a second Start
    // from nesting a run.
    if (running_) return;
    running_ = true;
    cancelled_ = paused_ = false;
    StartCmd->setEnabled(false);
    StopCmd->setEnabled(true);
    // Failed is what remains if RunAnalysis never returns a value.
    RunOutcome outcome = RunOutcome::Failed;
    try {
        outcome = RunAnalysis(*this);
    } catch (...) {  // a programming error goes on to the event boundary; Cancel still closes
        // Flags are cleared before rethrowing so that a later Cancel takes the not-running path
        // and closes the dialog.
        running_ = paused_ = false;
        StopCmd->setEnabled(false);
        StopCmd->setText(QStringLiteral("Pause"));
        throw;
    }
    running_ = paused_ = false;
    StopCmd->setText(QStringLiteral("Pause"));
    // The dialog stays open with Start and Pause disabled, so Cancel is the only way out.
    if (outcome == RunOutcome::LoadsOutOfBounds || outcome == RunOutcome::NoActiveCombination) {
        // Stopped: nothing to pause or start again; Cancel closes.
        StopCmd->setEnabled(false);
        return;
    }
    // Only Succeeded accepts; every other outcome rejects. Either way exec in Display returns.
    QDialog::done(outcome == RunOutcome::Succeeded ? QDialog::Accepted : QDialog::Rejected);
}

void Run::StopCmd_Click() {
    // Ignored when idle. While running, it flips paused_, and the wait loops in MarkStep and Yield
    // see the change on their next event.
    if (!running_) return;
    paused_ = !paused_;
    StopCmd->setText(paused_ ? QStringLiteral("Continue") : QStringLiteral("Pause"));
}

void Run::CancelCmd_Click() {
    // The wait loops also test cancelled_, so Cancel releases a paused run as well.
    if (running_) {
        // The run stops at its next step and the dialog closes once it has unwound.
        cancelled_ = true;
        return;
    }
    // Closing without a run leaves no valid results.
    programState().ResultsValid = false;
    QDialog::done(QDialog::Rejected);
}

void Run::HelpCmd_Click() { ShowHelp(help::Run); }

// Escape and the close box go through Cancel, so a running analysis is never closed out from under
// RunAnalysis.
void Run::reject() { CancelCmd_Click(); }

}  // namespace fundara::ui
