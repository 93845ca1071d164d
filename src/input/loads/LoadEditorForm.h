#pragma once
// The load editors' form: a member's load sheet as a record buffer (A the load case, B the
// active flag, C onward the values), the load-case list, the field writers, the unit
// changes, the checks of OK (Validate, by the rules of workbook/InputRules.h) and the store.
#include <string>
#include <vector>

#include "input/loads/LoadMember.h"
#include "workbook/RecordBuffer.h"
#include "workbook/common/FormFault.h"

namespace fundara {

class Book;

struct LoadEditorForm {
    struct State {
        explicit State(const LoadMember& m) : member(&m), records(Layout(m)) {}
        const LoadMember* member;
        RecordBuffer records;
        std::vector<std::string> units;  // per unit group: the caption of its buttons
        std::vector<std::string> cases;  // CaseList: the user's load cases
        std::string standardUnit;        // the standard length unit of the project's system
    };

    // The grid: the member's sheet, headings and columns.
    static RecordLayout Layout(const LoadMember& m);
    // The member's loads, units and case list, on record 1. Reads without selecting.
    static State Load(const LoadMember& m, const Book& project);
    // The names of "LoadCases", trimmed, blanks skipped, without the first (the self weight).
    static std::vector<std::string> FillCaseList(const Book& project);

    // What record n shows: its case, whether ActiveLoad is ticked (its flag as the run reads it,
    // FlagReadsTrue, or a record with nothing in it yet: the new record, an inserted or appended
    // one), the text of field i.
    static std::string CaseText(const State& s, int n);
    static bool Active(const State& s, int n);
    static std::string FieldText(const State& s, int n, int field);
    // The unit of field i.
    static const std::string& UnitOf(const State& s, int field);

    // The writers (a write into the new record makes it a record). A field stores the number
    // its text reads as (FieldNumber: a blank reads 0): as a number, or as its text where the
    // member says so; a text that reads as no number stays as typed, for OK to refuse. A
    // case or a field written into a record without a flag also writes the flag as the box
    // showed it.
    static void SetLoadCase(State& s, int record, const std::string& name);
    static void SetEnabled(State& s, int record, bool active);
    static void SetField(State& s, int record, int field, const std::string& text);

    // A new unit for field i's group; with update every non-blank cell of the group's
    // columns becomes the converted number, and a cell that does not convert keeps its entry.
    static void ChangeUnit(State& s, int field, const std::string& unit, bool update);

    // The checks of OK over the grid (LoadRecordsFault, then LoadPositionsFault against the
    // rururur length in the standard length unit), the first fault at its record and field. It
    // tidies the grid as the passes go, and what it tidied stays either way: blank records are
    // removed (those above an incomplete one stay), each case found takes the text of its
    // "LoadCases" cell, an active flag read where the member allows becomes logical.
    static FormCheck Validate(State& s, const Book& project, double rurururLength);

    // Writes the records (the case as text, the flag as logical, the values as numbers) and
    // the units into the project. All or nothing.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
