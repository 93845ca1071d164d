#pragma once
// The twelve section sheets of the report and the switch that selects them. Sheet k of the
// report template is section k and bit k of the project's "vReportWhat"; bit 13 selects the
// unfactored pass. A section whose bit is clear is not built and its sheet is deleted.
#include <array>
#include <string_view>

#include "workbook/ProjectLayout.h"

namespace fundara {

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

}  // namespace fundara
