#pragma once
// Run > Analysis on the program's books as the menu starts it (the stored input's check, the
// model, one solve per active combination, the report), with the engine the run hands its
// report kept for the test; and the balance of an analysis' vertical reactions.
#include <cstddef>
#include <memory>
#include <vector>

#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "support/TextTables.h"

namespace fundara::test {

struct MenuRun {
    RunOutcome outcome = RunOutcome::Failed;
    std::shared_ptr<feEngine> engine;  // the report's; null when no report was built
};

// A run's progress that is never paused or cancelled.
struct QuietProgress : RunProgress {
    void MarkStep(int) override {}
    void ResetSteps() override {}
    bool CancelRequested() override { return false; }
};

// A report that only keeps the engine the run hands it.
class KeepEngine : public RunReport {
public:
    explicit KeepEngine(std::shared_ptr<feEngine>& kept) : kept_(kept) {}
    void GenerateReport(std::shared_ptr<feEngine> engine) override { kept_ = engine; }
    void UpdateReport(std::shared_ptr<feEngine> engine) override { kept_ = engine; }

private:
    std::shared_ptr<feEngine>& kept_;
};

inline MenuRun RunAnalysisFromMenu() {
    MenuRun run;
    setRunReport(std::make_unique<KeepEngine>(run.engine));
    struct Restore {
        ~Restore() { setRunReport(nullptr); }
    } restore;
    QuietProgress progress;
    run.outcome = RunAnalysis(progress);
    return run;
}

// The sum of the vertical reactions of an analysis and their moment about x = 0.
struct Balance {
    double force = 0, moment = 0;
};

inline Balance ReactionBalance(const feEngine& e, int analysis) {
    const std::vector<double> x = TableColumn(e.GetX(), 1);
    const std::vector<double> ry = TableColumn(e.Reactions(analysis), 3);
    const std::vector<double> rz = TableColumn(e.Reactions(analysis), 4);
    Balance b;
    for (std::size_t k = 0; k < x.size() && k < ry.size() && k < rz.size(); ++k) {
        b.force += ry[k];
        b.moment += x[k] * ry[k] + rz[k];
    }
    return b;
}

}  // namespace fundara::test
