#pragma once
// The input echo of the report: "Basic Data" (section 1: materials, design factors, soil
// stiffness, the section, column and support tables) and "Loads" (section 2: the self
// weight, the active loads of each kind and the combinations written out as formulas).
// Values are shown in the units the user chose, with the unit beside them; the self weight
// in the standard units. Each routine deletes its sheet when its section is not selected.
//
// Each routine writes the report book it is given from the project book it is given.
namespace fundara {

class Book;

void ReportBasicData(Book& report, Book& project);
// Section 2: the six routines below in this order, or the sheet deleted.
void ReportLoads(Book& report, Book& project);

// The blocks of "Loads", each found by its title in column B.
void ReportSelfWeight(Book& report, Book& project);
void ReportPointLoads(Book& report, Book& project);
void ReportUniformLoads(Book& report, Book& project);
void ReportTrapLoads(Book& report, Book& project);
void ReportPressureLoads(Book& report, Book& project);
void ReportLoadCombinations(Book& report, Book& project);

}  // namespace fundara
