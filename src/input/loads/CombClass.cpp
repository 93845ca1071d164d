/*
 * Builds a new combination whose included flags, factors and read factors each get one entry per
 * case name, so these vectors line up with CaseNames index by index.
 */
#include "input/loads/CombClass.h"

namespace fundara {

CombClass NewCombination(const std::string& name, const std::vector<std::string>& caseNames) {
    CombClass comb;
    comb.Name = name;
    comb.Enabled = false;
    comb.CaseNames = caseNames;
    comb.CaseIncluded.assign(caseNames.size(), false);
    comb.CaseFactors.assign(caseNames.size(), "1.0000");
    comb.ReadFactors.assign(caseNames.size(), std::string());
    return comb;
}

}  // namespace fundara
