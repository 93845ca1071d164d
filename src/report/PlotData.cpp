#include "report/PlotData.h"

#include <string>
#include <vector>

#include "analysis/LoadFunc.h"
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

// One value a line (CR or LF ends a line) as the lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            out.push_back(std::move(line));
            line.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(ch);
        }
    }
    if (!line.empty()) out.push_back(std::move(line));
    return out;
}

// The value of a line negated, in the same general text form (the sign flipped in the text:
// exact, and no number is read or formed).
std::string Negated(const std::string& line) {
    if (line.empty() || line == "0") return line;
    if (line.front() == '-') return line.substr(1);
    return "-" + line;
}

// Places a one-column text block with its first value in row 1 of column col.
void PutColumn(Book& plot, int col, const std::string& text) {
    plot.SetActiveCell(1, col);
    plot.SetBlockText(text);
}

// The element-end values of an analysis with the ends of one parity negated (0: the start
// ends, 1: the far ends), framed by the lines before and after.
std::string EndValues(const std::string& values, int negatedParity, const std::string& before,
                      const std::string& after) {
    const std::vector<std::string> lines = Lines(values);
    std::string out = before;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += static_cast<int>(i % 2) == negatedParity ? Negated(lines[i]) : lines[i];
        out += '\r';
    }
    return out + after;
}

}  // namespace

void ResetGraphData(Book& plot) {
    ClearAllSheets(plot, ClearKind::All);
    RecordedNames().clear();
}

const std::vector<std::string>& PlotDataCombinations() { return RecordedNames(); }

void SetPlotDataCombinations(std::vector<std::string> names) { RecordedNames() = std::move(names); }

void BuildPlotData(Book& plot, const feEngine& engine) {
    ResetGraphData(plot);
    PlotDisplacements(plot, engine);
    PlotShears(plot, engine);
    PlotMoments(plot, engine);
    RecordedNames() = ActiveCombinationNames();
}

void PlotDisplacements(Book& plot, const feEngine& engine) {
    ClearAllSheets(plot, ClearKind::All);
    UseSheet(plot, "Displacement");
    PutColumn(plot, 1, engine.GetX());
    const std::int32_t n = CountActiveCombinations();
    for (std::int32_t k = 1; k <= n; ++k) PutColumn(plot, k + 1, engine.GetYDisp(k));
}

void PlotShears(Book& plot, const feEngine& engine) {
    const std::vector<std::string> x = Lines(engine.GetX2());
    const std::int32_t n = CountActiveCombinations();
    UseSheet(plot, "Shear");
    // The diagram closes on the axis: 0 at x = 0 and at the last element end.
    std::string column = "0\r";
    for (const std::string& v : x) column += v + '\r';
    if (!x.empty()) column += x.back() + '\r';
    PutColumn(plot, 1, column);
    for (std::int32_t k = 1; k <= n; ++k)
        PutColumn(plot, k + 1, EndValues(engine.GetFY(k), 1, "0\r", "0\r"));
}

void PlotMoments(Book& plot, const feEngine& engine) {
    const std::string x = engine.GetX2();
    const std::int32_t n = CountActiveCombinations();
    UseSheet(plot, "Moment");
    PutColumn(plot, 1, x);
    for (std::int32_t k = 1; k <= n; ++k)
        PutColumn(plot, k + 1, EndValues(engine.GetMZ(k), 0, "", ""));
}

}  // namespace fundara
