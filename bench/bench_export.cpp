// The report exports (tab-delimited text and Excel 5.0) of a 12-sheet report: the cost per
// cell stays flat from 1k to 15k rows a sheet, and an empty report costs the same whatever
// its sheets' row limit.
// BM_RunReportExport exports the report an analysis run built (the strip of BenchProject.h,
// vReportWhat r) and measures the process's memory: before the run, after it (the report's
// own is the difference), before the export, its peak and after it. Counters:
// export_peak_over_report (the peak above the memory before the export, against the
// report's own: under 2), after_vs_before (after the export against before it: at most 1.1),
// longest_stretch_ms (the longest time the export went without a look at the window's events:
// at most 250).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchMemory.h"
#include "BenchProject.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "app/FileCommands.h"
#include "app/Shell.h"
#include "report/DesignSections.h"
#include "report/DesignSectionsSeam.h"
#include "report/ReportBook.h"
#include "report/ReportManager.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/Platform.h"
#include "workbook/sheet/Book.h"

namespace {

namespace fs = std::filesystem;

void FillReport(int rows, int rowLimit) {
    fundara::Book& r = fundara::ReportBook();
    r.EmptyBook();
    r.SetSheetCount(12);
    for (int s = 1; s <= 12; ++s) {
        r.SetCurrentSheet(s);
        if (rowLimit > 0) r.SetRowLimit(rowLimit);
        for (int row = 1; row <= rows; ++row)
            for (int c = 1; c <= 10; ++c) r.SetCellNumber(row, c, row * 0.25 + c);
    }
    r.SetCurrentSheet(1);
}

// Answers every Save As with the file of the benchmark.
struct ExportDialog : fundara::FileDialogService {
    fundara::FileDialogResult Show(const fundara::FileDialogRequest&) override {
        fundara::FileDialogResult r;
        r.cancelled = false;
        r.path = path;
        return r;
    }
    std::string path;
};

ExportDialog& Dialog() {
    static ExportDialog* d = [] {
        auto owned = std::make_unique<ExportDialog>();
        ExportDialog* raw = owned.get();
        fundara::platform::setFileDialog(std::move(owned));
        return raw;
    }();
    return *d;
}

// Arguments: rows a sheet, 0 text / 1 Excel.
void BM_Export(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    FillReport(rows, 0);
    Dialog().path = (fs::temp_directory_path() / (state.range(1) == 0 ? "fundara-bench-export.txt"
                                                                      : "fundara-bench-export.xls"))
                        .string();
    for (auto _ : state) fundara::SaveProjectAs();
    state.counters["per_cell_ns"] =
        benchmark::Counter(12.0 * rows * 10, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_Export)
#ifdef NDEBUG
    ->ArgsProduct({{1000, 5000, 15000}, {0, 1}})
#else
    ->ArgsProduct({{1000}, {0, 1}})  // the sanitized smoke run: the small size only
#endif
    ->Unit(benchmark::kMillisecond);

void BM_EmptyReportExport(benchmark::State& state) {
    FillReport(0, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fundara::ReportExportText());
}
BENCHMARK(BM_EmptyReportExport)->Arg(100)->Arg(65536)->Unit(benchmark::kMicrosecond);

// Answers every box with OK and keeps the last message.
struct KeepingPrompter : fundara::Prompter {
    explicit KeepingPrompter(std::string& last) : last_(last) {}
    fundara::MsgAnswer Show(const fundara::MessageRequest& r) override {
        last_ = r.text;
        return fundara::MsgAnswer::OK;
    }
    std::string& last_;
};

// Times the stretches between the export's looks at the window's events.
struct StretchClock : fundara::Clock {
    using Steady = std::chrono::steady_clock;
    double Now() override {
        return std::chrono::duration<double>(Steady::now().time_since_epoch()).count();
    }
    void Pause(double) override {}
    void KeepResponsive() override { Lap(); }
    void Lap() {
        const auto now = Steady::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    Steady::time_point last = Steady::now();
    double longest = 0;
};

struct Quiet : fundara::RunProgress {
    void MarkStep(int) override {}
    void ResetSteps() override {}
    bool CancelRequested() override { return false; }
};

// Arguments: nodes, combinations, vReportWhat, 0 text / 1 Excel.
void BM_RunReportExport(benchmark::State& state) {
    using namespace fundara;
    const int nodes = static_cast<int>(state.range(0)),
              combinations = static_cast<int>(state.range(1));
    std::string message;
    platform::setPrompter(std::make_unique<KeepingPrompter>(message));
    // What the cases before this one left is let go before the baseline.
    ReportBook().EmptyBook();
    ClearReportEngine();
    malloc_trim(0);
    SeedSmallRandom(1);  // the same report every time
    bench::MakeProject(nodes, combinations);
    bench::SetParam(RurururDataBook(), "vReportWhat", std::to_string(state.range(2)));
    setDesignSections(std::make_unique<AciDesignSections>());
    InstallReportBuilder();
    const double beforeRun = bench::StatusMb("VmRSS");
    Quiet progress;
    if (RunAnalysis(progress) != RunOutcome::Succeeded) state.SkipWithError("the run failed");
    const double afterRun = bench::StatusMb("VmRSS");
    const std::string path =
        (fs::temp_directory_path() /
         (state.range(3) == 0 ? "fundara-bench-run-export.txt" : "fundara-bench-run-export.xls"))
            .string();
    Dialog().path = path;
    const double before = bench::StatusMb("VmRSS");
    bench::ResetPeak();
    auto owned = std::make_unique<StretchClock>();
    StretchClock& clock = *owned;
    platform::setClock(std::move(owned));
    clock.last = StretchClock::Steady::now();
    for (auto _ : state) SaveProjectAs();
    clock.Lap();
    const double longest = clock.longest;
    platform::setClock(nullptr);
    const double peak = bench::StatusMb("VmHWM"), after = bench::StatusMb("VmRSS");
    std::error_code ec;
    const auto bytes = fs::exists(path) ? fs::file_size(path, ec) : 0;
    fs::remove(path, ec);
    setRunReport(nullptr);
    ClearReportEngine();
    setDesignSections(nullptr);
    ReportBook().EmptyBook();
    platform::setPrompter(nullptr);
    if (!message.empty()) state.SetLabel("refused: " + message.substr(0, 60));
    const double report = afterRun - beforeRun;
    state.counters["rss_before_run_mb"] = beforeRun;
    state.counters["report_mb"] = report;
    state.counters["rss_before_mb"] = before;
    state.counters["peak_mb"] = peak;
    state.counters["rss_after_mb"] = after;
    state.counters["export_peak_over_report"] =
        report > 0 ? std::max(0.0, peak - before) / report : 0;
    state.counters["after_vs_before"] = after / before;
    state.counters["file_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["longest_stretch_ms"] = 1e3 * longest;
}
BENCHMARK(BM_RunReportExport)
    ->ArgNames({"nodes", "combinations", "reportWhat", "excel"})
    ->Args({20, 4, 8191, 0})
    ->Args({20, 4, 8191, 1})
#ifdef NDEBUG
    // The large sizes only in the optimised build (not in the sanitized smoke run).
    ->Args({1000, 8, 8191, 0})
    ->Args({100, 25, 851, 1})
    ->Args({100, 25, 8191, 1})
    ->Args({10922, 1, 851, 1})
    ->Args({1000, 8, 8191, 1})
    ->Args({1000, 255, 851, 0})
    ->Args({1000, 255, 851, 1})
    ->Args({1000, 255, 8191, 0})
    ->Args({1000, 255, 8191, 1})
    ->Args({10922, 2, 8191, 0})
    ->Args({10922, 2, 8191, 1})
#endif
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
