/*
 * Looks up built-in books by exact name in the embedded table and returns their bytes as text
 * views, or loads them into a Book. A missing name throws a NotFound FundaraError.
 */
#include "workbook/resources/BuiltinBooks.h"

#include <string>

#include "workbook/common/Error.h"
#include "workbook/resources/EmbeddedBooks.h"
#include "workbook/sheet/Book.h"

namespace fundara {

namespace {

const resources::embedded::EmbeddedFile* FindBook(std::string_view name) {
    for (const auto& file : resources::embedded::EmbeddedBooks()) {
        if (name == file.name) return &file;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string_view> BuiltinBookNames() {
    std::vector<std::string_view> names;
    for (const auto& file : resources::embedded::EmbeddedBooks()) names.emplace_back(file.name);
    return names;
}

std::string_view BuiltinBookText(std::string_view name) {
    const auto* file = FindBook(name);
    if (file == nullptr)
        throw FundaraError("Built-in book not found: " + std::string(name), ErrorKind::NotFound);
    // The size leaves out the trailing zero byte, so the view holds only the file's text.
    return {reinterpret_cast<const char*>(file->data), file->size};
}

void LoadBuiltinBook(Book& book, std::string_view name) {
    book.LoadBookJson(BuiltinBookText(name));
}

}  // namespace fundara
