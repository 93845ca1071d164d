// Workbook component: the cost of writing cells into a book that holds lookup formulas
// (it must stay flat as the book grows), saving and reading a project-sized book, reading a
// file of whole-sheet sums or of many names and sheets, recalculating the readers of one
// cell, and block writes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
    std::string path =
        (std::filesystem::temp_directory_path() / "fundara_bench_project.fdn").string();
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

// A type-5 file of `count` cells each holding SUM(A1:XFD1048576): one dependency entry
// however wide the block, so the cost per cell stays flat. With `distinct`, each cell sums a
// block of its own (A1:XFD1048576, A1:XFD1048575, ...), every one holding every cell.
std::string WholeSheetSumsFile(int count, bool distinct) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
        if (i) cells += ",";
        const std::string last = std::to_string(distinct ? 1048576 - i : 1048576);
        cells += "[" + std::to_string(1 + i / 20) + "," + std::to_string(1 + i % 20) +
                 ",{\"f\":\"SUM(A1:XFD" + last + ")\"}]";
    }
    return "{\"format\":\"Fundara "
           "Workbook\",\"version\":1,\"title\":\"\",\"currentSheet\":1,\"names\":[],"
           "\"sheets\":[{\"name\":\"Sheet1\",\"cells\":[" +
           cells + "]}]}";
}

