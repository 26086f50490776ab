// The ranges the X protocol carries a request's numbers in: coordinates and
// angles as INT16, widths, heights and line widths as CARD16. No X program can
// ask a server for more, so the layer brings caller numbers into them before
// any GDI call, saturating rather than wrapping so that a far-away shape stays
// far away. Portable: no <windows.h>.
#pragma once

#include <algorithm>
#include <cstdint>

namespace request_bounds {

constexpr int32_t kCoordinateMin = -32768;
constexpr int32_t kCoordinateMax = 32767;
constexpr int32_t kSizeMax = 65535;

inline int32_t ClampCoordinate(int64_t value) {
    return int32_t(std::min<int64_t>(std::max<int64_t>(value, kCoordinateMin), kCoordinateMax));
}
inline int32_t ClampSize(int64_t value) {
    return int32_t(std::min<int64_t>(std::max<int64_t>(value, 0), kSizeMax));
}
inline int32_t ClampAngle(int64_t value) { return ClampCoordinate(value); }
// The GC keeps the caller's unsigned line width in an int32: read it back as
// unsigned, then [1, 65535] (GDI's pen is at least 1 pixel wide).
inline int32_t ClampPenWidth(int32_t stored) {
    return std::max(ClampSize(int64_t(uint32_t(stored))), int32_t(1));
}

}  // namespace request_bounds
