/*
 * Holds the installed report and the run's yield as function-local statics, so both exist on first
 * use whatever the order of start-up. The report starts as a no-op that setRunReport replaces or
 * restores. ReportYieldScope swaps its yield in for its lifetime and puts the previous one back,
 * so nested scopes unwind in order.
 */
#include "analysis/RunReport.h"

#include <utility>

namespace fundara {

namespace {

// Until a report builder is installed a run ends with its results in the engine only.
class NoReport : public RunReport {
public:
    void GenerateReport(std::shared_ptr<feEngine>) override {}
    void UpdateReport(std::shared_ptr<feEngine>) override {}
};

// The default is in place before any setRunReport call, so runReport never dereferences null.
std::unique_ptr<RunReport>& Installed() {
    static std::unique_ptr<RunReport> report = std::make_unique<NoReport>();
    return report;
}

std::function<void()>& InstalledYield() {
    static std::function<void()> yield;
    return yield;
}

}  // namespace

void ReportYield() {
    // An empty function means no run is writing, so the call does nothing.
    if (InstalledYield()) InstalledYield()();
}

ReportYieldScope::ReportYieldScope(std::function<void()> yield)
    : previous_(std::exchange(InstalledYield(), std::move(yield))) {}

ReportYieldScope::~ReportYieldScope() { InstalledYield() = std::move(previous_); }

RunReport& runReport() { return *Installed(); }

void setRunReport(std::unique_ptr<RunReport> report) {
    Installed() = report ? std::move(report) : std::make_unique<NoReport>();
}

}  // namespace fundara
