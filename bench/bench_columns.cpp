// The Columns dialog's OK (the checks of ColumnsForm::Validate, the repeated-Xo search among
// them) and the repeated-name check of the load-case dialogs, at 100, 1,000 and 10,000 items:
// the cost per item should stay flat (per_column, per_name at 10,000 within 1.5 times 100).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/GeometryFunc.h"
#include "input/geometry/ColumnsForm.h"
#include "workbook/Container.h"
#include "workbook/ProjectLayout.h"
#include "workbook/SpreadFunc.h"
#include "workbook/common/ListFunc.h"
#include "workbook/common/NumberText.h"
#include "workbook/resources/BuiltinBooks.h"

using namespace fundara;
using namespace fundara::project;

namespace {

// The template project on one section n + 1 ft long, with n columns 1 x 1 every foot.
void BuildProject(Book& project, int columns) {
    LoadBuiltinBook(project, kProjectTemplateBook);
    SelectSheet(project, kSectionsSheet);
    ClearSheet(project, ClearKind::Contents);
    project.SetCellNumber(1, kSectionStartWidth, 6);
    project.SetCellNumber(1, kSectionEndWidth, 6);
    project.SetCellNumber(1, kSectionThickness, 24);
    project.SetCellNumber(1, kSectionLength, columns + 1);
    SelectSheet(project, kColumnsSheet);
    ClearSheet(project, ClearKind::Contents);
    for (int r = 1; r <= columns; ++r) {
        project.SetCellNumber(r, kColumnWidth, 1);
        project.SetCellNumber(r, kColumnLength, 1);
        project.SetCellNumber(r, kColumnX, r);
    }
}

void BM_ColumnsOk(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    Book& project = RurururDataBook();  // the checks read the program's project
    BuildProject(project, columns);
    for (auto _ : state) {
        state.PauseTiming();
        ColumnsForm::State s = ColumnsForm::Load(project);
        state.ResumeTiming();
        if (const GridCheck fault =
                ColumnsForm::Validate(s, GetRurururLength(project), RurururWidthOf(project)))
            state.SkipWithError(fault->fault.message.c_str());
    }
    state.counters["per_column"] = benchmark::Counter(
        columns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColumnsOk)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RepeatedNames(benchmark::State& state) {
    const int names = static_cast<int>(state.range(0));
    std::vector<std::string> list;
    for (int i = 1; i <= names; ++i) list.push_back("Load Case " + std::to_string(i));
    for (auto _ : state) {
        int index = -1;
        benchmark::DoNotOptimize(HasRepeatedItem(list, index));
    }
    state.counters["per_name"] = benchmark::Counter(
        names, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RepeatedNames)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
