/*
 * Checks the report customization form against the project template book. LoadCustomize reads the
 * ticked sections, headings and date from the project, and ApplySectionCommand changes the ticks
 * in that state. ReportFlags packs the ticks into the vReportWhat bits. StoreCustomize writes the
 * state back and refuses when no section is ticked.
 */
#include <gtest/gtest.h>

#include "report/ReportCustomization.h"
#include "support/ScriptedPlatform.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

class CustomizeForm : public ::testing::Test {
protected:
    CustomizeForm() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        // The program state is reset for each test so that ProjectModified starts false, as the
        // store test expects.
        programState() = ProgramState{};
    }
    test::ScopedPlatform platform;
    Book project;
};

std::vector<int> Ticked(const CustomizeState& s) {
    std::vector<int> t;
    // Section i is bit i of the flags, so 851 = 1+2+16+64+256+512 ticks sections 0, 1, 4, 6, 8 and
    // 9.
    for (int i = 0; i < 13; ++i)
        if (s.sections[static_cast<size_t>(i)]) t.push_back(i);
    return t;
}

}  // namespace

TEST_F(CustomizeForm, LoadsSectionsAndHeadings) {
    const CustomizeState s = LoadCustomize(project);
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1, 4, 6, 8, 9}));  // 851
    EXPECT_EQ(s.headings[0], " ");
    EXPECT_EQ(s.headings[3], "Foundation Design");
    EXPECT_EQ(s.date, "9/12/1997");
}

TEST_F(CustomizeForm, SelectionCommandsAndFlags) {
    CustomizeState s = LoadCustomize(project);
    ApplySectionCommand(s, SectionCommand::InvertSelection);
    ApplySectionCommand(s, SectionCommand::InvertSelection);
    EXPECT_EQ(ReportFlags(s), 851);
    ApplySectionCommand(s, SectionCommand::SelectAll);
    // 8191 is 2^13 - 1, all thirteen section bits.
    EXPECT_EQ(ReportFlags(s), 8191);
    ApplySectionCommand(s, SectionCommand::ClearAll);
    s.sections[12] = true;
    EXPECT_EQ(ReportFlags(s), 4096);

    SetCellInt(project, "vReportWhat", 851 + 16384);  // a bit above the sections is kept
    // 16384 is bit 14, outside the thirteen sections, so it survives loading and packing: 851 +
    // 16384 = 17235.
    EXPECT_EQ(ReportFlags(LoadCustomize(project)), 17235);
}

TEST_F(CustomizeForm, OkNeedsASectionAndStoresEverything) {
    CustomizeState s = LoadCustomize(project);
    ApplySectionCommand(s, SectionCommand::ClearAll);
    // A refused store shows one message and leaves both vReportWhat and ProjectModified as they
    // were.
    EXPECT_FALSE(StoreCustomize(project, s));
    ASSERT_EQ(platform.prompter.shown.size(), 1u);
    EXPECT_EQ(platform.prompter.shown[0].text, "At least one report section must be choosen.");
    EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
    EXPECT_EQ(GetCellInt(project, "vReportWhat"), 851);
    EXPECT_FALSE(programState().ProjectModified);

    s.sections[12] = true;
    // headings[1] is stored to vProject and headings[2] to vLocation, each as text.
    s.headings[1] = "";
    s.headings[2] = "TRUE";  // a text stays a text
    s.date = "9/12/97";
    ASSERT_TRUE(StoreCustomize(project, s));
    EXPECT_EQ(GetCellInt(project, "vReportWhat"), 4096);
    EXPECT_EQ(GetCellText(project, "vProject"), "");
    EXPECT_EQ(GetCellText(project, "vLocation"), "TRUE");
    EXPECT_EQ(GetCellText(project, "vDate"), "9/12/97");
    EXPECT_TRUE(programState().ProjectModified);
}
