// The platform's header first: the Xlib names would clash with its own.
#include <windows.h>

#include "call_executor.h"
#include "fault_watch.h"

#include <X11/XKBlib.h>
#include <X11/Xcms.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace robustness {

namespace {

// How many objects of a kind stay alive at once; the oldest goes first. The
// layer keeps a destroyed window's back buffer until the display closes, so
// the bounds keep a long run's memory in check.
constexpr size_t kMaxWindows = 6;
// KeepPixmap applies this bound separately to bitmaps_ and pixmaps_, so up to 32 pixmaps made by
// the run can be alive at once: 16 of depth 1 and 16 of other depths.
constexpr size_t kMaxPixmaps = 16;
constexpr size_t kMaxGcs = 12;
constexpr size_t kMaxFonts = 6;
constexpr size_t kMaxImages = 6;
constexpr size_t kMaxRemembered = 64;  // freed ids, freed GCs, stale ids

// Text past the 1024-byte buffer is cut, because vsnprintf writes at most 1023 characters and the
// terminator. A long GC description or element list can therefore lose its tail in the log, while
// the call itself still gets its full arguments.
std::string Format(const char *format, ...) {
    char text[1024];
    va_list list;
    va_start(list, format);
    std::vsnprintf(text, sizeof text, format, list);
    va_end(list);
    return text;
}

// Appends to a bounded history: once 64 entries are held, the oldest is dropped before the new one
// goes in. Duplicates are not looked for, so a value remembered twice takes two places and is
// picked that much more often.
template <class T>
void Remember(std::vector<T> &list, T value) {
    if (list.size() >= kMaxRemembered) list.erase(list.begin());
    list.push_back(value);
}

// Maps a random number onto a pool entry by remainder: with 6 entries, 13 gives index 1. The list
// must not be empty, since the remainder by zero is undefined; the resolvers below test for an
// empty pool before they come here.
template <class T>
T Pick(const std::vector<T> &list, uint32_t value) {
    return list[value % list.size()];
}

// Removes each copy of the value and keeps the order of the rest, so the front of a pool stays its
// oldest entry. A value that is not in the list changes nothing, which lets callers forget an id
// from two pools without asking which one held it.
template <class T>
void Forget(std::vector<T> &list, T value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

const char *PointerLabel(const void *p) { return p ? "ptr" : "NULL"; }

// The bytes a record type of the array calls takes.
template <class T>
size_t Elements(const std::string &bytes) {
    // The division drops a partial record at the end: 10 bytes hold two 4-byte XPoint records, and
    // the last 2 bytes are not counted.
    return bytes.size() / sizeof(T);
}

// Shows up to six records but gives the full count in front, so 30 bytes of XPoint become "[7:",
// six points and " ...]". The caller passes one of the *Text functions below to print a record
// into the 96-byte scratch array.
template <class T>
std::string DescribeElements(const std::string &bytes, const char *(*one)(const T &, char *, size_t)) {
    const size_t n = Elements<T>(bytes);
    std::string text = Format("[%zu:", n);
    char item[96];
    for (size_t i = 0; i < n && i < 6; ++i) {
        T element;
        // The record is copied out because a byte string promises no alignment for T; reading it
        // in place through a cast pointer would depend on where the string's storage happens to
        // begin.
        std::memcpy(&element, bytes.data() + i * sizeof(T), sizeof(T));
        text += ' ';
        text += one(element, item, sizeof item);
    }
    if (n > 6) text += " ...";
    return text + "]";
}

// This and the three functions after it share one signature so that DescribeElements can take them
// as its printer. They return the caller's buffer, which makes the result usable in the same
// expression but valid only until the next record is printed into it.
const char *PointText(const XPoint &p, char *out, size_t size) {
    std::snprintf(out, size, "(%d,%d)", p.x, p.y);
    return out;
}
const char *SegmentText(const XSegment &s, char *out, size_t size) {
    std::snprintf(out, size, "(%d,%d)-(%d,%d)", s.x1, s.y1, s.x2, s.y2);
    return out;
}
const char *RectangleText(const XRectangle &r, char *out, size_t size) {
    std::snprintf(out, size, "(%d,%d %ux%u)", r.x, r.y, r.width, r.height);
    return out;
}
const char *ArcText(const XArc &a, char *out, size_t size) {
    std::snprintf(out, size, "(%d,%d %ux%u %d %d)", a.x, a.y, a.width, a.height, a.angle1, a.angle2);
    return out;
}

// Xlib's bits per pixel for an image of this depth and format.
int ImageBitsPerPixel(unsigned depth, int format) {
    // Planar formats and depths 0 and 1 take one bit per pixel. A ZPixmap rounds its depth up to
    // 4, 8, 16 or 32: depth 5 gives 8, depth 15 gives 16 and depth 24 gives 32. RunImageCall
    // compares this with what XCreateImage chose before it lets the image keep its data.
    if (format != ZPixmap || depth <= 1) return 1;
    return depth <= 4 ? 4 : depth <= 8 ? 8 : depth <= 16 ? 16 : 32;
}

// The size of the data an image of these parameters reads by Xlib's layout
// rules (rows of the given or the padded length, one plane per bit of an
// XYPixmap), or -1 when it is too large to hand over or the layer refuses it.
int64_t ImageBytes(unsigned depth, int format, int offset, unsigned width, unsigned height, int pad,
                   int bytes_per_line, int64_t *line_out) {
    const int64_t bits = ImageBitsPerPixel(depth, format);
    if (pad == 0) pad = 32;  // the layer's default
    // These refusals come before line_out is written, so the caller must give its variable a value
    // first; RunImageCall starts it at 0.
    if ((pad != 8 && pad != 16 && pad != 32) || offset < 0 || depth == 0 || depth > 32) return -1;
    // The offset counts only in one-bit rows, where it shifts the first pixel within the row. A
    // row of 10 pixels with offset 3 needs 13 bits, while a depth-24 ZPixmap row of 10 pixels
    // needs 320 bits whatever the offset is.
    const int64_t row_bits = bits == 1 ? int64_t(width) + offset : int64_t(width) * bits;
    int64_t line = bytes_per_line;
    // Rounds the row up to the pad and turns it into bytes. With pad 32, 13 bits become 32 bits,
    // so 4 bytes; with pad 8 they become 16 bits, so 2 bytes. A row length given by the call is
    // taken as it stands and skips this step.
    if (line == 0) line = (row_bits + pad - 1) / pad * pad / 8;
    *line_out = line;
    // A negative row length has no size here, so the caller supplies no data for it. The length
    // itself has already been stored through line_out.
    if (line < 0) return -1;
    const int64_t planes = format == XYPixmap ? depth : 1;
    // For a depth-24 ZPixmap of 10 by 5 with pad 32 this is 40 * 5 * 1 = 200 bytes. The same image
    // as an XYPixmap has 4-byte rows and 24 planes, so 4 * 5 * 24 = 480. Exactly 64 MiB still
    // passes; one byte more is refused.
    const int64_t span = line * int64_t(height) * planes;
    return span > (int64_t(64) << 20) ? -1 : span;
}

}  // namespace

// Makes a printable form of arbitrary bytes: the true length first, then up to 24 bytes, then
// "..." when some were left out. Quotes and backslashes are written as hex along with the
// unprintable bytes, so the two bytes a and " come out as "2 bytes:a\x22" and the closing quote
// stays unambiguous.
std::string DescribeBytes(const std::string &bytes) {
    std::string text = Format("\"%zu bytes:", bytes.size());
    for (size_t i = 0; i < bytes.size() && i < 24; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        text += (c >= 32 && c < 127 && c != '\\' && c != '"') ? std::string(1, char(c))
                                                                : Format("\\x%02x", c);
    }
    if (bytes.size() > 24) text += "...";
    return text + "\"";
}

// ---- fenced buffers ---------------------------------------------------------

FencedBuffer::FencedBuffer(size_t capacity) {
    // The capacity is rounded up to whole pages because page protection works on pages. 5000 bytes
    // become 8192, and with the guard page behind them 12288 are allocated. The usable part then
    // ends exactly where the guard page begins.
    const size_t page = 4096;
    capacity_ = (capacity + page - 1) / page * page;
    region_ = static_cast<char *>(
        VirtualAlloc(nullptr, capacity_ + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    // With no memory the capacity drops to 0, so Place and Zeroed clamp each request to nothing
    // and hand back a null pointer instead of computing an address from a region that does not
    // exist.
    if (!region_) {
        capacity_ = 0;
        return;
    }
    DWORD old = 0;
    // The page after the usable part can be neither read nor written, so an access that runs past
    // the end faults at once instead of quietly touching neighbouring memory. Accesses before the
    // start of the data are not caught this way.
    VirtualProtect(region_ + capacity_, page, PAGE_NOACCESS, &old);
}

FencedBuffer::~FencedBuffer() {
    if (region_) VirtualFree(region_, 0, MEM_RELEASE);
}

// Copies the data to the very end of the usable part, so the byte after it lies in the guard page.
// With 8192 usable bytes, 10 bytes start at offset 8182. Place and Zeroed hand out the same tail,
// so a pointer holds its contents only until the next request on the same buffer. A size above the
// capacity is cut without notice.
char *FencedBuffer::Place(const void *data, size_t size) {
    size = std::min(size, capacity_);
    char *start = region_ + capacity_ - size;
    if (size) std::memcpy(start, data, size);
    return start;
}

// Gives a cleared area flush against the guard page, under the same clamp and reuse rules as
// Place. Because it starts as zeros, callers can tell afterwards whether a pointer or a value was
// written by the call they made.
char *FencedBuffer::Zeroed(size_t size) {
    size = std::min(size, capacity_);
    char *start = region_ + capacity_ - size;
    std::memset(start, 0, size);
    return start;
}

// ---- executor ---------------------------------------------------------------

CallExecutor::CallExecutor() {
    // The i-th id goes with the i-th width, which makes four font records that no load produced.
    // They are cleared first, so members not set below are zero or null. ResolveFontStruct selects
    // one by remainder of 4, so adding a record means changing that remainder and both tables.
    const unsigned long fids[4] = {0, 0xFFFFFFFFul, 0x7FFFFFFFul, 0xFFFFFFFEul};
    const int widths[4] = {0, 7, 0x7FFFFFFF, -5};
    for (int i = 0; i < 4; ++i) {
        std::memset(&fake_fonts_[i], 0, sizeof fake_fonts_[i]);
        fake_fonts_[i].fid = fids[i];
        fake_fonts_[i].max_bounds.width = widths[i];
        fake_fonts_[i].min_bounds.width = widths[i];
        fake_fonts_[i].ascent = 10;
        fake_fonts_[i].descent = 3;
    }
}

CallExecutor::~CallExecutor() {
    // A non-null base marks pixel data that this program allocated and still owns. The image's
    // data pointer is cleared before XDestroyImage so that the image does not release the buffer
    // as well; entries without a base leave their data to XDestroyImage.
    for (PoolImage &entry : images_) {
        if (entry.base) {
            entry.image->data = nullptr;
            std::free(entry.base);
        }
        XDestroyImage(entry.image);
    }
    ReleaseLateObjects();
    ReleaseFamilyObjects();
}

// Hands the call's name and arguments over before the library is entered, so a call that crashes
// or hangs has already been described. Each announcement is paired with Done after the call
// returns. index_ advances only in Run, so clean-up calls and follow-up calls carry the number of
// the operation that caused them.
void CallExecutor::Announce(const char *op, const std::string &text) {
    current_op_ = op;
    BeginCall(index_, op, text.c_str());
}

void CallExecutor::Done() { EndCall(); }

// An argument beyond the end of the list reads as 0. Many handlers take 0 to mean "pass NULL", so
// a call with a short list turns its later pointer arguments into NULL instead of reading past the
// vector.
int64_t CallExecutor::Arg(const Call &call, size_t i) const {
    return i < call.args.size() ? call.args[i] : 0;
}

// Chooses between NULL, a display that was closed earlier and the current one, and sets the text
// the log shows for it. Before the first close there is no stale display, so that kind falls
// through to display_. After a close display_ keeps its old value until an open succeeds, so the
// label "dpy" does not promise an open display.
Display *CallExecutor::ResolveDisplay(int64_t selector, std::string *label) {
    switch (SelectorKind(selector)) {
    case kNullDisplay:
        *label = "NULL";
        return nullptr;
    case kStaleDisplay:
        if (!stale_displays_.empty()) {
            *label = "closed-dpy";
            return Pick(stale_displays_, SelectorValue(selector));
        }
        [[fallthrough]];
    default:
        *label = "dpy";
        return display_;
    }
}

// Turns one encoded argument into an id and its log text. The kind names a pool and the value
// selects an entry; the default kind passes the value itself as the id. Ids of destroyed, freed
// and pre-close objects are handed out on purpose, so callers must not assume that the id names a
// live object.
CallExecutor::Target CallExecutor::ResolveDrawable(int64_t selector) {
    const uint32_t value = SelectorValue(selector);
    // With an empty pool the id becomes a small number instead: value 13 gives 13 % 8 = 5, logged
    // as "5 [no window yet]". With six windows in the pool the same 13 selects the entry at index
    // 1.
    const auto from = [&](const std::vector<XID> &pool, const char *kind) -> Target {
        // None of that kind yet: one of the first few ids, whatever they are now.
        if (pool.empty()) return Target{value % 8, Format("%lu [no %s yet]", static_cast<unsigned long>(value % 8), kind)};
        const XID id = Pick(pool, value);
        return Target{id, Format("%lu [%s]", static_cast<unsigned long>(id), kind)};
    };
    switch (SelectorKind(selector)) {
    case kLiveWindow: return from(windows_, "window");
    case kLivePixmap: return from(pixmaps_, "pixmap");
    case kLiveBitmap: return from(bitmaps_, "depth-1 pixmap");
    case kDestroyedWindow: return from(destroyed_windows_, "destroyed window");
    case kFreedPixmap: return from(freed_pixmaps_, "freed pixmap");
    case kStaleId: return from(stale_ids_, "id from before the close");
    case kRootWindow: return Target{1, "1 [root]"};
    default: return Target{value, Format("%lu", static_cast<unsigned long>(value))};
    }
}

// Works like ResolveDrawable, but an empty pool gives NULL, since a GC is a pointer and a made-up
// number could not stand in for one. Freed and pre-close GCs are passed on as pointer values; this
// class prints and compares them but does not read through them.
CallExecutor::GcRef CallExecutor::ResolveGc(int64_t selector) {
    const uint32_t value = SelectorValue(selector);
    const auto from = [&](const std::vector<GC> &pool, const char *kind) -> GcRef {
        if (pool.empty()) return GcRef{nullptr, "NULL"};
        const GC gc = Pick(pool, value);
        return GcRef{gc, Format("%s %p", kind, static_cast<void *>(gc))};
    };
    switch (SelectorKind(selector)) {
    case kDefaultGc: {
        GC gc = XDefaultGC(display_, 0);
        return GcRef{gc, Format("default %p", static_cast<void *>(gc))};
    }
    case kLiveGc: return from(gcs_, "gc");
    case kFreedGc: return from(freed_gcs_, "freed gc");
    case kStaleGc: return from(stale_gcs_, "gc from before the close");
    default: return GcRef{nullptr, "NULL"};
    }
}

// A loaded font is read here for its id, so fonts_ may hold live records only. That is why
// BeforeClose empties the list and why a freed font leaves it. With no font loaded the request
// falls through to a made-up record: value 6 gives fake_fonts_[2].
XFontStruct *CallExecutor::ResolveFontStruct(int64_t selector, std::string *label) {
    const uint32_t value = SelectorValue(selector);
    switch (SelectorKind(selector)) {
    case kLoadedFont:
        if (!fonts_.empty()) {
            XFontStruct *font = Pick(fonts_, value);
            *label = Format("font fid %lu", static_cast<unsigned long>(font->fid));
            return font;
        }
        [[fallthrough]];
    case kFakeFont: {
        XFontStruct *font = &fake_fonts_[value % 4];
        *label = Format("made-up font fid %lu width %d", static_cast<unsigned long>(font->fid),
                        font->max_bounds.width);
        return font;
    }
    default:
        *label = "NULL";
        return nullptr;
    }
}

// Ids are plain numbers, so ids of freed fonts can be kept and offered here, unlike font records.
// When the pool for the requested kind is empty, or the selector is of another kind, the value
// itself serves as the font id and the label carries no mark.
Font CallExecutor::ResolveFontId(int64_t selector, std::string *label) {
    const uint32_t value = SelectorValue(selector);
    Font font = value;
    const char *kind = "";
    if (SelectorKind(selector) == kLoadedFontId && !fonts_.empty()) {
        font = Pick(fonts_, value)->fid;
        kind = " [loaded]";
    } else if (SelectorKind(selector) == kFreedFontId && !freed_font_ids_.empty()) {
        font = Pick(freed_font_ids_, value);
        kind = " [freed]";
    }
    *label = Format("%lu%s", static_cast<unsigned long>(font), kind);
    return font;
}

// Reads the image's size and depth for the log, so the pool must contain only images that are
// still allocated; DropImage takes an entry out before destroying it. An empty pool or another
// selector kind gives NULL.
XImage *CallExecutor::ResolveImage(int64_t selector, std::string *label) {
    if (SelectorKind(selector) != kPoolImage || images_.empty()) {
        *label = "NULL";
        return nullptr;
    }
    XImage *image = images_[SelectorValue(selector) % images_.size()].image;
    *label = Format("image %dx%d depth %d bpl %d", image->width, image->height, image->depth,
                    image->bytes_per_line);
    return image;
}

// The close frees every font record: the pointers must not be used again,
// not even to read their ids, so those are taken now.
void CallExecutor::BeforeClose() {
    // Font ids outlive their records as plain numbers, so they move to the freed list and can be
    // offered again through ResolveFontId.
    for (XFontStruct *font : fonts_) Remember(freed_font_ids_, font->fid);
    fonts_.clear();
    // Both calls come before the XCloseDisplay that the callers of BeforeClose make next.
    CloseOms();
    FreeFontSets();
}

// Turns the ids and GCs that belonged to the display into stale ones once the close has returned.
// The stale list is bounded to 64 entries, so the pools named last win: if freed_pixmaps_ already
// holds 64 ids, those push out everything added before them.
void CallExecutor::AfterClose() {
    for (const auto *pool : {&windows_, &destroyed_windows_, &pixmaps_, &bitmaps_, &freed_pixmaps_})
        for (XID id : *pool) Remember(stale_ids_, id);
    windows_.clear();
    destroyed_windows_.clear();
    pixmaps_.clear();
    bitmaps_.clear();
    freed_pixmaps_.clear();
    for (GC gc : gcs_) Remember(stale_gcs_, gc);
    for (GC gc : freed_gcs_) Remember(stale_gcs_, gc);
    gcs_.clear();
    freed_gcs_.clear();
    // The pointer is recorded once, however often the same address is closed, and display_ itself
    // is left unchanged. Calls made before the next successful open therefore go on using the
    // closed display.
    if (display_ &&
        std::find(stale_displays_.begin(), stale_displays_.end(), display_) == stale_displays_.end())
        stale_displays_.push_back(display_);
}

// Adds a window and makes room first when six are held, by destroying the one at the front. That
// extra call is announced under the number of the current operation with "[pool bound]" in its
// text. Callers must have called Done for their own call before coming here, so that the two
// announcements do not overlap.
void CallExecutor::KeepWindow(Window w) {
    if (windows_.size() >= kMaxWindows) {
        const Window oldest = windows_.front();
        Announce("XDestroyWindow", Format("XDestroyWindow(dpy, %lu) [pool bound]",
                                          static_cast<unsigned long>(oldest)));
        XDestroyWindow(display_, oldest);
        Done();
        windows_.erase(windows_.begin());
        Remember(destroyed_windows_, oldest);
    }
    windows_.push_back(w);
}

// The depth selects the pool, because bitmaps are wanted separately as clip masks and stipples.
// Both pools retire their oldest entry into the one freed_pixmaps_ list. The depth passed here
// must be the one the pixmap was created with, or it will be offered later under the wrong label.
void CallExecutor::KeepPixmap(Pixmap p, unsigned depth) {
    std::vector<Pixmap> &pool = depth == 1 ? bitmaps_ : pixmaps_;
    if (pool.size() >= kMaxPixmaps) {
        const Pixmap oldest = pool.front();
        Announce("XFreePixmap", Format("XFreePixmap(dpy, %lu) [pool bound]",
                                       static_cast<unsigned long>(oldest)));
        XFreePixmap(display_, oldest);
        Done();
        pool.erase(pool.begin());
        Remember(freed_pixmaps_, oldest);
    }
    pool.push_back(p);
}

// Frees the oldest GC when twelve are held. Its pointer moves to freed_gcs_, from where ResolveGc
// can offer it again as a freed GC.
void CallExecutor::KeepGc(GC gc) {
    if (gcs_.size() >= kMaxGcs) {
        const GC oldest = gcs_.front();
        Announce("XFreeGC", Format("XFreeGC(dpy, %p) [pool bound]", static_cast<void *>(oldest)));
        XFreeGC(display_, oldest);
        Done();
        gcs_.erase(gcs_.begin());
        Remember(freed_gcs_, oldest);
    }
    gcs_.push_back(gc);
}

void CallExecutor::KeepFont(XFontStruct *font) {
    if (fonts_.size() >= kMaxFonts) {
        XFontStruct *oldest = fonts_.front();
        // The id is read before XFreeFont, because the record may not be read once it has been
        // freed; only the number goes into the freed list.
        const Font fid = oldest->fid;
        Announce("XFreeFont", Format("XFreeFont(dpy, fid %lu) [pool bound]",
                                     static_cast<unsigned long>(fid)));
        XFreeFont(display_, oldest);
        Done();
        fonts_.erase(fonts_.begin());
        Remember(freed_font_ids_, fid);
    }
    fonts_.push_back(font);
}

// A non-null base says that the program owns the pixel buffer and must free it; a null base leaves
// the data to the image. With six images held, the one at index 0 is destroyed first.
void CallExecutor::KeepImage(XImage *image, char *base) {
    if (images_.size() >= kMaxImages) DropImage(0);
    images_.push_back(PoolImage{image, base});
}

void CallExecutor::DropImage(size_t index) {
    // The entry is copied because erasing it from the vector would leave a reference to it
    // invalid. It leaves the pool before the image is destroyed, so no later lookup can find the
    // dying image.
    PoolImage entry = images_[index];
    images_.erase(images_.begin() + long(index));
    if (entry.base) entry.image->data = nullptr;  // the buffer is the program's own
    Announce("XDestroyImage", Format("XDestroyImage(image %dx%d)", entry.image->width,
                                     entry.image->height));
    XDestroyImage(entry.image);
    Done();
    // Runs after XDestroyImage has let go of the record. Images that own their data have a null
    // base, and free does nothing with a null pointer.
    std::free(entry.base);
}

// Gives the run a first display, window, GC and two fonts, so that live selectors have something
// to pick from the first operation on. The objects go straight into their pools, without the Keep
// methods, and a failed creation adds nothing. The calls that follow use the returned values as
// they are.
void CallExecutor::Setup() {
    Announce("XOpenDisplay", "XOpenDisplay(NULL) [setup]");
    display_ = XOpenDisplay(nullptr);
    Done();
    Announce("XCreateSimpleWindow", "XCreateSimpleWindow(dpy, 1, 0, 0, 760, 520, 0, 0, 0xffffff) [setup]");
    const Window w = XCreateSimpleWindow(display_, 1, 0, 0, 760, 520, 0, 0, 0xFFFFFF);
    Done();
    if (w) windows_.push_back(w);
    Announce("XCreateGC", "XCreateGC(dpy, window, 0, NULL) [setup]");
    GC gc = XCreateGC(display_, w, 0, nullptr);
    Done();
    if (gc) gcs_.push_back(gc);
    Announce("XLoadQueryFont", "XLoadQueryFont(dpy, \"fixed\") [setup]");
    XFontStruct *font = XLoadQueryFont(display_, "fixed");
    Done();
    if (font) fonts_.push_back(font);
    Announce("XDrawString", "XDrawString(dpy, window, gc, 10, 20, \"setup\", 5) [setup]");
    XDrawString(display_, w, gc, 10, 20, "setup", 5);
    Done();
    Announce("XLoadQueryFont", "XLoadQueryFont(dpy, \"-*-helvetica-bold-r-*-*-18-*\") [setup]");
    font = XLoadQueryFont(display_, "-*-helvetica-bold-r-*-*-18-*");
    Done();
    if (font) fonts_.push_back(font);
}

// Closes the display in the same three steps as the CloseDisplay operation: records that must not
// be read later are dropped, the display is closed, then the remaining ids become stale. Keep that
// order if a step is added.
void CallExecutor::Finish() {
    BeforeClose();
    Announce("XCloseDisplay", "XCloseDisplay(dpy) [end of run]");
    XCloseDisplay(display_);
    Done();
    AfterClose();
}

// Executes one operation. The op selects a handler for its family, the handler decodes the
// numbered arguments and the byte string, announces the library call, makes it, and then updates
// the pools that later operations draw from. An exception that reaches this level is reported and
// ends this operation only.
void CallExecutor::Run(const Call &call) {
    ++index_;
    try {
        // Several handlers use their default branch for one real member of the group.
        // RunWindowCall, for instance, treats an op it has no case for as XSetWindowBackground. An
        // op added to a group here therefore needs its own case in the handler, or it silently
        // runs another call. An op missing from this switch does nothing.
        switch (call.op) {
        case Op::OpenDisplay: case Op::CloseDisplay: case Op::ScreenQuery: case Op::LockPending:
        case Op::QueryExtension: case Op::InternAtom: case Op::LookupAtomName: case Op::FreeNull:
            RunDisplayCall(call);
            break;
        case Op::CreateSimpleWindow: case Op::DestroyWindow: case Op::MapWindow: case Op::UnmapWindow:
        case Op::ClearWindow: case Op::RaiseWindow: case Op::StoreName: case Op::SelectInput:
        case Op::SetWMProtocols: case Op::GetWindowAttributes: case Op::GetGeometry:
        case Op::ClearArea: case Op::ResizeWindow: case Op::MoveWindow: case Op::MoveResizeWindow:
        case Op::SetWindowBackground:
            RunWindowCall(call);
            break;
        case Op::Pending: case Op::NextEvent: case Op::PeekEvent: case Op::CheckTypedEvent:
        case Op::CheckMaskEvent: case Op::Sync: case Op::Flush:
            RunEventCall(call);
            break;
        case Op::LookupString: case Op::LookupKeysym: case Op::KeysymToString:
        case Op::StringToKeysym:
            RunKeyCall(call);
            break;
        case Op::CreatePixmap: case Op::CreateBitmapFromData: case Op::FreePixmap:
            RunPixmapCall(call);
            break;
        case Op::CreateGC: case Op::ChangeGC: case Op::FreeGC: case Op::SetForeground:
        case Op::SetBackground: case Op::SetFont: case Op::SetLineAttributes: case Op::SetFunction:
        case Op::SetClipMask: case Op::SetClipOrigin: case Op::SetClipRectangles:
            RunGcCall(call);
            break;
        case Op::AllocColor: case Op::QueryColor: case Op::AllocNamedColor:
            RunColorCall(call);
            break;
        case Op::DrawPoint: case Op::DrawLine: case Op::DrawRectangle: case Op::FillRectangle:
        case Op::DrawArc: case Op::FillArc: case Op::CopyArea:
            RunDrawCall(call);
            break;
        case Op::DrawPoints: case Op::DrawLines: case Op::DrawSegments: case Op::DrawRectangles:
        case Op::FillRectangles: case Op::DrawArcs: case Op::FillArcs: case Op::FillPolygon:
            RunArrayDrawCall(call);
            break;
        case Op::CreateImage: case Op::DestroyImage: case Op::GetPixel: case Op::PutPixel:
        case Op::PutImage: case Op::GetImage: case Op::InitImage: case Op::SubImage: case Op::AddPixel:
            RunImageCall(call);
            break;
        case Op::LoadQueryFont: case Op::FreeFont: case Op::TextWidth: case Op::DrawString:
        case Op::DrawImageString:
            RunFontCall(call);
            break;
        case Op::RegisterChild: case Op::WaitChild: case Op::KillChild:
            RunChildCall(call);
            break;
        case Op::GcMember: RunGcMemberCall(call); break;
        case Op::WindowAttribute: RunWindowAttributeCall(call); break;
        case Op::ColorString: RunColorStringCall(call); break;
        case Op::KeyMapping: RunKeyMappingCall(call); break;
        case Op::Resources: RunResourcesCall(call); break;
        case Op::ErrorCalls: RunErrorCall(call); break;
        case Op::DisplayInfo: RunDisplayInfoCall(call); break;
        case Op::EventMore: RunEventMoreCall(call); break;
        case Op::FontMore: RunFontMoreCall(call); break;
        case Op::PointerFocus: RunPointerFocusCall(call); break;
        case Op::ColormapCall: RunColormapCall(call); break;
        case Op::RegionCall: case Op::PropertyCall: case Op::WmHintCall: case Op::TextPropertyCall:
        case Op::WindowMore: case Op::Text16Call: case Op::FontSetCall: case Op::InputMethodCall:
        case Op::ScreenMore: case Op::InputControl: case Op::KeyMore: case Op::SelectionCall:
        case Op::ColorMore: case Op::MiscCall: case Op::ExtensionCall:
            RunFamilyCall(call);
            break;
        case Op::ColorManagement: RunColorManagementCall(call); break;
        case Op::OutputMethod: RunOutputMethodCall(call); break;
        case Op::X10Call: RunX10Call(call); break;
        case Op::ResourceMore: RunResourceMoreCall(call); break;
        case Op::HookCall: RunHookCall(call); break;
        case Op::Count:
            break;
        }
    } catch (const std::exception &e) {
        // The Done that would have followed the throwing call is skipped, and the escape is
        // reported in its place. Pool updates that come after the call are skipped too.
        ReportEscapedException(e.what());
    } catch (...) {
        ReportEscapedException("an exception of unknown type");
    }
}

// ---- display, screen, atoms ---------------------------------------------------

void CallExecutor::RunDisplayCall(const Call &call) {
    std::string dpy_label;
    switch (call.op) {
    case Op::OpenDisplay: {
        const bool null_name = Arg(call, 0) == 0;
        const std::string name = call.bytes;
        Announce("XOpenDisplay", Format("XOpenDisplay(%s)",
                                        null_name ? "NULL" : DescribeBytes(name).c_str()));
        // Copying size + 1 bytes from c_str places the terminating NUL as the last byte before the
        // guard page, so a reader that goes past the terminator faults. Zero bytes inside the
        // string end the name early for the library, though the log shows them as \x00. The other
        // calls that take names use the same pattern.
        Display *opened = XOpenDisplay(null_name ? nullptr : input_.Place(name.c_str(), name.size() + 1));
        Done();
        // Only an open that succeeds replaces display_; after a failure the run goes on with the
        // pointer it had.
        if (opened) display_ = opened;
        break;
    }
    case Op::CloseDisplay: {
        Display *d = ResolveDisplay(Arg(call, 0), &dpy_label);
        // The clean-up on both sides of the close runs whichever display the selector gave, so the
        // pools start afresh after this operation even when the pointer passed was NULL or one
        // that had been closed before.
        BeforeClose();
        Announce("XCloseDisplay", Format("XCloseDisplay(%s)", dpy_label.c_str()));
        XCloseDisplay(d);
        Done();
        AfterClose();
        break;
    }
    case Op::ScreenQuery: {
        Display *d = ResolveDisplay(Arg(call, 1), &dpy_label);
        const int screen = int(Arg(call, 2));
        // The order must match the switch below: the same index chooses the logged name and the
        // call that is made. Adding an entry also means raising the divisor 10.
        static const char *const kNames[] = {"XDefaultScreen", "XRootWindow", "XBlackPixel",
                                             "XWhitePixel", "XDefaultDepth", "XDefaultVisual",
                                             "XDefaultGC", "XDefaultColormap", "XDisplayWidth",
                                             "XDisplayHeight"};
        // The cast to unsigned comes before the remainder, so a negative argument still gives an
        // index from 0 to 9. Argument -1 becomes 18446744073709551615, whose remainder is 5, so
        // XDefaultVisual; a signed remainder would give -1. The other handlers choose their calls
        // in the same way.
        const int which = int(uint64_t(Arg(call, 0)) % 10);
        Announce(kNames[which], Format("%s(%s, %d)", kNames[which], dpy_label.c_str(), screen));
        switch (which) {
        case 0: XDefaultScreen(d); break;
        case 1: XRootWindow(d, screen); break;
        case 2: XBlackPixel(d, screen); break;
        case 3: XWhitePixel(d, screen); break;
        case 4: XDefaultDepth(d, screen); break;
        case 5: XDefaultVisual(d, screen); break;
        case 6: XDefaultGC(d, screen); break;
        case 7: XDefaultColormap(d, screen); break;
        case 8: XDisplayWidth(d, screen); break;
        default: XDisplayHeight(d, screen); break;
        }
        Done();
        break;
    }
    case Op::LockPending: {
        Display *d = ResolveDisplay(Arg(call, 0), &dpy_label);
        // The three calls share one announcement, so a failure in XPending or XUnlockDisplay is
        // also logged under the name XLockDisplay.
        Announce("XLockDisplay", Format("XLockDisplay(%s); XPending; XUnlockDisplay", dpy_label.c_str()));
        XLockDisplay(d);
        XPending(d);
        XUnlockDisplay(d);
        Done();
        break;
    }
    case Op::QueryExtension: {
        Display *d = ResolveDisplay(Arg(call, 2), &dpy_label);
        const bool null_name = Arg(call, 0) == 0;
        const int outputs = int(Arg(call, 1));
        // Room for exactly three ints, the last one ending at the guard page. Bits 0 to 2 of
        // outputs decide which addresses are passed: a value of 5 passes the first and the third
        // and gives NULL for the second.
        int *out = reinterpret_cast<int *>(output_.Zeroed(3 * sizeof(int)));
        Announce("XQueryExtension",
                 Format("XQueryExtension(%s, %s, %s, %s, %s)", dpy_label.c_str(),
                        null_name ? "NULL" : DescribeBytes(call.bytes).c_str(),
                        outputs & 1 ? "ptr" : "NULL", outputs & 2 ? "ptr" : "NULL",
                        outputs & 4 ? "ptr" : "NULL"));
        XQueryExtension(d, null_name ? nullptr : input_.Place(call.bytes.c_str(), call.bytes.size() + 1),
                        outputs & 1 ? &out[0] : nullptr, outputs & 2 ? &out[1] : nullptr,
                        outputs & 4 ? &out[2] : nullptr);
        Done();
        break;
    }
    case Op::InternAtom: {
        const bool null_name = Arg(call, 0) == 0;
        const Bool only = Bool(Arg(call, 1));
        Announce("XInternAtom", Format("XInternAtom(dpy, %s, %d)",
                                       null_name ? "NULL" : DescribeBytes(call.bytes).c_str(), only));
        XInternAtom(display_, null_name ? nullptr : input_.Place(call.bytes.c_str(), call.bytes.size() + 1),
                    only);
        Done();
        break;
    }
    case Op::LookupAtomName: {
        const Atom atom = Atom(Arg(call, 0));
        Announce("XGetAtomName", Format("XGetAtomName(dpy, %lu)", static_cast<unsigned long>(atom)));
        char *name = XGetAtomName(display_, atom);
        Done();
        // The name belongs to the caller once it is returned, so it is released through XFree.
        // That release is announced as a call of its own, which tells a bad free apart from a
        // failing lookup.
        if (name) {
            Announce("XFree", "XFree(atom name)");
            XFree(name);
            Done();
        }
        break;
    }
    default:
        Announce("XFree", "XFree(NULL)");
        XFree(nullptr);
        Done();
        break;
    }
}

// ---- windows -------------------------------------------------------------------

void CallExecutor::RunWindowCall(const Call &call) {
    // Resolved once for the whole family, since argument 0 is the window in each case but the
    // first. XCreateSimpleWindow reads the same argument as a display selector and ignores this
    // result, which costs nothing because resolving changes no state. The label pointer stays
    // valid as long as target does.
    const Target target = ResolveDrawable(Arg(call, 0));
    const Window w = target.id;
    const char *t = target.label.c_str();
    switch (call.op) {
    case Op::CreateSimpleWindow: {
        std::string dpy_label;
        Display *d = ResolveDisplay(Arg(call, 0), &dpy_label);
        const Target parent = ResolveDrawable(Arg(call, 1));
        const int x = int(Arg(call, 2)), y = int(Arg(call, 3));
        const unsigned width = unsigned(Arg(call, 4)), height = unsigned(Arg(call, 5));
        const unsigned border_width = unsigned(Arg(call, 6));
        const unsigned long border = (unsigned long)Arg(call, 7), background = (unsigned long)Arg(call, 8);
        Announce("XCreateSimpleWindow",
                 Format("XCreateSimpleWindow(%s, %s, %d, %d, %u, %u, %u, 0x%lx, 0x%lx)", dpy_label.c_str(),
                        parent.label.c_str(), x, y, width, height, border_width, border, background));
        const Window made = XCreateSimpleWindow(d, parent.id, x, y, width, height, border_width, border,
                                                background);
        Done();
        // A zero id means that the window was not made, and it must not enter the pool of live
        // windows.
        if (made) KeepWindow(made);
        break;
    }
    case Op::DestroyWindow:
        Announce("XDestroyWindow", Format("XDestroyWindow(dpy, %s)", t));
        XDestroyWindow(display_, w);
        Done();
        // Only a window that the pool listed as live moves to the destroyed list. The selector may
        // have given a raw number, the root or a window destroyed before, and adding those would
        // mislabel them or store them twice.
        if (std::find(windows_.begin(), windows_.end(), w) != windows_.end()) {
            Forget(windows_, w);
            Remember(destroyed_windows_, w);
        }
        break;
    case Op::MapWindow:
        Announce("XMapWindow", Format("XMapWindow(dpy, %s)", t));
        XMapWindow(display_, w);
        Done();
        break;
    case Op::UnmapWindow:
        Announce("XUnmapWindow", Format("XUnmapWindow(dpy, %s)", t));
        XUnmapWindow(display_, w);
        Done();
        break;
    case Op::ClearWindow:
        Announce("XClearWindow", Format("XClearWindow(dpy, %s)", t));
        XClearWindow(display_, w);
        Done();
        break;
    case Op::RaiseWindow:
        Announce("XRaiseWindow", Format("XRaiseWindow(dpy, %s)", t));
        XRaiseWindow(display_, w);
        Done();
        break;
    case Op::StoreName: {
        const bool null_name = Arg(call, 1) == 0;
        Announce("XStoreName", Format("XStoreName(dpy, %s, %s)", t,
                                      null_name ? "NULL" : DescribeBytes(call.bytes).c_str()));
        XStoreName(display_, w, null_name ? nullptr : input_.Place(call.bytes.c_str(), call.bytes.size() + 1));
        Done();
        break;
    }
    case Op::SelectInput: {
        const long mask = long(Arg(call, 1));
        Announce("XSelectInput", Format("XSelectInput(dpy, %s, 0x%lx)", t, mask));
        XSelectInput(display_, w, mask);
        Done();
        break;
    }
    case Op::SetWMProtocols: {
        const bool null_list = Arg(call, 1) == 0;
        const int count = int(Arg(call, 2));
        // The atoms are the raw bytes of the call, so a trailing fragment shorter than one Atom is
        // passed along in the buffer but not counted in the log.
        Atom *atoms = reinterpret_cast<Atom *>(input_.Place(call.bytes.data(), call.bytes.size()));
        Announce("XSetWMProtocols", Format("XSetWMProtocols(dpy, %s, %s %zu atoms, %d)", t,
                                           null_list ? "NULL" : "list of", Elements<Atom>(call.bytes), count));
        XSetWMProtocols(display_, w, null_list ? nullptr : atoms, count);
        Done();
        break;
    }
    case Op::GetWindowAttributes: {
        const bool null_out = Arg(call, 1) == 0;
        // Exactly one record long and ending at the guard page, so a library built with a larger
        // idea of XWindowAttributes would fault as it wrote past this one.
        XWindowAttributes *out =
            reinterpret_cast<XWindowAttributes *>(output_.Zeroed(sizeof(XWindowAttributes)));
        Announce("XGetWindowAttributes",
                 Format("XGetWindowAttributes(dpy, %s, %s)", t, null_out ? "NULL" : "ptr"));
        XGetWindowAttributes(display_, w, null_out ? nullptr : out);
        Done();
        break;
    }
    case Op::GetGeometry: {
        // Seven bits select the seven outputs in the order XGetGeometry takes them: root, x, y,
        // width, height, border width, depth. A mask of 0x49 has bits 0, 3 and 6 set, so it passes
        // root, width and depth and gives NULL for the other four.
        const int outputs = int(Arg(call, 1));
        // One block holds the Window first and then the six 32-bit numbers, so the widest member
        // starts the block and the depth, the last output, ends at the guard page.
        char *area = output_.Zeroed(sizeof(Window) + 6 * sizeof(unsigned));
        Window *root = reinterpret_cast<Window *>(area);
        unsigned *rest = reinterpret_cast<unsigned *>(area + sizeof(Window));
        Announce("XGetGeometry", Format("XGetGeometry(dpy, %s, outputs mask 0x%x)", t, outputs & 0x7F));
        XGetGeometry(display_, w, outputs & 1 ? root : nullptr,
                     outputs & 2 ? reinterpret_cast<int *>(&rest[0]) : nullptr,
                     outputs & 4 ? reinterpret_cast<int *>(&rest[1]) : nullptr,
                     outputs & 8 ? &rest[2] : nullptr, outputs & 16 ? &rest[3] : nullptr,
                     outputs & 32 ? &rest[4] : nullptr, outputs & 64 ? &rest[5] : nullptr);
        Done();
        break;
    }
    case Op::ClearArea: {
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        const unsigned width = unsigned(Arg(call, 3)), height = unsigned(Arg(call, 4));
        const Bool exposures = Bool(Arg(call, 5));
        Announce("XClearArea", Format("XClearArea(dpy, %s, %d, %d, %u, %u, %d)", t, x, y, width, height,
                                      exposures));
        XClearArea(display_, w, x, y, width, height, exposures);
        Done();
        break;
    }
    case Op::ResizeWindow: {
        const unsigned width = unsigned(Arg(call, 1)), height = unsigned(Arg(call, 2));
        Announce("XResizeWindow", Format("XResizeWindow(dpy, %s, %u, %u)", t, width, height));
        XResizeWindow(display_, w, width, height);
        Done();
        break;
    }
    case Op::MoveWindow: {
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        Announce("XMoveWindow", Format("XMoveWindow(dpy, %s, %d, %d)", t, x, y));
        XMoveWindow(display_, w, x, y);
        Done();
        break;
    }
    case Op::MoveResizeWindow: {
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        const unsigned width = unsigned(Arg(call, 3)), height = unsigned(Arg(call, 4));
        Announce("XMoveResizeWindow",
                 Format("XMoveResizeWindow(dpy, %s, %d, %d, %u, %u)", t, x, y, width, height));
        XMoveResizeWindow(display_, w, x, y, width, height);
        Done();
        break;
    }
    default: {
        const unsigned long pixel = (unsigned long)Arg(call, 1);
        Announce("XSetWindowBackground", Format("XSetWindowBackground(dpy, %s, 0x%lx)", t, pixel));
        XSetWindowBackground(display_, w, pixel);
        Done();
        break;
    }
    }
}

// ---- events ----------------------------------------------------------------------

void CallExecutor::RunEventCall(const Call &call) {
    // Cleared for each operation, so an event left over from an earlier call cannot be mistaken
    // for one that this call delivered.
    XEvent *out = reinterpret_cast<XEvent *>(output_.Zeroed(sizeof(XEvent)));
    switch (call.op) {
    case Op::Pending: {
        std::string dpy_label;
        Display *d = ResolveDisplay(Arg(call, 0), &dpy_label);
        Announce("XPending", Format("XPending(%s)", dpy_label.c_str()));
        XPending(d);
        Done();
        break;
    }
    case Op::NextEvent:
    case Op::PeekEvent: {
        // Both wait for an event when none is queued: only ask when one is.
        Announce("XPending", "XPending(dpy) [before a blocking call]");
        // The count is taken just before the waiting call and under its own announcement, so a
        // fault in XPending is not blamed on XNextEvent or XPeekEvent. With nothing queued the
        // operation ends here.
        const int pending = XPending(display_);
        Done();
        if (pending <= 0) break;
        const bool null_out = Arg(call, 0) == 0;
        const bool next = call.op == Op::NextEvent;
        Announce(next ? "XNextEvent" : "XPeekEvent",
                 Format("%s(dpy, %s)", next ? "XNextEvent" : "XPeekEvent", null_out ? "NULL" : "ptr"));
        if (next)
            XNextEvent(display_, null_out ? nullptr : out);
        else
            XPeekEvent(display_, null_out ? nullptr : out);
        Done();
        if (!null_out) {
            // The copy feeds RunKeyCall, which can hand the last event back to the keyboard
            // functions. It is needed because output_ is overwritten by later operations. With a
            // NULL output there is nothing to keep.
            last_event_ = *out;
            have_last_event_ = true;
        }
        break;
    }
    case Op::CheckTypedEvent: {
        const int type = int(Arg(call, 0));
        const bool null_out = Arg(call, 1) == 0;
        Announce("XCheckTypedEvent",
                 Format("XCheckTypedEvent(dpy, %d, %s)", type, null_out ? "NULL" : "ptr"));
        const Bool found = XCheckTypedEvent(display_, type, null_out ? nullptr : out);
        Done();
        // Without the found test a search that matched nothing would replace the remembered event
        // with the cleared buffer.
        if (found && !null_out) {
            last_event_ = *out;
            have_last_event_ = true;
        }
        break;
    }
    case Op::CheckMaskEvent: {
        const long mask = long(Arg(call, 0));
        const bool null_out = Arg(call, 1) == 0;
        Announce("XCheckMaskEvent",
                 Format("XCheckMaskEvent(dpy, 0x%lx, %s)", mask, null_out ? "NULL" : "ptr"));
        const Bool found = XCheckMaskEvent(display_, mask, null_out ? nullptr : out);
        Done();
        // Same rule as for XCheckTypedEvent: the remembered event changes only when one was really
        // delivered into the buffer.
        if (found && !null_out) {
            last_event_ = *out;
            have_last_event_ = true;
        }
        break;
    }
    case Op::Sync: {
        const Bool discard = Bool(Arg(call, 0));
        Announce("XSync", Format("XSync(dpy, %d)", discard));
        XSync(display_, discard);
        Done();
        break;
    }
    default:
        Announce("XFlush", "XFlush(dpy)");
        XFlush(display_);
        Done();
        break;
    }
}

// ---- keyboard --------------------------------------------------------------------

void CallExecutor::RunKeyCall(const Call &call) {
    // This call and XStringToKeysym take no event, so they return before the event below is built.
    // Their arguments start at 0 with a different meaning from those of the lookup calls.
    if (call.op == Op::KeysymToString) {
        const KeySym keysym = KeySym(Arg(call, 0));
        Announce("XKeysymToString", Format("XKeysymToString(0x%lx)", static_cast<unsigned long>(keysym)));
        XKeysymToString(keysym);
        Done();
        return;
    }
    if (call.op == Op::StringToKeysym) {
        const bool null_name = Arg(call, 0) == 0;
        Announce("XStringToKeysym",
                 Format("XStringToKeysym(%s)", null_name ? "NULL" : DescribeBytes(call.bytes).c_str()));
        XStringToKeysym(null_name ? nullptr : input_.Place(call.bytes.c_str(), call.bytes.size() + 1));
        Done();
        return;
    }
    // A key event: NULL, made up by the program, or the last event taken
    // from the queue.
    XKeyEvent *event = reinterpret_cast<XKeyEvent *>(input_.Zeroed(sizeof(XEvent)));
    std::string event_label;
    switch (SelectorKind(Arg(call, 0))) {
    // The type is taken from the arguments as it comes, so the event handed over need not be a key
    // press or release. The display is the current one, which may have been closed.
    case kMadeKeyEvent:
        event->type = int(Arg(call, 4));
        event->keycode = unsigned(Arg(call, 1));
        event->state = unsigned(Arg(call, 2));
        event->serial = (unsigned long)Arg(call, 3);
        event->display = display_;
        event_label = Format("key event type %d keycode %u state 0x%x serial %lu", event->type,
                             event->keycode, event->state, event->serial);
        break;
    case kLastQueuedEvent:
        if (have_last_event_) {
            // The remembered event can be of another type than a key event, so the full XEvent is
            // copied. That is why the buffer is sized for XEvent although it is used through an
            // XKeyEvent pointer.
            std::memcpy(event, &last_event_, sizeof(XEvent));
            event_label = Format("last queued event (type %d serial %lu)", last_event_.type,
                                 last_event_.xany.serial);
            break;
        }
        [[fallthrough]];
    default:
        // Reached for the NULL kind, and for the last-event kind when no event has been taken yet.
        event = nullptr;
        event_label = "NULL";
        break;
    }
    if (call.op == Op::LookupKeysym) {
        const int index = int(Arg(call, 5));
        Announce("XLookupKeysym", Format("XLookupKeysym(%s, %d)", event_label.c_str(), index));
        XLookupKeysym(event, index);
        Done();
        return;
    }
    const bool null_buffer = Arg(call, 5) == 0;
    // Gives a text buffer of 0 to 63 bytes. The unsigned cast keeps a negative argument from
    // turning into a huge size.
    const size_t size = size_t(uint64_t(Arg(call, 6)) % 64);
    const int bytes_buffer = int(Arg(call, 7));
    const bool null_keysym = Arg(call, 8) == 0, null_status = Arg(call, 9) == 0;
    // One block holds the keysym, the compose status and then the text, with the text last so that
    // its end meets the guard page. For size 10, the byte at text + 10 is already out of bounds. A
    // requested count of 50 is cut to 10 below, while a negative count is passed through
    // unchanged.
    char *buffer = output_.Zeroed(size + sizeof(KeySym) + sizeof(XComposeStatus));
    KeySym *keysym = reinterpret_cast<KeySym *>(buffer);
    XComposeStatus *status = reinterpret_cast<XComposeStatus *>(buffer + sizeof(KeySym));
    char *text = buffer + sizeof(KeySym) + sizeof(XComposeStatus);
    // The count never exceeds the buffer: a longer count is the caller's error.
    const int count = bytes_buffer > int(size) ? int(size) : bytes_buffer;
    Announce("XLookupString", Format("XLookupString(%s, %s[%zu], %d, %s, %s)", event_label.c_str(),
                                     null_buffer ? "NULL" : "buffer", size, count,
                                     PointerLabel(null_keysym ? nullptr : keysym),
                                     PointerLabel(null_status ? nullptr : status)));
    XLookupString(event, null_buffer ? nullptr : text, count, null_keysym ? nullptr : keysym,
                  null_status ? nullptr : status);
    Done();
}

// ---- pixmaps ---------------------------------------------------------------------

void CallExecutor::RunPixmapCall(const Call &call) {
    switch (call.op) {
    case Op::CreatePixmap: {
        std::string dpy_label;
        Display *d = ResolveDisplay(Arg(call, 0), &dpy_label);
        const Target drawable = ResolveDrawable(Arg(call, 1));
        const unsigned width = unsigned(Arg(call, 2)), height = unsigned(Arg(call, 3));
        const unsigned depth = unsigned(Arg(call, 4));
        Announce("XCreatePixmap", Format("XCreatePixmap(%s, %s, %u, %u, %u)", dpy_label.c_str(),
                                         drawable.label.c_str(), width, height, depth));
        const Pixmap made = XCreatePixmap(d, drawable.id, width, height, depth);
        Done();
        // The depth decides which pool takes the pixmap, so the value passed here must be the one
        // that was given to XCreatePixmap.
        if (made) KeepPixmap(made, depth);
        break;
    }
    case Op::CreateBitmapFromData: {
        const Target drawable = ResolveDrawable(Arg(call, 0));
        const bool null_data = Arg(call, 1) == 0;
        unsigned width = unsigned(Arg(call, 2)), height = unsigned(Arg(call, 3));
        // With data, the sizes are those the bytes cover; the data is never
        // shorter than the declared bitmap.
        const char *data = nullptr;
        if (!null_data) {
            // Rows are padded to whole bytes: 10 by 4 pixels need 2 * 4 = 8 bytes, so with only 7
            // at hand the size becomes 0 by 0. The arithmetic is 64-bit because the product of two
            // large 32-bit sizes would wrap to a small number and pass the test.
            const uint64_t need = (uint64_t(width) + 7) / 8 * uint64_t(height);
            if (need > call.bytes.size()) width = height = 0;
            data = input_.Place(call.bytes.data(), call.bytes.size());
        }
        Announce("XCreateBitmapFromData",
                 Format("XCreateBitmapFromData(dpy, %s, %s, %u, %u)", drawable.label.c_str(),
                        null_data ? "NULL" : DescribeBytes(call.bytes).c_str(), width, height));
        const Pixmap made = XCreateBitmapFromData(display_, drawable.id, data, width, height);
        Done();
        // A bitmap has depth 1, so it goes into bitmaps_ and can later be picked as a "depth-1
        // pixmap".
        if (made) KeepPixmap(made, 1);
        break;
    }
    default: {
        const Target target = ResolveDrawable(Arg(call, 0));
        Announce("XFreePixmap", Format("XFreePixmap(dpy, %s)", target.label.c_str()));
        const int freed = XFreePixmap(display_, target.id);
        Done();
        // The pools change only if the library reported a free and the id was one that this run
        // held as live. The id may sit in either pool, so both are searched; forgetting it from
        // the one that lacks it does nothing.
        const bool live = std::find(pixmaps_.begin(), pixmaps_.end(), target.id) != pixmaps_.end() ||
                          std::find(bitmaps_.begin(), bitmaps_.end(), target.id) != bitmaps_.end();
        if (freed && live) {
            Forget(pixmaps_, target.id);
            Forget(bitmaps_, target.id);
            Remember(freed_pixmaps_, target.id);
        }
        break;
    }
    }
}

// ---- GCs ---------------------------------------------------------------------------

void CallExecutor::FillGcValues(const Call &call, size_t first, XGCValues *v, std::string *text) {
    // Reads 23 arguments in a row beginning at first: XCreateGC starts at 4 and XChangeGC at 3.
    // The order of these statements is the meaning of the argument list, so a member added in the
    // middle shifts the ones after it and changes what an existing call sequence does.
    size_t i = first;
    v->function = int(Arg(call, i++));
    v->plane_mask = (unsigned long)Arg(call, i++);
    v->foreground = (unsigned long)Arg(call, i++);
    v->background = (unsigned long)Arg(call, i++);
    v->line_width = int(Arg(call, i++));
    v->line_style = int(Arg(call, i++));
    v->cap_style = int(Arg(call, i++));
    v->join_style = int(Arg(call, i++));
    v->fill_style = int(Arg(call, i++));
    v->fill_rule = int(Arg(call, i++));
    v->arc_mode = int(Arg(call, i++));
    // Tile, stipple, font and clip mask go through the resolvers, so they can name freed,
    // destroyed or unknown objects as well as live ones. The labels are kept for the description
    // below, which lists the members whether or not the value mask selects them.
    const Target tile = ResolveDrawable(Arg(call, i++));
    const Target stipple = ResolveDrawable(Arg(call, i++));
    v->tile = tile.id;
    v->stipple = stipple.id;
    v->ts_x_origin = int(Arg(call, i++));
    v->ts_y_origin = int(Arg(call, i++));
    std::string font_label;
    v->font = ResolveFontId(Arg(call, i++), &font_label);
    v->subwindow_mode = int(Arg(call, i++));
    v->graphics_exposures = Bool(Arg(call, i++));
    v->clip_x_origin = int(Arg(call, i++));
    v->clip_y_origin = int(Arg(call, i++));
    const Target mask = ResolveDrawable(Arg(call, i++));
    v->clip_mask = mask.id;
    v->dash_offset = int(Arg(call, i++));
    v->dashes = char(Arg(call, i++));
    *text = Format("{function %d, planes 0x%lx, fg 0x%lx, bg 0x%lx, width %d, style %d, cap %d, join %d, "
                   "fill %d, rule %d, arc %d, tile %s, stipple %s, ts (%d,%d), font %s, subwindow %d, "
                   "exposures %d, clip (%d,%d) mask %s, dash offset %d, dashes %d}",
                   v->function, v->plane_mask, v->foreground, v->background, v->line_width, v->line_style,
                   v->cap_style, v->join_style, v->fill_style, v->fill_rule, v->arc_mode, tile.label.c_str(),
                   stipple.label.c_str(), v->ts_x_origin, v->ts_y_origin, font_label.c_str(),
                   v->subwindow_mode, v->graphics_exposures, v->clip_x_origin, v->clip_y_origin,
                   mask.label.c_str(), v->dash_offset, v->dashes);
}

void CallExecutor::RunGcCall(const Call &call) {
    // Handled apart from the switch because its argument 0 selects a display, while in the
    // remaining GC calls argument 0 selects the GC to work on.
    if (call.op == Op::CreateGC) {
        std::string dpy_label;
        Display *d = ResolveDisplay(Arg(call, 0), &dpy_label);
        const Target drawable = ResolveDrawable(Arg(call, 1));
        const unsigned long mask = (unsigned long)Arg(call, 2);
        const bool null_values = Arg(call, 3) == 0;
        XGCValues *values = reinterpret_cast<XGCValues *>(input_.Zeroed(sizeof(XGCValues)));
        std::string text;
        FillGcValues(call, 4, values, &text);
        Announce("XCreateGC", Format("XCreateGC(%s, %s, 0x%lx, %s)", dpy_label.c_str(), drawable.label.c_str(),
                                     mask, null_values ? "NULL" : text.c_str()));
        GC gc = XCreateGC(d, drawable.id, mask, null_values ? nullptr : values);
        Done();
        // Keeps a GC from being listed twice as live, which would let the pool bound free it while
        // a second entry still offered it as a live one.
        if (gc && std::find(gcs_.begin(), gcs_.end(), gc) == gcs_.end()) {
            Forget(freed_gcs_, gc);  // the layer gave a freed record's address again
            KeepGc(gc);
        }
        return;
    }
    const GcRef ref = ResolveGc(Arg(call, 0));
    GC gc = ref.gc;
    const char *g = ref.label.c_str();
    switch (call.op) {
    case Op::ChangeGC: {
        const unsigned long mask = (unsigned long)Arg(call, 1);
        const bool null_values = Arg(call, 2) == 0;
        XGCValues *values = reinterpret_cast<XGCValues *>(input_.Zeroed(sizeof(XGCValues)));
        std::string text;
        FillGcValues(call, 3, values, &text);
        Announce("XChangeGC", Format("XChangeGC(dpy, %s, 0x%lx, %s)", g, mask,
                                     null_values ? "NULL" : text.c_str()));
        XChangeGC(display_, gc, mask, null_values ? nullptr : values);
        Done();
        break;
    }
    case Op::FreeGC: {
        Announce("XFreeGC", Format("XFreeGC(dpy, %s)", g));
        XFreeGC(display_, gc);
        Done();
        // A NULL, default, freed or stale GC may have been passed, and none of those belongs in
        // the freed list. Only a GC found in the live pool moves over.
        if (gc && std::find(gcs_.begin(), gcs_.end(), gc) != gcs_.end()) {
            Forget(gcs_, gc);
            Remember(freed_gcs_, gc);
        }
        break;
    }
    case Op::SetForeground:
    case Op::SetBackground: {
        const unsigned long pixel = (unsigned long)Arg(call, 1);
        // The two setters take the same arguments, so the op decides both the logged name and the
        // function called; the two choices have to stay in step.
        const bool fore = call.op == Op::SetForeground;
        Announce(fore ? "XSetForeground" : "XSetBackground",
                 Format("%s(dpy, %s, 0x%lx)", fore ? "XSetForeground" : "XSetBackground", g, pixel));
        if (fore)
            XSetForeground(display_, gc, pixel);
        else
            XSetBackground(display_, gc, pixel);
        Done();
        break;
    }
    case Op::SetFont: {
        std::string font_label;
        const Font font = ResolveFontId(Arg(call, 1), &font_label);
        Announce("XSetFont", Format("XSetFont(dpy, %s, %s)", g, font_label.c_str()));
        XSetFont(display_, gc, font);
        Done();
        break;
    }
    case Op::SetLineAttributes: {
        const unsigned width = unsigned(Arg(call, 1));
        const int style = int(Arg(call, 2)), cap = int(Arg(call, 3)), join = int(Arg(call, 4));
        Announce("XSetLineAttributes",
                 Format("XSetLineAttributes(dpy, %s, %u, %d, %d, %d)", g, width, style, cap, join));
        XSetLineAttributes(display_, gc, width, style, cap, join);
        Done();
        break;
    }
    case Op::SetFunction: {
        const int function = int(Arg(call, 1));
        Announce("XSetFunction", Format("XSetFunction(dpy, %s, %d)", g, function));
        XSetFunction(display_, gc, function);
        Done();
        break;
    }
    case Op::SetClipMask: {
        const Target mask = ResolveDrawable(Arg(call, 1));
        Announce("XSetClipMask", Format("XSetClipMask(dpy, %s, %s)", g, mask.label.c_str()));
        XSetClipMask(display_, gc, mask.id);
        Done();
        break;
    }
    case Op::SetClipOrigin: {
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        Announce("XSetClipOrigin", Format("XSetClipOrigin(dpy, %s, %d, %d)", g, x, y));
        XSetClipOrigin(display_, gc, x, y);
        Done();
        break;
    }
    default: {
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        const bool null_list = Arg(call, 3) == 0;
        const int n = int(Arg(call, 4)), ordering = int(Arg(call, 5));
        // The list ends at the guard page, so reading past the bytes given faults. The log shows
        // the whole rectangles the bytes hold next to the count that is passed.
        XRectangle *list = reinterpret_cast<XRectangle *>(input_.Place(call.bytes.data(), call.bytes.size()));
        Announce("XSetClipRectangles",
                 Format("XSetClipRectangles(dpy, %s, %d, %d, %s, %d, %d)", g, x, y,
                        null_list ? "NULL" : DescribeElements<XRectangle>(call.bytes, RectangleText).c_str(),
                        n, ordering));
        XSetClipRectangles(display_, gc, x, y, null_list ? nullptr : list, n, ordering);
        Done();
        break;
    }
    }
}

// ---- colours -------------------------------------------------------------------------

void CallExecutor::RunColorCall(const Call &call) {
    // Two records side by side: the single-colour calls use the first, and XAllocNamedColor uses
    // both as its outputs, the second ending at the guard page.
    XColor *color = reinterpret_cast<XColor *>(output_.Zeroed(2 * sizeof(XColor)));
    const Colormap colormap = Colormap(Arg(call, 5));
    switch (call.op) {
    case Op::AllocColor: {
        const bool null_color = Arg(call, 0) == 0;
        // The components are cut to 16 bits, so an argument of 0x12345 arrives as 0x2345. The log
        // prints the values after the cut, and prints them even when NULL is passed instead of the
        // record.
        color->red = (unsigned short)Arg(call, 1);
        color->green = (unsigned short)Arg(call, 2);
        color->blue = (unsigned short)Arg(call, 3);
        color->flags = char(Arg(call, 4));
        Announce("XAllocColor", Format("XAllocColor(dpy, %lu, %s {%u, %u, %u, flags %d})",
                                       static_cast<unsigned long>(colormap), null_color ? "NULL" : "ptr",
                                       color->red, color->green, color->blue, color->flags));
        XAllocColor(display_, colormap, null_color ? nullptr : color);
        Done();
        break;
    }
    case Op::QueryColor: {
        const bool null_color = Arg(call, 0) == 0;
        color->pixel = (unsigned long)Arg(call, 1);
        Announce("XQueryColor", Format("XQueryColor(dpy, %lu, %s {pixel 0x%lx})",
                                       static_cast<unsigned long>(colormap), null_color ? "NULL" : "ptr",
                                       color->pixel));
        XQueryColor(display_, colormap, null_color ? nullptr : color);
        Done();
        break;
    }
    default: {
        const bool null_name = Arg(call, 0) == 0;
        const bool null_screen = Arg(call, 1) == 0, null_exact = Arg(call, 2) == 0;
        Announce("XAllocNamedColor",
                 Format("XAllocNamedColor(dpy, %lu, %s, %s, %s)", static_cast<unsigned long>(colormap),
                        null_name ? "NULL" : DescribeBytes(call.bytes).c_str(), null_screen ? "NULL" : "ptr",
                        null_exact ? "NULL" : "ptr"));
        XAllocNamedColor(display_, colormap,
                         null_name ? nullptr : input_.Place(call.bytes.c_str(), call.bytes.size() + 1),
                         null_screen ? nullptr : &color[0], null_exact ? nullptr : &color[1]);
        Done();
        break;
    }
    }
}

// ---- drawing ---------------------------------------------------------------------------

void CallExecutor::RunDrawCall(const Call &call) {
    // Copying involves two drawables, so its GC and coordinates sit at other argument positions
    // than in the drawing calls below; it is finished here before those positions are decoded.
    if (call.op == Op::CopyArea) {
        const Target src = ResolveDrawable(Arg(call, 0));
        const Target dst = ResolveDrawable(Arg(call, 1));
        const GcRef gc = ResolveGc(Arg(call, 2));
        const int sx = int(Arg(call, 3)), sy = int(Arg(call, 4));
        const unsigned width = unsigned(Arg(call, 5)), height = unsigned(Arg(call, 6));
        const int dx = int(Arg(call, 7)), dy = int(Arg(call, 8));
        Announce("XCopyArea", Format("XCopyArea(dpy, %s, %s, %s, %d, %d, %u, %u, %d, %d)", src.label.c_str(),
                                     dst.label.c_str(), gc.label.c_str(), sx, sy, width, height, dx, dy));
        XCopyArea(display_, src.id, dst.id, gc.gc, sx, sy, width, height, dx, dy);
        Done();
        return;
    }
    const Target target = ResolveDrawable(Arg(call, 0));
    const GcRef ref = ResolveGc(Arg(call, 1));
    const Drawable d = target.id;
    GC gc = ref.gc;
    const char *t = target.label.c_str(), *g = ref.label.c_str();
    const int a = int(Arg(call, 2)), b = int(Arg(call, 3));
    switch (call.op) {
    case Op::DrawPoint:
        Announce("XDrawPoint", Format("XDrawPoint(dpy, %s, %s, %d, %d)", t, g, a, b));
        XDrawPoint(display_, d, gc, a, b);
        Done();
        break;
    case Op::DrawLine: {
        const int x2 = int(Arg(call, 4)), y2 = int(Arg(call, 5));
        Announce("XDrawLine", Format("XDrawLine(dpy, %s, %s, %d, %d, %d, %d)", t, g, a, b, x2, y2));
        XDrawLine(display_, d, gc, a, b, x2, y2);
        Done();
        break;
    }
    case Op::DrawRectangle:
    case Op::FillRectangle: {
        const unsigned width = unsigned(Arg(call, 4)), height = unsigned(Arg(call, 5));
        const bool fill = call.op == Op::FillRectangle;
        const char *name = fill ? "XFillRectangle" : "XDrawRectangle";
        Announce(name, Format("%s(dpy, %s, %s, %d, %d, %u, %u)", name, t, g, a, b, width, height));
        if (fill)
            XFillRectangle(display_, d, gc, a, b, width, height);
        else
            XDrawRectangle(display_, d, gc, a, b, width, height);
        Done();
        break;
    }
    // Serves both XDrawArc and XFillArc. Coordinates, sizes and angles are passed without limits,
    // since extreme values are part of what the run tries.
    default: {
        const unsigned width = unsigned(Arg(call, 4)), height = unsigned(Arg(call, 5));
        const int angle1 = int(Arg(call, 6)), angle2 = int(Arg(call, 7));
        const bool fill = call.op == Op::FillArc;
        const char *name = fill ? "XFillArc" : "XDrawArc";
        Announce(name, Format("%s(dpy, %s, %s, %d, %d, %u, %u, %d, %d)", name, t, g, a, b, width, height,
                              angle1, angle2));
        if (fill)
            XFillArc(display_, d, gc, a, b, width, height, angle1, angle2);
        else
            XDrawArc(display_, d, gc, a, b, width, height, angle1, angle2);
        Done();
        break;
    }
    }
}

void CallExecutor::RunArrayDrawCall(const Call &call) {
    const Target target = ResolveDrawable(Arg(call, 0));
    const GcRef ref = ResolveGc(Arg(call, 1));
    const Drawable d = target.id;
    GC gc = ref.gc;
    const char *t = target.label.c_str(), *g = ref.label.c_str();
    const bool null_list = Arg(call, 2) == 0;
    const int n = int(Arg(call, 3));
    const int mode = int(Arg(call, 4)), extra = int(Arg(call, 5));
    // The count never exceeds the list: a longer count is the caller's error.
    char *list = input_.Place(call.bytes.data(), call.bytes.size());
    // The signed count is only limited from above: with 12 bytes, which hold 3 points, 10 becomes
    // 3, while -2 stays -2 and reaches the library. The limit is worked out per record type,
    // because the same bytes hold a different number of points, segments, rectangles and arcs. It
    // applies to a NULL list as well.
    const auto bounded = [&](size_t elements) { return n > int(elements) ? int(elements) : n; };
    switch (call.op) {
    case Op::DrawPoints:
    case Op::DrawLines: {
        const int count = bounded(Elements<XPoint>(call.bytes));
        const bool points = call.op == Op::DrawPoints;
        const char *name = points ? "XDrawPoints" : "XDrawLines";
        Announce(name, Format("%s(dpy, %s, %s, %s, %d, mode %d)", name, t, g,
                              null_list ? "NULL" : DescribeElements<XPoint>(call.bytes, PointText).c_str(), count,
                              mode));
        XPoint *p = null_list ? nullptr : reinterpret_cast<XPoint *>(list);
        if (points)
            XDrawPoints(display_, d, gc, p, count, mode);
        else
            XDrawLines(display_, d, gc, p, count, mode);
        Done();
        break;
    }
    case Op::FillPolygon: {
        // The op's spare argument, extra, is the polygon shape here. XFillPolygon takes the shape
        // before the coordinate mode, while the point and line calls take only the mode.
        const int count = bounded(Elements<XPoint>(call.bytes));
        Announce("XFillPolygon",
                 Format("XFillPolygon(dpy, %s, %s, %s, %d, shape %d, mode %d)", t, g,
                        null_list ? "NULL" : DescribeElements<XPoint>(call.bytes, PointText).c_str(), count,
                        extra, mode));
        XFillPolygon(display_, d, gc, null_list ? nullptr : reinterpret_cast<XPoint *>(list), count, extra, mode);
        Done();
        break;
    }
    case Op::DrawSegments: {
        // A segment is 8 bytes, so 20 bytes give 2 segments. The 4 bytes left over are still
        // placed, and they lie between the second segment and the guard page.
        const int count = bounded(Elements<XSegment>(call.bytes));
        Announce("XDrawSegments",
                 Format("XDrawSegments(dpy, %s, %s, %s, %d)", t, g,
                        null_list ? "NULL" : DescribeElements<XSegment>(call.bytes, SegmentText).c_str(), count));
        XDrawSegments(display_, d, gc, null_list ? nullptr : reinterpret_cast<XSegment *>(list), count);
        Done();
        break;
    }
    case Op::DrawRectangles:
    case Op::FillRectangles: {
        const int count = bounded(Elements<XRectangle>(call.bytes));
        const bool fill = call.op == Op::FillRectangles;
        const char *name = fill ? "XFillRectangles" : "XDrawRectangles";
        Announce(name, Format("%s(dpy, %s, %s, %s, %d)", name, t, g,
                              null_list ? "NULL" : DescribeElements<XRectangle>(call.bytes, RectangleText).c_str(),
                              count));
        XRectangle *r = null_list ? nullptr : reinterpret_cast<XRectangle *>(list);
        if (fill)
            XFillRectangles(display_, d, gc, r, count);
        else
            XDrawRectangles(display_, d, gc, r, count);
        Done();
        break;
    }
    default: {
        const int count = bounded(Elements<XArc>(call.bytes));
        const bool fill = call.op == Op::FillArcs;
        const char *name = fill ? "XFillArcs" : "XDrawArcs";
        Announce(name, Format("%s(dpy, %s, %s, %s, %d)", name, t, g,
                              null_list ? "NULL" : DescribeElements<XArc>(call.bytes, ArcText).c_str(), count));
        XArc *arcs = null_list ? nullptr : reinterpret_cast<XArc *>(list);
        if (fill)
            XFillArcs(display_, d, gc, arcs, count);
        else
            XDrawArcs(display_, d, gc, arcs, count);
        Done();
        break;
    }
    }
}

// ---- images ------------------------------------------------------------------------------

void CallExecutor::RunImageCall(const Call &call) {
    std::string image_label;
    switch (call.op) {
    case Op::CreateImage: {
        const bool null_visual = Arg(call, 0) == 0;
        const unsigned depth = unsigned(Arg(call, 1));
        const int format = int(Arg(call, 2)), offset = int(Arg(call, 3));
        const bool with_data = Arg(call, 4) != 0;
        const unsigned width = unsigned(Arg(call, 5)), height = unsigned(Arg(call, 6));
        const int pad = int(Arg(call, 7)), bytes_per_line = int(Arg(call, 8));
        int64_t line = 0;
        // Gives the size the image will read under Xlib's layout rules, or -1. The row length that
        // the size is based on comes back in line and is compared with the image's own after the
        // creation.
        const int64_t need = ImageBytes(depth, format, offset, width, height, pad, bytes_per_line, &line);
        // The data always covers every pixel the image declares: an image that
        // would need more than the program hands over gets NULL data instead.
        char *base = nullptr, *data = nullptr;
        if (with_data && need >= 0) {
            // The extra byte gives a buffer even for an image that needs none, since malloc(0) may
            // return a null pointer, which would look like a failed allocation.
            base = static_cast<char *>(std::malloc(size_t(need) + 1));
            if (base) {
                // Fills the pixels with a repeatable pattern. i * 37 alone repeats after 256
                // bytes, as 256 * 37 is a multiple of 256; adding i >> 8 shifts each following
                // block by one, so byte 0 is 0 while byte 256 is 1.
                for (int64_t i = 0; i < need; ++i) base[i] = char(i * 37 + (i >> 8));
                // Rows that run upwards start at the last row of the buffer.
                data = line < 0 ? base + (int64_t(height) - 1) * -line : base;
            }
        }
        Visual *visual = null_visual ? nullptr : XDefaultVisual(display_, 0);
        Announce("XCreateImage", Format("XCreateImage(dpy, %s, %u, %d, %d, %s, %u, %u, %d, %d)",
                                        PointerLabel(visual), depth, format, offset,
                                        data ? Format("data[%lld]", static_cast<long long>(need)).c_str() : "NULL",
                                        width, height, pad, bytes_per_line));
        XImage *image = XCreateImage(display_, visual, depth, format, offset, data, width, height, pad,
                                     bytes_per_line);
        Done();
        // No image took the buffer over, so it is released here; when no buffer was made, base is
        // null and free does nothing.
        if (!image) {
            std::free(base);
            break;
        }
        // Only hand the data on when the image reads it the way it was sized.
        const int bits = ImageBitsPerPixel(depth, format);
        // The buffer was sized from ImageBytes' own idea of the layout. If the created image has
        // another row length, pixel size, width or height, its accesses could run outside that
        // buffer, so the data is taken away from it.
        if (data && (image->bytes_per_line != line || image->bits_per_pixel != bits ||
                     image->width != int(width) || image->height != int(height))) {
            // base is left set in this case and goes into the pool entry, so the buffer is still
            // freed, by DropImage or the destructor, although the image no longer points at it.
            image->data = nullptr;
        } else if (data && data == base) {
            base = nullptr;  // the image owns it now and XDestroyImage frees it
        }
        KeepImage(image, base);
        break;
    }
    case Op::DestroyImage: {
        // The index is computed with the same remainder that ResolveImage uses, so a selector
        // destroys the image it would otherwise have named.
        if (SelectorKind(Arg(call, 0)) == kPoolImage && !images_.empty()) {
            DropImage(SelectorValue(Arg(call, 0)) % images_.size());
        } else {
            Announce("XDestroyImage", "XDestroyImage(NULL)");
            XDestroyImage(nullptr);
            Done();
        }
        break;
    }
    case Op::GetPixel:
    case Op::PutPixel: {
        // The image can be NULL, and the coordinates are not limited to its size; both are passed
        // as they are.
        XImage *image = ResolveImage(Arg(call, 0), &image_label);
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        if (call.op == Op::GetPixel) {
            Announce("XGetPixel", Format("XGetPixel(%s, %d, %d)", image_label.c_str(), x, y));
            XGetPixel(image, x, y);
        } else {
            const unsigned long pixel = (unsigned long)Arg(call, 3);
            Announce("XPutPixel", Format("XPutPixel(%s, %d, %d, 0x%lx)", image_label.c_str(), x, y, pixel));
            XPutPixel(image, x, y, pixel);
        }
        Done();
        break;
    }
    case Op::InitImage: {
        XImage *image = ResolveImage(Arg(call, 0), &image_label);
        const int member = int(Arg(call, 1)), value = int(Arg(call, 2));
        // Only the members that decide the layout, and never one that makes a
        // record with data claim more bytes than the data has: the layer
        // cannot tell how long a program's data is, as Xlib cannot.
        if (image && (!image->data || member >= 4)) {
            // The order gives the member numbers their meaning: 0 to 3 are width, height, row
            // length and depth, while 4 to 7 are byte order, bit order, unit and format. The first
            // four bear on how much data an image claims, which is why the test above starts at 4
            // for an image that has data.
            int *const members[] = {&image->width, &image->height, &image->bytes_per_line, &image->depth,
                                    &image->byte_order, &image->bitmap_bit_order, &image->bitmap_unit,
                                    &image->format};
            // Switching to XYPixmap would have the data read as one plane per bit of depth, so a
            // depth-24 image sized for a single plane would claim 24 of them. That one change is
            // left out; the log line still names the member and the value.
            const bool grows = member == 7 && value == XYPixmap;
            if (!grows) *members[member] = value;
        }
        Announce("XInitImage", Format("XInitImage(%s) after member %d = %d", image_label.c_str(), member, value));
        XInitImage(image);
        Done();
        break;
    }
    case Op::SubImage: {
        XImage *image = ResolveImage(Arg(call, 0), &image_label);
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        const unsigned width = unsigned(Arg(call, 3)), height = unsigned(Arg(call, 4));
        Announce("XSubImage", Format("XSubImage(%s, %d, %d, %u, %u)", image_label.c_str(), x, y, width, height));
        XImage *sub = XSubImage(image, x, y, width, height);
        Done();
        // The part cut out has pixels of its own, so it enters the pool with no base and
        // XDestroyImage frees them. Because of the copy it does not matter if the pool bound then
        // destroys the image it was cut from.
        if (sub) KeepImage(sub, nullptr);
        break;
    }
    case Op::AddPixel: {
        XImage *image = ResolveImage(Arg(call, 0), &image_label);
        const long value = long(Arg(call, 1));
        Announce("XAddPixel", Format("XAddPixel(%s, %ld)", image_label.c_str(), value));
        XAddPixel(image, value);
        Done();
        break;
    }
    case Op::PutImage: {
        const Target target = ResolveDrawable(Arg(call, 0));
        const GcRef gc = ResolveGc(Arg(call, 1));
        XImage *image = ResolveImage(Arg(call, 2), &image_label);
        const int sx = int(Arg(call, 3)), sy = int(Arg(call, 4)), dx = int(Arg(call, 5)), dy = int(Arg(call, 6));
        const unsigned width = unsigned(Arg(call, 7)), height = unsigned(Arg(call, 8));
        Announce("XPutImage", Format("XPutImage(dpy, %s, %s, %s, %d, %d, %d, %d, %u, %u)", target.label.c_str(),
                                     gc.label.c_str(), image_label.c_str(), sx, sy, dx, dy, width, height));
        XPutImage(display_, target.id, gc.gc, image, sx, sy, dx, dy, width, height);
        Done();
        break;
    }
    default: {
        const Target target = ResolveDrawable(Arg(call, 0));
        const int x = int(Arg(call, 1)), y = int(Arg(call, 2));
        const unsigned width = unsigned(Arg(call, 3)), height = unsigned(Arg(call, 4));
        const unsigned long planes = (unsigned long)Arg(call, 5);
        const int format = int(Arg(call, 6));
        Announce("XGetImage", Format("XGetImage(dpy, %s, %d, %d, %u, %u, 0x%lx, %d)", target.label.c_str(), x, y,
                                     width, height, planes, format));
        XImage *image = XGetImage(display_, target.id, x, y, width, height, planes, format);
        Done();
        // The returned image owns its data, so no base is recorded and destroying the image
        // releases the pixels with it.
        if (image) KeepImage(image, nullptr);
        break;
    }
    }
}

// ---- fonts and text ---------------------------------------------------------------------

void CallExecutor::RunFontCall(const Call &call) {
    std::string font_label;
    switch (call.op) {
    case Op::LoadQueryFont: {
        const bool null_name = Arg(call, 0) == 0;
        Announce("XLoadQueryFont", Format("XLoadQueryFont(dpy, %s)",
                                          null_name ? "NULL" : DescribeBytes(call.bytes).c_str()));
        XFontStruct *font = XLoadQueryFont(
            display_, null_name ? nullptr : input_.Place(call.bytes.c_str(), call.bytes.size() + 1));
        Done();
        if (font) KeepFont(font);
        break;
    }
    case Op::FreeFont: {
        XFontStruct *font = ResolveFontStruct(Arg(call, 0), &font_label);
        Announce("XFreeFont", Format("XFreeFont(dpy, %s)", font_label.c_str()));
        // Both facts are gathered before the free: the id because the record may not be read
        // afterwards, and the membership because only a font loaded by this run may move to the
        // freed list. A made-up font has an id too, but it is not in fonts_ and so stays out.
        const Font fid = font ? font->fid : 0;
        const bool loaded = std::find(fonts_.begin(), fonts_.end(), font) != fonts_.end();
        XFreeFont(display_, font);
        Done();
        if (loaded) {
            Forget(fonts_, font);
            Remember(freed_font_ids_, fid);
        }
        break;
    }
    case Op::TextWidth: {
        XFontStruct *font = ResolveFontStruct(Arg(call, 0), &font_label);
        const bool null_string = Arg(call, 1) == 0;
        // The count is limited to the bytes at hand but not from below: 9 with 5 bytes becomes 5,
        // and -1 is passed as -1.
        const int count = std::min<int>(int(Arg(call, 2)), int(call.bytes.size()));
        // The bytes end at the fence with no NUL after them.
        const char *text = input_.Place(call.bytes.data(), call.bytes.size());
        Announce("XTextWidth", Format("XTextWidth(%s, %s, %d)", font_label.c_str(),
                                      null_string ? "NULL" : DescribeBytes(call.bytes).c_str(), count));
        XTextWidth(font, null_string ? nullptr : text, count);
        Done();
        break;
    }
    default: {
        const Target target = ResolveDrawable(Arg(call, 0));
        const GcRef gc = ResolveGc(Arg(call, 1));
        const int x = int(Arg(call, 2)), y = int(Arg(call, 3));
        const bool null_string = Arg(call, 4) == 0;
        // Limited like the count for XTextWidth. The string carries no terminator, so a library
        // that looked for one instead of using the length would run into the guard page.
        const int length = std::min<int>(int(Arg(call, 5)), int(call.bytes.size()));
        const char *text = input_.Place(call.bytes.data(), call.bytes.size());
        const bool image = call.op == Op::DrawImageString;
        const char *name = image ? "XDrawImageString" : "XDrawString";
        Announce(name, Format("%s(dpy, %s, %s, %d, %d, %s, %d)", name, target.label.c_str(), gc.label.c_str(),
                              x, y, null_string ? "NULL" : DescribeBytes(call.bytes).c_str(), length));
        if (image)
            XDrawImageString(display_, target.id, gc.gc, x, y, null_string ? nullptr : text, length);
        else
            XDrawString(display_, target.id, gc.gc, x, y, null_string ? nullptr : text, length);
        Done();
        break;
    }
    }
}

// ---- child processes ---------------------------------------------------------------------

void CallExecutor::RunChildCall(const Call &call) {
    const int pid = int(Arg(call, 0));
    switch (call.op) {
    case Op::RegisterChild:
        // A NULL handle: the only handle a program can give without a child.
        Announce("RegisterChildProcess", Format("RegisterChildProcess(%d, NULL)", pid));
        RegisterChildProcess(pid, nullptr);
        Done();
        break;
    case Op::WaitChild: {
        const bool null_status = Arg(call, 1) == 0;
        // A single int at the guard page: a wider status written by the call would fault. It
        // starts at 0 and its value is not used afterwards.
        int *status = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
        Announce("WaitChildProcess", Format("WaitChildProcess(%d, %s)", pid, null_status ? "NULL" : "ptr"));
        WaitChildProcess(pid, null_status ? nullptr : status);
        Done();
        break;
    }
    default:
        Announce("KillChildProcess", Format("KillChildProcess(%d)", pid));
        KillChildProcess(pid);
        Done();
        break;
    }
}

// ---- the calls added since: GC members, window attributes, colour strings,
// the keyboard mapping, resources and error handlers --------------------------------

void CallExecutor::RunGcMemberCall(const Call &call) {
    const GcRef ref = ResolveGc(Arg(call, 0));
    GC gc = ref.gc;
    const char *g = ref.label.c_str();
    // Fourteen calls share one argument layout. Arguments 3 to 8 mean different things from case
    // to case: a and b are pixel values or planes, small is a mode, a flag or a count, and x and y
    // are an origin or a dash offset. Done at the end serves all the cases, so a case that
    // returned early would have to call it itself.
    const int which = int(uint64_t(Arg(call, 1)) % 14);
    // Kept undecoded because its meaning depends on the case: the tile and stipple calls resolve
    // it as a drawable, and XCopyGC resolves it as a GC.
    const int64_t other = Arg(call, 2);
    const unsigned long a = (unsigned long)Arg(call, 3), b = (unsigned long)Arg(call, 4);
    const int small = int(Arg(call, 5));
    const int x = int(Arg(call, 6)), y = int(Arg(call, 7));
    const unsigned long mask = (unsigned long)Arg(call, 8);
    switch (which) {
    case 0:
        Announce("XSetArcMode", Format("XSetArcMode(dpy, %s, %d)", g, small));
        XSetArcMode(display_, gc, small);
        break;
    case 1:
        Announce("XSetFillRule", Format("XSetFillRule(dpy, %s, %d)", g, small));
        XSetFillRule(display_, gc, small);
        break;
    case 2:
        Announce("XSetFillStyle", Format("XSetFillStyle(dpy, %s, %d)", g, small));
        XSetFillStyle(display_, gc, small);
        break;
    case 3:
        Announce("XSetGraphicsExposures", Format("XSetGraphicsExposures(dpy, %s, %d)", g, small));
        XSetGraphicsExposures(display_, gc, Bool(small));
        break;
    case 4:
        Announce("XSetPlaneMask", Format("XSetPlaneMask(dpy, %s, 0x%lx)", g, a));
        XSetPlaneMask(display_, gc, a);
        break;
    case 5:
        Announce("XSetState", Format("XSetState(dpy, %s, 0x%lx, 0x%lx, %d, 0x%lx)", g, a, b, small, mask));
        XSetState(display_, gc, a, b, small, mask);
        break;
    case 6:
    case 7: {
        const Target pixmap = ResolveDrawable(other);
        const bool tile = which == 7;
        Announce(tile ? "XSetTile" : "XSetStipple",
                 Format("%s(dpy, %s, %s)", tile ? "XSetTile" : "XSetStipple", g, pixmap.label.c_str()));
        if (tile) XSetTile(display_, gc, pixmap.id);
        else XSetStipple(display_, gc, pixmap.id);
        break;
    }
    case 8:
        Announce("XSetSubwindowMode", Format("XSetSubwindowMode(dpy, %s, %d)", g, small));
        XSetSubwindowMode(display_, gc, small);
        break;
    case 9:
        Announce("XSetTSOrigin", Format("XSetTSOrigin(dpy, %s, %d, %d)", g, x, y));
        XSetTSOrigin(display_, gc, x, y);
        break;
    case 10: {
        // NULL is passed only when the call has no bytes and small is odd, and then small itself
        // is the count, so NULL comes with a count such as 3 or -1. In the other cases the count
        // is the number of bytes, which can be 0.
        const bool null_list = call.bytes.empty() && (small & 1);
        const int n = null_list ? small : int(call.bytes.size());
        Announce("XSetDashes", Format("XSetDashes(dpy, %s, %d, %s, %d)", g, x,
                                      null_list ? "NULL" : DescribeBytes(call.bytes).c_str(), n));
        XSetDashes(display_, gc, x, null_list ? nullptr : input_.Place(call.bytes.data(), call.bytes.size()), n);
        break;
    }
    case 11: {
        const GcRef to = ResolveGc(other);
        Announce("XCopyGC", Format("XCopyGC(dpy, %s, 0x%lx, %s)", g, mask, to.label.c_str()));
        XCopyGC(display_, gc, mask, to.gc);
        break;
    }
    case 12: {
        // This call has no separate NULL flag, so the lowest bit of small serves as one.
        const bool null_values = (small & 1) != 0;
        XGCValues *values = reinterpret_cast<XGCValues *>(output_.Zeroed(sizeof(XGCValues)));
        Announce("XGetGCValues",
                 Format("XGetGCValues(dpy, %s, 0x%lx, %s)", g, mask, null_values ? "NULL" : "ptr"));
        XGetGCValues(display_, gc, mask, null_values ? nullptr : values);
        break;
    }
    default:
        Announce("XGContextFromGC", Format("XGContextFromGC(%s)", g));
        XGContextFromGC(gc);
        break;
    }
    Done();
}

void CallExecutor::RunWindowAttributeCall(const Call &call) {
    const Target target = ResolveDrawable(Arg(call, 0));
    const Window w = target.id;
    const char *t = target.label.c_str();
    // Eleven calls share these arguments. null_out stands for a NULL output or, in the cases that
    // only read, for a NULL input: the attributes in case 0 and the icon name in case 6.
    const int which = int(uint64_t(Arg(call, 1)) % 11);
    const unsigned long mask = (unsigned long)Arg(call, 2);
    const unsigned long pixel = (unsigned long)Arg(call, 3);
    const Target other = ResolveDrawable(Arg(call, 4));
    const int x = int(Arg(call, 5)), y = int(Arg(call, 6));
    const bool null_out = Arg(call, 7) == 0;
    switch (which) {
    case 0: {
        XSetWindowAttributes *attributes =
            reinterpret_cast<XSetWindowAttributes *>(input_.Zeroed(sizeof(XSetWindowAttributes)));
        // The two raw arguments fill several members: pixel serves as background and event mask,
        // and x as cursor. Members not set here are zero, and mask decides which ones the call is
        // told to read, including ones left at zero.
        attributes->background_pixel = pixel;
        attributes->background_pixmap = other.id;
        attributes->event_mask = long(pixel);
        attributes->cursor = Cursor(x);
        Announce("XChangeWindowAttributes",
                 Format("XChangeWindowAttributes(dpy, %s, 0x%lx, %s)", t, mask, null_out ? "NULL" : "ptr"));
        XChangeWindowAttributes(display_, w, mask, null_out ? nullptr : attributes);
        break;
    }
    case 1:
        Announce("XSetWindowBackgroundPixmap",
                 Format("XSetWindowBackgroundPixmap(dpy, %s, %s)", t, other.label.c_str()));
        XSetWindowBackgroundPixmap(display_, w, other.id);
        break;
    case 2:
        Announce("XSetWindowBorder", Format("XSetWindowBorder(dpy, %s, 0x%lx)", t, pixel));
        XSetWindowBorder(display_, w, pixel);
        break;
    case 3:
        Announce("XMapRaised", Format("XMapRaised(dpy, %s)", t));
        XMapRaised(display_, w);
        break;
    case 4:
        Announce("XMapSubwindows", Format("XMapSubwindows(dpy, %s)", t));
        XMapSubwindows(display_, w);
        break;
    case 5:
        Announce("XDestroySubwindows", Format("XDestroySubwindows(dpy, %s)", t));
        XDestroySubwindows(display_, w);
        break;
    case 6:
        Announce("XSetIconName", Format("XSetIconName(dpy, %s, %s)", t,
                                        null_out ? "NULL" : DescribeBytes(call.bytes).c_str()));
        XSetIconName(display_, w, null_out ? nullptr : input_.Place(call.bytes.c_str(), call.bytes.size() + 1));
        break;
    case 7: {
        // The buffer holds one pointer, cleared beforehand, so after a fetch that wrote nothing it
        // is still null and the XFree is skipped. This case calls Done itself before the free and
        // returns, so that the shared Done at the end does not run a second time.
        char **name = reinterpret_cast<char **>(output_.Zeroed(sizeof(char *)));
        Announce("XFetchName", Format("XFetchName(dpy, %s, %s)", t, null_out ? "NULL" : "ptr"));
        XFetchName(display_, w, null_out ? nullptr : name);
        Done();
        if (!null_out && *name) XFree(*name);
        return;
    }
    case 8:
        Announce("XDefineCursor", Format("XDefineCursor(dpy, %s, %d)", t, x));
        XDefineCursor(display_, w, Cursor(x));
        break;
    case 9:
        Announce("XUndefineCursor", Format("XUndefineCursor(dpy, %s)", t));
        XUndefineCursor(display_, w);
        break;
    default: {
        // The two ints come first and the Window after them, at offset 8 and ending at the guard
        // page. The three outputs are passed or left NULL together.
        char *area = output_.Zeroed(2 * sizeof(int) + sizeof(Window));
        int *xy = reinterpret_cast<int *>(area);
        Window *child = reinterpret_cast<Window *>(area + 2 * sizeof(int));
        Announce("XTranslateCoordinates", Format("XTranslateCoordinates(dpy, %s, %s, %d, %d, %s)", t,
                                                 other.label.c_str(), x, y, null_out ? "NULL" : "ptrs"));
        XTranslateCoordinates(display_, w, other.id, x, y, null_out ? nullptr : &xy[0],
                              null_out ? nullptr : &xy[1], null_out ? nullptr : child);
        break;
    }
    }
    Done();
}

void CallExecutor::RunColorStringCall(const Call &call) {
    const bool lookup = Arg(call, 0) != 0;
    const bool null_out = Arg(call, 1) == 0;
    const Colormap colormap = Colormap(Arg(call, 2));
    // Two records so that XLookupColor can fill an exact and a screen colour. null_out withdraws
    // only the first of them; the second is passed in both cases. XParseColor uses the first
    // record alone.
    XColor *colors = reinterpret_cast<XColor *>(output_.Zeroed(2 * sizeof(XColor)));
    const char *text = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
    const std::string shown = DescribeBytes(call.bytes);
    if (lookup) {
        Announce("XLookupColor", Format("XLookupColor(dpy, %lu, %s, %s)", static_cast<unsigned long>(colormap),
                                        shown.c_str(), null_out ? "NULL" : "ptrs"));
        XLookupColor(display_, colormap, text, null_out ? nullptr : &colors[0], &colors[1]);
    } else {
        Announce("XParseColor", Format("XParseColor(dpy, %lu, %s, %s)", static_cast<unsigned long>(colormap),
                                       shown.c_str(), null_out ? "NULL" : "ptr"));
        XParseColor(display_, colormap, text, null_out ? nullptr : &colors[0]);
    }
    Done();
    // The same string as a colour string of Xcms, and again after a CIE
    // prefix, each found colour then converted to the other formats.
    const XcmsColorFormat format = XcmsColorFormat(call.bytes.size() % 7);
    // The target format for the lookups comes from the length of the string: 9 bytes give 9 % 7 =
    // 2. It therefore varies from call to call without an argument of its own, and both rounds
    // below use the same one.
    const std::string prefixed = "cieluv:" + call.bytes;
    // Both rounds take fresh space from input_ and output_, which overwrites text and colors from
    // above; neither may be used after this point.
    for (const std::string *given : {&call.bytes, &prefixed}) {
        XcmsColor *found = reinterpret_cast<XcmsColor *>(output_.Zeroed(2 * sizeof(XcmsColor)));
        const char *string = input_.Place(given->c_str(), given->size() + 1);
        Announce("XcmsLookupColor", Format("XcmsLookupColor(dpy, %lu, %s, %s, format %lu)",
                                           static_cast<unsigned long>(colormap), DescribeBytes(*given).c_str(),
                                           null_out ? "NULL" : "ptrs", static_cast<unsigned long>(format)));
        // The second output is passed in both cases, so a successful lookup leaves a colour in
        // found[1] to convert, even when the first output is NULL.
        if (XcmsLookupColor(display_, colormap, string, null_out ? nullptr : &found[0], &found[1], format) !=
            XcmsFailure) {
            // XcmsConvertColors works in place, so each conversion starts from the result of the
            // one before: RGB, then RGBi, then CIELab, then CIELuv. Reordering the list changes
            // which pairs of formats are exercised.
            for (XcmsColorFormat to : {XcmsRGBFormat, XcmsRGBiFormat, XcmsCIELabFormat, XcmsCIELuvFormat})
                XcmsConvertColors(XcmsDefaultCCC(display_, 0), &found[1], 1, to, nullptr);
        }
        Done();
    }
}

void CallExecutor::RunKeyMappingCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, 0)) % 6);
    // The names fit only some of the cases. XKeysymToKeycode takes the first value whole as a
    // keysym, and XkbKeycodeToKeysym takes count as its group. Where a KeyCode is wanted the value
    // is cut to one byte, so 300 becomes 44, and the log shows the number after the cut.
    const int64_t keycode = Arg(call, 1), count = Arg(call, 2), index = Arg(call, 3);
    const bool null_out = Arg(call, 4) == 0;
    switch (which) {
    case 0:
        Announce("XKeycodeToKeysym", Format("XKeycodeToKeysym(dpy, %d, %d)", int(KeyCode(keycode)), int(index)));
        XKeycodeToKeysym(display_, KeyCode(keycode), int(index));
        break;
    case 1:
        Announce("XKeysymToKeycode", Format("XKeysymToKeycode(dpy, 0x%lx)", (unsigned long)keycode));
        XKeysymToKeycode(display_, KeySym(keycode));
        break;
    case 2:
        Announce("XkbKeycodeToKeysym", Format("XkbKeycodeToKeysym(dpy, %d, %d, %d)", int(KeyCode(keycode)),
                                              int(count), int(index)));
        XkbKeycodeToKeysym(display_, KeyCode(keycode), int(count), int(index));
        break;
    case 3: {
        int *per = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
        Announce("XGetKeyboardMapping", Format("XGetKeyboardMapping(dpy, %d, %d, %s)", int(KeyCode(keycode)),
                                               int(count), null_out ? "NULL" : "ptr"));
        // A returned list belongs to the caller and is freed after Done. Like the other cases that
        // call Done themselves, this one returns so that the shared Done is not reached.
        KeySym *keysyms = XGetKeyboardMapping(display_, KeyCode(keycode), int(count), null_out ? nullptr : per);
        Done();
        if (keysyms) XFree(keysyms);
        return;
    }
    case 4: {
        int *range = reinterpret_cast<int *>(output_.Zeroed(2 * sizeof(int)));
        Announce("XDisplayKeycodes", Format("XDisplayKeycodes(dpy, %s)", null_out ? "NULL" : "ptrs"));
        XDisplayKeycodes(display_, null_out ? nullptr : &range[0], null_out ? nullptr : &range[1]);
        break;
    }
    default: {
        // The mapping event is left cleared, so its display pointer is null and its type is 0 when
        // it reaches the library.
        XMappingEvent *event = reinterpret_cast<XMappingEvent *>(input_.Zeroed(sizeof(XMappingEvent)));
        Announce("XRefreshKeyboardMapping", Format("XRefreshKeyboardMapping(%s)", null_out ? "NULL" : "ptr"));
        XRefreshKeyboardMapping(null_out ? nullptr : event);
        break;
    }
    }
    Done();
}

