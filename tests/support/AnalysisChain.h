#pragma once
// The analysis chain as the analysis run drives it, without the dialog: positions, element
// and node tables, load cases and combinations, one solve and one set of result tables per
// active combination, and optionally the unfactored pass on the same engine. Shared by the
// chain tests and the chain benchmark, with a generator of projects of any size.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/AnalysisRun.h"
#include "analysis/GeometryFunc.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelLayout.h"
#include "analysis/ModelTables.h"
#include "analysis/ModelUnits.h"
#include "analysis/engine/feEngine.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/sheet/Book.h"

namespace fundara::test {

// Where a run ended.
enum class ChainEnd { Solved, LoadsOutOfBounds, NoActiveCombination };

struct ChainRun {
    ChainEnd end = ChainEnd::Solved;
    std::vector<std::string> engineInputs;  // every text table handed to the engine, in order
};

// One solve and its result tables per active combination, in column order.
// Optional stage marks of a run (the benchmark's breakdown): called with a stage name as
// each stage ends.
using ChainStageMark = void (*)(const char* stage);

// With a run, the load tables handed over are kept in it.
inline void SolveActiveCombinations(feEngine& e, bool factored, ChainRun* run = nullptr,
                                    ChainStageMark mark = nullptr) {
    Book& m = ElementDataBook();
    using namespace layout;
    const int n = CountRows(m, kNodeSheet, kNode);
    const int M = CountCombinations();
    CombinationLoads combinationLoads(m, n, M);
    for (int i : ActiveCombinationColumns()) {
        if (run) {
            const int c = LoadColumn(i);
            run->engineInputs.push_back(
                GetRangeText(m, kCombNodalSheet, RangeRef(m, 1, c, n, c + 2)));
            run->engineInputs.push_back(
                GetRangeText(m, kCombEndSheet, RangeRef(m, 1, c, EndRow(n - 1), c + 2)));
        }
        combinationLoads.Input(e, i);
        if (mark) mark("loads");
        e.CalcStiffMatrix();
        e.SolveEquations();
        e.WriteDisplacements(factored);
        e.WriteElementForces();
        e.WriteReactions(factored);
        e.WritePressures(factored);
        if (mark) mark("engine");
    }
}

// The run: engine set-up, model, loads, solves; with `unfactored` the unfactored pass follows.
// Without keepLoads only the seven model tables are kept of the engine's inputs.
inline ChainRun RunAnalysisChain(feEngine& e, bool unfactored, ChainStageMark mark = nullptr,
                                 bool keepLoads = true) {
    ChainRun run;
    Book& p = RurururDataBook();
    auto input = [&](std::string text) -> const std::string& {
        run.engineInputs.push_back(std::move(text));
        return run.engineInputs.back();
    };
    InputEngineSettings(e, p);
    CheckLocations();
    e.Nodes(input(BuildNodeCoordinates()));
    e.Elements(input(BuildElementTable()));
    e.Areas(input(GetElementAreas()));
    e.Inertias(input(GetElementInertias()));
    e.Restraints(input(BuildRestraints()));
    e.Springs(input(BuildSprings()));
    e.pjArea(input(BuildNodeContactAreas()));
    if (mark) mark("model");
    BuildLoadCases();
    if (mark) mark("cases");
    if (LoadOutOfBounds()) {
        run.end = ChainEnd::LoadsOutOfBounds;
        return run;
    }
    if (!HasActiveCombination()) {
        run.end = ChainEnd::NoActiveCombination;
        return run;
    }
    BuildCombinations(true);
    if (mark) mark("combinations");
    e.RelabelNodes();
    e.CalcBandWidth();
    e.CalcGeometryProp();
    e.CalcAllELStiff();
    if (mark) mark("engine");
    SolveActiveCombinations(e, true, keepLoads ? &run : nullptr, mark);
    if (unfactored) {
        BuildLoadCases();
        BuildCombinations(false);
        SolveActiveCombinations(e, false, keepLoads ? &run : nullptr);
    }
    return run;
}

// A fresh engine fed the model tables a run handed over (its first seven inputs) and made
// ready to solve, as the run prepares it.
inline void RunModelInputs(feEngine& e, const ChainRun& run) {
    Book& p = RurururDataBook();
    InputEngineSettings(e, p);
    const auto& in = run.engineInputs;
    e.Nodes(in[0]);
    e.Elements(in[1]);
    e.Areas(in[2]);
    e.Inertias(in[3]);
    e.Restraints(in[4]);
    e.Springs(in[5]);
    e.pjArea(in[6]);
    e.RelabelNodes();
    e.CalcBandWidth();
    e.CalcGeometryProp();
    e.CalcAllELStiff();
}

// A generated project: `nodes` nodes every 0.5 ft over `sections` sections (tapered when
// asked), `cases` load cases (the first "Selfweight") each carrying one load of every kind,
// `combinations` combinations of every case with varied factors.
struct ModelSpec {
    int nodes = 100;
    int sections = 3;
    bool tapered = true;
    int cases = 5;
    int combinations = 4;
    bool everyOtherCombinationInactive = false;  // combinations 2, 4, ... inactive
    bool supports = true;                        // a pinned and a fixed support
    bool removedSprings = true;
    bool upliftLoads = true;       // upward loads on some cases, so that springs release
    bool offGridLocation = false;  // a location of interest between grid points
    bool columnsOnNodes = false;   // the template's two columns moved onto grid points
};

inline void WriteGeneratedModel(const ModelSpec& spec) {
    Book& p = RurururDataBook();
    auto sheet = [&](const char* name) { return p.SheetIndex(name); };
    auto clear = [&](const char* name) {
        SelectSheet(p, name);
        ClearSheet(p, ClearKind::Contents);
    };
    auto param = [&](const char* name, const std::string& entry) {
        p.SetSelection(name);
        p.SetCellEntry(p.SelFirstRow(), p.SelFirstCol(), entry);
    };
    for (const char* s :
         {"Sections", "Supports", "Intervals", "Removed Springs", "LoadCases", "Combinations",
          "PointLoads", "UniformLoads", "TrapezoidalLoads", "PressureLoads"})
        clear(s);
    const double h = 0.5;
    const int steps = spec.nodes - 1;
    const double length = steps * h;
    // Section lengths: whole numbers of steps.
    const int sec = spec.sections < 1 ? 1 : spec.sections;
    int used = 0;
    for (int i = 1; i <= sec; ++i) {
        const int m = i == sec ? steps - used : steps / sec;
        used += m;
        const double w1 = 4 + 0.5 * i, w2 = spec.tapered ? w1 + (i % 2 ? 1.5 : -0.75) : w1;
        const int s = sheet("Sections");
        p.SetSheetCellNumber(s, i, 1, w1);
        p.SetSheetCellNumber(s, i, 2, w2);
        p.SetSheetCellNumber(s, i, 3, 18 + 3 * i);
        p.SetSheetCellNumber(s, i, 4, m * h);
    }
    param("vEnableSpacing", "1");
    param("vIntervalSpacing", "0.5");
    param("vEnableLocations", "1");
    param("vSpringFlags", "3");
    const int intervals = sheet("Intervals");
    p.SetSheetCellNumber(intervals, 1, 1, h * (steps / 3));
    if (spec.offGridLocation) p.SetSheetCellNumber(intervals, 2, 1, h * (steps / 2) + 0.2);
    if (spec.columnsOnNodes) {
        p.SetSheetCellNumber(sheet("Columns"), 1, 3, h * (steps / 5));
        p.SetSheetCellNumber(sheet("Columns"), 2, 3, h * (4 * steps / 5));
    }
    if (spec.supports) {
        const int s = sheet("Supports");
        p.SetSheetCellNumber(s, 1, 1, h * (steps / 4));
        p.SetSheetCellText(s, 1, 2, "Pinned");
        p.SetSheetCellNumber(s, 1, 3, 0);
        p.SetSheetCellNumber(s, 1, 4, 0);
        p.SetSheetCellNumber(s, 2, 1, h * (3 * steps / 4));
        p.SetSheetCellText(s, 2, 2, "fixed");
        p.SetSheetCellNumber(s, 2, 3, -0.01);
        p.SetSheetCellNumber(s, 2, 4, 0.001);
    }
    if (spec.removedSprings) {
        const int s = sheet("Removed Springs");
        p.SetSheetCellNumber(s, 1, 1, h * (steps / 2));
        p.SetSheetCellNumber(s, 1, 2, h * (steps / 2 + 2));
    }
    const int cases = sheet("LoadCases");
    std::vector<std::string> names;
    for (int k = 1; k <= spec.cases; ++k) {
        names.push_back(k == 1 ? std::string("Selfweight") : "Case" + std::to_string(k));
        p.SetSheetCellText(cases, k, 1, names.back());
        p.SetSheetCellEntry(cases, k, 2, "TRUE");
    }
    // One load of every kind per case (besides the self weight), spread along the strip.
    int rows[4] = {0, 0, 0, 0};
    for (int k = 2; k <= spec.cases; ++k) {
        const std::string& name = names[static_cast<std::size_t>(k - 1)];
        const double sign = spec.upliftLoads && k % 4 == 0 ? 1 : -1;
        const double t = static_cast<double>(k) / (spec.cases + 1);
        const double xp = h * static_cast<int>(steps * t) + (k % 3 == 0 ? 0.13 : 0);
        int s = sheet("PointLoads");
        int r = ++rows[0];
        p.SetSheetCellText(s, r, 1, name);
        p.SetSheetCellEntry(s, r, 2, "TRUE");
        p.SetSheetCellNumber(s, r, 3, sign * (5 + k));
        p.SetSheetCellNumber(s, r, 4, 0.5 * k - 2);
        p.SetSheetCellNumber(s, r, 5, xp);
        s = sheet("UniformLoads");
        r = ++rows[1];
        p.SetSheetCellText(s, r, 1, name);
        p.SetSheetCellEntry(s, r, 2, "TRUE");
        p.SetSheetCellNumber(s, r, 3, sign * (0.3 + 0.05 * k));
        p.SetSheetCellNumber(s, r, 4, 0.37 * t * length);
        p.SetSheetCellNumber(s, r, 5, length * (0.5 + 0.4 * t) + 0.21);
        s = sheet("TrapezoidalLoads");
        r = ++rows[2];
        p.SetSheetCellText(s, r, 1, name);
        p.SetSheetCellEntry(s, r, 2, k % 5 == 0 ? "FALSE" : "TRUE");
        p.SetSheetCellNumber(s, r, 3, -0.2 * k);
        p.SetSheetCellNumber(s, r, 4, -0.1 - 0.03 * k);
        p.SetSheetCellNumber(s, r, 5, 0.11 + 0.2 * t * length);
        p.SetSheetCellNumber(s, r, 6, length * (0.3 + 0.6 * t));
        s = sheet("PressureLoads");
        r = ++rows[3];
        p.SetSheetCellText(s, r, 1, name);
        p.SetSheetCellEntry(s, r, 2, "TRUE");
        p.SetSheetCellNumber(s, r, 3, -0.05 * k);
        p.SetSheetCellNumber(s, r, 4, 0.6 * t * length + 0.07);
        p.SetSheetCellNumber(s, r, 5, length - 0.33);
    }
    const int combos = sheet("Combinations");
    for (int i = 1; i <= spec.combinations; ++i) {
        p.SetSheetCellText(combos, 1, i, "COMB" + std::to_string(i));
        const bool active = !(spec.everyOtherCombinationInactive && i % 2 == 0);
        p.SetSheetCellEntry(combos, 2, i, active ? "TRUE" : "FALSE");
        for (int k = 1; k <= spec.cases; ++k) {
            p.SetSheetCellText(combos, 3 * k, i, names[static_cast<std::size_t>(k - 1)]);
            const bool included = k == 1 || (i + k) % 3 != 0;
            p.SetSheetCellEntry(combos, 3 * k + 1, i, included ? "TRUE" : "FALSE");
            const double f = 0.9 + 0.1 * ((i * 7 + k * 3) % 9);
            p.SetSheetCellText(combos, 3 * k + 2, i, NumToText(f));
        }
    }
}

}  // namespace fundara::test
