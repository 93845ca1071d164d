#pragma once
// The two notices of the tension-spring loop. The engine shows nothing itself: it calls the
// installed notices, which the program implements with its two small forms.
#include <cstdint>
#include <memory>
#include <string_view>

namespace fundara {

// How a notice, and the report after it, names an analysis: this text followed by its index.
inline constexpr std::string_view kCombinationNoLabel = "Load Combination No : ";

class SpringNotices {
public:
    virtual ~SpringNotices() = default;
    // Springs in tension are removed and the analysis restarts. Shown modally unless the user
    // ticked "don't show again" since the last ClearDontShowAgain.
    virtual void SpringsRemoved() = 0;
    // Every spring was removed: the model is unstable in the given analysis (1-based).
    virtual void Unstable(std::int32_t analysis) = 0;
    // Clears "don't show again", so that the next SpringsRemoved is shown.
    virtual void ClearDontShowAgain() = 0;
};

// The installed notices. Takes ownership; null restores the default, which shows nothing.
SpringNotices& springNotices();
void setSpringNotices(std::unique_ptr<SpringNotices> notices);

}  // namespace fundara
