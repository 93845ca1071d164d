// The analysis run from the project workbook: a strip of n nodes every 0.5 ft, three load
// cases and c active combinations. BM_AnalysisRun runs the chain alone (the default, empty
// report); BM_AnalysisRunReport runs it with the program's report builder and design sheets
// installed and vReportWhat r. Counters: the cost per node and combination (the large size
// should cost at most 1.1 times the small one per unit), the longest stretch the window would
// wait between two progress steps, the CPU time against the chain alone and against the run
// with "Basic Data" only of the same size (measured in the same process), and the peak memory
// of the first run and of a run that finds the last one's report.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "BenchMemory.h"
#include "BenchProject.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "report/DesignSections.h"
#include "report/DesignSectionsSeam.h"
#include "report/PlotData.h"
#include "report/ReportBook.h"
#include "report/ReportManager.h"
#include "workbook/common/Platform.h"
#include "workbook/sheet/Book.h"

namespace {

using namespace fundara;
using bench::CountingPrompter;
using bench::MakeProject;
using bench::ResetPeak;
using bench::SetParam;
using bench::StatusMb;
using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Drops the report, the plot data and the engine a run leaves, and gives the freed memory
// back, so that the next benchmark's run starts as the program's first run does.
void ForgetRun() {
    setRunReport(nullptr);
    ClearReportEngine();
    ClearBook(ReportBook());
    ResetGraphData(TheContainer().PlotData());
    malloc_trim(0);
}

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
    double firstPeak = 0, rerunPeak = 0, added = 0;  // MB
    for (auto _ : state) {
        state.PauseTiming();
        MakeProject(nodes, combinations);
        if (reportWhat != 0) SetParam(RurururDataBook(), "vReportWhat", std::to_string(reportWhat));
        ResetPeak();
        const double startMb = StatusMb("VmRSS");
        state.ResumeTiming();
        const auto start = Clock::now();
        const double cpuStart = CpuSeconds();
        TimingProgress progress;
        const RunOutcome outcome = RunAnalysis(progress);
        progress.Lap();
        cpu += CpuSeconds() - cpuStart;
        total += std::chrono::duration<double>(Clock::now() - start).count();
        longest = std::max(longest, progress.longest);
        // The first run finds no report; a later one finds the last run's report and engine,
        // as a second run in the program does.
        const double peak = StatusMb("VmHWM");
        if (firstPeak == 0) {
            firstPeak = peak;
            added = peak - startMb;
        } else {
            rerunPeak = std::max(rerunPeak, peak);
        }
        if (outcome != RunOutcome::Succeeded) state.SkipWithError("the run did not succeed");
    }
    ForgetRun();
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
    // The process keeps some memory of the benchmarks before: run one size alone for the
    // figure of a fresh program; run_added_mb is what the run itself added.
    // Google Benchmark calls this more than once; the first call's first run is kept.
    static std::map<Key, std::pair<double, double>> firstRuns;
    const auto [firstRunPeak, firstRunAdded] =
        firstRuns.try_emplace(key, firstPeak, added).first->second;
    state.counters["peak_rss_mb"] = firstRunPeak;
    state.counters["run_added_mb"] = firstRunAdded;
    if (rerunPeak > 0) state.counters["rerun_peak_rss_mb"] = rerunPeak;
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
