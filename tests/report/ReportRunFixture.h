#pragma once
// A project for the report tests: the model fixture with load offsets 0, an empty report,
// empty diagram data, the default design sections and a recording main window; Run() solves
// the project as the analysis run does and builds the report from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelChain.h"
#include "analysis/ModelFixture.h"
#include "report/DesignSectionsSeam.h"
#include "report/PlotData.h"
#include "report/ReportBook.h"
#include "report/ReportManager.h"
#include "workbook/common/MainWindowServices.h"

namespace fundara::test {

inline double NoOffset() { return 0; }

class ReportTest : public ModelTest {
protected:
    ReportTest() {
        SetLoadOffsetSource(&NoOffset);
        ClearBook(ReportBook());
        LoadBuiltinBook(TheContainer().PlotData(), kPlotDataBook);
        ClearReportEngine();
        setDesignSections(nullptr);
        setMainWindow(nullptr);
    }
    ~ReportTest() override {
        ClearReportEngine();
        setDesignSections(nullptr);
        setMainWindow(nullptr);
    }

    Book& report() { return ReportBook(); }
    Book& plot() { return TheContainer().PlotData(); }

    // Solves the project and builds the report; with the unfactored pass when bit 13 is set.
    std::shared_ptr<feEngine> Run(int reportWhat) {
        SetParam("vReportWhat", std::to_string(reportWhat));
        std::shared_ptr<feEngine> e = SolveProject();
        GenerateReport(e);
        if (reportWhat & 4096) {
            SolveUnfactoredPass(*e);
            UpdateReport(e);
        }
        return e;
    }

    // A report sheet by name (fails the test when it is missing).
    int Sheet(const char* name) {
        const int s = report().SheetIndex(name);
        EXPECT_GT(s, 0) << name;
        return s;
    }
    CellValue At(const char* sheet, const std::string& a1) {
        Book& r = report();
        const int s = Sheet(sheet);
        if (s == 0) return {};
        r.SetCurrentSheet(s);
        r.SetSelection(a1);
        return r.Value(r.SelFirstRow(), r.SelFirstCol());
    }
    std::string Text(const char* sheet, const std::string& a1) { return At(sheet, a1).ToText(); }
    double Number(const char* sheet, const std::string& a1) {
        const CellValue v = At(sheet, a1);
        EXPECT_TRUE(v.IsNumber()) << sheet << "!" << a1 << " holds \"" << v.ToText() << "\"";
        return v.number;
    }
    std::vector<std::string> SheetNames() {
        std::vector<std::string> names;
        for (int i = 1; i <= report().SheetCount(); ++i) names.push_back(report().SheetName(i));
        return names;
    }
};

}  // namespace fundara::test
