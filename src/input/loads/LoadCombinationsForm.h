#pragma once
// The combination editor ("Combination Editor") without its window: every combination of
// "Combinations" read into a list, edited field by field, checked and written back whole. What
// the user does not touch is written back as it was read.
#include <string>
#include <vector>

#include "input/loads/CombClass.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct LoadCombinationsForm {
    // A row of the case area: a load case of "LoadCases".
    struct CaseRow {
        std::string caption;
        bool enabled = false;  // the case is active
    };

    struct State {
        std::vector<CaseRow> Cases;       // the case rows, in the order of "LoadCases"
        std::vector<CombClass> CombList;  // combination i at position i - 1
        int CurrentIndex = 0;             // the combination shown, from 1; 0 when none is
    };

    // The case rows and the combinations; the first combination shown.
    static State Load(Book& project);
    // The first fault of the list: a blank name, a name repeated (case ignored), a factor
    // not greater than 0 as the run reads it (StoredTextNumber); `record` is the combination
    // to show.
    static FormCheck Validate(const State& s);
    // Writes the list (SaveList) in one change group.
    static void Store(Book& project, const State& s);

    // The edits of the combination shown (nothing when none is shown).
    static void Rename(State& s, const std::string& typed);
    static void SetEnabled(State& s, bool enabled);
    static void SetIncluded(State& s, int k, bool included);           // k from 1
    static void SetFactor(State& s, int k, const std::string& typed);  // k from 1

    // Appends NewCombination(name) and makes it current; a name equal to a listed one (case
    // counts) is refused. name is not empty.
    static FormCheck Add(State& s, const std::string& name);
    // Removes the combination shown; nameText is the name field's text. Refused with the
    // name field empty (or nothing shown) and when it is the only one.
    static FormCheck Remove(State& s, const std::string& nameText);

    // The combinations of "Combinations" as the run reads them (CombinationTable: its wholly
    // blank rows and columns passed over), one per non-blank name, each with one entry per
    // case name (a column with fewer triplets is padded as NewCombination pads; the cells
    // below the last case row are kept as they are). A factor reads as its number, not as its
    // format shows it.
    static std::vector<CombClass> BuildList(Book& project,
                                            const std::vector<std::string>& caseNames);
    // Clears "Combinations" and writes the list into it, combination i in column i, triplet k in
    // rows 3k..3k+2: no gaps are left.
    static void SaveList(Book& project, const std::vector<CombClass>& list);
};

// How a factor is shown: a number (StoredTextNumber) with four decimals, another text as it is.
std::string FactorDisplay(const std::string& factor);

}  // namespace fundara
