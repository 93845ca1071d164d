/*
 * Moves the Customize dialog's data between the project and a State. Load splits "vReportWhat"
 * into one box per bit and reads the six heading texts and the date. ReportFlags rebuilds the
 * flags from the boxes over the value read. Store writes the flags and the seven texts inside one
 * ChangeGroup.
 */
#include "report/CustomizeForm.h"

#include <algorithm>

#include "workbook/SpreadFunc.h"
#include "workbook/common/MathFunc.h"
#include "workbook/sheet/ChangeGroup.h"

namespace fundara {

CustomizeForm::State CustomizeForm::Load(const Book& project) {
    State s;
    s.flagsRead = GetCellInt(project, project::kReportWhat);
    for (int i = 0; i < kReportWhatBoxes; ++i)
        s.sections[static_cast<size_t>(i)] = IsBitSet(s.flagsRead, i + 1);
    for (size_t i = 0; i < kHeadingNames.size(); ++i)
        s.headings[i] = GetCellText(project, kHeadingNames[i]);
    s.date = GetCellText(project, "vDate");
    return s;
}

void CustomizeForm::ApplySectionCommand(State& s, SectionCommand command) {
    for (bool& box : s.sections) {
        switch (command) {
        case SectionCommand::ClearAll: box = false; break;
        case SectionCommand::SelectAll: box = true; break;
        // The same command applies to every box, the unfactored-pass box included.
        case SectionCommand::InvertSelection: box = !box; break;
        }
    }
}

std::int32_t CustomizeForm::ReportFlags(const State& s) {
    // Starting from the value read keeps every bit outside 1 to kReportWhatBoxes as it was; only
    // the box bits are set or cleared.
    std::int32_t flags = s.flagsRead;
    for (int i = 0; i < kReportWhatBoxes; ++i) {
        if (s.sections[static_cast<size_t>(i)])
            SetBit(flags, i + 1);
        else
            ClearBit(flags, i + 1);
    }
    return flags;
}

FormCheck CustomizeForm::Validate(const State& s) {
    if (std::none_of(s.sections.begin(), s.sections.end(), [](bool b) { return b; }))
        return FormFault{"", "At least one report section must be choosen.", 0, "Fundara",
                         MsgIcon::Exclamation};
    return std::nullopt;
}

void CustomizeForm::Store(Book& project, const State& s) {
    // The group lives until Store returns, so all eight writes fall inside it.
    const ChangeGroup group(project);
    SetCellInt(project, project::kReportWhat, static_cast<std::int16_t>(ReportFlags(s)));
    for (size_t i = 0; i < kHeadingNames.size(); ++i)
        SetCellText(project, kHeadingNames[i], s.headings[i]);
    SetCellText(project, "vDate", s.date);
}

}  // namespace fundara
