// The platform this process runs on, named as the golden references record it
// (tools/golden/platform_record.h).
#pragma once

#include <string>

// "Wine <version>" under Wine (ntdll's wine_get_version), otherwise
// "Windows <major>.<minor>.<build>" (RtlGetVersion, which no compatibility
// shim rewrites); "unknown" when neither answers.
std::string probe_platform();
