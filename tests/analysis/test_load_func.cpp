// Load assembly on the strip with nodes 0, 5, 10: case tables against statics, combinations
// against the factored sums of their cases, point loads by position, loads out of bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "ModelFixture.h"
#include "analysis/GeometryFunc.h"
#include "analysis/InputCheck.h"
#include "analysis/LoadFunc.h"
#include "analysis/ModelTables.h"
#include "workbook/common/Error.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

const double kX[] = {0, 5, 10};  // node positions

struct Point {
    const char* name;
    double Po, Mo, x;
};
struct Span {  // uniform (wa = wb), trapezoidal or pressure (line load = p x width 4)
    const char* name;
    double wa, wb, a, b;
};

// Where a point load at x acts: on a node within the share distance (0.0099 ft) of it.
double ActsAt(double x) {
    for (double node : kX)
        if (std::fabs(x - node) < 0.0099) return node;
    return x;
}

// Resultant force and moment about x = 0 (counterclockwise positive) of a case.
struct Resultant {
    double force = 0, moment = 0;
};

class Loads : public ModelTest {
protected:
    Loads() {
        BareModel({{"4", "4", "24", "10"}}, 5);
        SetParam("vCover", "3");
        SetParam("vDensity", "150");
        SetRows(
            "LoadCases",
            {{"Selfweight", "TRUE"}, {"A", "TRUE"}, {"B", "TRUE"}, {"C", "FALSE"}, {"D", "TRUE"}});
        // C1 active, C2 inactive, C3 active; per case: included flag and factor.
        SetCombinations(
            {{"C1",
              "TRUE",
              {{"TRUE", "1.4"}, {"TRUE", "1.2"}, {"TRUE", "1.6"}, {"TRUE", "1"}, {"FALSE", "1"}}},
             {"C2",
              "FALSE",
              {{"TRUE", "1"}, {"TRUE", "1"}, {"TRUE", "1"}, {"TRUE", "1"}, {"TRUE", "1"}}},
             {"C3",
              "TRUE",
              {{"TRUE", "0.9000"},
               {"FALSE", "1"},
               {"TRUE", "1.0000"},
               {"TRUE", "2"},
               {"FALSE", "1"}}}});
    }

    struct Combination {
        const char* name;
        const char* active;
        std::vector<std::pair<const char*, const char*>> cases;  // included, factor
    };
    void SetCombinations(std::initializer_list<Combination> combos) {
        Book& p = project();
        SelectSheet(p, "Combinations");
        ClearSheet(p, ClearKind::Contents);
        const char* names[] = {"Selfweight", "A", "B", "C", "D"};
        int i = 1;
        for (const Combination& c : combos) {
            p.SetCellEntry(1, i, c.name);
            p.SetCellEntry(2, i, c.active);
            for (std::size_t k = 1; k <= c.cases.size(); ++k) {
                const int r = 3 * static_cast<int>(k);
                p.SetCellEntry(r, i, names[k - 1]);
                p.SetCellEntry(r + 1, i, c.cases[k - 1].first);
                p.SetCellText(r + 2, i, c.cases[k - 1].second);  // factors are stored as text
            }
            ++i;
        }
    }

    void SetLoads(const std::vector<Point>& points, const std::vector<Span>& uniform,
                  const std::vector<Span>& trapezoids, const std::vector<Span>& pressures) {
        Book& p = project();
        auto fill = [&](const char* sheet, auto rows) {
            SelectSheet(p, sheet);
            ClearSheet(p, ClearKind::Contents);
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    p.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
        };
        std::vector<Row> rows;
        for (const Point& l : points) rows.push_back({l.name, "TRUE", N(l.Po), N(l.Mo), N(l.x)});
        fill("PointLoads", rows);
        rows.clear();
        for (const Span& l : uniform) rows.push_back({l.name, "TRUE", N(l.wa), N(l.a), N(l.b)});
        fill("UniformLoads", rows);
        rows.clear();
        for (const Span& l : trapezoids)
            rows.push_back({l.name, "TRUE", N(l.wa), N(l.wb), N(l.a), N(l.b)});
        fill("TrapezoidalLoads", rows);
        rows.clear();
        for (const Span& l : pressures) rows.push_back({l.name, "TRUE", N(l.wa), N(l.a), N(l.b)});
        fill("PressureLoads", rows);
        points_ = points;
        uniform_ = uniform;
        trapezoids_ = trapezoids;
        pressures_ = pressures;
    }

