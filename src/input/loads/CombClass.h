#pragma once
// One load combination as the combination editor holds it: a column of "Combinations".
#include <string>
#include <vector>

namespace fundara {

struct CombClass {
    std::string Name;
    bool Enabled = false;
    // One entry per load case row, in the order of "LoadCases".
    std::vector<std::string> CaseNames;
    std::vector<bool> CaseIncluded;
    std::vector<std::string> CaseFactors;  // as typed or as read
    // The factor cells as read (the form Book::CellFormula gives), written back unchanged;
    // "" once the user typed the factor or for a factor the editor added.
    std::vector<std::string> ReadFactors;
    // The column's cells below the last case row, as read, written back unchanged.
    std::vector<std::string> Extra;
};

// `name`, off, every case excluded with the factor "1.0000".
CombClass NewCombination(const std::string& name, const std::vector<std::string>& caseNames);

}  // namespace fundara
