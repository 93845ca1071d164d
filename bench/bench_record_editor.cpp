// The sections editor's core at table sizes: a whole session (load, 100 inserts with a write
// into each, the check of OK with every other row blank, the store) must cost the same per
// record at 1,000 and 10,000 records.
//
// Ratio to read within one run: BM_SectionSession per_record at 10000 over 1000 (at most 1.5).
#include <benchmark/benchmark.h>

#include <string>

#include "input/geometry/SectionForm.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;
using namespace fundara::project;

namespace {

// The template project with `records` rows in "Sections", every other one blank.
void BuildProject(Book& project, int records) {
    LoadBuiltinBook(project, kProjectTemplateBook);
    SelectSheet(project, kSectionsSheet);
    for (int r = 1; r <= records; ++r) {
        if (r % 2 == 0) continue;
        project.SetCellNumber(r, kSectionStartWidth, 7 + 0.001 * r);
        project.SetCellNumber(r, kSectionEndWidth, 7);
        project.SetCellNumber(r, kSectionThickness, 24);
        project.SetCellNumber(r, kSectionLength, 0.5);
    }
}

void BM_SectionSession(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Book project;
        BuildProject(project, records);
        state.ResumeTiming();

        SectionForm::State s = SectionForm::Load(project);
        for (int i = 0; i < 100; ++i) {
            s.records.SetPosition(1 + i * (records / 100));
            s.records.Insert();
            const std::string text = NumToText(i + 1);
            for (int col = kSectionStartWidth; col <= kSectionLength; ++col)
                SectionForm::Write(s, s.records.Position(), col, text);
        }
        const FormCheck fault = SectionForm::Validate(s);
        if (fault) state.SkipWithError(fault->message.c_str());
        SectionForm::Store(project, s);
        benchmark::DoNotOptimize(project);
    }
    state.counters["per_record"] = benchmark::Counter(
        records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SectionSession)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
