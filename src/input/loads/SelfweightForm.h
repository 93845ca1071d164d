#pragma once
// The "Selfweight" dialog's form: whether the self-weight case ("LoadCases" row 1) takes part.
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct SelfweightForm {
    // The options, in the order of Option1.
    enum class Choice : int { Ignore = 0, Include = 1 };

    struct State {
        Choice choice = Choice::Include;
        Choice loaded = Choice::Include;  // as Load found it
    };

    // The option from "LoadCases" B1.
    static State Load(Book& project);
    // True when no user case is active.
    static bool NoOtherActiveCase(Book& project);
    // Ignoring the self weight needs another active case; noOtherActiveCase as
    // NoOtherActiveCase gives it when OK is pressed.
    static FormCheck Validate(const State& s, bool noOtherActiveCase);
    // "LoadCases" B1 always; the self weight's included flag in every combination only when
    // the option changed, so the combinations' own choices stay otherwise.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
