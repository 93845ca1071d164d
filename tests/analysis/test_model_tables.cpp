// Element and node tables: section properties, springs, contact areas, self weight, restraints.
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "analysis/GeometryFunc.h"
#include "analysis/ModelTables.h"
#include "workbook/common/Error.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

class Tables : public ModelTest {
protected:
    // The strip of the reference: 10 ft long, 4 ft wide, 2 ft (24 in) thick, cover 3 in,
    // nodes every 5 ft, ks 215 kip/ft³, density 150 lb/ft³.
    void Strip() {
        BareModel({{"4", "4", "24", "10"}}, 5);
        SetParam("vCover", "3");
        SetParam("vKs", "215");
        SetParam("vDensity", "150");
        SetParam("vSpringFlags", "3");
    }
    struct Texts {
        std::string elements, areas, inertias, restraints, springs, contact;
    };
    Texts Build() {
        Texts t;
        BuildNodeCoordinates();
        t.elements = BuildElementTable();
        t.areas = GetElementAreas();
        t.inertias = GetElementInertias();
        t.restraints = BuildRestraints();
        t.springs = BuildSprings();
        t.contact = BuildNodeContactAreas();
        return t;
    }
    double E1(int r, int c) { return Cell(kElementSheet, r, c); }
    double N2(int r, int c) { return Cell(kNodeSheet, r, c); }
    std::string NodeText(int r, int c) { return Value(kNodeSheet, r, c).ToText(); }
};

TEST_F(Tables, StripReference) {
    Strip();
    const Texts t = Build();
    EXPECT_EQ(t.elements, "1\t1\t2\r2\t2\t3\r");
    const double cover = 0.25, K = 2 - cover, width = 4, ks = 215, density = 0.15, half = 5;
    const double area = width * K, inertia = width * K * K * K / 12;  // 7, 1.786458
    const double halfContact = width * half / 2;                      // trapezoid = rectangle: 10
    for (int e = 1; e <= 2; ++e) {
        SCOPED_TRACE(e);
        const double x1 = 5.0 * (e - 1);
        EXPECT_EQ(E1(e, kX1), x1);
        EXPECT_EQ(E1(e, kX2), x1 + 5);
        EXPECT_EQ(E1(e, kXAvg), x1 + 2.5);
        EXPECT_EQ(E1(e, kLength), 5);
        for (int c : {kWid1, kWid2, kWidAvg}) EXPECT_EQ(E1(e, c), width);
        EXPECT_NEAR(E1(e, kThk), 1.75, 1e-12);
        for (int c : {kArea1, kArea2, kAreaAvg}) EXPECT_NEAR(E1(e, c), area, 1e-12);
        for (int c : {kInert1, kInert2, kInertAvg}) EXPECT_NEAR(E1(e, c), inertia, 1e-12);
        EXPECT_NEAR(E1(e, kInertAvg), 1.786458, 1e-6);
        EXPECT_NEAR(E1(e, kPjArea1), halfContact, 1e-12);
        EXPECT_NEAR(E1(e, kPjArea2), halfContact, 1e-12);
        // The outer halves of the end elements count twice.
        EXPECT_NEAR(E1(e, kKs1), (e == 1 ? 4300 : 2150), 1e-9);
        EXPECT_NEAR(E1(e, kKs2), (e == 2 ? 4300 : 2150), 1e-9);
        EXPECT_NEAR(E1(e, kWT1), 2 * width * density, 1e-12);  // 1.2 kip/ft, full thickness
        EXPECT_NEAR(E1(e, kWT2), 1.2, 1e-12);
    }
    // Area and inertia are formulas of the workbook.
    model().SetCurrentSheet(model().SheetIndex(kElementSheet));
    EXPECT_EQ(model().CellFormula(2, kArea1), "H2*K2");
    EXPECT_EQ(model().CellFormula(1, kInertAvg), "(1.0/12.0)*J1*K1^3.0");
    EXPECT_EQ(model().CellFormula(1, kPjArea1), "(1.0/4.0)*(H1+J1)*G1");
    // The texts carry 15 significant digits.
    const auto areas = TableColumn(t.areas, 1), inertias = TableColumn(t.inertias, 1);
    ASSERT_EQ(areas.size(), 2u);
    ASSERT_EQ(inertias.size(), 2u);
    for (std::size_t e = 0; e < 2; ++e) {
        EXPECT_NEAR(areas[e], area, 1e-12);
        EXPECT_NEAR(inertias[e], inertia, 1e-12);
    }

    // Nodes: free, springs of 20 ks everywhere, contact areas 20 (ends doubled).
    EXPECT_EQ(t.restraints, "FALSE\tFALSE\tFALSE\rFALSE\tFALSE\tFALSE\rFALSE\tFALSE\tFALSE\r");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(N2(i, kKY), 20 * ks, 1e-9) << i;
        EXPECT_NEAR(N2(i, kPjArea), 20, 1e-12) << i;
        EXPECT_EQ(N2(i, kKX), 0);
        EXPECT_EQ(N2(i, kKZ), 0);
    }
    for (double k : TableColumn(t.springs, 2)) EXPECT_NEAR(k, 20 * ks, 1e-9);
    for (double a : TableColumn(t.contact, 1)) EXPECT_NEAR(a, 20, 1e-12);
    EXPECT_EQ(TableRows(t.springs).size(), 3u);
    EXPECT_EQ(TableRows(t.contact).size(), 3u);
    EXPECT_TRUE(platform.prompter.shown.empty());
}

