#pragma once
// Qt implementations of the platform seams, installed by the program at start-up.
#include "workbook/common/Platform.h"

#include <QString>

namespace fundara::ui {

class QtPrompter : public Prompter {
public:
    MsgAnswer Show(const MessageRequest& request) override;
};

class QtFileDialog : public FileDialogService {
public:
    FileDialogResult Show(const FileDialogRequest& request) override;
};

// Opens the help file beside the program at a context; when the file is not there, says so
// in one information box naming the file looked for.
class QtHelp : public HelpService {
public:
    void ShowContext(const std::string& helpFile, int contextId) override;
};

class QtClock : public Clock {
public:
    double Now() override;
    void Pause(double seconds) override;
    void KeepResponsive() override;
};

// Converts the program's "Text (*.x)|*.x|..." filter to Qt's ";;" form.
QString QtFilterFromPipes(const std::string& filter);

void InstallQtPlatform();

}  // namespace fundara::ui
