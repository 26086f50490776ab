// Visual information for the one TrueColor visual. It reads depth 24 (the
// bits that carry colour), XDefaultDepth's answer with the X behaviour; the
// layer's own 32 (the words that hold them) is taken to mean it too, so that
// a program asking for the default depth finds it.
#include "core/display_state.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace {

bool IsOurDepth(int depth) { return depth == 24 || depth == 32; }

XVisualInfo TheVisualInfo(Display *display) {
    const Visual &visual = display->visual;
    XVisualInfo info{};
    info.visual = XDefaultVisual(display, 0);
    info.visualid = visual.visualid;
    info.screen = 0;
    info.depth = 24;
    info.c_class = visual.c_class;
    info.red_mask = visual.red_mask;
    info.green_mask = visual.green_mask;
    info.blue_mask = visual.blue_mask;
    info.colormap_size = visual.map_entries;
    info.bits_per_rgb = visual.bits_per_rgb;
    return info;
}

// Whether the one visual agrees with every member of the template the mask selects.
bool FitsTemplate(const XVisualInfo &info, long mask, const XVisualInfo &wanted) {
    if ((mask & VisualIDMask) && wanted.visualid != info.visualid) return false;
    if ((mask & VisualScreenMask) && wanted.screen != info.screen) return false;
    if ((mask & VisualDepthMask) && !IsOurDepth(wanted.depth)) return false;
    if ((mask & VisualClassMask) && wanted.c_class != info.c_class) return false;
    if ((mask & VisualRedMaskMask) && wanted.red_mask != info.red_mask) return false;
    if ((mask & VisualGreenMaskMask) && wanted.green_mask != info.green_mask) return false;
    if ((mask & VisualBlueMaskMask) && wanted.blue_mask != info.blue_mask) return false;
    if ((mask & VisualColormapSizeMask) && wanted.colormap_size != info.colormap_size) return false;
    if ((mask & VisualBitsPerRGBMask) && wanted.bits_per_rgb != info.bits_per_rgb) return false;
    return true;
}

}  // namespace

extern "C" {

Status XMatchVisualInfo(Display *, int screen, int depth, int visual_class,
                        XVisualInfo *vinfo_return) {
    if (!vinfo_return || screen != 0 || !IsOurDepth(depth) || visual_class != TrueColor) return 0;
    LayerLock lock;
    if (!g_display) return 0;
    *vinfo_return = TheVisualInfo(g_display);
    return 1;
}

XVisualInfo *XGetVisualInfo(Display *, long vinfo_mask, XVisualInfo *vinfo_template,
                            int *nitems_return) {
    if (nitems_return) *nitems_return = 0;
    if (!nitems_return || (!vinfo_template && (vinfo_mask & VisualAllMask))) return nullptr;
    LayerLock lock;
    if (!g_display) return nullptr;
    const XVisualInfo info = TheVisualInfo(g_display);
    if (vinfo_template && !FitsTemplate(info, vinfo_mask, *vinfo_template)) return nullptr;
    auto *list = static_cast<XVisualInfo *>(std::malloc(sizeof(XVisualInfo)));
    if (!list) return nullptr;
    *list = info;
    *nitems_return = 1;
    return list;
}

}  // extern "C"
