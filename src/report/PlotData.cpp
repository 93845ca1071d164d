#include "report/PlotData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/LoadFunc.h"
#include "analysis/engine/feEngine.h"
#include "report/ReportTables.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"

namespace fundara {

namespace {

// One column of diagram values: numbers, and the fields whose text reads as no number.
struct Column {
    std::vector<double> values;
    std::vector<std::pair<std::size_t, std::string>> texts;
    void Add(double v) { values.push_back(v); }
    // Field k of an engine column (a table of one value a row), negated when asked.
    void Add(const NumberTable& t, std::size_t k, bool negate) {
        const auto text = std::lower_bound(t.texts.begin(), t.texts.end(), k,
                                           [](const std::pair<std::size_t, std::string>& e,
                                              std::size_t i) { return e.first < i; });
        if (text != t.texts.end() && text->first == k) {
            texts.emplace_back(values.size(), negate ? Negated(text->second) : text->second);
            values.push_back(0);
            return;
        }
        const double v = t.values[k];
        values.push_back(negate && v != 0 ? -v : v);
    }
    // The value of a text negated in the same general text form (the sign flipped in the text).
    static std::string Negated(const std::string& line) {
        if (line.empty() || line == "0") return line;
        if (line.front() == '-') return line.substr(1);
        return "-" + line;
    }
};

// Places a column with its first value in row 1 of column col, as a block of one column; the
// column is left selected (nothing is written for an empty one).
void PutColumn(Book& plot, int col, const Column& column) {
    plot.SetActiveCell(1, col);
    const int rows = static_cast<int>(column.values.size());
    if (rows == 0) return;
    plot.SetBlockCells(plot.CurrentSheet(), 1, col, rows, 1, column.values.data(), column.texts);
    plot.SetSelectionRange(1, col, rows, col);
}

void PutColumn(Book& plot, int col, const NumberTable& table) {
    PutNumberTable(plot, 1, col, table);
}

// The element-end values of an analysis with the ends of one parity negated (0: the start
// ends, 1: the far ends), closed on the axis (a 0 before and after) when asked.
void PutEndValues(Book& plot, int col, const NumberTable& values, int negatedParity, bool closed,
                  Column& column) {
    column.values.clear();
    column.texts.clear();
    if (closed) column.Add(0);
    for (std::size_t i = 0; i < values.values.size(); ++i)
        column.Add(values, i, static_cast<int>(i % 2) == negatedParity);
    if (closed) column.Add(0);
    PutColumn(plot, col, column);
}

}  // namespace

void ResetGraphData(Book& plot) { ClearAllSheets(plot, ClearKind::All); }

void BuildPlotData(Book& plot, const feEngine& engine) {
    ResetGraphData(plot);
    PlotDisplacements(plot, engine);
    PlotShears(plot, engine);
    PlotMoments(plot, engine);
}

void PlotDisplacements(Book& plot, const feEngine& engine) {
    ClearAllSheets(plot, ClearKind::All);
    UseSheet(plot, "Displacement");
    NumberTable table;
    engine.GetX(table);
    PutColumn(plot, 1, table);
    const std::int32_t n = CountActiveCombinations();
    for (std::int32_t k = 1; k <= n; ++k) {
        engine.GetYDisp(k, table);
        PutColumn(plot, k + 1, table);
    }
}

void PlotShears(Book& plot, const feEngine& engine) {
    NumberTable x, values;
    engine.GetX2(x);
    const std::int32_t n = CountActiveCombinations();
    UseSheet(plot, "Shear");
    // The diagram closes on the axis: 0 at x = 0 and at the last element end.
    Column column;
    column.Add(0);
    for (std::size_t i = 0; i < x.values.size(); ++i) column.Add(x, i, false);
    if (!x.values.empty()) column.Add(x, x.values.size() - 1, false);
    PutColumn(plot, 1, column);
    for (std::int32_t k = 1; k <= n; ++k) {
        engine.GetFY(k, values);
        PutEndValues(plot, k + 1, values, 1, true, column);
    }
}

void PlotMoments(Book& plot, const feEngine& engine) {
    NumberTable x, values;
    engine.GetX2(x);
    const std::int32_t n = CountActiveCombinations();
    UseSheet(plot, "Moment");
    PutColumn(plot, 1, x);
    Column column;
    for (std::int32_t k = 1; k <= n; ++k) {
        engine.GetMZ(k, values);
        PutEndValues(plot, k + 1, values, 0, false, column);
    }
}

}  // namespace fundara
