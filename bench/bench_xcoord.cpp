// The x-coordinate viewer's drawing at list sizes: collecting the positions of a rururur with
// 1,000 and 32,767 interval points and building the ruler and the dots must cost the same per
// position.
//
// Ratio to read: BM_CollectAndDraw per_position at 32767 over 1000 (at most 1.5).
#include <benchmark/benchmark.h>

#include "analysis/GeometryFunc.h"
#include "input/geometry/XCoordPlot.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

// The built-in project with one section `points` ft long and a point every foot.
void BuildProject(int points) {
    Book& data = RurururDataBook();
    LoadBuiltinBook(data, kProjectTemplateBook);
    data.SetSheetCellNumber(data.SheetIndex(project::kSectionsSheet), 1, project::kSectionLength,
                            points);
    SetCellInt(data, project::kEnableSpacing, 1);
    SetCellSingle(data, project::kIntervalSpacing, 1);
}

void BM_CollectAndDraw(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    BuildProject(points);
    std::size_t dots = 0;
    for (auto _ : state) {
        XCoordPlot plot;
        plot.DrawRuler(XCoordPlot::AsSingle(GetRurururLength()));
        plot.DrawEachPoint();
        dots = plot.Dots.size();
        benchmark::DoNotOptimize(plot.Dots.data());
    }
    state.counters["positions"] = static_cast<double>(dots);
    state.counters["per_position"] = benchmark::Counter(
        static_cast<double>(dots),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectAndDraw)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
