#pragma once
// Seams between the window-free core and the platform: message boxes, the file dialog,
// the help call and the clock. The program installs Qt implementations; tests install
// scripted ones. Nothing here knows about windows.
#include <memory>
#include <string>
#include <vector>

namespace fundara {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgAnswer { OK, Cancel, Yes, No };

struct MessageRequest {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 1;  // 1-based position of the default button
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MsgAnswer Show(const MessageRequest& request) = 0;
};

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;   // "Description (*.ext)|*.ext|..." pairs, separated by '|'
    int filterIndex = 1;  // 1-based
    std::string initialDir;
    std::string fileName;
    unsigned flags = 0;
};

struct FileDialogResult {
    bool cancelled = true;
    std::string path;
    int filterIndex = 1;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogResult Show(const FileDialogRequest& request) = 0;
};

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void ShowContext(const std::string& helpFile, int contextId) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() = 0;
    // Waits the given time while the user interface stays responsive.
    virtual void Pause(double seconds) = 0;
    // Called often during long work on the window's thread: lets the window repaint and take
    // its other events every few hundredths of a second, the user's input excepted.
    virtual void KeepResponsive() {}
};

// The installed implementations. Each setter takes ownership; passing null restores the
// default, which fails loudly (a core routine must never show a box nobody answers).
namespace platform {
Prompter& prompter();
FileDialogService& fileDialog();
HelpService& help();
Clock& clock();
void setPrompter(std::unique_ptr<Prompter> p);
void setFileDialog(std::unique_ptr<FileDialogService> f);
void setHelp(std::unique_ptr<HelpService> h);
void setClock(std::unique_ptr<Clock> c);
}  // namespace platform

// Shows a message box through the installed prompter.
MsgAnswer MsgBox(const std::string& text, MsgIcon icon, const std::string& title,
                 MsgButtons buttons = MsgButtons::OK, int defaultButton = 1);

// The question before a file that exists is replaced: `name` + "This file already exist." +
// "Replace this file?" (Yes/No, exclamation, "Save Project"). True for Yes.
bool AskToReplaceFile(const std::string& name);

}  // namespace fundara
