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
namespace fundara {

class Book;
class feEngine;

void ReportJoints(Book& report, const feEngine& engine);
// From the element table of the analysis workbook model.
void ReportMembers(Book& report, Book& model);
void ReportDisplacements(Book& report, const feEngine& engine);
void ReportReactions(Book& report, const feEngine& engine);
void ReportSoilPressures(Book& report, const feEngine& engine);
void ReportMemberForces(Book& report, const feEngine& engine);

void UpdateDisplacements(Book& report, const feEngine& engine);
// Also checks every combination's stability ratio against "vMoRatio": a ratio below it
// shows "Stability ratio exceeds limit." and the ratio, once per such combination.
void UpdateReactions(Book& report, const feEngine& engine);
void UpdateSoilPressures(Book& report, const feEngine& engine);

}  // namespace fundara
