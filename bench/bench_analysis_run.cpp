// The analysis run from the project workbook to the (default, empty) report: a strip of n
// nodes every 0.5 ft, three load cases and c active combinations. Counters: the cost per node
// and combination (the large size should cost at most 1.5 times the small one per unit) and
// the longest stretch the window would wait between two progress steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "analysis/AnalysisRun.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace {

using namespace fundara;
using Clock = std::chrono::steady_clock;

// Counts the boxes: a run of this model shows none.
class CountingPrompter : public Prompter {
public:
    explicit CountingPrompter(int& count) : count_(count) {}
    MsgAnswer Show(const MessageRequest&) override {
        ++count_;
        return MsgAnswer::OK;
    }

private:
    int& count_;
};

// Does nothing at a step but time the stretches between steps.
class TimingProgress : public RunProgress {
public:
    TimingProgress() : last_(Clock::now()) {}
    void MarkStep(int) override { Lap(); }
    void ResetSteps() override {}
    bool CancelRequested() override { return false; }
    // Closes the last stretch (the report, until the dialog closes).
    void Lap() {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last_).count());
        last_ = now;
    }
    double longest = 0;

private:
    Clock::time_point last_;
};

void SetRows(Book& b, const char* sheet, const std::vector<std::vector<std::string>>& rows) {
    SelectSheet(b, sheet);
    ClearSheet(b, ClearKind::Contents);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            b.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
}

void SetParam(Book& b, const char* name, const std::string& entry) {
    b.SetSelection(name);
    b.SetCellEntry(b.SelFirstRow(), b.SelFirstCol(), entry);
}

// The template with one section of n nodes every 0.5 ft, point and uniform loads in two
// cases plus self weight, and `combinations` active combinations of the three.
void MakeProject(int nodes, int combinations) {
    Book& p = RurururDataBook();
    LoadBuiltinBook(p, kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    const double length = 0.5 * (nodes - 1);
    SetRows(p, "Sections", {{"6", "6", "24", NumToText(length)}});
    for (const char* s :
         {"Supports", "Intervals", "Removed Springs", "PressureLoads", "TrapezoidalLoads"})
        SetRows(p, s, {});
    SetParam(p, "vEnableLocations", "0");
    SetParam(p, "vEnableSpacing", "1");
    SetParam(p, "vIntervalSpacing", "0.5");
    SetRows(p, "LoadCases", {{"Selfweight", "TRUE"}, {"D", "TRUE"}, {"L", "TRUE"}});
    SetRows(p, "PointLoads",
            {{"D", "TRUE", "-40", "0", NumToText(length / 4)},
             {"L", "TRUE", "-25", "5", NumToText(0.75 * length + 0.25)}});
    SetRows(p, "UniformLoads",
            {{"D", "TRUE", "-1.5", "0", NumToText(length)},
             {"L", "TRUE", "-0.5", NumToText(length / 10), NumToText(0.9 * length)}});
    SelectSheet(p, "Combinations");
    ClearSheet(p, ClearKind::Contents);
    const int s = p.SheetIndex("Combinations");
    const char* cases[] = {"Selfweight", "D", "L"};
    for (int i = 1; i <= combinations; ++i) {
        p.SetSheetCellEntry(s, 1, i, "C" + std::to_string(i));
        p.SetSheetCellEntry(s, 2, i, "TRUE");
        for (int k = 1; k <= 3; ++k) {
            p.SetSheetCellEntry(s, 3 * k, i, cases[k - 1]);
            p.SetSheetCellEntry(s, 3 * k + 1, i, "TRUE");
            p.SetSheetCellEntry(s, 3 * k + 2, i, NumToText(1 + 0.01 * i * k));
        }
    }
}

// Seconds per node and combination, by size.
std::map<std::pair<int, int>, double>& PerUnit() {
    static std::map<std::pair<int, int>, double> t;
    return t;
}

void BM_AnalysisRun(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0)),
              combinations = static_cast<int>(state.range(1));
    int boxes = 0;
    platform::setPrompter(std::make_unique<CountingPrompter>(boxes));
    double total = 0, longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MakeProject(nodes, combinations);
        state.ResumeTiming();
        const auto start = Clock::now();
        TimingProgress progress;
        const RunOutcome outcome = RunAnalysis(progress);
        progress.Lap();
        total += std::chrono::duration<double>(Clock::now() - start).count();
        longest = std::max(longest, progress.longest);
        if (outcome != RunOutcome::Succeeded) state.SkipWithError("the run did not succeed");
    }
    platform::setPrompter(nullptr);
    if (boxes > 0) state.SkipWithError("the run showed a message");
    const double perUnit = total / static_cast<double>(state.iterations()) / (nodes * combinations);
    PerUnit()[{nodes, combinations}] = perUnit;
    state.counters["us_per_node_combination"] = 1e6 * perUnit;
    state.counters["longest_stretch_ms"] = 1e3 * longest;
    if (auto small = PerUnit().find({200, 5}); small != PerUnit().end() && nodes > 200)
        state.counters["cost_ratio_to_small"] = perUnit / small->second;
}
BENCHMARK(BM_AnalysisRun)
    ->Args({200, 5})
#ifdef NDEBUG
    // The large size only where it is quick enough to measure (not in the sanitized smoke run).
    ->Args({2000, 50})
#endif
    ->Unit(benchmark::kMillisecond);

}  // namespace
