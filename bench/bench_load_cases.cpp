// Renaming and removing a load case that half of the loads use, on the template project with
// N loads in each of the four load sheets: each must cost the same per load at 1,000 and
// 10,000 loads per sheet.
//
// Ratios to read within one run: per_load at 10000 over 1000 (at most 1.5), for BM_RenameCase
// and for BM_RemoveCase.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "input/loads/LoadCaseForms.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

// The template with `loads` loads per load sheet; every other one belongs to LL4 (the first
// user case), the others to DL1.
void BuildProject(Book& project, int loads) {
    LoadBuiltinBook(project, kProjectTemplateBook);
    for (const char* name : kLoadSheets) {
        const int sheet = project.SheetIndex(name);
        for (int r = 1; r <= loads; ++r) {
            project.SetSheetCellText(sheet, r, 1, r % 2 ? "LL4" : "DL1");
            project.SetSheetCellEntry(sheet, r, 2, "TRUE");
            for (int c = 3; c <= 6; ++c) project.SetSheetCellNumber(sheet, r, c, 0.25 * (r + c));
        }
    }
}

void PerLoad(benchmark::State& state, int loads) {
    state.counters["per_load"] = benchmark::Counter(
        4.0 * loads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Change Load Cases' OK with the first case renamed (back and forth between two names).
void BM_RenameCase(benchmark::State& state) {
    const int loads = static_cast<int>(state.range(0));
    Book project;
    BuildProject(project, loads);
    bool flip = false;
    for (auto _ : state) {
        LoadCaseForm::State s = LoadCaseForm::Load(project);
        s.Names[0] = flip ? "LL4" : "Live 4";
        flip = !flip;
        LoadCaseForm::Store(project, s);
    }
    PerLoad(state, loads);
}
BENCHMARK(BM_RenameCase)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Remove Load Case: the first case removed, then Close.
void BM_RemoveCase(benchmark::State& state) {
    const int loads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<Book>();
        BuildProject(*project, loads);
        state.ResumeTiming();
        RemoveLoadCaseForm::State s = RemoveLoadCaseForm::Load(*project);
        RemoveLoadCaseForm::Remove(*project, s, 0);
        RemoveLoadCaseForm::Store(*project, s);
        state.PauseTiming();  // the book goes outside the measure
        project.reset();
        state.ResumeTiming();
    }
    PerLoad(state, loads);
}
BENCHMARK(BM_RemoveCase)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
