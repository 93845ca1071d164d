// The analysis run from the project workbook: a strip of n nodes every 0.5 ft, three load
// cases and c active combinations. BM_AnalysisRun runs the chain alone (the default, empty
// report); BM_AnalysisRunReport runs it with the program's report builder and design sheets
// installed and vReportWhat r. Each case is measured by a fresh process of this program
// (nothing of an earlier case resident), which runs the analysis twice and resets its peak
// before each run. Counters, all of the first run unless named otherwise: the CPU cost per
// node and combination (the large size should cost at most 1.1 times the small one per
// unit), the longest stretch the window would wait between two progress steps or yields (in
// time, and in CPU time: what an unloaded machine would wait), the
// CPU time against the chain alone and against the run with "Basic Data" only of the same
// size (each from its own process), the peak memory (peak_rss_mb), what the run added to the
// memory before it (run_added_mb) and the peak of the second run, which finds the first
// one's report (rerun_peak_rss_mb).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Does nothing at a step or a yield but time the stretches between them.
// The CPU time of the calling thread: a stretch as an unloaded machine would see it.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class TimingProgress : public RunProgress {
public:
    TimingProgress() : last_(Clock::now()), lastCpu_(ThreadCpuSeconds()) {}
    void MarkStep(int) override { Lap(); }
    void Yield() override { Lap(); }
    void ResetSteps() override {}
    bool CancelRequested() override { return false; }
    // Closes the last stretch (the report, until the dialog closes).
    void Lap() {
        const auto now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        const double cpu = ThreadCpuSeconds();
        longestCpu = std::max(longestCpu, cpu - lastCpu_);
        lastCpu_ = cpu;
    }
    double longest = 0;
    double longestCpu = 0;  // the same stretches in CPU time

private:
    Clock::time_point last_;
    double lastCpu_;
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

// One size's figures, from a process of their own.
struct RunFigures {
    double wallSeconds = 0, cpuSeconds = 0, longestSeconds = 0, longestCpuSeconds = 0;
    double peakMb = 0, addedMb = 0, rerunPeakMb = 0;
    int boxes = 0;
    bool succeeded = false;
};

// Runs the analysis twice in this process (which has done nothing else): the first run as
// the program's first, the second finding the first one's report and engine. The peak is
// reset before each.
RunFigures RunTwice(int nodes, int combinations, int reportWhat) {
    RunFigures f;
    platform::setPrompter(std::make_unique<CountingPrompter>(f.boxes));
    if (reportWhat != 0) {
        setDesignSections(std::make_unique<AciDesignSections>());
        InstallReportBuilder();
    }
    f.succeeded = true;
    for (int run = 1; run <= 2; ++run) {
        MakeProject(nodes, combinations);
        if (reportWhat != 0) SetParam(RurururDataBook(), "vReportWhat", std::to_string(reportWhat));
        ResetPeak();
        const double startMb = StatusMb("VmRSS");
        const auto start = Clock::now();
        const double cpuStart = CpuSeconds();
        TimingProgress progress;
        const RunOutcome outcome = RunAnalysis(progress);
        progress.Lap();
        const double peak = StatusMb("VmHWM");
        if (outcome != RunOutcome::Succeeded) f.succeeded = false;
        if (run == 2) {
            f.rerunPeakMb = peak;
            break;
        }
        f.cpuSeconds = CpuSeconds() - cpuStart;
        f.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        f.longestSeconds = progress.longest;
        f.longestCpuSeconds = progress.longestCpu;
        f.peakMb = peak;
        f.addedMb = peak - startMb;
    }
    return f;
}

// The figures of one size measured by a fresh process of this program ("--one-run").
RunFigures RunInFreshProcess(int nodes, int combinations, int reportWhat) {
    const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --one-run " +
                                std::to_string(nodes) + " " + std::to_string(combinations) + " " +
                                std::to_string(reportWhat);
    RunFigures f;
    FILE* child = popen(command.c_str(), "r");
    if (!child) return f;
    int succeeded = 0;
    const int read = std::fscanf(child, "%lf %lf %lf %lf %lf %lf %lf %d %d", &f.wallSeconds,
                                 &f.cpuSeconds, &f.longestSeconds, &f.longestCpuSeconds, &f.peakMb,
                                 &f.addedMb, &f.rerunPeakMb, &f.boxes, &succeeded);
    const int status = pclose(child);
    f.succeeded = read == 9 && status == 0 && succeeded == 1;
    return f;
}

void Measure(benchmark::State& state, int reportWhat) {
    const int nodes = static_cast<int>(state.range(0)),
              combinations = static_cast<int>(state.range(1));
    double cpu = 0, longest = 0, longestCpu = 0, peak = 0, added = 0, rerunPeak = 0;
    for (auto _ : state) {
        const RunFigures f = RunInFreshProcess(nodes, combinations, reportWhat);
        if (!f.succeeded) state.SkipWithError("the run did not succeed");
        if (f.boxes > 0) state.SkipWithError("the run showed a message");
        state.SetIterationTime(f.wallSeconds);
        cpu += f.cpuSeconds;
        longest = std::max(longest, f.longestSeconds);
        longestCpu = std::max(longestCpu, f.longestCpuSeconds);
        peak = std::max(peak, f.peakMb);
        added = std::max(added, f.addedMb);
        rerunPeak = std::max(rerunPeak, f.rerunPeakMb);
    }
    state.SetLabel("each run in a fresh process, its peak reset before it");
    const double runs = static_cast<double>(state.iterations());
    const double perUnit = cpu / runs / (nodes * combinations);
    const Key key{nodes, combinations, reportWhat};
    PerUnit()[key] = perUnit;
    CpuPerRun()[key] = cpu / runs;
    state.counters["cpu_s"] = cpu / runs;
    state.counters["us_per_node_combination"] = 1e6 * perUnit;
    state.counters["longest_stretch_ms"] = 1e3 * longest;
    state.counters["longest_stretch_cpu_ms"] = 1e3 * longestCpu;
    state.counters["peak_rss_mb"] = peak;
    state.counters["run_added_mb"] = added;
    state.counters["rerun_peak_rss_mb"] = rerunPeak;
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
    ->UseManualTime()
    ->Iterations(1)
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
    ->Args({1000, 255, 4095})  // every section but the unfactored pass
    ->Args({1000, 255, 8191})
    // The longest strip the program takes, with as many combinations as the template.
    ->Args({10922, 2, 1})
    ->Args({10922, 2, 8191})
#endif
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// "--one-run nodes combinations reportWhat": one size measured in this fresh process, its
// figures on one line (what RunInFreshProcess reads); otherwise the benchmarks.
int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--one-run") {
        const RunFigures f = RunTwice(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
        std::printf("%.9f %.9f %.9f %.9f %.3f %.3f %.3f %d %d\n", f.wallSeconds, f.cpuSeconds,
                    f.longestSeconds, f.longestCpuSeconds, f.peakMb, f.addedMb, f.rerunPeakMb,
                    f.boxes, f.succeeded ? 1 : 0);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
