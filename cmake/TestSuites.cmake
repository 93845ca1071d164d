# Run by ctest before it runs the tests (see fundara_test in tests/CMakeLists.txt): registers one
# test per googletest suite of TEST_EXECUTABLE, all of whose tests run in one process. The suites
# are listed again only when the executable is newer than the list.
#
# In: TEST_TARGET, TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_SUITES_FILE.

if(NOT EXISTS "${TEST_EXECUTABLE}")
  add_test("${TEST_TARGET}_NOT_BUILT" "${TEST_TARGET}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${TEST_SUITES_FILE}" OR "${TEST_EXECUTABLE}" IS_NEWER_THAN "${TEST_SUITES_FILE}")
  set(platform "$ENV{QT_QPA_PLATFORM}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 120)
  set(ENV{QT_QPA_PLATFORM} "${platform}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  # A suite's line starts in the first column and its name ends in a dot ("Suite." or
  # "Instance/Suite."); its tests' lines are indented.
  string(REGEX MATCHALL "\n[^ \n]+\\.[ \n]" heads "\n${listing}")
  set(content "")
  foreach(head IN LISTS heads)
    string(REGEX REPLACE "^\n(.*)\\.[ \n]$" "\\1" suite "${head}")
    string(APPEND content
           "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY "
           "[==[${TEST_WORKING_DIR}]==] ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endforeach()
  if(content STREQUAL "")
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test")
  endif()
  file(WRITE "${TEST_SUITES_FILE}" "${content}")
endif()
include("${TEST_SUITES_FILE}")
