#include "report/PlotData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/LoadFunc.h"
#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "report/ReportTables.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"

namespace fundara {

namespace {

std::vector<std::string>& RecordedNames() {
    static std::vector<std::string> names;
    return names;
}

std::vector<bool>& RecordedUnstable() {
    static std::vector<bool> unstable;
    return unstable;
}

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

// The columns of a diagram sheet, written from A1 as one block (a column shorter than the
// longest leaves its cells below blank); the last column is left selected, as if each column
// had been put in turn.
class Columns {
public:
    Column& Add() { return columns_.emplace_back(); }
    void Add(const NumberTable& table) {
        Column& c = Add();
        c.values = table.values;
        c.texts = table.texts;
    }
    void Write(Book& plot) const {
        std::size_t rows = 0;
        for (const Column& c : columns_) rows = std::max(rows, c.values.size());
        const std::size_t cols = columns_.size();
        if (cols == 0) return;
        const int last = static_cast<int>(cols);
        if (rows == 0) {
            plot.SetActiveCell(1, last);
            return;
        }
        std::vector<double> block(rows * cols, 0.0);
        std::vector<std::pair<std::size_t, std::string>> entries;
        for (std::size_t j = 0; j < cols; ++j) {
            const Column& c = columns_[j];
            for (std::size_t i = 0; i < c.values.size(); ++i) block[i * cols + j] = c.values[i];
            for (const auto& [i, text] : c.texts) entries.emplace_back(i * cols + j, text);
            for (std::size_t i = c.values.size(); i < rows; ++i)
                entries.emplace_back(i * cols + j, std::string());
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        plot.SetBlockCells(plot.CurrentSheet(), 1, 1, static_cast<int>(rows), last, block.data(),
                           entries);
        const std::size_t lastRows = columns_.back().values.size();
        if (lastRows == 0)
            plot.SetActiveCell(1, last);
        else
            plot.SetSelectionRange(1, last, static_cast<int>(lastRows), last);
    }

private:
    std::vector<Column> columns_;
};

// The element-end values of an analysis with the ends of one parity negated (0: the start
// ends, 1: the far ends), closed on the axis (a 0 before and after) when asked.
void AddEndValues(Columns& columns, const NumberTable& values, int negatedParity, bool closed) {
    Column& column = columns.Add();
    if (closed) column.Add(0);
    for (std::size_t i = 0; i < values.values.size(); ++i)
        column.Add(values, i, static_cast<int>(i % 2) == negatedParity);
    if (closed) column.Add(0);
}

}  // namespace

void ResetGraphData(Book& plot) {
    ClearAllSheets(plot, ClearKind::All);
    RecordedNames().clear();
    RecordedUnstable().clear();
}

const std::vector<std::string>& PlotDataCombinations() { return RecordedNames(); }

const std::vector<bool>& PlotDataUnstable() { return RecordedUnstable(); }

void SetPlotDataCombinations(std::vector<std::string> names, std::vector<bool> unstable) {
    unstable.resize(names.size(), false);
    RecordedNames() = std::move(names);
    RecordedUnstable() = std::move(unstable);
}

void BuildPlotData(Book& plot, const feEngine& engine) {
    ResetGraphData(plot);
    PlotDisplacements(plot, engine);
    ReportYield();
    PlotShears(plot, engine);
    ReportYield();
    PlotMoments(plot, engine);
    std::vector<std::string> names = ActiveCombinationNames();
    std::vector<bool> unstable;
    for (std::size_t k = 1; k <= names.size(); ++k)
        unstable.push_back(static_cast<std::int32_t>(k) <= engine.GetNumOfAnalysis() &&
                           engine.IsUnstable(static_cast<std::int32_t>(k)));
    SetPlotDataCombinations(std::move(names), std::move(unstable));
}

void PlotDisplacements(Book& plot, const feEngine& engine) {
    ClearAllSheets(plot, ClearKind::All);
    UseSheet(plot, "Displacement");
    NumberTable table;
    Columns columns;
    engine.GetX(table);
    columns.Add(table);
    const std::int32_t n = CountActiveCombinations();
    for (std::int32_t k = 1; k <= n; ++k) {
        engine.GetYDisp(k, table);
        columns.Add(table);
    }
    columns.Write(plot);
}

void PlotShears(Book& plot, const feEngine& engine) {
    NumberTable x, values;
    engine.GetX2(x);
    const std::int32_t n = CountActiveCombinations();
    UseSheet(plot, "Shear");
    Columns columns;
    // The diagram closes on the axis: 0 at x = 0 and at the last element end.
    Column& column = columns.Add();
    column.Add(0);
    for (std::size_t i = 0; i < x.values.size(); ++i) column.Add(x, i, false);
    if (!x.values.empty()) column.Add(x, x.values.size() - 1, false);
    for (std::int32_t k = 1; k <= n; ++k) {
        engine.GetFY(k, values);
        AddEndValues(columns, values, 1, true);
    }
    columns.Write(plot);
}

void PlotMoments(Book& plot, const feEngine& engine) {
    NumberTable x, values;
    engine.GetX2(x);
    const std::int32_t n = CountActiveCombinations();
    UseSheet(plot, "Moment");
    Columns columns;
    columns.Add(x);
    for (std::int32_t k = 1; k <= n; ++k) {
        engine.GetMZ(k, values);
        AddEndValues(columns, values, 0, false);
    }
    columns.Write(plot);
}

}  // namespace fundara
