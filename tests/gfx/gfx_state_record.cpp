// A memory DC keeps what the last request selected, and a record says what
// that is; a record that goes stale draws wrong pixels without any error. So
// every sequence of requests that could make it lie (freeing a GC, a font or
// a clip-mask pixmap, drawing into a mask, changing a GC between requests,
// GCs and drawables alternating, a resize, closing and reopening the display)
// is drawn here, in a process that has drawn a lot before, and compared pixel
// by pixel with what a fresh process draws for the same requests when each
// request gets a DC that has never selected anything: this executable started
// again with --fresh-case, which copies the target into a new pixmap for every
// request (array requests element by element), draws there and copies back.
#include <gtest/gtest.h>

#include "gfx/gdi_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "../support/start_process.h"

// Every DeleteObject the layer makes passes here (the test target links with
// --wrap for it). GDI keeps an object that is deleted while a DC still has it
// selected until it is deselected; so an object that still has a type right
// after its deletion was selected somewhere.
int g_deleted_while_selected = 0;
// GetObjectType numbers of the objects counted above, each with a space before it, such as " 6 6",
// so that the failure messages can print the list straight after their own words. The table test
// clears it together with the count.
std::string g_deleted_kinds;

extern "C" {
// The linker's --wrap turns references to a symbol S into __wrap_S and leaves the real one
// reachable as __real_S. The symbol wrapped here is the import pointer __imp_DeleteObject, so both
// names are variables holding a function pointer, not functions. They need C linkage, as a mangled
// name would not match what the linker looks for.
extern BOOL(WINAPI *__real___imp_DeleteObject)(HGDIOBJ);
// The type can only be asked for after the real call, since before it any live object has one. A
// deletion that fails is not counted: its object also keeps its type, but for another reason.
static BOOL WINAPI WatchDeleteObject(HGDIOBJ object) {
    const BOOL deleted = __real___imp_DeleteObject(object);
    if (deleted) {
        if (const DWORD type = GetObjectType(object)) {
            ++g_deleted_while_selected;
            g_deleted_kinds += " " + std::to_string(type);
        }
    }
    return deleted;
}
BOOL(WINAPI *__wrap___imp_DeleteObject)(HGDIOBJ) = WatchDeleteObject;
}

// Run once, right after the next FillRect or LineTo the layer makes: inside
// an array request's element, so that the next element finds the change as it
// would find one that another thread made while the lock was free.
std::function<void()> g_between_elements;

// The change is moved out and the global emptied before it runs, because a change may draw itself:
// the one that fills the clip mask can come back here through HookFillRect and would otherwise
// start itself again. The explicit nullptr is needed because a moved-from std::function may still
// hold something.
void RunBetweenElements() {
    if (!g_between_elements) return;
    std::function<void()> change = std::move(g_between_elements);
    g_between_elements = nullptr;
    change();
}

extern "C" {
extern int(WINAPI *__real___imp_FillRect)(HDC, const RECT *, HBRUSH);
// The real FillRect comes first, so the element in progress is already painted when the change
// runs, and only the elements after it can show the change. The result is kept and returned
// untouched, so the caller sees what GDI answered.
static int WINAPI HookFillRect(HDC dc, const RECT *rect, HBRUSH brush) {
    const int result = __real___imp_FillRect(dc, rect, brush);
    RunBetweenElements();
    return result;
}
int(WINAPI *__wrap___imp_FillRect)(HDC, const RECT *, HBRUSH) = HookFillRect;

extern BOOL(WINAPI *__real___imp_LineTo)(HDC, int, int);
// The same hook for lines, for the XDrawSegments case: the first LineTo finishes with the old pen,
// then the pending change runs. With nothing pending this is a plain LineTo.
static BOOL WINAPI HookLineTo(HDC dc, int x, int y) {
    const BOOL result = __real___imp_LineTo(dc, x, y);
    RunBetweenElements();
    return result;
}
BOOL(WINAPI *__wrap___imp_LineTo)(HDC, int, int) = HookLineTo;
}

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;
// The two fonts differ in weight and pixel size (medium 13 and bold 20), so text drawn with the
// wrong one of them gives different pixels.
const char kSmallFont[] = "-misc-fixed-medium-r-normal--13-*";
const char kLargeFont[] = "-misc-fixed-bold-r-normal--20-*";

// One drawable as it was read at one moment. The pixels lie row by row from the top, pixel (x, y)
// at y * width + x. A drawable that could not be read keeps size 0 x 0 and no pixels.
struct Picture {
    std::string name;  // which drawable, when it was read
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Runs a case's requests, either straight (the process under test) or each on
// a DC of its own (the fresh process).
class Session {
public:
    // The flag is fixed for the session's life and is looked at only in Request and Array, so a
    // case runs the same code in both processes. There is no destructor that closes the display:
    // whoever made the session closes it.
    explicit Session(bool fresh) : fresh_(fresh) { display_ = XOpenDisplay(nullptr); }

    Display *display() const { return display_; }

