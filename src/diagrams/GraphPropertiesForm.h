#pragma once
// The Graph Properties dialog without the window: a working copy of the chart's four texts
// (title, footnote, X-axis title, Y-axis title), the colour, the axes and grid-line boxes,
// the bitmap name and the selections of its lists; Load fills it from the chart, the handlers
// change it as the dialog's controls do, Apply writes it onto the chart.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagrams/ChartState.h"

namespace fundara {

struct GraphPropertiesForm {
    // One text item of the working copy.
    struct Item {
        std::string text;
        std::int16_t orientation = 0;  // list position of "Horizontal", "Vertical", "Up", "Down"
        std::int16_t hAlign = 0;       // "Left", "Right", "Center", "Fill", "Flush"
        std::int16_t vAlign = 0;       // "Top", "Bottom", "Middle"
        std::string fontName;
        std::int16_t fontStyle = 0;  // "Regular", "Bold", "Italic", "Bold Italic"; other bits kept
        std::int16_t fontSize = 0;   // whole points
    };

    struct State {
        std::array<Item, 4> items;
        ChartColor color;                            // the colour box
        std::array<bool, 2> showAxis{true, true};    // Grid(0), Grid(1)
        std::array<bool, 2> gridLine{false, false};  // GridLine(0), GridLine(1)
        std::string fileName;
        std::vector<std::string> fonts;  // cboFont's entries
        int propName = 0;                // cboPropName: the item of the Titles tab
        int name = 0;                    // cboName: the item of the Fonts tab
        int font = -1;                   // cboFont's selection, -1 none
        int style = -1;                  // cboFontStyle's
        int size = -1;                   // cboFontSize's
        bool applyEnabled = false;
    };

    static const std::array<const char*, 4>& ItemNames();
    static const std::array<const char*, 4>& Orientations();
    static const std::array<const char*, 5>& HAlignments();
    static const std::array<const char*, 3>& VAlignments();
    static const std::array<const char*, 4>& FontStyles();
    static const std::array<int, 15>& FontSizes();
    // The colour selector's swatches, 6 rows of 8.
    static const std::array<ChartColor, 48>& Swatches();

    // The dialog as it opens on a chart, fonts being the screen fonts in the system's order:
    // both tabs on the title, Apply disabled.
    static State Load(const ChartState& chart, std::vector<std::string> fonts);

    // ---- The controls' handlers ----
    // The Titles tab shows another item.
    static void ChoosePropName(State& s, int item);
    static void SetText(State& s, const std::string& text);
    static void ChooseOrientation(State& s, int position);
    static void ChooseHAlign(State& s, int position);
    static void ChooseVAlign(State& s, int position);
    // The Fonts tab shows another item: its font, style and size selected where the lists
    // hold them.
    static void ChooseName(State& s, int item);
    static void ChooseFont(State& s, int index);
    static void ChooseStyle(State& s, int position);
    static void ChooseSize(State& s, int index);
    static void SetFileName(State& s, const std::string& name);
    static void ClickShowAxis(State& s, int axis, bool ticked);
    static void ClickGridLine(State& s, int axis, bool ticked);
    static void ChooseSwatch(State& s, int swatch);

    // Writes the dialog's values onto the chart: tag, backdrops, axes, the grid lines of a
    // box that differs from what the chart shows (ticked: major and minor solid; clear: none),
    // texts and layouts, and, with a font selected, every item's font, style and size.
    static void Apply(ChartState& chart, const State& s);
    // Apply's command: Apply, then Apply disabled.
    static void ApplyCommand(ChartState& chart, State& s);

    // Whether a grid-line box shows ticked for an axis: the axis draws grid lines (its major or
    // its minor pen draws).
    static bool GridLineTicked(const ChartState& chart, ChartAxisId axis);

    // The bitmap file of a typed name in the data folder: folder + "/" + name + ".bmp". None,
    // after "Invalid file name.", for a name that is not bare (/ \ : * ? " < > | or a control
    // character); none when the file exists and the user does not want it replaced.
    static std::optional<std::string> BitmapPath(const std::string& folder,
                                                 const std::string& name);
};

inline constexpr const char* kInvalidFileName = "Invalid file name.";

}  // namespace fundara
