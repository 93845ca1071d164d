/*
 * Tests the report customisation form's functions on the project template. Load reads the section
 * boxes, headings and date into a State. Section commands and the boxes fold into a report-flags
 * integer, Validate requires at least one ticked box, and Store writes the State back to the
 * workbook cells. Each test starts from a freshly loaded template and a reset program state.
 */
#include <gtest/gtest.h>

#include "report/CustomizeForm.h"
#include "support/ScriptedPlatform.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

using namespace fundara;

namespace {

using Form = CustomizeForm;
using Command = CustomizeForm::SectionCommand;

class CustomizeFormTest : public ::testing::Test {
protected:
    // The template is reloaded and the program state reset for each test, so flags or cells stored
    // by one test never reach the next.
    CustomizeFormTest() {
        LoadBuiltinBook(project, kProjectTemplateBook);
        programState() = ProgramState{};
    }
    test::ScopedPlatform platform;
    Book project;
};

// Box i stands for bit i of the report flags, so the loaded ticks {0, 1, 4, 6, 8, 9} give 1 + 2 +
// 16 + 64 + 256 + 512 = 851.
std::vector<int> Ticked(const Form::State& s) {
    std::vector<int> t;
    for (int i = 0; i < 13; ++i)
        if (s.sections[static_cast<size_t>(i)]) t.push_back(i);
    return t;
}

}  // namespace

TEST_F(CustomizeFormTest, LoadsSectionsAndHeadings) {
    const Form::State s = Form::Load(project);
    EXPECT_EQ(Ticked(s), (std::vector<int>{0, 1, 4, 6, 8, 9}));  // 851
    EXPECT_EQ(s.headings[0], " ");
    EXPECT_EQ(s.headings[3], "Foundation Design");
    EXPECT_EQ(s.date, "9/12/1997");
}

TEST_F(CustomizeFormTest, SelectionCommandsAndFlags) {
    Form::State s = Form::Load(project);
    // Inverting twice must give back exactly the loaded boxes.
    Form::ApplySectionCommand(s, Command::InvertSelection);
    Form::ApplySectionCommand(s, Command::InvertSelection);
    EXPECT_EQ(Form::ReportFlags(s), 851);
    Form::ApplySectionCommand(s, Command::SelectAll);
    EXPECT_EQ(Form::ReportFlags(s), 8191);
    Form::ApplySectionCommand(s, Command::ClearAll);
    s.sections[12] = true;
    EXPECT_EQ(Form::ReportFlags(s), 4096);

    // Bit 14 (16384) lies above the 13 section bits, and Load keeps it: 851 + 16384 = 17235.
    SetCellInt(project, "vReportWhat", 851 + 16384);  // a bit above the sections is kept
    EXPECT_EQ(Form::ReportFlags(Form::Load(project)), 17235);
}

TEST_F(CustomizeFormTest, ValidateNeedsASection) {
    Form::State s = Form::Load(project);
    Form::ApplySectionCommand(s, Command::ClearAll);
    EXPECT_EQ(Form::Validate(s), (FormFault{"", "At least one report section must be choosen.", 0,
                                            "Fundara", MsgIcon::Exclamation}));
    for (std::size_t i : {0u, 11u, 12u}) {  // any one box will do, the unfactored pass too
        Form::State one = s;
        one.sections[i] = true;
        EXPECT_EQ(Form::Validate(one), std::nullopt) << i;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(CustomizeFormTest, StoresEverythingAndLeavesTheFlagToTheGate) {
    Form::State s = Form::Load(project);
    Form::ApplySectionCommand(s, Command::ClearAll);
    s.sections[12] = true;
    s.headings[1] = "";
    s.headings[2] = "TRUE";  // a text stays a text
    s.date = "9/12/97";
    Form::Store(project, s);
    EXPECT_EQ(GetCellInt(project, "vReportWhat"), 4096);
    EXPECT_EQ(GetCellText(project, "vProject"), "");
    EXPECT_EQ(GetCellText(project, "vLocation"), "TRUE");
    EXPECT_EQ(GetCellText(project, "vDate"), "9/12/97");
    // Store by itself leaves the project unmarked as modified.
    EXPECT_FALSE(programState().ProjectModified);
    EXPECT_TRUE(platform.prompter.shown.empty());
}
