// The combination dialogs at project sizes: reading and writing every combination
// (BuildList + SaveList) and creating one combination must cost the same per cell at 85 load
// cases x 255 combinations as at 10 x 25; showing another combination in the editor must cost
// the same at 255 combinations as at 25 (the case rows are built once per opening).
//
// Ratios to read: BM_ReadAndWriteAll per_cell and BM_CreateOne per_cell at 85/255 over 10/25
// (at most 1.5); BM_ShowCombination at 255 over 25 (about 1).
#include <benchmark/benchmark.h>

#include <QComboBox>

#include "input/loads/CombinationForms.h"
#include "input/loads/LoadCombinationsForm.h"
#include "input/loads/ui/LoadCombinations.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;
using namespace fundara::project;

namespace {

// The template with `cases` load cases and `combinations` combinations of all of them.
void BuildProject(Book& p, int cases, int combinations) {
    LoadBuiltinBook(p, kProjectTemplateBook);
    const int lc = p.SheetIndex(kLoadCasesSheet);
    const int cs = p.SheetIndex(kCombinationsSheet);
    p.SetCurrentSheet(cs);
    DeleteAllRows(p);
    for (int k = 1; k <= cases; ++k) {
        p.SetSheetCellText(lc, k, kCaseName,
                           k == 1 ? kSelfweightCase : "Case " + std::to_string(k));
        p.SetSheetCellEntry(lc, k, kCaseActive, "TRUE");
    }
    for (int c = 1; c <= combinations; ++c) {
        p.SetSheetCellText(cs, kCombinationNameRow, c, "C" + std::to_string(c));
        p.SetSheetCellEntry(cs, kCombinationActiveRow, c, "TRUE");
        for (int k = 1; k <= cases; ++k) {
            p.SetSheetCellText(cs, CombinationCaseRow(k), c, p.SheetCellText(lc, k, kCaseName));
            p.SetSheetCellEntry(cs, CombinationIncludedRow(k), c, "TRUE");
            p.SetSheetCellText(cs, CombinationFactorRow(k), c, NumToText(1 + 0.1 * (k % 7)));
        }
    }
}

void BM_ReadAndWriteAll(benchmark::State& state) {
    const int cases = static_cast<int>(state.range(0));
    const int combinations = static_cast<int>(state.range(1));
    Book p;
    BuildProject(p, cases, combinations);
    std::vector<std::string> names;
    for (int k = 1; k <= cases; ++k) names.push_back("Case " + std::to_string(k));
    for (auto _ : state) {
        const std::vector<CombClass> list = LoadCombinationsForm::BuildList(p, names);
        LoadCombinationsForm::SaveList(p, list);
        benchmark::DoNotOptimize(list.data());
    }
    const double cells = (2.0 + 3.0 * cases) * combinations;
    state.counters["per_cell"] = benchmark::Counter(
        cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CreateOne(benchmark::State& state) {
    const int cases = static_cast<int>(state.range(0));
    const int combinations = static_cast<int>(state.range(1));
    Book p;
    BuildProject(p, cases, combinations);
    for (auto _ : state) {
        state.PauseTiming();
        AddCombinationForm::State s = AddCombinationForm::Load(p);
        AddCombinationForm::Add(s, "NEW");
        state.ResumeTiming();
        AddCombinationForm::Store(p, s);
        state.PauseTiming();
        p.SetCurrentSheet(p.SheetIndex(kCombinationsSheet));
        DeleteCols(p, combinations + 1);
        state.ResumeTiming();
    }
    const double cells = 2.0 + 3.0 * cases;
    state.counters["per_cell"] = benchmark::Counter(
        cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ShowCombination(benchmark::State& state) {
    const int combinations = static_cast<int>(state.range(0));
    Book p;
    BuildProject(p, 10, combinations);
    ui::LoadCombinations editor(p);
    auto* combo = editor.findChild<QComboBox*>("Combo1");
    int i = 0;
    for (auto _ : state) {
        i = (i + 7) % combinations;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
}

BENCHMARK(BM_ReadAndWriteAll)->Args({10, 25})->Args({85, 255})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateOne)->Args({10, 25})->Args({85, 255})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowCombination)->Arg(25)->Arg(255)->Unit(benchmark::kMicrosecond);

}  // namespace
