#pragma once
// Scripted stand-ins for the platform seams: they record what the code showed and answer
// from queues the test fills. A box nobody expected fails the test instead of hanging.
#include <deque>
#include <string>
#include <vector>

#include "workbook/common/Platform.h"

namespace fundara::test {

class ScriptedPrompter : public Prompter {
public:
    MsgAnswer Show(const MessageRequest& request) override;
    // Queues the answer to the next box.
    void Answer(MsgAnswer a) { answers.push_back(a); }
    // Boxes of buttons OK only are answered OK without a queued answer when this is set.
    bool autoOk = true;
    std::vector<MessageRequest> shown;
    std::deque<MsgAnswer> answers;
};

class ScriptedFileDialog : public FileDialogService {
public:
    FileDialogResult Show(const FileDialogRequest& request) override;
    void Answer(const std::string& path, int filterIndex = 1);
    void AnswerCancel();
    std::vector<FileDialogRequest> shown;
    std::deque<FileDialogResult> answers;
};

class RecordingHelp : public HelpService {
public:
    void ShowContext(const std::string& file, int contextId) override {
        calls.emplace_back(file, contextId);
    }
    std::vector<std::pair<std::string, int>> calls;
};

class FakeClock : public Clock {
public:
    double Now() override { return now; }
    void Pause(double seconds) override {
        now += seconds;
        pauses.push_back(seconds);
    }
    void KeepResponsive() override { ++responsive; }
    double now = 0;
    std::vector<double> pauses;
    int responsive = 0;  // calls of KeepResponsive
};

// Installs the scripted seams for the life of the object and restores the defaults after.
class ScopedPlatform {
public:
    ScopedPlatform();
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;
    ScriptedPrompter& prompter;
    ScriptedFileDialog& fileDialog;
    RecordingHelp& help;
    FakeClock& clock;
};

}  // namespace fundara::test
