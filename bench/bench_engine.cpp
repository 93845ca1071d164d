// Engine: preparing and solving a strip on springs of n nodes for one load vector, beside a
// LAPACK banded Cholesky solve (dpbsv) of the same system. The LAPACK rows report the ratio
// engine time / LAPACK time for the solve alone and for preparation plus solve.
#include <benchmark/benchmark.h>
#include <lapacke.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "analysis/engine/feEngine.h"
#include "workbook/common/NumberText.h"

namespace {

using fundara::NumToText;

constexpr double kE = 518400, kI = 1.786458, kK = 860, kB = 4, kH = 0.5, kP = -100;

struct StripTexts {
    std::string nodes, elements, areas, inertias, restraints, springs, contact, loads, eq;
};

// Nodes every 0.5 ft, springs k h (k h / 2 at the ends), a load at every tenth node.
StripTexts MakeStrip(int n) {
    StripTexts t;
    for (int i = 1; i <= n; ++i) {
        const bool end = i == 1 || i == n;
        t.nodes += NumToText(i) + "\t" + NumToText((i - 1) * kH) + "\t0\r";
        t.restraints += "FALSE\tFALSE\tFALSE\r";
        t.springs += "0\t" + NumToText(end ? kK * kH / 2 : kK * kH) + "\t0\r";
        t.contact += NumToText(end ? kB * kH / 2 : kB * kH) + "\r";
        t.loads += i % 10 == 5 ? "0\t" + NumToText(kP) + "\t0\r" : "0\t0\t0\r";
    }
    for (int e = 1; e < n; ++e) {
        t.elements += NumToText(e) + "\t" + NumToText(e) + "\t" + NumToText(e + 1) + "\r";
        t.areas += "0\r";
        t.inertias += NumToText(kI) + "\r";
        t.eq += "0\t0\t0\r0\t0\t0\r";
    }
    return t;
}

void Prepare(fundara::feEngine& e, const StripTexts& t) {
    e.StartEngine();
    e.ModulusOfElasticity(kE);
    e.MemberType("BEAM");
    e.Nodes(t.nodes);
    e.Elements(t.elements);
    e.Areas(t.areas);
    e.Inertias(t.inertias);
    e.Restraints(t.restraints);
    e.Springs(t.springs);
    e.pjArea(t.contact);
    e.RelabelNodes();
    e.CalcBandWidth();
    e.CalcGeometryProp();
    e.CalcAllELStiff();
    e.NodalForces(t.loads);
    e.ElementEqForces(t.eq);
}

// Mean seconds per iteration of the engine runs, by benchmark and n.
std::map<std::pair<std::string, int>, double>& Timings() {
    static std::map<std::pair<std::string, int>, double> t;
    return t;
}

using Clock = std::chrono::steady_clock;

void BM_EnginePrepareAndSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const StripTexts t = MakeStrip(n);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        fundara::feEngine e;
        Prepare(e, t);
        e.CalcStiffMatrix();
        e.SolveEquations();
        benchmark::DoNotOptimize(e.Error());
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    Timings()[{"prepare", n}] = total / static_cast<double>(state.iterations());
    state.counters["ns_per_node"] = benchmark::Counter(1e9 * total / static_cast<double>(state.iterations()) / n);
}
BENCHMARK(BM_EnginePrepareAndSolve)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EngineSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const StripTexts t = MakeStrip(n);
    fundara::feEngine e;
    Prepare(e, t);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        e.CalcStiffMatrix();
        e.SolveEquations();
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (e.Error()) state.SkipWithError("engine failed");
    Timings()[{"solve", n}] = total / static_cast<double>(state.iterations());
    state.counters["ns_per_node"] = benchmark::Counter(1e9 * total / static_cast<double>(state.iterations()) / n);
}
BENCHMARK(BM_EngineSolve)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same system in LAPACK's upper band storage (kd = 5): beam elements without axial
// stiffness, springs on the vertical degrees of freedom, 1.0 on the free x diagonals.
void BM_LapackBandSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const lapack_int N = 3 * n, kd = 5, ldab = kd + 1;
    std::vector<double> ab(static_cast<std::size_t>(ldab) * static_cast<std::size_t>(N), 0.0), rhs(static_cast<std::size_t>(N), 0.0);
    auto at = [&](int i, int j) -> double& {  // 0-based, i <= j
        return ab[static_cast<std::size_t>(kd + i - j) + static_cast<std::size_t>(j) * static_cast<std::size_t>(ldab)];
    };
    const double L = kH, EI = kE * kI;
    const double k[4][4] = {{12 * EI / (L * L * L), 6 * EI / (L * L), -12 * EI / (L * L * L), 6 * EI / (L * L)},
                            {6 * EI / (L * L), 4 * EI / L, -6 * EI / (L * L), 2 * EI / L},
                            {-12 * EI / (L * L * L), -6 * EI / (L * L), 12 * EI / (L * L * L), -6 * EI / (L * L)},
                            {6 * EI / (L * L), 2 * EI / L, -6 * EI / (L * L), 4 * EI / L}};
    for (int e = 0; e + 1 < n; ++e) {
        const int g[4] = {3 * e + 1, 3 * e + 2, 3 * e + 4, 3 * e + 5};
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                if (g[b] >= g[a]) at(g[a], g[b]) += k[a][b];
    }
    for (int i = 0; i < n; ++i) {
        const bool end = i == 0 || i == n - 1;
        at(3 * i, 3 * i) = 1.0;
        at(3 * i + 1, 3 * i + 1) += end ? kK * kH / 2 : kK * kH;
        if ((i + 1) % 10 == 5) rhs[static_cast<std::size_t>(3 * i + 1)] = kP;
    }
    std::vector<double> work(ab.size()), x(rhs.size());
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        work = ab;
        x = rhs;
        const lapack_int info = LAPACKE_dpbsv(LAPACK_COL_MAJOR, 'U', N, kd, 1, work.data(), ldab, x.data(), N);
        benchmark::DoNotOptimize(x.data());
        total += std::chrono::duration<double>(Clock::now() - start).count();
        if (info != 0) state.SkipWithError("dpbsv failed");
    }
    const double lapack = total / static_cast<double>(state.iterations());
    state.counters["ns_per_node"] = benchmark::Counter(1e9 * lapack / n);
    auto& t = Timings();
    if (auto it = t.find({"solve", n}); it != t.end()) state.counters["engine_solve_ratio"] = it->second / lapack;
    if (auto it = t.find({"prepare", n}); it != t.end()) state.counters["engine_prepare_ratio"] = it->second / lapack;
}
BENCHMARK(BM_LapackBandSolve)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
