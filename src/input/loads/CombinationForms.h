#pragma once
// The forms of the combination dialogs: the hub "Load Combinations", "Create Combination" and
// "Remove Combination", with the state each keeps while it is open. The combination editor's
// form is LoadCombinationsForm.h.
#include <string>
#include <vector>

#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

// The hub: its commands' state, Clear and the checks of Close. It keeps no state: the
// sub-dialogs write the project, and the hub reads it after each.
struct CombinationsForm {
    // Remove, Advanced and Clear are enabled while a combination exists.
    static bool CommandsEnabled(Book& project);
    // Close's checks, in order: at most kMaxCombinations combinations; at least one.
    static FormCheck Validate(Book& project);
    // Clear's question (Yes/No, question icon).
    static const std::string& ClearQuestion();
    // Deletes every combination.
    static void Clear(Book& project);
};

// "Create Combination": names are added to the list; Close writes those added since Load.
struct AddCombinationForm {
    struct State {
        std::vector<std::string> List1;  // the defined combinations, then the added ones
        int InitialCount = 0;            // the combinations that existed at Load
    };

    static State Load(Book& project);
    // The trimmed text appended; a text equal to a listed name (case counts) is refused and
    // the list stays as it was. A blank text changes nothing.
    static FormCheck Add(State& s, const std::string& text);
    // Writes each name added since Load into a new column after the last used one, at the rows
    // of the combination table (CombinationTable): the name, TRUE and for every load case its
    // name, TRUE and the number 1. All or nothing.
    static void Store(Book& project, const State& s);
    // The 20 proposals, "COMBINATION 1" to "COMBINATION 20".
    static std::vector<std::string> Proposals();
};

// "Remove Combination": entries taken off the list; Close deletes their columns.
struct RemoveCombinationForm {
    struct Entry {
        std::string name;
        int column = 0;  // its column of "Combinations"
    };
    struct State {
        std::vector<Entry> List1;         // the combinations still listed
        std::vector<int> RemovedColumns;  // the columns of those taken off
    };

    static State Load(Book& project);
    // The question asked before a removal (Yes/No, question icon).
    static const std::string& Question();
    // Takes list entry p out; the only entry left is refused and stays.
    static FormCheck Remove(State& s, int p);
    // Deletes the columns of the removed entries, right to left, in one change group.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
