// The analysis dialog on the template project, offscreen: its controls, a run to the end, pause
// and continue, cancel, Escape, Help during a run, the stopped states and the step boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/ModelFixture.h"
#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "analysis/ui/Run.h"
#include "support/QtDialogs.h"
#include "support/QtInput.h"
#include "workbook/common/ProgramState.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// Counts GenerateReport calls into the fixture's generated: a finished run leaves 1, a cancelled
// or stopped one leaves 0.
class CountingReport : public RunReport {
public:
    explicit CountingReport(int& generated) : generated_(generated) {}
    void GenerateReport(std::shared_ptr<feEngine>) override { ++generated_; }
    void UpdateReport(std::shared_ptr<feEngine>) override {}

private:
    int& generated_;
};

class RunDialog : public ModelTest {
protected:
    RunDialog() {
        // The report is replaced before the dialog can run, and the destructor removes it again.
        setRunReport(std::make_unique<CountingReport>(generated));
        // Starts true so each test can show that a cancel or a stop clears it.
        programState().ResultsValid = true;  // a previous run's
        // Every step mark is appended before the hook runs, so inside a hook marks.size() already
        // counts the current mark. The first mark of step 7 gives 8, and a full run gives 22.
        QObject::connect(&dialog, &ui::Run::stepMarked, [this](int step) {
            marks.push_back(step);
            if (onMark) onMark(step);
        });
    }
    ~RunDialog() override {
        setRunReport(nullptr);
        programState().ResultsValid = false;
    }

    QPushButton* Button(const char* name) { return Child<QPushButton>(dialog, name); }
    // Check1(0) .. Check1(12).
    std::vector<QCheckBox*> Steps() {
        std::vector<QCheckBox*> steps;
        for (int k = 0; k < 13; ++k)
            steps.push_back(
                Child<QCheckBox>(dialog, QStringLiteral("Check1(%1)").arg(k).toLatin1()));
        return steps;
    }
    // Indexes of the checked boxes, in ascending order; Bold does the same for bold captions.
    std::vector<int> Ticked() {
        std::vector<int> t;
        const std::vector<QCheckBox*> steps = Steps();
        for (int k = 0; k < 13; ++k)
            if (steps[static_cast<std::size_t>(k)]->isChecked()) t.push_back(k);
        return t;
    }
    std::vector<int> Bold() {
        std::vector<int> t;
        const std::vector<QCheckBox*> steps = Steps();
        for (int k = 0; k < 13; ++k)
            if (steps[static_cast<std::size_t>(k)]->font().bold()) t.push_back(k);
        return t;
    }
    // Acts at the n-th mark of the step (1 = first).
    void AtMark(int step, int occurrence, std::function<void()> action) {
        // seen is captured by value in a mutable closure, so only marks of this step count toward
        // occurrence.
        onMark = [this, step, occurrence, action, seen = 0](int s) mutable {
            if (s == step && ++seen == occurrence) {
                // Copied first because clearing onMark destroys this closure along with its
                // captured action; the copy keeps the action alive while it runs.
                const std::function<void()> act = action;
                onMark = nullptr;  // destroys this closure
                act();
            }
        };
    }
    // Runs the action once the event loop is idle again (inside a pause, say).
    static void Later(std::function<void()> action) { QTimer::singleShot(20, action); }

    ui::Run dialog;
    int generated = 0;
    std::vector<int> marks;
    std::function<void(int)> onMark;
};

