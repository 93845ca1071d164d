# Compiles the built-in books (src/workbook/resources/books/*.fwb.json) into fundara_resources.
#
# Included from src/CMakeLists.txt after fundara_resources is declared: every book file
# becomes a generated source holding its bytes, and a generated registry lists them by
# name (the file name without ".fwb.json") for BuiltinBooks.cpp.
#
# Run as a script (cmake -DIN=<file> -DOUT=<source> -DSYMBOL=<identifier> -P EmbedBooks.cmake)
# it writes one such source.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${IN}" hex HEX)
  string(LENGTH "${hex}" hex_len)
  math(EXPR size "${hex_len} / 2")
  # 16 bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line_of_16)
  string(REGEX REPLACE "(${line_of_16})" "\\1\n    " bytes "${bytes}")
  file(WRITE "${OUT}"
    "// Generated from ${IN}; do not edit.\n"
    "#include <cstddef>\n\n"
    "namespace fundara::resources::embedded {\n\n"
    "extern const unsigned char ${SYMBOL}[];\n"
    "extern const std::size_t ${SYMBOL}Size;\n\n"
    "// One byte more than the file: a terminating zero.\n"
    "const unsigned char ${SYMBOL}[] = {\n    ${bytes}0x00};\n"
    "const std::size_t ${SYMBOL}Size = ${size};\n\n"
    "}  // namespace fundara::resources::embedded\n")
  return()
endif()

set(_books_dir ${CMAKE_CURRENT_SOURCE_DIR}/workbook/resources/books)
set(_books_gen ${CMAKE_CURRENT_BINARY_DIR}/resources_generated)
file(GLOB _book_files CONFIGURE_DEPENDS ${_books_dir}/*.fwb.json)
list(SORT _book_files)

set(_book_sources)
set(_book_decls "")
set(_book_entries "")
foreach(_file IN LISTS _book_files)
  get_filename_component(_fname ${_file} NAME)
  string(REGEX REPLACE "\\.fwb\\.json$" "" _book ${_fname})
  string(MAKE_C_IDENTIFIER "kBook_${_book}" _symbol)
  set(_out ${_books_gen}/${_symbol}.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -DIN=${_file} -DOUT=${_out} -DSYMBOL=${_symbol}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/workbook/resources/EmbedBooks.cmake
    DEPENDS ${_file} ${CMAKE_CURRENT_SOURCE_DIR}/workbook/resources/EmbedBooks.cmake
    COMMENT "Embedding built-in book ${_fname}"
    VERBATIM)
  list(APPEND _book_sources ${_out})
  string(APPEND _book_decls
    "extern const unsigned char ${_symbol}[];\nextern const std::size_t ${_symbol}Size;\n")
  string(APPEND _book_entries "        {\"${_book}\", ${_symbol}, ${_symbol}Size},\n")
endforeach()

if(_book_files)
  set(_book_table
    "    static const EmbeddedFile books[] = {\n${_book_entries}    };\n    return books;\n")
else()
  set(_book_table "    return {};\n")
endif()
file(GENERATE OUTPUT ${_books_gen}/EmbeddedBookTable.cpp CONTENT
"// Generated list of the built-in books; do not edit.
#include \"workbook/resources/EmbeddedBooks.h\"

namespace fundara::resources::embedded {

${_book_decls}
std::span<const EmbeddedFile> EmbeddedBooks() {
${_book_table}}

}  // namespace fundara::resources::embedded
")
target_sources(fundara_resources PRIVATE ${_book_sources} ${_books_gen}/EmbeddedBookTable.cpp)
