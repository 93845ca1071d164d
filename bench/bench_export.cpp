// The report exports (tab-delimited text and Excel 5.0) of a 12-sheet report: the cost per
// cell stays flat from 1k to 15k rows a sheet, and an empty report costs the same whatever
// its sheets' row limit.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/FileCommands.h"
#include "app/Shell.h"
#include "report/ReportBook.h"
#include "workbook/common/Platform.h"
#include "workbook/sheet/Book.h"

#include <memory>

namespace {

namespace fs = std::filesystem;

void FillReport(int rows, int rowLimit) {
    fundara::Book& r = fundara::ReportBook();
    r.EmptyBook();
    r.SetSheetCount(12);
    for (int s = 1; s <= 12; ++s) {
        r.SetCurrentSheet(s);
        if (rowLimit > 0) r.SetRowLimit(rowLimit);
        for (int row = 1; row <= rows; ++row)
            for (int c = 1; c <= 10; ++c) r.SetCellNumber(row, c, row * 0.25 + c);
    }
    r.SetCurrentSheet(1);
}

// Answers every Save As with the file of the benchmark.
struct ExportDialog : fundara::FileDialogService {
    fundara::FileDialogResult Show(const fundara::FileDialogRequest&) override {
        fundara::FileDialogResult r;
        r.cancelled = false;
        r.path = path;
        return r;
    }
    std::string path;
};

ExportDialog& Dialog() {
    static ExportDialog* d = [] {
        auto owned = std::make_unique<ExportDialog>();
        ExportDialog* raw = owned.get();
        fundara::platform::setFileDialog(std::move(owned));
        return raw;
    }();
    return *d;
}

// Arguments: rows a sheet, 0 text / 1 Excel.
void BM_Export(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    FillReport(rows, 0);
    Dialog().path = (fs::temp_directory_path() / (state.range(1) == 0 ? "fundara-bench-export.txt"
                                                                      : "fundara-bench-export.xls"))
                        .string();
    for (auto _ : state) fundara::SaveProjectAs();
    state.counters["per_cell_ns"] =
        benchmark::Counter(12.0 * rows * 10, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_Export)->ArgsProduct({{1000, 5000, 15000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_EmptyReportExport(benchmark::State& state) {
    FillReport(0, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fundara::ReportExportText());
}
BENCHMARK(BM_EmptyReportExport)->Arg(100)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace
