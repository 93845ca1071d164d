// The diagrams: a plot command over the shear data (PlotResults) and the chart view drawing
// its curves into a 1200 x 800 image, at (elements, ticked combinations) = (1,000, 5) and
// (10,921, 25). The cost per plotted point at the large size should stay within 1.5 times
// the small one's (items_per_second).
// BM_DiagramsWindow: the window on the plot data of a run (nodes, combinations), every
// combination selected and Moment chosen four times, each until the chart has painted every
// curve, after
// one opening on the plan view (as the program has shown windows before).
// Counters: plot_s (the first plot, until painted), longest_stretch_ms (the longest time the
// window's event loop did not turn, over all plots: at most 250; longest_stretch_cpu_ms the
// same in CPU time), replot_vs_first (memory after the fourth plot against after the first:
// at most 1.05) and closed_vs_before (memory after the window closed against before it
// opened: at most 1.10; closed_vs_before_anon the same for the process's own pages alone).
#include <benchmark/benchmark.h>

#include <time.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchMemory.h"
#include "BenchProject.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunReport.h"
#include "diagrams/DiagramForm.h"
#include "diagrams/ui/ChartView.h"
#include "diagrams/ui/Diagram.h"
#include "report/PlotData.h"
#include "report/ReportBook.h"
#include "report/ReportManager.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/FreedMemory.h"
#include "workbook/common/Platform.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;

namespace {

// Shear data of `elements` elements of length 0.5 and `combos` combinations (recorded C1...).
void FillShear(int elements, int combos) {
    Book& plot = TheContainer().PlotData();
    LoadBuiltinBook(plot, kPlotDataBook);
    const int s = plot.SheetIndex("Shear");
    const int rows = 2 * elements + 2;
    std::vector<std::string> names;
    for (int k = 1; k <= combos; ++k) names.push_back("C" + std::to_string(k));
    SetPlotDataCombinations(names);
    for (int r = 1; r <= rows; ++r) {
        const int e = std::min(std::max(r / 2, 1), elements);
        const double x = r == 1 ? 0 : 0.5 * (r % 2 == 0 ? e - 1 : e);
        plot.SetSheetCellNumber(s, r, 1, r == rows ? 0.5 * elements : x);
        for (int k = 1; k <= combos; ++k)
            plot.SetSheetCellNumber(s, r, k + 1,
                                    r == 1 || r == rows ? 0 : k * std::sin(0.01 * r) * 40);
    }
}

// A form with the first `ticked` items ticked, standing for the recorded combinations.
DiagramForm Ticked(int ticked) {
    DiagramForm f;
    f.items.clear();
    for (int k = 1; k <= ticked; ++k)
        f.items.push_back({"C" + std::to_string(k), "C" + std::to_string(k), true});
    return f;
}

void BM_PlotResults(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    const int ticked = static_cast<int>(state.range(1));
    FillShear(elements, ticked);
    DiagramForm f = Ticked(ticked);
    for (auto _ : state) benchmark::DoNotOptimize(f.PlotResults("Shear"));
    state.SetItemsProcessed(state.iterations() * ticked * (2 * elements + 2));
}

void BM_ChartView(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    const int ticked = static_cast<int>(state.range(1));
    FillShear(elements, ticked);
    DiagramForm f = Ticked(ticked);
    f.PlotResults("Shear");
    f.chart.title.text = "Shear Diagram";
    ui::ChartView view;
    view.resize(1200, 800);
    view.show();
    QApplication::processEvents();
    QImage image(1200, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        view.Show(f.chart);
        QPainter painter(&image);
        view.render(&painter);
    }
    state.SetItemsProcessed(state.iterations() * ticked * (2 * elements + 2));
}

// Turns the event loop until `done` and the loop has been idle for a while, timing the
// longest stretch between two turns (a zero-interval timer fires once a turn).
class LoopWatch : public QObject {
public:
    LoopWatch() {
        clock_.start();
        ping_.setInterval(0);
        QObject::connect(&ping_, &QTimer::timeout, [this] { Turn(); });
    }
    // Runs the loop until `painted` holds, then 100 ms more.
    void RunUntil(const std::function<bool()>& painted) {
        last_ = clock_.nsecsElapsed();
        lastCpu_ = ThreadCpuSeconds();
        ping_.start();
        qint64 doneAt = -1;
        while (doneAt < 0 || clock_.nsecsElapsed() - doneAt < 100'000'000) {
            QApplication::processEvents(QEventLoop::AllEvents);
            if (doneAt < 0 && painted()) doneAt = clock_.nsecsElapsed();
        }
        ping_.stop();
        Turn();
    }
    double seconds() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }
    double longest = 0;
    double longestCpu = 0;  // the same in CPU time: what an unloaded machine would wait

private:
    static double ThreadCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
    void Turn() {
        const qint64 now = clock_.nsecsElapsed();
        longest = std::max(longest, static_cast<double>(now - last_) / 1e9);
        last_ = now;
        const double cpu = ThreadCpuSeconds();
        longestCpu = std::max(longestCpu, cpu - lastCpu_);
        lastCpu_ = cpu;
    }
    double lastCpu_ = ThreadCpuSeconds();
    QTimer ping_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
};