    void BuildModel() {
        BuildNodeCoordinates();
        BuildElementTable();
        BuildRestraints();
        BuildSprings();
        BuildNodeContactAreas();
    }

    // The resultant of a case from the load definitions: forces Po where they act (ActsAt),
    // clockwise moments Mo, distributed loads over [a + start offset, b - end offset].
    Resultant Expected(const std::string& name) {
        Resultant r;
        if (name == "Selfweight") {
            r.force += -1.2 * 10;  // 2 ft x 4 ft x 0.15 kip/ft³
            r.moment += -1.2 * 10 * 5;
        }
        for (const Point& l : points_)
            if (name == l.name) {
                r.force += l.Po;
                r.moment += l.Po * ActsAt(l.x) - l.Mo;
            }
        auto linear = [&](double wa, double wb, double a, double b) {
            a += LoadStartOffset();
            b -= LoadEndOffset();
            const double len = b - a;
            r.force += (wa + wb) / 2 * len;
            r.moment += wa * len * (a + len / 2) + (wb - wa) * len / 2 * (a + 2 * len / 3);
        };
        for (const Span& l : uniform_)
            if (name == l.name) linear(l.wa, l.wa, l.a, l.b);
        for (const Span& l : trapezoids_)
            if (name == l.name) linear(l.wa, l.wb, l.a, l.b);
        for (const Span& l : pressures_)
            if (name == l.name) linear(4 * l.wa, 4 * l.wa, l.a, l.b);
        return r;
    }

    // The resultant of a block of "Sheet3" or "Sheet5" (first column c).
    Resultant NodalResultant(const char* sheet, int c) {
        Resultant r;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Cell(sheet, i, c), 0) << "Fx";
            r.force += Cell(sheet, i, c + 1);
            r.moment += kX[i - 1] * Cell(sheet, i, c + 1) + Cell(sheet, i, c + 2);
        }
        return r;
    }

    // The block (rows x 3) of a sheet from column c.
    std::vector<double> Block(const char* sheet, int rows, int c) {
        std::vector<double> v;
        for (int r = 1; r <= rows; ++r)
            for (int j = 0; j < 3; ++j) v.push_back(Cell(sheet, r, c + j));
        return v;
    }

    // The standard set of loads of the tests below.
    void StandardLoads() {
        SetLoads({{"A", -10, 2, 2.5},
                  {"A", -4, 0, 5},
                  {"A", -3, 0, 5.00001},
                  {"B", -6, -1, 0},
                  {"B", -2, 0, 10},
                  {"B", -1, 0, 2.5},
                  {"C", -100, 0, 7},
                  {"D", -50, 0, 3}},
                 {{"A", -1, -1, 1, 8}, {"B", -2, -2, 6, 9}}, {{"B", -1, -3, 2, 9}},
                 {{"A", -0.5, -0.5, 0, 10}});
    }

    std::vector<Point> points_;
    std::vector<Span> uniform_, trapezoids_, pressures_;
};

void ExpectResultant(const Resultant& got, const Resultant& want, const std::string& what) {
    EXPECT_NEAR(got.force, want.force, 1e-9) << what << " force";
    EXPECT_NEAR(got.moment, want.moment, 1e-8) << what << " moment";
}

