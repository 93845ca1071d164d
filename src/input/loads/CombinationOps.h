#pragma once
// The Load Combinations hub and its two lists: creating combinations by name, removing them,
// clearing them all and the limits checked when the hub closes. Each write is all or nothing.
#include <functional>
#include <string>
#include <vector>

#include "workbook/InputRules.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

// Runs write inside one group of changes of the book; a failure undoes the group and is passed
// on.
void InOneChange(Book& project, const std::function<void()>& write);

// The flag a cell holds: a logical, a number not 0, or the text TRUE (case ignored).
bool CellReadsTrue(const Book& project, int sheet, int row, int col);

// The names of the load cases, rows 1 .. CountRows("LoadCases", 1) of column A.
std::vector<std::string> LoadCaseNames(Book& project);

// Why the hub may not close: more than 255 combinations, or none; nothing when it may.
FormCheck CombinationsCloseCheck(Book& project);

// Deletes every combination.
void ClearCombinations(Book& project);

// "Create Combination": the names listed, those added since it opened written on Close.
class CreateCombinationList {
public:
    explicit CreateCombinationList(Book& project);
    // The 20 proposals, "COMBINATION 1" to "COMBINATION 20".
    static std::vector<std::string> Proposals();
    const std::vector<std::string>& Names() const { return names_; }
    int InitialCount() const { return initialCount_; }
    // The trimmed text appended; a text equal to a listed name (case counts) is refused.
    // Gives false for an empty text (nothing happens), true otherwise.
    bool Add(const std::string& text, FormCheck& fault);
    // Writes each added name into a new column after the last used one: the name, TRUE and
    // for every load case its name, TRUE and the number 1.
    void Close(Book& project) const;

private:
    std::vector<std::string> names_;
    int initialCount_ = 0;
};

// "Remove Combination": the listed names with their columns; Close deletes the columns of
// the removed ones.
class RemoveCombinationList {
public:
    struct Entry {
        std::string name;
        int column;
    };
    explicit RemoveCombinationList(Book& project);
    const std::vector<Entry>& Entries() const { return entries_; }
    // The refusal of removing entry `index` (from 0) when it is the only one.
    FormCheck CanRemove() const;
    void Remove(int index);
    // Deletes the columns of the removed entries, right to left.
    void Close(Book& project) const;

private:
    std::vector<Entry> entries_;
    std::vector<int> removed_;
};

}  // namespace fundara
