// The grid editor's core at list sizes: a whole editing session must cost the same per row at
// 1,000 and 10,000 rows (also with every other row empty, which the save packs away), and a
// search pass must cost about one read of every cell.
//
// Ratios to read within one run: BM_EditSession per_row at 10000 over 1000 (at most 1.5), for
// both layouts; BM_FindPassWithoutMatch per_cell over BM_ReadEveryCell per_cell (at most 3);
// BM_ReplaceAllEveryTenth per_cell at 100000 over 10000 (at most 1.25).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "workbook/GridEditor.h"
#include "workbook/GridSearch.h"
#include "workbook/common/Platform.h"

using namespace fundara;

namespace {

// Answers every box with OK (the search's not-found message).
class OkPrompter : public Prompter {
public:
    MsgAnswer Show(const MessageRequest&) override { return MsgAnswer::OK; }
};

void InstallPrompter() {
    static const bool installed = [] {
        platform::setPrompter(std::make_unique<OkPrompter>());
        return true;
    }();
    (void)installed;
}

constexpr int kCols = 5;

// A load list of `rows` rows: a case name, a flag and three numbers; with gaps, every other
// row is empty.
void BuildList(Book& list, int rows, bool gaps) {
    list.SetColLimit(kCols);
    for (int c = 1; c <= kCols; ++c) list.SetColumnWidthTwips(c, 1440);
    for (int r = 1; r <= rows; ++r) {
        if (gaps && r % 2 == 0) continue;
        list.SetCellText(r, 1, "LC" + std::to_string(r % 97));
        list.SetCellLogical(r, 2, r % 3 != 0);
        list.SetCellNumber(r, 3, -0.25 * r);
        list.SetCellNumber(r, 4, r % 7);
        list.SetCellNumber(r, 5, 0.5 * r);
    }
}

// Load, 100 edits spread over the list, Insert Rows, Fill Down, validation and write-back.
void BM_EditSession(benchmark::State& state) {
    InstallPrompter();
    const int rows = static_cast<int>(state.range(0));
    const bool gaps = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Book caller;
        BuildList(caller, rows, gaps);
        state.ResumeTiming();

        GridEditor editor;
        editor.Load(caller, 1);
        Book& list = editor.book();
        for (int i = 0; i < 100; ++i) {
            const int r = 1 + i * (rows / 100);
            list.SetCellEntry(r, 1 + i % kCols, i % kCols == 1 ? "TRUE" : std::to_string(i));
        }
        list.SetSelectionRange(rows / 2, 1, rows / 2 + 1, 2);
        editor.InsertRows();
        list.SetSelectionRange(1, 1, 10, kCols);
        editor.FillDown();
        const bool saved = editor.Save();
        benchmark::DoNotOptimize(saved);
        if (!saved) state.SkipWithError("the list did not save");
    }
    state.counters["per_row"] = benchmark::Counter(
        rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EditSession)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"rows", "gaps"})
    ->Unit(benchmark::kMillisecond);

// A grid of `cells` cells, five columns: texts in A and B, numbers in C to E; when asked,
// every tenth cell (A of every even row) holds "hit".
void BuildGrid(Book& grid, int cells, bool hits) {
    grid.SetColLimit(kCols);
    const int rows = cells / kCols;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= 2; ++c) {
            const int i = (r - 1) * kCols + c;
            grid.SetCellText(r, c,
                             (hits && c == 1 && r % 2 == 0 ? "hit" : "item") + std::to_string(i));
        }
        for (int c = 3; c <= kCols; ++c) grid.SetCellNumber(r, c, 0.125 * (r * kCols + c));
    }
    grid.SetActiveCell(1, 1);
}

void PerCell(benchmark::State& state, int cells) {
    state.counters["per_cell"] = benchmark::Counter(
        cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The yardstick: CellText of every cell once.
void BM_ReadEveryCell(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    Book grid;
    BuildGrid(grid, cells, false);
    for (auto _ : state)
        for (int r = 1, rows = cells / kCols; r <= rows; ++r)
            for (int c = 1; c <= kCols; ++c) benchmark::DoNotOptimize(grid.CellText(r, c));
    PerCell(state, cells);
}
BENCHMARK(BM_ReadEveryCell)->Arg(100000)->Unit(benchmark::kMillisecond);

// Find Next over every cell without a match (case ignored, by rows), ending in the message.
void BM_FindPassWithoutMatch(benchmark::State& state) {
    InstallPrompter();
    const int cells = static_cast<int>(state.range(0));
    Book grid;
    BuildGrid(grid, cells, false);
    GridSearch search;
    search.SelOk(grid);
    const SearchOptions options{"Zq", "", SearchOrder::ByRows, false, false};
    for (auto _ : state) benchmark::DoNotOptimize(search.FindReplace(options, false));
    PerCell(state, cells);
}
BENCHMARK(BM_FindPassWithoutMatch)->Arg(100000)->Unit(benchmark::kMillisecond);

// Replace All with every tenth cell matching; the passes change "hit" and "hot" back and forth,
// so each meets the same cells.
void BM_ReplaceAllEveryTenth(benchmark::State& state) {
    InstallPrompter();
    const int cells = static_cast<int>(state.range(0));
    Book grid;
    BuildGrid(grid, cells, true);
    GridSearch search;
    search.SelOk(grid);
    bool forth = true;
    for (auto _ : state) {
        const SearchOptions options{forth ? "HIT" : "HOT", forth ? "hot" : "hit",
                                    SearchOrder::ByRows, false, false};
        benchmark::DoNotOptimize(search.FindReplace(options, true, true));
        forth = !forth;
    }
    PerCell(state, cells);
}
BENCHMARK(BM_ReplaceAllEveryTenth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
