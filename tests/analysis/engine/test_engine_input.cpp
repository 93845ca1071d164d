// Engine object, input operations, preparation and the error flag.
#include <gtest/gtest.h>

#include "EngineModels.h"
#include "analysis/engine/feEngine.h"
#include "support/ScriptedPlatform.h"
#include "workbook/common/Error.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// The lines of the ShowData box.
std::vector<std::string> ShowDataLines(feEngine& e) {
    ScopedPlatform p;
    e.ShowData();
    EXPECT_EQ(p.prompter.shown.size(), 1u);
    std::vector<std::string> lines;
    std::string line;
    for (char c : p.prompter.shown.at(0).text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    EXPECT_TRUE(line.empty());  // every line ends with LF
    return lines;
}

}  // namespace

TEST(EngineInput, BandQuantitiesAndShowData) {
    {  // two nodes, one element
        feEngine e;
        e.StartEngine();
        e.ModulusOfElasticity(518400);
        e.MemberType("BEAM");
        e.Nodes("1\t0\t0\r2\t5\t0\r");
        e.Elements("1\t1\t2\r");
        e.CalcBandWidth();
        const auto lines = ShowDataLines(e);
        const std::vector<std::string> want = {
            "Nodes      :2",  "Elements   :1",    "Band width :6",
            "Np         :6",  "JGF        :6",    "JGSM       :12",
            "JEND       :48", "Member Type:BEAM", "Elastic    :518400.00"};
        EXPECT_EQ(lines, want);
        ScopedPlatform p;
        e.ShowData();
        EXPECT_EQ(p.prompter.shown.at(0).buttons, MsgButtons::OK);
    }
    {  // nodes 1 and 10 at the ends of one element: w = 9
        feEngine e;
        std::string nodes;
        for (int k = 1; k <= 10; ++k)
            nodes += std::to_string(k) + "\t" + std::to_string(k) + "\t0\r";
        e.Nodes(nodes);
        e.Elements("1\t1\t10\r");
        e.CalcBandWidth();
        const auto lines = ShowDataLines(e);
        EXPECT_EQ(lines.at(2), "Band width :30");
        EXPECT_EQ(lines.at(3), "Np         :30");
        EXPECT_EQ(lines.at(6), "JEND       :960");
    }
}

TEST(EngineInput, ErrorFlagGuardsInput) {
    feEngine e;
    e.StartEngine();
    e.Nodes("1\t0\t0\r2\t5\t0\r");
    e.StopEngine();
    EXPECT_TRUE(e.Error());
    e.Nodes("1\t0\t0\r2\t5\t0\r3\t9\t0\r");
    EXPECT_EQ(e.GetNumOfNodes(), 2);
    e.NodalForces("0\t0\t0\r0\t0\t0\r");
    EXPECT_EQ(e.GetNumOfAnalysis(), 0);
    e.StartEngine();
    EXPECT_FALSE(e.Error());
    e.Nodes("1\t0\t0\r2\t5\t0\r3\t9\t0\r");
    EXPECT_EQ(e.GetNumOfNodes(), 3);
}

// StartEngine keeps the results; the analysis counter starts again from 1.
TEST(EngineInput, StartEngineKeepsResults) {
    Model m = Strip(10, 4, 518400, 1, 400, 4);
    m.loads[2][1] = -10;
    feEngine e;
    m.Load(e);
    EXPECT_EQ(e.GetNumOfAnalysis(), 0);
    m.Solve(e);
    m.Solve(e);
    e.NodalForces(Model::Rows3(m.loads));
    EXPECT_EQ(e.GetNumOfAnalysis(), 3);  // solved or not
    e.StartEngine();
    EXPECT_EQ(e.GetNumOfAnalysis(), 0);
    EXPECT_NO_THROW(e.Displacements(2));
    EXPECT_THROW(e.GetSummary(1), FundaraError);  // summaries go by the analysis counter
    m.Solve(e);
    EXPECT_EQ(e.GetNumOfAnalysis(), 1);
    EXPECT_NO_THROW(e.GetSummary(1));
    EXPECT_THROW(e.GetSummary(2), FundaraError);
    EXPECT_THROW(e.GetStabilityRatio(2), FundaraError);
    ExpectStatics(m, e, 3);
    EXPECT_NO_THROW(e.Displacements(3));  // the lists keep growing
}

