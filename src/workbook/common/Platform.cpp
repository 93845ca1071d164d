/*
 * Replaceable platform services: a message prompter, a file dialog, help and a clock, all held in
 * one lazily built Registry. The default prompter and file dialog throw FundaraError, the default
 * help does nothing, and the default clock reads steady_clock. Each setter swaps in a new
 * implementation, and passing null restores the default. MsgBox packs its arguments into a
 * MessageRequest for the current prompter, and AskToReplaceFile and ShowHelp are built on these
 * services.
 */
#include "workbook/common/Platform.h"

#include <chrono>
#include <thread>

#include "workbook/common/Error.h"

namespace fundara {
namespace {

class NoPrompter : public Prompter {
public:
    MsgAnswer Show(const MessageRequest& request) override {
        throw FundaraError("No message box is available to show: " + request.text);
    }
};

class NoFileDialog : public FileDialogService {
public:
    FileDialogResult Show(const FileDialogRequest& request) override {
        throw FundaraError("No file dialog is available: " + request.title);
    }
};

class NoHelp : public HelpService {
public:
    void ShowContext(const std::string&, int) override {}
};

class SteadyClock : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    // Zero or negative durations return at once without sleeping.
    void Pause(double seconds) override {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

// No slot is ever null, because every setter puts the default back when given null.
struct Registry {
    std::unique_ptr<Prompter> prompter = std::make_unique<NoPrompter>();
    std::unique_ptr<FileDialogService> fileDialog = std::make_unique<NoFileDialog>();
    std::unique_ptr<HelpService> help = std::make_unique<NoHelp>();
    std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>();
};

// The function-local static is built on first use, so the accessors work before any setter runs.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

namespace platform {
// The returned reference stays valid only until the matching setter replaces the object.
Prompter& prompter() { return *registry().prompter; }
FileDialogService& fileDialog() { return *registry().fileDialog; }
HelpService& help() { return *registry().help; }
Clock& clock() { return *registry().clock; }

void setPrompter(std::unique_ptr<Prompter> p) {
    registry().prompter = p ? std::move(p) : std::make_unique<NoPrompter>();
}
void setFileDialog(std::unique_ptr<FileDialogService> f) {
    registry().fileDialog = f ? std::move(f) : std::make_unique<NoFileDialog>();
}
void setHelp(std::unique_ptr<HelpService> h) {
    registry().help = h ? std::move(h) : std::make_unique<NoHelp>();
}
void setClock(std::unique_ptr<Clock> c) {
    registry().clock = c ? std::move(c) : std::make_unique<SteadyClock>();
}
}  // namespace platform

MsgAnswer MsgBox(const std::string& text, MsgIcon icon, const std::string& title,
                 MsgButtons buttons, int defaultButton) {
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return platform::prompter().Show(r);
}

bool AskToReplaceFile(const std::string& name) {
    // Returns true only when the prompter answers Yes; the default prompter throws instead.
    return MsgBox(name + "\rThis file already exist.\r\rReplace this file?", MsgIcon::Exclamation,
                  "Save Project", MsgButtons::YesNo) == MsgAnswer::Yes;
}

}  // namespace fundara

#include "workbook/common/HelpContext.h"

namespace fundara {
// With the default NoHelp in place, this call does nothing.
void ShowHelp(int contextId) { platform::help().ShowContext(help::HelpFileName, contextId); }
}  // namespace fundara
