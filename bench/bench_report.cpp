// Report build: GenerateReport and UpdateReport (every section, the unfactored pass) on the
// template project stretched to N nodes (length N - 1 ft, nodes every foot) with its two
// active combinations repeated to C active columns, solved outside the timing. Reports the
// time per node x combination and the peak memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "analysis/GeometryFunc.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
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

}  // namespace
