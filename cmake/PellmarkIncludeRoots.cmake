# Include roots that expose one folder each.
#
# Sources include headers by their path from the source root ("render/theme.h",
# "widgets/xvideo_player.h"). Putting the source root itself on the include
# path would make every folder reachable from every other, so an include that
# runs upward (widgets/ including app/) would compile. Instead each library gets
# a directory in the build tree that holds only its own folder: for every
# header of that folder one forwarding header under the same relative path,
# which includes the real file by its absolute path. "render/theme.h" then
# resolves for the clients of pellmark_render, and "app/theme.h" resolves only
# for the clients of pellmark_app.
include_guard(GLOBAL)

# pellmark_include_root(<target> <folder>)
#
# Adds to <target> a PUBLIC include directory holding the headers directly in
# <folder> (a path relative to the source root; subfolders are not included:
# render/raster is a library of its own). Added and removed headers are
# picked up when the build runs again.
function(pellmark_include_root target folder)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${target}")
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/${folder}"
       "${PROJECT_SOURCE_DIR}/${folder}/*.h")
  # A header deleted or renamed in the source tree loses its forwarder too, so
  # an include of the old name fails here as it would without the root.
  file(GLOB forwarders RELATIVE "${root}/${folder}" "${root}/${folder}/*.h")
  foreach(forwarder ${forwarders})
    if(NOT forwarder IN_LIST headers)
      file(REMOVE "${root}/${folder}/${forwarder}")
    endif()
  endforeach()
  foreach(header ${headers})
    file(GENERATE OUTPUT "${root}/${folder}/${header}"
         CONTENT "// Forwards to the source tree; see cmake/PellmarkIncludeRoots.cmake.\n#include \"${PROJECT_SOURCE_DIR}/${folder}/${header}\"\n")
  endforeach()
  # The build tree's alone: installed, the headers lie under the prefix
  # (cmake/PellmarkInstall.cmake).
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
endfunction()
