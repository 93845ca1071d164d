// The load editors' core at table sizes: opening the point loads, the check of OK with every
// third row blank, and the store must cost the same per record at 1,000 and 10,000 records.
//
// Ratio to read within one run: BM_PointLoadsSession per_record at 10000 over 1000 (at most
// 1.5).
#include <benchmark/benchmark.h>

#include "input/loads/LoadEditorForm.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;
using namespace fundara::project;

namespace {

// The template project with `records` rows in "PointLoads", every third one blank, spread
// over the template's cases.
void BuildProject(Book& project, int records) {
    LoadBuiltinBook(project, kProjectTemplateBook);
    const char* cases[] = {"LL4", "DL1", "wld4", " OVER "};
    const int sheet = project.SheetIndex(kPointLoadsSheet);
    for (int r = 1; r <= records; ++r) {
        if (r % 3 == 0) continue;
        project.SetSheetCellText(sheet, r, kLoadCase, cases[r % 4]);
        project.SetSheetCellEntry(sheet, r, kLoadEnabled, r % 5 == 0 ? "1" : "TRUE");
        project.SetSheetCellNumber(sheet, r, kPointForce, -1 - 0.001 * r);
        project.SetSheetCellNumber(sheet, r, kPointMoment, 0.5);
        project.SetSheetCellNumber(sheet, r, kPointX, 14.0 * r / records);
    }
}

void BM_PointLoadsSession(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const LoadMember& member = LoadMember::Of(LoadKind::Point);
    for (auto _ : state) {
        state.PauseTiming();
        Book project;
        BuildProject(project, records);
        state.ResumeTiming();

        LoadEditorForm::State s = LoadEditorForm::Load(member, project);
        const FormCheck fault = LoadEditorForm::Validate(s, project, 14);
        if (fault) state.SkipWithError(fault->message.c_str());
        LoadEditorForm::Store(project, s);
        benchmark::DoNotOptimize(project);
    }
    state.counters["per_record"] = benchmark::Counter(
        records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PointLoadsSession)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