// The quark forms and the command-line parse on the call's name and class:
// quark lists as long as the text could need, argv split at blanks.
void CallExecutor::RunResourceQuarkCalls(XrmDatabase database, const std::string &name, const std::string &klass) {
    // One quark per character plus one is enough, since a component takes at least one character:
    // "a.b.c" has 5 characters and makes 3 quarks and a terminator in 6 places. An empty string
    // still has room for the terminator. The bindings are sized from the same name, because they
    // are filled in step with its quarks.
    std::vector<XrmQuark> names(name.size() + 1), classes(klass.size() + 1);
    std::vector<XrmBinding> bindings(name.size() + 1);
    Announce("XrmStringToBindingQuarkList", Format("XrmStringToBindingQuarkList(%s)", DescribeBytes(name).c_str()));
    XrmStringToBindingQuarkList(input_.Place(name.c_str(), name.size() + 1), bindings.data(), names.data());
    Done();
    Announce("XrmStringToQuarkList", Format("XrmStringToQuarkList(%s)", DescribeBytes(klass).c_str()));
    XrmStringToQuarkList(input_.Place(klass.c_str(), klass.size() + 1), classes.data());
    Done();
    XrmRepresentation type = NULLQUARK;
    XrmValue value{};
    Announce("XrmQGetResource", "XrmQGetResource(db, names, classes)");
    XrmQGetResource(database, names.data(), classes.data(), &type, &value);
    Done();
    // The length 8 is repeated in the call below and has to match this array. XrmQGetSearchList
    // returns False when the list does not fit, and the search is then skipped, as the list would
    // not be complete.
    XrmHashTable list[8];
    Announce("XrmQGetSearchList", "XrmQGetSearchList(db, names, classes, list, 8)");
    if (XrmQGetSearchList(database, names.data(), classes.data(), list, 8))
        XrmQGetSearchResource(list, XrmStringToQuark("x"), XrmStringToQuark("X"), &type, &value);
    Done();
    Announce("XrmEnumerateDatabase", "XrmEnumerateDatabase(db, names, classes, all levels)");
    // The callback returns False, which asks the enumeration to go on, so the whole matching part
    // of the database is walked. Returning True would stop at the first entry.
    XrmEnumerateDatabase(database, names.data(), classes.data(), XrmEnumAllLevels,
                         [](XrmDatabase *, XrmBindingList, XrmQuarkList, XrmRepresentation *, XrmValue *, XPointer) {
                             return False;
                         },
                         nullptr);
    Done();
    // The table mixes option kinds: a value in the next argument, a value stuck to the option, a
    // whole resource line, a skip count and a skip of the rest. The count for "-n" travels in the
    // pointer-typed value and is 1 << 40, far more arguments than the command line holds and more
    // than 32 bits can express.
    XrmOptionDescRec table[] = {
        {const_cast<char *>("-bg"), const_cast<char *>("*background"), XrmoptionSepArg, nullptr},
        {const_cast<char *>("-I"), const_cast<char *>("*include"), XrmoptionStickyArg, nullptr},
        {const_cast<char *>("-xrm"), nullptr, XrmoptionResArg, nullptr},
        {const_cast<char *>("-n"), nullptr, XrmoptionSkipNArgs, reinterpret_cast<XPointer>(intptr_t(1) << 40)},
        {const_cast<char *>("-e"), nullptr, XrmoptionSkipLine, nullptr},
    };
    std::vector<std::string> words{"prog"};
    // Splits at single blanks, so "a  b" gives "a", an empty word and "b", and the empty word
    // reaches the parser as an argument. A blank at the very end adds no word, because the loop
    // stops once at equals the length.
    for (size_t at = 0; at < name.size();) {
        const size_t blank = name.find(' ', at);
        words.push_back(name.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
        at = blank == std::string::npos ? name.size() : blank + 1;
    }
    // The pointers refer to the storage of the strings in words, so words must not grow or shrink
    // until the parser is done. The closing null pointer is not counted in argc.
    std::vector<char *> argv;
    for (std::string &word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    int argc = int(words.size());
    // Starts as null, and the parser makes the database when it has an option to store. It is
    // separate from the database passed in, so the parse leaves that one unchanged, and it is
    // destroyed before returning.
    XrmDatabase parsed = nullptr;
    Announce("XrmParseCommand", Format("XrmParseCommand(%s split at blanks)", DescribeBytes(name).c_str()));
    XrmParseCommand(&parsed, table, int(sizeof table / sizeof table[0]), "prog", &argc, argv.data());
    Done();
    XrmDestroyDatabase(parsed);
}

void CallExecutor::RunResourcesCall(const Call &call) {
    // bytes: the resource text, then "\x01" name "\x01" class.
    const std::string &bytes = call.bytes;
    // "a: 1\x01demo.x\x01Demo.X" splits into the text "a: 1", the name "demo.x" and the class
    // "Demo.X". With one separator the rest is the name and the class is empty, since the
    // oversized length makes substr take everything up to the end. With none the whole string is
    // the text and both others are empty.
    const size_t first = bytes.find('\x01');
    const size_t second = first == std::string::npos ? std::string::npos : bytes.find('\x01', first + 1);
    const std::string text = bytes.substr(0, first);
    const std::string name = first == std::string::npos ? "" : bytes.substr(first + 1, second - first - 1);
    const std::string klass = second == std::string::npos ? "" : bytes.substr(second + 1);
    // Decides how the database ends: 0 destroys it, 1 merges another into it and destroys the
    // result, and both 2 and 3 attach it to the display.
    const int action = int(uint64_t(Arg(call, 0)) % 4);
    const bool null_out = Arg(call, 1) == 0;

    Announce("XrmInitialize", "XrmInitialize()");
    XrmInitialize();
    Done();
    Announce("XrmGetStringDatabase", Format("XrmGetStringDatabase(%s)", DescribeBytes(text).c_str()));
    XrmDatabase database = XrmGetStringDatabase(input_.Place(text.c_str(), text.size() + 1));
    Done();
    Announce("XrmPutStringResource", "XrmPutStringResource(&db, \"demo*extra\", \"1\")");
    // The address is passed because the Put calls create a database when the variable holds null,
    // so the later steps have one even if the text produced none.
    XrmPutStringResource(&database, "demo*extra", "1");
    Done();
    Announce("XrmPutLineResource", "XrmPutLineResource(&db, \"demo.line: \\\\101\")");
    XrmPutLineResource(&database, "demo.line: \\101");
    Done();
    XrmValue value{};
    value.addr = const_cast<char *>("typed");
    // Six bytes are the five letters of "typed" and the terminating NUL; the size of a resource
    // value includes the terminator when it is a string.
    value.size = 6;
    Announce("XrmPutResource", "XrmPutResource(&db, \"demo.typed\", \"Thing\", {6, \"typed\"})");
    XrmPutResource(&database, "demo.typed", "Thing", &value);
    Done();
    char **type = reinterpret_cast<char **>(output_.Zeroed(sizeof(char *)));
    XrmValue *found = reinterpret_cast<XrmValue *>(output_.Zeroed(sizeof(XrmValue)));
    Announce("XrmGetResource", Format("XrmGetResource(db, %s, %s, %s)", DescribeBytes(name).c_str(),
                                      DescribeBytes(klass).c_str(), null_out ? "NULL" : "ptrs"));
    if (XrmGetResource(database, input_.Place(name.c_str(), name.size() + 1),
                       input_.Place(klass.c_str(), klass.size() + 1), null_out ? nullptr : type,
                       null_out ? nullptr : found) &&
        !null_out) {
        volatile char touch = found->addr[found->size - 1];  // read the whole value
        (void)touch;
    }
    Done();
    Announce("XrmGetFileDatabase", "XrmGetFileDatabase(\"no such file\")");
    XrmDestroyDatabase(XrmGetFileDatabase("C:/no/such/resource/file"));
    Done();
    Announce("XResourceManagerString", "XResourceManagerString(dpy)");
    XResourceManagerString(display_);
    Done();
    // Must come before the switch below, which destroys the database or gives it away.
    RunResourceQuarkCalls(database, name, klass);
    switch (action) {
    case 0:
        Announce("XrmDestroyDatabase", "XrmDestroyDatabase(db)");
        XrmDestroyDatabase(database);
        break;
    case 1: {
        // Merging consumes the source, so other is not destroyed separately. What remains is
        // database, holding the entries of both.
        XrmDatabase other = XrmGetStringDatabase("demo.merged: yes\n");
        Announce("XrmMergeDatabases", "XrmMergeDatabases(other, &db); XrmDestroyDatabase(db)");
        XrmMergeDatabases(other, &database);
        XrmDestroyDatabase(database);
        break;
    }
    default:
        // The display owns it from here; XCloseDisplay frees it, and a later
        // XrmSetDatabase leaves the one it replaces to the program (this run
        // then frees it).
        Announce("XrmSetDatabase", "XrmSetDatabase(dpy, db); XGetDefault(dpy, \"demo\", \"extra\")");
        {
            // The previous database has to be fetched before the new one replaces it, or the
            // pointer needed to free it is lost. Reading the setting back afterwards shows whether
            // the display accepted the new database and thereby settles who owns it.
            XrmDatabase previous = XrmGetDatabase(display_);
            XrmSetDatabase(display_, database);
            if (XrmGetDatabase(display_) == database) {
                if (previous && previous != database) XrmDestroyDatabase(previous);
            } else {
                XrmDestroyDatabase(database);  // no display open: still the program's
            }
        }
        XGetDefault(display_, "demo", "extra");
        break;
    }
    Done();
}

namespace {
int g_errors_seen = 0;
// Returning from this handler lets the run go on after a reported error, where Xlib's default
// handler would end the program.
int CountError(Display *, XErrorEvent *) {
    ++g_errors_seen;
    return 0;
}
int CountIoError(Display *) { return 0; }
}  // namespace

void CallExecutor::RunErrorCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, 0)) % 4);
    const int code = int(Arg(call, 1)), length = int(Arg(call, 2));
    const bool null_out = Arg(call, 3) == 0;
    switch (which) {
    case 0:
        Announce("XSetErrorHandler", "XSetErrorHandler(count)");
        XSetErrorHandler(CountError);
        break;
    case 1:
        Announce("XSetErrorHandler", "XSetErrorHandler(NULL)");
        // NULL brings back the library's default handler, so later operations run under either
        // handler, depending on which of the two calls came last.
        XSetErrorHandler(nullptr);
        break;
    case 2:
        Announce("XSetIOErrorHandler", "XSetIOErrorHandler(count)");
        XSetIOErrorHandler((code & 1) ? CountIoError : nullptr);
        break;
    default: {
        // The size is brought into 0 to 80: -5 becomes 0 and 200 becomes 80. The buffer has one
        // byte more than the size passed, so it is never empty, and a write more than one byte
        // past the stated size faults.
        const int size = length < 0 ? 0 : std::min(length, 80);
        char *buffer = output_.Zeroed(size_t(size) + 1);
        Announce("XGetErrorText", Format("XGetErrorText(dpy, %d, %s, %d)", code, null_out ? "NULL" : "buf", size));
        XGetErrorText(display_, code, null_out ? nullptr : buffer, size);
        break;
    }
    }
    Done();
}