    // The pixels are computed here and put in by PutWords, so setting up a picture selects nothing
    // into a DC. For the masks the function gives 0 or 1 and the depth is 1.
    Pixmap pixmap(int width, int height, const std::function<uint32_t(int, int)> &pixel,
                  unsigned depth = 24) {
        const Pixmap p = XCreatePixmap(display_, 1, unsigned(width), unsigned(height), depth);
        std::vector<uint32_t> words(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) words[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
        PutWords(p, width, height, words);
        return p;
    }
    // A bitmap from bits: its draw count is still that of a new pixmap.
    Pixmap bitmap(int width, int height, const std::function<uint32_t(int, int)> &bit) {
        // Rows are padded to whole bytes: 16 pixels take 2 bytes, 20 would take 3.
        const int row = (width + 7) / 8;
        std::vector<char> bits(size_t(row) * size_t(height), 0);
        // XCreateBitmapFromData takes the lowest bit of a byte as its leftmost pixel, so x = 10
        // goes to byte 1 of its row, bit 2.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (bit(x, y)) bits[size_t(y) * size_t(row) + size_t(x / 8)] |= char(1 << (x % 8));
        return XCreateBitmapFromData(display_, 1, bits.data(), unsigned(width), unsigned(height));
    }
    Pixmap pixmap(int width, int height, uint32_t fill) {
        return pixmap(width, height, [fill](int, int) { return fill; });
    }
    Window window(int width, int height, uint32_t background) {
        return XCreateSimpleWindow(display_, 1, 0, 0, unsigned(width), unsigned(height), 0, 0,
                                   background);
    }
    // Only the foreground is set; a case relies on everything else being a new GC's defaults. The
    // session does not free the GC, so a case about freeing calls XFreeGC itself.
    GC gc(uint32_t foreground) {
        GC gc = XCreateGC(display_, 1, 0, nullptr);
        XSetForeground(display_, gc, foreground);
        return gc;
    }
    // Keeps the XFontStruct, because XFreeFont needs it while the cases only handle ids. A font
    // that does not load leaves a null entry and gives None, which is why free_font checks for
    // null.
    Font font(const char *name) {
        XFontStruct *info = XLoadQueryFont(display_, name);
        fonts_.push_back(info);
        return info ? info->fid : None;
    }
    // The entry is taken by reference so that it can be set to null once freed. A later call would
    // otherwise read fid from a freed struct, and could match it when a new font has got the same
    // id.
    void free_font(Font id) {
        for (XFontStruct *&info : fonts_)
            if (info && info->fid == id) {
                XFreeFont(display_, info);
                info = nullptr;
            }
    }
    // GCs, pixmaps and font ids made before this belong to the closed display and must not be used
    // after it; the case has to make new ones. The pictures already read stay, so output from
    // before the close is still compared.
    void reopen() {
        XCloseDisplay(display_);
        fonts_.clear();
        display_ = XOpenDisplay(nullptr);
    }

    // ---- requests ----
    void fill_rect(Drawable d, GC gc, int x, int y, unsigned w, unsigned h) {
        // The lambda gets the drawable to draw on as t: d itself in the process under test, the
        // scratch copy in the fresh one. Drawing on d directly inside it would bypass the copy, so
        // each wrapper here passes t.
        Request(d, [&](Drawable t) { XFillRectangle(display_, t, gc, x, y, w, h); });
    }
    void line(Drawable d, GC gc, int x1, int y1, int x2, int y2) {
        Request(d, [&](Drawable t) { XDrawLine(display_, t, gc, x1, y1, x2, y2); });
    }
    void fill_arc(Drawable d, GC gc, int x, int y, unsigned w, unsigned h, int a1, int a2) {
        Request(d, [&](Drawable t) { XFillArc(display_, t, gc, x, y, w, h, a1, a2); });
    }
    void draw_arc(Drawable d, GC gc, int x, int y, unsigned w, unsigned h, int a1, int a2) {
        Request(d, [&](Drawable t) { XDrawArc(display_, t, gc, x, y, w, h, a1, a2); });
    }
    void rectangle(Drawable d, GC gc, int x, int y, unsigned w, unsigned h) {
        Request(d, [&](Drawable t) { XDrawRectangle(display_, t, gc, x, y, w, h); });
    }
    void text(Drawable d, GC gc, int x, int y, const char *string) {
        Request(d, [&](Drawable t) { XDrawString(display_, t, gc, x, y, string, int(std::strlen(string))); });
    }
    void polygon(Drawable d, GC gc, std::vector<XPoint> points) {
        Request(d, [&](Drawable t) {
            XFillPolygon(display_, t, gc, points.data(), int(points.size()), Complex, CoordModeOrigin);
        });
    }
    // Only the destination is replaced by a scratch copy. The source is read from the real
    // drawable, which is up to date in the fresh process too, because every request copies its
    // result back before the next one starts.
    void copy(Drawable from, Drawable d, GC gc, int sx, int sy, unsigned w, unsigned h, int dx, int dy) {
        Request(d, [&](Drawable t) { XCopyArea(display_, from, t, gc, sx, sy, w, h, dx, dy); });
    }
    // Array requests: one call here, one request per element in the fresh process.
    void fill_rects(Drawable d, GC gc, std::vector<XRectangle> r) {
        // The list is taken by value since Array hands out non-const pointers to its elements, as
        // the Xlib calls want them.
        Array(d, r, [&](Drawable t, XRectangle *e, int n) { XFillRectangles(display_, t, gc, e, n); });
    }
    void rects(Drawable d, GC gc, std::vector<XRectangle> r) {
        Array(d, r, [&](Drawable t, XRectangle *e, int n) { XDrawRectangles(display_, t, gc, e, n); });
    }
    void segments(Drawable d, GC gc, std::vector<XSegment> s) {
        Array(d, s, [&](Drawable t, XSegment *e, int n) { XDrawSegments(display_, t, gc, e, n); });
    }
    void fill_arcs(Drawable d, GC gc, std::vector<XArc> a) {
        Array(d, a, [&](Drawable t, XArc *e, int n) { XFillArcs(display_, t, gc, e, n); });
    }
    void draw_arcs(Drawable d, GC gc, std::vector<XArc> a) {
        Array(d, a, [&](Drawable t, XArc *e, int n) { XDrawArcs(display_, t, gc, e, n); });
    }
    void points(Drawable d, GC gc, std::vector<XPoint> p) {
        Array(d, p, [&](Drawable t, XPoint *e, int n) {
            // The points must be absolute. With CoordModePrevious each point would count from the
            // one before it, and the fresh process, which sends them one at a time, would put them
            // elsewhere.
            XDrawPoints(display_, t, gc, e, n, CoordModeOrigin);
        });
    }

    // Reads the drawable's pixels now, under a name for the messages.
    void output(Drawable d, const char *name) {
        // A picture is added even when the drawable has no geometry. The test pairs the two
        // processes' pictures by position, so a skipped one would shift all that follow; the empty
        // one fails later as "nothing read".
        Picture picture;
        picture.name = name;
        unsigned w = 0, h = 0;
        if (Geometry(d, w, h)) {
            picture.width = int(w);
            picture.height = int(h);
            picture.pixels = GetWords(d, w, h);
        }
        pictures.push_back(std::move(picture));
    }

    // In the order of the output calls, which is the only link between the two processes'
    // pictures: the names are not written to the file, and messages take them from this side.
    std::vector<Picture> pictures;

private:
    // Also false for a width or height of 0, so callers can allocate and read without checking the
    // size again. It is asked anew each time, because a window may have been resized since the
    // last request.
    bool Geometry(Drawable d, unsigned &w, unsigned &h) {
        Window root;
        int x, y;
        unsigned border, depth;
        return XGetGeometry(display_, d, &root, &x, &y, &w, &h, &border, &depth) && w && h;
    }
    // Gives an empty vector when the image cannot be had. XGetPixel hides the image's own layout,
    // so masks of depth 1 and pictures of depth 24 both end up as one word per pixel.
    std::vector<uint32_t> GetWords(Drawable d, unsigned w, unsigned h) {
        std::vector<uint32_t> words;
        XImage *image = XGetImage(display_, d, 0, 0, w, h, AllPlanes, ZPixmap);
        if (!image) return words;
        words.resize(size_t(w) * h);
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x)
                words[size_t(y) * w + x] = uint32_t(XGetPixel(image, int(x), int(y)));
        XDestroyImage(image);
        return words;
    }
    // Through the unclipped path of XPutImage (a NULL GC): straight into the
    // pixels, no GDI state involved. Counts as drawing into d, as a request does.
    void PutWords(Drawable d, int w, int h, std::vector<uint32_t> &words) {
        // The image borrows the vector's memory instead of copying it: 32 bits per pixel, and 0
        // lets Xlib work out the row length. It is declared 24 deep even when d is a mask of depth
        // 1, whose words are just 0 or 1.
        XImage *image = XCreateImage(display_, nullptr, 24, ZPixmap, 0,
                                     reinterpret_cast<char *>(words.data()), unsigned(w),
                                     unsigned(h), 32, 0);
        if (!image) return;
        XPutImage(display_, d, nullptr, image, 0, 0, 0, 0, unsigned(w), unsigned(h));
        // XDestroyImage frees the image's data along with it. These words belong to the vector, so
        // without this line they would be freed twice.
        image->data = nullptr;
        XDestroyImage(image);
    }
    // The fresh process's rule of one new DC per request: copy d into a new pixmap, draw there,
    // copy the result back, drop the pixmap. Nothing selected by one request can reach the next,
    // while the pixels still add up in d. The size is read per request, so after a resize from 160
    // x 100 to 220 x 140 the scratch pixmap has the new size as well.
    template <typename Draw>
    void Request(Drawable d, Draw draw) {
        unsigned w = 0, h = 0;
        // A target whose geometry cannot be read has nothing to copy, so the request goes straight
        // to it, as it does in the process under test.
        if (!fresh_ || !Geometry(d, w, h)) {
            draw(d);
            return;
        }
        const Pixmap scratch = XCreatePixmap(display_, 1, w, h, 24);
        std::vector<uint32_t> words = GetWords(d, w, h);
        PutWords(scratch, int(w), int(h), words);
        draw(scratch);
        words = GetWords(scratch, w, h);
        PutWords(d, int(w), int(h), words);
        XFreePixmap(display_, scratch);
    }
    // Three rectangles are one call with n = 3 here, and three calls with n = 1 on three scratch
    // pixmaps in the fresh process. The results agree only if the elements are painted in order,
    // each over the ones before it.
    template <typename Element, typename Draw>
    void Array(Drawable d, std::vector<Element> &elements, Draw draw) {
        if (!fresh_) {
            draw(d, elements.data(), int(elements.size()));
            return;
        }
        for (Element &e : elements) Request(d, [&](Drawable t) { draw(t, &e, 1); });
    }

