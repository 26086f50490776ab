# GoogleTest and the helper that declares one test executable.
include_guard(GLOBAL)

set(PELLMARK_GTEST_DIR "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
if(EXISTS "${PELLMARK_GTEST_DIR}/CMakeLists.txt")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory("${PELLMARK_GTEST_DIR}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(PELLMARK_HAVE_GTEST ON)
else()
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(PELLMARK_HAVE_GTEST ON)
    if(NOT TARGET gtest_main)
      add_library(gtest_main ALIAS GTest::gtest_main)
    endif()
  else()
    set(PELLMARK_HAVE_GTEST OFF)
  endif()
endif()

# pellmark_add_test(NAME SOURCES file... [LIBS lib...] [DESKTOP] [TIMEOUT seconds])
#
# One executable, one ctest entry. DESKTOP marks a test that drives the shared
# desktop (focus, injected input), so ctest never runs two of them at once.
# Only called with GoogleTest present: the top level adds tests/ only then.
function(pellmark_add_test name)
  cmake_parse_arguments(T "DESKTOP" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # The host and the Windows configuration run in one ctest session: keep
  # their test names apart.
  if(WIN32)
    set(test_name ${name})
  else()
    set(test_name host-${name})
  endif()
  add_test(NAME ${test_name} COMMAND ${name})
  set_tests_properties(${test_name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_DESKTOP)
    set_tests_properties(${test_name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
  set(PELLMARK_LAST_TEST_NAME ${test_name} PARENT_SCOPE)
endfunction()
