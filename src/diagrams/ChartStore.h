#pragma once
// The chart's look kept per plot type for the whole run: SaveGraphProps stores the chart's
// look under a plot type, ApplyGraphProps puts it back (or the default look while nothing is
// stored). Nothing is written to a file; New and Open leave it alone.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "diagrams/ChartState.h"
#include "workbook/sheet/Book.h"

namespace fundara {

// What the diagrams window shows: the key of the stored look.
enum class PlotKind : std::int32_t { Shear = 0, Moment = 1, Displacement = 2, PlanView = 3 };
inline constexpr int kPlotKinds = 4;

// The stored look of one chart. The four texts come in the order title, footnote, X-axis
// title, Y-axis title.
struct msDataClass {
    bool msReadFlag = false;   // a look has been stored
    std::string msFileName;    // the chart's tag
    bool msShowXAxis = false;  // the X scale is hidden (a hidden flag, as its name is not)
    bool msShowYAxis = false;
    std::string msTitle, msFootnote, msXTitle, msYTitle;
    std::int16_t msOrienTitle = 0, msOrienFootnote = 0, msOrienXTitle = 0, msOrienYTitle = 0;
    std::int16_t msHAlignTitle = 0, msHAlignFootnote = 0, msHAlignXTitle = 0, msHAlignYTitle = 0;
    std::int16_t msVAlignTitle = 0, msVAlignFootnote = 0, msVAlignXTitle = 0, msVAlignYTitle = 0;
    std::string msFontTitle, msFontFootnote, msFontXTitle, msFontYTitle;
    std::int16_t msStyleTitle = 0, msStyleFootnote = 0, msStyleXTitle = 0, msStyleYTitle = 0;
    std::int16_t msSizeTitle = 0, msSizeFootnote = 0, msSizeXTitle = 0, msSizeYTitle = 0;
    std::int32_t msRed = 0, msGreen = 0, msBlue = 0;
    std::int16_t msXGridLineMajorStyle = 0, msXGridLineMinorStyle = 0;
    std::int16_t msYGridLineMajorStyle = 0, msYGridLineMinorStyle = 0;
};

// The diagrams' state that outlives the window: the plot type last shown, the stored looks and
// the plan view's input.
struct DiagramsState {
    DiagramsState();

    PlotKind PlotType = PlotKind::Shear;
    std::array<std::optional<msDataClass>, kPlotKinds> msData;
    // The tables the plan view draws ("Sheet1" sections, "Sheet2" columns; six sheets),
    // filled by whoever opens the window on it and emptied when the window closes.
    Book DataBook;

    // Stores the chart's look under plotType and marks it stored. Font sizes become whole
    // points, halves to the even neighbour.
    void SaveGraphProps(const ChartState& chart, PlotKind plotType);
    // Puts the look stored under plotType on the chart: every backdrop colour (chart, frame,
    // shadow, plot area, title, legend, footnote) is the stored one. With nothing stored yet:
    // the default look, chart type 16, a white backdrop. The data stay.
    void ApplyGraphProps(ChartState& chart, PlotKind plotType);

    msDataClass& Record(PlotKind plotType);
};

// The program's.
DiagramsState& diagramsState();

// One background colour for the whole chart: the chart's and the plot area's fill (as a
// brush), frame and shadow, and the fills of the title, legend and footnote backdrops.
void ApplyBackdropColor(ChartState& chart, const ChartColor& color);

}  // namespace fundara
