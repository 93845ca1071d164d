// Model positions: collecting, merging, numbering, the checks and the section queries.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "analysis/GeometryFunc.h"
#include "workbook/common/Error.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

const char kTooClose[] =
    "Sections, locations of interest, intervals or supports may \n"
    "not  be  placed  too close  together.  Any  two  locations\n"
    "can not be with  in  0.5 ft or 0.150 m  of  each  other.\n"
    "(Note : Two or more locations can share the same position)\n\n"
    "Check for possible conflicts.";
const char kBeyond[] =
    "Locations of interest or supports can not\n"
    "be placed beyond any defined sections.\n\n"
    "Check for invalid locations.";

class Positions : public ModelTest {
protected:
    // The x column of the node table BuildNodeCoordinates returns, checked against the
    // node numbers, the y column, NodeCount and ElementData "Sheet2".
    std::vector<double> Nodes() {
        const std::string text = BuildNodeCoordinates();
        const auto rows = TableRows(text);
        EXPECT_EQ(static_cast<int>(rows.size()), NodeCount());
        std::vector<double> x;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].size(), 3u);
            EXPECT_EQ(rows[i][0], std::to_string(i + 1));
            EXPECT_EQ(rows[i][2], "0");
            x.push_back(*ParseNumber(rows[i][1]));
        }
        Book& m = model();
        EXPECT_EQ(m.SheetCount(), kElementDataSheets);
        EXPECT_EQ(GetRangeText(m, kNodeSheet, "A1:C" + std::to_string(rows.size())), text);
        return x;
    }
    // The list Calc "Sheet1" holds as (x, kind) rows.
    std::vector<std::pair<double, int>> List() {
        Book& c = calc();
        c.SetCurrentSheet(kCalcSheet);
        std::vector<std::pair<double, int>> out;
        for (int r = 1; r <= c.LastUsedRow(); ++r)
            out.emplace_back(c.CellNumber(r, kPositionX),
                             static_cast<int>(c.CellNumber(r, kPositionKind)));
        return out;
    }
};

