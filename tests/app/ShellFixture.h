/*
 * Gives each test its own temporary tree, named by process id and test name, with a data folder
 * and a work folder that becomes the current folder. The constructor resets the shared shell and
 * program state, the page setup, the project data book and the report book, so each test starts
 * from the same state whatever ran before. The destructor restores the former current folder
 * before it removes the tree. The helpers read and write raw bytes and write a project workbook
 * with a chosen signature.
 */
#pragma once
// A clean shell for each test: a data folder and a current folder of its own, the built-in
// project, cleared flags, scripted platform seams and a recording main window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Shell.h"
#include "report/PageSetup.h"
#include "report/ReportBook.h"
#include "support/ScriptedPlatform.h"
#include "workbook/Container.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/common/ProgramState.h"
#include "workbook/resources/BuiltinBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara::test {

// Start-up without its windows.
struct NoStartupWindows : StartupUi {
    void ShowSplash() override {}
    void LoadMainWindow() override {}
    void HideSplash() override {}
    void ShowMainWindow() override {}
    void UnloadSplash() override {}
};

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        namespace fs = std::filesystem;
        // The process id and test name keep concurrent runs and different tests apart, e.g.
        // "fundara-shell-1234-OpenAProjectAndATemplate".
        root = fs::temp_directory_path() /
               ("fundara-shell-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same process id and test name.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "work");
        oldCwd = fs::current_path();
        // Relative names such as "BASIC.FDN" resolve inside the work folder from here on.
        fs::current_path(root / "work");
        data = (root / "data").string();
        work = (root / "work").string();
        shell() = ShellState{};
        programState() = ProgramState{};
        setMainWindow(nullptr);
        ResetPageSetup();
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        ReportBook().EmptyBook();
    }
    ~ShellFixture() override {
        // The old folder is restored first, so the tree being removed is no longer the current
        // folder.
        std::filesystem::current_path(oldCwd);
        std::filesystem::remove_all(root);
        setMainWindow(nullptr);
    }

    // A reference dynamic_cast throws std::bad_cast if the installed main window is not a
    // RecordingMainWindow.
    RecordingMainWindow& window() { return dynamic_cast<RecordingMainWindow&>(mainWindow()); }
    std::string Setting(const std::string& key) {
        // Reads the "Startup" key under "Fundara" from the in-memory settings, with "<absent>" as
        // the fallback for a key never written.
        return settings.Get("Fundara", "Startup", key, "<absent>");
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        // Copies the whole file; a file that cannot be opened gives an empty string.
        s << in.rdbuf();
        return s.str();
    }
    static void Spit(const std::string& path, const std::string& bytes) {
        // Binary mode, so the bytes land exactly as given, with no line-end translation.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A workbook file of ours whose signature is `id`.
    static void WriteProject(const std::string& path, const std::string& id) {
        Book b;
        LoadBuiltinBook(b, kProjectTemplateBook);
        b.SetSelection("vZProductID");
        // The signature goes into the first cell of the "vZProductID" selection of a fresh
        // template copy.
        b.SetCellText(b.SelFirstRow(), b.SelFirstCol(), id);
        b.WriteBook(path, FileType::Workbook);
    }

    // Members are built before the constructor body runs, so the scripted platform and settings
    // are already in place for start-up.
    ScopedPlatform platform;
    MemorySettings settings;
    std::filesystem::path root, oldCwd;
    std::string data, work;
};

}  // namespace fundara::test