TEST_F(Tables, TaperedSectionWidthsAndHalfAreas) {
    Strip();
    SetSections({{"4", "6", "24", "10"}});
    Build();
    const double H[] = {4, 5}, I[] = {5, 6};
    for (int e = 1; e <= 2; ++e) {
        const double J = (H[e - 1] + I[e - 1]) / 2;
        EXPECT_DOUBLE_EQ(E1(e, kWid1), H[e - 1]);
        EXPECT_DOUBLE_EQ(E1(e, kWid2), I[e - 1]);
        EXPECT_DOUBLE_EQ(E1(e, kWidAvg), J);
        // Exact half areas: a trapezoid of length 2.5 between the end width and the mean.
        EXPECT_NEAR(E1(e, kPjArea1), (H[e - 1] + J) / 2 * 2.5, 1e-12);
        EXPECT_NEAR(E1(e, kPjArea2), (I[e - 1] + J) / 2 * 2.5, 1e-12);
        EXPECT_NEAR(E1(e, kWT1), 2 * H[e - 1] * 0.15, 1e-12);
        EXPECT_NEAR(E1(e, kWT2), 2 * I[e - 1] * 0.15, 1e-12);
    }
    // The contact areas add up to the plan area.
    double plan = 0;
    for (int i = 1; i <= 3; ++i) plan += N2(i, kPjArea);
    EXPECT_NEAR(plan - N2(1, kPjArea) / 2 - N2(3, kPjArea) / 2, 50, 1e-12);
}

TEST_F(Tables, ElementTakesTheSectionItLiesIn) {
    // The node at 1.1 + 1.3 = 2.4000000000000004 is 2.4 in the node table's text, a rounding
    // below the start of section 3; element 3 still belongs to section 3.
    Strip();
    SetSections({{"4", "4", "24", "1.1"}, {"5", "6", "24", "1.3"}, {"3", "3", "18", "5"}});
    SetParam("vEnableSpacing", "0");
    Build();
    EXPECT_NEAR(E1(2, kWid1), 5, 1e-12);
    EXPECT_NEAR(E1(2, kWid2), 6, 1e-12);
    EXPECT_NEAR(E1(3, kX1), 2.4, 1e-12);
    EXPECT_NEAR(E1(3, kWid1), 3, 1e-12);
    EXPECT_NEAR(E1(3, kWid2), 3, 1e-12);
    EXPECT_NEAR(E1(3, kThk), 1.25, 1e-12);
}

