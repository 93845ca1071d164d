#include <benchmark/benchmark.h>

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
