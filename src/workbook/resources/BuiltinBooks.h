#pragma once
// The built-in books compiled into the program: the project template and the empty working
// books the program starts from. Each is a workbook file of our own format (type 5), kept
// under src/workbook/resources/books/ and embedded at build time.
#include <string_view>
#include <vector>

namespace fundara {

class Book;

// Names of the built-in books (file names without ".fwb.json").
inline constexpr std::string_view kProjectTemplateBook = "ProjectTemplate";
inline constexpr std::string_view kCalcBook = "Calc";
inline constexpr std::string_view kElementDataBook = "ElementData";
inline constexpr std::string_view kPlotDataBook = "PlotData";
inline constexpr std::string_view kReportTemplateBook = "ReportTemplate";
// The wizard's defaults: one row per field (name, default, its US unit, parameter, row).
inline constexpr std::string_view kWizardDefaultsBook = "WizardDefaults";

// Every built-in book's name, sorted.
std::vector<std::string_view> BuiltinBookNames();

// The file text (UTF-8 JSON) of a built-in book; the view stays valid for the whole run.
// FundaraError when there is no book of that name (case counts).
std::string_view BuiltinBookText(std::string_view name);

// Replaces the content of book with the named built-in book.
// FundaraError when there is no such book or its text cannot be read.
void LoadBuiltinBook(Book& book, std::string_view name);

}  // namespace fundara