void CallExecutor::RunDisplayInfoCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, 0)) % 24);
    const int screen = int(Arg(call, 1));
    const bool null_out = Arg(call, 2) == 0;
    // These names are matched by position with the switch below, and the divisor 24 is their
    // number; the three change together. The logged text has the same simple form for each of them
    // and does not list the real arguments of the longer calls.
    static const char *const kNames[] = {
        "XScreenCount", "XDisplayPlanes", "XDisplayCells", "XScreenOfDisplay", "XDefaultScreenOfDisplay",
        "XWidthOfScreen", "XHeightOfScreen", "XRootWindowOfScreen", "XBlackPixelOfScreen",
        "XWhitePixelOfScreen", "XDefaultVisualOfScreen", "XDisplayName", "XDisplayString", "XServerVendor",
        "XVendorRelease", "XProtocolVersion", "XConnectionNumber", "XInitThreads", "XMatchVisualInfo",
        "XGetVisualInfo", "XDefaultRootWindow", "XScreenResourceString", "XSynchronize", "XCreateWindow"};
    Announce(kNames[which], Format("%s(dpy, %d)", kNames[which], screen));
    // Fetched after the announcement, so a fault here is logged under the chosen name. It can be
    // null, for instance with no display open, and the cases that take a Screen then make no call.
    Screen *of = XDefaultScreenOfDisplay(display_);
    switch (which) {
    case 0: XScreenCount(display_); break;
    case 1: XDisplayPlanes(display_, screen); break;
    case 2: XDisplayCells(display_, screen); break;
    case 3: XScreenOfDisplay(display_, screen); break;
    case 4: XDefaultScreenOfDisplay(display_); break;
    case 5: if (of) XWidthOfScreen(of); break;
    case 6: if (of) XHeightOfScreen(of); break;
    case 7: if (of) XRootWindowOfScreen(of); break;
    case 8: if (of) XBlackPixelOfScreen(of); break;
    case 9: if (of) XWhitePixelOfScreen(of); break;
    case 10: if (of) XDefaultVisualOfScreen(of); break;
    case 11:
        XDisplayName(null_out || call.bytes.empty() ? nullptr
                                                    : input_.Place(call.bytes.c_str(), call.bytes.size() + 1));
        break;
    case 12: XDisplayString(display_); break;
    case 13: XServerVendor(display_); break;
    case 14: XVendorRelease(display_); break;
    case 15: XProtocolVersion(display_); break;
    case 16: XConnectionNumber(display_); break;
    case 17: XInitThreads(); break;
    case 18: {
        XVisualInfo *info = reinterpret_cast<XVisualInfo *>(output_.Zeroed(sizeof(XVisualInfo)));
        // The depth is the low six bits of screen, so it ranges from 0 to 63 and includes depths
        // no visual has.
        XMatchVisualInfo(display_, screen, screen & 0x3F, TrueColor, null_out ? nullptr : info);
        break;
    }
    case 19: {
        XVisualInfo *templ = reinterpret_cast<XVisualInfo *>(input_.Zeroed(sizeof(XVisualInfo)));
        // The template lives in input_ and the count in output_, so both can end at a guard page
        // at the same time. The raw screen number is used as the mask, which makes it decide which
        // template members are compared; members other than the depth are zero.
        templ->depth = screen & 0x3F;
        int *count = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
        XVisualInfo *list = XGetVisualInfo(display_, long(screen), null_out ? nullptr : templ, count);
        if (list) XFree(list);
        break;
    }
    case 20: XDefaultRootWindow(display_); break;
    case 21: if (of) XScreenResourceString(of); break;
    case 22: XSynchronize(display_, Bool(screen & 1)); break;
    default: {
        // XCreateWindow with a parent of any kind and some attributes.
        const int kind = screen == 0 ? int(kRootWindow) : (screen & 7);  // mostly the root
        // The same number supplies the kind, through its low three bits, and the value: 3 gives
        // kind 3 with value 3. Zero is turned into the root kind before this line.
        const Target parent = ResolveDrawable(Selector(kind, uint32_t(screen)));
        XSetWindowAttributes *attributes =
            reinterpret_cast<XSetWindowAttributes *>(input_.Zeroed(sizeof(XSetWindowAttributes)));
        attributes->background_pixel = 0x336699;
        attributes->event_mask = ExposureMask | StructureNotifyMask;
        // With NULL attributes the mask still asks for a background pixel, so the library is told
        // to read a record that is not there. Otherwise the border pixel is asked for as well and
        // is zero from the cleared record.
        const unsigned long mask = null_out ? CWBackPixel : (CWBackPixel | CWEventMask | CWBorderPixel);
        const Window w = XCreateWindow(display_, parent.id, 10, 10, 120, 90, 0, 0, InputOutput, nullptr, mask,
                                       null_out ? nullptr : attributes);
        // Done comes before KeepWindow, because a full pool makes KeepWindow announce and finish
        // an XDestroyWindow of its own. The shared Done is then skipped by returning.
        Done();
        if (w) KeepWindow(w);
        return;
    }
    }
    Done();
}

