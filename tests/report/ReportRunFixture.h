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
#include "report/ReportView.h"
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
        setReportTextWidth({});
    }
    ~ReportTest() override {
        ClearReportEngine();
        setDesignSections(nullptr);
        setMainWindow(nullptr);
        setReportTextWidth({});
    }

    // A 24 ft footing, 7 ft wide and 30 in thick, on springs every foot; two columns of 24 x 24
    // in at 3 and 21 ft carry 324 and 432 kip of "Dead Load"; combination "D" is Selfweight +
    // Dead Load. By hand: d = 30 - 3 - 0.875 / 2 - 0.375 = 26.1875 in, bo = 4 (24 + d) =
    // 200.75 in, and with f'c 4000 and phi 0.85 the capacity 0.85 x 4 x sqrt(4000) x bo x d =
    // 1130.47 kip at both columns, over 1000 kip.
    void HeavyColumnFooting() {
        BareModel({{"7", "7", "30", "24"}}, 1);
        SetRows("Columns", {{"24", "24", "3"}, {"24", "24", "21"}});
        SetRows("LoadCases", {{"Selfweight", "TRUE"}, {"Dead Load", "TRUE"}});
        SetRows("PointLoads", {{"Dead Load", "TRUE", "-324", "0", "3"},
                               {"Dead Load", "TRUE", "-432", "0", "21"}});
        SetRows("Combinations",
                {{"D"}, {"TRUE"}, {"Selfweight"}, {"TRUE"}, {"1"}, {"Dead Load"}, {"TRUE"}, {"1"}});
        SetParam("vSpringFlags", "1");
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
