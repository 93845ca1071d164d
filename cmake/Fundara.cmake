# Warnings are errors in our own code.
set(FUNDARA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Werror)
# GCC 12 reports false overlaps in std::string's inlined copies at -O2 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND FUNDARA_WARNINGS -Wno-restrict)
endif()

# fundara_module(<name> DIR <dir> [DEPS <module>...] [LIBS <lib>...])
# One object library per source folder of the window-free core. DEPS are other modules:
# their objects are linked into executables that use this module (see fundara_link).
function(fundara_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT srcs)  # a module whose folder has no sources yet
    set(srcs ${CMAKE_BINARY_DIR}/fundara_empty_module.cpp)
    file(WRITE ${srcs} "")
  endif()
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${FUNDARA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS})
  set_property(TARGET ${name} PROPERTY FUNDARA_DEPS ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY FUNDARA_CORE_MODULES ${name})
endfunction()

# Collects a module and everything it depends on, in link order.
function(fundara_closure out)
  set(result)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(NOT m IN_LIST result)
      list(APPEND result ${m})
      get_property(d TARGET ${m} PROPERTY FUNDARA_DEPS)
      list(APPEND todo ${d})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the objects of the given modules and of all they depend on.
function(fundara_link target)
  fundara_closure(mods ${ARGN})
  # Linking an object library directly adds its objects to the target.
  target_link_libraries(${target} PRIVATE ${mods})
endfunction()