TEST_F(Tables, RestraintsOfPinnedAndFixedSupports) {
    Strip();
    SetParamUnit(project(), "Support Vertical Displacement", "in");
    SetRows("Supports", {{"0", "Pinned", "1.2", "0.5"},
                         {"5.00005", "fixed", "0", "0.01"},  // merged into the node at 5
                         {"10", "Fixed", "-0.6", "0"}});
    Build();
    EXPECT_NEAR(N2(1, kDispY), 0.1, 1e-12);   // 1.2 in
    EXPECT_EQ(NodeText(1, kDispZ), "FALSE");  // pinned: no rotation
    EXPECT_EQ(N2(2, kDispY), 0);              // kept in spite of the merge, fixed in lower case
    EXPECT_EQ(N2(2, kDispZ), 0.01);
    EXPECT_NEAR(N2(3, kDispY), -0.05, 1e-12);
    EXPECT_EQ(N2(3, kDispZ), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(NodeText(i, kDispX), "FALSE");
        EXPECT_EQ(N2(i, kKY), 0) << "a supported node has no spring";
        EXPECT_NEAR(N2(i, kPjArea), 20, 1e-12) << "supports keep the contact area";
    }
}

// Numbers stored as texts with a decimal comma read as the input check reads them: a section's
// width and thickness, a support's displacement and rotation, a removed-spring range.
TEST_F(Tables, StoredTextsReadAsTheirNumbers) {
    Strip();
    SetRows("Supports", {{"10", "Fixed", "", ""}});
    SetRows("Removed Springs", {{"", ""}});
    Book& p = project();
    const int sections = p.SheetIndex("Sections"), supports = p.SheetIndex("Supports"),
              removed = p.SheetIndex("Removed Springs");
    p.SetSheetCellText(sections, 1, 1, "4,5");
    p.SetSheetCellText(sections, 1, 3, "25,5");
    p.SetSheetCellText(supports, 1, 3, "-0,6");
    p.SetSheetCellText(supports, 1, 4, "0,01");
    p.SetSheetCellText(removed, 1, 1, "4,5");
    p.SetSheetCellText(removed, 1, 2, "5,5");
    Build();
    EXPECT_NEAR(E1(1, kWid1), 4.5, 1e-12);
    EXPECT_NEAR(E1(1, kWid2), 4.25, 1e-12);  // halfway to the end width 4
    EXPECT_NEAR(E1(1, kThk), 25.5 / 12 - 0.25, 1e-12);
    EXPECT_NEAR(N2(3, kDispY), -0.05, 1e-12);  // -0.6 in
    EXPECT_NEAR(N2(3, kDispZ), 0.01, 1e-12);
    EXPECT_GT(N2(1, kKY), 0);
    EXPECT_EQ(N2(2, kKY), 0);  // x = 5 lies in the removed range
}

