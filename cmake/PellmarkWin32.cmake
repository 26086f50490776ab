# What code that calls Win32 itself compiles and links with: the layer, the
# tests that look inside it or drive the desktop, the GDI benchmark. Wide
# character names for the API, a lean <windows.h> and no min/max macros; the
# USER and GDI import libraries. Link pellmark_win32 instead of repeating them.
include_guard(GLOBAL)

add_library(pellmark_win32 INTERFACE)
target_compile_definitions(pellmark_win32 INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(pellmark_win32 INTERFACE gdi32 user32)