// Counts the chart's paints.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

struct Quiet : RunProgress {
    void MarkStep(int) override {}
    void ResetSteps() override {}
    bool CancelRequested() override { return false; }
};

void BM_DiagramsWindow(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int combinations = static_cast<int>(state.range(1));
    int boxes = 0;
    platform::setPrompter(std::make_unique<bench::CountingPrompter>(boxes));
    bench::MakeProject(nodes, combinations);
    bench::SetParam(RurururDataBook(), "vReportWhat", "1");
    InstallReportBuilder();
    Quiet quiet;
    if (RunAnalysis(quiet) != RunOutcome::Succeeded) state.SkipWithError("the run failed");
    double plotSeconds = 0, longest = 0, longestCpu = 0, first = 0, replotted = 0, before = 0,
           closed = 0, beforeAnon = 0, closedAnon = 0;
    {
        // The program has shown windows before this one (the main window at least): the code
        // and fonts a first window loads are not memory the plots keep.
        ui::Diagram window;
        window.form().Display();
        window.Refresh();
        window.show();
        PaintCounter counter;
        window.findChild<ui::ChartView*>("Graph1")->viewport()->installEventFilter(&counter);
        LoopWatch().RunUntil([&] { return counter.paints > 0; });
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto _ : state) {
        ReturnFreedMemory();
        before = bench::StatusMb("VmRSS");
        beforeAnon = bench::StatusMb("RssAnon");
        {
            ui::Diagram window;
            window.form().Display();
            window.Refresh();
            window.show();
            PaintCounter counter;
            auto* chart = window.findChild<ui::ChartView*>("Graph1");
            chart->viewport()->installEventFilter(&counter);
            LoopWatch watch;
            watch.RunUntil([&] { return counter.paints > 0; });
            auto* selectAll = window.findChild<QAction*>("mnuSelect");
            auto* moment = window.findChild<QAction*>("mnuPlotThis(1)");
            selectAll->trigger();  // nothing ticked yet: no plot type
            for (int plot = 1; plot <= 4; ++plot) {
                const int paints = counter.paints;
                watch.longest = watch.longestCpu = 0;
                const double start = watch.seconds();
                double paintedAt = 0;
                QTimer::singleShot(0, moment, &QAction::trigger);
                watch.RunUntil([&] {  // painted with every curve
                    if (counter.paints == paints || chart->CurvesPending()) return false;
                    if (paintedAt == 0) paintedAt = watch.seconds();
                    return true;
                });
                longest = std::max(longest, watch.longest);
                longestCpu = std::max(longestCpu, watch.longestCpu);
                if (plot == 1) {
                    plotSeconds = paintedAt - start;
                    first = bench::StatusMb("VmRSS");
                }
            }
            replotted = bench::StatusMb("VmRSS");
            window.close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ReturnFreedMemory();  // as Diagram::Display does when its window is gone
        closed = bench::StatusMb("VmRSS");
        closedAnon = bench::StatusMb("RssAnon");
    }
    setRunReport(nullptr);
    ClearReportEngine();
    ClearBook(ReportBook());
    platform::setPrompter(nullptr);
    if (boxes > 0) state.SkipWithError("a message was shown");
    state.counters["plot_s"] = plotSeconds;
    state.counters["longest_stretch_ms"] = 1e3 * longest;
    state.counters["longest_stretch_cpu_ms"] = 1e3 * longestCpu;
    state.counters["before_mb"] = before;
    state.counters["first_plot_mb"] = first;
    state.counters["replot_mb"] = replotted;
    state.counters["closed_mb"] = closed;
    state.counters["replot_vs_first"] = replotted / first;
    state.counters["closed_vs_before"] = closed / before;
    state.counters["closed_vs_before_anon"] = closedAnon / beforeAnon;
}
// Arguments: nodes, combinations (every one plotted).
BENCHMARK(BM_DiagramsWindow)
    ->ArgNames({"nodes", "combinations"})
    ->Args({20, 4})
#ifdef NDEBUG
    ->Args({1000, 255})
#endif
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlotResults)->Args({1000, 5})->Args({10921, 25})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartView)->Args({1000, 5})->Args({10921, 25})->Unit(benchmark::kMillisecond);

}  // namespace