void BM_LoadWholeSheetSums(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("fundara_bench_sums_" + std::to_string(count) + ".fdn"))
                                 .string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string text = WholeSheetSumsFile(count, state.range(1) != 0);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    for (auto _ : state) {
        Book b;
        b.ReadBook(path);
        benchmark::DoNotOptimize(b.LastUsedRow());
    }
    // Seconds per cell of the file.
    state.counters["per_cell"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
    std::filesystem::remove(path);
}
#ifdef NDEBUG
BENCHMARK(BM_LoadWholeSheetSums)
    ->ArgsProduct({{1000, 2000, 6000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
#else  // the smoke run of a Debug build
BENCHMARK(BM_LoadWholeSheetSums)->Args({1000, 0})->Unit(benchmark::kMillisecond);
#endif

// A type-5 file of 200 sheets each holding one cell in the last row: a lone cell far down
// costs one chunk of rows, not every row above it (peak_rss_kb of the process).
void BM_LoadFarCells(benchmark::State& state) {
    std::string sheets;
    for (int i = 1; i <= 200; ++i) {
        if (i > 1) sheets += ",";
        sheets += "{\"name\":\"S" + std::to_string(i) +
                  "\",\"cells\":[[1048576,16384,1.5]],\"rowLimit\":1048576,\"colLimit\":16384}";
    }
    const std::string text =
        "{\"format\":\"Fundara Workbook\",\"version\":1,\"title\":\"\",\"currentSheet\":1,"
        "\"names\":[],\"sheets\":[" +
        sheets + "]}";
    for (auto _ : state) {
        Book b;
        b.LoadBookJson(text);
        b.BeginChanges();  // a change group holds a copy of every sheet
        b.SetCellNumber(1, 1, 2);
        b.RollbackChanges();
        benchmark::DoNotOptimize(b.LastUsedRow());
    }
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}
BENCHMARK(BM_LoadFarCells)->Unit(benchmark::kMillisecond);

// A type-5 file of `names` defined names, each on a cell of its own, and `sheets` sheets whose
// names of `nameLength` characters differ only in their last ones. With `used`, a formula
// reads each name, and each sheet after the first holds a formula that reads the one before.
std::string ManyNamesFile(int names, int sheets, std::size_t nameLength, bool used) {
    std::string text =
        "{\"format\":\"Fundara Workbook\",\"version\":1,\"title\":\"\",\"currentSheet\":1,"
        "\"names\":[";
    for (int i = 0; i < names; ++i) {
        if (i) text += ",";
        text += "{\"name\":\"Name_" + std::to_string(i) + "\",\"ref\":\"Sheet0!$A$" +
                std::to_string(1 + i % 60000) + "\"}";
    }
    text += "],\"sheets\":[{\"name\":\"Sheet0\",\"rowLimit\":65536,\"cells\":[";
    for (int i = 0; used && i < names; ++i)
        text += std::string(i ? "," : "") + "[" + std::to_string(1 + i / 20) + "," +
                std::to_string(2 + i % 20) + ",{\"f\":\"Name_" + std::to_string(i) + "*2\"}]";
    text += "]}";
    std::string before = "Sheet0";
    for (int i = 1; i < sheets; ++i) {
        const std::string number = std::to_string(i);
        const std::string name = std::string(nameLength - number.size(), 'S') + number;
        text += ",{\"name\":\"" + name + "\"";
        if (used) text += ",\"cells\":[[1,1,{\"f\":\"'" + before + "'!A1+1\"}]]";
        text += "}";
        before = name;
    }
    return text + "]}";
}

// Loading a file of many defined names (range(0)) or of many sheets with long names that
// share a prefix (range(1)), with formulas that use them when range(2) is set: each name is
// checked against the others and found in one look-up, so the cost per name and per sheet
// stays flat.
void BM_LoadManyNames(benchmark::State& state) {
    const int names = static_cast<int>(state.range(0)), sheets = static_cast<int>(state.range(1));
    const std::string text = ManyNamesFile(names, sheets, 5000, state.range(2) != 0);
    for (auto _ : state) {
        Book b;
        b.LoadBookJson(text);
        benchmark::DoNotOptimize(b.SheetCount());
    }
    // Seconds per name or per sheet of the file.
    state.counters["per_item"] =
        benchmark::Counter(std::max(names, sheets), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["file_kb"] = static_cast<double>(text.size()) / 1024.0;
}
#ifdef NDEBUG
BENCHMARK(BM_LoadManyNames)
    ->ArgsProduct({{1000, 10000, 100000}, {1}, {0, 1}})
    ->ArgsProduct({{0}, {100, 1000, 4000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
#else  // the smoke run of a Debug build
BENCHMARK(BM_LoadManyNames)
    ->ArgsProduct({{1000}, {1}, {0, 1}})
    ->Args({0, 100, 1})
    ->Unit(benchmark::kMillisecond);
#endif

// One changed cell read by n formulas filled down a column (=$A$1*2+C1, =$A$1*2+C2, ...):
// the cost per reader. With range(1) set, every formula is its own text (=$A$1*2+1, ...).
void BM_RecalcReaders(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool distinct = state.range(1) != 0;
    Book b;
    b.SetRowLimit(Book::kMaxRows);
    for (int r = 1; r <= n; ++r) {
        const std::string row = std::to_string(r);
        b.SetCellNumber(r, 3, r);
        b.SetCellFormula(r, 2, distinct ? "$A$1*2+" + row : "$A$1*2+C" + row);
    }
    double v = 1;
    for (auto _ : state) {
        b.SetCellNumber(1, 1, v);
        v += 1;
    }
    if (b.CellNumber(n, 2) != 2 * (v - 1) + n) state.SkipWithError("wrong value");
    // Seconds per reader recalculated.
    state.counters["per_reader"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
#ifdef NDEBUG
BENCHMARK(BM_RecalcReaders)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
#else  // the smoke run of a Debug build
BENCHMARK(BM_RecalcReaders)->ArgsProduct({{1000}, {0, 1}})->Unit(benchmark::kMillisecond);
#endif

// Writing a block of rows x 765 numbers: close to the cost of copying them.
void BM_BlockWrite(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0)), cols = 765;
    std::vector<double> v(static_cast<std::size_t>(rows) * cols);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = 0.25 * static_cast<double>(i % 977);
    Book b;
    b.SetRowLimit(Book::kMaxRows);
    for (auto _ : state) b.SetBlockNumbers(1, 1, 1, rows, cols, v.data());
    // A plain copy of the same numbers into cells of 16 bytes, for comparison (seconds per cell).
    struct Plain {
        double number;
        std::int64_t tag;
    };
    std::vector<Plain> plain(v.size());
    const auto start = std::chrono::steady_clock::now();
    int copies = 0;
    do {
        for (std::size_t i = 0; i < v.size(); ++i) plain[i] = {v[i], 1};
        benchmark::DoNotOptimize(plain.data());
        ++copies;
    } while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(20));
    state.counters["copy_per_cell"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / copies /
        static_cast<double>(v.size());
    // Seconds per cell written.
    state.counters["per_cell"] = benchmark::Counter(
        static_cast<double>(v.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
#ifdef NDEBUG
BENCHMARK(BM_BlockWrite)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
#else  // the smoke run of a Debug build
BENCHMARK(BM_BlockWrite)->Arg(100)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