TEST_F(Positions, IntervalSpacingGivesEvenNodesAndTheEnd) {
    struct Case {
        double spacing;
        std::vector<double> nodes;
    };
    const Case cases[] = {
        {2, {0, 2, 4, 6, 8, 10}},  // the point 10 merges into the right end
        {3, {0, 3, 6, 9, 10}},
        {10, {0, 10}},  // spacing >= length adds nothing
        {25, {0, 10}},
        {0, {0, 10}},  // switched off
    };
    for (const Case& c : cases) {
        BareModel({{"4", "4", "24", "10"}}, c.spacing);
        EXPECT_EQ(Nodes(), c.nodes) << "spacing " << c.spacing;
    }
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(Positions, CloseNonSectionPositionsMergeSectionEndsStay) {
    BareModel({{"4", "4", "24", "5"}, {"4", "4", "24", "0.00005"}, {"4", "4", "24", "4.99995"}}, 0);
    // Two section ends 0.00005 apart both stay.
    std::vector<double> x = Nodes();
    ASSERT_EQ(x.size(), 4u);
    EXPECT_EQ(x[0], 0);
    EXPECT_EQ(x[1], 5);
    EXPECT_NEAR(x[2], 5.00005, 1e-12);
    EXPECT_NEAR(x[3], 10, 1e-12);

    // A location of interest 0.00005 from 0 and a support 0.00005 right of 2 merge into their
    // neighbours, a location 0.00005 left of the right end into the end; a location at exactly
    // 0 or a blank cell adds nothing.
    BareModel({{"4", "4", "24", "10"}}, 2);
    SetParam("vEnableLocations", "1");
    SetRows("Intervals", {{"0.00005"}, {"0"}, {" "}, {"7.5"}, {"9.99995"}});
    SetRows("Supports", {{"2.00005", "Pinned", "0", "0"}, {"6", "Fixed", "0", "0"}});
    EXPECT_EQ(Nodes(), (std::vector<double>{0, 2, 4, 6, 7.5, 8, 10}));

    CollectXCoordinates();  // unsorted and unmerged, in the order of collection
    const std::vector<std::pair<double, int>> want = {{10, 0},      {0, 0},  {0.00005, 1}, {7.5, 1},
                                                      {9.99995, 1}, {2, 2},  {4, 2},       {6, 2},
                                                      {8, 2},       {10, 2}, {2.00005, 3}, {6, 3}};
    EXPECT_EQ(List(), want);
}

// Every column's centre is a node, listed as a location of interest, unless it lies closer than
// the share distance (0.0099 ft, 0.00301752 m) to another position: then it shares that
// position's node. An interval point closer than the too-close tolerance (0.4999 ft, 0.15236952
// m) to a section end, a location or a support gives way to it, without a warning (one that
// shares its node stays, merged); inside a removed-springs range only one closer than the share
// distance does. An interval point closer than the share distance to a column gives way to it.
// Positions the user placed that close still warn. The columns are not checked.
TEST_F(Positions, ColumnCentresAreNodesAndTheGridGivesWay) {
    struct Case {
        const char* what;
        int system;
        std::vector<Row> sections, columns, locations, supports, removed;
        std::vector<double> nodes;
        const char* message;  // nullptr: none
    };
    const Row ten = {"4", "4", "24", "10"};
    const Case cases[] = {
        {"columns between grid points: the grid stays",
         0,
         {ten},
         {{"30", "30", "4.25"}, {"30", "30", "7.6"}},
         {},
         {},
         {},
         {0, 1, 2, 3, 4, 4.25, 5, 6, 7, 7.6, 8, 9, 10},
         nullptr},
        {"a location at a column's centre shares its node",
         0,
         {ten},
         {{"30", "30", "4.25"}},
         {{"4.25"}},
         {},
         {},
         {0, 1, 2, 3, 4.25, 5, 6, 7, 8, 9, 10},
         nullptr},
        {"a location 0.3 ft from a column: 5 gives way to the location, 4 stays",
         0,
         {ten},
         {{"30", "30", "4.25"}},
         {{"4.55"}},
         {},
         {},
         {0, 1, 2, 3, 4, 4.25, 4.55, 6, 7, 8, 9, 10},
         nullptr},
        {"grid points near section ends, a location and a support",
         0,
         {{"4", "4", "24", "6.2"}, {"4", "4", "24", "4.1"}},
         {},
         {{"2.7"}},
         {{"8.4", "Pinned", "0", "0"}},
         {},
         {0, 1, 2, 2.7, 4, 5, 6.2, 7, 8.4, 9, 10.3},
         nullptr},
        {"a location 0.3 ft from a support",
         0,
         {ten},
         {},
         {{"5.3"}},
         {{"5", "Pinned", "0", "0"}},
         {},
         {0, 1, 2, 3, 4, 5, 5.3, 6, 7, 8, 9, 10},
         kTooClose},
        {"inside a removed range the grid does not give way",
         0,
         {ten},
         {},
         {{"4.3"}, {"7.8"}},
         {},
         {{"3.5", "4"}, {"8.5", "9"}},
         {0, 1, 2, 3, 4, 4.3, 5, 6, 7, 7.8, 9, 10},
         kTooClose},
        {"columns a hair from a section end, a location, a grid point, a support, a column",
         0,
         {{"4", "4", "24", "3"}, {"4", "4", "24", "7"}},
         {{"20", "20", "2.9999"},
          {"20", "20", "1.5002"},
          {"20", "20", "6.0098"},
          {"20", "20", "8.505"},
          {"20", "20", "4.65"},
          {"20", "20", "4.6501"},
          {"20", "20", "5.01"}},
         {{"1.5"}},
         {{"8.5", "Pinned", "0", "0"}},
         {},
         {0, 1, 1.5, 2, 3, 4, 4.65, 5, 5.01, 6.0098, 7, 8, 8.5, 9, 10},
         nullptr},
        {"inside a removed range a grid point gives way within the share distance only",
         0,
         {{"4", "4", "24", "6.0002"}, {"4", "4", "24", "3.9998"}},
         {{"20", "20", "2.005"}},
         {{"4.3"}},
         {},
         {{"1.5", "2.5"}, {"3.5", "6"}},
         {0, 1, 2.005, 3, 4, 4.3, 5, 6.0002, 7, 8, 9, 10},
         kTooClose},
        {"SI: the grid stays beside a column at 2 m; 1.503 m shares the section end's node",
         1,
         {{"2", "2", "60", "1.5"}, {"2", "2", "60", "1.5"}},
         {{"30", "30", "2"}, {"30", "30", "1.503"}},
         {},
         {},
         {},
         {0, 0.3048, 0.6096, 0.9144, 1.2192, 1.5, 1.8288, 2, 2.1336, 2.4384, 2.7432, 3},
         nullptr},
        {"SI: a column at 1.83 m, 1.2 mm from the grid point 1.8288 m, takes its place",
         1,
         {{"2", "2", "60", "3"}},
         {{"30", "30", "1.83"}},
         {},
         {},
         {},
         {0, 0.3048, 0.6096, 0.9144, 1.2192, 1.524, 1.83, 2.1336, 2.4384, 2.7432, 3},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BareModel({ten}, 0);
        SetRows("Sections", c.sections);
        SetParam("vSystem", std::to_string(c.system));
        SetParam("vEnableSpacing", "1");
        SetParam("vIntervalSpacing", c.system == 0 ? "1" : "0.3048");
        SetParam("vEnableLocations", "1");
        SetRows("Columns", c.columns);
        SetRows("Intervals", c.locations);
        SetRows("Supports", c.supports);
        SetRows("Removed Springs", c.removed);
        platform.prompter.shown.clear();
        EXPECT_EQ(CheckLocations(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(platform.prompter.shown.size(), 1u);
            EXPECT_EQ(platform.prompter.shown[0].text, c.message);
        } else {
            EXPECT_TRUE(platform.prompter.shown.empty());
        }
        const std::vector<double> x = Nodes();
        ASSERT_EQ(x.size(), c.nodes.size());
        for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.nodes[i], 1e-12) << i;
    }
}

// The nodes whose springs a range removes: those inside it, ends included, and the node nearest
// each shared position inside it (of two as near, the left one), each once.
TEST(RemovedSpringNodes, NodesInsideAndTheNodesOfSharedPositionsInside) {
    const std::vector<double> strip = {0, 2.005, 3.5};
    struct Case {
        const char* what;
        std::vector<double> nodes;
        RemovedRange range;
        std::vector<double> shared;
        std::vector<std::size_t> removed;
    };
    const Case cases[] = {
        {"the grid point 2 stands at 2.005", strip, {0, 2, 1}, {2}, {0, 1}},
        {"nothing shares a node", strip, {0, 2, 1}, {}, {0}},
        {"the shared position alone", strip, {1.9, 2.001, 1}, {2}, {1}},
        {"it and its node: once", strip, {2, 2.005, 1}, {2}, {1}},
        {"nothing inside", strip, {2.1, 3.4, 1}, {2}, {}},
        {"a range of one point on a node", strip, {3.5, 3.5, 1}, {}, {2}},
        {"halfway between two nodes: the left", {0, 1, 2}, {1.25, 1.5, 1}, {1.5}, {1}},
        {"no nodes", {}, {0, 10, 1}, {5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RemovedSpringNodes(c.range, c.nodes, c.shared), c.removed);
    }
}

// Numbers stored as texts with a decimal comma read as the input check reads them: a section's
// length and widths, a location of interest, a support and a column.
TEST_F(Positions, StoredTextsReadAsTheirNumbers) {
    BareModel({{"4", "4", "24", "5"}, {"4", "4", "24", "4.5"}}, 0);
    SetParam("vEnableLocations", "1");
    Book& p = project();
    const int sections = p.SheetIndex("Sections");
    p.SetSheetCellText(sections, 1, 4, "5,5");
    p.SetSheetCellText(sections, 2, 1, "4,5");
    p.SetSheetCellText(sections, 2, 2, "6,5");
    p.SetSheetCellText(p.SheetIndex("Intervals"), 1, 1, "1,5");
    SetRows("Supports", {{"", "Pinned", "0", "0"}});
    p.SetSheetCellText(p.SheetIndex("Supports"), 1, 1, "7,25");
    SetRows("Columns", {{"30", "30", ""}});
    p.SetSheetCellText(p.SheetIndex("Columns"), 1, 3, "8,5");
    EXPECT_DOUBLE_EQ(GetRurururLength(), 10);
    double width = 0, thickness = 0;
    GetSectionAt(7.75, width, thickness);  // the middle of the second section
    EXPECT_DOUBLE_EQ(width, 5.5);
    EXPECT_DOUBLE_EQ(thickness, 2);
    EXPECT_EQ(Nodes(), (std::vector<double>{0, 1.5, 5.5, 7.25, 8.5, 10}));
}

TEST_F(Positions, UnitFactorsApplyToEverySource) {
    BareModel({{"4", "4", "24", "60"}, {"4", "4", "24", "60"}}, 0);
    SetParamUnit(project(), "Section Length", "in");
    SetParamUnit(project(), "Support Location", "in");
    SetRows("Supports", {{"30", "Pinned", "0", "0"}});
    EXPECT_DOUBLE_EQ(GetRurururLength(), 10);
    const std::vector<double> x = Nodes();
    ASSERT_EQ(x.size(), 4u);
    EXPECT_NEAR(x[1], 2.5, 1e-12);
    EXPECT_NEAR(x[2], 5, 1e-12);
    EXPECT_NEAR(x[3], 10, 1e-12);
}

TEST_F(Positions, RightEndInConvertedUnitsIsNotBeyondTheSections) {
    // 40 in: the section end (40 x 0.0833333333333333) lies above the length converted as a
    // whole (3.33333333333333) in the last digit; it is the right end all the same.
    BareModel({{"4", "4", "24", "40"}}, 0);
    SetParamUnit(project(), "Section Length", "in");
    SetParamUnit(project(), "Support Location", "in");
    SetRows("Supports", {{"40", "Pinned", "0", "0"}});
    EXPECT_TRUE(CheckLocations());
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(Positions, ZeroSpacingFailsTheBuild) {
    BareModel({{"4", "4", "24", "10"}}, 2);
    SetParam("vIntervalSpacing", "0");
    EXPECT_THROW(BuildNodeCoordinates(), FundaraError);
}

TEST_F(Positions, CheckLocationsWarnsOfClosePositionsAndPositionsBeyond) {
    struct Case {
        int system;
        std::vector<std::string> supports;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {0, {"5", "5.3"}, kTooClose},
        {0, {"5", "5.5"}, nullptr},
        {0, {"5", "5.00005"}, nullptr},  // shares a node
        {0, {"10"}, nullptr},            // the right end itself
        {0, {"10.01"}, kTooClose},       // 0.01 from the right end
        {0, {"11"}, kBeyond},
        {0, {"5", "5.3", "11"}, kTooClose},  // only the first failure
        {1, {"5", "5.15"}, kTooClose},       // below 0.4999 ft = 0.15236952 m
        {1, {"5", "5.16"}, nullptr},
    };
    for (const Case& c : cases) {
        BareModel({{"4", "4", "24", "10"}}, 0);
        SetParam("vSystem", std::to_string(c.system));
        Book& p = project();
        SelectSheet(p, "Supports");
        ClearSheet(p, ClearKind::Contents);
        for (std::size_t i = 0; i < c.supports.size(); ++i) {
            p.SetCellEntry(static_cast<int>(i) + 1, 1, c.supports[i]);
            p.SetCellEntry(static_cast<int>(i) + 1, 2, "Pinned");
        }
        platform.prompter.shown.clear();
        const bool ok = CheckLocations();
        const std::string what =
            "system " + std::to_string(c.system) + " support " + c.supports.back();
        EXPECT_EQ(ok, c.message == nullptr) << what;
        if (c.message) {
            ASSERT_EQ(platform.prompter.shown.size(), 1u) << what;
            EXPECT_EQ(platform.prompter.shown[0].text, c.message);
            EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
            EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(platform.prompter.shown.empty()) << what;
        }
        // The list stays sorted and unmerged.
        const auto list = List();
        EXPECT_EQ(static_cast<int>(list.size()), NodeCount());
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].first, list[i].first);
    }
}

TEST_F(Positions, EqualPositionsSortBySectionEndLocationIntervalSupport) {
    BareModel({{"4", "4", "24", "5"}, {"4", "4", "24", "5"}}, 5);
    SetParam("vEnableLocations", "1");
    SetRows("Intervals", {{"5"}});
    SetRows("Supports", {{"5", "Fixed", "0", "0"}});
    EXPECT_TRUE(CheckLocations());
    const auto list = List();
    const std::vector<std::pair<double, int>> want = {{0, 0}, {5, 0},  {5, 1}, {5, 2},
                                                      {5, 3}, {10, 0}, {10, 2}};
    EXPECT_EQ(list, want);
}

TEST_F(Positions, SectionAtInterpolatesTaperedWidths) {
    BareModel({{"4", "6", "24", "10"}, {"3", "3", "18", "5"}}, 0);
    struct Case {
        double x, width, thickness;
    };
    const Case cases[] = {
        {5, 5, 2},                       // the middle of the taper
        {0, 4, 2},                       // the first section's start width
        {2.5, 4.5, 2},    {10, 3, 1.5},  // the end of section 1 is section 2's start
        {14.999, 3, 1.5}, {15, 0, 0},    // the right end belongs to no section
        {-0.1, 0, 0},
    };
    for (const Case& c : cases) {
        double w = -1, t = -1;
        GetSectionAt(c.x, w, t);
        EXPECT_NEAR(w, c.width, 1e-12) << "x = " << c.x;
        EXPECT_NEAR(t, c.thickness, 1e-12) << "x = " << c.x;
    }
    EXPECT_DOUBLE_EQ(GetRurururLength(), 15);
    EXPECT_EQ(project().SheetName(project().CurrentSheet()), "Sections");
}

}  // namespace
