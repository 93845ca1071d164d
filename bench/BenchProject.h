#pragma once
// The project of the analysis benchmarks: the template with one strip of n nodes every
// 1 ft (the least spacing its dialog takes), point and uniform loads in two cases plus self weight,
// and c active combinations of the three; or the template as it comes.
#include <string>
#include <vector>

#include "workbook/Container.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/Platform.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara::bench {

// Counts the boxes: a run of these models shows none.
class CountingPrompter : public Prompter {
public:
    explicit CountingPrompter(int& count) : count_(count) {}
    MsgAnswer Show(const MessageRequest&) override {
        ++count_;
        return MsgAnswer::OK;
    }

private:
    int& count_;
};

inline void SetRows(Book& b, const char* sheet, const std::vector<std::vector<std::string>>& rows) {
    SelectSheet(b, sheet);
    ClearSheet(b, ClearKind::Contents);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            b.SetCellEntry(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
}

inline void SetParam(Book& b, const char* name, const std::string& entry) {
    b.SetSelection(name);
    b.SetCellEntry(b.SelFirstRow(), b.SelFirstCol(), entry);
}

// The template as it comes, with the working books a run reads.
inline void LoadTemplateProject() {
    LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
    LoadBuiltinBook(CalcBook(), kCalcBook);
    LoadBuiltinBook(ElementDataBook(), kElementDataBook);
}

inline void MakeProject(int nodes, int combinations) {
    LoadTemplateProject();
    Book& p = RurururDataBook();
    const double length = nodes - 1.0;
    SetRows(p, "Sections", {{"6", "6", "24", NumToText(length)}});
    for (const char* s :
         {"Supports", "Intervals", "Removed Springs", "PressureLoads", "TrapezoidalLoads"})
        SetRows(p, s, {});
    SetParam(p, "vEnableLocations", "0");
    SetParam(p, "vEnableSpacing", "1");
    SetParam(p, "vIntervalSpacing", "1");
    SetRows(p, "LoadCases", {{"Selfweight", "TRUE"}, {"D", "TRUE"}, {"L", "TRUE"}});
    SetRows(p, "PointLoads",
            {{"D", "TRUE", "-40", "0", NumToText(length / 4)},
             {"L", "TRUE", "-25", "5", NumToText(0.75 * length + 0.5)}});
    SetRows(p, "UniformLoads",
            {{"D", "TRUE", "-1.5", "0", NumToText(length)},
             {"L", "TRUE", "-0.5", NumToText(length / 10), NumToText(0.9 * length)}});
    SelectSheet(p, "Combinations");
    ClearSheet(p, ClearKind::Contents);
    const int s = p.SheetIndex("Combinations");
    const char* cases[] = {"Selfweight", "D", "L"};
    for (int i = 1; i <= combinations; ++i) {
        p.SetSheetCellEntry(s, 1, i, "C" + std::to_string(i));
        p.SetSheetCellEntry(s, 2, i, "TRUE");
        for (int k = 1; k <= 3; ++k) {
            p.SetSheetCellEntry(s, 3 * k, i, cases[k - 1]);
            p.SetSheetCellEntry(s, 3 * k + 1, i, "TRUE");
            p.SetSheetCellEntry(s, 3 * k + 2, i, NumToText(1 + 0.01 * i * k));
        }
    }
}

}  // namespace fundara::bench
