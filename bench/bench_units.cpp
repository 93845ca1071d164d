// Unit conversion: single conversions, and the US/SI switch of a whole project, whose cost
// per row must stay flat from 1,000 to 32,000 load rows.
#include <benchmark/benchmark.h>

#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"
#include "workbook/units/ConvertFunc.h"
#include "workbook/units/ParamUnits.h"

namespace {

void BM_ConvertUnits(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fundara::ConvertUnits("kip", "kN", "-3.68"));
}
BENCHMARK(BM_ConvertUnits);

void BM_ConvertUnitsCaseDiffers(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fundara::ConvertUnits("lb/in²", "KPA", "4000"));
}
BENCHMARK(BM_ConvertUnitsCaseDiffers);

// The template project with `rows` load records spread over the four load sheets.
void FillLoads(fundara::Book& project, int rows) {
    struct LoadSheet {
        const char* name;
        int firstCol;
        int lastCol;
    };
    const LoadSheet sheets[] = {{"PointLoads", 3, 5},
                                {"UniformLoads", 3, 5},
                                {"PressureLoads", 3, 5},
                                {"TrapezoidalLoads", 3, 6}};
    for (int i = 0; i < rows; ++i) {
        const LoadSheet& s = sheets[i % 4];
        const int sheet = project.SheetIndex(s.name);
        const int row = i / 4 + 1;
        project.SetSheetCellText(sheet, row, 1, "LL1");
        project.SetSheetCellEntry(sheet, row, 2, "TRUE");
        for (int c = s.firstCol; c <= s.lastCol; ++c)
            project.SetSheetCellNumber(sheet, row, c, 1.25 + 0.001 * i + c);
    }
}

// US -> SI -> US of every data column; the counter is the number of load rows.
void BM_SystemSwitchRoundTrip(benchmark::State& state) {
    fundara::Book project;
    fundara::LoadBuiltinBook(project, fundara::kProjectTemplateBook);
    FillLoads(project, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fundara::ConvertSystemUnits(project, 1);
        fundara::ConvertSystemUnits(project, 0);
    }
    state.SetComplexityN(state.range(0));
    // Seconds per load row and switch: flat from 1,000 to 32,000 rows.
    state.counters["per_row"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
#ifdef NDEBUG
BENCHMARK(BM_SystemSwitchRoundTrip)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
#else  // the smoke run of a Debug build
BENCHMARK(BM_SystemSwitchRoundTrip)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
