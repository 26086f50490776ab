// Watching the toolkit's calls into the layer. A test target that uses a probe
// compiles its source (alloc_color_probe.cpp and the like) and links
// with -Wl,--wrap=NAME for its call, so every call of NAME, from the toolkit
// or from the test, arrives at __wrap_NAME there; that records it and passes
// it on to the layer (__real_NAME) unless told otherwise.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// XAllocColor: alloc_color_probe.cpp, --wrap=XAllocColor.
struct AllocColorProbe {
    static inline int calls = 0;
    static inline bool fail = false;  // answer 0 without asking the layer
    static inline XColor last_request = {};

    static void reset() {
        calls = 0;
        fail = false;
        last_request = XColor{};
    }
};

// XLoadQueryFont: load_font_probe.cpp, --wrap=XLoadQueryFont.
struct LoadFontProbe {
    static inline std::vector<std::string> calls;  // names, in call order
    static inline std::set<std::string> failing;   // answered with null
    // Answered for every other name instead of asking the layer, when set.
    static inline XFontStruct *stand_in = nullptr;

    static void reset() {
        calls.clear();
        failing.clear();
        stand_in = nullptr;
    }
};

// XCreateImage: create_image_probe.cpp, --wrap=XCreateImage. Records the
// pixels each call is given (32 bits per pixel, as the toolkit uploads them).
struct CreateImageProbe {
    struct Call {
        unsigned width, height;
        std::vector<uint32_t> pixels;
    };
    static inline std::vector<Call> calls;
    static inline bool fail = false;  // answer null without asking the layer

    static void reset() {
        calls.clear();
        fail = false;
    }
};

// Any address will do as a display for the colour calls: the cache keys on it
// and the layer's colour calls ignore it.
inline Display *fake_display(uintptr_t n) { return reinterpret_cast<Display *>(n * 0x10000); }
