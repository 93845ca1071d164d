/*
 * Checks the form helpers offscreen. A ControlArray holds elements that read null once their
 * object is deleted, as the deletion of b1 shows. A null or deleted element is a gap, and every
 * array scan here stops at the first gap. The other tests cover option groups, shown pages, the
 * tri-state check conversion, window placement, focus, absolute positions and text selection. The
 * fault report is checked for its order: it makes the record current and focuses the field before
 * the message box appears.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include "support/ScriptedPlatform.h"
#include "workbook/common/Error.h"
#include "workbook/ui/FormRoutines.h"

using namespace fundara;
using namespace fundara::ui;

namespace {

// UnloadArray only queues deletions, so the tests run them here before checking which objects are
// still alive.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// In every case here CountControls is one less than CountMenuItems. It gives the highest index
// before the first gap, while CountMenuItems gives the number of elements before it. Three buttons
// give 2 and 3; a missing element 0 gives -1 and 0.
TEST(ControlArrays, CountingStopsAtTheFirstMissingIndex) {
    QWidget form;
    auto* b0 = new QPushButton(&form);
    auto* b1 = new QPushButton(&form);
    auto* b2 = new QPushButton(&form);
    ControlArray three{b0, b1, b2};
    EXPECT_EQ(CountControls(three), 2);
    EXPECT_EQ(CountMenuItems(three), 3);

    ControlArray gap{b0, b1, nullptr, b2};
    EXPECT_EQ(CountControls(gap), 1);
    EXPECT_EQ(CountMenuItems(gap), 2);

    ControlArray noFirst{nullptr, b1};
    EXPECT_EQ(CountControls(noFirst), -1);
    EXPECT_EQ(CountMenuItems(noFirst), 0);
    EXPECT_EQ(CountControls(ControlArray{}), -1);

    delete b1;  // a deleted element is missing
    // Only b0 now stands before the gap, so the count drops from 3 to 1.
    EXPECT_EQ(CountMenuItems(three), 1);
}

// CountChecked reads each action's "checked" property up to the first gap. Indices 1 and 3 give 2.
// With index 2 cleared, only index 1 is still counted.
TEST(ControlArrays, CountCheckedOverTheMenuItems) {
    QMenu menu;
    ControlArray items;
    for (int i = 0; i < 5; ++i) {
        QAction* a = menu.addAction(QString("Combo%1").arg(i + 1));
        a->setCheckable(true);
        items.emplace_back(a);
    }
    items[1]->setProperty("checked", true);
    items[3]->setProperty("checked", true);
    EXPECT_EQ(CountChecked(items), 2);
    items[2] = nullptr;  // items 3 and 4 lie beyond the first missing index
    EXPECT_EQ(CountChecked(items), 1);
    EXPECT_EQ(CountChecked(ControlArray{}), 0);
}

// UnloadArray hides each element from index 1 up to the first gap, queues it for deletion and
// clears its slot. Element 0 and the elements past the gap stay. Here slots 1 and 2 go and slot 4
// stays. Action 3 left the array but stays in the menu.
TEST(ControlArrays, UnloadKeepsElementZeroAndStopsAtTheGap) {
    QMenu menu;
    ControlArray items;
    for (int i = 0; i < 5; ++i) items.emplace_back(menu.addAction(QString::number(i)));
    QPointer<QObject> first = items[0], second = items[1], last = items[4];
    items[3] = nullptr;

    EXPECT_EQ(UnloadArray(items), 0);
    EXPECT_FALSE(qobject_cast<QAction*>(second.data())->isVisible());  // hidden at once
    EXPECT_EQ(items[0], first);
    EXPECT_EQ(items[1], nullptr);
    EXPECT_EQ(items[2], nullptr);
    EXPECT_EQ(items[4], last);
    RunDeferredDeletes();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(last);
    EXPECT_EQ(menu.actions().size(), 3);  // 0, 4 and the one left out of the array
    EXPECT_EQ(CountMenuItems(items), 1);

    // Frames behave the same way: the second frame is deleted and the first stays, leaving one
    // QFrame child.
    QWidget form;
    ControlArray pages{new QFrame(&form), new QFrame(&form)};
    QPointer<QObject> page1 = pages[1];
    UnloadArray(pages);
    RunDeferredDeletes();
    EXPECT_FALSE(page1);
    EXPECT_EQ(form.findChildren<QFrame*>().size(), 1);
}

// GetOption gives the index of the checked element, and also 0 when none is checked. SetOption
// ignores indices outside the array.
TEST(Options, SetAndGetTheSelectedButton) {
    QWidget form;
    ControlArray options{new QRadioButton("Rows", &form), new QRadioButton("Columns", &form),
                         new QRadioButton("Both", &form)};
    EXPECT_EQ(GetOption(options), 0);  // none selected
    SetOption(options, 2);
    EXPECT_EQ(GetOption(options), 2);
    // Radio buttons sharing a parent are auto-exclusive in Qt, so checking 1 unchecks 2.
    SetOption(options, 1);  // the group is exclusive
    EXPECT_EQ(GetOption(options), 1);
    EXPECT_FALSE(options[2]->property("checked").toBool());
    SetOption(options, 7);  // no such element: ignored
    SetOption(options, -1);
    EXPECT_EQ(GetOption(options), 1);

    // options[1] is checked but lies past the gap, and the unchecked element 0 gives 0.
    ControlArray gap{options[0], nullptr, options[1]};
    EXPECT_EQ(GetOption(gap), 0);  // the scan ends at the gap

    // A QLabel has no checked state. GetOption gives 0 here even though element 1 is checked.
    ControlArray unreadable{new QLabel(&form), options[1]};
    EXPECT_EQ(GetOption(unreadable), 0);
    SetOption(unreadable, 0);  // ignored

    // Checkable actions are read and set through the same property. They are not in an exclusive
    // group.
    QMenu menu;
    QAction* a0 = menu.addAction("US");
    QAction* a1 = menu.addAction("SI");
    a0->setCheckable(true);
    a1->setCheckable(true);
    ControlArray actions{a0, a1};
    SetOption(actions, 1);
    EXPECT_EQ(GetOption(actions), 1);
}

// GetVisibleIndex goes by each page's own show or hide setting, not by whether the page is on
// screen. So it gives 2 before the wizard is shown and after it is hidden.
TEST(Options, VisibleIndexIsThePageShown) {
    QWidget wizard;
    ControlArray pages;
    for (int i = 0; i < 4; ++i) pages.emplace_back(new QFrame(&wizard));
    for (auto& p : pages) qobject_cast<QWidget*>(p.data())->hide();
    EXPECT_EQ(GetVisibleIndex(pages), 0);  // none shown
    qobject_cast<QWidget*>(pages[2].data())->show();
    EXPECT_EQ(GetVisibleIndex(pages), 2);  // before the wizard is on screen
    wizard.show();
    EXPECT_EQ(GetVisibleIndex(pages), 2);
    wizard.hide();
    EXPECT_EQ(GetVisibleIndex(pages), 2);  // the page's own setting counts
}

// The int overload accepts only 0 and 1. The Qt::CheckState overload goes by the enum: Checked (2)
// is true and PartiallyChecked (1) throws. So the int 2 and Qt::Checked differ, and so do the int
// 1 and Qt::PartiallyChecked.
TEST(CheckToBool, OnlyZeroAndOne) {
    EXPECT_FALSE(CheckToBool(0));
    EXPECT_TRUE(CheckToBool(1));
    EXPECT_THROW(CheckToBool(2), FundaraError);
    EXPECT_THROW(CheckToBool(-1), FundaraError);
    EXPECT_FALSE(CheckToBool(Qt::Unchecked));
    EXPECT_TRUE(CheckToBool(Qt::Checked));
    EXPECT_THROW(CheckToBool(Qt::PartiallyChecked), FundaraError);
}

// The form's position is the screen origin plus half the spare size, using integer division. For
// example, a 1920x1080 screen at 0,0 puts the 300x200 form at 810,440. A null form is accepted.
TEST(Forms, CenterFormPlacesTheWindowInTheMiddleOfItsScreen) {
    QWidget form;
    form.resize(300, 200);
    CenterForm(&form);
    const QRect s = form.screen()->geometry();
    EXPECT_EQ(form.x(), s.x() + (s.width() - 300) / 2);
    EXPECT_EQ(form.y(), s.y() + (s.height() - 200) / 2);
    CenterForm(nullptr);
}

// Focus stays on a, both for widgets that cannot take focus and for null. The form must be shown
// for focusWidget to follow setFocus.
TEST(Forms, SafeSetFocusIgnoresWhatCannotTakeTheFocus) {
    QWidget form;
    auto* a = new QLineEdit(&form);
    auto* disabled = new QLineEdit(&form);
    auto* page = new QFrame(&form);
    auto* onHiddenPage = new QLineEdit(page);
    disabled->setEnabled(false);
    page->hide();
    form.show();
    SafeSetFocus(a);
    EXPECT_EQ(form.focusWidget(), a);
    SafeSetFocus(disabled);
    SafeSetFocus(onHiddenPage);
    SafeSetFocus(nullptr);
    EXPECT_EQ(form.focusWidget(), a);
}

// The button's offsets add up through its containers: 5+10+100 = 115 and 7+20+50 = 77.
TEST(Forms, AbsolutePositionAddsUpTheContainers) {
    QWidget form;
    form.move(100, 50);
    auto* frame = new QFrame(&form);
    frame->move(10, 20);
    auto* button = new QPushButton(frame);
    button->move(5, 7);
    float left = 0, top = 0;
    GetAbsPosition(button, left, top);
    EXPECT_FLOAT_EQ(left, 115);
    EXPECT_FLOAT_EQ(top, 77);
    // The values are added to.
    GetAbsPosition(&form, left, top);
    // Adding the form's own 100,50 to 115,77 gives 215,127.
    EXPECT_FLOAT_EQ(left, 215);
    EXPECT_FLOAT_EQ(top, 127);
    // A window's position stops the chain even when it has a parent window.
    QWidget dialog(&form, Qt::Dialog);
    dialog.move(300, 200);
    left = top = 0;
    GetAbsPosition(&dialog, left, top);
    EXPECT_FLOAT_EQ(left, 300);
    EXPECT_FLOAT_EQ(top, 200);
}

// ShowFault finds the field by object name and focuses it only if it can take focus. It hands the
// record number to the callback before the box appears, and then shows the message. The second
// call relies on the defaults: no callback, title "Fundara" and a critical icon. So steps holds
// only the first call's entry.
TEST(Forms, ShowFaultMakesTheRecordCurrentFocusesTheFieldThenShowsTheMessage) {
    test::ScopedPlatform platform;
    QWidget form;
    auto* first = new QLineEdit(&form);
    first->setObjectName("Text1");
    auto* off = new QLineEdit(&form);
    off->setObjectName("Text2");
    off->setEnabled(false);
    auto* third = new QLineEdit(&form);
    third->setObjectName("Text3");
    form.show();
    first->setFocus();
    // Lets the initial focus settle before the first fault is shown.
    QApplication::processEvents();

    std::vector<std::string> steps;
    auto record = [&](int r) {
        steps.push_back("record " + std::to_string(r) +
                        (platform.prompter.shown.empty() ? " before the box" : " after"));
    };
    ShowFault(&form, FormFault{"Text2", "Off", 3, "T", MsgIcon::Exclamation}, record);
    EXPECT_EQ(form.focusWidget(), first);  // a disabled field does not take the focus
    ShowFault(&form, FormFault{"Text3", "  Type mismatch  "});
    EXPECT_EQ(form.focusWidget(), third);
    ASSERT_EQ(platform.prompter.shown.size(), 2u);
    EXPECT_EQ(platform.prompter.shown[0].text, "Off");
    EXPECT_EQ(platform.prompter.shown[0].title, "T");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.prompter.shown[1].title, "Fundara");
    EXPECT_EQ(platform.prompter.shown[1].icon, MsgIcon::Critical);
    EXPECT_EQ(steps, std::vector<std::string>{"record 3 before the box"});
}

// SelectAllText selects the whole text and leaves the cursor at its end, position 4 for "12.5".
TEST(Forms, SelectAllText) {
    QLineEdit box("12.5");
    box.setCursorPosition(1);
    SelectAllText(&box);
    EXPECT_EQ(box.selectedText(), "12.5");
    EXPECT_EQ(box.cursorPosition(), 4);

    QLineEdit entered("0.75");
    SelectAllOnFocus(&entered);
    SelectAllOnFocus(&entered);  // once is enough
    entered.setCursorPosition(0);
    // The FocusIn event selects all of the text even though the cursor was put at 0. Null is
    // tolerated.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&entered, &in);
    EXPECT_EQ(entered.selectedText(), "0.75");
    SelectAllText(nullptr);
}

}  // namespace
