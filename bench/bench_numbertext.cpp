#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "workbook/common/NumberText.h"

static void BM_NumToText(benchmark::State& state) {
    double v = 1.0 / 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fundara::NumToText(v));
        v += 1.1;
    }
}
BENCHMARK(BM_NumToText);

static void BM_LeadingNumber(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fundara::LeadingNumber("0.0833333333333333"));
}
BENCHMARK(BM_LeadingNumber);

// Into one buffer, as the long tables are written.
static void BM_AppendNumText(benchmark::State& state) {
    double v = 1.0 / 3.0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        fundara::AppendNumText(out, v);
        benchmark::DoNotOptimize(out.data());
        v += 1.1;
    }
}
BENCHMARK(BM_AppendNumText);

// The value a number's text reads back as, without the text (loads handed to the engine).
static void BM_NumTextValue(benchmark::State& state) {
    double v = 1.0 / 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fundara::NumTextValue(v));
        v += 1.1;
    }
}
BENCHMARK(BM_NumTextValue);

// The same over a table of loads in place.
static void BM_NumTextValues(benchmark::State& state) {
    std::vector<double> table(3000), work;
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = (static_cast<double>(i) - 1000.0) / 7.0 * 1.3;
    for (auto _ : state) {
        work = table;
        fundara::NumTextValues(work.data(), work.size());
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(table.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NumTextValues);
