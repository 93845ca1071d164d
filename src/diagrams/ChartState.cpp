/*
 * Holds the chart's data as columns of shared vectors, and a shared column is copied only when it
 * is written. ToDefaults resets the chart's texts, axes, backdrops and legend. PlottedValues
 * scales a column to percent of its largest magnitude for plotting.
 */
#include "diagrams/ChartState.h"

#include <cmath>

#include "workbook/common/Error.h"

namespace fundara {

namespace {

constexpr const char* kDefaultFont = "DejaVu Sans";

ChartText DefaultText(double size, TextOrientation orientation) {
    ChartText t;
    t.orientation = orientation;
    t.fontName = kDefaultFont;
    t.fontSize = size;
    return t;
}

}  // namespace

void ChartState::SetDataSize(int columns, int rows) {
    if (columns < 0 || rows < 0)
        throw FundaraError("Invalid chart data size.", ErrorKind::BadInput);
    // Every column starts out sharing this one zero vector; rows_ fixes the length that SetColumn
    // demands.
    const auto zeros = std::make_shared<std::vector<double>>(static_cast<std::size_t>(rows), 0.0);
    columns_.assign(static_cast<std::size_t>(columns), zeros);
    rows_ = rows;
}

const std::vector<double>& ChartState::Column(int column) const {
    return *columns_.at(static_cast<std::size_t>(column - 1));
}

std::vector<double>& ChartState::Column(int column) {
    std::shared_ptr<std::vector<double>>& c = columns_.at(static_cast<std::size_t>(column - 1));
    // A column still shared with another is copied before it is handed out for writing. For
    // example, after SetDataSize(3, 5), SetData(2, 1, x) copies column 2, and the other two keep
    // their zeros.
    if (c.use_count() > 1) c = std::make_shared<std::vector<double>>(*c);
    return *c;
}

void ChartState::ShareColumn(int column, int from) {
    // The two columns then share one vector until either is written through the non-const Column.
    columns_.at(static_cast<std::size_t>(column - 1)) =
        columns_.at(static_cast<std::size_t>(from - 1));
}

void ChartState::SetColumn(int column, std::vector<double> values) {
    if (values.size() != static_cast<std::size_t>(rows_))
        throw FundaraError("Invalid chart data size.", ErrorKind::BadInput);
    columns_.at(static_cast<std::size_t>(column - 1)) =
        std::make_shared<std::vector<double>>(std::move(values));
}

double ChartState::Data(int column, int row) const {
    // Columns and rows are counted from 1, and at throws std::out_of_range outside them. Being
    // const, Data reads through the const Column and copies nothing.
    return Column(column).at(static_cast<std::size_t>(row - 1));
}

void ChartState::SetData(int column, int row, double value) {
    Column(column).at(static_cast<std::size_t>(row - 1)) = value;
}

void ChartState::ToDefaults() {
    tag.clear();
    chartType = 16;
    title = DefaultText(14, TextOrientation::Horizontal);
    footnote = DefaultText(9, TextOrientation::Horizontal);
    for (ChartAxis& a : axes) a = ChartAxis{};
    axes[0].title = DefaultText(10, TextOrientation::Horizontal);
    axes[1].title = DefaultText(10, TextOrientation::Up);
    backdrop = ChartBackdrop{};
    plotBackdrop = ChartBackdrop{};
    legendBackdrop = ChartColor{};
    legendShown = false;
}

std::vector<double> PlottedValues(const std::vector<double>& column, AxisScaleType scale) {
    // Only the Percent scale changes values: {2, -4} becomes {50, -100}. When the largest
    // magnitude is 0 or not finite, every value comes out 0.
    if (scale != AxisScaleType::Percent) return column;
    double largest = 0;
    for (double v : column) largest = std::max(largest, std::fabs(v));
    std::vector<double> out(column.size(), 0.0);
    if (largest == 0 || !std::isfinite(largest)) return out;
    for (std::size_t i = 0; i < column.size(); ++i) out[i] = column[i] / largest * 100.0;
    return out;
}

}  // namespace fundara
