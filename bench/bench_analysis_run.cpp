// The analysis run from the project workbook: a strip of n nodes every 0.5 ft, three load
// cases and c active combinations. BM_AnalysisRun runs the chain alone (the default, empty
// report); BM_AnalysisRunReport runs it with the program's report builder and design sheets
// installed and vReportWhat r. Counters: the cost per node and combination (the large size
// should cost at most 1.1 times the small one per unit), the longest stretch the window would
// wait between two progress steps, the CPU time against the chain alone and against the run
// with "Basic Data" only of the same size (measured in the same process), and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "BenchProject.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "report/DesignSections.h"
#include "report/DesignSectionsSeam.h"
#include "report/ReportManager.h"
#include "workbook/common/Platform.h"
#include "workbook/sheet/Book.h"

namespace {

using namespace fundara;
using bench::MakeProject;
using bench::SetParam;
using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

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

// Does nothing at a step or a yield but time the stretches between them.
class TimingProgress : public RunProgress {
public:
    TimingProgress() : last_(Clock::now()) {}
    void MarkStep(int) override { Lap(); }
    void Yield() override { Lap(); }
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

// Seconds per node and combination, and CPU seconds per run, by size and vReportWhat (0: no
// report builder).
struct Key {
    int nodes, combinations, reportWhat;
    auto operator<=>(const Key&) const = default;
};
std::map<Key, double>& PerUnit() {
    static std::map<Key, double> t;
    return t;
}
std::map<Key, double>& CpuPerRun() {
    static std::map<Key, double> t;
    return t;
}

void Measure(benchmark::State& state, int reportWhat) {
    const int nodes = static_cast<int>(state.range(0)),
              combinations = static_cast<int>(state.range(1));
    int boxes = 0;
    platform::setPrompter(std::make_unique<CountingPrompter>(boxes));
    if (reportWhat != 0) {
        setDesignSections(std::make_unique<AciDesignSections>());
        InstallReportBuilder();
    }
    double total = 0, cpu = 0, longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MakeProject(nodes, combinations);
        if (reportWhat != 0) SetParam(RurururDataBook(), "vReportWhat", std::to_string(reportWhat));
        state.ResumeTiming();
        const auto start = Clock::now();
        const double cpuStart = CpuSeconds();
        TimingProgress progress;
        const RunOutcome outcome = RunAnalysis(progress);
        progress.Lap();
        cpu += CpuSeconds() - cpuStart;
        total += std::chrono::duration<double>(Clock::now() - start).count();
        longest = std::max(longest, progress.longest);
        if (outcome != RunOutcome::Succeeded) state.SkipWithError("the run did not succeed");
    }
    setRunReport(nullptr);
    ClearReportEngine();
    setDesignSections(nullptr);
    platform::setPrompter(nullptr);
    if (boxes > 0) state.SkipWithError("the run showed a message");
    const double runs = static_cast<double>(state.iterations());
    const double perUnit = total / runs / (nodes * combinations);
    const Key key{nodes, combinations, reportWhat};
    PerUnit()[key] = perUnit;
    CpuPerRun()[key] = cpu / runs;
    state.counters["cpu_s"] = cpu / runs;
    state.counters["us_per_node_combination"] = 1e6 * perUnit;
    state.counters["longest_stretch_ms"] = 1e3 * longest;
    state.counters["peak_rss_mb"] = static_cast<double>(PeakRssKb()) / 1024.0;
    // The large sizes against their small ones: 2000 x 50 against 200 x 5, 1000 x 255
    // against 100 x 25.
    const Key small = nodes == 2000 ? Key{200, 5, reportWhat} : Key{100, 25, reportWhat};
    if (auto s = PerUnit().find(small); nodes >= 1000 && s != PerUnit().end())
        state.counters["cost_ratio_to_small"] = perUnit / s->second;
    if (auto chain = CpuPerRun().find({nodes, combinations, 0});
        reportWhat != 0 && chain != CpuPerRun().end())
        state.counters["cpu_ratio_to_chain"] = cpu / runs / chain->second;
    if (auto basic = CpuPerRun().find({nodes, combinations, 1});
        reportWhat > 1 && basic != CpuPerRun().end())
        state.counters["cpu_ratio_to_basic"] = cpu / runs / basic->second;
}

void BM_AnalysisRun(benchmark::State& state) { Measure(state, 0); }
BENCHMARK(BM_AnalysisRun)
    ->Args({200, 5})
#ifdef NDEBUG
    // The large sizes only where they are quick enough to measure (not in the sanitized smoke
    // run).
    ->Args({2000, 50})
    ->Args({100, 25})
    ->Args({1000, 255})
#endif
    ->Unit(benchmark::kMillisecond);

// Registered after the chain alone, so that its ratios find the chain's figures; "Basic Data"
// only comes first of each size.
void BM_AnalysisRunReport(benchmark::State& state) {
    Measure(state, static_cast<int>(state.range(2)));
}
BENCHMARK(BM_AnalysisRunReport)
    ->ArgNames({"nodes", "combinations", "reportWhat"})
    ->Args({20, 4, 1})
    ->Args({20, 4, 8191})
#ifdef NDEBUG
    ->Args({100, 25, 1})
    ->Args({100, 25, 851})
    ->Args({100, 25, 8191})
    ->Args({1000, 255, 1})
    ->Args({1000, 255, 851})
    ->Args({1000, 255, 8191})
    // The longest strip the program takes, with as many combinations as the template.
    ->Args({10922, 2, 8191})
#endif
    ->Unit(benchmark::kMillisecond);

}  // namespace
