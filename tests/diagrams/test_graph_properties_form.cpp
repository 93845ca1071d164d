// The Graph Properties dialog's logic: what it shows of a chart, what its controls change and
// what Apply writes back, and the bitmap's file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "diagrams/ChartStore.h"
#include "diagrams/GraphPropertiesForm.h"
#include "support/ScriptedPlatform.h"

using namespace fundara;
using namespace fundara::test;
using Form = GraphPropertiesForm;

namespace {

// These are the installed fonts passed to Load, and the dialog's font index refers to this order.
const std::vector<std::string> kFonts = {"DejaVu Serif", "DejaVu Sans", "DejaVu Sans Mono"};

// The diagrams' default chart titled as the shear diagram.
ChartState ShearChart() {
    ChartState c;
    c.title.text = "Shear Diagram";
    return c;
}

// A size missing from the list gives the list's length, not -1, so the dialog's "no size" is
// written as -1 directly in the tests.
int SizeIndex(int points) {
    const auto& sizes = Form::FontSizes();
    return static_cast<int>(std::find(sizes.begin(), sizes.end(), points) - sizes.begin());
}

// Load fills the working copy from the chart with the title selected. Apply stays disabled until a
// control changes something.
TEST(GraphPropertiesForm, OpensOnTheTitleWithApplyDisabled) {
    const ChartState c = ShearChart();
    const Form::State s = Form::Load(c, kFonts);
    EXPECT_FALSE(s.applyEnabled);
    EXPECT_EQ(s.propName, 0);
    EXPECT_EQ(s.name, 0);
    EXPECT_EQ(s.items[0].text, "Shear Diagram");
    EXPECT_EQ(s.font, 1);  // "DejaVu Sans"
    EXPECT_EQ(s.style, 0);
    EXPECT_EQ(s.size, SizeIndex(14));
    EXPECT_EQ(s.showAxis, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(s.gridLine, (std::array<bool, 2>{true, true}));  // the major grid drawn
    EXPECT_EQ(s.color, (ChartColor{255, 255, 255}));
}

// Apply writes the swatch colour to all nine backdrop colours and sets both backdrops to filled.
TEST(GraphPropertiesForm, SwatchColoursEveryBackdrop) {
    for (const auto& [swatch, colour] :
         {std::pair{17, ChartColor{255, 0, 0}}, std::pair{42, ChartColor{128, 64, 64}},
          std::pair{0, ChartColor{255, 255, 255}}, std::pair{47, ChartColor{64, 0, 64}}}) {
        ChartState c = ShearChart();
        Form::State s = Form::Load(c, kFonts);
        Form::ChooseSwatch(s, swatch);
        EXPECT_TRUE(s.applyEnabled);
        Form::Apply(c, s);
        for (const ChartColor& got :
             {c.backdrop.fill, c.backdrop.frame, c.backdrop.shadow, c.plotBackdrop.fill,
              c.plotBackdrop.frame, c.plotBackdrop.shadow, c.title.backdrop, c.legendBackdrop,
              c.footnote.backdrop})
            EXPECT_EQ(got, colour) << "swatch " << swatch;
        EXPECT_TRUE(c.backdrop.filled && c.plotBackdrop.filled);
    }
}

TEST(GraphPropertiesForm, AxesShownAsTicked) {
    ChartState c = ShearChart();
    Form::State s = Form::Load(c, kFonts);
    Form::ClickShowAxis(s, 0, false);
    EXPECT_TRUE(s.applyEnabled);
    // ApplyCommand writes the working copy and disables Apply again. The reload then reads the
    // hidden flag back from the chart.
    Form::ApplyCommand(c, s);
    EXPECT_FALSE(s.applyEnabled);
    EXPECT_TRUE(c.axis(ChartAxisId::X).hidden);
    EXPECT_FALSE(c.axis(ChartAxisId::Y).hidden);
    EXPECT_EQ(Form::Load(c, kFonts).showAxis, (std::array<bool, 2>{false, true}));
}

// A grid-line box shows whether its axis draws grid lines and shows or hides them: ticked it
// makes both pens solid, cleared it removes both; a box left as it opened leaves the pens.
TEST(GraphPropertiesForm, GridLineBoxesShowAndHideTheGridLinesTheyName) {
    // A box opens ticked when either pen of its axis is not none. Ticking leaves non-none pens
    // unchanged, while ticking from none sets both pens solid. Clearing sets both to none.
    enum class Click { None, Tick, Clear };
    struct Case {
        const char* what;
        std::int16_t major, minor;  // the X axis's pens as the dialog opens
        bool opensTicked;
        Click click;
        std::int16_t wantMajor, wantMinor;
    };
    const Case cases[] = {
        {"default grid, cleared", kPenSolid, kPenNone, true, Click::Clear, kPenNone, kPenNone},
        {"default grid, left", kPenSolid, kPenNone, true, Click::None, kPenSolid, kPenNone},
        {"no grid, ticked", kPenNone, kPenNone, false, Click::Tick, kPenSolid, kPenSolid},
        {"no grid, left", kPenNone, kPenNone, false, Click::None, kPenNone, kPenNone},
        {"minor only, cleared", kPenNone, kPenSolid, true, Click::Clear, kPenNone, kPenNone},
        {"dashed, left", kPenDash, kPenDot, true, Click::None, kPenDash, kPenDot},
        {"dashed, ticked as it was", kPenDash, kPenNone, true, Click::Tick, kPenDash, kPenNone},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ChartState c = ShearChart();
        c.axis(ChartAxisId::X).majorPen = k.major;
        c.axis(ChartAxisId::X).minorPen = k.minor;
        Form::State s = Form::Load(c, kFonts);
        EXPECT_EQ(s.gridLine, (std::array<bool, 2>{k.opensTicked, true}));
        if (k.click != Click::None) {
            Form::ClickGridLine(s, 0, k.click == Click::Tick);
            EXPECT_FALSE(s.applyEnabled);  // the boxes enable no Apply; Apply and OK write them
        }
        Form::ApplyCommand(c, s);
        EXPECT_EQ(c.axis(ChartAxisId::X).majorPen, k.wantMajor);
        EXPECT_EQ(c.axis(ChartAxisId::X).minorPen, k.wantMinor);
        EXPECT_EQ(c.axis(ChartAxisId::Y).majorPen, kPenSolid);  // its box untouched
        EXPECT_EQ(c.axis(ChartAxisId::Y).minorPen, kPenNone);
        // Reloading shows the box ticked exactly when the written major pen draws.
        EXPECT_EQ(Form::Load(c, kFonts).gridLine[0], k.wantMajor != kPenNone);
    }

    // Cleared and ticked again in one opening, Apply between: the chart follows the box.
    ChartState c = ShearChart();
    Form::State s = Form::Load(c, kFonts);
    Form::ClickGridLine(s, 1, false);
    Form::ApplyCommand(c, s);
    EXPECT_EQ(c.axis(ChartAxisId::Y).majorPen, kPenNone);
    Form::ClickGridLine(s, 1, true);
    Form::ApplyCommand(c, s);
    EXPECT_EQ(c.axis(ChartAxisId::Y).majorPen, kPenSolid);
    EXPECT_EQ(c.axis(ChartAxisId::Y).minorPen, kPenSolid);
}

// The grid a box hid is kept with the plot type's look: back on the plot type it is still
// hidden and the box still clear, while another plot type keeps its own grid.
TEST(GraphPropertiesForm, AHiddenGridIsStoredWithThePlotTypesLook) {
    // The store keeps one look per plot kind. Saving under Shear and then applying Moment must not
    // carry the hidden grid across.
    DiagramsState store;
    ChartState c;
    store.ApplyGraphProps(c, PlotKind::Shear);
    Form::State s = Form::Load(c, kFonts);
    Form::ClickGridLine(s, 0, false);
    Form::ClickGridLine(s, 1, false);
    Form::Apply(c, s);
    store.SaveGraphProps(c, PlotKind::Shear);
    store.ApplyGraphProps(c, PlotKind::Moment);
    EXPECT_EQ(Form::Load(c, kFonts).gridLine, (std::array<bool, 2>{true, true}));
    store.SaveGraphProps(c, PlotKind::Moment);
    store.ApplyGraphProps(c, PlotKind::Shear);
    for (ChartAxisId id : {ChartAxisId::X, ChartAxisId::Y}) {
        EXPECT_EQ(c.axis(id).majorPen, kPenNone);
        EXPECT_EQ(c.axis(id).minorPen, kPenNone);
    }
    EXPECT_EQ(Form::Load(c, kFonts).gridLine, (std::array<bool, 2>{false, false}));
}

// A size missing from the list shows no selection and is written back unchanged. 10.5 shows and
// writes 10, and 11.5 shows and writes 12.
TEST(GraphPropertiesForm, FontSelectionsAndWhatApplyWrites) {
    struct Case {
        const char* what;
        std::string font;
        double size;
        int wantFont, wantSize;
        double written;  // the title's size after Apply
    };
    const Case cases[] = {
        {"13 points: not in the list", "DejaVu Sans", 13, 1, -1, 13},
        {"10.5 points shows 10", "DejaVu Sans", 10.5, 1, SizeIndex(10), 10},
        {"11.5 points shows 12", "DejaVu Sans", 11.5, 1, SizeIndex(12), 12},
        {"a font not installed", "NoSuchFont", 13, -1, -1, 13},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ChartState c = ShearChart();
        c.title.fontName = k.font;
        c.title.fontSize = k.size;
        // Bold plus bit 4 matches no list entry, so the style shows -1 and Apply keeps the
        // combined value.
        c.title.fontStyle = kFontBold | 4;  // outline kept, not in the list
        Form::State s = Form::Load(c, kFonts);
        EXPECT_EQ(s.font, k.wantFont);
        EXPECT_EQ(s.size, k.wantSize);
        EXPECT_EQ(s.style, -1);
        EXPECT_FALSE(s.applyEnabled);
        // Changing the footnote's font in the working copy shows whether Apply writes font
        // attributes of items other than the one shown.
        s.items[1].fontName = "DejaVu Serif";  // the footnote's font in the working copy
        Form::Apply(c, s);
        if (k.wantFont < 0) {  // no font shown: no font attribute of any item is written
            EXPECT_EQ(c.title.fontSize, k.size);
            EXPECT_EQ(c.footnote.fontName, "DejaVu Sans");
        } else {
            EXPECT_EQ(c.title.fontSize, k.written);
            EXPECT_EQ(c.footnote.fontName, "DejaVu Serif");
        }
        EXPECT_EQ(c.title.fontStyle, kFontBold | 4);
    }
}

TEST(GraphPropertiesForm, ListsChangeTheItemShown) {
    ChartState c = ShearChart();
    Form::State s = Form::Load(c, kFonts);
    // Style entry 3 is bold and italic together.
    Form::ChooseStyle(s, 3);
    EXPECT_EQ(s.items[0].fontStyle, kFontBold | kFontItalic);
    Form::ChooseSize(s, SizeIndex(48));
    EXPECT_EQ(s.items[0].fontSize, 48);
    EXPECT_TRUE(s.applyEnabled);

    s = Form::Load(c, kFonts);
    // Choosing an item shows that item's own size and enables Apply.
    Form::ChooseName(s, 2);  // X-Axis Label: 10 points
    EXPECT_EQ(s.size, SizeIndex(10));
    EXPECT_TRUE(s.applyEnabled);
    // A font choice changes only the item selected, not the title.
    Form::ChooseFont(s, 2);
    EXPECT_EQ(s.items[2].fontName, "DejaVu Sans Mono");
    EXPECT_EQ(s.items[0].fontName, "DejaVu Sans");

    // Text typed for the footnote stays with it; the title shows its own.
    s = Form::Load(c, kFonts);
    Form::ChoosePropName(s, 1);
    EXPECT_TRUE(s.applyEnabled);
    Form::SetText(s, "Run 3");
    // Orientation entry 2 is Up, horizontal entry 0 is Left and vertical entry 1 is Bottom, as the
    // checks after Apply show.
    Form::ChooseOrientation(s, 2);
    Form::ChooseHAlign(s, 0);
    Form::ChooseVAlign(s, 1);
    Form::ChoosePropName(s, 0);
    EXPECT_EQ(s.items[s.propName].text, "Shear Diagram");
    Form::Apply(c, s);
    EXPECT_EQ(c.footnote.text, "Run 3");
    EXPECT_EQ(c.footnote.orientation, TextOrientation::Up);
    EXPECT_EQ(c.footnote.hAlign, HorzAlignment::Left);
    EXPECT_EQ(c.footnote.vAlign, VertAlignment::Bottom);
    EXPECT_EQ(c.title.text, "Shear Diagram");
}

TEST(GraphPropertiesForm, BitmapNamesAreBareNamesInTheDataFolder) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fundara_bmp_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ScopedPlatform platform;
    for (const char* bad :
         {"../x", "a/b", "a\\b", "a?b", "c:d", "a*b", "a\"b", "<a>", "a|b", "a\tb"}) {
        EXPECT_FALSE(Form::BitmapPath(folder.string(), bad)) << bad;
        ASSERT_EQ(platform.prompter.shown.size(), 1U) << bad;
        EXPECT_EQ(platform.prompter.shown[0].text, "Invalid file name.");
        EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
        platform.prompter.shown.clear();
    }
    // An empty name is accepted and yields just the extension.
    EXPECT_EQ(Form::BitmapPath(folder.string(), ""), folder.string() + "/.bmp");
    EXPECT_EQ(Form::BitmapPath(folder.string(), "shear1"), folder.string() + "/shear1.bmp");
    // An existing file makes the call ask before replacing it.
    std::ofstream(folder / "shear1.bmp") << "old";
    // Answers are queued before the call, and the prompter hands them out in order. No refuses the
    // path, while Yes returns it.
    platform.prompter.answers.push_back(MsgAnswer::No);
    EXPECT_FALSE(Form::BitmapPath(folder.string(), "shear1"));
    ASSERT_EQ(platform.prompter.shown.size(), 1U);
    EXPECT_EQ(platform.prompter.shown[0].text,
              "shear1.bmp\rThis file already exist.\r\rReplace this file?");
    EXPECT_EQ(platform.prompter.shown[0].title, "Save Project");
    EXPECT_EQ(platform.prompter.shown[0].buttons, MsgButtons::YesNo);
    platform.prompter.answers.push_back(MsgAnswer::Yes);
    EXPECT_EQ(Form::BitmapPath(folder.string(), "shear1"), folder.string() + "/shear1.bmp");
    std::filesystem::remove_all(folder);
}

}  // namespace