namespace {
// The predicate for the If calls. arg must point at an int that lives until the call returns; the
// callers pass the address of a local variable.
Bool AcceptType(Display *, XEvent *event, XPointer arg) {
    return event->type == *reinterpret_cast<int *>(arg) ? True : False;
}
}  // namespace

void CallExecutor::RunEventMoreCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, 0)) % 6);
    const Target target = ResolveDrawable(Arg(call, 1));
    const long mask = long(Arg(call, 2));
    // Not const, because its address goes to AcceptType through an untyped, non-const XPointer.
    int type = int(Arg(call, 3));
    const bool null_out = Arg(call, 4) == 0;
    const int mode = int(Arg(call, 5));
    XEvent *event = reinterpret_cast<XEvent *>(output_.Zeroed(sizeof(XEvent)));
    switch (which) {
    case 0:
        Announce("XCheckWindowEvent", Format("XCheckWindowEvent(dpy, %s, 0x%lx, %s)", target.label.c_str(), mask,
                                             null_out ? "NULL" : "ptr"));
        XCheckWindowEvent(display_, target.id, mask, null_out ? nullptr : event);
        break;
    case 1:
        Announce("XEventsQueued", Format("XEventsQueued(dpy, %d)", mode));
        XEventsQueued(display_, mode);
        break;
    case 2: {
        // The event to hand in is built in input_, while the event that receives results sits in
        // output_, so the two cannot overwrite each other.
        XEvent *back = reinterpret_cast<XEvent *>(input_.Zeroed(sizeof(XEvent)));
        back->type = type;
        back->xany.window = target.id;
        Announce("XPutBackEvent", Format("XPutBackEvent(dpy, type %d, %s)", type, null_out ? "NULL" : "ptr"));
        XPutBackEvent(display_, null_out ? nullptr : back);
        break;
    }
    case 3: {
        XEvent *sent = reinterpret_cast<XEvent *>(input_.Zeroed(sizeof(XEvent)));
        // Only the type and the window are set; the rest of the event is zero, whatever members
        // the type would normally carry.
        sent->type = type;
        sent->xany.window = target.id;
        Announce("XSendEvent", Format("XSendEvent(dpy, %s, False, 0x%lx, type %d)", target.label.c_str(), mask, type));
        XSendEvent(display_, target.id, False, mask, null_out ? nullptr : sent);
        break;
    }
    case 4:
        Announce("XCheckIfEvent", Format("XCheckIfEvent(dpy, %s, type %d)", null_out ? "NULL" : "ptr", type));
        XCheckIfEvent(display_, null_out ? nullptr : event, AcceptType, reinterpret_cast<XPointer>(&type));
        break;
    default: {
        // The calls that wait, each given an event it takes at once: a key
        // press for the target put back first, waited for only when it is
        // queued (with the display closed they would wait for ever).
        XEvent *back = reinterpret_cast<XEvent *>(input_.Zeroed(sizeof(XEvent)));
        back->type = KeyPress;
        back->xany.window = target.id;
        XPutBackEvent(display_, back);
        if (XEventsQueued(display_, QueuedAlready) == 0) break;
        // A variable is needed since KeyPress is a constant without an address, and AcceptType
        // reads the wanted type through a pointer.
        int key_press = KeyPress;
        static const char *const kNames[] = {"XWindowEvent", "XMaskEvent", "XIfEvent", "XPeekIfEvent"};
        const int waiter = mode % 4;
        Announce(kNames[waiter], Format("%s(dpy, ...) after XPutBackEvent(KeyPress for %s)", kNames[waiter],
                                        target.label.c_str()));
        // The key press put back above satisfies each of the four: it is for the target window,
        // the key press mask covers it and its type matches the predicate. XPeekIfEvent leaves the
        // event in the queue, where later operations can take it; the other three remove it.
        if (waiter == 0) XWindowEvent(display_, target.id, KeyPressMask, event);
        else if (waiter == 1) XMaskEvent(display_, KeyPressMask, event);
        else if (waiter == 2) XIfEvent(display_, event, AcceptType, reinterpret_cast<XPointer>(&key_press));
        else XPeekIfEvent(display_, event, AcceptType, reinterpret_cast<XPointer>(&key_press));
        break;
    }
    }
    Done();
}

