#pragma once
// The Template dialog's form: the active template that File > New starts from.
#include <optional>
#include <string>

#include "app/Shell.h"
#include "workbook/common/FormFault.h"

namespace fundara {

struct TemplateForm {
    struct State {
        std::string text;  // Text1, as typed
    };

    // The active template, without its extension when that is ".FDX".
    static State Load(const ShellState& shell);
    // The template must exist: else "This template does not exist." (information,
    // "Fundara"); the dialog stays open with the focus where it was.
    static FormCheck Validate(const State& s);
    // The template becomes the active one, as an absolute path.
    static void Store(ShellState& shell, const State& s);

    // The file the text names: empty is "Normal", no extension takes ".FDX", a name without a
    // folder is in the current folder.
    static std::string TemplatePath(const State& s);
    // "Active...": the open dialog; the chosen file's full name, nothing on Cancel. A failure
    // of the dialog shows "Unable to Open File : " + the text (critical, "Error").
    static std::optional<std::string> ChooseActive(const State& s);
};

}  // namespace fundara
