/*
 * Builds, refreshes and throws away the report workbook from a solved engine, and puts these steps
 * behind the analysis run's RunReport seam. One engine pointer lives in a function-local static.
 * GenerateReport and UpdateReport store the engine they are given there, then read it back through
 * ReportEngine, which replaces a null engine with a new empty one. GenerateReport reloads the
 * template, writes every heading, builds the sections in template order and then sets the zoom,
 * the column widths and the sheet list. UpdateReport expects a report GenerateReport has built: it
 * adds the unfactored columns, and on any exception it removes them again and rethrows.
 */
#include "report/ReportManager.h"

#include <utility>
#include <vector>

#include "analysis/RunReport.h"
#include "analysis/engine/feEngine.h"
#include "report/DesignSectionsSeam.h"
#include "report/InputEcho.h"
#include "report/PageSetup.h"
#include "report/PlotData.h"
#include "report/ReportBook.h"
#include "report/ReportView.h"
#include "report/ResultSections.h"
#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/units/ParamUnits.h"

namespace fundara {

namespace {

// The engine the report shows, shared by ReportEngine, ClearReportEngine, GenerateReport and
// UpdateReport; a function-local static, so it is created on first use.
std::shared_ptr<feEngine>& HeldEngine() {
    static std::shared_ptr<feEngine> engine;
    return engine;
}

// The zoom box's text read as the report's zoom: the whole part of its leading number.
int ZoomFromText(const std::string& text) {
    const double v = LeadingNumber(text);
    // The negated test also rejects NaN, because every comparison with NaN is false. Such text, or
    // a number outside the short range, gives 0, which SetReportZoom then raises to its minimum of
    // 10; a leading 87.9 gives 87.
    if (!(v > -32768.0 && v < 32768.0)) return 0;
    return static_cast<int>(v);
}

// The column widths of every sheet, and the same put back where they differ.
std::vector<std::vector<int>> ColumnWidths(Book& book) {
    const KeepCurrentSheet keep(book);
    std::vector<std::vector<int>> widths;
    // One vector per sheet, at index s - 1, holding widths for columns 1 to that sheet's ColLimit
    // at the time of reading.
    for (int s = 1; s <= book.SheetCount(); ++s) {
        book.SetCurrentSheet(s);
        std::vector<int>& sheet = widths.emplace_back();
        for (int c = 1; c <= book.ColLimit(); ++c) sheet.push_back(book.ColumnWidth(c));
    }
    return widths;
}

void SetColumnWidths(Book& book, const std::vector<std::vector<int>>& widths) {
    // Only sheets and columns present both in the book and in the saved widths are touched, so a
    // sheet or column added since the capture keeps its width; a width that already matches is not
    // set again.
    for (int s = 1; s <= book.SheetCount() && s <= static_cast<int>(widths.size()); ++s) {
        book.SetCurrentSheet(s);
        const std::vector<int>& sheet = widths[static_cast<std::size_t>(s - 1)];
        for (int c = 1; c <= book.ColLimit() && c <= static_cast<int>(sheet.size()); ++c)
            if (book.ColumnWidth(c) != sheet[static_cast<std::size_t>(c - 1)])
                book.SetColumnWidth(c, c, sheet[static_cast<std::size_t>(c - 1)]);
    }
}

}  // namespace

// The shared_ptr returned keeps its engine alive even if ClearReportEngine drops the held one
// afterwards.
std::shared_ptr<feEngine> ReportEngine() {
    auto& engine = HeldEngine();
    if (!engine) engine = std::make_shared<feEngine>();
    return engine;
}

void ClearReportEngine() { HeldEngine().reset(); }

void ResetReport() {
    Book& report = ReportBook();
    // The book is emptied before the template loads, and the page settings go on only after that,
    // so they land on the template's fresh sheets.
    ClearBook(report);
    LoadBuiltinBook(report, kReportTemplateBook);
    RestorePageSetup();
}

void WriteReportHeading() {
    Book& project = RurururDataBook();
    // The project values are read once, before the sheet loops, and written the same to every
    // sheet.
    const std::string company = GetCellText(project, "vCompany");
    const std::string projectName = GetCellText(project, "vProject");
    const std::string location = GetCellText(project, "vLocation");
    const std::string subject = GetCellText(project, "vSubject");
    const std::string file = GetCellText(project, "vFile");
    const std::string date = GetCellText(project, "vDate");
    const std::string engineer = GetCellText(project, "vEngineer");

    Book& report = ReportBook();
    for (int i = 1; i <= report.SheetCount(); ++i) {
        report.SetCurrentSheet(i);
        // Fixed places: the company in A1, and the project, location and subject in B3 to B5, each
        // prefixed ": ".
        report.SetCellText(1, 1, company);
        report.SetCellText(3, 2, ": " + projectName);
        report.SetCellText(4, 2, ": " + location);
        report.SetCellText(5, 2, ": " + subject);
    }
    for (int i = 1; i <= report.SheetCount(); ++i) {
        report.SetCurrentSheet(i);
        const int limit = report.ColLimit();
        // File, date and engine go into the column right of the first row-3 cell reading exactly
        // "File"; c stops below limit so c + 1 stays within ColLimit. If "File" is in column 7, H3
        // to H5 are filled. A sheet with no "File" gets none.
        for (int c = 1; c < limit; ++c) {
            if (report.CellText(3, c) != "File") continue;
            report.SetCellText(3, c + 1, ": " + file);
            report.SetCellText(4, c + 1, ": " + date);
            report.SetCellText(5, c + 1, ": " + engineer);
            break;
        }
    }
}

void GenerateReport(std::shared_ptr<feEngine> engine) {
    // The engine is stored first and then read back, so a null engine becomes an empty one instead
    // of being dereferenced; held keeps it alive for the whole build.
    HeldEngine() = std::move(engine);
    const std::shared_ptr<feEngine> held = ReportEngine();
    const feEngine& solved = *held;
    Book& report = ReportBook();
    Book& project = RurururDataBook();
    ResetReport();
    WriteReportHeading();
    // Each section either fills its sheet or deletes it when its bit is clear. The zoom and
    // formatting come after every section, so they reach only the sheets that remain, and the
    // sheet list shows the final names.
    ReportBasicData(report, project);
    ReportLoads(report, project);
    ReportJoints(report, solved);
    ReportMembers(report, ElementDataBook());
    ReportYield();
    ReportDisplacements(report, solved);
    ReportReactions(report, solved);
    ReportSoilPressures(report, solved);
    ReportMemberForces(report, solved);
    ReportYield();
    designSections().BuildDesignSections(report, held);
    ReportYield();
    BuildPlotData(TheContainer().PlotData(), solved);
    ReportYield();
    SetReportZoom(ZoomFromText(mainWindow().ZoomText()));
    FormatReportSheets(report);
    FillSheetList();
}

void DiscardReport() {
    // The engine is dropped and the book and plot data are emptied before the window's list and
    // view are reset, so the window never lists sheets of an emptied report.
    ClearReportEngine();
    ClearBook(ReportBook());
    ResetGraphData(TheContainer().PlotData());
    mainWindow().SetSheetList({});
    mainWindow().ToggleReportView(false);
}

void UpdateReport(std::shared_ptr<feEngine> engine) {
    HeldEngine() = std::move(engine);
    const std::shared_ptr<feEngine> held = ReportEngine();
    Book& report = ReportBook();
    // All or nothing: a failure takes out what was added (a change group would copy the whole
    // report, which is large) and leaves the factored report as it was built.
    const Book::ViewState view = report.SavedView();
    // Widths are saved before any change, so the catch can undo the widening that FitReportValues
    // may already have done.
    const std::vector<std::vector<int>> widths = ColumnWidths(report);
    // Records each sheet updated and each row inserted, in order, so that Remove can take them out
    // in reverse.
    UnfactoredAdditions added;
    try {
        UpdateDisplacements(report, *held, added);
        UpdateReactions(report, *held, added);
        UpdateSoilPressures(report, *held, added);
        ReportYield();
        FitReportValues(report);  // the unfactored columns as wide as their values
    } catch (...) {
        // Whatever failed (a cancel too): what was added is taken out, the failure passed on.
        added.Remove(report);
        SetColumnWidths(report, widths);
        report.RestoreView(view);
        throw;
    }
    // Only reached on success; a failure leaves the scroll position restored by RestoreView.
    ScrollSheetsHome(report);
}

namespace {

// Adapter from the RunReport interface to the free functions above.
class ReportBuilder : public RunReport {
public:
    void GenerateReport(std::shared_ptr<feEngine> engine) override {
        fundara::GenerateReport(std::move(engine));
    }
    void UpdateReport(std::shared_ptr<feEngine> engine) override {
        fundara::UpdateReport(std::move(engine));
    }
    void DiscardReport() override { fundara::DiscardReport(); }
    // Releases the engine and the design sections' results, but leaves the report workbook's cells
    // as they are.
    void ReleaseResults() override {
        ClearReportEngine();
        designSections().ForgetResults();
    }
};

}  // namespace

// Passes ownership of a new ReportBuilder to setRunReport.
void InstallReportBuilder() { setRunReport(std::make_unique<ReportBuilder>()); }

}  // namespace fundara
