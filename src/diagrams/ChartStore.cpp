/*
 * Keeps each plot type's chart look for the whole run and moves it between a ChartState and its
 * stored record. Record hands out the record of a plot type and creates an unstored one on first
 * use. SaveGraphProps copies the chart into that record and sets msReadFlag; ApplyGraphProps
 * copies it back, or resets the chart while the flag is clear. The four texts move through two
 * parallel arrays, Fields of the record and Texts of the chart, which are walked in the same
 * order. Only the chart backdrop's fill colour is saved, and applying it paints every backdrop
 * through ApplyBackdropColor.
 */
#include "diagrams/ChartStore.h"

#include "diagrams/PlanView.h"
#include "workbook/common/NumberText.h"

namespace fundara {

namespace {

// One text item's fields of the record, in the order title, footnote, X title, Y title.
struct TextFields {
    std::string* text;
    std::int16_t* orientation;
    std::int16_t* hAlign;
    std::int16_t* vAlign;
    std::string* font;
    std::int16_t* style;
    std::int16_t* size;
};

// The pointers point into r, so writing through them changes the record, and they are valid only
// while r lives. Entry i must stay in step with entry i of Texts.
std::array<TextFields, 4> Fields(msDataClass& r) {
    return {{{&r.msTitle, &r.msOrienTitle, &r.msHAlignTitle, &r.msVAlignTitle, &r.msFontTitle,
              &r.msStyleTitle, &r.msSizeTitle},
             {&r.msFootnote, &r.msOrienFootnote, &r.msHAlignFootnote, &r.msVAlignFootnote,
              &r.msFontFootnote, &r.msStyleFootnote, &r.msSizeFootnote},
             {&r.msXTitle, &r.msOrienXTitle, &r.msHAlignXTitle, &r.msVAlignXTitle, &r.msFontXTitle,
              &r.msStyleXTitle, &r.msSizeXTitle},
             {&r.msYTitle, &r.msOrienYTitle, &r.msHAlignYTitle, &r.msVAlignYTitle, &r.msFontYTitle,
              &r.msStyleYTitle, &r.msSizeYTitle}}};
}

// The chart's four texts in the same order.
template <typename Chart>
auto Texts(Chart& chart) {
    // It is a template so that a const chart gives pointers to const texts for saving, while a
    // mutable chart gives writable texts for applying.
    return std::array{&chart.title, &chart.footnote, &chart.axis(ChartAxisId::X).title,
                      &chart.axis(ChartAxisId::Y).title};
}

void SetBackdrop(ChartBackdrop& b, const ChartColor& c) {
    b.filled = true;
    b.fill = c;
    b.frame = c;
    b.shadow = c;
}

}  // namespace

DiagramsState::DiagramsState() { EmptyPlanData(DataBook); }

msDataClass& DiagramsState::Record(PlotKind plotType) {
    // at throws std::out_of_range for a plot type outside 0..3. An empty slot gets a default
    // record whose msReadFlag is false, so merely asking for it still counts as nothing stored.
    std::optional<msDataClass>& slot = msData.at(static_cast<std::size_t>(plotType));
    if (!slot) slot.emplace();
    return *slot;
}

void DiagramsState::SaveGraphProps(const ChartState& chart, PlotKind plotType) {
    msDataClass& r = Record(plotType);
    r.msReadFlag = true;
    r.msFileName = chart.tag;
    r.msBlue = chart.backdrop.fill.blue;
    r.msGreen = chart.backdrop.fill.green;
    r.msRed = chart.backdrop.fill.red;
    // Per axis, the record takes only the hidden flag and the two grid pens; the scale type, the
    // legend and the chart type are not stored.
    const ChartAxis& x = chart.axis(ChartAxisId::X);
    const ChartAxis& y = chart.axis(ChartAxisId::Y);
    r.msShowXAxis = x.hidden;
    r.msShowYAxis = y.hidden;
    r.msXGridLineMajorStyle = x.majorPen;
    r.msYGridLineMajorStyle = y.majorPen;
    r.msXGridLineMinorStyle = x.minorPen;
    r.msYGridLineMinorStyle = y.minorPen;
    const std::array<TextFields, 4> fields = Fields(r);
    const auto texts = Texts(chart);
    for (std::size_t i = 0; i < 4; ++i) {
        const ChartText& t = *texts[i];
        *fields[i].text = t.text;
        *fields[i].orientation = static_cast<std::int16_t>(t.orientation);
        *fields[i].hAlign = static_cast<std::int16_t>(t.hAlign);
        *fields[i].vAlign = static_cast<std::int16_t>(t.vAlign);
        *fields[i].font = t.fontName;
        *fields[i].style = t.fontStyle;
        *fields[i].size = RoundToInt16(t.fontSize);
    }
}

void DiagramsState::ApplyGraphProps(ChartState& chart, PlotKind plotType) {
    msDataClass& r = Record(plotType);
    // With nothing stored, the chart gets ToDefaults plus chart type 16 and a filled white
    // backdrop, all set here; the data stay.
    if (!r.msReadFlag) {
        chart.ToDefaults();
        chart.chartType = 16;
        chart.backdrop.filled = true;
        chart.backdrop.fill = ChartColor{255, 255, 255};
        return;
    }
    chart.tag = r.msFileName;
    ApplyBackdropColor(chart, ChartColor{r.msRed, r.msGreen, r.msBlue});
    ChartAxis& x = chart.axis(ChartAxisId::X);
    ChartAxis& y = chart.axis(ChartAxisId::Y);
    x.hidden = r.msShowXAxis;
    y.hidden = r.msShowYAxis;
    x.majorPen = r.msXGridLineMajorStyle;
    y.majorPen = r.msYGridLineMajorStyle;
    x.minorPen = r.msXGridLineMinorStyle;
    y.minorPen = r.msYGridLineMinorStyle;
    const std::array<TextFields, 4> fields = Fields(r);
    const auto texts = Texts(chart);
    for (std::size_t i = 0; i < 4; ++i) {
        ChartText& t = *texts[i];
        t.text = *fields[i].text;
        // Stored codes are cast back without a range check, so a code outside the enum's names
        // comes back exactly as it was saved.
        t.orientation = static_cast<TextOrientation>(*fields[i].orientation);
        t.hAlign = static_cast<HorzAlignment>(*fields[i].hAlign);
        t.vAlign = static_cast<VertAlignment>(*fields[i].vAlign);
        t.fontName = *fields[i].font;
        t.fontStyle = *fields[i].style;
        // Sizes come back as whole points, so a saved 10.5 returns as 10 (halves go to the even
        // neighbour).
        t.fontSize = *fields[i].size;
    }
}

void ApplyBackdropColor(ChartState& chart, const ChartColor& color) {
    SetBackdrop(chart.backdrop, color);
    SetBackdrop(chart.plotBackdrop, color);
    chart.title.backdrop = color;
    chart.legendBackdrop = color;
    chart.footnote.backdrop = color;
}

DiagramsState& diagramsState() {
    // This is a function-local static: it is built on the first call, its constructor empties
    // DataBook, and every later caller shares it.
    static DiagramsState state;
    return state;
}

}  // namespace fundara
