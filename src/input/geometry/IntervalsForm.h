#pragma once
// The "Intervals and Locations..." dialog's form: the interval spacing (its text, its list of
// 25 proposals, its switch) and the locations of interest in a grid book of the dialog's own
// (sheet "Intervals", column A), their two units, the unit change, the checks of OK against
// the rururur length and the store.
#include <string>
#include <vector>

#include "workbook/InputRules.h"
#include "workbook/common/FormFault.h"
#include "workbook/sheet/Book.h"

namespace fundara {

struct IntervalsForm {
    // A switch as its check box shows it ("vEnableSpacing", "vEnableLocations"): 1 ticked,
    // 2 the third (grey) state, anything else unticked.
    enum class Check : int { Unticked = 0, Ticked = 1, Grey = 2 };
    static Check CheckOf(int value);

    // The unit labels Unit(i): their tags and the unit keys their units are recorded under.
    enum class UnitGroup : int { Locations = 0, Spacing = 1 };
    static constexpr const char* kLocationsParameter = "vLocations";
    static constexpr const char* kSpacingParameter = "vIntervalSpacing";
    static constexpr const char* kLocationsKey = kLocationsUnitKey;
    static constexpr const char* kSpacingKey = kSpacingUnitKey;
    // The proposals of the spacing list: 1 to 25 ft.
    static constexpr int kProposals = 25;

    struct State {
        Book grid;                 // the locations as edited
        std::string LocationUnit;  // IntervalUnits(0)
        std::string SpacingUnit;   // IntervalUnits(1)
        std::string Spacing;       // the spacing as typed
        std::vector<std::string> SpacingList;
        Check EnableSpacing = Check::Ticked;
        Check EnableLocations = Check::Unticked;
        std::string standardUnit;  // the standard length unit of the project's system
    };

    // Makes `grid` the dialog's book: one empty sheet "Intervals" of one column headed
    // "X-Coordinate".
    static void NewGrid(Book& grid);

    // The project's locations, spacing, switches and units (the project's system). Reads
    // without selecting.
    static State Load(const Book& project);

    // The spacing proposals: k ft (k = 1 to 25) in `unit`, formatted "0.0000".
    static std::vector<std::string> SpacingProposals(const std::string& unit);

    // The non-blank entries of column A of sheet "Intervals" of `book`, rows 1 to the last
    // used row, in row order: a number as its value's text (not as a number format shows
    // it), a text as it is; a text of blanks only is blank.
    static std::vector<std::string> GetList(const Book& book);

    // Clears column A of the target's "Intervals" and fills it from row 1 with the source's
    // list as numbers, without gaps; an entry that is not a number leaves its cell empty. The
    // target's selection is A1.
    static void CopyIntervals(const Book& source, Book& target);

    // The units picked (bare abbreviations). With update, the locations are converted (all or
    // nothing: when one does not convert FundaraError says which and nothing changes), the
    // spacing text is converted (a text that does not convert stays) and every proposal is
    // converted in place. Without update the units are taken over unconverted and the
    // proposals are those of the new spacing unit.
    static void ChangeUnits(State& s, const std::string& locationUnit,
                            const std::string& spacingUnit, bool update);

    // The checks of OK (IntervalsFault) against the rururur length (standard length unit): a
    // ticked spacing from 1 ft to less than the length (field "Spacing"); with the locations
    // ticked, every non-blank location from 0 to less than the length (field "F1Book1", the
    // cell made active). The messages, titles and icons are ValidateRule's.
    static GridCheck Validate(const State& s, double rurururLength);

    // Writes the locations (compacted, as numbers), the spacing (the number its text reads as,
    // FieldNumber; an unticked spacing that reads as none leaves the stored one), the two
    // switches and the two units into the project. All or nothing.
    static void Store(Book& project, const State& s);
};

}  // namespace fundara
