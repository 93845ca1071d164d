/*
 * Implements the engine's spring notices with two forms created on first use and held by QPointer,
 * so a deleted form reads as null and is rebuilt. InstallSpringNotices registers one instance and
 * drops it on aboutToQuit, while the application still exists.
 */
#include "analysis/ui/SpringNoticeForms.h"

#include <QCoreApplication>
#include <memory>

namespace fundara::ui {

QtSpringNotices::~QtSpringNotices() {
    // Widgets can only go while the application exists; at process exit they are left.
    if (QCoreApplication::instance()) {
        delete spring_.data();
        delete spring2_.data();
    }
}

frmSpring& QtSpringNotices::Spring() {
    if (!spring_) spring_ = new frmSpring;
    return *spring_;
}

frmSpring2& QtSpringNotices::Spring2() {
    if (!spring2_) spring2_ = new frmSpring2;
    return *spring2_;
}

void QtSpringNotices::SpringsRemoved() { Spring().Display(); }

void QtSpringNotices::Unstable(std::int32_t analysis) { Spring2().Display(analysis); }

void QtSpringNotices::ClearDontShowAgain() { Spring().ClearDontShowAgain(); }

void InstallSpringNotices() {
    // Replaces any notices installed before.
    setSpringNotices(std::make_unique<QtSpringNotices>());
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] { setSpringNotices(nullptr); });
}

}  // namespace fundara::ui
