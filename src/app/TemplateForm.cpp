/*
 * Maps the Template dialog's one text field to and from the shell's active template path. Load
 * shows the path with a ".FDX" extension dropped. Validate and Store both go through TemplatePath,
 * so the file checked is the file stored, and ChooseActive offers the file dialog.
 */
#include "app/TemplateForm.h"

#include "app/FileNames.h"
#include "workbook/common/Error.h"
#include "workbook/common/Platform.h"
#include "workbook/common/StringFunc.h"

namespace fundara {

TemplateForm::State TemplateForm::Load(const ShellState& shell) {
    const std::string& path = shell.ActiveTemplatePath;
    return {EqualsNoCase(GetExtension(path), ".FDX") ? GetBaseName(path) : path};
}

std::string TemplateForm::TemplatePath(const State& s) {
    std::string name = s.text.empty() ? std::string("Normal") : s.text;
    // An empty text becomes "<current folder>/Normal.FDX", "Mine" becomes "<current
    // folder>/Mine.FDX", and "a.txt" keeps its extension.
    if (GetExtension(name).empty()) name += ".FDX";
    return ResolveInCurrentFolder(name);
}

FormCheck TemplateForm::Validate(const State& s) {
    if (FileExists(TemplatePath(s))) return std::nullopt;
    return FormFault{"", "This template does not exist.", 0, "Fundara", MsgIcon::Information};
}

void TemplateForm::Store(ShellState& shell, const State& s) {
    shell.ActiveTemplatePath = TemplatePath(s);
}

std::optional<std::string> TemplateForm::ChooseActive(const State& s) {
    FileDialogRequest request;
    request.title = "Active Template";
    request.filter = "Template (*.FDX)|*.FDX";
    try {
        const FileDialogResult r = platform::fileDialog().Show(request);
        if (r.cancelled) return std::nullopt;
        return r.path;
    } catch (const FundaraError&) {
        // The typed text is named because the dialog gave no path.
        MsgBox("Unable to Open File : " + s.text, MsgIcon::Critical, "Error");
        return std::nullopt;
    }
}

}  // namespace fundara