TEST_F(RunDialog, ControlsThenEnterRunsToTheEnd) {
    EXPECT_EQ(dialog.windowTitle(), "Analysis");
    EXPECT_EQ(Child<QGroupBox>(dialog, "Frame1")->title(), "Analysis Status");
    EXPECT_EQ(Child<QLabel>(dialog, "Label1")->text(), "Building Model");
    EXPECT_EQ(Child<QLabel>(dialog, "Label2")->text(), "Solving Problem");
    EXPECT_EQ(Child<QLabel>(dialog, "Label3")->text(), "Report");
    const std::vector<QCheckBox*> steps = Steps();
    const char* captions[] = {"Generating Nodes",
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
                              "Writing Results"};
    ASSERT_EQ(steps.size(), 13u);
    for (int k = 0; k < 13; ++k) EXPECT_EQ(steps[k]->text(), captions[k]);
    EXPECT_EQ(Button("StartCmd")->text(), "Start");
    EXPECT_EQ(Button("StopCmd")->text(), "Pause");
    EXPECT_EQ(Button("CancelCmd")->text(), "Cancel");
    EXPECT_EQ(Button("HelpCmd")->text(), "Help");

    // Each starts at the opposite of its expected value, and ticked at {-1}, so a callback that
    // never ran fails the checks.
    bool shown = false, startEnabled = false, pauseEnabled = true;
    std::vector<int> ticked = {-1};
    DuringDisplay start([&] {
        shown = dialog.isVisible() && dialog.isModal();
        startEnabled = Button("StartCmd")->isEnabled();
        pauseEnabled = Button("StopCmd")->isEnabled();
        ticked = Ticked();
        Key(&dialog, Qt::Key_Return);  // Start is the default button
    });
    // Display returns only once the dialog has closed; start.ran shows the callback ran while it
    // was shown.
    dialog.Display();
    EXPECT_TRUE(start.ran);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(startEnabled);
    EXPECT_FALSE(pauseEnabled);
    EXPECT_TRUE(ticked.empty());
    // Return alone carried the run through every step: the dialog closed itself, kept its results
    // and generated one report after 22 marks.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(programState().ResultsValid);
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(marks.size(), 22u);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Paused at the solve of the first combination: "Continue", steps 0-7 ticked, only 7 bold,
// and the run holds until Continue.
TEST_F(RunDialog, PauseHoldsTheRunUntilContinue) {
    QString caption;
    std::vector<int> ticked, bold;
    std::size_t marksWhilePaused = 0, marksAtPause = 0;
    // Pauses at the first mark of step 7 (the eighth mark), then inspects and continues from
    // inside the pause.
    AtMark(7, 1, [&] {
        Button("StopCmd")->click();
        marksAtPause = marks.size();
        Later([&] {
            caption = Button("StopCmd")->text();
            ticked = Ticked();
            bold = Bold();
            // Events are processed first so that the count taken next would include any step a
            // paused run still made.
            QApplication::processEvents();
            marksWhilePaused = marks.size();
            Button("StopCmd")->click();
        });
    });
    DuringDisplay start([&] { Button("StartCmd")->click(); });
    dialog.Display();
    EXPECT_EQ(caption, "Continue");
    EXPECT_EQ(ticked, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(bold, std::vector<int>{7});
    EXPECT_EQ(marksAtPause, 8u);
    // Equal counts show no step was marked during the pause.
    EXPECT_EQ(marksWhilePaused, 8u);
    EXPECT_EQ(marks.size(), 22u);
    EXPECT_TRUE(programState().ResultsValid);
    EXPECT_EQ(generated, 1);
}

// Cancel, Escape and the close box during a run: the run stops at its next step, the dialog
// closes without a message and without results.
TEST_F(RunDialog, CancelDuringARunClosesQuietly) {
    // With paused set, the action runs from inside a pause through Later; otherwise it runs
    // directly in the step 7 hook.
    const struct {
        const char* name;
        std::function<void()> act;
        bool paused;
    } ways[] = {
        {"Cancel while paused", [this] { Button("CancelCmd")->click(); }, true},
        {"Escape", [this] { Key(&dialog, Qt::Key_Escape); }, false},
        {"close box", [this] { dialog.close(); }, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // The dialog and counters are reused across ways, so each way starts from a full reset.
        marks.clear();
        generated = 0;
        programState().ResultsValid = true;
        AtMark(7, 1, [&] {
            if (way.paused) {
                Button("StopCmd")->click();
                Later([&] { way.act(); });
            } else {
                way.act();
            }
        });
        DuringDisplay start([&] { Button("StartCmd")->click(); });
        dialog.Display();
        EXPECT_TRUE(start.ran);
        EXPECT_FALSE(dialog.isVisible());
        // The cancel came in the hook of the eighth mark, so eight marks means no later step ran.
        EXPECT_EQ(marks.size(), 8u) << "no step after the cancel";
        EXPECT_FALSE(programState().ResultsValid);
        EXPECT_EQ(generated, 0);
        EXPECT_TRUE(platform.prompter.shown.empty());
    }
}

TEST_F(RunDialog, HelpDuringARunLetsItGoOn) {
    // Clicks Help at the first mark of step 2; the run must still reach all 22 marks and keep its
    // results.
    AtMark(2, 1, [&] { Button("HelpCmd")->click(); });
    DuringDisplay start([&] { Button("StartCmd")->click(); });
    dialog.Display();
    ASSERT_EQ(platform.help.calls.size(), 1u);
    // Help must be called once, with 19 as the second value of that call.
    EXPECT_EQ(platform.help.calls[0].second, 19);
    EXPECT_EQ(marks.size(), 22u);
    EXPECT_TRUE(programState().ResultsValid);
}

// The two stopped states: the dialog stays open with nothing to start or pause until Cancel.
TEST_F(RunDialog, StoppedRunWaitsForCancel) {
    const struct {
        const char* name;
        const char* sheet;
        int row, col;
        const char* entry;
        std::string box;
    } stops[] = {
        {"all combinations inactive", "Combinations", 2, 2, "FALSE",
         "There are no active LOAD COMBINATIONS with Active LOAD CASES to be proccessed. Analysis "
         "stopped."},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.name);
        // The template is reloaded for each stop; a Combinations stop also sets row 2, column 3 to
        // FALSE, so both flags edited there are FALSE.
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        Book& p = project();
        p.SetSheetCellEntry(p.SheetIndex(stop.sheet), stop.row, stop.col, stop.entry);
        if (std::string(stop.sheet) == "Combinations")
            p.SetSheetCellEntry(p.SheetIndex("Combinations"), 2, 3, "FALSE");
        platform.prompter.shown.clear();
        programState().ResultsValid = true;
        bool open = false, startEnabled = true, pauseEnabled = true;
        DuringDisplay start([&] {
            // Start returns with the dialog open and both Start and Pause disabled; only Cancel
            // closes it.
            Button("StartCmd")->click();
            open = dialog.isVisible();
            startEnabled = Button("StartCmd")->isEnabled();
            pauseEnabled = Button("StopCmd")->isEnabled();
            Button("CancelCmd")->click();
        });
        dialog.Display();
        EXPECT_TRUE(open);
        EXPECT_FALSE(startEnabled);
        EXPECT_FALSE(pauseEnabled);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(programState().ResultsValid);
        // The stop must have shown exactly one message, with the stop's text.
        ASSERT_EQ(platform.prompter.shown.size(), 1u);
        EXPECT_EQ(platform.prompter.shown[0].text, stop.box);
    }
}

// A programming error leaves the run for the event boundary; the dialog is then stopped, and
// Cancel closes it.
TEST_F(RunDialog, AProgrammingErrorLeavesTheDialogToCancel) {
    // Throws from GenerateReport, so the failure comes at the report stage after the solve has
    // finished.
    class FailingReport : public RunReport {
        void GenerateReport(std::shared_ptr<feEngine>) override {
            throw std::logic_error("a section indexed past its table");
        }
        void UpdateReport(std::shared_ptr<feEngine>) override {}
    };
    setRunReport(std::make_unique<FailingReport>());
    bool thrown = false, startEnabled = true, pauseEnabled = true;
    DuringDisplay start([&] {
        try {
            // The button's signal: its click() would unwind through the button's own code.
            emit Button("StartCmd")->clicked();
        } catch (const std::logic_error&) {
            thrown = true;
        }
        // After the exception, Start and Pause stay disabled and no message is shown; Cancel
        // closes the dialog and clears the results.
        startEnabled = Button("StartCmd")->isEnabled();
        pauseEnabled = Button("StopCmd")->isEnabled();
        Button("CancelCmd")->click();
    });
    dialog.Display();
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(startEnabled);
    EXPECT_FALSE(pauseEnabled);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(programState().ResultsValid);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Cancel before Start closes the dialog, clears the results the constructor marked valid, and
// leaves marks empty.
TEST_F(RunDialog, CancelWithoutARunClosesAtOnce) {
    DuringDisplay cancel([&] { Button("CancelCmd")->click(); });
    dialog.Display();
    EXPECT_TRUE(cancel.ran);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(programState().ResultsValid);
    EXPECT_TRUE(marks.empty());
}

// Nothing the user does with the mouse changes a step box, idle or during a pause.
TEST_F(RunDialog, StepBoxesShowProgressOnly) {
    // Sends a move, a press and a release at the box's centre through sendEvent, which delivers
    // each event synchronously.
    auto clickAndMove = [](QCheckBox* box) {
        const QPointF at = QPointF(box->rect().center());
        QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
    };
    // idle starts non-empty so that a callback that never ran fails the empty check.
    std::vector<int> idle = {-1}, paused;
    AtMark(7, 1, [&] {
        Button("StopCmd")->click();
        Later([&] {
            // Clicking every box inside the pause must leave exactly steps 0 to 7 ticked.
            for (QCheckBox* b : Steps()) clickAndMove(b);
            paused = Ticked();
            Button("StopCmd")->click();
        });
    });
    DuringDisplay start([&] {
        for (QCheckBox* b : Steps()) clickAndMove(b);
        idle = Ticked();
        Button("StartCmd")->click();
    });
    dialog.Display();
    EXPECT_TRUE(idle.empty());
    EXPECT_EQ(paused, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(programState().ResultsValid);
}

}  // namespace
