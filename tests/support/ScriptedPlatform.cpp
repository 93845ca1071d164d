/*
 * The scripted prompter and file dialog record each request in shown and answer from the front of
 * their queues. ScopedPlatform hands one of each scripted seam to its platform setter and keeps a
 * reference for the test. On destruction it checks that no message-box answer is left queued, then
 * passes null to every setter.
 */
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <memory>

namespace fundara::test {

// A queued answer wins, even over autoOk. With an empty queue, an OK-only box gets OK; any other
// box fails the test and gets No for YesNo, Cancel otherwise.
MsgAnswer ScriptedPrompter::Show(const MessageRequest& request) {
    shown.push_back(request);
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (autoOk && request.buttons == MsgButtons::OK) return MsgAnswer::OK;
    ADD_FAILURE() << "Unexpected message box: \"" << request.text << "\" (title \"" << request.title
                  << "\")";
    return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
}

FileDialogResult ScriptedFileDialog::Show(const FileDialogRequest& request) {
    shown.push_back(request);
    if (answers.empty()) {
        ADD_FAILURE() << "Unexpected file dialog: \"" << request.title << "\"";
        // This is the same default result that AnswerCancel queues, so the code reacts to an
        // unexpected dialog as it would to a cancel.
        return {};
    }
    FileDialogResult r = answers.front();
    answers.pop_front();
    return r;
}

void ScriptedFileDialog::Answer(const std::string& path, int filterIndex) {
    FileDialogResult r;
    r.cancelled = false;
    r.path = path;
    r.filterIndex = filterIndex;
    answers.push_back(r);
}

void ScriptedFileDialog::AnswerCancel() { answers.push_back(FileDialogResult{}); }

namespace {
// The reference is taken before the pointer is moved into the setter, since p is empty after the
// move.
template <typename T, typename Setter>
T& Install(Setter set) {
    auto p = std::make_unique<T>();
    T& ref = *p;
    set(std::move(p));
    return ref;
}
}  // namespace

ScopedPlatform::ScopedPlatform()
    : prompter(Install<ScriptedPrompter>([](auto p) { platform::setPrompter(std::move(p)); })),
      fileDialog(
          Install<ScriptedFileDialog>([](auto p) { platform::setFileDialog(std::move(p)); })),
      help(Install<RecordingHelp>([](auto p) { platform::setHelp(std::move(p)); })),
      clock(Install<FakeClock>([](auto p) { platform::setClock(std::move(p)); })) {}

ScopedPlatform::~ScopedPlatform() {
    // Only the message queue is checked; leftover file-dialog answers go unnoticed.
    if (!prompter.answers.empty()) ADD_FAILURE() << "Queued message-box answers were not used";
    platform::setPrompter(nullptr);
    platform::setFileDialog(nullptr);
    platform::setHelp(nullptr);
    platform::setClock(nullptr);
}

}  // namespace fundara::test
