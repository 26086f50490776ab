/*
 * Names the running platform by looking up two ntdll exports by name. Wine's own export is tried
 * first, because Wine provides RtlGetVersion as well and would otherwise be reported as a Windows
 * version.
 */
#include "tests/golden/platform_probe.h"

#include <windows.h>

namespace {

// GetProcAddress's result as the function it is; through void (*)() because
// a direct cast between unrelated function types draws a warning.
template <typename Function>
Function ntdll_function(const char *name) {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(ntdll, name)));
}

}  // namespace

std::string probe_platform() {
    using WineGetVersion = const char *(__cdecl *)();
    if (const auto wine_get_version = ntdll_function<WineGetVersion>("wine_get_version"))
        return std::string("Wine ") + wine_get_version();
    using RtlGetVersion = LONG(WINAPI *)(OSVERSIONINFOW *);
    if (const auto rtl_get_version = ntdll_function<RtlGetVersion>("RtlGetVersion")) {
        OSVERSIONINFOW version{};
        // RtlGetVersion reads the size field to learn which structure it was given, so it must be
        // filled in before the call.
        version.dwOSVersionInfoSize = sizeof version;
        // 0 is STATUS_SUCCESS.
        if (rtl_get_version(&version) == 0)
            return "Windows " + std::to_string(version.dwMajorVersion) + "." +
                   std::to_string(version.dwMinorVersion) + "." +
                   std::to_string(version.dwBuildNumber);
    }
    return "unknown";
}
