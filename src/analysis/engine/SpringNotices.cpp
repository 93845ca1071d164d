#include "analysis/engine/SpringNotices.h"

namespace fundara {

namespace {

// Without a window there is nobody to tell: the notices only inform, they ask nothing.
class SilentNotices : public SpringNotices {
public:
    void SpringsRemoved() override {}
    void Unstable(std::int32_t) override {}
    void ClearDontShowAgain() override {}
};

std::unique_ptr<SpringNotices>& Installed() {
    static std::unique_ptr<SpringNotices> notices = std::make_unique<SilentNotices>();
    return notices;
}

}  // namespace

SpringNotices& springNotices() { return *Installed(); }

void setSpringNotices(std::unique_ptr<SpringNotices> notices) {
    Installed() = notices ? std::move(notices) : std::make_unique<SilentNotices>();
}

}  // namespace fundara
