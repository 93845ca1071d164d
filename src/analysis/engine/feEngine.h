#pragma once
// The plane-frame finite-element engine: nodes with three degrees of freedom (x, y, rotation),
// two-node frame elements, nodal springs, prescribed displacements and nodal loads; one solved
// analysis per load vector, with the release of soil springs in tension. Input and output are
// text tables (fields separated by TAB, rows ended by CR). The engine works in whatever
// consistent units it is given and shows nothing itself except the notices of the tension
// loop (SpringNotices) and the diagnostic ShowData.
//
// Calling order: StartEngine; ModulusOfElasticity, MemberType, GenerateSprings, AllowTension;
// Nodes, Elements, Areas, Inertias, Restraints, Springs, pjArea; RelabelNodes, CalcBandWidth,
// CalcGeometryProp, CalcAllELStiff (once); then per analysis NodalForces, ElementEqForces,
// CalcStiffMatrix, SolveEquations, WriteDisplacements, WriteElementForces, WriteReactions,
// WritePressures; then Error and the queries.
//
// Result tables are kept as numbers and formed into text when a query asks for them.
//
// Operations marked guarded do nothing while the error flag is set. The error flag reports a
// failed solution (or StopEngine); every other failure throws FundaraError to the caller.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/engine/feArrays.h"
#include "analysis/engine/feStringFunc.h"

namespace fundara {

// A result table as numbers: rows x cols fields row by row, each the number its text reads
// (NumTextValue). A field whose text reads as no number (the single blank that starts the
// second row of an element's member forces, a value that is not finite) reads 0 in values and
// is listed in texts with its index and text.
struct NumberTable {
    int rows = 0, cols = 0;
    std::vector<double> values;
    std::vector<std::pair<std::size_t, std::string>> texts;
};

class feEngine {
public:
    feEngine();
    ~feEngine();
    feEngine(const feEngine&) = delete;
    feEngine& operator=(const feEngine&) = delete;

    // Preparation and solution (guarded).
    void RelabelNodes();      // renumbers the nodes for a smaller band width
    void CalcBandWidth();     // band quantities from the element table
    void CalcGeometryProp();  // member type rules, element lengths and direction cosines
    void CalcAllELStiff();    // element stiffness matrices; exactly once per engine
    void CalcStiffMatrix();   // fresh displacements and loads for the next solution
    // Solution pass, repeated while springs are released in tension. The band of each set of
    // released springs is eliminated once per model and reused by every later solution that
    // meets the same set; a second call without CalcStiffMatrix sets the error flag.
    void SolveEquations();

    // Result tables of the current analysis, appended to the result lists (guarded).
    void WriteDisplacements(bool withLabels);
    void WriteElementForces();
    void WriteReactions(bool withLabels);
    void WritePressures(bool withLabels);

    void ShowData();  // diagnostic message box of the model size and band quantities

    void StartEngine();  // clears the error flag and the analysis counter
    void StopEngine();   // sets the error flag

    // Input (guarded, except GenerateSprings and AllowTension).
    void MemberType(const std::string& type);  // "AXIAL", "TRUSS", "BEAM" or frame
    void ModulusOfElasticity(double e);
    void Elements(const std::string& text);  // label, node i, node j
    void Areas(const std::string& text);     // one per element
    void Inertias(const std::string& text);  // one per element
    void Nodes(const std::string& text);     // label, X, Y
    std::string NodeProperties() const;      // label, X, Y, restraints, kx, ky, kr
    void GenerateSprings(bool on);
    void AllowTension(bool on);
    void Restraints(const std::string& text);   // words per node: a number prescribes, else free
    void Springs(const std::string& text);      // kx, ky, kr per node
    void pjArea(const std::string& text);       // soil contact area per node
    void NodalForces(const std::string& text);  // Fx, Fy, Mz per node; opens an analysis
    void ElementEqForces(const std::string& text);  // Fx, Fy, Mz at end i and end j per element
    // The same two tables as numbers, as their texts would read.
    void NodalForces(feStringFunc::Matrix<double> values);
    void ElementEqForces(feStringFunc::Matrix<double> values);