    bool fresh_;
    Display *display_ = nullptr;
    std::vector<XFontStruct *> fonts_;
};

// Squares of 4 x 4 pixels, the top left one 0: (5, 1) gives 1 + 0, odd, so 1; (5, 5) gives 1 + 1,
// even, so 0. As a clip mask the ones let drawing through.
uint32_t Checker(int x, int y) { return ((x / 4 + y / 4) % 2) ? 1u : 0u; }

// A case draws what it wants compared through the Session's methods, so that the fresh process can
// isolate each request, and calls Xlib directly for changes of state. run is a plain function
// pointer, so the lambdas cannot capture anything; all they need comes from the Session.
struct Case {
    const char *name;
    void (*run)(Session &);
};

// The position in this table is how the test names a case to the fresh process, which is the same
// executable and so has the same table. A new case goes before "full caches".
const Case kCases[] = {
    {"free GC", [](Session &s) {
         const Font font = s.font(kSmallFont);
         const Pixmap p = s.pixmap(40, 24, 0x202020);
         GC a = s.gc(kRed);
         // From here to the font, a gets a value other than the default for each thing that b,
         // below, leaves alone: function, pen, clip and font.
         XSetFunction(s.display(), a, GXxor);
         XSetLineAttributes(s.display(), a, 3, LineSolid, CapRound, JoinRound);
         XRectangle left{0, 0, 20, 24};
         XSetClipRectangles(s.display(), a, 0, 0, &left, 1, Unsorted);
         XSetFont(s.display(), a, font);
         s.fill_rect(p, a, 2, 2, 30, 12);
         s.line(p, a, 0, 8, 39, 8);
         s.text(p, a, 1, 20, "Ab");
         XFreeGC(s.display(), a);
         // b sets nothing but its foreground, so leftovers of a would show: the clip would cut the
         // line below at column 19, the pen would draw it 3 thick, and xor would mix the green
         // with what is there.
         GC b = s.gc(kGreen);
         s.line(p, b, 0, 3, 39, 20);
         s.fill_arc(p, b, 4, 4, 20, 14, 0, 270 * 64);
         s.text(p, b, 22, 22, "x");
         s.output(p, "target");
     }},
    {"free font", [](Session &s) {
         const Font small = s.font(kSmallFont);
         const Pixmap p = s.pixmap(80, 28, 0xFFFFFF);
         GC a = s.gc(0x000000);
         XSetFont(s.display(), a, small);
         s.text(p, a, 2, 14, "Hello");
         // Freed while a still names it and while it is the last font that drew on p.
         s.free_font(small);
         const Font large = s.font(kLargeFont);  // may get the freed font's handle
         GC b = s.gc(kBlue);
         XSetFont(s.display(), b, large);
         s.text(p, b, 2, 26, "Wy");
         s.text(p, a, 40, 14, "Ab");  // names the freed font: the DC's own font draws
         s.fill_rect(p, a, 70, 0, 4, 4);
         s.text(p, b, 40, 26, "Wy");
         s.output(p, "target");
     }},
    {"unload a font by id", [](Session &s) {
         // XLoadFont gives an id without an XFontStruct, so this case goes through XUnloadFont,
         // where the one above goes through XFreeFont. The session's font list knows nothing of
         // these two fonts.
         const Font small = XLoadFont(s.display(), kSmallFont);
         const Pixmap p = s.pixmap(80, 28, 0xFFFFFF);
         GC a = s.gc(0x000000);
         XSetFont(s.display(), a, small);
         s.text(p, a, 2, 14, "Gone");
         XUnloadFont(s.display(), small);
         const Font large = XLoadFont(s.display(), kLargeFont);
         GC b = s.gc(kRed);
         XSetFont(s.display(), b, large);
         s.text(p, b, 2, 26, "Wy");
         s.text(p, a, 44, 14, "Ab");  // the unloaded font: the DC's own font draws
         // Now b names an unloaded font as well, so its last text is also drawn with the DC's own
         // font, not with the bold one of its first text.
         XUnloadFont(s.display(), large);
         s.text(p, b, 44, 26, "Wy");
         s.output(p, "target");
     }},
    {"copy a GC's clip into another", [](Session &s) {
         const Pixmap p = s.pixmap(32, 16, 0x000000);
         GC a = s.gc(kRed);
         XRectangle left{0, 0, 10, 16};
         XSetClipRectangles(s.display(), a, 0, 0, &left, 1, Unsorted);
         s.fill_rect(p, a, 0, 0, 32, 8);
         GC b = s.gc(kBlue);
         XRectangle right{20, 0, 12, 16};
         XSetClipRectangles(s.display(), b, 0, 0, &right, 1, Unsorted);
         XCopyGC(s.display(), b, GCClipMask, a);  // a clips as b now, same origin
         // Rows 8 to 15 must turn red in columns 20 to 31, b's rectangle. A record that went by
         // the unchanged origin alone would paint columns 0 to 9 again, as in the upper half.
         s.fill_rect(p, a, 0, 8, 32, 8);
         s.output(p, "target");
     }},
    {"free clip-mask pixmap", [](Session &s) {
         const Pixmap mask = s.bitmap(16, 16, Checker);
         const Pixmap p = s.pixmap(20, 20, 0x000000);
         GC a = s.gc(kRed);
         XSetClipMask(s.display(), a, mask);
         // Mask pixel (mx, my) now decides about (mx + 1, my + 2): the pixel (5, 2) asks mask
         // pixel (4, 0), which is 1, and is painted.
         XSetClipOrigin(s.display(), a, 1, 2);
         s.fill_rect(p, a, 0, 0, 20, 20);
         XFreePixmap(s.display(), mask);
         XSetForeground(s.display(), a, kBlue);
         s.fill_rect(p, a, 4, 4, 8, 8);  // the mask is gone: no clipping
         s.line(p, a, 0, 19, 19, 0);
         s.output(p, "target");
     }},
    {"draw into the mask", [](Session &s) {
         // Open columns are 0, 3, 6, 9, 12 and 15. Each later change to the mask is followed by a
         // fill or an arc through it in another colour, so a region kept from the earlier mask
         // shows up.
         const Pixmap mask = s.pixmap(16, 16, [](int x, int) { return x % 3 == 0 ? 1u : 0u; }, 1);
         const Pixmap p = s.pixmap(16, 16, 0x000000);
         GC a = s.gc(kRed);
         XSetClipMask(s.display(), a, mask);
         s.fill_rect(p, a, 0, 0, 16, 16);
         GC ink = s.gc(1);
         // Opens columns 0 to 7 completely; of the rest only 9, 12 and 15 stay open. The GC a is
         // not told of this in any way: the mask is the same pixmap with other contents.
         s.fill_rect(mask, ink, 0, 0, 8, 16);
         XSetForeground(s.display(), a, kBlue);
         s.fill_rect(p, a, 0, 0, 16, 16);
         XSetForeground(s.display(), ink, 0);
         // Closes rows 0 to 3 and 12 to 15, so the arc may show only in rows 4 to 11.
         s.fill_rects(mask, ink, {{0, 0, 16, 4}, {0, 12, 16, 4}});
         XSetForeground(s.display(), a, kGreen);
         s.fill_arc(p, a, 0, 0, 15, 15, 0, 360 * 64);
         s.output(p, "target");
         s.output(mask, "mask");
     }},
    {"change the GC between two requests on the same drawable", [](Session &s) {
         const Font small = s.font(kSmallFont);
         const Font large = s.font(kLargeFont);
         const Pixmap p = s.pixmap(40, 28, 0x101010);
         GC a = s.gc(kRed);
         XSetFont(s.display(), a, small);
         s.fill_rect(p, a, 0, 0, 10, 10);
         XSetForeground(s.display(), a, kGreen);
         XSetFunction(s.display(), a, GXxor);
         s.line(p, a, 0, 0, 39, 27);
         XSetLineAttributes(s.display(), a, 3, LineOnOffDash, CapRound, JoinRound);
         s.line(p, a, 0, 22, 39, 2);
         XSetFunction(s.display(), a, GXcopy);
         XRectangle box{4, 4, 10, 10};
         XSetClipRectangles(s.display(), a, 0, 0, &box, 1, Unsorted);
         s.fill_arc(p, a, 0, 0, 20, 20, 0, 360 * 64);
         XRectangle other{20, 2, 6, 20};
         XSetClipRectangles(s.display(), a, 0, 0, &other, 1, Unsorted);  // new rectangles, same origin
         XSetForeground(s.display(), a, kYellow);
         s.fill_rect(p, a, 0, 0, 40, 28);
         // The rectangle covers columns 20 to 25 and rows 2 to 21; moved by (6, 3) it covers
         // columns 26 to 31 and rows 5 to 24. The rectangle itself is unchanged, so only the
         // origin tells the two clips apart.
         XSetClipRectangles(s.display(), a, 6, 3, &other, 1, Unsorted);  // the same ones, moved
         XSetForeground(s.display(), a, 0x00FFFF);
         s.fill_rect(p, a, 0, 0, 40, 28);
         XSetClipMask(s.display(), a, None);
         XSetForeground(s.display(), a, kBlue);
         s.text(p, a, 1, 24, "Q");
         XSetFont(s.display(), a, large);
         s.text(p, a, 14, 24, "Q");
         // GXinvert takes no account of the foreground, but the 3-pixel dashed pen set further up
         // still applies, and the clip is gone by now.
         XSetFunction(s.display(), a, GXinvert);
         s.rectangle(p, a, 2, 2, 30, 20);
         s.output(p, "target");
     }},
    {"two GCs alternating on one drawable", [](Session &s) {
         const Font small = s.font(kSmallFont);
         const Font large = s.font(kLargeFont);
         const Pixmap p = s.pixmap(48, 32, 0x000000);
         GC a = s.gc(kRed);
         XSetFont(s.display(), a, small);
         XRectangle half{0, 0, 24, 32};
         XSetClipRectangles(s.display(), a, 0, 0, &half, 1, Unsorted);
         GC b = s.gc(kBlue);
         XSetFunction(s.display(), b, GXxor);
         XSetLineAttributes(s.display(), b, 2, LineSolid, CapButt, JoinMiter);
         XSetFont(s.display(), b, large);
         XRectangle lower{0, 12, 48, 20};  // other rectangles at the same origin as a's
         XSetClipRectangles(s.display(), b, 0, 0, &lower, 1, Unsorted);
         // The order a, b, a, b, b, a makes most requests switch GCs, yet also gives pairs that do
         // not: text and arc with b, then the polygon and the next round's fill with a. Both
         // taking over from the other GC and carrying on with the same one are drawn. The lines
         // run from row i * 7 to row 31 - i * 7, so 0 to 31 first and 21 to 10 last.
         for (int i = 0; i < 4; ++i) {
             s.fill_rect(p, a, i * 6, 0, 4, 32);
             s.line(p, b, 0, i * 7, 47, 31 - i * 7);
             s.text(p, a, 2, 12 + i * 5, "a");
             s.text(p, b, 24, 30, "b");
             s.fill_arc(p, b, 10, 10, 14, 14, 0, 200 * 64);
             s.polygon(p, a, {{0, 31}, {20, 16}, {30, 31}});
         }
         s.output(p, "target");
     }},
    {"one GC alternating between two drawables", [](Session &s) {
         const Font small = s.font(kSmallFont);
         const Pixmap p = s.pixmap(32, 24, 0x333333);
         const Pixmap q = s.pixmap(32, 24, 0x777777);
         const Pixmap mask = s.pixmap(32, 24, Checker, 1);
         GC a = s.gc(kYellow);
         XSetFont(s.display(), a, small);
         XSetClipMask(s.display(), a, mask);
         const uint32_t colours[3] = {kYellow, kGreen, 0xFF00FF};
         // The clip origin and the colour change in the middle of each round, between the two
         // drawables' requests. With i = 2 the fill and the text still use origin (1, 1), the line
         // and the arc already (2, 2), so what either DC selected last is out of date when its
         // turn comes again.
         for (int i = 0; i < 3; ++i) {
             s.fill_rect(p, a, 0, 0, 32, 24);
             s.text(q, a, 2, 16, "Zz");
             XSetClipOrigin(s.display(), a, i, i);
             XSetForeground(s.display(), a, colours[i]);
             s.line(q, a, 0, 0, 31, 23);
             s.fill_arc(p, a, 4, 4, 20, 14, i * 64 * 40, 250 * 64);
         }
         XSetClipMask(s.display(), a, None);
         s.fill_rect(q, a, 0, 0, 5, 5);
         s.copy(q, p, a, 0, 0, 16, 12, 16, 12);
         s.output(p, "first");
         s.output(q, "second");
     }},
    {"a resize", [](Session &s) {
         const Font small = s.font(kSmallFont);
         const Window w = s.window(160, 100, 0x404040);
         GC a = s.gc(kRed);
         XSetFont(s.display(), a, small);
         // Fits inside the window at all three sizes, so the clip looks the same after every
         // resize and must nevertheless take effect on the new DC.
         XRectangle part{0, 0, 120, 90};
         XSetClipRectangles(s.display(), a, 0, 0, &part, 1, Unsorted);
         XSetFunction(s.display(), a, GXxor);
         s.fill_rect(w, a, 0, 0, 160, 100);
         s.text(w, a, 2, 20, "Rs");
         s.line(w, a, 0, 99, 159, 0);
         XResizeWindow(s.display(), w, 220, 140);  // a new DIB in a new DC
         s.fill_rect(w, a, 10, 10, 190, 120);
         // The baseline at row 130 is far below the clip, which ends at row 89, so this text must
         // not show; it would if the clip were lost with the old DC.
         s.text(w, a, 100, 130, "Rs");
         s.line(w, a, 0, 139, 219, 0);
         XResizeWindow(s.display(), w, 130, 90);
         s.fill_arc(w, a, 0, 0, 80, 80, 0, 360 * 64);
         s.text(w, a, 90, 60, "Rs");
         s.output(w, "window");
     }},
    {"close and reopen", [](Session &s) {
         const Font small = s.font(kSmallFont);
         const Pixmap p = s.pixmap(40, 24, 0x000000);
         GC a = s.gc(kRed);
         XSetFont(s.display(), a, small);
         XRectangle box{0, 0, 30, 24};
         XSetClipRectangles(s.display(), a, 0, 0, &box, 1, Unsorted);
         s.text(p, a, 2, 15, "Ok");
         s.fill_rect(p, a, 20, 0, 20, 6);
         // Read now, because the pixmap does not outlive the close.
         s.output(p, "before the close");
         s.reopen();
         const Font large = s.font(kLargeFont);
         s.font("helvetica");
         const Pixmap again = s.pixmap(40, 24, 0x000000);  // the same id as before
         GC b = s.gc(kBlue);
         XSetFont(s.display(), b, large);
         s.text(again, b, 2, 20, "Ok");
         GC plain = s.gc(kGreen);
         // plain never had a font set, so it must draw with the DC's own one, right after b drew
         // on the same pixmap with the large font.
         s.text(again, plain, 24, 20, "x");
         const Pixmap mask = s.pixmap(40, 24, Checker, 1);
         XSetClipMask(s.display(), b, mask);
         s.fill_rect(again, b, 0, 0, 40, 8);
         s.output(again, "after the reopen");
     }},
    {"array requests between changes", [](Session &s) {
         const Pixmap p = s.pixmap(40, 40, 0x202020);
         const Pixmap mask = s.pixmap(40, 40, Checker, 1);
         GC a = s.gc(kRed);
         XSetClipMask(s.display(), a, mask);
         GC b = s.gc(kBlue);
         XSetLineAttributes(s.display(), b, 2, LineSolid, CapButt, JoinMiter);
         GC ink = s.gc(0);
         s.fill_rects(p, a, {{0, 0, 10, 10}, {8, 8, 12, 12}, {30, 0, 10, 40}});
         s.segments(p, b, {{0, 39, 39, 0}, {0, 20, 39, 20}, {5, 0, 5, 39}});
         // Closes the mask's top left and bottom right quarters. The two filled arcs that follow
         // lie almost wholly in those quarters, so a clip region left from before would let parts
         // of them through.
         s.fill_rects(mask, ink, {{0, 0, 20, 20}, {20, 20, 20, 20}});
         s.fill_arcs(p, a, {{0, 0, 20, 20, 0, 90 * 64}, {20, 20, 19, 19, 0, 360 * 64}});
         // The last arc has a negative extent and so runs clockwise from the top.
         s.draw_arcs(p, b, {{2, 2, 30, 30, 0, 120 * 64}, {10, 10, 20, 20, 0, 360 * 64},
                            {4, 20, 16, 16, 90 * 64, -180 * 64}});
         s.rects(p, b, {{1, 1, 5, 5}, {20, 5, 10, 3}});
         XSetForeground(s.display(), b, kGreen);
         XSetFunction(s.display(), b, GXxor);
         // The point (3, 3) is given twice and the function is GXxor, so it ends as it was;
         // painting it once only, or in copy mode, would show.
         s.points(p, b, {{3, 3}, {4, 4}, {3, 3}, {39, 39}});
         s.fill_rects(p, a, {{0, 30, 40, 10}});
         s.segments(p, a, {{0, 35, 39, 35}});
         s.output(p, "target");
     }},
    // Last, because the caches stay full for the rest of the process: on the
    // second pass every case draws with objects made for one request alone.
    {"full caches", [](Session &s) {
         const Pixmap scratch = s.pixmap(2, 2, 0);
         GC filler = s.gc(0);
         // Each colour is new to the cache, so every fill brings the limit nearer. The fills go to
         // Xlib directly, since scratch is never compared and needs no copy per request. On the
         // second pass the cache is already full and the loop ends at once.
         for (uint32_t colour = 0x010000; !ObjectCacheFull(); ++colour) {
             XSetForeground(s.display(), filler, colour);
             XFillRectangle(s.display(), scratch, filler, 0, 0, 1, 1);
         }
         const Pixmap tiny = s.pixmap(2, 2, [](int, int) { return 1u; }, 1);
         XSetClipMask(s.display(), filler, tiny);
         // Every origin gives the same tiny mask another region: (0, 0), (1, -1), (2, -2) and so
         // on. The fill is there because it is drawing that puts the clip to use.
         for (int origin = 0; ClipRegionCacheSize() < kCachedObjectLimit / 2; ++origin) {
             XSetClipOrigin(s.display(), filler, origin, -origin);
             XFillRectangle(s.display(), scratch, filler, 0, 0, 1, 1);
         }
         const Font small = s.font(kSmallFont);
         const Pixmap p = s.pixmap(40, 30, 0x080808);
         const Pixmap mask = s.pixmap(40, 30, Checker, 1);
         GC a = s.gc(0xABCDEF);  // colours no cache holds
         XSetFont(s.display(), a, small);
         XSetClipMask(s.display(), a, mask);
         XSetClipOrigin(s.display(), a, 1, 1);
         GC b = s.gc(0xFEDCBA);
         XSetLineAttributes(s.display(), b, 3, LineOnOffDash, CapRound, JoinRound);
         for (int i = 0; i < 3; ++i) {
             s.fill_rect(p, a, i * 4, 0, 20, 20);
             s.line(p, b, 0, i * 9, 39, 29 - i * 9);
             s.text(p, a, 2, 28, "Fc");
             s.fill_arcs(p, b, {{0, 0, 20, 20, 0, 180 * 64}, {20, 10, 19, 19, 0, 360 * 64}});
             s.segments(p, a, {{0, 15, 39, 15}, {20, 0, 20, 29}});
             // The colours move on after each round, so a draws with 0xABCDEF, 0xABCDF0 and
             // 0xABCDF1, and a brush or pen kept from the round before would show.
             XSetForeground(s.display(), a, 0xABCDEF + uint32_t(i) + 1);
             XSetForeground(s.display(), b, 0xFEDCBA + uint32_t(i) + 1);
         }
         s.output(p, "target");
     }},
};

constexpr int kCaseCount = int(sizeof kCases / sizeof kCases[0]);

// ---- the fresh process ----------------------------------------------------------

bool WritePictures(const std::vector<Picture> &pictures, const char *path) {
    // The file holds the number of pictures, then for each one its width, its height and width *
    // height words. They are in the machine's own byte order, which is enough because the reader
    // is the same executable. ReadPictures must follow any change made here.
    FILE *file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = true;
    const uint32_t count = uint32_t(pictures.size());
    ok &= std::fwrite(&count, 4, 1, file) == 1;
    for (const Picture &p : pictures) {
        const int32_t size[2] = {p.width, p.height};
        ok &= std::fwrite(size, 4, 2, file) == 2;
        ok &= p.pixels.empty() || std::fwrite(p.pixels.data(), 4, p.pixels.size(), file) == p.pixels.size();
    }
    // fclose stands first so that the file is closed even when a write has failed; its result
    // counts because buffered data may only reach the disk here.
    return std::fclose(file) == 0 && ok;
}

// The counterpart of WritePictures. The limits, fewer than 100 pictures and fewer than 16,777,216
// pixels in each, keep a damaged file from asking for a huge allocation. On false the vector may
// already hold some pictures, so callers must not use it.
bool ReadPictures(const std::string &path, std::vector<Picture> &pictures) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint32_t count = 0;
    bool ok = std::fread(&count, 4, 1, file) == 1 && count < 100;
    for (uint32_t i = 0; ok && i < count; ++i) {
        Picture p;
        int32_t size[2];
        // The product is taken in 64 bits, since two large 32-bit sizes would overflow before the
        // comparison.
        ok = std::fread(size, 4, 2, file) == 2 && size[0] >= 0 && size[1] >= 0 &&
             int64_t(size[0]) * size[1] < (1 << 24);
        if (!ok) break;
        p.width = size[0];
        p.height = size[1];
        p.pixels.resize(size_t(size[0]) * size_t(size[1]));
        ok = p.pixels.empty() || std::fread(p.pixels.data(), 4, p.pixels.size(), file) == p.pixels.size();
        pictures.push_back(std::move(p));
    }
    std::fclose(file);
    return ok;
}