void CallExecutor::RunFontMoreCall(const Call &call) {
    const int which = int(uint64_t(Arg(call, 0)) % 7);
    std::string id_label, struct_label;
    // The font id and the font record are resolved independently, so one operation can hold a
    // loaded id and a made-up record. Each case uses one of the two or neither.
    const Font font = ResolveFontId(Arg(call, 1), &id_label);
    XFontStruct *font_struct = ResolveFontStruct(Arg(call, 2), &struct_label);
    const int count = int(Arg(call, 3));
    const bool null_out = Arg(call, 4) == 0;
    // Placed with its terminator because the name and pattern calls need one. The extent calls
    // limit their count to the bytes before it, so they are not asked to measure the NUL.
    const char *text = input_.Place(call.bytes.c_str(), call.bytes.size() + 1);
    const std::string shown = DescribeBytes(call.bytes);
    switch (which) {
    case 0: {
        Announce("XLoadFont", Format("XLoadFont(dpy, %s); XUnloadFont", shown.c_str()));
        const Font loaded = XLoadFont(display_, null_out ? nullptr : text);
        if (loaded) XUnloadFont(display_, loaded);  // only what this call loaded
        break;
    }
    case 1: {
        Announce("XQueryFont", Format("XQueryFont(dpy, %s); XFreeFontInfo", id_label.c_str()));
        XFontStruct *info = XQueryFont(display_, font);
        // There is no name list for a single queried font, so NULL is passed for the names and 1
        // for the number of records. This frees the description and leaves the font itself loaded.
        if (info) XFreeFontInfo(nullptr, info, 1);
        break;
    }
    case 2: {
        int *actual = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
        Announce("XListFonts", Format("XListFonts(dpy, %s, %d, %s)", shown.c_str(), count, null_out ? "NULL" : "ptr"));
        char **names = XListFonts(display_, text, count, null_out ? nullptr : actual);
        XFreeFontNames(names);
        break;
    }
    case 3: {
        int *numbers = reinterpret_cast<int *>(output_.Zeroed(3 * sizeof(int)));
        XCharStruct *overall = reinterpret_cast<XCharStruct *>(output_.Zeroed(sizeof(XCharStruct)));
        Announce("XTextExtents", Format("XTextExtents(%s, %s, %d)", struct_label.c_str(), shown.c_str(), count));
        XTextExtents(font_struct, text, std::min<int>(count, int(call.bytes.size())), null_out ? nullptr : &numbers[0],
                     &numbers[1], &numbers[2], null_out ? nullptr : overall);
        break;
    }
    case 5: {
        int *actual = reinterpret_cast<int *>(output_.Zeroed(sizeof(int)));
        XFontStruct **info = reinterpret_cast<XFontStruct **>(output_.Zeroed(sizeof(XFontStruct *)));
        // At most a few names, each loaded to describe it.
        const int most = count % 8;
        Announce("XListFontsWithInfo",
                 Format("XListFontsWithInfo(dpy, %s, %d, %s); XFreeFontInfo", shown.c_str(), most, null_out ? "NULL" : "ptr"));
        char **names = XListFontsWithInfo(display_, text, most, null_out ? nullptr : actual, info);
        if (names) XFreeFontInfo(names, *info, *actual);
        break;
    }
    case 6: {
        unsigned long *value = reinterpret_cast<unsigned long *>(output_.Zeroed(sizeof(unsigned long)));
        // Gives an atom from 0 to 79. The cast to 32 unsigned bits comes first, so a count of -1
        // is 4294967295 and gives atom 15.
        const Atom atom = Atom(uint32_t(count) % 80);
        Announce("XGetFontProperty", Format("XGetFontProperty(%s, %lu)", struct_label.c_str(), (unsigned long)atom));
        XGetFontProperty(font_struct, atom, null_out ? nullptr : value);
        break;
    }
    default: {
        int *numbers = reinterpret_cast<int *>(output_.Zeroed(3 * sizeof(int)));
        XCharStruct *overall = reinterpret_cast<XCharStruct *>(output_.Zeroed(sizeof(XCharStruct)));
        Announce("XQueryTextExtents",
                 Format("XQueryTextExtents(dpy, %s, %s, %d)", id_label.c_str(), shown.c_str(), count));
        XQueryTextExtents(display_, font, text, std::min<int>(count, int(call.bytes.size())), &numbers[0],
                          &numbers[1], &numbers[2], null_out ? nullptr : overall);
        break;
    }
    }
    Done();
}