TEST_F(Loads, EveryCaseSumsToItsLoads) {
    StandardLoads();
    BuildModel();
    BuildLoadCases();
    EXPECT_FALSE(LoadOutOfBounds());
    EXPECT_TRUE(platform.prompter.shown.empty());
    // Loads are built where they are stored.
    EXPECT_EQ(LoadStartOffset(), 0);
    EXPECT_EQ(LoadEndOffset(), 0);
    const char* names[] = {"Selfweight", "A", "B"};
    for (int k = 1; k <= 3; ++k) {
        ExpectResultant(NodalResultant(kCaseNodalSheet, LoadColumn(k)), Expected(names[k - 1]),
                        names[k - 1]);
        EXPECT_NE(Cell(kCaseNodalSheet, 1, LoadColumn(k) + 1), 0);
    }
    // The inactive case C and the case D of no active combination keep zero columns.
    for (int c = 10; c <= 15; ++c)
        for (int r = 1; r <= 3; ++r) {
            EXPECT_TRUE(Value(kCaseNodalSheet, r, c).IsNumber());
            EXPECT_EQ(Cell(kCaseNodalSheet, r, c), 0);
        }
    // Element actions: the case's loads less its point loads at nodes (0, 5, 5.00001, 10).
    struct Nodal {
        int k;
        double force;
    };
    for (const Nodal& n : {Nodal{2, -4 - 3}, Nodal{3, -6 - 2}}) {
        double f = 0;
        for (int r = 1; r <= 4; ++r) f += Cell(kCaseEndSheet, r, LoadColumn(n.k) + 1);
        EXPECT_NEAR(f, Expected(names[n.k - 1]).force - n.force, 1e-9) << names[n.k - 1];
    }
    // Element 1 of case B carries the trapezoid's part from a = 2 (plus the offset) to 5 and
    // the point load -1 at 2.5.
    const double a = 2 + LoadStartOffset(), b = 9 - LoadEndOffset();
    const double w5 = -1 + (-3 - -1) * (5 - a) / (b - a);
    EXPECT_NEAR(Cell(kCaseEndSheet, 1, 8) + Cell(kCaseEndSheet, 2, 8), (-1 + w5) / 2 * (5 - a) - 1,
                1e-12);
}

TEST_F(Loads, PointLoadsByPosition) {
    StandardLoads();
    BuildModel();
    BuildLoadCases();
    // Rows in the order met: case A at 2.5, 5 (5.00001 shares it), case B at 0 and 10, and
    // B at 2.5 in the row of A's load there.
    ASSERT_EQ(PointLoadPositions(), 4);
    const double want[4][4] = {{2.5, 0, -10, -1}, {5, 0, -7, 0}, {0, 0, 0, -6}, {10, 0, 0, -2}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(Cell(kCasePointSheet, r, c), want[r - 1][c - 1]) << r << "," << c;
    EXPECT_TRUE(Value(kCasePointSheet, 5, 1).IsBlank());

    BuildCombinations(true);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(Cell(kCombPointSheet, r, 1), want[r - 1][0]);
        EXPECT_NEAR(Cell(kCombPointSheet, r, 2), 1.2 * want[r - 1][2] + 1.6 * want[r - 1][3],
                    1e-12);
        EXPECT_TRUE(Value(kCombPointSheet, r, 3).IsBlank()) << "inactive combination";
        EXPECT_NEAR(Cell(kCombPointSheet, r, 4), 1.0 * want[r - 1][3], 1e-12);
    }
    // The unfactored build starts again from empty tables.
    BuildLoadCases();
    BuildCombinations(false);
    for (int r = 1; r <= 4; ++r)
        EXPECT_NEAR(Cell(kCombPointSheet, r, 2), want[r - 1][2] + want[r - 1][3], 1e-12);
}