// The result becomes the process's exit status: 0 when the pictures were written, 1 when they were
// not, 2 for an index outside the table. The parent puts the number into its error message.
int RunFreshCase(int index, const char *path) {
    if (index < 0 || index >= kCaseCount) return 2;
    Session session(true);
    kCases[index].run(session);
    // display() is asked again here because a case may have closed and reopened it; a pointer kept
    // from before the run would be stale.
    XCloseDisplay(session.display());
    return WritePictures(session.pictures, path) ? 0 : 1;
}

// Starts this executable again for one case; the pictures it drew, or an
// explanation in `error`.
bool DrawInFreshProcess(int index, std::vector<Picture> &pictures, std::string &error) {
    wchar_t exe[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The process id and the case index make the name differ between test runs going on at the
    // same time and between the cases of one run. The second pass uses the same names again, after
    // the first has deleted its files.
    const std::wstring out = std::wstring(folder) + L"pellmark-state-record-" +
                             std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(index);
    // The quotes keep paths with spaces in one piece, so that main counts exactly four arguments.
    // CreateProcessW may write into its command line, hence a std::wstring passed as &command[0]
    // and not a literal.
    std::wstring command = L"\"" + std::wstring(exe, length) + L"\" --fresh-case " +
                           std::to_wstring(index) + L" \"" + out + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!RetryCreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        error = "CreateProcess failed";
        return false;
    }
    CloseHandle(info.hThread);
    // A fresh process that has not ended after 60 seconds is killed and reported as hung, so that
    // one stuck case cannot block the whole run.
    const bool ended = WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0;
    DWORD status = 1;
    if (!ended) TerminateProcess(info.hProcess, 1);
    GetExitCodeProcess(info.hProcess, &status);
    CloseHandle(info.hProcess);
    const std::string narrow(out.begin(), out.end());
    // The file is looked at only after a normal end with status 0; otherwise it may be missing or
    // half written. It is deleted in either case.
    const bool read = ended && status == 0 && ReadPictures(narrow, pictures);
    DeleteFileW(out.c_str());
    if (!read) error = ended ? "the fresh process ended with " + std::to_string(status) : "the fresh process hung";
    return read;
}

