// The report page view on a 12-sheet report: a layout with a zoom change costs the row-height
// sum per row and nothing per cell; one scroll step costs the same at any size.
// Then the real page view on real reports built by the analysis run: the template's project
// (its default report with "Member Forces") and a strip of 1,000 nodes with 255 combinations
// and every section (vReportWhat 8191). One scroll step on "Member Forces" (the layout and the
// paint of the whole view) should cost the same at both sizes, at the first rows, the middle
// and the last; the texts' measure after a run or a zoom change should stay under 0.25 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchProject.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "app/ReportLayout.h"
#include "app/ui/ReportPageView.h"
#include "report/DesignSections.h"
#include "report/DesignSectionsSeam.h"
#include "report/ReportBook.h"
#include "report/ReportManager.h"
#include "report/ReportView.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/TextReach.h"
#include "workbook/ui/SheetPrinter.h"

namespace {

void FillReport(int rows) {
    fundara::Book& r = fundara::ReportBook();
    r.EmptyBook();
    r.SetSheetCount(12);
    for (int s = 1; s <= 12; ++s) {
        r.SetCurrentSheet(s);
        r.SetRowLimit(fundara::Book::kMaxRows);
        r.SetColLimit(10);
        for (int row = 1; row <= rows; ++row) r.SetCellNumber(row, 1, row);
    }
    r.SetCurrentSheet(1);
}

fundara::ReportLayout LayOut() {
    fundara::ReportLayoutInput in;
    in.freeArea = {0, 0, 12000, 8000};
    in.pageWidth = fundara::GetBookWidth(fundara::ReportBook());
    in.pageHeight = fundara::GetBookHeight(fundara::ReportBook());
    return fundara::LayOutReport(in);
}

void BM_LayoutWithZoom(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    FillReport(rows);
    int zoom = 100;
    for (auto _ : state) {
        zoom = zoom == 100 ? 120 : 100;
        fundara::SetReportZoom(zoom);
        benchmark::DoNotOptimize(LayOut());
    }
    state.counters["per_row_ns"] = benchmark::Counter(
        12.0 * rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutWithZoom)
    ->Arg(1000)
    ->Arg(10000)
#ifdef NDEBUG
    // The large sizes only where they are quick to fill (not in the sanitized smoke run).
    ->Arg(100000)
#endif
    ->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    FillReport(static_cast<int>(state.range(0)));
    const fundara::ReportLayout layout = LayOut();
    std::int64_t v = layout.v.min;
    for (auto _ : state) {
        v = fundara::PageDown(v, layout.v);
        if (v >= layout.v.max) v = layout.v.min;
        benchmark::DoNotOptimize(fundara::PageAt(layout, 0, v));
    }
}
BENCHMARK(BM_ScrollStep)
    ->Arg(1000)
#ifdef NDEBUG
    ->Arg(100000)
#endif
    ;

// The texts' reach on a sheet laid out as "Member Forces" (a name and heading row per table of
// 100 rows, then rows of a label or a single blank, a node and four numbers, centred), with a
// measure as costly as a drawn one: after every report change the view measures this once.
void BM_TextReachOfMemberForces(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    fundara::Book& r = fundara::ReportBook();
    r.EmptyBook();
    r.SetRowLimit(fundara::Book::kMaxRows);
    for (int row = 1; row <= rows; ++row) {
        if (row % 100 == 1) {
            r.SetCellText(row, 2, "Combination " + std::to_string(row / 100 + 1));
            continue;
        }
        if (row % 2 == 0)
            r.SetCellNumber(row, 2, row / 2);
        else
            r.SetCellText(row, 2, " ");
        for (int c = 3; c <= 7; ++c) r.SetCellNumber(row, c, row * 0.37 + c);
    }
    r.SetSelectionRange(1, 2, rows, 7);
    r.SetSelectionAlignment(fundara::HAlignCenter, false, fundara::VAlignCenter, 0);
    long measured = 0;
    const fundara::TextWidth width = [&](const fundara::Font&, const std::string& text) {
        ++measured;
        double w = 0;  // a drawn measure costs about a microsecond
        for (int k = 0; k < 200; ++k) benchmark::DoNotOptimize(w += 0.5 * text.size());
        return w / 200 * 120;
    };
    for (auto _ : state) benchmark::DoNotOptimize(fundara::SheetTextReach(r, width));
    state.counters["per_row_ns"] = benchmark::Counter(
        rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["measured_per_pass"] =
        static_cast<double>(measured) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextReachOfMemberForces)
    ->Arg(1000)
#ifdef NDEBUG
    ->Arg(511530)
#endif
    ->Unit(benchmark::kMillisecond);

// ---- The real report in the real page view ----

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The report's sizes: the template's project, and the large strip with every section.
enum ReportSize : int { kTemplateReport = 0, kLargeReport = 1 };

class QuietProgress : public fundara::RunProgress {
public:
    void MarkStep(int) override {}
    void ResetSteps() override {}
    bool CancelRequested() override { return false; }
};

// The report of `size` in ReportBook(), built by a run; kept for the benchmarks that follow.
// False (with the reason in `error`) when the run failed or showed a message.
bool BuildReport(int size, std::string& error) {
    static int built = -1;
    if (built == size) return true;
    built = -1;
    using namespace fundara;
    int boxes = 0;
    platform::setPrompter(std::make_unique<bench::CountingPrompter>(boxes));
    setDesignSections(std::make_unique<AciDesignSections>());
    InstallReportBuilder();
    if (size == kTemplateReport) {
        bench::LoadTemplateProject();
        // The template's default report (851) and "Member Forces" (128).
        bench::SetParam(RurururDataBook(), "vReportWhat", "979");
    } else {
        bench::MakeProject(1000, 255);
        bench::SetParam(RurururDataBook(), "vReportWhat", "8191");
    }
    QuietProgress progress;
    const RunOutcome outcome = RunAnalysis(progress);
    setRunReport(nullptr);
    setDesignSections(nullptr);
    platform::setPrompter(nullptr);
    if (outcome != RunOutcome::Succeeded) error = "the run did not succeed";
    if (boxes > 0) error = "the run showed a message";
    if (ReportBook().SheetIndex("Member Forces") < 1) error = "no sheet \"Member Forces\"";
    if (!error.empty()) return false;
    built = size;
    return true;
}

// The page view as the main window holds it, shown offscreen on the report, "Member Forces"
// chosen in the sheet list; open_s is the time the opening took (the texts measured, the page
// laid out and painted).
struct OpenView {
    OpenView() {
        using namespace fundara;
        Book& r = ReportBook();
        std::vector<std::string> names;
        for (int s = 1; s <= r.SheetCount(); ++s) names.push_back(r.SheetName(s));
        view.resize(1400, 900);
        view.show();
        view.SetSheetList(names);
        view.ShowReport(true);
        QApplication::processEvents();
        view.findChild<QListWidget*>("lstSheet")->setCurrentRow(r.SheetIndex("Member Forces") - 1);
        QApplication::processEvents();
        open_s = SecondsSince(start);
        bar = view.findChild<QScrollBar*>("VScroll1");
    }
    Clock::time_point start = Clock::now();
    fundara::ui::ReportPageView view{fundara::ReportBook()};
    QScrollBar* bar = nullptr;
    double open_s = 0;
};

// Seconds per step by size and (3 x screen + where).
std::map<std::pair<int, int>, double>& StepSeconds() {
    static std::map<std::pair<int, int>, double> t;
    return t;
}

// One scroll step of "Member Forces" and the window's events until it is laid out and painted
// (the offscreen window paints as a shown one does), stepping down from the first rows (where
// 0), the middle (1) and a step above the last rows (2), and back. The step is the page keys'
// (step 0: a fifth of the page, as PgDn) or one screen (step 1: all the rows shown are new, as
// a drag of the bar shows them).
void BM_RealReportScrollStep(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0)), where = static_cast<int>(state.range(1)),
              screen = static_cast<int>(state.range(2));
    std::string error;
    if (!BuildReport(size, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    OpenView open;
    fundara::Book& r = fundara::ReportBook();
    if (r.SheetName(r.CurrentSheet()) != "Member Forces") {
        state.SkipWithError("the view does not show \"Member Forces\"");
        return;
    }
    const fundara::ScrollRange v = open.view.Layout().v;
    const std::int64_t step = screen ? open.view.Layout().background.height : v.large;
    const std::int64_t from = where == 0   ? v.min
                              : where == 1 ? (v.min + v.max) / 2
                                           : std::max(v.min, v.max - step);
    const std::int64_t to = std::min(from + step, v.max);
    open.bar->setValue(static_cast<int>(from));
    QApplication::processEvents();
    bool down = true;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        open.bar->setValue(static_cast<int>(down ? to : from));
        down = !down;
        QApplication::processEvents();  // the grid laid out and the window painted
        total += SecondsSince(start);
    }
    const double perStep = total / static_cast<double>(state.iterations());
    StepSeconds()[{size, 3 * screen + where}] = perStep;
    state.counters["per_step_us"] = 1e6 * perStep;
    if (auto t = StepSeconds().find({kTemplateReport, 3 * screen + where});
        size != kTemplateReport && t != StepSeconds().end())
        state.counters["ratio_to_template"] = perStep / t->second;
    state.counters["rows"] = r.LastUsedRow();
    state.counters["first_row_shown"] = r.FirstVisibleRow();
}
BENCHMARK(BM_RealReportScrollStep)
    ->ArgNames({"size", "where", "screen"})
    ->ArgsProduct({{kTemplateReport}, {0, 1, 2}, {0, 1}})
#ifdef NDEBUG
    // The large report only where it is quick enough to build (not in the sanitized smoke run).
    ->ArgsProduct({{kLargeReport}, {0, 1, 2}, {0, 1}})
#endif
    ->Unit(benchmark::kMicrosecond);

// Opening the view on the report after a run: its texts measured, the page laid out, "Member
// Forces" chosen in the sheet list and the window painted.
void BM_RealReportOpen(benchmark::State& state) {
    std::string error;
    if (!BuildReport(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const OpenView open;
        state.SetIterationTime(open.open_s);
    }
}
BENCHMARK(BM_RealReportOpen)
    ->Arg(kTemplateReport)
#ifdef NDEBUG
    ->Arg(kLargeReport)
#endif
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The texts' measure of the whole report with the shown font's widths, as the view takes it
// after a run.
void BM_RealReportTextReach(benchmark::State& state) {
    std::string error;
    if (!BuildReport(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fundara::FitReportColumns(fundara::ReportBook(), fundara::ui::ShownTextWidth()));
}
BENCHMARK(BM_RealReportTextReach)
    ->Arg(kTemplateReport)
#ifdef NDEBUG
    ->Arg(kLargeReport)
#endif
    ->Unit(benchmark::kMillisecond);

// A zoom change in the open view on "Member Forces" (100 % and 120 % in turn): the zoom set on
// every sheet and the view laid out and painted again.
void BM_RealReportZoomChange(benchmark::State& state) {
    std::string error;
    if (!BuildReport(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    OpenView open;
    int zoom = 100;
    for (auto _ : state) {
        zoom = zoom == 100 ? 120 : 100;
        fundara::mainWindow().SetZoomText(std::to_string(zoom));
        open.view.SetZoom(zoom);
        QApplication::processEvents();
    }
    fundara::mainWindow().SetZoomText("100");
    open.view.SetZoom(100);
}
BENCHMARK(BM_RealReportZoomChange)
    ->Arg(kTemplateReport)
#ifdef NDEBUG
    ->Arg(kLargeReport)
#endif
    ->Unit(benchmark::kMillisecond);

}  // namespace