TEST_F(Tables, SpringSwitchRemovedSpringsAndTheUnstableWarning) {
    const char* unstable =
        "No springs or supports were found.\nRururur is unstable.\n\nAdd supports or soil springs.";
    struct Case {
        const char* flags;
        std::vector<Row> removed;
        std::vector<bool> spring;  // per node 0, 2, 4, 6, 8, 10
        bool warned;
    };
    const Case cases[] = {
        {"3", {}, {true, true, true, true, true, true}, false},
        {"2", {}, {false, false, false, false, false, false}, true},
        {"1", {{"0", "2"}}, {false, false, true, true, true, true}, false},  // both ends included
        {"1", {{"3", "3.5"}, {"5.5", "10"}}, {true, true, true, false, false, false}, false},
        {"1", {{"0", "10"}}, {false, false, false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        Strip();
        SetParam("vSpringFlags", c.flags);
        SetParam("vIntervalSpacing", "2");
        Book& p = project();
        SelectSheet(p, "Removed Springs");
        ClearSheet(p, ClearKind::Contents);
        for (std::size_t r = 0; r < c.removed.size(); ++r)
            for (std::size_t k = 0; k < 2; ++k)
                p.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(k) + 1, c.removed[r][k]);
        platform.prompter.shown.clear();
        Build();
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(N2(i, kKY) != 0, c.spring[static_cast<std::size_t>(i - 1)])
                << c.flags << " node " << i;
            EXPECT_GT(N2(i, kPjArea), 0);  // contact areas are always built
        }
        ASSERT_EQ(platform.prompter.shown.size(), c.warned ? 1u : 0u) << c.flags;
        if (c.warned) {
            EXPECT_EQ(platform.prompter.shown[0].text, unstable);
            EXPECT_EQ(platform.prompter.shown[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(platform.prompter.shown[0].title, "Fundara");
        }
    }
    // One vertical support is enough to avoid the warning.
    Strip();
    SetParam("vSpringFlags", "0");
    SetRows("Supports", {{"5", "Pinned", "0", "0"}});
    platform.prompter.shown.clear();
    Build();
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A range that holds a position sharing a node removes that node's spring: a column centre
// 0.005 ft from a section end, a grid point 0.0002 ft from one, a location merged into one. A
// range holding none of them and no node removes nothing.
TEST_F(Tables, ARangeHoldingAPositionThatSharesANodeRemovesItsSpring) {
    struct Case {
        const char* what;
        std::vector<Row> removed;
        double without;  // the node whose spring goes; -1: none
    };
    const Case cases[] = {
        {"the column centre at 4.005 (node 4)", {{"4.005", "4.5"}}, 4},
        {"the grid point 6 (node 6.0002)", {{"5.5", "6.0001"}}, 6.0002},
        {"the location 7.00005 (node 7)", {{"7.00005", "7.5"}}, 7},
        {"nothing", {{"4.006", "4.5"}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Strip();
        SetRows("Sections", {{"4", "4", "24", "4"},
                             {"4", "4", "24", "2.0002"},
                             {"4", "4", "24", "0.9998"},
                             {"4", "4", "24", "3"}});
        SetParam("vIntervalSpacing", "1");
        SetParam("vEnableLocations", "1");
        SetRows("Intervals", {{"7.00005"}});
        SetRows("Columns", {{"20", "20", "4.005"}});
        SetRows("Removed Springs", c.removed);
        Build();
        // Nodes 0 1 2 3 4 5 6.0002 7 8 9 10: the grid point 6 gave way to the section end.
        ASSERT_EQ(NodeCount(), 11);
        for (int i = 1; i <= 11; ++i) {
            const double x = N2(i, kX);
            EXPECT_EQ(N2(i, kKY) == 0, std::fabs(x - c.without) < 1e-9) << "x = " << x;
        }
    }
}

TEST_F(Tables, ThicknessNotGreaterThanTheCoverFailsTheBuild) {
    for (const char* thk : {"3", "2", "0"}) {  // cover 3 in
        Strip();
        SetSections({{"4", "4", "24", "5"}, {"4", "4", thk, "5"}});
        BuildNodeCoordinates();
        EXPECT_THROW(BuildElementTable(), FundaraError) << thk;
    }
    Strip();
    SetSections({{"4", "4", "24", "5"}, {"4", "4", "3.1", "5"}});
    BuildNodeCoordinates();
    EXPECT_NO_THROW(BuildElementTable());
    EXPECT_NEAR(Cell(kElementSheet, 2, kThk), 0.1 / 12, 1e-12);
}

TEST_F(Tables, ElementBeyondTheSectionsFailsTheBuild) {
    Strip();
    SetRows("Supports", {{"12", "Pinned", "0", "0"}});
    BuildNodeCoordinates();
    EXPECT_THROW(BuildElementTable(), FundaraError);
}

TEST_F(Tables, UnitFactorsOfEveryStoredValue) {
    // A model with both sections tapered, a location of interest, two supports and a removed
    // spring range: nodes 0, 5, 6, 7.5, 10.
    auto model = [&] {
        Strip();
        SetSections({{"4", "6", "24", "6"}, {"6", "5", "30", "4"}});
        SetParam("vEnableLocations", "1");
        SetRows("Intervals", {{"7.5"}});
        SetRows("Supports", {{"0", "Pinned", "0.6", "0"}, {"5", "Fixed", "-0.3", "0.01"}});
        SetRows("Removed Springs", {{"7", "8"}});
    };
    struct Snapshot {
        std::vector<CellValue> elements, nodes;
    };
    auto build = [&] {
        Build();
        Snapshot s;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= kElementColumns; ++c)
                s.elements.push_back(Value(kElementSheet, r, c));
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= kNodeColumns; ++c) s.nodes.push_back(Value(kNodeSheet, r, c));
        return s;
    };
    model();
    const Snapshot want = build();
    ASSERT_EQ(NodeCount(), 5);
    ASSERT_NE(want.nodes[4 * 10 + 1].ToText(), "");  // the node at 10 exists

    // One unit changed at a time and the stored values converted by hand: the model must not
    // change. sheet == nullptr: the named parameter's own value.
    struct Case {
        const char* description;
        const char* unit;
        const char* sheet;
        std::vector<int> cols;  // or the parameter's name in param
        const char* param;
        double scale;
    };
    const double deg = 180 / 3.14159265358979323846;
    const Case cases[] = {
        {"Section Width", "in", "Sections", {1, 2}, nullptr, 12},
        {"Section Thickness", "ft", "Sections", {3}, nullptr, 1.0 / 12},
        {"Section Length", "in", "Sections", {4}, nullptr, 12},
        {"Locations of Interest", "in", "Intervals", {1}, nullptr, 12},
        {"Support Location", "in", "Supports", {1}, nullptr, 12},
        {"Support Vertical Displacement", "ft", "Supports", {3}, nullptr, 1.0 / 12},
        {"Support Rotation", "deg", "Supports", {4}, nullptr, deg},
        {"Removed Spring Location", "in", "Removed Springs", {1, 2}, nullptr, 12},
        {"Concrete Cover", "ft", nullptr, {}, "vCover", 1.0 / 12},
        {"Concrete Density", "kip/ft³", nullptr, {}, "vDensity", 0.001},
        {"Soil Modulus of Subgrade Reaction", "lb/ft³", nullptr, {}, "vKs", 1000},
        {"Interval Spacing", "in", nullptr, {}, "vIntervalSpacing", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        model();
        const std::string before = GetParamUnit(project(), c.description);
        SetParamUnit(project(), c.description, c.unit);
        Book& p = project();
        if (c.sheet) {
            ASSERT_TRUE(SelectSheet(p, c.sheet));
            for (int r = 1; r <= p.LastUsedRow(); ++r)
                for (int col : c.cols) p.SetCellNumber(r, col, p.CellNumber(r, col) * c.scale);
        } else {
            p.SetSelection(c.param);
            SetParam(c.param, N(p.CellNumber(p.SelFirstRow(), p.SelFirstCol()) * c.scale));
        }
        const Snapshot got = build();
        ASSERT_EQ(NodeCount(), 5);
        for (std::size_t i = 0; i < want.elements.size() + want.nodes.size(); ++i) {
            const bool element = i < want.elements.size();
            const std::size_t j = element ? i : i - want.elements.size();
            const CellValue& w = element ? want.elements[j] : want.nodes[j];
            const CellValue& g = element ? got.elements[j] : got.nodes[j];
            const int cols = element ? 23 : 10;
            const std::string where = std::string(element ? "Sheet1 " : "Sheet2 ") +
                                      std::to_string(j / cols + 1) + "," +
                                      std::to_string(j % cols + 1);
            if (!w.IsNumber()) {
                EXPECT_EQ(g.ToText(), w.ToText()) << where;
                continue;
            }
            ASSERT_TRUE(g.IsNumber()) << where;
            EXPECT_NEAR(g.ToNumber(), w.ToNumber(), 1e-9 * std::max(1.0, std::fabs(w.ToNumber())))
                << where;
        }
        SetParamUnit(project(), c.description, before);
    }
}

}  // namespace
