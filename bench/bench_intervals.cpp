// The intervals dialog's core at list sizes: a session (load, the check of OK with the
// locations ticked, OK's copy into the project) must cost the same per location at 1,000 and
// 10,000 locations.
//
// Ratio to read within one run: BM_IntervalsSession per_location at 10000 over 1000 (at most
// 1.5).
#include <benchmark/benchmark.h>

#include "analysis/GeometryFunc.h"
#include "input/geometry/IntervalsForm.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;
using namespace fundara::project;

namespace {

// The template project with `locations` rows in "Intervals" (every tenth one blank) inside the
// 14 ft rururur, the locations switched on.
void BuildProject(Book& project, int locations) {
    LoadBuiltinBook(project, kProjectTemplateBook);
    SelectSheet(project, kIntervalsSheet);
    ClearSheet(project, ClearKind::Contents);
    for (int r = 1; r <= locations; ++r)
        if (r % 10 != 0) project.SetCellNumber(r, kLocationX, 13.0 * r / locations);
    SetCellInt(project, kEnableLocations, 1);
}

void BM_IntervalsSession(benchmark::State& state) {
    const int locations = static_cast<int>(state.range(0));
    // The checks measure the rururur of the program's project workbook.
    Book& project = RurururDataBook();
    for (auto _ : state) {
        state.PauseTiming();
        BuildProject(project, locations);
        state.ResumeTiming();

        const IntervalsForm::State s = IntervalsForm::Load(project);
        if (const GridCheck fault = IntervalsForm::Validate(s, GetRurururLength(project)))
            state.SkipWithError(fault->fault.message.c_str());
        IntervalsForm::CopyIntervals(s.grid, project);
        benchmark::DoNotOptimize(project);
    }
    state.counters["per_location"] = benchmark::Counter(
        locations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IntervalsSession)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
