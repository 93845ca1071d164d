// The design sections as the report builder sees them: the default keeps the selected design
// sheets; an installed implementation is called once per report with the run's engine.
#include <gtest/gtest.h>

#include "ReportRunFixture.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class DesignSeam : public ReportTest {};

TEST_F(DesignSeam, DefaultDeletesTheSheetsOfTheClearedBits) {
    const struct {
        int bits;  // of sections 9 to 12
        std::vector<std::string> kept;
    } cases[] = {
        {0b1111,
         {"Top Longitudinal Steel", "Bot Longitudinal Steel", "Punching Shear", "Beam Shear"}},
        {0b0000, {}},
        {0b0101, {"Top Longitudinal Steel", "Punching Shear"}},
        {0b1010, {"Bot Longitudinal Steel", "Beam Shear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        SetParam("vReportWhat", std::to_string(1 + (c.bits << 8)));
        ResetReport();
        DeleteUnselectedDesignSheets().BuildDesignSections(report(), ReportEngine());
        std::vector<std::string> design;
        for (const std::string& n : SheetNames())
            if (report().SheetIndex(n) > 8) design.push_back(n);
        EXPECT_EQ(design, c.kept);
        // A sheet already gone is no fault.
        DeleteUnselectedDesignSheets().BuildDesignSections(report(), ReportEngine());
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// Records what the report looks like when the design sections are built.
class RecordingDesign : public DesignSections {
public:
    struct Call {
        Book* report;
        std::shared_ptr<const feEngine> engine;
        int memberForcesRows;
        int plotRows;
    };
    std::vector<Call>* calls;
    explicit RecordingDesign(std::vector<Call>* c) : calls(c) {}
    void BuildDesignSections(Book& report, std::shared_ptr<const feEngine> engine) override {
        report.SetCurrentSheet(report.SheetIndex("Member Forces"));
        Book& plot = TheContainer().PlotData();
        plot.SetCurrentSheet(1);
        calls->push_back({&report, std::move(engine), report.LastUsedRow(), plot.LastUsedRow()});
    }
};

TEST_F(DesignSeam, InstalledSectionsGetTheReportAndTheEngineAfterTheResults) {
    std::vector<RecordingDesign::Call> calls;
    setDesignSections(std::make_unique<RecordingDesign>(&calls));
    // Stale diagram data of an earlier build.
    plot().SetCurrentSheet(1);
    plot().SetCellNumber(1, 1, 99);
    std::shared_ptr<feEngine> e = Run(8191);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].report, &report());
    EXPECT_EQ(calls[0].engine, e);
    EXPECT_EQ(calls[0].memberForcesRows, 84);  // the result sections are built
    EXPECT_EQ(calls[0].plotRows, 1);           // the diagram data come after
    EXPECT_EQ(report().SheetCount(), 12);      // the implementation decides about 9 to 12
}

}  // namespace