TEST(EngineInput, LabelsAreSixteenBitIntegers) {
    {  // 3.6 is stored as 4, 2.5 as 2 (halves to even)
        feEngine e;
        e.MemberType("BEAM");
        e.ModulusOfElasticity(1000);
        e.Nodes("1\t0\t0\r2\t1\t0\r3\t2\t0\r4\t3\t0\r5\t4\t0\r");
        e.Elements("1\t1\t2\r2\t2.5\t3\r3\t3\t3.6\r4\t4\t5\r");
        e.Areas("0\r0\r0\r0\r");
        e.Inertias("1\r1\r1\r1\r");
        e.Restraints(
            "FALSE\t0\tFALSE\rFALSE\tFALSE\tFALSE\rFALSE\tFALSE\tFALSE\rFALSE\tFALSE\tFALSE\rFALSE"
            "\t0\tFALSE\r");
        e.Springs("0\t0\t0\r0\t0\t0\r0\t0\t0\r0\t0\t0\r0\t0\t0\r");
        e.pjArea("1\r1\r1\r1\r1\r");
        e.CalcBandWidth();
        e.CalcGeometryProp();
        e.CalcAllELStiff();
        e.NodalForces("0\t0\t0\r0\t0\t0\r0\t-1\t0\r0\t0\t0\r0\t0\t0\r");
        std::string eq;
        for (int r = 0; r < 8; ++r) eq += "0\t0\t0\r";
        e.ElementEqForces(eq);
        e.CalcStiffMatrix();
        e.SolveEquations();
        e.WriteElementForces();
        const auto rows = TableRows(e.MemberForces(1));
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(rows[2][1], "2");  // element 2 starts at node 2
        EXPECT_EQ(rows[5][1], "4");  // element 3 ends at node 4
    }
    {  // an element end out of range reads 0: no such node, a zero-length element
        feEngine e;
        e.MemberType("BEAM");
        e.Nodes("1\t0\t0\r2\t1\t0\r");
        e.Elements("1\t1\t40000\r");
        e.Areas("0\r");
        e.Inertias("1\r");
        EXPECT_THROW(e.CalcGeometryProp(), FundaraError);
    }
    {  // a node label out of range fails
        feEngine e;
        EXPECT_THROW(e.Nodes("40000\t0\t0\r"), FundaraError);
    }
}

TEST(EngineInput, ModelFailuresReachTheCaller) {
    Model m = Strip(10, 4, 518400, 1, 400, 4);
    {  // a second CalcAllELStiff meets its own labels
        feEngine e;
        m.Load(e);
        EXPECT_THROW(e.CalcAllELStiff(), FundaraError);
        EXPECT_FALSE(e.Error());
    }
    {  // duplicate element label
        feEngine e;
        e.MemberType("BEAM");
        e.Nodes(m.NodesText());
        e.Elements("1\t1\t2\r2\t2\t3\r2\t3\t4\r4\t4\t5\r");
        e.Areas(Model::Column1(m.A));
        e.Inertias(Model::Column1(m.I));
        e.CalcBandWidth();
        e.CalcGeometryProp();
        EXPECT_THROW(e.CalcAllELStiff(), FundaraError);
    }
    {  // an element whose two nodes coincide
        Model z = m;
        z.x[2] = z.x[1];
        feEngine e;
        EXPECT_THROW(z.Load(e), FundaraError);
    }
    {  // a per-node text with fewer rows than nodes
        feEngine e;
        e.Nodes(m.NodesText());
        EXPECT_THROW(e.Springs("0\t1\t0\r"), FundaraError);
        EXPECT_THROW(e.pjArea("1\r1\r"), FundaraError);
        EXPECT_FALSE(e.Error());
    }
}