TEST_F(Loads, CombinationsAreFactoredSumsOfTheirCases) {
    StandardLoads();
    BuildModel();
    BuildLoadCases();
    ASSERT_TRUE(HasActiveCombination());
    BuildCombinations(true);
    struct Want {
        int combination;
        std::map<int, double> factors;  // case -> factor
    };
    auto check = [&](const std::vector<Want>& wants, const std::string& what) {
        for (const Want& w : wants) {
            for (const char* pair : {"35", "46"}) {
                const char* caseSheet = pair[0] == '3' ? kCaseNodalSheet : kCaseEndSheet;
                const char* comboSheet = pair[0] == '3' ? kCombNodalSheet : kCombEndSheet;
                const int rows = pair[0] == '3' ? 3 : 4;
                std::vector<double> sum(static_cast<std::size_t>(rows * 3), 0.0);
                for (const auto& [k, f] : w.factors) {
                    const auto b = Block(caseSheet, rows, LoadColumn(k));
                    for (std::size_t j = 0; j < sum.size(); ++j) sum[j] += f * b[j];
                }
                const auto got = Block(comboSheet, rows, LoadColumn(w.combination));
                for (std::size_t j = 0; j < sum.size(); ++j)
                    EXPECT_NEAR(got[j], sum[j], 1e-12)
                        << what << " " << comboSheet << " C" << w.combination << " " << j;
            }
        }
    };
    // C1: 1.4 SW + 1.2 A + 1.6 B (C is inactive); C2 inactive: zero; C3: 0.9 SW + 1.0 B.
    check({{1, {{1, 1.4}, {2, 1.2}, {3, 1.6}}}, {2, {}}, {3, {{1, 0.9}, {3, 1.0}}}}, "factored");
    ExpectResultant(
        NodalResultant(kCombNodalSheet, 1),
        {1.4 * Expected("Selfweight").force + 1.2 * Expected("A").force + 1.6 * Expected("B").force,
         1.4 * Expected("Selfweight").moment + 1.2 * Expected("A").moment +
             1.6 * Expected("B").moment},
        "C1");
    for (double v : Block(kCombNodalSheet, 3, 4)) EXPECT_EQ(v, 0);
    for (double v : Block(kCombEndSheet, 4, 4)) EXPECT_EQ(v, 0);

    BuildLoadCases();
    BuildCombinations(false);
    check({{1, {{1, 1}, {2, 1}, {3, 1}}}, {2, {}}, {3, {{1, 1}, {3, 1}}}}, "unfactored");

    EXPECT_EQ(CountCombinations(), 3);
    EXPECT_EQ(CountActiveCombinations(), 2);
    EXPECT_EQ(CountActiveRows("PointLoads"), 8);
    EXPECT_EQ(project().SheetName(project().CurrentSheet()), "PointLoads");
}

TEST_F(Loads, ActiveCombinationNeedsAnActiveCase) {
    StandardLoads();
    BuildModel();
    // Active combinations that include only the inactive case C or no case.
    SetCombinations(
        {{"C1",
          "TRUE",
          {{"FALSE", "1"}, {"FALSE", "1"}, {"FALSE", "1"}, {"TRUE", "1"}, {"FALSE", "1"}}},
         {"C2",
          "FALSE",
          {{"TRUE", "1"}, {"TRUE", "1"}, {"TRUE", "1"}, {"TRUE", "1"}, {"TRUE", "1"}}}});
    BuildLoadCases();
    EXPECT_FALSE(HasActiveCombination());
    for (double v : Block(kCaseNodalSheet, 3, 1)) EXPECT_EQ(v, 0);
    SetCombinations(
        {{"C1",
          "TRUE",
          {{"FALSE", "1"}, {"FALSE", "1"}, {"FALSE", "1"}, {"TRUE", "1"}, {"TRUE", "1"}}}});
    BuildLoadCases();
    EXPECT_TRUE(HasActiveCombination());
}

