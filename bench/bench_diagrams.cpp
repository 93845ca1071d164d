// The diagrams: a plot command over the shear data (PlotResults) and the chart view drawing
// its curves into a 1200 x 800 image, at (elements, ticked combinations) = (1,000, 5) and
// (10,921, 25). The cost per plotted point at the large size should stay within 1.5 times
// the small one's (items_per_second).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "diagrams/DiagramForm.h"
#include "diagrams/ui/ChartView.h"
#include "report/PlotData.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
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

BENCHMARK(BM_PlotResults)->Args({1000, 5})->Args({10921, 25})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartView)->Args({1000, 5})->Args({10921, 25})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
