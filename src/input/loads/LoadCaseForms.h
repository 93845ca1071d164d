#pragma once
// The forms of the load-case dialogs: the hub "Load Case Properties", "Create Load Case",
// "Change Load Cases" and "Remove Load Case", with the state each keeps while it is open.
// Every store goes through the case operations (LoadCases.h): one change group each.
#include <array>
#include <string>
#include <vector>

#include "input/loads/LoadCases.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

// The hub: its commands' state, Clear and the checks of Close. It keeps no state: the
// sub-dialogs write the project, and the hub reads it after each.
struct LoadCasePropertiesForm {
    // Remove, Clear and Change are enabled while a user case exists.
    static bool CommandsEnabled(Book& project);
    // Close's checks, in order: an active case exists; at most kMaxLoadCases cases.
    static FormCheck Validate(Book& project);
    // After Close: the four load editors are enabled when a user case exists.
    static bool LoadEditorsEnabled(Book& project);
    // Clear's question (Yes/No, exclamation, No the default).
    static const std::string& ClearQuestion();
    static void Clear(Book& project);
};

// "Create Load Case": names are added to the list; Close writes those added since Load.
struct AddLoadCaseForm {
    struct State {
        std::vector<std::string> List1;  // the defined cases, then the added ones
        int InitialCount = 0;            // the cases listed at Load
        int Cases = 0;                   // the load cases at Load, the self weight's included
    };
    static State Load(Book& project);
    // The trimmed text appended; a name already listed (case ignored) or the self weight's
    // name is refused and the list stays as it was. A blank text changes nothing.
    static FormCheck Add(State& s, const std::string& text);
    // The names added since Load: new active cases with their triplets in every combination.
    static void Store(Book& project, const State& s);
    // The names Combo1 proposes, in order.
    static const std::array<const char*, 24>& Proposals();
};

// "Change Load Cases" (LoadCaseFrm): new names and statuses of the user cases.
struct LoadCaseForm {
    struct State {
        std::vector<std::string> Names;     // Combo1's list, texts as typed
        std::vector<std::string> OldNames;  // as Load found them
        std::vector<bool> Enabled;          // CaseStatus: the status shown per case
        std::vector<bool> WasEnabled;       // the status at Load
        std::vector<int> Numbers;           // each case's number
    };
    static State Load(Book& project);
    // Repeated names (trimmed, case ignored; the self weight's name counts as taken), then
    // blank names.
    static FormCheck Validate(const State& s);
    static void Store(Book& project, const State& s);
};

// "Remove Load Case": Remove deletes the case's row at once; Close purges its triplets and
// loads.
struct RemoveLoadCaseForm {
    struct State {
        std::vector<std::string> Combo1;  // the user cases still listed
        std::vector<int> Numbers;         // their case numbers
        std::vector<RemovedCase> RemovedNames;
    };
    static State Load(Book& project);
    // The question asked before a removal (Yes/No, exclamation, No the default).
    static const std::string& Question();
    // Takes list entry p out: its case goes from "LoadCases" now, the rest waits for Store.
    static void Remove(Book& project, State& s, int p);
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
