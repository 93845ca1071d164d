#pragma once
// The report of an analysis run. The run only knows this seam: the report builder installs its
// implementation at start-up, so the analysis needs nothing of the report module.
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
};

// The installed report. Takes ownership; null restores the default, which does nothing.
RunReport& runReport();
void setRunReport(std::unique_ptr<RunReport> report);

}  // namespace fundara
