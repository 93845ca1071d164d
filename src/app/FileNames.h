#pragma once
// File-name routines of the shell. Names are plain paths with "/" between folders.
#include <string>
#include <string_view>

namespace fundara {

// File types: 5 project (".FDN"), 30001 template (".FDX"), 4 Excel 5.0 (".XLS"), 3 text
// (".TXT"); 0 anything else. 5, 4 and 3 are also the workbook component's file types.
inline constexpr int kFileTypeProject = 5;
inline constexpr int kFileTypeTemplate = 30001;
inline constexpr int kFileTypeExcel = 4;
inline constexpr int kFileTypeText = 3;

// A file (not a folder) of that name exists; an empty name never exists.
bool FileExists(const std::string& path);
// Deletes the file when it exists.
void DeleteFile(const std::string& path);
// The extension of the last part of the name: when a "." stands among its last four
// characters, the text from the first such "." on; otherwise empty text. "/a/P1.FDN" gives
// ".FDN", "Normal" and "/home/u/v1.2/T" give "".
std::string GetExtension(std::string_view name);
// The name without the extension GetExtension finds, folder kept.
std::string GetBaseName(std::string_view name);
// The part after the last "/".
std::string GetFileName(std::string_view path);
// GetBaseName(GetFileName(path)) in capitals; empty text for an empty path.
std::string GetTitleName(std::string_view path);
// The file type of an extension, compared without regard to case.
int GetFileType(std::string_view extension);
// A relative name taken in the current folder; an absolute name unchanged.
std::string ResolveInCurrentFolder(const std::string& name);

}  // namespace fundara
