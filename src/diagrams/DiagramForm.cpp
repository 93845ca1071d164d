/*
 * Drives the diagrams window's state: which combinations are offered and ticked, which plot type
 * is shown, and what data the chart holds. A plot-type command first saves the current look under
 * run_.PlotType and then applies the new type's stored look. It then either draws the plan view
 * from run_.DataBook or, through PlotResults, loads the ticked combinations' columns from a
 * plot-data sheet. RecordedColumn maps menu items to plot-data columns by name, and both
 * PlotResults and LoadCombMnu's unstable marking rely on it. Toggling an item redraws by repeating
 * the ticked plot-type command, and Close stores the look and empties the plan tables.
 */
#include "diagrams/DiagramForm.h"

#include <cmath>

#include "analysis/LoadFunc.h"
#include "diagrams/PlanView.h"
#include "report/PlotData.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

namespace {

// This is the caption of the only item a fresh window has. The item has no name, so RecordedColumn
// gives it 0, and plotting it reports no data.
constexpr const char* kPlaceholder = "Combo1";

struct PlotTypeTexts {
    const char* menu;     // the item's caption
    const char* caption;  // the window's
    const char* sheet;    // the plot-data sheet ("" for the plan view)
    const char* title;
    const char* xTitle;
    const char* yTitle;
};

// The table is indexed by the PlotKind value, so its rows must stay in the enum's order.
constexpr std::array<PlotTypeTexts, kPlotKinds> kPlotTypes = {{
    {"&Shear", "Shear Diagram", "Shear", "Shear Diagram", "Length", "Shear"},
    {"&Moment", "Moment Diagram", "Moment", "Moment Diagram", "Length", "Moment"},
    {"&Displacement", "Displacement", "Displacement", "Displacement Diagram", "Length",
     "Displacement"},
    {"Pl&an View", "Plan View", "", "Plan View", "Length", "Width"},
}};

const PlotTypeTexts& TextsOf(PlotKind kind) {
    return kPlotTypes.at(static_cast<std::size_t>(kind));
}

void Notice(const char* text) { MsgBox(text, MsgIcon::Information, "Fundara"); }

// Both axes are set alike; a percent basis of 2 makes a percent axis scale each column by its
// largest magnitude.
void SetScaleTypes(ChartState& chart, AxisScaleType type) {
    for (ChartAxis& a : chart.axes) {
        a.scaleType = type;
        a.percentBasis = 2;
    }
}

// The project's sections and columns as the plan view's tables.
void FillFromProject(Book& dataBook) {
    const Book& project = RurururDataBook();
    FillPlanData(dataBook, project, project::kSectionsSheet, project, project::kColumnsSheet);
}

}  // namespace

DiagramForm::DiagramForm(DiagramsState& run) : run_(run) {
    items.push_back({kPlaceholder, std::nullopt, false});
}

void DiagramForm::Display() {
    // Only the plan-view item is ticked, so a later RedrawPlot repeats the plan view.
    plotTicks = {false, false, false, true};
    LoadCombMnu();
    FillFromProject(run_.DataBook);
    DrawPlanView2(false);
}

void DiagramForm::PlanView() {
    run_.PlotType = PlotKind::PlanView;
    run_.ApplyGraphProps(chart, PlotKind::PlanView);
    LoadCombMnu();
    DrawPlanView();
    caption = "Plan View";
}

void DiagramForm::LoadCombMnu() {
    const std::vector<std::string> names = ActiveCombinationNames();
    // With no active combinations the list shrinks to item 0, unticked, which keeps whatever
    // caption and name it had before.
    items.resize(1);
    items[0].checked = false;
    if (names.empty()) return;  // item 0 keeps its caption
    items.clear();
    for (const std::string& n : names) items.push_back({n, n, false, false});
    const std::vector<bool>& unstable = PlotDataUnstable();
    for (std::size_t j = 0; j < items.size(); ++j) {
        const int column = RecordedColumn(j);
        // Column 1 holds x, so recorded column c keeps its unstable flag at index c - 2. A column
        // of 0 (no record), or one past the end of the flags, is left stable.
        const auto k = static_cast<std::size_t>(column - 2);
        if (column < 2 || k >= unstable.size() || !unstable[k]) continue;
        items[j].unstable = true;
        items[j].caption += kUnstableSuffix;
    }
}

int DiagramForm::RecordedColumn(std::size_t j) const {
    const CombItem& it = items.at(j);
    if (!it.name) return 0;
    // Counting earlier items with the same name makes the n-th such item take the n-th recorded
    // column of that name.
    int before = 0;  // earlier items of the same name
    for (std::size_t i = 0; i < j; ++i)
        if (items[i].name == it.name) ++before;
    // The post-decrement counts down through records with the same name. Example: items A, A
    // against recorded A, B, A give the second item before = 1; it skips k = 0 and returns 2 + 2 =
    // 4.
    const std::vector<std::string>& recorded = PlotDataCombinations();
    for (std::size_t k = 0; k < recorded.size(); ++k)
        if (recorded[k] == *it.name && before-- == 0) return static_cast<int>(k) + 2;
    return 0;
}