void CallExecutor::RunPointerFocusCall(const Call &call) {
    // Case 5 is the default branch, XBell. The other five act on the pointer, the grabs and the
    // input focus, which reach beyond this run's windows, so the cases keep their effect short or
    // small.
    const int which = int(uint64_t(Arg(call, 0)) % 6);
    const Target target = ResolveDrawable(Arg(call, 1));
    const int dx = int(Arg(call, 2)), dy = int(Arg(call, 3));
    const bool null_out = Arg(call, 4) == 0;
    const int percent = int(Arg(call, 5));
    const char *t = target.label.c_str();
    switch (which) {
    case 0: {
        char *area = output_.Zeroed(2 * sizeof(Window) + 5 * sizeof(int) + sizeof(unsigned));
        Window *windows = reinterpret_cast<Window *>(area);
        int *numbers = reinterpret_cast<int *>(area + 2 * sizeof(Window));
        unsigned *mask = reinterpret_cast<unsigned *>(area + 2 * sizeof(Window) + 4 * sizeof(int));
        Announce("XQueryPointer", Format("XQueryPointer(dpy, %s, %s)", t, null_out ? "NULLs" : "ptrs"));
        if (null_out)
            XQueryPointer(display_, target.id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        else
            XQueryPointer(display_, target.id, &windows[0], &windows[1], &numbers[0], &numbers[1], &numbers[2],
                          &numbers[3], mask);
        break;
    }
    case 1:
        Announce("XWarpPointer", Format("XWarpPointer(dpy, None, None, 0, 0, 0, 0, %d, %d)", dx, dy));
        XWarpPointer(display_, None, None, 0, 0, 0, 0, dx, dy);  // a small relative move
        break;
    case 2:
        Announce("XGrabPointer", Format("XGrabPointer(dpy, %s, ...); XUngrabPointer", t));
        // The grab is given up in the next statement whatever the call returned, so that a grab
        // that succeeds does not keep the pointer from the rest of the desktop.
        XGrabPointer(display_, target.id, True, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        XUngrabPointer(display_, CurrentTime);
        break;
    case 3:
        Announce("XGrabKeyboard", Format("XGrabKeyboard(dpy, %s, ...); XUngrabKeyboard", t));
        // Released at once for the same reason as the pointer grab.
        XGrabKeyboard(display_, target.id, True, GrabModeAsync, GrabModeAsync, CurrentTime);
        XUngrabKeyboard(display_, CurrentTime);
        break;
    case 4: {
        // The window and the revert value share one block, with the int directly after the Window,
        // so the second output ends at the guard page.
        Window *focus = reinterpret_cast<Window *>(output_.Zeroed(sizeof(Window) + sizeof(int)));
        int *revert = reinterpret_cast<int *>(focus + 1);
        Announce("XSetInputFocus", Format("XSetInputFocus(dpy, %s, RevertToParent); XGetInputFocus", t));
        XSetInputFocus(display_, target.id, RevertToParent, CurrentTime);
        XGetInputFocus(display_, null_out ? nullptr : focus, null_out ? nullptr : revert);
        break;
    }
    default:
        // The log gives the requested percent, but a value from -100 to 100 is replaced by 101 in
        // the call below: 50 is logged as 50 and passed as 101, while -150 is passed unchanged.
        Announce("XBell", Format("XBell(dpy, %d)", percent));
        XBell(display_, percent < -100 || percent > 100 ? percent : 101);  // refused: no sound in a test run
        break;
    }
    Done();
}

void CallExecutor::RunColormapCall(const Call &call) {
    // The two resolved drawables serve as window, source or destination depending on the case, and
    // several cases make a short chain of calls under one announcement. A failure in such a chain
    // is logged under its first name, with the whole chain spelled out in the text.
    const int which = int(uint64_t(Arg(call, 0)) % 8);
    const Target first = ResolveDrawable(Arg(call, 1));
    const Target second = ResolveDrawable(Arg(call, 2));
    const GcRef ref = ResolveGc(Arg(call, 3));
    const unsigned width = unsigned(Arg(call, 4)), height = unsigned(Arg(call, 5));
    const unsigned long a = (unsigned long)Arg(call, 6), b = (unsigned long)Arg(call, 7);
    const int small = int(Arg(call, 8));
    const bool null_out = Arg(call, 9) == 0;
    switch (which) {
    case 0: {
        Announce("XCreateColormap", Format("XCreateColormap(dpy, %s, visual, %d); XInstallColormap; XFreeColormap",
                                           first.label.c_str(), small & 1));
        // The result goes on to the install and free calls as it is, so after a failed creation
        // those two are tried with whatever id came back.
        const Colormap colormap = XCreateColormap(display_, first.id, XDefaultVisual(display_, 0), small & 1);
        XInstallColormap(display_, colormap);
        XFreeColormap(display_, colormap);
        break;
    }
    case 1: {
        // Four cleared pixels, so the count is limited to 4; a negative count gets through
        // unchanged. The colormap is fixed at 1 here.
        unsigned long *pixels = reinterpret_cast<unsigned long *>(input_.Zeroed(4 * sizeof(unsigned long)));
        Announce("XFreeColors", Format("XFreeColors(dpy, 1, %s, %d, 0x%lx)", null_out ? "NULL" : "ptr", small, a));
        XFreeColors(display_, 1, null_out ? nullptr : pixels, std::min(small, 4), a);
        break;
    }
    case 2: {
        // XStoreColors is told of two colours, which is what this block holds; the second ends at
        // the guard page. XStoreColor reads the first one alone.
        XColor *colors = reinterpret_cast<XColor *>(input_.Zeroed(2 * sizeof(XColor)));
        Announce("XStoreColor", "XStoreColor(dpy, 1, ptr); XStoreColors(dpy, 1, ptr, 2)");
        XStoreColor(display_, 1, null_out ? nullptr : colors);
        XStoreColors(display_, 1, null_out ? nullptr : colors, 2);
        break;
    }
    case 3: {
        // Bytes enough for the size asked, or a refusal when there are not.
        const size_t needed = size_t((width + 7) / 8) * height;
        const bool enough = needed <= call.bytes.size();
        Announce("XCreatePixmapFromBitmapData", Format("XCreatePixmapFromBitmapData(dpy, %s, %s, %u, %u, 0x%lx, 0x%lx, %d)",
                                                       first.label.c_str(), enough ? "bits" : "NULL", width, height,
                                                       a, b, small));
        const Pixmap p = XCreatePixmapFromBitmapData(
            display_, first.id, enough ? input_.Place(call.bytes.data(), call.bytes.size()) : nullptr, width,
            height, a, b, unsigned(small));
        // The call is closed before KeepPixmap, which may announce an XFreePixmap of its own when
        // the pool is full. The depth passed on selects the pool, as it does after XCreatePixmap.
        Done();
        if (p) KeepPixmap(p, unsigned(small));
        return;
    }
    case 4:
        Announce("XCopyPlane", Format("XCopyPlane(dpy, %s, %s, %s, 0, 0, %u, %u, 1, 1, 0x%lx)", first.label.c_str(),
                                      second.label.c_str(), ref.label.c_str(), width, height, a));
        XCopyPlane(display_, first.id, second.id, ref.gc, 0, 0, width, height, 1, 1, a);
        break;
    case 5: {
        Announce("XCreateFontCursor", Format("XCreateFontCursor(dpy, %d); XFreeCursor", small * 2));
        // Shapes in the cursor font have even numbers, with their masks at the odd ones, so
        // doubling small keeps the request on shapes. The result is released at once and is not
        // used with a window.
        const Cursor cursor = XCreateFontCursor(display_, unsigned(small * 2));
        XFreeCursor(display_, cursor);
        break;
    }
    case 6: {
        // The three records are made before the announcement and each can be null, so each is
        // tested before it is filled. Members not set below keep the zero that the allocators give
        // them.
        XSizeHints *size = XAllocSizeHints();
        XWMHints *wm = XAllocWMHints();
        XClassHint *klass = XAllocClassHint();
        Announce("XSetWMNormalHints", Format("XAlloc*Hints; XSetWMNormalHints, XSetWMHints, XSetClassHint(dpy, %s)",
                                             first.label.c_str()));
        if (size) {
            // Keeps the low ten bits of a random number as the flags. They can declare members
            // that were never filled, which then count as zero.
            size->flags = long(a) & 0x3FF;
            size->min_width = int(width);
            size->min_height = int(height);
            XSetWMNormalHints(display_, first.id, size);
            XSetNormalHints(display_, first.id, size);
        }
        if (wm) {
            wm->flags = long(b) & 0x1FF;
            wm->initial_state = small & 3;
            XSetWMHints(display_, first.id, wm);
        }
        if (klass) {
            // The record only borrows these literals. Releasing the hint further down frees the
            // record itself and leaves the strings alone, so no copy is needed.
            klass->res_name = const_cast<char *>("robustness");
            klass->res_class = const_cast<char *>("Robustness");
            XSetClassHint(display_, first.id, klass);
        }
        XFree(size);
        XFree(wm);
        XFree(klass);
        break;
    }
    default: {
        char *list[] = {const_cast<char *>("one"), const_cast<char *>("two")};
        XTextProperty *property = reinterpret_cast<XTextProperty *>(output_.Zeroed(sizeof(XTextProperty)));
        Announce("XStringListToTextProperty", Format("XStringListToTextProperty; XSetWMName, XSetWMIconName, "
                                                     "XSetStandardProperties, XSetWMProperties(dpy, %s)",
                                                     first.label.c_str()));
        // The property's value is allocated by this call on success, so its use and its release
        // both stay inside the branch.
        if (XStringListToTextProperty(list, 2, property)) {
            XSetWMName(display_, first.id, property);
            XSetWMIconName(display_, first.id, property);
            XSetWMProperties(display_, first.id, property, property, nullptr, 0, nullptr, nullptr, nullptr);
            char **strings = nullptr;
            int count = 0;
            // The string list is separate memory from the property, with its own release function;
            // the value is freed afterwards.
            if (XTextPropertyToStringList(property, &strings, &count)) XFreeStringList(strings);
            XFree(property->value);
        }
        // Needs no text property, so it runs even when the conversion above failed.
        XSetStandardProperties(display_, first.id, "name", "icon", None, nullptr, 0, nullptr);
        break;
    }
    }
    Done();
}

}  // namespace robustness
