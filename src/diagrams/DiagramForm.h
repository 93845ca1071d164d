#pragma once
// The diagrams window without the window: its combination items, plot-type and percent
// ticks, the plot commands that fill the chart from the plot data, the scale factor, the point
// read-out, the status texts and the window caption. The Qt window shows one and calls it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/ChartState.h"
#include "diagrams/ChartStore.h"

namespace fundara {

class DiagramForm {
public:
    // One item of the Combinations menu.
    struct CombItem {
        std::string caption;
        std::optional<std::string> name;  // the combination it stands for; none for "Combo1"
        bool checked = false;
        // Its analysis stopped unstable: captioned with kUnstableSuffix and never plotted.
        bool unstable = false;
    };

    // A fresh window (every opening starts so): one item "Combo1", nothing ticked.
    explicit DiagramForm(DiagramsState& run = diagramsState());

    ChartState chart;
    std::vector<CombItem> items;
    std::array<bool, kPlotKinds> plotTicks{};  // "&Shear" ... "Pl&an View"
    bool percentTick = false;                  // "Use Percent Scaling"
    std::string caption;
    std::string statusHelp;   // status panel 1
    std::string statusScale;  // status panel 2
    std::string readOut;      // the point read-out's text
    bool readOutShown = false;
    // The plot-type items, "&Combinations" and their separators hidden (a plan view of a
    // dialog's tables).
    bool plotMenusHidden = false;

    DiagramsState& run() { return run_; }

    // Opening through View > Diagrams: the combinations, then the plan view of the project.
    void Display();
    // Opening through the quick menu's Plan View.
    void PlanView();
    // The plan view of the diagrams state's DataBook, with the stored plan-view look; from an
    // input dialog (fromInputForm) the plot menus are hidden.
    void DrawPlanView2(bool fromInputForm);
    // One item per active combination of the project, captioned with its name (and
    // kUnstableSuffix when the plot data record its analysis unstable), unticked.
    void LoadCombMnu();

    // A plot-type command: stores the current look, applies the chosen type's look, draws,
    // then fills the title and axis titles that are empty.
    void ChoosePlotType(PlotKind kind);
    void ClickComb(int item);  // flips the tick, then RedrawPlot
    void SelectAll();
    void InvertSelection();
    void RedrawPlot();  // repeats the ticked plot-type command
    void TogglePercent() { percentTick = !percentTick; }

    // Plots the ticked combinations of a plot-data sheet but the unstable ones; false when a
    // message was shown and the chart kept its data. With only unstable ones ticked the chart
    // is emptied and status panel 1 reads kUnstableNotPlotted.
    bool PlotResults(const std::string& sheetName);
    // The ticked items, by index + 1, in item order.
    std::vector<int> GetCheckedCombinations() const;

    // The power of ten, from 1E-12 on, that brings range / length between a tenth of itself
    // and itself, built by float products; 1 where that fails (no length, a ratio not finite,
    // negative or below 1E-13, a power past the float range).
    static float GetScaleFactor(float range, float length);

    // The read-out of a data point (series and point from 1): X from data column 2i - 1, Y
    // from 2i, same row. Sets readOut.
    const std::string& SelectPoint(int series, int point);
    void PressLeft() { readOutShown = true; }
    void Release() { readOutShown = false; }

    // The help text for a highlighted menu caption (status panel 1). Sets statusHelp.
    const std::string& HighlightMenu(const std::string& itemCaption);

    // Closing: the look stored under the current plot type, the plan view's tables emptied.
    void Close();

private:
    // The plot-data column of item j (from 0): the one recorded under its combination's name
    // (the n-th item of a name takes the n-th column of that name); 0 when none.
    int RecordedColumn(std::size_t j) const;
    void DrawPlanView();
    void FillEmptyTitles(PlotKind kind);
    DiagramsState& run_;
};

// The messages of the plot commands.
inline constexpr const char* kSelectCombinations = "Select Combination(s) to be displayed.";
inline constexpr const char* kNoPlotData = "There is no data to plot. Run analysis.";
// An unstable combination in the Combinations menu, and the status when only such are ticked.
inline constexpr const char* kUnstableSuffix = " (Unstable)";
inline constexpr const char* kUnstableNotPlotted =
    "Unstable combination(s) are not plotted. Select a stable combination.";

}  // namespace fundara
