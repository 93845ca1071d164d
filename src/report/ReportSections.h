#pragma once
// The twelve section sheets of the report and the switch that selects them. Sheet k of the
// report template is section k and bit k of the project's "vReportWhat"; bit 13 selects the
// unfactored pass. A section whose bit is clear is not built and its sheet is deleted.
#include <array>
#include <string_view>

#include "workbook/ProjectLayout.h"

namespace fundara {

class Book;

inline constexpr int kReportSectionCount = project::kReportSectionBits;

// The section sheets in template order (index k - 1 for section k).
inline constexpr std::array<std::string_view, kReportSectionCount> kReportSheetNames = {
    "Basic Data",
    "Loads",
    "Joints",
    "Members",
    "Displacements",
    "Reactions",
    "Soil Pressures",
    "Member Forces",
    "Top Longitudinal Steel",
    "Bot Longitudinal Steel",
    "Punching Shear",
    "Beam Shear",
};

// The sheet of section k (1 to 12).
std::string_view ReportSheetName(int k);

// Bit k of the project's "vReportWhat", read afresh at every call.
bool SectionSelected(int k);

// An analysis that stopped unstable (every spring released) keeps its numbers in the report;
// every sheet that shows them carries this line under the title, and a design check that
// rests on them reads kUnstableStatus instead of a verdict.
inline constexpr std::string_view kUnstableMark =
    "Unstable: all springs were removed. These results are not valid.";
inline constexpr std::string_view kUnstableStatus = "Unstable";

// A design sheet judged by the stable analyses names the unstable ones it leaves out instead:
// kLeftOutLead, each by kCombinationNoLabel, its index and its name in parentheses (", "
// between them), then kLeftOutTail.
inline constexpr std::string_view kLeftOutLead = "Unstable, not designed: ";
inline constexpr std::string_view kLeftOutTail = ". All springs were removed.";

// Writes a mark line (kUnstableMark unless told) into a cell of the current sheet, in bold;
// starred (the mark of the unfactored columns, whose headings end in "*"), with a "*"
// right-aligned in the cell before.
void WriteUnstableMark(Book& report, int row, int col, bool starred = false,
                       std::string_view text = kUnstableMark);

}  // namespace fundara