// At least six digits, so a mask's 1 prints as 0x000001. The longest result, 0x and eight digits,
// fits the buffer.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", value);
    return text;
}

// Draws a little of everything on several drawables, so that the DCs and the
// fonts of this process have a history before the cases run.
void Stir(Session &s) {
    const Font font = s.font(kLargeFont);
    // The four rounds alternate GXcopy and GXxor and use pens 1 to 4 wide. Only rounds 1 and 3
    // free their mask, so some masks of the past are gone and others still exist when the cases
    // start.
    for (int i = 0; i < 4; ++i) {
        const Pixmap p = s.pixmap(24, 24, 0x0F0F0F * uint32_t(i));
        const Pixmap mask = s.pixmap(24, 24, Checker, 1);
        GC gc = s.gc(0x123456u * uint32_t(i + 1));
        XSetFont(s.display(), gc, font);
        XSetFunction(s.display(), gc, i % 2 ? GXxor : GXcopy);
        XSetClipMask(s.display(), gc, mask);
        s.text(p, gc, 1, 20, "St");
        s.fill_arc(p, gc, 0, 0, 20, 20, 0, 300 * 64);
        XSetLineAttributes(s.display(), gc, unsigned(i + 1), LineOnOffDash, CapRound, JoinBevel);
        s.line(p, gc, 0, 0, 23, 23);
        XFreeGC(s.display(), gc);
        if (i % 2) XFreePixmap(s.display(), mask);
    }
    // Freed while it is the font that last drew text on each of the four pixmaps. The test checks
    // right after this that nothing was deleted while still selected.
    s.free_font(font);
}

