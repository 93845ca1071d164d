#pragma once
// Driving dialogs in Qt tests: finding their widgets by object name, and acting while a modal
// Display() runs its own event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "support/QtInput.h"

namespace fundara::test {

// The child of the given type and object name; fails the test (and gives null) when missing.
template <typename T>
T* Child(const QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    if (!child) ADD_FAILURE() << "No " << name << " in " << parent.objectName().toStdString();
    return child;
}

// Runs `whileShown` on the next pass of the event loop (inside a modal Display) and tells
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
    DuringDisplay(const DuringDisplay&) = delete;
    DuringDisplay& operator=(const DuringDisplay&) = delete;
    bool ran = false;

private:
    std::function<void()> action_;
    QTimer timer_;
};

// Calls `display` (a dialog's Display) and, inside its modal loop, `act` on the modal dialog.
// Fails the test when no dialog was shown.
inline void OnModal(const std::function<void()>& display,
                    const std::function<void(QWidget& dialog)>& act) {
    DuringDisplay during([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    display();
    EXPECT_TRUE(during.ran);
}

}  // namespace fundara::test
