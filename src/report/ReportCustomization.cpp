/*
 * Moves the Customize dialog's state between the project workbook and a CustomizeState.
 * LoadCustomize reads the section flags, heading texts and date, ApplySectionCommand changes every
 * box at once, and StoreCustomize writes them back. Box i maps to flag bit i + 1, and ReportFlags
 * starts from the value read, so bits beyond the boxes survive a round trip.
 */
#include "report/ReportCustomization.h"

#include <algorithm>

#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/common/Platform.h"
#include "workbook/common/ProgramState.h"

namespace fundara {

CustomizeState LoadCustomize(Book& project) {
    CustomizeState s;
    s.flagsRead = GetCellInt(project, project::kReportWhat);
    for (int i = 0; i < kReportWhatBoxes; ++i)
        s.sections[static_cast<size_t>(i)] = IsBitSet(s.flagsRead, i + 1);
    for (size_t i = 0; i < kHeadingNames.size(); ++i)
        s.headings[i] = GetCellText(project, kHeadingNames[i]);
    s.date = GetCellText(project, "vDate");
    return s;
}

void ApplySectionCommand(CustomizeState& s, SectionCommand command) {
    for (bool& box : s.sections) {
        switch (command) {
        case SectionCommand::ClearAll: box = false; break;
        case SectionCommand::SelectAll: box = true; break;
        case SectionCommand::InvertSelection: box = !box; break;
        }
    }
}

std::int32_t ReportFlags(const CustomizeState& s) {
    std::int32_t flags = s.flagsRead;
    for (int i = 0; i < kReportWhatBoxes; ++i) {
        if (s.sections[static_cast<size_t>(i)])
            SetBit(flags, i + 1);
        else
            ClearBit(flags, i + 1);
    }
    return flags;
}

bool StoreCustomize(Book& project, const CustomizeState& s) {
    // Every box counts here, the unfactored-pass box included; when none is ticked nothing is
    // written and the project stays unmodified.
    if (std::none_of(s.sections.begin(), s.sections.end(), [](bool b) { return b; })) {
        MsgBox("At least one report section must be choosen.", MsgIcon::Exclamation, "Fundara");
        return false;
    }
    SetCellInt(project, project::kReportWhat, static_cast<std::int16_t>(ReportFlags(s)));
    for (size_t i = 0; i < kHeadingNames.size(); ++i)
        SetCellText(project, kHeadingNames[i], s.headings[i]);
    SetCellText(project, "vDate", s.date);
    programState().ProjectModified = true;
    return true;
}

}  // namespace fundara