TEST(StateRecord, EverySequenceDrawsWhatAFreshProcessDraws) {
    // One session serves all cases and both passes, so its history keeps growing, while every
    // fresh process draws a single case and ends.
    Session warm(false);
    ASSERT_NE(warm.display(), nullptr);
    Stir(warm);
    EXPECT_EQ(g_deleted_while_selected, 0) << "objects deleted while selected:" << g_deleted_kinds;
    // Twice through the table: the second time every case runs after all the
    // others have left their state behind.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < kCaseCount; ++i) {
            const Case &c = kCases[i];
            // Only the pictures are dropped between cases. GCs, fonts and pixmaps that a case did
            // not free stay as they are.
            warm.pictures.clear();
            c.run(warm);
            std::vector<Picture> fresh;
            std::string error;
            ASSERT_TRUE(DrawInFreshProcess(i, fresh, error)) << c.name << ": " << error;
            ASSERT_EQ(fresh.size(), warm.pictures.size()) << c.name;
            for (size_t k = 0; k < fresh.size(); ++k) {
                const Picture &got = warm.pictures[k];
                const Picture &want = fresh[k];
                ASSERT_EQ(got.width, want.width) << c.name << ", " << got.name;
                ASSERT_EQ(got.height, want.height) << c.name << ", " << got.name;
                // Two empty pictures have equal sizes and no pixel that differs, so without this
                // check a case that read nothing would pass.
                ASSERT_FALSE(got.pixels.empty()) << c.name << ", " << got.name << ": nothing read";
                int differing = 0;
                std::string first;
                for (int y = 0; y < got.height; ++y) {
                    for (int x = 0; x < got.width; ++x) {
                        const size_t at = size_t(y) * size_t(got.width) + size_t(x);
                        if (got.pixels[at] == want.pixels[at]) continue;
                        if (differing++ == 0)
                            first = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                    "): fresh " + Hex(want.pixels[at]) + ", here " + Hex(got.pixels[at]);
                    }
                }
                EXPECT_EQ(differing, 0) << "case \"" << c.name << "\", pass " << pass + 1 << ", "
                                        << got.name << ": " << differing
                                        << " pixels differ from the fresh process's, first at " << first;
            }
            // This covers the deletions of this process alone; the fresh one counts its own, and
            // nobody reads them.
            EXPECT_EQ(g_deleted_while_selected, 0)
                << "case \"" << c.name << "\", pass " << pass + 1
                << ": objects deleted while selected (GDI types" << g_deleted_kinds << ")";
            // Reset so that the next case is not blamed for what this one did.
            g_deleted_while_selected = 0;
            g_deleted_kinds.clear();
        }
    }
    XCloseDisplay(warm.display());
}

