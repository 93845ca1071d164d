/*
 * Keeps the installed spring notices and, while a run names its analyses, the list of combination
 * names that words the unstable notice. Both live in function-local statics. UnstableNoticeNames
 * saves any names already installed and puts them back in its destructor, so nested scopes unwind
 * in order.
 */
#include "analysis/engine/SpringNotices.h"

#include <optional>
#include <utility>

#include "workbook/common/NumberText.h"

namespace fundara {

namespace {

// The names of the running analyses' combinations, while a run names them.
std::optional<std::vector<std::string>>& RunNames() {
    static std::optional<std::vector<std::string>> names;
    return names;
}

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

std::string UnstableNoticeLine(std::int32_t analysis) {
    std::string line(kCombinationNoLabel);
    const auto& names = RunNames();
    // With no names installed n is 0, so every index falls through to the bare number below.
    const auto n = names ? static_cast<std::int64_t>(names->size()) : 0;
    const std::int64_t a = analysis;
    // Example with 3 names: analysis 5 is above 3, so it is unfactored, k = 5 - 3 = 2, and the
    // line ends with 2, names[1] in parentheses, and ", unfactored". Analysis 7 or 0 prints its
    // bare index.
    if (a < 1 || a > 2 * n) return line + NumToText(analysis);
    const bool unfactored = a > n;
    const std::int64_t k = unfactored ? a - n : a;
    line +=
        NumToText(static_cast<double>(k)) + " (" + (*names)[static_cast<std::size_t>(k - 1)] + ")";
    if (unfactored) line += ", unfactored";
    return line;
}

UnstableNoticeNames::UnstableNoticeNames(std::vector<std::string> names)
    : hadPrevious_(RunNames().has_value()) {
    if (hadPrevious_) previous_ = std::move(*RunNames());
    RunNames() = std::move(names);
}

UnstableNoticeNames::~UnstableNoticeNames() {
    if (hadPrevious_)
        RunNames() = std::move(previous_);
    else
        RunNames().reset();
}

SpringNotices& springNotices() { return *Installed(); }

void setSpringNotices(std::unique_ptr<SpringNotices> notices) {
    Installed() = notices ? std::move(notices) : std::make_unique<SilentNotices>();
}

}  // namespace fundara