    // Queries (not guarded). Indexes of analyses are 1-based.
    std::int16_t TranslateNode(std::int16_t internalNumber) const;
    std::int16_t PosNode(std::int16_t internalNumber) const;
    std::int32_t GetNumOfAnalysis() const;
    // Whether analysis i stopped unstable: what its released springs left no longer holds the
    // strip (or its elimination became singular), its results those of the last solution,
    // which still held the springs just released.
    bool IsUnstable(std::int32_t i) const;
    std::int32_t GetNumOfNodes() const;
    std::int32_t GetNumOfElements() const;
    std::string Pressures(std::int32_t i) const;
    std::string Reactions(std::int32_t i) const;
    std::string GetSummary(std::int32_t i) const;
    double GetStabilityRatio(std::int32_t i) const;
    std::string Displacements(std::int32_t i) const;
    std::string MemberForces(std::int32_t i) const;
    std::string GetX() const;
    std::string GetYDisp(std::int32_t i) const;
    std::string GetFY(std::int32_t i) const;
    std::string GetMZ(std::int32_t i) const;
    std::string GetMz2(std::int32_t i) const;
    std::string GetVx(std::int32_t i) const;
    std::string GetX2() const;
    // The same tables as numbers, into a caller's table (its memory reused).
    void Displacements(std::int32_t i, NumberTable& out) const;
    void MemberForces(std::int32_t i, NumberTable& out) const;
    void Reactions(std::int32_t i, NumberTable& out) const;
    void Pressures(std::int32_t i, NumberTable& out) const;
    void GetX(NumberTable& out) const;
    void GetYDisp(std::int32_t i, NumberTable& out) const;
    void GetFY(std::int32_t i, NumberTable& out) const;
    void GetMZ(std::int32_t i, NumberTable& out) const;
    void GetX2(NumberTable& out) const;
    void GetMz2(std::int32_t i, NumberTable& out) const;
    void GetVx(std::int32_t i, NumberTable& out) const;
    // The end moments of analysis i as computed, not read back from a text: F3 and F6 of every
    // element in row order, into a caller's vector (its memory reused).
    void EndMoments(std::int32_t i, std::vector<double>& out) const;

    bool Error() const;
    void
    ClearResultTables();  // empties the displacement, member-force, reaction and pressure lists

private:
    struct NodeRecord {
        std::int32_t label = 0;
        double X = 0, Y = 0;
        std::string restraintX, restraintY, restraintR;
        double kx = 0, ky = 0, kr = 0;
        double Fx = 0, Fy = 0, Mz = 0;
        double area = 0;
        double Rx = 0, Ry = 0, RMz = 0;
        double pressure = 0;
    };
    struct ElementRecord {
        std::int32_t label = 0, nodeI = 0, nodeJ = 0;
        double A = 0, I = 0;
        double dx = 0, dy = 0, L = 0, cx = 0, cy = 0;
    };
    struct ElementStiffness {
        std::int16_t label = 0;
        std::array<std::array<double, 6>, 6> k{};
        std::array<std::int32_t, 6> g{};
        double cx = 0, cy = 0;
    };
    // The equations of the nodes, derived once per model version: the first equation of every
    // node position and the prescribed displacements (restraint words parsed once).
    struct NodeEquations {
        Array1<std::int32_t> firstDof;  // per node position: 3p - 2
        struct Prescribed {
            std::int32_t t;  // equation
            double v;        // prescribed value
        };
        std::vector<Prescribed> prescribed;  // in node position order, x before y before rotation
        bool distinct = true;                // no two node positions share an internal number
    };
    // The band of one set of released springs with springs, small diagonals, prescribed
    // displacements and elimination applied; the loads of every analysis that meets the same
    // set are reduced and substituted on it.
    struct Factor {
        Array1<std::int16_t> released;  // the set
        bool failed = false;            // a singular pivot: every solution on it fails
        // Per prescribed displacement, in order: K(t, t), then for m = 2 .. NB the entries
        // K(t, t + m - 1) and K(t - m + 1, t) as they were when it was applied.
        std::vector<double> bcCoefficients;
        // The eliminated band: the pivots, and of every row r the entries right of the
        // diagonal that are not 0, in column order: K(r, r + offset[k]) = value[k] for k from
        // rowStart(r) to rowStart(r + 1) - 1. Zero entries would only add or subtract 0.
        Array1<double> pivot;
        Array1<std::int32_t> rowStart;  // 1 .. N + 1
        std::vector<std::int32_t> offset;
        std::vector<double> value;
        std::uint64_t lastUse = 0;
    };
    // The numbers a write operation keeps; its text is formed when a query asks for it.
    struct NodeLayout {  // per node position, as written
        Array1<std::int32_t> label;
        Array1<double> X, area;
    };
    struct ElementLayout {  // per element row, as written
        Array1<std::int32_t> label, nodeI, nodeJ;
        Array1<double> xi, xj;
    };
    struct ResultBlock {
        std::shared_ptr<const NodeLayout> nodes;
        std::shared_ptr<const ElementLayout> elements;
        std::vector<double>
            values;         // Dx, Dy, Rz or Rx, Ry, Mz per node; F1..F6 per element; Ry per node
        double lastF6 = 0;  // last line of the node moments
    };
    struct ResultEntry {
        std::shared_ptr<const ResultBlock> block;
        bool withLabels = true;
    };
    enum ResultList {
        kDisplacements,
        kVerticalDisplacements,
        kMemberForces,
        kEndPositions,
        kEndShears,
        kEndMoments,
        kDesignShears,
        kNodeMoments,
        kReactions,
        kPressures,
        kResultListCount
    };

    // Solution pass: springs, loads and prescribed displacements, elimination, substitution.
    void SolutionPass();
    // The factor of a set of released springs; a new one has the current loads applied and
    // reduced (reduced = true).
    const Factor& FactorFor(const Array1<std::int16_t>& released, bool& reduced);
    void BuildFactor(Factor& f);
    void ApplyLoads(const Factor& f);
    void ReduceLoads(const Factor& f);
    bool BackSubstitute(const Factor& f);
    // True when at least one spring was released; shows the notices of the tension loop.
    bool ReleaseSpringsInTension(bool& unstable);
    bool HeldAfterRelease();  // the stability test after a release
    void MarkUnstable();      // the current analysis stopped unstable; its notice

