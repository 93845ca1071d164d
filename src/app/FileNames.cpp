/*
 * Splits plain "/"-separated paths into their parts and file types, and checks for and deletes
 * files through std::filesystem without throwing. GetFileName is the base for the extension
 * search, so an extension is only looked for after the last "/", never in a folder name.
 */
#include "app/FileNames.h"

#include <filesystem>
#include <system_error>

#include "workbook/common/StringFunc.h"

namespace fundara {

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // The error_code overload turns a failure, such as an unreadable folder, into false instead of
    // an exception.
    return fs::is_regular_file(fs::path(path), ec);
}

void DeleteFile(const std::string& path) {
    if (!FileExists(path)) return;
    std::error_code ec;
    fs::remove(fs::path(path), ec);
}

std::string GetFileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// The position of the extension's "." in the last part of the name, or npos.
size_t ExtensionDot(std::string_view last) {
    // Only the last four characters are searched: for "P1.FDN" (size 6) the search starts at 2 and
    // finds the dot there, and for "Normal" it finds none.
    const size_t from = last.size() > 4 ? last.size() - 4 : 0;
    return last.find('.', from);
}

}  // namespace

std::string GetExtension(std::string_view name) {
    const std::string last = GetFileName(name);
    const size_t dot = ExtensionDot(last);
    return dot == std::string::npos ? std::string() : last.substr(dot, 4);
}

std::string GetBaseName(std::string_view name) {
    const std::string last = GetFileName(name);
    const size_t dot = ExtensionDot(last);
    if (dot == std::string::npos) return std::string(name);
    // The last part starts at name.size() - last.size(), so adding dot gives the dot's place in
    // the whole name: "/a/P1.FDN" keeps "/a/P1".
    return std::string(name.substr(0, name.size() - last.size() + dot));
}

std::string GetTitleName(std::string_view path) {
    if (path.empty()) return {};
    return ToUpper(GetBaseName(GetFileName(path)));
}

int GetFileType(std::string_view extension) {
    const std::string e = ToUpper(extension);
    if (e == ".FDN") return kFileTypeProject;
    if (e == ".FDX") return kFileTypeTemplate;
    if (e == ".XLS") return kFileTypeExcel;
    if (e == ".TXT") return kFileTypeText;
    return 0;
}

std::string ResolveInCurrentFolder(const std::string& name) {
    if (name.empty() || name.front() == '/') return name;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) return name;
    // When the current folder cannot be read, the name comes back as given.
    return (cwd / name).string();
}

}  // namespace fundara
