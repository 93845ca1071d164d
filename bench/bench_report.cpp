// Report build: GenerateReport and UpdateReport (every section, the unfactored pass) on the
// template project stretched to N nodes (length N - 1 ft, nodes every foot) with its two
// active combinations repeated to C active columns, solved outside the timing. Reports the
// time per node x combination and the peak memory of the process.
//
// Input echo: the "Loads" section on the template with N active point loads, the report
// template loaded outside the timing. Reports the time per load row, which should not grow
// with N.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
#include "report/InputEcho.h"
#include "report/ReportBook.h"
#include "report/ReportManager.h"
#include "support/ModelRun.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/resources/BuiltinBooks.h"

namespace {

using namespace fundara;

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Every box answered OK (a stability notice of a stretched strip, a close-position warning).
class SilentPrompter : public Prompter {
public:
    MsgAnswer Show(const MessageRequest&) override { return MsgAnswer::OK; }
};

double NoOffset() { return 0; }

void SetNamed(Book& p, const char* name, const std::string& entry) {
    p.SetSelection(name);
    p.SetCellEntry(p.SelFirstRow(), p.SelFirstCol(), entry);
}

// The template stretched to `nodes` nodes with `combinations` active combinations.
void StretchTemplate(int nodes, int combinations) {
    Book& p = RurururDataBook();
    LoadBuiltinBook(p, kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    const std::string length = NumToText(nodes - 1);
    p.SetCurrentSheet(p.SheetIndex("Sections"));
    p.SetCellEntry(1, 4, length);
    p.SetCurrentSheet(p.SheetIndex("PressureLoads"));
    p.SetCellEntry(1, 5, length);
    SetNamed(p, "vReportWhat", "8191");
    // Columns 2 and 3 (DLLL, DLLLWLD) repeated to `combinations` columns, all active.
    Book& b = p;
    const int s = b.SheetIndex("Combinations");
    b.SetCurrentSheet(s);
    const int rows = b.LastUsedRow();
    std::vector<std::vector<std::string>> source(2);
    for (int k = 0; k < 2; ++k)
        for (int r = 1; r <= rows; ++r)
            source[static_cast<std::size_t>(k)].push_back(b.CellEntry(r, 2 + k));
    b.ClearRange(-1, -1, -1, -1, ClearKind::Contents);
    for (int c = 1; c <= combinations; ++c) {
        const auto& col = source[static_cast<std::size_t>((c - 1) % 2)];
        for (int r = 1; r <= rows; ++r) b.SetCellEntry(r, c, col[static_cast<std::size_t>(r - 1)]);
        b.SetCellText(1, c, col[0] + " " + std::to_string(c));
    }
}

// One pass over the combinations (all of them active).
void SolvePass(feEngine& e, bool factored) {
    BuildLoadCases();
    BuildCombinations(factored);
    test::SolveCombinations(e, factored);
}

// The analysis run up to the report: both passes on one engine.
std::shared_ptr<feEngine> Solve() {
    auto e = std::make_shared<feEngine>();
    InputEngineSettings(*e, RurururDataBook());
    CheckLocations();
    e->Nodes(BuildNodeCoordinates());
    test::InputElementsAndSupports(*e);
    test::PrepareSolution(*e);
    SolvePass(*e, true);
    SolvePass(*e, false);
    return e;
}

void BM_GenerateAndUpdateReport(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int combinations = static_cast<int>(state.range(1));
    platform::setPrompter(std::make_unique<SilentPrompter>());
    SetLoadOffsetSource(&NoOffset);
    StretchTemplate(nodes, combinations);
    std::shared_ptr<feEngine> engine = Solve();
    if (engine->Error() || engine->GetNumOfAnalysis() != 2 * combinations) {
        state.SkipWithError("the stretched template did not solve");
        return;
    }
    for (auto _ : state) {
        GenerateReport(engine);
        UpdateReport(engine);
    }
    state.counters["s_per_node_comb"] = benchmark::Counter(
        static_cast<double>(nodes) * combinations,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
    ClearReportEngine();
    SetLoadOffsetSource(nullptr);
    platform::setPrompter(nullptr);
}
// Arguments: nodes, combinations. Debug builds (the smoke pass under the sanitizers) take
// small models only.
#ifdef NDEBUG
BENCHMARK(BM_GenerateAndUpdateReport)
    ->Args({100, 25})
    ->Args({1000, 255})
    ->Unit(benchmark::kMillisecond);
#else
BENCHMARK(BM_GenerateAndUpdateReport)
    ->Args({20, 4})
    ->Args({100, 25})
    ->Unit(benchmark::kMillisecond);
#endif

// The template with its point loads replaced by `rows` active ones (the template's eight
// repeated, the sheet's row limit raised to hold them).
void ManyPointLoads(int rows) {
    Book& p = RurururDataBook();
    LoadBuiltinBook(p, kProjectTemplateBook);
    p.SetCurrentSheet(p.SheetIndex("PointLoads"));
    const int kept = p.LastUsedRow();
    std::vector<std::vector<CellValue>> loads;
    for (int r = 1; r <= kept; ++r) {
        loads.emplace_back();
        for (int c = 1; c <= 5; ++c) loads.back().push_back(p.Value(r, c));
    }
    p.ClearRange(-1, -1, -1, -1, ClearKind::Contents);
    if (rows > p.RowLimit()) p.SetRowLimit(rows);
    for (int r = 1; r <= rows; ++r) {
        const auto& load = loads[static_cast<std::size_t>((r - 1) % kept)];
        p.SetCellText(r, 1, load[0].text);
        p.SetCellLogical(r, 2, true);
        for (int c = 3; c <= 5; ++c)
            p.SetCellNumber(r, c, load[static_cast<std::size_t>(c - 1)].number);
    }
}

void BM_EchoLoads(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    platform::setPrompter(std::make_unique<SilentPrompter>());
    ManyPointLoads(rows);
    for (auto _ : state) {
        state.PauseTiming();
        ResetReport();
        state.ResumeTiming();
        ReportLoads(ReportBook(), RurururDataBook());
    }
    state.counters["s_per_row"] = benchmark::Counter(
        rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    platform::setPrompter(nullptr);
}
#ifdef NDEBUG
BENCHMARK(BM_EchoLoads)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
#else
BENCHMARK(BM_EchoLoads)->Arg(1000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