// Restraint words: a number prescribes that degree of freedom, any other word leaves it free;
// member types in any case.
TEST(EngineInput, RestraintsAndMemberType) {
    Model m = Strip(10, 4, 518400, 1, 0, 4);
    m.type = "beam";
    m.A = {1, 1, 1, 1};         // dropped by "BEAM"
    m.y = {0, 0.5, 1, 0.5, 0};  // put on the x-axis by "BEAM"
    m.restraints[0] = {"0", "0", "FALSE"};
    m.restraints[4] = {"TRUE", "-0.01", "x"};
    m.loads[2] = {5, -10, 0};
    feEngine e;
    m.Load(e);
    m.Solve(e);
    ASSERT_FALSE(e.Error());
    const auto props = TableRows(e.NodeProperties());
    ASSERT_EQ(props.size(), 5u);
    EXPECT_EQ(props[1], (std::vector<std::string>{"2", "2.5", "0", "FALSE", "FALSE", "FALSE", "0",
                                                  "0", "0"}));
    EXPECT_EQ(props[4][3], "TRUE");
    EXPECT_EQ(props[4][4], "-0.01");
    const auto D = TableRows(e.Displacements(1));
    EXPECT_EQ(TableNumber(D[0][2]), 0);  // x prescribed 0
    EXPECT_EQ(TableNumber(D[4][3]), -0.01);
    EXPECT_EQ(TableNumber(D[2][2]), 5);  // no axial stiffness: Fx on a diagonal of 1.0
    ExpectStatics(m, e);
}

// Node counts up to 10,922 solve; one more fails where the degrees of freedom are numbered.
TEST(EngineInput, NodeCountLimit) {
    for (int count : {10921, 10922}) {
        Model m = Strip(count * 0.5, count, 518400, 1, 400, 4);
        m.loads[static_cast<std::size_t>(count / 2)][1] = -10;
        feEngine e;
        if (count + 1 <= 10922) {
            m.Load(e);
            m.Solve(e);
            EXPECT_FALSE(e.Error());
            EXPECT_EQ(e.GetNumOfNodes(), count + 1);
            ExpectStatics(m, e);
        } else {
            EXPECT_THROW(m.Load(e), FundaraError);
        }
    }
}

// A solution on a working array built for another model (the model grown after
// CalcStiffMatrix) reaches equations outside the array: the error flag, never a stray access.
TEST(EngineInput, StaleWorkingArraySetsErrorFlag) {
    feEngine e;
    e.StartEngine();
    e.ModulusOfElasticity(1000);
    e.MemberType("BEAM");
    e.Nodes("1\t0\t0\r2\t5\t0\r");
    e.Elements("1\t1\t2\r");
    e.Areas("0\r");
    e.Inertias("1\r");
    e.Restraints("FALSE\tFALSE\tFALSE\rFALSE\tFALSE\tFALSE\r");
    e.Springs("0\t10\t0\r0\t10\t0\r");
    e.RelabelNodes();
    e.CalcBandWidth();
    e.CalcGeometryProp();
    e.CalcAllELStiff();
    e.NodalForces("0\t0\t0\r0\t0\t1\r");
    e.ElementEqForces("0\t0\t0\r0\t0\t0\r");
    e.CalcStiffMatrix();
    e.SolveEquations();
    ASSERT_FALSE(e.Error());

    e.Nodes("1\t0\t0\r2\t5\t0\r3\t10\t0\r");
    e.Elements("1\t1\t2\r2\t2\t3\r");
    e.Restraints("FALSE\tFALSE\tFALSE\rFALSE\tFALSE\tFALSE\rFALSE\tFALSE\tFALSE\r");
    e.Springs("0\t10\t0\r0\t10\t0\r0\t10\t0\r");
    e.CalcBandWidth();
    e.NodalForces("0\t0\t0\r0\t0\t1\r0\t0\t0\r");
    e.SolveEquations();
    EXPECT_TRUE(e.Error());
}
