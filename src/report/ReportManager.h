#pragma once
// The report builder: after a successful analysis the report workbook (ReportBook()) is
// rebuilt from the built-in report template: the heading of every sheet, the input echo
// ("Basic Data", "Loads"), the result sections ("Joints" to "Member Forces"), the design
// sections (through the installed DesignSections) and the diagram data (PlotData). The
// unfactored pass then adds its columns beside the factored tables.
//
// Sections follow "vReportWhat" (ReportSections.h): a section whose bit is clear is not built
// and its sheet is deleted, so the report keeps the selected sheets in template order.
//
// Nothing here traps errors: a failure (FundaraError) ends the build and reaches the
// analysis run, which reports it. A table too long for its sheet fails and is never cut.
#include <memory>
#include <string>
#include <string_view>

namespace fundara {

class feEngine;

// The engine whose results the report shows. A reader finding none gets a new empty engine,
// which then stays (0 analyses; its indexed result queries fail).
std::shared_ptr<feEngine> ReportEngine();
// Drops the engine the report holds (the next reader gets an empty one).
void ClearReportEngine();

// Builds the whole report from the solved engine of a run (the factored analyses 1 to
// nActive, analysis i the i-th active combination) and keeps the engine.
void GenerateReport(std::shared_ptr<feEngine> engine);
// Adds the unfactored analyses nActive + 1 to 2 nActive of the same engine to
// "Displacements", "Reactions" (with the stability check) and "Soil Pressures"; every sheet
// then shows its top left corner and sheet 1 is current. A failure (FundaraError, or a cancel)
// leaves the report as GenerateReport built it.
void UpdateReport(std::shared_ptr<feEngine> engine);
// The report of a run cancelled while it was written: the report, the engine it kept and the
// diagram data emptied, the sheet list cleared and the report view closed.
void DiscardReport();

// Installs the report builder behind the analysis run's report seam (RunReport).
void InstallReportBuilder();

// Empties the report and loads the built-in template into it, with the page settings the
// project keeps.
void ResetReport();
// The heading block (company, project, location, subject, file, date, engineer) of every
// sheet the report holds.
void WriteReportHeading();

}  // namespace fundara
