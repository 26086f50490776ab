# Cross-compiling for Windows x86-64 with Debian's mingw-w64 (posix thread model,
# so std::mutex, std::thread and std::call_once work).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# ctest runs the Windows executables through this loader; the caller may point
# it elsewhere with -DCMAKE_CROSSCOMPILING_EMULATOR=... Each program's output
# goes through a file (output-through-file): a program that makes Wine start
# its background services hands them its standard streams, and holding
# ctest's pipe they would make the test wait for its timeout.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR AND EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/output-through-file /usr/lib/wine/wine64)
endif()
