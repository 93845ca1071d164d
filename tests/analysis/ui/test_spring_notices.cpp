/*
 * Checks the two spring notice forms: the tension warning with its texts and closing, the
 * unstable-model notice and its combination label, and both driven by the engine. QtSpringNotices
 * owns one form of each kind. SpringsRemoved shows the tension form unless its check box is
 * ticked, and ClearDontShowAgain unticks it. Unstable(n) shows the second form with a label built
 * from n, and while an UnstableNoticeNames object is alive that label also carries a combination
 * name. The last test installs the notices globally and polls for them while the engine solves a
 * five-node beam.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "analysis/engine/feEngine.h"
#include "analysis/ui/SpringNoticeForms.h"
#include "analysis/ui/frmSpring.h"
#include "support/QtDialogs.h"
#include "workbook/common/NumberText.h"

using namespace fundara;
using namespace fundara::ui;
using test::Child;
using test::DuringDisplay;
using test::PressEscape;

TEST(SpringNotices, TensionNoticeTextsAndClose) {
    frmSpring form;
    auto* close = Child<QPushButton>(form, "CmdClose");
    ASSERT_TRUE(close);
    EXPECT_EQ(form.windowTitle(), "Warning");
    EXPECT_EQ(Child<QLabel>(form, "Label1")->text().toStdString(),
              "Spring(s) in tension will be removed. Analysis will  restart to account for this "
              "condition. This can cause instability if all the springs are removed and no "
              "additional supports are provided.");
    EXPECT_EQ(Child<QCheckBox>(form, "Check1")->text(),
              "Click check box to avoid displaying this warning again.");
    EXPECT_EQ(close->text(), "Close");
    // The Picture label must carry a pixmap.
    EXPECT_FALSE(Child<QLabel>(form, "Picture")->pixmap().isNull());

    bool visible = false;
    // visible is read while the form is shown; Close then hides it.
    DuringDisplay clickClose([&] {
        visible = form.isVisible() && form.isModal();
        close->click();
    });
    form.Display();
    EXPECT_TRUE(clickClose.ran);
    EXPECT_TRUE(visible);
    EXPECT_FALSE(form.isVisible());

    // Escape on the Close button closes the notice too.
    DuringDisplay escape([&] { PressEscape(close); });
    form.Display();
    EXPECT_TRUE(escape.ran);
    EXPECT_FALSE(form.isVisible());
}

TEST(SpringNotices, CheckBoxSuppressesUntilCleared) {
    QtSpringNotices notices;
    frmSpring& form = notices.Spring();
    auto* check = Child<QCheckBox>(form, "Check1");
    auto* close = Child<QPushButton>(form, "CmdClose");
    ASSERT_TRUE(check && close);
    {
        DuringDisplay tick([&] {
            check->setChecked(true);
            close->click();
        });
        // The box is ticked while the form is shown, so the second SpringsRemoved must return
        // without showing it (shown.ran stays false).
        notices.SpringsRemoved();
        EXPECT_TRUE(tick.ran);
    }
    {
        DuringDisplay shown([&] { close->click(); });
        notices.SpringsRemoved();  // ticked: returns without showing
        EXPECT_FALSE(shown.ran);
        EXPECT_TRUE(check->isChecked());
    }
    // Unticks the box, so the next SpringsRemoved shows the form again.
    notices.ClearDontShowAgain();
    EXPECT_FALSE(check->isChecked());
    DuringDisplay shown([&] { close->click(); });
    notices.SpringsRemoved();
    EXPECT_TRUE(shown.ran);
}

TEST(SpringNotices, UnstableNotice) {
    QtSpringNotices notices;
    frmSpring2& form = notices.Spring2();
    EXPECT_EQ(form.windowTitle(), "Model Error");
    EXPECT_EQ(Child<QLabel>(form, "Label1")->text(),
              "All Springs were removed. Rururur is unstable.");
    EXPECT_EQ(Child<QPushButton>(form, "CmdClose")->text(), "Close");
    EXPECT_FALSE(Child<QLabel>(form, "Picture")->pixmap().isNull());
    QString label2;
    DuringDisplay escape([&] {
        label2 = Child<QLabel>(form, "Label2")->text();
        PressEscape(&form);
    });
    // With no UnstableNoticeNames alive, Unstable(3) labels the analysis by its number only.
    notices.Unstable(3);
    EXPECT_TRUE(escape.ran);
    EXPECT_EQ(label2, "Load Combination No : 3");
    EXPECT_FALSE(form.isVisible());
}

// Within a run that names its analyses the notice names the combination, and an analysis of
// the unfactored pass (after the factored ones) as that combination unfactored.
TEST(SpringNotices, UnstableNoticeNamesTheCombination) {
    QtSpringNotices notices;
    frmSpring2& form = notices.Spring2();
    auto shownFor = [&](std::int32_t analysis) {
        QString label2;
        DuringDisplay close([&] {
            label2 = Child<QLabel>(form, "Label2")->text();
            Child<QPushButton>(form, "CmdClose")->click();
        });
        notices.Unstable(analysis);
        EXPECT_TRUE(close.ran);
        return label2.toStdString();
    };
    {
        // Alive only inside this block. With three names, analysis 2 gets the second name;
        // analysis 6 exceeds the three factored analyses, so 6 - 3 = 3 gives DLWLU, unfactored; 7
        // is beyond both passes and gets no name. After the block, 6 is a bare number again.
        const UnstableNoticeNames names({"DLLL", "DLLLWLD", "DLWLU"});
        EXPECT_EQ(shownFor(2), "Load Combination No : 2 (DLLLWLD)");
        EXPECT_EQ(shownFor(6), "Load Combination No : 3 (DLWLU), unfactored");
        EXPECT_EQ(shownFor(7), "Load Combination No : 7");  // no such analysis in the run
    }
    EXPECT_EQ(shownFor(6), "Load Combination No : 6");
}

// Through the engine: a strip lifted everywhere shows the tension notice, then the unstable
// notice with the analysis index; StartEngine clears the check box.
TEST(SpringNotices, EngineShowsTheForms) {
    // Ownership passes to setSpringNotices; the raw pointer is kept to reach the forms, and
    // setSpringNotices(nullptr) removes them at the end.
    auto owned = std::make_unique<QtSpringNotices>();
    QtSpringNotices* notices = owned.get();
    setSpringNotices(std::move(owned));
    auto* check = Child<QCheckBox>(notices->Spring(), "Check1");
    ASSERT_TRUE(check);
    // Ticked before StartEngine, which must untick it.
    check->setChecked(true);

    feEngine e;
    e.StartEngine();
    EXPECT_FALSE(check->isChecked());
    e.ModulusOfElasticity(518400);
    e.MemberType("BEAM");
    e.GenerateSprings(true);
    e.AllowTension(true);
    std::string nodes, springs, restraints, areas, loads, eq;
    // Five nodes 2.5 apart (0 to 10), each with the spring value 400 in its second column and no
    // restraints; only node 3 carries a load, 20 in its second column.
    for (int k = 1; k <= 5; ++k) {
        nodes += NumToText(k) + "\t" + NumToText(2.5 * (k - 1)) + "\t0\r";
        springs += "0\t400\t0\r";
        restraints += "FALSE\tFALSE\tFALSE\r";
        areas += "4\r";
        loads += k == 3 ? "0\t20\t0\r" : "0\t0\t0\r";
    }
    for (int k = 1; k <= 8; ++k) eq += "0\t0\t0\r";
    e.Nodes(nodes);
    // Four elements join consecutive nodes, 1-2 to 4-5.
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
    // A zero-interval timer fires whenever the event loop is idle, including inside a notice that
    // SolveEquations shows; it closes each visible notice, first reading the unstable notice's
    // label.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (notices->Spring().isVisible()) {
            sawSpring = true;
            Child<QPushButton>(notices->Spring(), "CmdClose")->click();
        }
        if (notices->Spring2().isVisible()) {
            label2 = Child<QLabel>(notices->Spring2(), "Label2")->text();
            Child<QPushButton>(notices->Spring2(), "CmdClose")->click();
        }
    });
    poll.start(0);
    e.SolveEquations();
    poll.stop();
    // The solve reports no error; the label holds only the number 1 because no UnstableNoticeNames
    // is alive here.
    EXPECT_FALSE(e.Error());
    EXPECT_TRUE(sawSpring);
    EXPECT_EQ(label2, "Load Combination No : 1");
    // Removes the globally installed notices so later tests do not reach these forms.
    setSpringNotices(nullptr);
}