// The measuring DC keeps the font it measured last. A font freed and another
// made (which may get the freed one's handle) must be measured as itself:
// compared with the same text measured on a DC made for the purpose.
TEST(StateRecord, TextIsMeasuredWithTheFontNamedAfterFontsCameAndWent) {
    Display *display = XOpenDisplay(nullptr);
    const char *names[] = {kSmallFont, kLargeFont, "helvetica", "-adobe-helvetica-bold-r-normal--24-*"};
    const char text[] = "Measured text";
    // Eight rounds over four names use each font twice and never the same one in two rounds
    // running, so a measurement that still used the previous round's font would give that font's
    // width.
    for (int round = 0; round < 8; ++round) {
        const char *name = names[round % 4];
        XFontStruct *info = XLoadQueryFont(display, name);
        ASSERT_NE(info, nullptr) << name;
        const int measured = XTextWidth(info, text, int(sizeof text - 1));

        // The reference width comes from a DC that has had no other font selected, using the very
        // font object the layer keeps for this id. The 13 passed below is the length of the text,
        // the same as sizeof text - 1 above.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, FontTable().at(info->fid).font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, L"Measured text", 13, &extent);
        // The font belongs to the layer and is deselected before XFreeFont below, so that it is
        // not still in use by this DC when it is freed.
        SelectObject(dc, old);
        DeleteDC(dc);
        EXPECT_EQ(measured, extent.cx) << "round " << round << ", font " << name;
        XFreeFont(display, info);
    }
    XCloseDisplay(display);
}

