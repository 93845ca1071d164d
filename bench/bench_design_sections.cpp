// The design sheets of the report on solved strips: 200 nodes x 5 analyses and 2,000 nodes x
// 50 analyses, nodes every 0.5 ft, five loaded columns. The counter ns/node/analysis is the
// build's time over nodes x analyses; at the large size it should not exceed 1.5 times the
// small size's.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
#include "report/DesignSections.h"
#include "support/ModelRun.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"

namespace {

using namespace fundara;
using Rows = std::vector<std::vector<std::string>>;

void SetRows(const char* sheet, const Rows& rows) {
    Book& b = RurururDataBook();
    SelectSheet(b, sheet);
    ClearSheet(b, ClearKind::Contents);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            b.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
}

void SetParam(const char* name, const std::string& entry) {
    Book& b = RurururDataBook();
    b.SetSelection(name);
    b.SetCellEntry(b.SelFirstRow(), b.SelFirstCol(), entry);
}

// A strip 6 ft wide and 24 in thick on soil springs, nodes every 0.5 ft, 18 in columns at
// one sixth of the length apart, each carrying a point load of 100 kip times the factor of its
// combination (1.1, 1.2, ...), one combination per analysis.
std::shared_ptr<feEngine> SolveStrip(int nodes, int analyses) {
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
    const double length = (nodes - 1) * 0.5;
    SetRows("Sections", {{"6", "6", "24", NumToText(length)}});
    for (const char* s : {"Supports", "Intervals", "Removed Springs", "UniformLoads",
                          "TrapezoidalLoads", "PressureLoads"})
        SetRows(s, {});
    SetParam("vEnableLocations", "0");
    SetParam("vEnableSpacing", "1");
    SetParam("vIntervalSpacing", "0.5");
    SetParam("vSpringFlags", "3");
    SetParam("vReportWhat", "3840");
    Rows columns;
    for (int k = 1; k <= 5; ++k) {
        const std::string x = NumToText(RoundUp(length * k / 6 * 2) / 2);
        columns.push_back({"18", "18", x});
    }
    SetRows("Columns", columns);
    SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"P", "TRUE"}});
    Rows combos(8);
    for (int c = 1; c <= analyses; ++c) {
        const std::vector<std::string> column = {
            "C" + NumToText(c), "TRUE", "Selfweight", "TRUE",
            "1.0000",           "P",    "TRUE",       NumToText(1 + c / 10.0)};
        for (int r = 0; r < 8; ++r)
            combos[static_cast<std::size_t>(r)].push_back(column[static_cast<std::size_t>(r)]);
    }
    SetRows("Combinations", combos);

    Book& p = RurururDataBook();
    auto e = std::make_shared<feEngine>();
    e->StartEngine();
    e->ModulusOfElasticity(ToStdValue(p, "vEs", GetCellSingle(p, "vEs")));
    e->MemberType("BEAM");
    e->GenerateSprings(true);
    e->AllowTension(true);
    e->Nodes(BuildNodeCoordinates());
    test::InputElementsAndSupports(*e);
    test::PrepareSolution(*e);

    // The loads as the load assembly leaves them: the factored column loads at their nodes,
    // and their sums by position in "Sheet8". (No self weight: its element loads are zeros.)
    Book& model = ElementDataBook();
    const int s8 = model.SheetIndex("Sheet8");
    std::string eq;
    for (int k = 1; k < nodes; ++k) eq += "0\t0\t0\r0\t0\t0\r";
    for (int c = 1; c <= analyses; ++c) {
        const double factor = 1 + c / 10.0;
        std::vector<double> fy(static_cast<std::size_t>(nodes), 0.0);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const double x = *ParseNumber(columns[k][2]);
            fy[static_cast<std::size_t>(x / 0.5)] += -100 * factor;
            model.SetSheetCellNumber(s8, static_cast<int>(k) + 1, 1, x);
            model.SetSheetCellNumber(s8, static_cast<int>(k) + 1, c + 1, -100 * factor);
        }
        std::string forces;
        for (double f : fy) forces += "0\t" + NumToText(f) + "\t0\r";
        e->NodalForces(forces);
        e->ElementEqForces(eq);
        e->CalcStiffMatrix();
        e->SolveEquations();
        e->WriteDisplacements(true);
        e->WriteElementForces();
        e->WriteReactions(true);
        e->WritePressures(true);
    }
    return e;
}

void MakeReport(Book& r) {
    r.EmptyBook();
    r.SetSheetName(1, "Top Longitudinal Steel");
    r.InsertSheet(2, "Bot Longitudinal Steel");
    r.InsertSheet(3, "Punching Shear");
    r.InsertSheet(4, "Beam Shear");
}

void BM_BuildDesignSections(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    const int analyses = static_cast<int>(state.range(1));
    // Google Benchmark calls this more than once per size: the strip is solved once.
    static std::pair<int, int> solvedSize;
    static std::shared_ptr<feEngine> engine;
    if (solvedSize != std::make_pair(nodes, analyses)) {
        engine = SolveStrip(nodes, analyses);
        solvedSize = {nodes, analyses};
    }
    if (engine->Error() || engine->GetNumOfAnalysis() != analyses ||
        engine->GetNumOfNodes() != nodes) {
        state.SkipWithError("the strip did not solve");
        return;
    }
    Book report;
    MakeReport(report);
    for (auto _ : state) BuildDesignSections(report, engine);
    state.counters["ns/node/analysis"] = benchmark::Counter(
        static_cast<double>(nodes) * analyses * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildDesignSections)->Args({200, 5})->Args({2000, 50})->Unit(benchmark::kMillisecond);

}  // namespace