void DiagramForm::DrawPlanView2(bool fromInputForm) {
    run_.PlotType = PlotKind::PlanView;
    run_.ApplyGraphProps(chart, PlotKind::PlanView);
    DrawPlanOutlines(chart, run_.DataBook, PlanViewUnitFactors(RurururDataBook()));
    if (fromInputForm) plotMenusHidden = true;
    SetScaleTypes(chart, AxisScaleType::Linear);
    statusScale = "Scale Factor = 1.0";
    caption = "Plan View";
}

// The project's plan view with no title; the tables are kept for a later "Pl&an View".
void DiagramForm::DrawPlanView() {
    chart.title.text.clear();
    FillFromProject(run_.DataBook);
    DrawPlanOutlines(chart, run_.DataBook, PlanViewUnitFactors(RurururDataBook()));
    statusScale = "Scale Factor = 1.0";
}

void DiagramForm::ChoosePlotType(PlotKind kind) {
    plotTicks = {};
    plotTicks.at(static_cast<std::size_t>(kind)) = true;
    // The save must happen while the old type is still current; after the switch, the old look
    // would be stored under the new type.
    run_.SaveGraphProps(chart, run_.PlotType);
    const PlotTypeTexts& t = TextsOf(kind);
    caption = t.caption;
    run_.PlotType = kind;
    // The plan view applies its look inside DrawPlanView2; the other types apply it here, before
    // PlotResults refills the data.
    if (kind == PlotKind::PlanView) {
        DrawPlanView2(false);
    } else {
        run_.ApplyGraphProps(chart, kind);
        PlotResults(t.sheet);
    }
    // This runs after the look is applied, so stored titles win and only blank ones get the type's
    // default.
    FillEmptyTitles(kind);
}

void DiagramForm::FillEmptyTitles(PlotKind kind) {
    const PlotTypeTexts& t = TextsOf(kind);
    if (chart.title.text.empty()) chart.title.text = t.title;
    if (chart.axis(ChartAxisId::X).title.text.empty())
        chart.axis(ChartAxisId::X).title.text = t.xTitle;
    if (chart.axis(ChartAxisId::Y).title.text.empty())
        chart.axis(ChartAxisId::Y).title.text = t.yTitle;
}

void DiagramForm::ClickComb(int item) {
    CombItem& it = items.at(static_cast<std::size_t>(item));
    it.checked = !it.checked;
    RedrawPlot();
}

void DiagramForm::SelectAll() {
    for (CombItem& it : items) it.checked = true;
    RedrawPlot();
}

void DiagramForm::InvertSelection() {
    for (CombItem& it : items) it.checked = !it.checked;
    RedrawPlot();
}

void DiagramForm::RedrawPlot() {
    // ChoosePlotType resets plotTicks to the same single tick, so the loop normally redraws once;
    // with nothing ticked, nothing is drawn.
    for (int i = 0; i < kPlotKinds; ++i)
        if (plotTicks.at(static_cast<std::size_t>(i))) ChoosePlotType(static_cast<PlotKind>(i));
}

std::vector<int> DiagramForm::GetCheckedCombinations() const {
    std::vector<int> s;
    for (std::size_t j = 0; j < items.size(); ++j)
        if (items[j].checked) s.push_back(static_cast<int>(j) + 1);
    return s;
}

