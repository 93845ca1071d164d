#pragma once
// The Customize dialog's form: which report sections the next analysis builds (bits 1 to 13
// of "vReportWhat") and the heading texts of every report sheet.
#include <array>
#include <cstdint>
#include <string>

#include "workbook/ProjectLayout.h"
#include "workbook/common/FormFault.h"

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

struct CustomizeForm {
    struct State {
        std::array<bool, kReportWhatBoxes> sections{};
        std::array<std::string, 6> headings;
        std::string date;            // as the field shows it
        std::int32_t flagsRead = 0;  // "vReportWhat" as read: its higher bits are kept
    };

    static State Load(const Book& project);
    // At least one section must be ticked: else "At least one report section must be
    // choosen." (exclamation, "Fundara") for the form as a whole.
    static FormCheck Validate(const State& s);
    // The flags and the seven texts. All or nothing.
    static void Store(Book& project, const State& s);

    // The three entries of the selection list.
    enum class SectionCommand { ClearAll = 0, SelectAll = 1, InvertSelection = 2 };
    static void ApplySectionCommand(State& s, SectionCommand command);
    // "vReportWhat" of the boxes.
    static std::int32_t ReportFlags(const State& s);
};

}  // namespace fundara
