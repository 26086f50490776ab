// Geometry strings ("=WxH+X-Y") as Xlib parses them, and the window-manager
// geometry a program computes from them. Plain client-side computation.
#include "core/display_state.h"

#include <X11/Xutil.h>

#include <climits>

namespace {

// Reads decimal digits at *p, advancing it; false when there are none. The
// value saturates at INT_MAX rather than overflowing.
bool ReadNumber(const char **p, int *value) {
    const char *start = *p;
    long long v = 0;
    while (**p >= '0' && **p <= '9') {
        // Once v reaches INT_MAX it stops growing, yet the remaining digits are still consumed, so
        // the parser resumes after the whole number. The last step that can run gives at most
        // 2147483646 * 10 + 9, which fits a long long.
        if (v < INT_MAX) v = v * 10 + (**p - '0');
        ++*p;
    }
    if (*p == start) return false;
    *value = v > INT_MAX ? INT_MAX : static_cast<int>(v);
    return true;
}

// "{+-}N" at *p: the signed value; *negative for '-' (so "-0" is told apart).
bool ReadOffset(const char **p, int *value, bool *negative) {
    *negative = **p == '-';
    // Skips the sign without checking it: the caller must already have seen '+' or '-' here. A
    // digit has to follow, so "+-5" fails.
    ++*p;
    int magnitude = 0;
    if (!ReadNumber(p, &magnitude)) return false;
    *value = *negative ? -magnitude : magnitude;
    return true;
}

// A number means something only when its bit is set in mask; otherwise it stays 0.
struct Geometry {
    int mask = NoValue;
    int x = 0, y = 0, width = 0, height = 0;
};

// All or nothing: a malformed part anywhere yields an empty Geometry, never the fields read so
// far. "80x24-0+10" gives width 80, height 24, x 0 with XNegative, and y 10.
Geometry Parse(const char *text) {
    Geometry g;
    if (!text || !*text) return g;
    const char *p = text;
    if (*p == '=') ++p;
    // Text that starts with neither a sign nor an 'x' must start with a width, so "=" alone is
    // rejected here.
    if (*p != '+' && *p != '-' && *p != 'x' && *p != 'X') {
        if (!ReadNumber(&p, &g.width)) return Geometry{};
        g.mask |= WidthValue;
    }
    if (*p == 'x' || *p == 'X') {
        ++p;
        if (!ReadNumber(&p, &g.height)) return Geometry{};
        g.mask |= HeightValue;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        if (!ReadOffset(&p, &g.x, &negative)) return Geometry{};
        g.mask |= XValue | (negative ? XNegative : 0);
        // A y offset is read only after an x offset; a lone offset is always x.
        if (*p == '+' || *p == '-') {
            if (!ReadOffset(&p, &g.y, &negative)) return Geometry{};
            g.mask |= YValue | (negative ? YNegative : 0);
        }
    }
    if (*p) return Geometry{};
    return g;
}

// base + count * increment, kept inside min..max when the hints give them,
// in wide arithmetic and then clamped to an int.
int SizeFromIncrements(long long base, long long count, long long increment, long long min,
                       long long max) {
    // With base 4, count 80 and increment 6 the size is 484. The maximum is applied after the
    // minimum and so wins if the two conflict; a max of 0 or less means no limit.
    long long size = base + count * increment;
    if (size < min) size = min;
    if (max > 0 && size > max) size = max;
    if (size < 1) size = 1;
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

}  // namespace

extern "C" {

int XParseGeometry(const char *parsestring, int *x_return, int *y_return,
                   unsigned int *width_return, unsigned int *height_return) {
    const Geometry g = Parse(parsestring);
    // Outputs whose part is absent are left untouched, so a caller can preload them with defaults.
    if ((g.mask & XValue) && x_return) *x_return = g.x;
    if ((g.mask & YValue) && y_return) *y_return = g.y;
    if ((g.mask & WidthValue) && width_return) *width_return = static_cast<unsigned int>(g.width);
    if ((g.mask & HeightValue) && height_return) *height_return = static_cast<unsigned int>(g.height);
    return g.mask;
}

int XGeometry(Display *display, int screen, const char *position, const char *default_position,
              unsigned int bwidth, unsigned int fwidth, unsigned int fheight, int xadder,
              int yadder, int *x_return, int *y_return, int *width_return, int *height_return) {
    XSizeHints hints{};
    hints.flags = PBaseSize | PResizeInc;
    // The adders become the base size and the font cell the increment, so the geometry's width and
    // height count characters. With no PMinSize set, the base also serves as the minimum.
    hints.base_width = xadder;
    hints.base_height = yadder;
    // A plain cast of a larger value would turn negative, and XWMGeometry would then use an
    // increment of 1.
    hints.width_inc = fwidth > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(fwidth);
    hints.height_inc = fheight > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(fheight);
    int gravity;
    return XWMGeometry(display, screen, position, default_position, bwidth, &hints, x_return,
                       y_return, width_return, height_return, &gravity);
}

int XWMGeometry(Display *display, int screen, const char *user_geom, const char *def_geom,
                unsigned int border_width, XSizeHints *hints, int *x_return, int *y_return,
                int *width_return, int *height_return, int *gravity_return) {
    const Geometry user = Parse(user_geom);
    const Geometry fallback = Parse(def_geom);
    const long flags = hints ? hints->flags : 0;
    // Base and minimum size stand in for each other when the hints give only one of them.
    const bool has_base = flags & PBaseSize, has_min = flags & PMinSize;
    const int base_width = has_base ? hints->base_width : has_min ? hints->min_width : 0;
    const int base_height = has_base ? hints->base_height : has_min ? hints->min_height : 0;
    const int min_width = has_min ? hints->min_width : base_width;
    const int min_height = has_min ? hints->min_height : base_height;
    const int max_width = (flags & PMaxSize) ? hints->max_width : 0;
    const int max_height = (flags & PMaxSize) ? hints->max_height : 0;
    const int width_inc = (flags & PResizeInc) && hints->width_inc > 0 ? hints->width_inc : 1;
    const int height_inc = (flags & PResizeInc) && hints->height_inc > 0 ? hints->height_inc : 1;

    const int columns = (user.mask & WidthValue) ? user.width
                        : (fallback.mask & WidthValue) ? fallback.width : 1;
    const int rows = (user.mask & HeightValue) ? user.height
                     : (fallback.mask & HeightValue) ? fallback.height : 1;
    const int width = SizeFromIncrements(base_width, columns, width_inc, min_width, max_width);
    const int height = SizeFromIncrements(base_height, rows, height_inc, min_height, max_height);

    // Each axis is taken whole from one source, so an offset keeps its own sign bit. With neither
    // given, the offset is 0 from the left or top edge.
    const Geometry &xs = (user.mask & XValue) ? user : fallback;
    const Geometry &ys = (user.mask & YValue) ? user : fallback;
    const bool x_negative = xs.mask & XNegative, y_negative = ys.mask & YNegative;
    // A negative offset counts from the far edge to the window's outer edge.
    const long long outer_width = width + 2LL * border_width;
    const long long outer_height = height + 2LL * border_width;
    long long x = xs.x, y = ys.y;
    // On a 1920 wide screen, "-10" with width 484 and border 2 gives 1920 - 10 - 488 = 1422.
    if (x_negative) x = XDisplayWidth(display, screen) + xs.x - outer_width;
    if (y_negative) y = XDisplayHeight(display, screen) + ys.y - outer_height;
    auto clamp = [](long long v) {
        return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
    };
    if (x_return) *x_return = clamp(x);
    if (y_return) *y_return = clamp(y);
    if (width_return) *width_return = width;
    if (height_return) *height_return = height;
    if (gravity_return)
        *gravity_return = x_negative ? (y_negative ? SouthEastGravity : NorthEastGravity)
                                     : (y_negative ? SouthWestGravity : NorthWestGravity);
    // Only the user's bits are returned, so the caller can tell a requested value from a default.
    return user.mask;
}

}  // extern "C"
