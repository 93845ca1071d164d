#pragma once
// The two notices of the tension-spring loop. The engine shows nothing itself: it calls the
// installed notices, which the program implements with its two small forms.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The second line of the unstable notice: kCombinationNoLabel and what stopped. Within a run
// that names its analyses (UnstableNoticeNames), the combination's number and name in
// parentheses, and for an analysis of the unfactored pass the combination it repeats without
// factors, followed by ", unfactored"; otherwise the analysis index.
std::string UnstableNoticeLine(std::int32_t analysis);

// Names the analyses of a run for the unstable notice while it lives: analysis k is the
// combination names[k - 1], analysis names.size() + k the same combination unfactored.
class UnstableNoticeNames {
public:
    explicit UnstableNoticeNames(std::vector<std::string> names);
    ~UnstableNoticeNames();
    UnstableNoticeNames(const UnstableNoticeNames&) = delete;
    UnstableNoticeNames& operator=(const UnstableNoticeNames&) = delete;

private:
    std::vector<std::string> previous_;
    bool hadPrevious_;
};

// The installed notices. Takes ownership; null restores the default, which shows nothing.
SpringNotices& springNotices();
void setSpringNotices(std::unique_ptr<SpringNotices> notices);

}  // namespace fundara
