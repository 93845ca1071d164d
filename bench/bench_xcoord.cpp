// The x-coordinate viewer's drawing at list sizes: collecting the positions of a rururur with
// 1,000 and 32,767 interval points and building the ruler and the dots must cost the same per
// position.
//
// The model's node table of a strip of sections 1 ft long with a point every foot (every point
// merged into a section end) must cost the same per position too.
//
// Ratios to read: BM_CollectAndDraw per_position at 32767 over 1000 and BM_NodeCoordinates
// per_position at 10921 over 1000 (each at most 1.5).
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

// `count` sections 1 ft long, the spacing 1 ft ticked.
void BuildSectionsProject(int count) {
    Book& data = RurururDataBook();
    LoadBuiltinBook(data, kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    const int sheet = data.SheetIndex(project::kSectionsSheet);
    const double row[] = {7, 7, 2.5, 1};
    for (int r = 1; r <= count; ++r) data.SetBlockNumbers(sheet, r, 1, 1, 4, row);
    SetCellInt(data, project::kEnableSpacing, 1);
    SetCellSingle(data, project::kIntervalSpacing, 1);
}

void BM_NodeCoordinates(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    BuildSectionsProject(sections);
    for (auto _ : state) benchmark::DoNotOptimize(BuildNodeCoordinates());
    state.counters["nodes"] = NodeCount();
    state.counters["per_position"] =
        benchmark::Counter(2.0 * sections, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_NodeCoordinates)->Arg(1000)->Arg(10921)->Unit(benchmark::kMillisecond);

}  // namespace
