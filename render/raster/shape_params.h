// The description of one anti-aliased shape: the rasterizer's input and the
// key of the compositing code's shape cache.
#pragma once

#include <cstdint>

// An 8-bit colour carried as three 32-bit channels (each 0..255).
struct RgbTriple {
    int32_t r, g, b;
};

inline bool operator==(const RgbTriple &a, const RgbTriple &b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(const RgbTriple &a, const RgbTriple &b) { return !(a == b); }

struct ShapeParams {
    int32_t width = 0;          // shape size w, h in pixels
    int32_t height = 0;
    int32_t radius = 0;         // corner radius r
    int32_t border_width = 0;   // width bw of the border band; 0 or less: none
    int32_t shadow_offset = 0;  // downward offset dy of the drop shadow
    int32_t shadow_blur = 0;    // width of the shadow's soft edge; below 1 acts as 1
    double shadow_opacity = 0;  // darkest shadow strength; 0 or less (or NaN): no shadow
    RgbTriple top{0, 0, 0};      // gradient colour of row 0
    RgbTriple bottom{0, 0, 0};   // gradient colour of row h - 1
    RgbTriple border{0, 0, 0};   // colour the border band blends into
    RgbTriple backdrop{0, 0, 0}; // colour assumed behind the shape
};

// Every integer field equal and the opacities equal as doubles.
inline bool operator==(const ShapeParams &a, const ShapeParams &b) {
    return a.width == b.width && a.height == b.height && a.radius == b.radius &&
           a.border_width == b.border_width && a.shadow_offset == b.shadow_offset &&
           a.shadow_blur == b.shadow_blur && a.shadow_opacity == b.shadow_opacity &&
           a.top == b.top && a.bottom == b.bottom && a.border == b.border &&
           a.backdrop == b.backdrop;
}
inline bool operator!=(const ShapeParams &a, const ShapeParams &b) { return !(a == b); }
