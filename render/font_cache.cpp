// The font cache: an ordered map from (display address, name) to the loaded
// font. Fonts stored here are never freed by the toolkit.
#include "render/font_cache.h"

#include "render/color_cache.h"  // caches_disabled

#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>

namespace {

using FontKey = std::pair<uintptr_t, std::string>;

// Created on first use (a function-local static, so its creation is guarded)
// and destroyed at process exit; that is the one place it is freed.
std::map<FontKey, XFontStruct *> &font_cache() {
    static std::map<FontKey, XFontStruct *> cache;
    return cache;
}

FontKey font_key(Display *display, const std::string &name) {
    return FontKey(reinterpret_cast<uintptr_t>(display), name);
}

}  // namespace

XFontStruct *load_font_cached(Display *display, const std::string &name) {
    if (name.empty()) return nullptr;
    const bool cached = !caches_disabled();
    if (cached) {
        auto found = font_cache().find(font_key(display, name));
        if (found != font_cache().end()) return found->second;
    }
    XFontStruct *font = XLoadQueryFont(display, name.c_str());
    if (!font) return nullptr;
    if (cached) font_cache()[font_key(display, name)] = font;
    return font;
}

XFontStruct *load_font_with_fallback(Display *display, const std::string &preferred) {
    if (!preferred.empty()) {
        if (XFontStruct *font = load_font_cached(display, preferred)) return font;
    }
    if (XFontStruct *font = load_font_cached(display, "fixed")) return font;
    if (XFontStruct *font = load_font_cached(display, "helvetica")) return font;
    std::fputs("Failed to load any font (tried: ", stdout);
    if (!preferred.empty()) {
        std::fwrite(preferred.data(), 1, preferred.size(), stdout);
        std::fputs(", ", stdout);
    }
    std::fputs("fixed", stdout);
    std::fputs(", ", stdout);
    std::fputs("helvetica", stdout);
    std::fputs(")\n", stdout);
    return nullptr;
}
