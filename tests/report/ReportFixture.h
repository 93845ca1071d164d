#pragma once
// A report workbook of named sheets, the project workbook as the template gives it, and the
// program's flags and main-window services reset around each test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "report/PageSetup.h"
#include "report/ReportBook.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"
#include "workbook/sheet/Book.h"

namespace fundara::test {

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto main = std::make_unique<RecordingMainWindow>();
        window = main.get();
        setMainWindow(std::move(main));
        programState() = ProgramState();
        ResetPageSetup();
        printerState() = PrinterState();
        ReportBook().EmptyBook();
        Book& project = RurururDataBook();
        for (int k = 1; k <= project.SheetCount(); ++k) {
            project.SetCurrentSheet(k);
            project.SetPrintSetup(PrintSettings());
        }
        project.SetCurrentSheet(1);
    }
    void TearDown() override {
        ReportBook().EmptyBook();
        setMainWindow(nullptr);
        programState() = ProgramState();
    }

    // The report as these sheets, sheet 1 current.
    static Book& MakeReport(std::initializer_list<const char*> names) {
        Book& b = ReportBook();
        b.EmptyBook();
        int i = 0;
        for (const char* n : names) {
            if (++i == 1)
                b.SetSheetName(1, n);
            else
                b.InsertSheet(b.SheetCount() + 1, n);
        }
        for (int k = 1; k <= b.SheetCount(); ++k) b.SetSheetSelected(k, false);
        b.SetCurrentSheet(1);
        return b;
    }

    ScopedPlatform platform;
    RecordingMainWindow* window = nullptr;
};

}  // namespace fundara::test
