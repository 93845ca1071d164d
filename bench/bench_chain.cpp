// The whole analysis chain as the analysis run drives it (positions, element and node tables,
// load assembly of every case and combination into the workbook, one solve and one set of
// result tables per active combination) on generated strips of n nodes and M active
// combinations, in CPU time:
//   BM_SolvesAlone       the same solves on a prepared engine (CalcStiffMatrix, SolveEquations)
//   BM_Chain             the chain; counters: CPU ms by stage (model, cases, combinations,
//                        loads handed to the engine, engine), ns per node x combination, the ratio
//                        to the solves alone, and at the largest size the ratio of its cost per
//                        node x combination to that of (100, 25)
//   BM_ChainPeakRss      peak resident memory of a fresh process running the chain once
//   BM_TemplateChain     the template project, factored and unfactored
// A Debug build (the smoke run of ./test.sh) runs small sizes only.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include "support/AnalysisChain.h"
#include "workbook/resources/BuiltinBooks.h"

namespace {

using namespace fundara;
using namespace fundara::test;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A strip of n nodes with 10 load cases and M combinations, every one active.
void MakeProject(int n, int M) {
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    SeedSmallRandom(7);
    ModelSpec s;
    s.nodes = n;
    s.sections = 4;
    s.cases = 10;
    s.combinations = M;
    s.supports = false;
    s.upliftLoads = false;  // no spring goes into tension: one solve per combination
    WriteGeneratedModel(s);
}

std::map<std::pair<int, int>, double>& SolveSeconds() {
    static std::map<std::pair<int, int>, double> t;
    return t;
}
std::map<std::pair<int, int>, double>& ChainSeconds() {
    static std::map<std::pair<int, int>, double> t;
    return t;
}

void BM_SolvesAlone(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), M = static_cast<int>(state.range(1));
    MakeProject(n, M);
    feEngine prepared;
    const ChainRun run = RunAnalysisChain(prepared, false);
    if (run.end != ChainEnd::Solved) state.SkipWithError("the chain did not solve");
    double total = 0;
    for (auto _ : state) {
        feEngine e;
        RunModelInputs(e, run);
        for (int i = 0; i < M; ++i) {
            e.NodalForces(run.engineInputs[static_cast<std::size_t>(7 + 2 * i)]);
            e.ElementEqForces(run.engineInputs[static_cast<std::size_t>(8 + 2 * i)]);
            const double start = CpuSeconds();
            e.CalcStiffMatrix();
            e.SolveEquations();
            total += CpuSeconds() - start;
        }
        if (e.Error()) state.SkipWithError("engine failed");
    }
    const double perRun = total / static_cast<double>(state.iterations());
    SolveSeconds()[{n, M}] = perRun;
    state.counters["cpu_ms"] = 1e3 * perRun;
}

// CPU seconds by stage of the runs of BM_Chain.
std::map<std::string, double> gStages;
double gStageStart = 0;
void MarkStage(const char* stage) {
    const double now = CpuSeconds();
    gStages[stage] += now - gStageStart;
    gStageStart = now;
}

void BM_Chain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), M = static_cast<int>(state.range(1));
    MakeProject(n, M);
    double total = 0;
    gStages.clear();
    for (auto _ : state) {
        const double start = CpuSeconds();
        gStageStart = start;
        feEngine e;
        const ChainRun run = RunAnalysisChain(e, false, &MarkStage, false);
        benchmark::DoNotOptimize(run.engineInputs.size());
        total += CpuSeconds() - start;
        if (run.end != ChainEnd::Solved || e.Error())
            state.SkipWithError("the chain did not solve");
    }
    const double perRun = total / static_cast<double>(state.iterations());
    ChainSeconds()[{n, M}] = perRun;
    state.counters["cpu_ms"] = 1e3 * perRun;
    for (const auto& [stage, seconds] : gStages)
        state.counters[stage + "_ms"] = 1e3 * seconds / static_cast<double>(state.iterations());
    state.counters["ns_per_node_comb"] = 1e9 * perRun / (static_cast<double>(n) * M);
    if (auto it = SolveSeconds().find({n, M}); it != SolveSeconds().end())
        state.counters["ratio_to_solves"] = perRun / it->second;
    if (auto it = ChainSeconds().find({100, 25});
        it != ChainSeconds().end() && !(n == 100 && M == 25))
        state.counters["cost_ratio_to_100x25"] =
            (perRun / (static_cast<double>(n) * M)) / (it->second / 2500.0);
}

// The template project: positions, tables, loads, the two active combinations factored and
// unfactored.
void BM_TemplateChain(benchmark::State& state) {
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    double total = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        feEngine e;
        const ChainRun run = RunAnalysisChain(e, true, nullptr, false);
        total += CpuSeconds() - start;
        if (run.end != ChainEnd::Solved || e.Error())
            state.SkipWithError("the chain did not solve");
    }
    state.counters["cpu_ms"] = 1e3 * total / static_cast<double>(state.iterations());
}

// Runs the chain once in a fresh process (this program, called with --chain-peak n M) and
// reports that process's peak resident memory.
std::string gSelf;

void BM_ChainPeakRss(benchmark::State& state) {
    const std::string cmd = gSelf + " --chain-peak " + std::to_string(state.range(0)) + " " +
                            std::to_string(state.range(1));
    double mb = 0;
    for (auto _ : state) {
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) {
            state.SkipWithError("cannot start the child");
            break;
        }
        char line[64] = {0};
        if (!std::fgets(line, sizeof line, p)) line[0] = 0;
        const int rc = pclose(p);
        if (rc != 0 || line[0] == 0) {
            state.SkipWithError("the child failed");
            break;
        }
        mb = std::strtod(line, nullptr) / 1024.0;
    }
    state.counters["peak_rss_mb"] = mb;
}

int ChainPeak(int n, int M) {
    MakeProject(n, M);
    feEngine e;
    const ChainRun run = RunAnalysisChain(e, false, nullptr, false);
    if (run.end != ChainEnd::Solved || e.Error()) return 1;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("%ld\n", u.ru_maxrss);
    return 0;
}

void Register() {
#ifdef NDEBUG
    const std::pair<int, int> sizes[] = {{100, 25}, {1000, 25}, {1000, 255}};
    const std::pair<int, int> memory[] = {{10922, 4}, {1000, 255}};
#else  // the smoke run of a Debug build
    const std::pair<int, int> sizes[] = {{100, 25}, {200, 25}};
    const std::pair<int, int> memory[] = {{100, 25}};
#endif
    benchmark::RegisterBenchmark("BM_TemplateChain", BM_TemplateChain)
        ->Unit(benchmark::kMillisecond);
    for (const auto& [n, M] : memory)
        benchmark::RegisterBenchmark("BM_ChainPeakRss", BM_ChainPeakRss)
            ->Args({n, M})
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    for (const auto& [n, M] : sizes)
        benchmark::RegisterBenchmark("BM_SolvesAlone", BM_SolvesAlone)
            ->Args({n, M})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const auto& [n, M] : sizes)
        benchmark::RegisterBenchmark("BM_Chain", BM_Chain)
            ->Args({n, M})
            ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--chain-peak") == 0)
        return ChainPeak(std::atoi(argv[2]), std::atoi(argv[3]));
    gSelf = "/proc/" + std::to_string(getpid()) + "/exe";
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
