// Engine: preparing and solving a strip on springs of n nodes for one load vector, beside a
// LAPACK banded Cholesky solve (dpbsv) of the same system; the LAPACK rows report the ratios
// engine time / LAPACK time measured in the same run. Then the engine's part of an analysis
// run with many combinations.
#include <benchmark/benchmark.h>
#include <lapacke.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/engine/SpringNotices.h"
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

void PrepareModel(fundara::feEngine& e, const StripTexts& t) {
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
}

void Prepare(fundara::feEngine& e, const StripTexts& t) {
    PrepareModel(e, t);
    e.NodalForces(t.loads);
    e.ElementEqForces(t.eq);
}

// Mean seconds per iteration of the engine runs, by benchmark and n.
std::map<std::pair<std::string, int>, double>& Timings() {
    static std::map<std::pair<std::string, int>, double> t;
    return t;
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sizes from the smallest model to the largest the engine allows (10,922 nodes).
void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 10922}) b->Arg(n);
}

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
        total += Since(start);
    }
    Timings()[{"prepare", n}] = total / static_cast<double>(state.iterations());
    state.counters["ns_per_node"] =
        benchmark::Counter(1e9 * total / static_cast<double>(state.iterations()) / n);
}
BENCHMARK(BM_EnginePrepareAndSolve)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// One solve on springs the engine has not eliminated before, as for the first load vector
// and for every new set of released springs: springs, prescribed displacements, elimination
// and substitution. Passing the springs again between solves (untimed) makes the set new.
void BM_EngineSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const StripTexts t = MakeStrip(n);
    fundara::feEngine e;
    Prepare(e, t);
    double total = 0;
    for (auto _ : state) {
        e.Springs(t.springs);
        const auto start = Clock::now();
        e.CalcStiffMatrix();
        e.SolveEquations();
        const double s = Since(start);
        total += s;
        state.SetIterationTime(s);
    }
    if (e.Error()) state.SkipWithError("engine failed");
    Timings()[{"solve", n}] = total / static_cast<double>(state.iterations());
    state.counters["ns_per_node"] =
        benchmark::Counter(1e9 * total / static_cast<double>(state.iterations()) / n);
}
BENCHMARK(BM_EngineSolve)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A further load vector on springs already eliminated: reduction and substitution only.
void BM_EngineSolveReused(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const StripTexts t = MakeStrip(n);
    fundara::feEngine e;
    Prepare(e, t);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        e.CalcStiffMatrix();
        e.SolveEquations();
        total += Since(start);
    }
    if (e.Error()) state.SkipWithError("engine failed");
    Timings()[{"reused", n}] = total / static_cast<double>(state.iterations());
    state.counters["ns_per_node"] =
        benchmark::Counter(1e9 * total / static_cast<double>(state.iterations()) / n);
}
BENCHMARK(BM_EngineSolveReused)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The same system in LAPACK's upper band storage (kd = 5): beam elements without axial
// stiffness, springs on the vertical degrees of freedom, 1.0 on the free x diagonals.
// engine_solve_ratio = BM_EngineSolve / dpbsv, engine_reuse_ratio = BM_EngineSolveReused /
// dpbsv, engine_prepare_ratio = BM_EnginePrepareAndSolve / dpbsv, all of this run.
void BM_LapackBandSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const lapack_int N = 3 * n, kd = 5, ldab = kd + 1;
    std::vector<double> ab(static_cast<std::size_t>(ldab) * static_cast<std::size_t>(N), 0.0),
        rhs(static_cast<std::size_t>(N), 0.0);
    auto at = [&](int i, int j) -> double& {  // 0-based, i <= j
        return ab[static_cast<std::size_t>(kd + i - j) +
                  static_cast<std::size_t>(j) * static_cast<std::size_t>(ldab)];
    };
    const double L = kH, EI = kE * kI;
    const double k[4][4] = {
        {12 * EI / (L * L * L), 6 * EI / (L * L), -12 * EI / (L * L * L), 6 * EI / (L * L)},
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
        const lapack_int info =
            LAPACKE_dpbsv(LAPACK_COL_MAJOR, 'U', N, kd, 1, work.data(), ldab, x.data(), N);
        benchmark::DoNotOptimize(x.data());
        total += Since(start);
        if (info != 0) state.SkipWithError("dpbsv failed");
    }
    const double lapack = total / static_cast<double>(state.iterations());
    state.counters["ns_per_node"] = benchmark::Counter(1e9 * lapack / n);
    auto& t = Timings();
    if (auto it = t.find({"solve", n}); it != t.end())
        state.counters["engine_solve_ratio"] = it->second / lapack;
    if (auto it = t.find({"reused", n}); it != t.end())
        state.counters["engine_reuse_ratio"] = it->second / lapack;
    if (auto it = t.find({"prepare", n}); it != t.end())
        state.counters["engine_prepare_ratio"] = it->second / lapack;
}
BENCHMARK(BM_LapackBandSolve)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The engine's part of an analysis run of n nodes and c combinations, as the run drives it:
// input and preparation, then per combination NodalForces, ElementEqForces, CalcStiffMatrix,
// SolveEquations and the four writes, with tension release on (with lift, every fifth
// combination lifts an end, so its springs are released and solved again). The texts come
// ready, as the load
// assembly hands them over. With queries, every result table of every analysis is read
// back as text as well, as the report and the diagrams do.
//   solve_share: the CalcStiffMatrix and SolveEquations calls / the whole.
//   ns_per_node_comb: the whole / (n c).
struct RunTexts {
    StripTexts strip;
    std::vector<std::string> loads, eq;
};

