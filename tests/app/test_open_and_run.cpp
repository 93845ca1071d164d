// A project file edited by hand, opened as File > Open opens it and run as Run > Analysis runs
// it: the run refuses what its check refuses, naming the place, and analyses the rest as the
// check read it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "analysis/LoadFunc.h"
#include "analysis/TemplateLoads.h"
#include "app/FileCommands.h"
#include "app/ShellFixture.h"
#include "support/MenuRun.h"
#include "workbook/SpreadFunc.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class OpenAndRun : public ShellFixture {
protected:
    OpenAndRun() {
        StartupMain(ui, settings, data);
        StartupFinish(ui);
        LoadBuiltinBook(CalcBook(), kCalcBook);
        LoadBuiltinBook(ElementDataBook(), kElementDataBook);
        SetLoadOffsetSource(&TemplateLoadOffset);
    }
    ~OpenAndRun() override {
        SetLoadOffsetSource(nullptr);
        programState().ResultsValid = false;
    }
    NoStartupWindows ui;
};

struct Case {
    const char* what;
    std::function<void(Book&)> edit;  // on the template with its four combinations active
    std::string refused;              // the run's message; empty: analysed
};

int Sheet(Book& b, const char* name) { return b.SheetIndex(name); }

TEST_F(OpenAndRun, AFileEditedByHandRunsAsItsCheckReadIt) {
    const Case cases[] = {
        {"flags stored as the texts ' TRUE' and 'true'",
         [](Book& b) {
             for (int c = 1; c <= 4; ++c)
                 b.SetSheetCellText(Sheet(b, "Combinations"), 2, c, " TRUE");
             b.SetSheetCellText(Sheet(b, "LoadCases"), 2, 2, "true");
         },
         ""},
        {"a point load of case 'll4 '",
         [](Book& b) { b.SetSheetCellText(Sheet(b, "PointLoads"), 1, 1, "ll4 "); }, ""},
        {"a blank row between two point loads",
         [](Book& b) {
             SelectSheet(b, "PointLoads");
             InsertRows(b, 5);
         },
         ""},
        {"a pressure flag stored as the number 1, a factor 1,6 and a load -3,68 as texts",
         [](Book& b) {
             b.SetSheetCellEntry(Sheet(b, "PressureLoads"), 1, 2, "1");
             b.SetSheetCellText(Sheet(b, "Combinations"), 8, 2, "1,6");
             b.SetSheetCellText(Sheet(b, "PointLoads"), 1, 3, "-3,68");
         },
         ""},
        {"a factor abc", [](Book& b) { b.SetSheetCellText(Sheet(b, "Combinations"), 8, 3, "abc"); },
         "Valid factors are numbers greater than 0.0\n\nSheet \"Combinations\", row 8, column C: "
         "\"abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book file;
        LoadBuiltinBook(file, kProjectTemplateBook);
        for (int k = 1; k <= 4; ++k)
            file.SetSheetCellEntry(Sheet(file, "Combinations"), 2, k, "TRUE");
        c.edit(file);
        const std::string path = work + "/edited.fdn";
        file.WriteBook(path, FileType::Workbook);
        platform.fileDialog.Answer(path);
        ASSERT_TRUE(OpenProject());
        platform.prompter.shown.clear();

        const MenuRun run = RunAnalysisFromMenu();
        if (!c.refused.empty()) {
            EXPECT_EQ(run.outcome, RunOutcome::Failed);
            ASSERT_EQ(platform.prompter.shown.size(), 1u);
            EXPECT_EQ(platform.prompter.shown[0].text, c.refused);
            continue;
        }
        ASSERT_EQ(run.outcome, RunOutcome::Succeeded);
        EXPECT_TRUE(platform.prompter.shown.empty());
        ASSERT_EQ(run.engine->GetNumOfAnalysis(), 4);
        const Factors combinations[] = {kCombination1, kDlll, kDlllwld, kDlwlu};
        for (int a = 1; a <= 4; ++a)
            ExpectBalance(*run.engine, a, TemplateLoads(combinations[a - 1]), true);
    }
}

}  // namespace
