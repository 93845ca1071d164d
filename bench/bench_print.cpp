// Printing: paginating and drawing a sheet into a PDF (the cost per page must stay flat from 5
// to 50 pages), and the work per row of paginating, measuring the report's height and
// refreshing it (flat from 5,000 to 500,000 rows). Offscreen.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>

#include <cstdlib>
#include <string>

#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/Paginator.h"
#include "workbook/ui/SheetPrinter.h"

using namespace fundara;

namespace {

constexpr int kLetterW = 12240, kLetterH = 15840;

// rows x cols of report-like cells (a name, numbers in a fixed format, a formula every 50
// rows) with the record's default margins: 55 rows a page.
void Fill(Book& b, int rows, int cols) {
    b.SetRowLimit(Book::kMaxRows);
    for (int r = 1; r <= rows; ++r) {
        b.SetCellText(r, 1, "Node " + std::to_string(r));
        for (int c = 2; c <= cols; ++c) b.SetCellNumber(r, c, r * 0.25 + c);
        if (r % 50 == 0 && cols >= 2) b.SetCellFormula(r, cols + 1, "B" + std::to_string(r) + "*2");
    }
    PrintSettings p;
    p.topMargin = 0.75;
    p.bottomMargin = 0.5;
    p.leftMargin = 0.5;
    p.rightMargin = 0;
    p.header = "&A";
    p.footer = "Page &P of &N";
    p.gridLines = true;
    b.SetPrintSetup(p);
}

// Paginates and draws state.range(0) pages of 55 rows x 7 columns into a PDF in memory.
void BM_PrintPdf(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    Book b;
    Fill(b, 55 * pages, 6);  // 7 columns with the formulas
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        const int printed = ui::RenderBook(b, writer, ui::PrintJob());
        if (printed != pages) state.SkipWithError("unexpected page count");
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetItemsProcessed(state.iterations() * pages);
    state.counters["s_per_page"] =
        benchmark::Counter(static_cast<double>(state.iterations() * pages),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintPdf)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// The report as a sheet of `rows` rows x 2 columns, built once for each size in turn.
Book& ReportOfRows(int rows) {
    static int filled = -1;
    Book& b = ReportBook();
    if (filled != rows) {
        b.EmptyBook();
        Fill(b, rows, 2);
        filled = rows;
    }
    return b;
}

// Work per row on a report of state.range(0) rows.
template <typename Work>
void PerRow(benchmark::State& state, Work work) {
    const int rows = static_cast<int>(state.range(0));
    Book& b = ReportOfRows(rows);
    for (auto _ : state) work(b);
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_Paginate(benchmark::State& state) {
    PerRow(state,
           [](Book& b) { benchmark::DoNotOptimize(Paginate(b, kLetterW, kLetterH).pages.size()); });
}
void BM_BookHeight(benchmark::State& state) {
    PerRow(state, [](Book& b) { benchmark::DoNotOptimize(GetBookHeight(b)); });
}
void BM_RefreshReport(benchmark::State& state) {
    PerRow(state, [](Book&) { RefreshReport(); });
}
// Grouped by size, so that each report is built once.
BENCHMARK(BM_Paginate)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookHeight)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshReport)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paginate)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookHeight)->Arg(500000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshReport)->Arg(500000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
