/*
 * Keeps the Graph Properties dialog as plain data. Load copies the chart's four texts, backdrop
 * colour, axis visibility and grid-line state into a State. The handlers change that State as the
 * controls would, most of them setting applyEnabled, and Apply writes it back onto the chart. The
 * Titles tab and the Fonts tab each track their own shown item (propName and name), so text and
 * layout edits go to one item while font edits go to another. SelectFontOf keeps the font, style
 * and size selections in step with the Fonts tab's item, and Apply writes fonts only while a font
 * is selected.
 */
#include "diagrams/GraphPropertiesForm.h"

#include <filesystem>
#include <system_error>

#include "diagrams/ChartStore.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"

namespace fundara {

namespace {

// Matches the size of State::items and the four pointers Texts returns; Load and Apply walk all of
// them by this count.
constexpr int kItems = 4;

// The chart's four texts in the dialog's order.
template <typename Chart>
auto Texts(Chart& chart) {
    // Taking the chart as a template parameter lets Load use this on a const chart and Apply on a
    // mutable one; the pointers point into the chart, so they are valid only while it lives.
    return std::array{&chart.title, &chart.footnote, &chart.axis(ChartAxisId::X).title,
                      &chart.axis(ChartAxisId::Y).title};
}

GraphPropertiesForm::Item& Shown(GraphPropertiesForm::State& s, int item) {
    // at() throws std::out_of_range for an item outside 0 to 3 rather than reaching past the four
    // items.
    return s.items.at(static_cast<std::size_t>(item));
}

// Selects the font, style and size of an item as the Fonts tab shows it; true when a list
// took a new entry (its click runs).
bool SelectFontOf(GraphPropertiesForm::State& s, int item) {
    using F = GraphPropertiesForm;
    const F::Item& it = Shown(s, item);
    // Each list is searched on its own and -1 means it holds no matching entry; for example a font
    // size of 13 points, which FontSizes lacks, leaves size at -1. The first equal font name wins.
    int font = -1;
    for (std::size_t i = 0; i < s.fonts.size() && font < 0; ++i)
        if (s.fonts[i] == it.fontName) font = static_cast<int>(i);
    // Only the four listed styles can be selected; any other value, such as a style with extra
    // bits set, shows no style.
    const int style = it.fontStyle >= 0 && it.fontStyle <= 3 ? it.fontStyle : -1;
    int size = -1;
    for (std::size_t i = 0; i < F::FontSizes().size() && size < 0; ++i)
        if (F::FontSizes()[i] == it.fontSize) size = static_cast<int>(i);
    // A move to -1 does not count as a click, so only a move onto a real entry reports true: font
    // going from 2 to 5 gives true, from 2 to -1 gives false.
    const bool clicked = (font != s.font && font >= 0) || (style != s.style && style >= 0) ||
                         (size != s.size && size >= 0);
    // The selections are stored even when they become -1, so the lists mirror the item just
    // selected.
    s.font = font;
    s.style = style;
    s.size = size;
    return clicked;
}

bool BareName(const std::string& name) {
    // Checked one byte at a time, so control characters below 0x20 and 0x7F fail, while bytes
    // above 0x7F, as in multibyte characters, pass.
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

const std::array<const char*, 4>& GraphPropertiesForm::ItemNames() {
    static const std::array<const char*, 4> names = {"Title", "Footnote", "X-Axis Label",
                                                     "Y-Axis Label"};
    return names;
}

const std::array<const char*, 4>& GraphPropertiesForm::Orientations() {
    static const std::array<const char*, 4> v = {"Horizontal", "Vertical", "Up", "Down"};
    return v;
}

const std::array<const char*, 5>& GraphPropertiesForm::HAlignments() {
    static const std::array<const char*, 5> v = {"Left", "Right", "Center", "Fill", "Flush"};
    return v;
}

const std::array<const char*, 3>& GraphPropertiesForm::VAlignments() {
    static const std::array<const char*, 3> v = {"Top", "Bottom", "Middle"};
    return v;
}

const std::array<const char*, 4>& GraphPropertiesForm::FontStyles() {
    static const std::array<const char*, 4> v = {"Regular", "Bold", "Italic", "Bold Italic"};
    return v;
}

const std::array<int, 15>& GraphPropertiesForm::FontSizes() {
    static const std::array<int, 15> v = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};
    return v;
}

const std::array<ChartColor, 48>& GraphPropertiesForm::Swatches() {
    static const std::array<ChartColor, 48> v = {{
        {255, 255, 255}, {255, 192, 192}, {255, 224, 192}, {255, 255, 192}, {192, 255, 192},
        {192, 255, 255}, {192, 192, 255}, {255, 192, 255}, {224, 224, 224}, {255, 128, 128},
        {255, 192, 128}, {255, 255, 128}, {128, 255, 128}, {128, 255, 255}, {128, 128, 255},
        {255, 128, 255}, {192, 192, 192}, {255, 0, 0},     {255, 128, 0},   {255, 255, 0},
        {0, 255, 0},     {0, 255, 255},   {0, 0, 255},     {255, 0, 255},   {128, 128, 128},
        {192, 0, 0},     {192, 64, 0},    {192, 192, 0},   {0, 192, 0},     {0, 192, 192},
        {0, 0, 192},     {192, 0, 192},   {64, 64, 64},    {128, 0, 0},     {128, 64, 0},
        {128, 128, 0},   {0, 128, 0},     {0, 128, 128},   {0, 0, 128},     {128, 0, 128},
        {0, 0, 0},       {64, 0, 0},      {128, 64, 64},   {64, 64, 0},     {0, 64, 0},
        {0, 64, 64},     {0, 0, 64},      {64, 0, 64},
    }};
    return v;
}

bool GraphPropertiesForm::GridLineTicked(const ChartState& chart, ChartAxisId axis) {
    const ChartAxis& a = chart.axis(axis);
    // Either pen being other than kPenNone ticks the box, so an axis with only minor grid lines
    // still shows ticked.
    return a.majorPen != kPenNone || a.minorPen != kPenNone;
}

GraphPropertiesForm::State GraphPropertiesForm::Load(const ChartState& chart,
                                                     std::vector<std::string> fonts) {
    State s;
    s.fileName = chart.tag;
    s.color = chart.backdrop.fill;
    // The axis id serves as the index into showAxis and gridLine, so X and Y must convert to 0 and
    // 1.
    for (ChartAxisId id : {ChartAxisId::X, ChartAxisId::Y}) {
        const auto a = static_cast<std::size_t>(id);
        s.showAxis[a] = !chart.axis(id).hidden;
        s.gridLine[a] = GridLineTicked(chart, id);
    }
    const auto texts = Texts(chart);
    for (std::size_t i = 0; i < kItems; ++i) {
        const ChartText& t = *texts[i];
        Item& it = s.items[i];
        it.text = t.text;
        it.orientation = static_cast<std::int16_t>(t.orientation);
        it.hAlign = static_cast<std::int16_t>(t.hAlign);
        it.vAlign = static_cast<std::int16_t>(t.vAlign);
        it.fontName = t.fontName;
        it.fontStyle = t.fontStyle;
        // The working copy holds whole points, so a fractional chart size is rounded here; a
        // rounded size the list lacks shows no size selection.
        it.fontSize = RoundToInt16(t.fontSize);
    }
    s.propName = 0;
    // The fonts must be in place before SelectFontOf below, or the search finds nothing and font
    // stays -1, which would also keep Apply from writing any font.
    s.fonts = std::move(fonts);
    s.name = 0;
    // Its result is ignored and Apply is disabled right after, so filling the lists on opening
    // does not count as an edit.
    SelectFontOf(s, 0);
    s.applyEnabled = false;
    return s;
}

void GraphPropertiesForm::ChoosePropName(State& s, int item) {
    // before is a copy taken before switching; Apply is enabled only when the newly shown item
    // differs from it in text or layout, and identical items leave applyEnabled as it was.
    const Item before = Shown(s, s.propName);
    const Item& now = Shown(s, item);
    s.propName = item;
    if (before.text != now.text || before.orientation != now.orientation ||
        before.hAlign != now.hAlign || before.vAlign != now.vAlign)
        s.applyEnabled = true;
}

void GraphPropertiesForm::SetText(State& s, const std::string& text) {
    // Text and layout edits go to the Titles tab's item (propName), never to the Fonts tab's item.
    Shown(s, s.propName).text = text;
    s.applyEnabled = true;
}

void GraphPropertiesForm::ChooseOrientation(State& s, int position) {
    Shown(s, s.propName).orientation = static_cast<std::int16_t>(position);
    s.applyEnabled = true;
}

void GraphPropertiesForm::ChooseHAlign(State& s, int position) {
    Shown(s, s.propName).hAlign = static_cast<std::int16_t>(position);
    s.applyEnabled = true;
}

void GraphPropertiesForm::ChooseVAlign(State& s, int position) {
    Shown(s, s.propName).vAlign = static_cast<std::int16_t>(position);
    s.applyEnabled = true;
}

void GraphPropertiesForm::ChooseName(State& s, int item) {
    s.name = item;
    // Switching the Fonts tab's item enables Apply only when one of the lists moved onto a new
    // entry.
    if (SelectFontOf(s, item)) s.applyEnabled = true;
}

void GraphPropertiesForm::ChooseFont(State& s, int index) {
    s.font = index;
    // A cleared list (-1) is recorded but writes nothing to the item; at() throws for an index
    // past the font list.
    if (index < 0) return;
    Shown(s, s.name).fontName = s.fonts.at(static_cast<std::size_t>(index));
    s.applyEnabled = true;
}

void GraphPropertiesForm::ChooseStyle(State& s, int position) {
    s.style = position;
    if (position < 0) return;
    Shown(s, s.name).fontStyle = static_cast<std::int16_t>(position);
    s.applyEnabled = true;
}

void GraphPropertiesForm::ChooseSize(State& s, int index) {
    s.size = index;
    if (index < 0) return;
    // at() throws for an index outside the 15 sizes; for example index 4 stores 12 points.
    Shown(s, s.name).fontSize =
        static_cast<std::int16_t>(FontSizes().at(static_cast<std::size_t>(index)));
    s.applyEnabled = true;
}

void GraphPropertiesForm::SetFileName(State& s, const std::string& name) {
    s.fileName = name;
    s.applyEnabled = true;
}

void GraphPropertiesForm::ClickShowAxis(State& s, int axis, bool ticked) {
    s.showAxis.at(static_cast<std::size_t>(axis)) = ticked;
    s.applyEnabled = true;
}

void GraphPropertiesForm::ClickGridLine(State& s, int axis, bool ticked) {
    // Records the box only; applyEnabled is left as it is.
    s.gridLine.at(static_cast<std::size_t>(axis)) = ticked;
}

void GraphPropertiesForm::ChooseSwatch(State& s, int swatch) {
    // swatch is a position 0 to 47 in Swatches; at() throws outside that range.
    s.color = Swatches().at(static_cast<std::size_t>(swatch));
    s.applyEnabled = true;
}

void GraphPropertiesForm::Apply(ChartState& chart, const State& s) {
    chart.tag = s.fileName;
    ApplyBackdropColor(chart, s.color);
    for (ChartAxisId id : {ChartAxisId::X, ChartAxisId::Y}) {
        const auto a = static_cast<std::size_t>(id);
        ChartAxis& axis = chart.axis(id);
        axis.hidden = !s.showAxis[a];
        // A box is written only when it differs from what the chart shows: grid lines in
        // another pen stay while the box stays as it opened.
        if (s.gridLine[a] != GridLineTicked(chart, id)) {
            // For example, an axis drawn with dashed major lines opens ticked. Left ticked, the
            // dashes stay; cleared, both pens become kPenNone; ticked again later, both become
            // kPenSolid.
            const std::int16_t pen = s.gridLine[a] ? kPenSolid : kPenNone;
            axis.majorPen = pen;
            axis.minorPen = pen;
        }
    }
    const auto texts = Texts(chart);
    // The texts and layouts of all four items are written every time, so edits made while other
    // items were shown are kept.
    for (std::size_t i = 0; i < kItems; ++i) {
        ChartText& t = *texts[i];
        const Item& it = s.items[i];
        t.text = it.text;
        t.orientation = static_cast<TextOrientation>(it.orientation);
        t.hAlign = static_cast<HorzAlignment>(it.hAlign);
        t.vAlign = static_cast<VertAlignment>(it.vAlign);
    }
    if (s.font < 0) return;  // no font shown: no font attribute of any item is written
    for (std::size_t i = 0; i < kItems; ++i) {
        ChartText& t = *texts[i];
        // Every item's font is written, not just the one the Fonts tab shows.
        t.fontName = s.items[i].fontName;
        t.fontStyle = s.items[i].fontStyle;
        t.fontSize = s.items[i].fontSize;
    }
}

void GraphPropertiesForm::ApplyCommand(ChartState& chart, State& s) {
    Apply(chart, s);
    // Disabled only after Apply has written everything, which returns the dialog to the state Load
    // opens it in.
    s.applyEnabled = false;
}

std::optional<std::string> GraphPropertiesForm::BitmapPath(const std::string& folder,
                                                           const std::string& name) {
    if (!BareName(name)) {
        MsgBox(kInvalidFileName, MsgIcon::Exclamation, "Fundara");
        return std::nullopt;
    }
    const std::string file = name + ".bmp";
    std::string path = folder + "/" + file;
    std::error_code ec;
    // The error_code overload of exists does not throw; when the check fails it returns false, so
    // the path is returned without asking.
    if (std::filesystem::exists(std::filesystem::path(path), ec) && !AskToReplaceFile(file))
        return std::nullopt;
    return path;
}

}  // namespace fundara
