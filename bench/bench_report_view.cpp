// The report page view on a 12-sheet report: a layout with a zoom change costs the row-height
// sum per row and nothing per cell; one scroll step costs the same at any size.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ReportLayout.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "workbook/sheet/Book.h"
#include "workbook/sheet/TextReach.h"

namespace {

void FillReport(int rows) {
    fundara::Book& r = fundara::ReportBook();
    r.EmptyBook();
    r.SetSheetCount(12);
    for (int s = 1; s <= 12; ++s) {
        r.SetCurrentSheet(s);
        r.SetRowLimit(fundara::Book::kMaxRows);
        r.SetColLimit(10);
        for (int row = 1; row <= rows; ++row) r.SetCellNumber(row, 1, row);
    }
    r.SetCurrentSheet(1);
}

fundara::ReportLayout LayOut() {
    fundara::ReportLayoutInput in;
    in.freeArea = {0, 0, 12000, 8000};
    in.pageWidth = fundara::GetBookWidth(fundara::ReportBook());
    in.pageHeight = fundara::GetBookHeight(fundara::ReportBook());
    return fundara::LayOutReport(in);
}

void BM_LayoutWithZoom(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    FillReport(rows);
    int zoom = 100;
    for (auto _ : state) {
        zoom = zoom == 100 ? 120 : 100;
        fundara::SetReportZoom(zoom);
        benchmark::DoNotOptimize(LayOut());
    }
    state.counters["per_row_ns"] = benchmark::Counter(
        12.0 * rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutWithZoom)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    FillReport(static_cast<int>(state.range(0)));
    const fundara::ReportLayout layout = LayOut();
    std::int64_t v = layout.v.min;
    for (auto _ : state) {
        v = fundara::PageDown(v, layout.v);
        if (v >= layout.v.max) v = layout.v.min;
        benchmark::DoNotOptimize(fundara::PageAt(layout, 0, v));
    }
}
BENCHMARK(BM_ScrollStep)->Arg(1000)->Arg(100000);

// The texts' reach on a sheet laid out as "Member Forces" (a name and heading row per table of
// 100 rows, then rows of a label or a single blank, a node and four numbers, centred), with a
// measure as costly as a drawn one: after every report change the view measures this once.
void BM_TextReachOfMemberForces(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    fundara::Book& r = fundara::ReportBook();
    r.EmptyBook();
    r.SetRowLimit(fundara::Book::kMaxRows);
    for (int row = 1; row <= rows; ++row) {
        if (row % 100 == 1) {
            r.SetCellText(row, 2, "Combination " + std::to_string(row / 100 + 1));
            continue;
        }
        if (row % 2 == 0)
            r.SetCellNumber(row, 2, row / 2);
        else
            r.SetCellText(row, 2, " ");
        for (int c = 3; c <= 7; ++c) r.SetCellNumber(row, c, row * 0.37 + c);
    }
    r.SetSelectionRange(1, 2, rows, 7);
    r.SetSelectionAlignment(fundara::HAlignCenter, false, fundara::VAlignCenter, 0);
    long measured = 0;
    const fundara::TextWidth width = [&](const fundara::Font&, const std::string& text) {
        ++measured;
        double w = 0;  // a drawn measure costs about a microsecond
        for (int k = 0; k < 200; ++k) benchmark::DoNotOptimize(w += 0.5 * text.size());
        return w / 200 * 120;
    };
    for (auto _ : state) benchmark::DoNotOptimize(fundara::SheetTextReach(r, width));
    state.counters["per_row_ns"] = benchmark::Counter(
        rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["measured_per_pass"] =
        static_cast<double>(measured) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextReachOfMemberForces)->Arg(1000)->Arg(511530)->Unit(benchmark::kMillisecond);

}  // namespace