RunTexts MakeRun(int n, int combinations, bool lift) {
    RunTexts r{MakeStrip(n), {}, {}};
    const double q = -2.0;  // uniform load per ft
    for (int c = 0; c < combinations; ++c) {
        const double dead = 0.9 + 0.5 * (c % 7) / 6.0, live = 1.6 * (c % 3) / 2.0;
        const bool lifted = lift && c % 5 == 4;
        std::string loads, eq;
        for (int i = 1; i <= n; ++i) {
            const bool end = i == 1 || i == n;
            double fy = dead * q * (end ? kH / 2 : kH);
            double mz =
                i == 1 ? dead * q * kH * kH / 12 : (i == n ? -dead * q * kH * kH / 12 : 0.0);
            if (i % 10 == 5) fy += live * kP;
            if (lifted && i == n) fy += 40.0 * n;
            loads += "0\t" + NumToText(fy) + "\t" + NumToText(mz) + "\r";
        }
        const std::string fi =
            "0\t" + NumToText(dead * q * kH / 2) + "\t" + NumToText(dead * q * kH * kH / 12) + "\r";
        const std::string fj = "0\t" + NumToText(dead * q * kH / 2) + "\t" +
                               NumToText(-dead * q * kH * kH / 12) + "\r";
        for (int e = 1; e < n; ++e) eq += fi + fj;
        r.loads.push_back(std::move(loads));
        r.eq.push_back(std::move(eq));
    }
    return r;
}

// Counts the releases of the tension loop (each one a further solution).
struct CountingNotices : fundara::SpringNotices {
    long* releases = nullptr;
    void SpringsRemoved() override { ++*releases; }
    void Unstable(std::int32_t) override {}
    void ClearDontShowAgain() override {}
};

void EngineRun(benchmark::State& state, bool queries) {
    const int n = static_cast<int>(state.range(0)), combinations = static_cast<int>(state.range(1));
    const RunTexts r = MakeRun(n, combinations, state.range(2) != 0);
    double total = 0, solves = 0;
    long releases = 0;
    auto notices = std::make_unique<CountingNotices>();
    notices->releases = &releases;
    fundara::setSpringNotices(std::move(notices));
    for (auto _ : state) {
        const auto start = Clock::now();
        fundara::feEngine e;
        PrepareModel(e, r.strip);
        e.GenerateSprings(true);
        e.AllowTension(true);
        for (int c = 0; c < combinations; ++c) {
            e.NodalForces(r.loads[static_cast<std::size_t>(c)]);
            e.ElementEqForces(r.eq[static_cast<std::size_t>(c)]);
            const auto solveStart = Clock::now();
            e.CalcStiffMatrix();
            e.SolveEquations();
            solves += Since(solveStart);
            e.WriteDisplacements(true);
            e.WriteElementForces();
            e.WriteReactions(true);
            e.WritePressures(true);
        }
        if (queries) {
            std::size_t chars = e.GetX().size() + e.GetX2().size();
            for (std::int32_t i = 1; i <= e.GetNumOfAnalysis(); ++i)
                chars += e.Displacements(i).size() + e.MemberForces(i).size() +
                         e.Reactions(i).size() + e.Pressures(i).size() + e.GetSummary(i).size() +
                         e.GetYDisp(i).size() + e.GetFY(i).size() + e.GetMZ(i).size() +
                         e.GetMz2(i).size() + e.GetVx(i).size();
            benchmark::DoNotOptimize(chars);
        }
        if (e.Error()) state.SkipWithError("engine failed");
        total += Since(start);
    }
    fundara::setSpringNotices(nullptr);
    state.counters["solve_share"] = solves / total;
    state.counters["releases_per_comb"] =
        static_cast<double>(releases) / static_cast<double>(state.iterations()) / combinations;
    state.counters["ns_per_node_comb"] =
        benchmark::Counter(1e9 * total / static_cast<double>(state.iterations()) /
                           (static_cast<double>(n) * combinations));
}

// Arguments: nodes, combinations, lift (every fifth combination lifts an end). Debug builds
// (the smoke run of the test script) take the small model only.
void RunSizes(benchmark::internal::Benchmark* b) {
    b->Args({100, 25, 0});
#ifdef NDEBUG
    b->Args({1000, 255, 0});
    b->Args({1000, 255, 1});
#endif
}

void BM_EngineRun(benchmark::State& state) { EngineRun(state, false); }
BENCHMARK(BM_EngineRun)->Apply(RunSizes)->Unit(benchmark::kMillisecond);

void BM_EngineRunWithQueries(benchmark::State& state) { EngineRun(state, true); }
BENCHMARK(BM_EngineRunWithQueries)->Apply(RunSizes)->Unit(benchmark::kMillisecond);

}  // namespace
