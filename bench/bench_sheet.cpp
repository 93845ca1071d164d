// Workbook component: the cost of writing cells into a book that holds lookup formulas
// (it must stay flat as the book grows), and saving and reading a project-sized book.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "workbook/sheet/Book.h"

using fundara::Book;

namespace {

// A unit-table sheet: 300 rows of keys and, in row 1 of further sheets, a few hundred
// lookup formulas over it.
void AddLookups(Book& b) {
    int units = b.InsertSheet(b.SheetCount() + 1, "All Units");
    for (int r = 2; r <= 301; ++r) {
        b.SetSheetCellText(units, r, 1, "unit" + std::to_string(1000 + r));
        b.SetSheetCellNumber(units, r, 2, r);
    }
    b.SetCurrentSheet(units);
    for (int i = 0; i < 300; ++i) {
        int r = 400 + i;
        b.SetCellText(r, 1, "unit" + std::to_string(1002 + i));
        b.SetCellFormula(r, 2, "VLOOKUP(A" + std::to_string(r) + ",'All Units'!$A$2:$B$301,2)");
    }
    b.SetCurrentSheet(1);
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Writes state.range(0) number cells into a fresh report sheet; reports the time per cell.
void BM_WriteNumberCells(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Book b;
        AddLookups(b);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) b.SetCellNumber(1 + i / 20, 1 + i % 20, i * 0.5);
        benchmark::DoNotOptimize(b.LastUsedRow());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per cell written.
    state.counters["per_cell"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteNumberCells)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Writing key cells that a lookup formula reads: only that formula is recalculated.
void BM_WriteLookupKeys(benchmark::State& state) {
    Book b;
    AddLookups(b);
    int units = b.SheetIndex("All Units");
    b.SetCurrentSheet(units);
    int i = 0;
    for (auto _ : state) {
        b.SetCellText(400 + i % 300, 1, "unit" + std::to_string(1002 + (i * 7) % 300));
        ++i;
    }
}
BENCHMARK(BM_WriteLookupKeys);

// A project-sized book: 14 sheets, 20,000 cells (numbers, texts, logicals, some formulas).
void BuildProject(Book& b) {
    b.SetSheetCount(14);
    int cell = 0;
    for (int s = 1; s <= 14; ++s) {
        b.SetCurrentSheet(s);
        for (int r = 1; cell < 20000 * s / 14; ++r)
            for (int c = 1; c <= 10 && cell < 20000 * s / 14; ++c, ++cell) {
                if (c == 1)
                    b.SetCellText(r, c, "Row " + std::to_string(r));
                else if (c == 2)
                    b.SetCellLogical(r, c, r % 2 == 0);
                else if (c == 10)
                    b.SetCellFormula(r, c, "C" + std::to_string(r) + "*2");
                else
                    b.SetCellNumber(r, c, r / 3.0 + c);
            }
    }
    b.SetCurrentSheet(1);
}

void BM_SaveAndReadProject(benchmark::State& state) {
    Book b;
    BuildProject(b);
    std::string path = (std::filesystem::temp_directory_path() / "fundara_bench_project.fdn").string();
    for (auto _ : state) {
        b.WriteBook(path, fundara::FileType::Workbook);
        Book c;
        c.ReadBook(path);
        benchmark::DoNotOptimize(c.SheetCount());
    }
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    // The peak of the whole process: run this benchmark alone to read it for the book.
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveAndReadProject)->Unit(benchmark::kMillisecond);

// A report-like sheet: `sections` tables of 40 rows and 12 columns, each with a bold
// heading row, an outline, a number format per column and a rule under every row (about
// 60 format records a table), as the report writer leaves them.
void FormatReport(Book& b, int sections) {
    for (int s = 0; s < sections; ++s) {
        int top = 1 + s * 40;
        b.SetSelectionRange(top, 1, top, 12);
        b.SetFont("Arial", 10, true, false, false, false, 0, false, false);
        b.SetSelectionRange(top, 1, top + 39, 12);
        b.SetSelectionBorders(fundara::BorderMedium, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0);
        for (int c = 2; c <= 12; ++c) {
            b.SetSelectionRange(top + 1, c, top + 39, c);
            b.SetSelectionNumberFormat(c % 2 ? "0.00" : "0.000");
        }
        for (int r = top + 1; r < top + 39; ++r) {
            b.SetSelectionRange(r, 1, r, 12);
            b.SetSelectionBorders(-1, -1, -1, -1, fundara::BorderThin, -1, 0, 0, 0, 0, 0);
        }
    }
}

// The format of every cell of a 40 x 12 window, as a grid repaint asks for it, scrolling
// down the sheet; the cost per cell must not grow with the number of format records.
void BM_CellFormatsOfARepaint(benchmark::State& state) {
    Book b;
    FormatReport(b, static_cast<int>(state.range(0)));
    const int lastRow = 40 * static_cast<int>(state.range(0));
    int top = 1;
    for (auto _ : state) {
        for (int r = top; r < top + 40; ++r)
            for (int c = 1; c <= 12; ++c) benchmark::DoNotOptimize(b.GetCellFormat(r, c));
        top = top + 97 > lastRow ? 1 : top + 97;
    }
    state.SetItemsProcessed(state.iterations() * 40 * 12);
    state.counters["records"] =
        static_cast<double>(nlohmann::json::parse(b.BookJson())["sheets"][0]["formats"].size());
}
BENCHMARK(BM_CellFormatsOfARepaint)->Arg(5)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