TEST_F(Loads, LoadsOutOfBoundsAreReportedOneByOne) {
    SetLoads({{"A", -5, 0, 12}, {"A", -4, 0, 5}}, {{"A", -1, -1, 8, 12}}, {{"B", -1, -2, -1, 3}},
             {{"B", -0.5, -0.5, 0, 10}});
    BuildModel();
    BuildLoadCases();
    EXPECT_TRUE(LoadOutOfBounds());
    ASSERT_EQ(platform.prompter.shown.size(), 3u);
    EXPECT_EQ(platform.prompter.shown[0].text, "You have a Point Load out of bounds.");
    EXPECT_EQ(platform.prompter.shown[1].text, "You have a Uniform Load out of bounds.");
    EXPECT_EQ(platform.prompter.shown[2].text,
              "You have a Uniform Load out of bounds.");  // the trapezoid
    for (const auto& m : platform.prompter.shown) {
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.title, "Fundara");
    }
    // The other loads are still built.
    EXPECT_NEAR(NodalResultant(kCaseNodalSheet, 4).force, -4, 1e-12);
    EXPECT_NEAR(NodalResultant(kCaseNodalSheet, 7).force,
                -0.5 * 4 * (10 - LoadStartOffset() - LoadEndOffset()), 1e-12);
    EXPECT_EQ(Cell(kCasePointSheet, 1, 1), 12);  // the position is recorded all the same

    // The next build starts clean.
    SetLoads({{"A", -4, 0, 5}}, {}, {}, {});
    platform.prompter.shown.clear();
    BuildLoadCases();
    EXPECT_FALSE(LoadOutOfBounds());
    EXPECT_TRUE(platform.prompter.shown.empty());
}

// A trapezoid's equivalent nodal loads sum to its resultant and its moment whatever its two
// intensities: near zero, subnormal, tiny, large, of opposite signs or equal. The spans cross
// node 5, lie inside element 2, start on node 5 and end on the rururur's end, start at 0.
TEST_F(Loads, TrapezoidsOfAnyIntensitiesSumToTheirResultant) {
    BuildModel();
    struct Intensities {
        double wa, wb;
    };
    const Intensities table[] = {
        {0, -3},         {1e-310, -3},     {-1e-320, -3},     {1e-320, -3},
        {-3, 1e-310},    {-3, -1e-320},    {1e-300, -3},      {-1e-300, -1e10},
        {-1e10, 1e-300}, {-2, -3},         {2, -3},           {-2.5, -2.5},
        {1e150, -1e150}, {-1e150, -1e150}, {1e-320, -1e-320}, {-1e-200, 1e150}};
    const double spans[][2] = {{1, 8}, {6, 9}, {5, 10}, {0, 2.5}};
    for (const Intensities& w : table) {
        SCOPED_TRACE(N(w.wa) + " to " + N(w.wb));
        std::vector<Span> loads;
        for (const auto& span : spans) loads.push_back({"A", w.wa, w.wb, span[0], span[1]});
        SetLoads({}, {}, loads, {});
        BuildLoadCases();
        ASSERT_FALSE(LoadOutOfBounds());
        for (double v : Block(kCaseNodalSheet, 3, LoadColumn(2))) ASSERT_TRUE(std::isfinite(v));
        // Closed form: (wa + wb) len / 2 at the trapezoid's centroid.
        Resultant want;
        for (const auto& span : spans) {
            const double a = span[0], len = span[1] - span[0];
            want.force += (w.wa + w.wb) / 2 * len;
            want.moment += w.wa * len * (a + len / 2) + (w.wb - w.wa) * len / 2 * (a + 2 * len / 3);
        }
        const Resultant got = NodalResultant(kCaseNodalSheet, LoadColumn(2));
        const double scale = std::max(std::fabs(w.wa), std::fabs(w.wb)) * 25;
        EXPECT_NEAR(got.force, want.force, std::max(1e-12 * scale, 1e-300));
        EXPECT_NEAR(got.moment, want.moment, std::max(1e-12 * scale * 10, 1e-300));
    }
}

