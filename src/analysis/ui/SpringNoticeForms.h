#pragma once
// The notices of the engine's tension-spring loop shown with the two forms. Each form is
// created on first use and lives as long as the notices, so the check box of frmSpring keeps
// its state from one notice to the next.
#include <QPointer>

#include "analysis/engine/SpringNotices.h"
#include "analysis/ui/frmSpring.h"

namespace fundara::ui {

class QtSpringNotices : public SpringNotices {
public:
    QtSpringNotices() = default;
    ~QtSpringNotices() override;
    QtSpringNotices(const QtSpringNotices&) = delete;
    QtSpringNotices& operator=(const QtSpringNotices&) = delete;

    void SpringsRemoved() override;
    void Unstable(std::int32_t analysis) override;
    void ClearDontShowAgain() override;

    // The forms, created on first use.
    frmSpring& Spring();
    frmSpring2& Spring2();

private:
    QPointer<frmSpring> spring_;
    QPointer<frmSpring2> spring2_;
};

// Installs the Qt notices for the engine (once, at start-up); they are removed when the
// application quits.
void InstallSpringNotices();

}  // namespace fundara::ui
