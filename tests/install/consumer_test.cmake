# Installs the built package into a fresh prefix, moves the prefix (nothing
# in it may point back at where it was installed or built), and builds an Xlib
# program against each of the two libraries three ways: in a C++ project and in
# a C project with find_package, and with pkg-config and make; the C++ project
# also builds a toolkit program. Each program it builds runs through the
# emulator and must exit 0. Last,
# a configuration for the host must be refused by the package with a reason.
#
# Run by ctest as `cmake -P` on the build machine. Arguments (-D):
#   BUILD_DIR        Pellmark's build tree (built)
#   VERSION          Pellmark's version, as the .pc file must give it
#   CONFIG           the configuration to install (empty: the only one)
#   WORK_DIR         a folder of this test's own; emptied first
#   CONSUMER_SOURCE  tests/install/consumer (the C project is c_consumer beside it)
#   GENERATOR        the build tree's CMake generator
#   C_COMPILER       the Windows C compiler, for the make build
#   TOOLCHAIN_FILE   the toolchain file the build tree was made with (empty:
#                    a native Windows build, where there is no host to refuse)
#   EMULATOR         how to run a Windows program here (a list; empty: directly)
cmake_minimum_required(VERSION 3.16)

foreach(argument BUILD_DIR VERSION WORK_DIR CONSUMER_SOURCE GENERATOR C_COMPILER)
  if(NOT DEFINED ${argument} OR "${${argument}}" STREQUAL "")
    message(FATAL_ERROR "consumer_test.cmake needs -D${argument}=...")
  endif()
endforeach()

# step(<name> <command>...): runs the command in WORK_DIR; on a non-zero exit
# fails the test with the step's name, the command and its output. The output
# goes through a file: a Windows program that makes Wine start its background
# services hands them its standard streams, and through a pipe they would
# keep this step waiting after the program ended.
function(step name)
  set(log "${WORK_DIR}/step-output.txt")
  execute_process(COMMAND ${ARGN}
                  WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE status
                  OUTPUT_FILE "${log}"
                  ERROR_FILE "${log}")
  file(READ "${log}" output)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${name} failed (exit ${status}).\nCommand: ${command}\n${output}")
  endif()
  message(STATUS "${name}: ok")
  set(step_output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(staged "${WORK_DIR}/staged")
set(prefix "${WORK_DIR}/prefix")

set(config_arguments "")
if(CONFIG)
  set(config_arguments --config "${CONFIG}")
endif()
step("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" ${config_arguments} --prefix "${staged}")
file(RENAME "${staged}" "${prefix}")

# What a user looks for in the prefix, by the paths the README gives.
set(missing "")
foreach(file include/X11/Xlib.h
             include/pellmark/render/theme.h
             include/pellmark/render/raster/shape_params.h
             include/pellmark/widgets/xvideo_player.h
             lib/libpellmark_x11.a lib/libpellmark_xlib.a lib/libpellmark_raster.a
             lib/libpellmark_render.a lib/libpellmark_widgets.a
             lib/cmake/Pellmark/PellmarkConfig.cmake
             lib/cmake/Pellmark/PellmarkConfigVersion.cmake
             lib/pkgconfig/pellmark-x11.pc lib/pkgconfig/pellmark-xlib.pc)
  if(NOT EXISTS "${prefix}/${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the installed prefix lacks: ${missing}")
endif()

# Run a consumer program; it names every wrong pixel itself.
function(run_consumer name program)
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "${name}: ${program} was not built")
  endif()
  step("${name}" ${EMULATOR} "${program}")
endfunction()

# 1. CMake: find_package(Pellmark CONFIG REQUIRED COMPONENTS ...), from a
# C++ project and from a C one.
set(toolchain_arguments "")
if(TOOLCHAIN_FILE)
  set(toolchain_arguments "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
endif()
get_filename_component(c_consumer_source "${CONSUMER_SOURCE}/../c_consumer" ABSOLUTE)
foreach(project "cxx|${CONSUMER_SOURCE}" "c|${c_consumer_source}")
  string(REPLACE "|" ";" fields "${project}")
  list(GET fields 0 language)
  list(GET fields 1 source)
  set(cmake_build "${WORK_DIR}/cmake-build-${language}")
  step("find_package ${language} configure" "${CMAKE_COMMAND}" -S "${source}" -B "${cmake_build}"
       -G "${GENERATOR}" ${toolchain_arguments} "-DCMAKE_PREFIX_PATH=${prefix}"
       -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON)
  step("find_package ${language} build" "${CMAKE_COMMAND}" --build "${cmake_build}" -j 2)
  foreach(layer x11 xlib)
    run_consumer("find_package ${language} xlib_consumer_${layer}"
                 "${cmake_build}/xlib_consumer_${layer}.exe")
  endforeach()
endforeach()
run_consumer("find_package cxx toolkit_consumer" "${WORK_DIR}/cmake-build-cxx/toolkit_consumer.exe")

# 2. make with pkg-config, which sees the prefix alone: PKG_CONFIG_LIBDIR
# replaces the system's folders, and PKG_CONFIG_PATH is emptied.
set(make_build "${WORK_DIR}/make-build")
file(MAKE_DIRECTORY "${make_build}")
set(pkg_env "${CMAKE_COMMAND}" -E env "PKG_CONFIG_LIBDIR=${prefix}/lib/pkgconfig" PKG_CONFIG_PATH=)
foreach(layer x11 xlib)
  step("pkg-config --modversion pellmark-${layer}" ${pkg_env} pkg-config --modversion pellmark-${layer})
  string(STRIP "${step_output}" pc_version)
  if(NOT pc_version STREQUAL VERSION)
    message(FATAL_ERROR "pellmark-${layer}.pc says version '${pc_version}', the project is '${VERSION}'")
  endif()
endforeach()
step("make build" ${pkg_env} make -C "${make_build}" -f "${CONSUMER_SOURCE}/Makefile"
     "SRCDIR=${CONSUMER_SOURCE}" "CC=${C_COMPILER}" LDFLAGS=-static)
foreach(layer x11 xlib)
  run_consumer("pkg-config xlib_consumer_${layer}" "${make_build}/xlib_consumer_${layer}.exe")
endforeach()

# 3. The same project configured for the host finds the package and is told
# why it cannot use it.
if(NOT TOOLCHAIN_FILE)
  return()
endif()
set(host_build "${WORK_DIR}/host-build")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${CONSUMER_SOURCE}" -B "${host_build}"
                        -G "${GENERATOR}" "-DCMAKE_PREFIX_PATH=${prefix}"
                        -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "a host configuration of the consumer found a usable Pellmark:\n${output}")
endif()
if(NOT output MATCHES "Pellmark is built for Windows")
  message(FATAL_ERROR "a host configuration of the consumer failed without naming the reason:\n${output}")
endif()
message(STATUS "host configure refused: ok")
