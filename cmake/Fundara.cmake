# Warnings are errors in our own code. The scripts build with clang; a GCC build keeps its own
# spelling of the shadowing warning.
set(FUNDARA_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND FUNDARA_WARNINGS -Wshadow=local)
  # GCC 12 reports false overlaps in std::string's inlined copies at -O2 (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND FUNDARA_WARNINGS -Wno-restrict)
  endif()
else()
  list(APPEND FUNDARA_WARNINGS -Wshadow)
endif()

# Link with lld where it is installed: several times faster than ld.bfd on the large sanitized
# test programs.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld FUNDARA_HAVE_LLD)
if(FUNDARA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# fundara_module(<name> DIR <dir> [DEPS <module>...] [LIBS <lib>...])
# One static library per source folder of the window-free core. DEPS are the other modules it
# may use; CMake links them, and what they depend on, into every program that links this one.
function(fundara_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT srcs)  # a module whose folder has no sources yet
    set(srcs ${CMAKE_BINARY_DIR}/fundara_empty_module.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${FUNDARA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY FUNDARA_CORE_MODULES ${name})
endfunction()

# Links modules (and, through them, what they depend on) into a program.
function(fundara_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
