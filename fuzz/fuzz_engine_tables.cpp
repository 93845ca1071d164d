// The engine's text tables, in the calling order of an analysis run, through the solve and
// every result table and query. Oracle: the engine either runs, sets its error flag, or fails
// with FundaraError; nothing else escapes and nothing crashes.
//
// Input: fields separated by '|': member type | E | options ("G" generate springs, "T" allow
// tension, "L" tables with labels) | nodes | elements | areas | inertias | restraints | springs
// | contact areas | then per analysis (at most four): nodal forces | element end forces.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "analysis/engine/feEngine.h"
#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"

using namespace fundara;

namespace {

std::vector<std::string> Fields(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find('|', start);
        out.emplace_back(text.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

// Every query of every analysis, one past the last and 0 included: each gives a table or
// fails with FundaraError.
void QueryAll(const feEngine& e) {
    (void)e.Error();
    auto guarded = [](auto&& query) {
        try {
            query();
        } catch (const FundaraError&) {
        }
    };
    guarded([&] { (void)e.NodeProperties(); });
    guarded([&] { (void)e.GetX(); });
    guarded([&] { (void)e.GetX2(); });
    const std::int32_t nodes = e.GetNumOfNodes();
    (void)e.GetNumOfElements();
    for (std::int32_t k = 0; k <= nodes + 1 && k < 40; ++k) {
        guarded([&] { (void)e.TranslateNode(static_cast<std::int16_t>(k)); });
        guarded([&] { (void)e.PosNode(static_cast<std::int16_t>(k)); });
    }
    for (std::int32_t i = 0; i <= e.GetNumOfAnalysis() + 1; ++i) {
        guarded([&] { (void)e.Pressures(i); });
        guarded([&] { (void)e.Reactions(i); });
        guarded([&] { (void)e.GetSummary(i); });
        guarded([&] { (void)e.GetStabilityRatio(i); });
        guarded([&] { (void)e.Displacements(i); });
        guarded([&] { (void)e.MemberForces(i); });
        guarded([&] { (void)e.GetYDisp(i); });
        guarded([&] { (void)e.GetFY(i); });
        guarded([&] { (void)e.GetMZ(i); });
        guarded([&] { (void)e.GetMz2(i); });
        guarded([&] { (void)e.GetVx(i); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> f =
        Fields(std::string_view(reinterpret_cast<const char*>(data), size));
    f.resize(std::max<std::size_t>(f.size(), 10));
    const std::string& options = f[2];
    const bool labels = options.find('L') != std::string::npos;
    feEngine e;
    const char* stage = "";  // the call that failed, for FUZZ_TRACE=1
#define STEP(call) (stage = #call, e.call)
    try {
        STEP(StartEngine());
        STEP(ModulusOfElasticity(LeadingNumber(f[1])));
        STEP(MemberType(f[0]));
        STEP(GenerateSprings(options.find('G') != std::string::npos));
        STEP(AllowTension(options.find('T') != std::string::npos));
        STEP(Nodes(f[3]));
        STEP(Elements(f[4]));
        STEP(Areas(f[5]));
        STEP(Inertias(f[6]));
        STEP(Restraints(f[7]));
        STEP(Springs(f[8]));
        STEP(pjArea(f[9]));
        STEP(RelabelNodes());
        STEP(CalcBandWidth());
        STEP(CalcGeometryProp());
        STEP(CalcAllELStiff());
        for (std::size_t a = 10; a < f.size() && a < 18; a += 2) {
            STEP(NodalForces(f[a]));
            STEP(ElementEqForces(a + 1 < f.size() ? f[a + 1] : std::string()));
            STEP(CalcStiffMatrix());
            STEP(SolveEquations());
            STEP(WriteDisplacements(labels));
            STEP(WriteElementForces());
            STEP(WriteReactions(labels));
            STEP(WritePressures(labels));
        }
    } catch (const FundaraError& x) {
        if (std::getenv("FUZZ_TRACE")) std::fprintf(stderr, "%s failed: %s\n", stage, x.what());
    }
    if (std::getenv("FUZZ_TRACE"))
        std::fprintf(stderr, "error flag %d, %d analyses\n", e.Error(), e.GetNumOfAnalysis());
#undef STEP
    QueryAll(e);
    return 0;
}