// An array request works its GC out once, but an element after a change must
// draw with the change: the next element's pixels show whether it did.
TEST(StateRecord, ArrayElementsAfterAChangeDrawWithTheChange) {
    Display *display = XOpenDisplay(nullptr);
    struct Case {
        const char *name;
        bool segments;  // XDrawSegments instead of XFillRectangles
        void (*change)(Display *, GC gc, Pixmap mask);
        uint32_t second;  // the second element's pixel at (5, 1), or its thick line's at (5, 7)
    };
    const Case cases[] = {
        {"foreground changed", false,
         [](Display *d, GC gc, Pixmap) { XSetForeground(d, gc, kBlue); }, kBlue},
        {"clip mask drawn into", false,
         [](Display *d, GC, Pixmap mask) {
             // A new GC's foreground is 0, so this fill closes the whole mask without setting a
             // colour.
             GC ink = XCreateGC(d, 1, 0, nullptr);
             XFillRectangle(d, mask, ink, 0, 0, 16, 4);  // pixel 0 everywhere: clips all
             XFreeGC(d, ink);
         },
         0x000000},
        {"GC freed", false, [](Display *d, GC gc, Pixmap) { XFreeGC(d, gc); }, 0x000000},
        {"line width changed", true,
         [](Display *d, GC gc, Pixmap) { XSetLineAttributes(d, gc, 3, LineSolid, CapButt, JoinMiter); },
         kRed},
    };
    for (const Case &c : cases) {
        const Pixmap p = XCreatePixmap(display, 1, 16, 12, 24);
        const Pixmap mask = XCreatePixmap(display, 1, 16, 4, 1);
        GC fill = XCreateGC(display, 1, 0, nullptr);
        XSetForeground(display, fill, 1);
        // Done while g_between_elements is still empty: a change set earlier could be used up by
        // this fill and not by the array request under test.
        XFillRectangle(display, mask, fill, 0, 0, 16, 4);  // all inside
        XFreeGC(display, fill);
        GC gc = XCreateGC(display, 1, 0, nullptr);
        XSetForeground(display, gc, kRed);
        if (!c.segments) XSetClipMask(display, gc, mask);
        // Captures the loop's variables by reference, so it must not outlive this round of the
        // loop. Being set directly before the request, it runs after that request's first element.
        g_between_elements = [&] { c.change(display, gc, mask); };
        if (c.segments) {
            // The first line is thin and covers only row 2, columns 0 to 3. The second, 3 pixels
            // wide around row 8, covers rows 7 to 9, so rows 7 and 9 are red only if it was drawn
            // with the new width.
            XSegment lines[] = {{0, 2, 3, 2}, {0, 8, 15, 8}};
            XDrawSegments(display, p, gc, lines, 2);
        } else {
            // Three squares side by side, sampled at x = 1, 5 and 9. The first is painted before
            // the change; the other two must both show it, so that it holds for the rest of the
            // array and not for one element alone.
            XRectangle rects[] = {{0, 0, 4, 4}, {4, 0, 4, 4}, {8, 0, 4, 4}};
            XFillRectangles(display, p, gc, rects, 3);
        }
        // If the request never reached a hook, the change would still be waiting and would run in
        // a later drawing call, with variables that no longer exist.
        g_between_elements = nullptr;
        XImage *image = XGetImage(display, p, 0, 0, 16, 12, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        if (c.segments) {
            EXPECT_EQ(XGetPixel(image, 2, 2), kRed) << c.name << ": the first line";
            EXPECT_EQ(XGetPixel(image, 2, 3), 0u) << c.name << ": the first line is thin";
            EXPECT_EQ(XGetPixel(image, 5, 7), c.second) << c.name << ": the second line is thick";
            EXPECT_EQ(XGetPixel(image, 5, 9), c.second) << c.name << ": the second line is thick";
        } else {
            EXPECT_EQ(XGetPixel(image, 1, 1), kRed) << c.name << ": the first element";
            EXPECT_EQ(XGetPixel(image, 5, 1), c.second) << c.name << ": the element after the change";
            EXPECT_EQ(XGetPixel(image, 9, 1), c.second) << c.name << ": the last element";
        }
        XDestroyImage(image);
        // In the "GC freed" case the change has freed the GC already, and freeing it again would
        // be a double free. The test goes by the case's name, so the two strings must stay the
        // same.
        if (std::strcmp(c.name, "GC freed") != 0) XFreeGC(display, gc);
    }
    XCloseDisplay(display);
}

}  // namespace

// The four arguments are the executable, the flag, the case index and the output path, as
// DrawInFreshProcess puts them together. They are dealt with before GoogleTest starts, so the
// fresh process runs no tests and in particular does not start further processes.
int main(int argc, char **argv) {
    // The fresh process: draws one case and writes its pictures.
    if (argc == 4 && std::strcmp(argv[1], "--fresh-case") == 0)
        return RunFreshCase(std::atoi(argv[2]), argv[3]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
