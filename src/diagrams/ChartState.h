#pragma once
// The diagrams chart as data: everything the chart shows (its data columns, texts, fonts,
// colours, axes and grid pens), with no window. The chart view draws one; the appearance
// store saves and restores its look per plot type.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fundara {

enum class TextOrientation : std::int16_t { Horizontal = 0, Vertical = 1, Up = 2, Down = 3 };
enum class HorzAlignment : std::int16_t { Left = 0, Right = 1, Centre = 2, Fill = 3, Flush = 4 };
enum class VertAlignment : std::int16_t { Top = 0, Bottom = 1, Centre = 2 };
enum class AxisScaleType : std::int16_t { Linear = 0, Percent = 2 };

// Font style bits; other bits are kept as they are.
inline constexpr std::int16_t kFontBold = 1;
inline constexpr std::int16_t kFontItalic = 2;

// Pen styles of the grid lines; other codes are kept and drawn solid.
inline constexpr std::int16_t kPenNone = 0;
inline constexpr std::int16_t kPenSolid = 1;
inline constexpr std::int16_t kPenDash = 2;
inline constexpr std::int16_t kPenDot = 3;
inline constexpr std::int16_t kPenDashDot = 4;
inline constexpr std::int16_t kPenDashDotDot = 5;

struct ChartColor {
    std::int32_t red = 255, green = 255, blue = 255;
    friend bool operator==(const ChartColor&, const ChartColor&) = default;
};

// A fill with its frame and shadow.
struct ChartBackdrop {
    bool filled = true;  // fill style brush (1); false: no fill
    ChartColor fill;
    ChartColor frame;
    ChartColor shadow;
};

// The title, the footnote or an axis title.
struct ChartText {
    std::string text;
    TextOrientation orientation = TextOrientation::Horizontal;
    HorzAlignment hAlign = HorzAlignment::Centre;
    VertAlignment vAlign = VertAlignment::Centre;
    std::string fontName;
    std::int16_t fontStyle = 0;
    double fontSize = 10;  // points
    ChartColor backdrop;   // its fill colour (not drawn while it has no fill)
};

struct ChartAxis {
    bool hidden = false;  // the scale (line, ticks, labels) hidden; the grid stays
    AxisScaleType scaleType = AxisScaleType::Linear;
    std::int16_t percentBasis = 2;  // the largest magnitude of each data column
    std::int16_t majorPen = kPenSolid;
    std::int16_t minorPen = kPenNone;
    ChartText title;
};

enum class ChartAxisId : int { X = 0, Y = 1 };

struct ChartState {
    ChartState() { ToDefaults(); }

    std::string tag;     // the bitmap name the properties dialog edits
    int chartType = 16;  // two-dimensional XY: series i is data columns 2i - 1 (x) and 2i (y)
    ChartText title;
    ChartText footnote;
    std::array<ChartAxis, 2> axes;
    ChartBackdrop backdrop;      // the chart's
    ChartBackdrop plotBackdrop;  // the plot area's
    ChartColor legendBackdrop;
    bool legendShown = false;

    ChartAxis& axis(ChartAxisId id) { return axes[static_cast<std::size_t>(id)]; }
    const ChartAxis& axis(ChartAxisId id) const { return axes[static_cast<std::size_t>(id)]; }

    // ---- Data: columns 1..ColumnCount() of rows 1..RowCount() ----
    // Copies of a state share its data columns until one of them changes a column.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    int RowCount() const { return rows_; }
    int SeriesCount() const { return ColumnCount() / 2; }
    // Sizes the data; every value 0 (one column of zeros shared by all until written).
    void SetDataSize(int columns, int rows);
    double Data(int column, int row) const;
    void SetData(int column, int row, double value);
    // A whole column, rows 1..RowCount() at [0..].
    const std::vector<double>& Column(int column) const;
    std::vector<double>& Column(int column);
    // Column `column` takes the values of column `from`, shared until either changes.
    void ShareColumn(int column, int from);
    // A whole column at once: RowCount() values.
    void SetColumn(int column, std::vector<double> values);

    // The default look: no texts, white, major grid solid, minor none, axes shown and
    // linear, no legend, default fonts. The data stay.
    void ToDefaults();

private:
    std::vector<std::shared_ptr<std::vector<double>>> columns_;
    int rows_ = 0;
};

// The value a point is drawn at: the value itself on a linear axis; on a percent axis its
// percentage of the largest magnitude in its column (a column of zeros stays 0).
std::vector<double> PlottedValues(const std::vector<double>& column, AxisScaleType scale);

}  // namespace fundara
