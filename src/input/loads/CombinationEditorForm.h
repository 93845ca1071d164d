#pragma once
// The combination editor without its window: every combination of "Combinations" read into a
// list, edited field by field, checked and written back whole. What the user does not touch
// is written back as it was read.
#include <string>
#include <vector>

#include "input/loads/CombClass.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

class CombinationEditorForm {
public:
    // A row of the case area: a load case of "LoadCases".
    struct CaseRow {
        std::string caption;
        bool enabled = false;  // the case is active
    };

    // Reads the case rows and the combinations.
    explicit CombinationEditorForm(Book& project);

    // The combinations of "Combinations", one per non-blank name of row 1, each with
    // one entry per case name (a column with fewer triplets is padded as NewCombination pads;
    // the cells below the last case row are kept as they are).
    static std::vector<CombClass> BuildList(Book& project,
                                            const std::vector<std::string>& caseNames);
    // Clears "Combinations" and writes the list into it, combination i in column i.
    static void SaveList(Book& project, const std::vector<CombClass>& list);

    const std::vector<CaseRow>& Cases() const { return cases_; }
    int CaseCount() const { return static_cast<int>(cases_.size()); }
    const std::vector<CombClass>& CombList() const { return combList_; }
    // The combination shown, from 1; 0 when none is.
    int CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index) { currentIndex_ = index; }

    // The edits of the combination shown (nothing when none is shown).
    void Rename(const std::string& typed);
    void SetEnabled(bool enabled);
    void SetIncluded(int k, bool included);           // k from 1
    void SetFactor(int k, const std::string& typed);  // k from 1

    // Appends NewCombination(name) and makes it current; a name equal to a listed one (case
    // counts) is refused. name is not empty.
    FormCheck Add(const std::string& name);
    // Removes the combination shown; nameText is the name field's text. Refused with the
    // name field empty (or nothing shown) and when it is the only one.
    FormCheck Remove(const std::string& nameText);
    // The first fault of the list: a blank name, a name repeated (case ignored), a factor
    // not greater than 0; `record` is the combination to show.
    FormCheck ValidCombinations() const;
    // Writes the list (SaveList) in one group of changes.
    void Store(Book& project) const;

private:
    CombClass* Current();
    std::vector<CaseRow> cases_;
    std::vector<CombClass> combList_;
    int currentIndex_ = 0;
};

// How a factor is shown: a number with four decimals, another text as it is.
std::string FactorDisplay(const std::string& factor);

}  // namespace fundara