    // Equation t (1..3) of internal node number p: 3p - 3 + t, computed as a 16-bit integer.
    static std::int32_t Dof(std::int32_t p, int t);

    // Derived data is stale: always the factors and layouts, and the assembled band and the
    // node equations when the change reaches them.
    enum Change { kOther = 0, kBand = 1, kEquations = 2 };
    void ModelChanged(int change = kOther);
    void RebuildIndexes();
    std::int32_t PositionOfLabel(std::int32_t label) const;  // 1-based, 0 when none
    std::int32_t PositionOfInternal(std::int32_t q) const;   // 1-based, 0 when none
    const BandMatrix& BareBand();                 // element stiffnesses assembled (CalcStiffMatrix)
    const NodeEquations& CurrentNodeEquations();  // checks every node's equations
    const Array1<std::int32_t>& StoreRows();      // store entry of every element row
    const std::array<double, 6>& EndForces(std::int32_t row);  // K u of an element row, global axes
    std::shared_ptr<const NodeLayout> CurrentNodeLayout();
    std::shared_ptr<const ElementLayout> CurrentElementLayout();
    const ResultEntry& Entry(ResultList list, std::int32_t i) const;
    template <typename Sink>
    void Emit(ResultList list, std::int32_t i, Sink& out) const;
    std::string Text(ResultList list, std::int32_t i) const;
    void Numbers(ResultList list, std::int32_t i, NumberTable& out) const;

    bool error_ = false;
    std::int32_t analysis_ = 0;
    bool generateSprings_ = false;
    bool allowTension_ = false;
    std::string memberType_;
    double E_ = 0;
    std::int32_t n_ = 0;
    std::int32_t m_ = 0;
    feStringFunc::Matrix<std::int16_t> elementTable_;  // label, node i, node j
    Array1<std::int16_t> internal_;                    // per node position
    Array1<std::int16_t> nodeLabels_;                  // per node position, never changed
    Array1<std::int16_t> released_;                    // per node position
    bool twoSupports_ = false;
    Array1<NodeRecord> nodes_;
    Array1<ElementRecord> elements_;
    Array1<ElementStiffness> store_;  // in the element row order of CalcAllELStiff
    std::int32_t NB_ = 0, Np_ = 0, JGF_ = 0, JGSM_ = 0, JEND_ = 0;
    feStringFunc::Matrix<double> eqForces_;
    std::vector<std::array<double, 5>> summaries_;  // per analysis
    std::vector<bool> unstable_;                    // per analysis
    std::array<std::vector<ResultEntry>, kResultListCount> lists_;
    // Node label and internal number -> first position, over the range from labelLo_ and
    // internalLo_ (0 when none).
    std::int32_t labelLo_ = 0, internalLo_ = 0;
    std::vector<std::int32_t> byLabel_, byInternal_;
    // End forces of the element last processed (the last node moment comes from them).
    std::array<double, 6> scratchForce_{};

    // Working state of the current analysis.
    Array1<double> X_, F_;                     // displacements and loads, 1..N
    std::int32_t workN_ = -1;                  // N when CalcStiffMatrix made them
    bool workFresh_ = false;                   // no solution on them yet
    Array1<std::array<double, 6>> endForces_;  // per element row, of the current solution
    bool endForcesValid_ = false;

    // Data derived from the model. modelVersion_ changes with every input and preparation
    // operation, bandVersion_ with those that change the assembled element stiffnesses,
    // equationsVersion_ with those that change the node equations.
    std::uint64_t modelVersion_ = 1, bandVersion_ = 1, equationsVersion_ = 1;
    std::uint64_t bareVersion_ = 0, nodeEqVersion_ = 0, storeRowsVersion_ = 0, factorsVersion_ = 0;
    std::uint64_t workBandVersion_ = 0;  // bandVersion_ when CalcStiffMatrix made X_ and F_
    std::unordered_map<std::int16_t, std::int32_t> storeIndex_;  // element label -> store entry
    Array1<std::int32_t> storeRows_;
    BandMatrix bare_;
    BandMatrix scratchBand_;         // the band with prescribed displacements applied
    std::vector<double> ring_;       // the NB rows of the band under elimination
    Array1<double> equationSpring_;  // the spring on every equation's diagonal
    std::size_t nonzeroHint_ = 0;    // entries kept by the last elimination
    NodeEquations nodeEq_;
    std::vector<std::unique_ptr<Factor>> factors_;  // least recently used dropped
    std::uint64_t useClock_ = 0;
    std::shared_ptr<const NodeLayout> nodeLayout_;
    std::shared_ptr<const ElementLayout> elementLayout_;
    std::uint64_t nodeLayoutVersion_ = 0, elementLayoutVersion_ = 0;
};

}  // namespace fundara
