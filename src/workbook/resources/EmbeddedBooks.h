#pragma once
// The built-in book files as compiled into the program (see EmbedBooks.cmake). Internal to
// BuiltinBooks.cpp; everything else goes through BuiltinBooks.h.
#include <cstddef>
#include <span>

namespace fundara::resources::embedded {

struct EmbeddedFile {
    const char* name;           // file name without ".fwb.json"
    const unsigned char* data;  // the file's bytes, followed by one zero byte
    std::size_t size;           // without the zero byte
};

// Every embedded book, sorted by file name.
std::span<const EmbeddedFile> EmbeddedBooks();

}  // namespace fundara::resources::embedded
