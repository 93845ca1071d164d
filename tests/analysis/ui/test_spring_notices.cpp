#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "analysis/engine/feEngine.h"
#include "analysis/ui/SpringNoticeForms.h"
#include "analysis/ui/frmSpring.h"
#include "workbook/common/NumberText.h"

using namespace fundara;
using namespace fundara::ui;

namespace {

// Runs `whileShown` on the next pass of the event loop (inside a modal Display) and reports
// whether it ran before Display returned.
class DuringDisplay {
public:
    explicit DuringDisplay(std::function<void()> whileShown) : action_(std::move(whileShown)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ran = true;
            action_();
        });
        timer_.start(0);
    }
    ~DuringDisplay() { timer_.stop(); }
    bool ran = false;

private:
    std::function<void()> action_;
    QTimer timer_;
};

void PressEscape(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

}  // namespace

TEST(SpringNotices, TensionNoticeTextsAndClose) {
    frmSpring form;
    EXPECT_EQ(form.windowTitle(), "Warning");
    EXPECT_EQ(form.Label1->text().toStdString(),
              "Spring(s) in tension will be removed. Analysis will  restart to account for this condition. "
              "This can cause instability if all the springs are removed and no additional supports are provided.");
    EXPECT_EQ(form.Check1->text(), "Click check box to avoid displaying this warning again.");
    EXPECT_EQ(form.CmdClose->text(), "Close");
    EXPECT_FALSE(form.Picture->pixmap().isNull());

    bool visible = false;
    DuringDisplay close([&] {
        visible = form.isVisible() && form.isModal();
        form.CmdClose->click();
    });
    form.Display();
    EXPECT_TRUE(close.ran);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(form.isVisible());

    // Escape on the Close button closes the notice too.
    DuringDisplay escape([&] { PressEscape(form.CmdClose); });
    form.Display();
    EXPECT_TRUE(escape.ran);
    EXPECT_FALSE(form.isVisible());
}

TEST(SpringNotices, CheckBoxSuppressesUntilCleared) {
    QtSpringNotices notices;
    frmSpring& form = notices.Spring();
    {
        DuringDisplay tick([&] {
            form.Check1->setChecked(true);
            form.CmdClose->click();
        });
        notices.SpringsRemoved();
        EXPECT_TRUE(tick.ran);
    }
    {
        DuringDisplay shown([&] { form.CmdClose->click(); });
        notices.SpringsRemoved();  // ticked: returns without showing
        EXPECT_FALSE(shown.ran);
        EXPECT_TRUE(form.Check1->isChecked());
    }
    notices.ClearDontShowAgain();
    EXPECT_FALSE(form.Check1->isChecked());
    DuringDisplay shown([&] { form.CmdClose->click(); });
    notices.SpringsRemoved();
    EXPECT_TRUE(shown.ran);
}

TEST(SpringNotices, UnstableNotice) {
    QtSpringNotices notices;
    frmSpring2& form = notices.Spring2();
    EXPECT_EQ(form.windowTitle(), "Model Error");
    EXPECT_EQ(form.Label1->text(), "All Springs were removed. Rururur is unstable.");
    EXPECT_EQ(form.CmdClose->text(), "Close");
    QString label2;
    DuringDisplay close([&] {
        label2 = form.Label2->text();
        PressEscape(&form);
    });
    notices.Unstable(3);
    EXPECT_TRUE(close.ran);
    EXPECT_EQ(label2, "Load Combination No : 3");
    EXPECT_FALSE(form.isVisible());
}

// Through the engine: a strip lifted everywhere shows the tension notice, then the unstable
// notice with the analysis index; StartEngine clears the check box.
TEST(SpringNotices, EngineShowsTheForms) {
    auto owned = std::make_unique<QtSpringNotices>();
    QtSpringNotices* notices = owned.get();
    setSpringNotices(std::move(owned));
    notices->Spring().Check1->setChecked(true);

    feEngine e;
    e.StartEngine();
    EXPECT_FALSE(notices->Spring().Check1->isChecked());
    e.ModulusOfElasticity(518400);
    e.MemberType("BEAM");
    e.GenerateSprings(true);
    e.AllowTension(true);
    std::string nodes, springs, restraints, areas, loads, eq;
    for (int k = 1; k <= 5; ++k) {
        nodes += NumToText(k) + "\t" + NumToText(2.5 * (k - 1)) + "\t0\r";
        springs += "0\t400\t0\r";
        restraints += "FALSE\tFALSE\tFALSE\r";
        areas += "4\r";
        loads += k == 3 ? "0\t20\t0\r" : "0\t0\t0\r";
    }
    for (int k = 1; k <= 8; ++k) eq += "0\t0\t0\r";
    e.Nodes(nodes);
    e.Elements("1\t1\t2\r2\t2\t3\r3\t3\t4\r4\t4\t5\r");
    e.Areas("0\r0\r0\r0\r");
    e.Inertias("1\r1\r1\r1\r");
    e.Restraints(restraints);
    e.Springs(springs);
    e.pjArea(areas);
    e.RelabelNodes();
    e.CalcBandWidth();
    e.CalcGeometryProp();
    e.CalcAllELStiff();
    e.NodalForces(loads);
    e.ElementEqForces(eq);
    e.CalcStiffMatrix();

    bool sawSpring = false;
    QString label2;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (notices->Spring().isVisible()) {
            sawSpring = true;
            notices->Spring().CmdClose->click();
        }
        if (notices->Spring2().isVisible()) {
            label2 = notices->Spring2().Label2->text();
            notices->Spring2().CmdClose->click();
        }
    });
    poll.start(0);
    e.SolveEquations();
    poll.stop();
    EXPECT_FALSE(e.Error());
    EXPECT_TRUE(sawSpring);
    EXPECT_EQ(label2, "Load Combination No : 1");
    setSpringNotices(nullptr);
}
