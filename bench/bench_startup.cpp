// Window-free start-up (a default template to repair, a clock that never waits) beside the
// one read and one write of the template it cannot do without: start-up should stay within
// a few times that pair.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Shell.h"
#include "workbook/Container.h"
#include "workbook/common/Platform.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace {

namespace fs = std::filesystem;

// A clock that always reads zero and whose Pause returns at once, so no timed start-up spends time
// waiting.
struct NoWait : fundara::Clock {
    double Now() override { return 0; }
    void Pause(double) override {}
};

// Every start-up window step does nothing, so StartupMain and StartupFinish run without showing
// anything.
struct NoWindows : fundara::StartupUi {
    void ShowSplash() override {}
    void LoadMainWindow() override {}
    void HideSplash() override {}
    void ShowMainWindow() override {}
    void UnloadSplash() override {}
};

fs::path Folder() {
    // The static initializer runs once, on the first call. It creates the folder and installs the
    // NoWait clock, so both benchmarks have that clock before their first timed run.
    static const fs::path f = [] {
        fs::path p = fs::temp_directory_path() / "fundara-bench-startup";
        fs::create_directories(p);
        fundara::platform::setClock(std::make_unique<NoWait>());
        return p;
    }();
    return f;
}

void BM_Startup(benchmark::State& state) {
    const fs::path data = Folder();
    NoWindows ui;
    for (auto _ : state) {
        state.PauseTiming();
        // The file is rewritten with bad content on every iteration, so each timed start-up
        // repeats the repair, not only the first.
        std::ofstream(data / "NORMAL.FDX") << "damaged";  // to be repaired
        // The shell state and the loaded book are reset while timing is paused, so no iteration
        // inherits the previous one's start-up.
        fundara::shell() = fundara::ShellState{};
        fundara::LoadBuiltinBook(fundara::RurururDataBook(), fundara::kProjectTemplateBook);
        fundara::MemorySettings settings;
        state.ResumeTiming();
        fundara::StartupMain(ui, settings, data.string());
        fundara::StartupFinish(ui);
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// This is the baseline pair that BM_Startup is compared against: one write and one read of the
// template book.
void BM_TemplateReadAndWrite(benchmark::State& state) {
    const fs::path file = Folder() / "pair.FDX";
    fundara::Book book;
    fundara::LoadBuiltinBook(book, fundara::kProjectTemplateBook);
    for (auto _ : state) {
        book.WriteBook(file.string(), fundara::FileType::Workbook);
        fundara::Book read;
        read.ReadBook(file.string());
        benchmark::DoNotOptimize(read.SheetCount());
    }
}
BENCHMARK(BM_TemplateReadAndWrite)->Unit(benchmark::kMillisecond);

}  // namespace
