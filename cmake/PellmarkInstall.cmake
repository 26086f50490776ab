# What `cmake --install` puts into a prefix, for projects outside this tree:
#
#   include/X11/Xlib.h              the layer's header, for #include <X11/Xlib.h>
#   include/pellmark/render/...     the toolkit's headers under their own folder;
#   include/pellmark/widgets/...    they include each other as "render/...", so
#                                   include/pellmark is the toolkit's include dir
#   lib/libpellmark_*.a             the static libraries
#   lib/cmake/Pellmark/             the CMake package: Pellmark::x11, ::xlib,
#                                   ::raster, ::render, ::widgets and the
#                                   umbrella ::toolkit
#   lib/pkgconfig/pellmark-x11.pc   the layer for projects that build with make,
#   lib/pkgconfig/pellmark-xlib.pc  with either default
#
# The demo's own library (app/) and the demo are not part of it. Everything here
# is the Windows build's: the host configuration builds the rasterizer alone,
# for its tests, and installs nothing.
include_guard(GLOBAL)

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PELLMARK_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Pellmark")
set(PELLMARK_TOOLKIT_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/pellmark")

# The toolkit as one target: the widget, the rendering services and the
# rasterizer (the layer comes along as their dependency).
add_library(pellmark_toolkit INTERFACE)
target_link_libraries(pellmark_toolkit INTERFACE pellmark_widgets pellmark_render pellmark_raster)

set_target_properties(pellmark_raster PROPERTIES EXPORT_NAME raster)
set_target_properties(pellmark_render PROPERTIES EXPORT_NAME render)
set_target_properties(pellmark_widgets PROPERTIES EXPORT_NAME widgets)
set_target_properties(pellmark_toolkit PROPERTIES EXPORT_NAME toolkit)

# Installed, the layer keeps only the import libraries of pellmark_win32: its
# definitions (UNICODE, NOMINMAX, ...) are for the layer's sources, and
# <X11/Xlib.h> includes no Win32 header, so they must not reach the clients.
# The layer links pellmark_win32 for its own build alone (xlayer/CMakeLists.txt);
# the list of libraries is read from pellmark_win32 so that it stays in one place.
get_target_property(pellmark_win32_libraries pellmark_win32 INTERFACE_LINK_LIBRARIES)
set(PELLMARK_PC_WIN32_LIBS "")
foreach(library ${pellmark_win32_libraries})
  target_link_libraries(pellmark_x11 INTERFACE "$<INSTALL_INTERFACE:${library}>")
  target_link_libraries(pellmark_xlib INTERFACE "$<INSTALL_INTERFACE:${library}>")
  string(APPEND PELLMARK_PC_WIN32_LIBS " -l${library}")
endforeach()

install(TARGETS pellmark_x11 pellmark_xlib
        EXPORT PellmarkTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(TARGETS pellmark_raster pellmark_render pellmark_widgets pellmark_toolkit
        EXPORT PellmarkTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        INCLUDES DESTINATION "${PELLMARK_TOOLKIT_INCLUDEDIR}")

install(DIRECTORY "${PROJECT_SOURCE_DIR}/xlayer/include/X11"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
        FILES_MATCHING PATTERN "*.h")
# render/ brings render/raster/ along, under the same relative path the
# sources include it by.
foreach(folder render widgets)
  install(DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}"
          DESTINATION "${PELLMARK_TOOLKIT_INCLUDEDIR}"
          FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT PellmarkTargets
        NAMESPACE Pellmark::
        DESTINATION "${PELLMARK_INSTALL_CMAKEDIR}")

configure_package_config_file(
  "${CMAKE_CURRENT_LIST_DIR}/PellmarkConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/package/PellmarkConfig.cmake"
  INSTALL_DESTINATION "${PELLMARK_INSTALL_CMAKEDIR}")
# 0.x releases may change the interface between minor versions.
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/package/PellmarkConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}"
  COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/package/PellmarkConfig.cmake"
              "${PROJECT_BINARY_DIR}/package/PellmarkConfigVersion.cmake"
        DESTINATION "${PELLMARK_INSTALL_CMAKEDIR}")

# The .pc file finds the prefix from its own place, so a prefix given only at
# install time (cmake --install --prefix) or a moved one still works.
file(RELATIVE_PATH PELLMARK_PC_TO_PREFIX
     "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" PELLMARK_PC_TO_PREFIX "${PELLMARK_PC_TO_PREFIX}")
foreach(variant "x11|the layer's own behaviour, for the toolkit"
                "xlib|the X server's behaviour, for ported Xlib programs")
  string(REPLACE "|" ";" fields "${variant}")
  list(GET fields 0 PELLMARK_PC_LIBRARY)
  list(GET fields 1 PELLMARK_PC_DEFAULT)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/pellmark-layer.pc.in"
                 "${PROJECT_BINARY_DIR}/package/pellmark-${PELLMARK_PC_LIBRARY}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/package/pellmark-${PELLMARK_PC_LIBRARY}.pc"
          DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
endforeach()
