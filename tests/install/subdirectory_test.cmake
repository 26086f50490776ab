# Configures tests/install/subdirectory_consumer (Pellmark added with
# add_subdirectory to a C project) and builds its program, which a second
# test runs. Run by ctest as `cmake -P` on the build machine. Arguments (-D):
#   WORK_DIR         a folder of this test's own; emptied first
#   CONSUMER_SOURCE  tests/install/subdirectory_consumer
#   PELLMARK_SOURCE  Pellmark's source tree
#   GENERATOR        the build tree's CMake generator
#   TOOLCHAIN_FILE   the toolchain file the build tree was made with (may be empty)
cmake_minimum_required(VERSION 3.16)

foreach(argument WORK_DIR CONSUMER_SOURCE PELLMARK_SOURCE GENERATOR)
  if(NOT DEFINED ${argument} OR "${${argument}}" STREQUAL "")
    message(FATAL_ERROR "subdirectory_test.cmake needs -D${argument}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(toolchain_arguments "")
if(TOOLCHAIN_FILE)
  set(toolchain_arguments "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
endif()
foreach(step configure build)
  if(step STREQUAL "configure")
    set(command "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${WORK_DIR}" -G "${GENERATOR}"
                ${toolchain_arguments} "-DPELLMARK_SOURCE=${PELLMARK_SOURCE}")
  else()
    # Only the program and what it needs: the layer, not Pellmark's other targets.
    set(command "${CMAKE_COMMAND}" --build "${WORK_DIR}" --target xlib_consumer -j 4)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "add_subdirectory ${step} failed (exit ${status}):\n${output}")
  endif()
  message(STATUS "add_subdirectory ${step}: ok")
endforeach()
