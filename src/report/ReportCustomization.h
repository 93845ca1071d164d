#pragma once
// The Customize dialog's form: which report sections the next analysis builds (bits 1 to 13
// of "vReportWhat") and the heading texts of every report sheet.
#include <array>
#include <cstdint>
#include <string>

#include "workbook/ProjectLayout.h"

namespace fundara {

class Book;

// The boxes ReportWhat(0) to ReportWhat(12): bits 1 to 12, the sections, and bit 13, the
// unfactored pass.
inline constexpr int kReportWhatBoxes = project::kReportUnfactoredPass;

inline constexpr std::array<const char*, kReportWhatBoxes> kSectionCaptions = {
    "Basic Data",
    "Applied Loads",
    "Joints and Supports",
    "Elements Information",
    "Displacements",
    "Reactions",
    "Soil Pressures",
    "Member End Forces",
    "Top Longitudinal Reinforcement ",
    "Bot Longitudinal Reinforcement ",
    "Punching Shear",
    "Beam Action Shear",
    "Show unfactored Displacements, Reactions and Pressures."};

// Text1(0) to Text1(5), in this order.
inline constexpr std::array<const char*, 6> kHeadingNames = {"vCompany", "vProject", "vLocation",
                                                             "vSubject", "vFile",    "vEngineer"};

struct CustomizeState {
    std::array<bool, kReportWhatBoxes> sections{};
    std::array<std::string, 6> headings;
    std::string date;            // as the field shows it
    std::int32_t flagsRead = 0;  // "vReportWhat" as read: its higher bits are kept
};

CustomizeState LoadCustomize(Book& project);

// The three entries of the selection list.
enum class SectionCommand { ClearAll = 0, SelectAll = 1, InvertSelection = 2 };
void ApplySectionCommand(CustomizeState& s, SectionCommand command);

// "vReportWhat" of the boxes.
std::int32_t ReportFlags(const CustomizeState& s);

// OK: false with the message when no section is ticked; otherwise the flags and the seven
// texts are written and the project is marked modified.
bool StoreCustomize(Book& project, const CustomizeState& s);

}  // namespace fundara