// A load end the input check reads as the rururur's end (it compares in single precision)
// lies on its end node: not out of bounds, with its whole resultant. A load end beyond it is
// out of bounds.
TEST_F(Loads, LoadsEndingOnTheRurururEndWithinRounding) {
    const double end = 10.0000003;
    SetLoads({}, {{"A", -1, -1, 0, end}}, {{"B", -1, -3, 1, end}}, {{"A", -0.5, -0.5, 5, end}});
    ClearRows("Columns");
    if (auto f = FirstInputFault(project())) ADD_FAILURE() << InputFaultText(*f);
    BuildModel();
    BuildLoadCases();
    EXPECT_FALSE(LoadOutOfBounds());
    EXPECT_TRUE(platform.prompter.shown.empty());
    EXPECT_NEAR(NodalResultant(kCaseNodalSheet, LoadColumn(2)).force, -10 - 0.5 * 4 * 5, 1e-12);
    EXPECT_NEAR(NodalResultant(kCaseNodalSheet, LoadColumn(3)).force, -2 * 9, 1e-12);

    SetLoads({}, {{"A", -1, -1, 0, 10.001}}, {}, {});
    BuildLoadCases();
    EXPECT_TRUE(LoadOutOfBounds());
}

double Zero() { return 0; }

TEST_F(Loads, DistributedLoadsEndingExactlyAtNodes) {
    SetLoadOffsetSource(&Zero);
    SetLoads({}, {{"A", -2, -2, 0, 5}, {"A", -1, -1, 5, 10}},
             {{"B", -1, -3, 1, 5}, {"B", -2, 0, 5, 10}}, {{"B", -0.5, -0.5, 5, 10}});
    BuildModel();
    BuildLoadCases();
    EXPECT_EQ(LoadStartOffset(), 0);
    EXPECT_EQ(LoadEndOffset(), 0);
    EXPECT_FALSE(LoadOutOfBounds());
    for (int k : {2, 3}) {
        for (double v : Block(kCaseNodalSheet, 3, LoadColumn(k))) EXPECT_TRUE(std::isfinite(v));
        for (double v : Block(kCaseEndSheet, 4, LoadColumn(k))) EXPECT_TRUE(std::isfinite(v));
        ExpectResultant(NodalResultant(kCaseNodalSheet, LoadColumn(k)),
                        Expected(k == 2 ? "A" : "B"), "case " + std::to_string(k));
    }
    // The load on [0, 5] stays on element 1: closed form wL/2, wL²/12 at its ends.
    EXPECT_NEAR(Cell(kCaseEndSheet, 1, 5), -5, 1e-12);
    EXPECT_NEAR(Cell(kCaseEndSheet, 1, 6), -2 * 25 / 12.0, 1e-12);
}

// The self weight goes to the case its name names as the editors compare names (the input
// check refuses a second case of that name); no other case gets it.
TEST_F(Loads, SelfWeightForTheCaseNamedSelfweight) {
    StandardLoads();
    BuildModel();
    BuildLoadCases();
    const std::vector<double> named = Block(kCaseNodalSheet, 3, 1);
    ASSERT_NE(named[1], 0);
    Book& p = project();
    for (const char* name : {" selfweight ", "SELFWEIGHT", "Self weight"}) {
        SCOPED_TRACE(name);
        SelectSheet(p, "LoadCases");
        p.SetCellText(1, 1, name);
        BuildLoadCases();
        const std::vector<double> built = Block(kCaseNodalSheet, 3, 1);
        if (std::string(name) == "Self weight")
            for (double v : built) EXPECT_EQ(v, 0);
        else
            EXPECT_EQ(built, named);
    }
}

