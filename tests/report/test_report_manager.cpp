// The report builder on the template project: which sheets the report keeps, the heading of
// every sheet, the engine it holds.
#include <gtest/gtest.h>

#include "ReportRunFixture.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class ReportBuilder : public ReportTest {};

TEST_F(ReportBuilder, TemplateSelectionKeepsSixSheetsEachWithItsHeading) {
    Run(851);
    EXPECT_EQ(SheetNames(), (std::vector<std::string>{"Basic Data", "Loads", "Displacements", "Soil Pressures",
                                                      "Top Longitudinal Steel", "Bot Longitudinal Steel"}));
    for (const std::string& name : SheetNames()) {
        SCOPED_TRACE(name);
        const char* s = name.c_str();
        EXPECT_EQ(At(s, "A1"), CellValue::Str(" "));
        EXPECT_EQ(Text(s, "B3"), ":  ");
        EXPECT_EQ(Text(s, "B5"), ": Foundation Design");
        EXPECT_EQ(Text(s, "J4"), ": 9/12/1997");
    }
}

}  // namespace
