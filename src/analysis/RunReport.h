#pragma once
// The report of an analysis run. The run only knows this seam: the report builder installs its
// implementation at start-up, so the analysis needs nothing of the report module.
#include <functional>
#include <memory>

namespace fundara {

class feEngine;

class RunReport {
public:
    virtual ~RunReport() = default;
    // Builds the whole report from the solved factored analyses; the report keeps the engine.
    virtual void GenerateReport(std::shared_ptr<feEngine> engine) = 0;
    // Adds the unfactored analyses (A + 1 .. 2A) to the report built last.
    virtual void UpdateReport(std::shared_ptr<feEngine> engine) = 0;
    // A run cancelled while it wrote the report: nothing of that report stays.
    virtual void DiscardReport() {}
    // A run that will solve has begun: the last run's engine is needed no more (its report
    // stays on screen until the new one is written; a failed run leaves nothing to redesign).
    virtual void ReleaseResults() {}
};

// While a run works: lets the window process its events now and then and ends the run there
// when the user cancelled (by an exception only the run catches). The report builder calls it
// between sections and tables, the element table every few hundred rows; outside a run it
// does nothing.
void ReportYield();

// The run's yield, installed while it writes the report.
class ReportYieldScope {
public:
    explicit ReportYieldScope(std::function<void()> yield);
    ~ReportYieldScope();
    ReportYieldScope(const ReportYieldScope&) = delete;
    ReportYieldScope& operator=(const ReportYieldScope&) = delete;

private:
    std::function<void()> previous_;
};

// The installed report. Takes ownership; null restores the default, which does nothing.
RunReport& runReport();
void setRunReport(std::unique_ptr<RunReport> report);

}  // namespace fundara