TEST_F(Loads, FaultyInputFailsTheBuild) {
    StandardLoads();
    BuildModel();
    SetLoads({}, {}, {{"A", -1, -2, 3, 3}}, {});  // a trapezoid of no length
    EXPECT_THROW(BuildLoadCases(), FundaraError);

    SetLoads({}, {}, {}, {});
    Book& p = project();
    SelectSheet(p, "LoadCases");
    p.SetCellEntry(2, 2, "perhaps");  // a flag that is no logical value
    EXPECT_THROW(BuildLoadCases(), FundaraError);

    // An included flag of C3 that is no logical value: C1 is summed and C3 holds the cases
    // before the faulty one (self weight times 0.9), then the build fails.
    SelectSheet(p, "LoadCases");
    p.SetCellEntry(2, 2, "TRUE");
    StandardLoads();
    BuildLoadCases();
    SelectSheet(p, "Combinations");
    p.SetCellEntry(3 * 3 + 1, 3, "perhaps");
    EXPECT_THROW(BuildCombinations(true), FundaraError);
    const std::vector<double> c1 = Block(kCombNodalSheet, 3, LoadColumn(1));
    EXPECT_NE(c1[1], 0);
    const std::vector<double> self = Block(kCaseNodalSheet, 3, LoadColumn(1));
    const std::vector<double> c3 = Block(kCombNodalSheet, 3, LoadColumn(3));
    ASSERT_EQ(c3.size(), self.size());
    for (std::size_t j = 0; j < c3.size(); ++j) EXPECT_EQ(c3[j], 0.9 * self[j]) << j;
}

double FixedOffset() { return 3e-5; }

TEST_F(Loads, UnitFactorsOfEveryLoadColumn) {
    SetLoadOffsetSource(&FixedOffset);
    StandardLoads();
    BuildModel();
    auto tables = [&] {
        BuildLoadCases();
        EXPECT_FALSE(LoadOutOfBounds());
        std::vector<double> v = Block(kCaseNodalSheet, 3, 1);
        for (int c = 4; c <= 13; c += 3)
            for (double x : Block(kCaseNodalSheet, 3, c)) v.push_back(x);
        for (int c = 1; c <= 13; c += 3)
            for (double x : Block(kCaseEndSheet, 4, c)) v.push_back(x);
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 6; ++c) v.push_back(Cell(kCasePointSheet, r, c));
        return v;
    };
    const std::vector<double> want = tables();

    // One unit changed at a time and the stored values converted by hand: the load tables must
    // not change.
    struct Case {
        const char* description;
        const char* unit;
        const char* sheet;
        std::vector<int> cols;
        double scale;
    };
    const Case cases[] = {
        {"Point Load (Po)", "lb", "PointLoads", {3}, 1000},
        {"Point Moment (Mo)", "kip-in", "PointLoads", {4}, 12},
        {"Point Load Location (Xo)", "in", "PointLoads", {5}, 12},
        {"Uniform Load (Wo)", "lb/ft", "UniformLoads", {3}, 1000},
        {"Uniform Load Distance (a & b)", "in", "UniformLoads", {4, 5}, 12},
        {"Trapezoidal Load (Wa & Wb)", "kip/in", "TrapezoidalLoads", {3, 4}, 1.0 / 12},
        {"Trapezoidal Load Distance (a & b)", "in", "TrapezoidalLoads", {5, 6}, 12},
        {"Uniform Pressure (Pa)", "lb/ft²", "PressureLoads", {3}, 1000},
        {"Uniform Pressure Distance (a & b)", "in", "PressureLoads", {4, 5}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        StandardLoads();
        const std::string before = GetParamUnit(project(), c.description);
        SetParamUnit(project(), c.description, c.unit);
        Book& p = project();
        ASSERT_TRUE(SelectSheet(p, c.sheet));
        for (int r = 1; r <= p.LastUsedRow(); ++r)
            for (int col : c.cols) p.SetCellNumber(r, col, p.CellNumber(r, col) * c.scale);
        const std::vector<double> got = tables();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i]))) << i;
        SetParamUnit(project(), c.description, before);
    }
}

}  // namespace
