#pragma once
// The result sections of the report, from the solved engine of the run: "Joints" (3),
// "Members" (4, from the element table of ElementData), and one table per active
// combination on "Displacements" (5), "Reactions" (6), "Soil Pressures" (7) and
// "Member Forces" (8), each headed by a copy of the sheet's named heading block and
// starting a new printed page. Values are in the standard units of the current system.
// An analysis that stopped unstable keeps its numbers; the line kUnstableMark (ReportSections.h)
// stands under its combination's name, "*" before it when it marks the unfactored columns.
//
// The builders delete the sheet of a section that is not selected; the update routines add
// the unfactored analyses beside the factored tables and do nothing when the section is not
// selected.
#include <string>
#include <vector>

namespace fundara {

class Book;
class feEngine;

// What the update routines added to the report, so that a failure can take it out again
// without a copy of the report: on each sheet updated, everything right of the factored tables
// from the heading row down (the factored report leaves it empty) and the rows inserted for
// the marks of unstable unfactored analyses.
class UnfactoredAdditions {
public:
    // The update of `sheet` writes from the heading row down, from column firstCol on.
    void SheetUpdated(const std::string& sheet, int firstCol);
    // A whole row was inserted before `row` of the sheet updated last.
    void RowInserted(int row);
    // Takes out everything added, the latest first: the sheets read as before their update,
    // their defined names included. The view (current sheet, selections) is the caller's.
    void Remove(Book& report) const;

private:
    struct Sheet {
        std::string name;
        int firstCol = 0;
        std::vector<int> insertedRows;  // in the order inserted
    };
    std::vector<Sheet> sheets_;
};

void ReportJoints(Book& report, const feEngine& engine);
// From the element table of the analysis workbook model.
void ReportMembers(Book& report, Book& model);
void ReportDisplacements(Book& report, const feEngine& engine);
void ReportReactions(Book& report, const feEngine& engine);
void ReportSoilPressures(Book& report, const feEngine& engine);
void ReportMemberForces(Book& report, const feEngine& engine);

// Each records what it writes in `added`.
void UpdateDisplacements(Book& report, const feEngine& engine, UnfactoredAdditions& added);
// Also checks every combination's stability ratio against "vMoRatio": a ratio below it
// shows "Stability ratio exceeds limit." and the ratio, once per such combination.
void UpdateReactions(Book& report, const feEngine& engine, UnfactoredAdditions& added);
void UpdateSoilPressures(Book& report, const feEngine& engine, UnfactoredAdditions& added);

}  // namespace fundara
