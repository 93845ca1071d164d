#pragma once
// The input echo of the report: "Basic Data" (section 1: materials, design factors, soil
// stiffness, the section, column and support tables) and "Loads" (section 2: the self
// weight, the active loads of each kind and the combinations written out as formulas).
// Values are shown in the units the user chose, with the unit beside them; the self weight
// in the standard units. Each routine deletes its sheet when its section is not selected.
namespace fundara {

void ReportBasicData();
// Section 2: the six routines below in this order, or the sheet deleted.
void ReportLoads();

// The blocks of "Loads", each found by its title in column B.
void ReportSelfWeight();
void ReportPointLoads();
void ReportUniformLoads();
void ReportTrapLoads();
void ReportPressureLoads();
void ReportLoadCombinations();

}  // namespace fundara