bool DiagramForm::PlotResults(const std::string& sheetName) {
    const std::vector<int> s = GetCheckedCombinations();
    if (s.empty()) {
        Notice(kSelectCombinations);
        return false;
    }
    Book& plot = TheContainer().PlotData();
    const int R = CountRows(plot, sheetName, 1);
    const int C = CountCols(plot, sheetName, 1);
    if (R == 0 || C == 0) {
        Notice(kNoPlotData);
        return false;
    }
    // The plot-data column of each ticked item, but those of unstable analyses.
    std::vector<int> columns;
    for (int item : s) {
        const int column = RecordedColumn(static_cast<std::size_t>(item - 1));
        // A ticked item with no recorded column (the nameless placeholder, or a name the plot data
        // lack) stops the whole plot with a notice, before later items are checked.
        if (column == 0) {
            Notice(kNoPlotData);
            return false;
        }
        if (!items.at(static_cast<std::size_t>(item - 1)).unstable) columns.push_back(column);
    }
    // This drops an unstable notice left by an earlier call, so it does not linger after a stable
    // plot.
    if (statusHelp == kUnstableNotPlotted) statusHelp.clear();
    if (columns.empty()) {
        statusHelp = kUnstableNotPlotted;
        statusScale = "Scale Factor = " + FormatNumber(1.0, "0.00E-");
        chart.SetDataSize(0, 0);
        SetScaleTypes(chart, percentTick ? AxisScaleType::Percent : AxisScaleType::Linear);
        return true;
    }

    // Each column read as one block, rows 1..R; every series has the same x.
    const int sheet = plot.SheetIndex(sheetName);
    // Reads rows 1..R of one column in a single call; column 1 is the x shared by every series.
    const auto column = [&](int col) { return plot.GetRangeNumbers(sheet, 1, col, R, col); };
    const int t = static_cast<int>(columns.size());
    std::vector<double> xs = column(1);
    std::vector<std::vector<double>> ys;
    ys.reserve(columns.size());
    for (const int col : columns) ys.push_back(column(col));
    float f = 1;
    if (!percentTick) {
        float largest = -3.4E+38F, smallest = 3.4E+38F;
        for (const std::vector<double>& y : ys)
            for (const double value : y) {
                const auto v = static_cast<float>(value);
                if (v > largest) largest = v;
                if (v < smallest) smallest = v;
            }
        // The factor comes from the y spread over the last x. Example: y from -50 to 200 with a
        // last x of 10 gives a ratio of 25, which lies between p = 10 and q = 100, so f is about
        // 100 and every y is divided by it. In percent mode f stays 1, since the axis rescales
        // anyway.
        f = GetScaleFactor(largest - smallest, static_cast<float>(xs.back()));
    }
    statusScale = "Scale Factor = " + FormatNumber(f, "0.00E-");

    // Series i takes columns 2i - 1 and 2i. With t = 2, x sits in columns 1 and 3 (3 shares the
    // storage of 1), and the two y's sit in 2 and 4.
    chart.SetDataSize(2 * t, R);
    NumTextValues(xs.data(), xs.size());
    chart.SetColumn(1, std::move(xs));
    for (int i = 1; i <= t; ++i) {
        if (i > 1) chart.ShareColumn(2 * i - 1, 1);
        std::vector<double>& y = ys[static_cast<std::size_t>(i - 1)];
        for (double& value : y) value = NumTextValue(value / f);
        chart.SetColumn(2 * i, std::move(y));
    }
    SetScaleTypes(chart, percentTick ? AxisScaleType::Percent : AxisScaleType::Linear);
    return true;
}

float DiagramForm::GetScaleFactor(float range, float length) {
    if (length == 0) return 1;
    const float ratio = range / length;
    if (!std::isfinite(ratio) || ratio < 1E-13F) return 1;
    // Each step tests the decade from p to 10p. A ratio equal to q returns q; a ratio of exactly
    // 1E-13 matches the first p and returns about 1E-12.
    float p = 1E-13F;
    for (int i = 0; i < 100; ++i) {
        const float q = 10 * p;
        if (!std::isfinite(q)) return 1;
        if (p <= ratio && ratio <= q) return q;
        p = q;
    }
    return 1;
}

const std::string& DiagramForm::SelectPoint(int series, int point) {
    const auto x = static_cast<float>(chart.Data(2 * series - 1, point));
    const auto y = static_cast<float>(chart.Data(2 * series, point));
    // Both values pass through float; X is formatted by SingleToText and Y with two decimals.
    readOut = "   X = " + SingleToText(x) + "\r\n   Y = " + FormatNumber(y, "0.00");
    return readOut;
}

const std::string& DiagramForm::HighlightMenu(const std::string& itemCaption) {
    std::string text = itemCaption;
    const std::string c = TextBeforeTab(text);
    // The first combination item's current caption is looked up as well, so only that item gets
    // the combination help. When two entries share a caption, the first one in table order wins.
    const std::array<std::pair<std::string, const char*>, 10> table = {{
        {"&Shear", "Shows shear diagram."},
        {"&Moment", "Shows moment diagram."},
        {"&Displacement", "Shows displacement diagram."},
        {"Pl&an View", "Shows rururur plan view."},
        {"&Combinations", "Selects or unselects load combinations displayed in diagram."},
        {items.front().caption, "Select combination."},
        {"Select &All", "Selects all combination."},
        {"Invert Selection", "Inverts selection status of all combinations."},
        {"&Print Plot", "Send plot to printer."},
        {"P&roperties...", "Set graph properties."},
    }};
    statusHelp = "Right click mouse for menu.";
    for (const auto& [compared, help] : table)
        if (c == compared) {
            statusHelp = help;
            break;
        }
    return statusHelp;
}

void DiagramForm::Close() {
    // The look is saved before the tables are emptied; the commands that open the window refill
    // them.
    run_.SaveGraphProps(chart, run_.PlotType);
    EmptyPlanData(run_.DataBook);
}

}  // namespace fundara
