// Runs recorded calls through the layer's public entry points, keeping the
// objects they make (windows, pixmaps, GCs, fonts, images, displays) in pools
// that later selectors name. Every entry point call is announced to the fault
// watch first, with its resolved arguments as text.
#pragma once

// GoogleTest (when used) must come before this header: Xlib's None macro.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xresource.h>
#include <X11/X10.h>
#include <X11/Xcms.h>

#include "call_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace robustness {

// A region whose end touches a page the program may not read or write, so a
// call that reads past a string or array it was given, or writes past an
// output buffer, faults at once instead of going unnoticed.
class FencedBuffer {
public:
    explicit FencedBuffer(size_t capacity);
    ~FencedBuffer();
    FencedBuffer(const FencedBuffer &) = delete;
    FencedBuffer &operator=(const FencedBuffer &) = delete;

    // Copies the bytes so that their last one lies just before the fence.
    char *Place(const void *data, size_t size);
    // size zero bytes ending at the fence.
    char *Zeroed(size_t size);
    size_t capacity() const { return capacity_; }

private:
    char *region_ = nullptr;
    size_t capacity_ = 0;
};

class CallExecutor {
public:
    CallExecutor();
    ~CallExecutor();
    CallExecutor(const CallExecutor &) = delete;
    CallExecutor &operator=(const CallExecutor &) = delete;

    // Opens the display, makes a 760 x 520 window and a GC on it, and loads a
    // font once, so that the first-use costs of the platform (the font
    // engine, the window class) are not taken for a hang later.
    void Setup();
    void Run(const Call &call);
    // Closes the display and releases what the program itself owns.
    void Finish();

    // The drawing target and GC that the named cases use: the first window
    // and GC made by Setup.
    Window main_window() const { return windows_.empty() ? None : windows_.front(); }
    GC main_gc() const { return gcs_.empty() ? nullptr : gcs_.front(); }
    Display *display() const { return display_; }
    uint64_t calls_made() const { return index_; }

private:
    struct PoolImage {
        XImage *image;
        char *base;   // the program's buffer when data points inside it, else null
    };
    struct Target {
        XID id;
        std::string label;
    };
    struct GcRef {
        GC gc;
        std::string label;
    };

    void Announce(const char *op, const std::string &text);
    void Done();

    int64_t Arg(const Call &call, size_t i) const;
    Display *ResolveDisplay(int64_t selector, std::string *label);
    Target ResolveDrawable(int64_t selector);
    GcRef ResolveGc(int64_t selector);
    XFontStruct *ResolveFontStruct(int64_t selector, std::string *label);
    Font ResolveFontId(int64_t selector, std::string *label);
    XImage *ResolveImage(int64_t selector, std::string *label);
    void FillGcValues(const Call &call, size_t first, XGCValues *values, std::string *text);

    void BeforeClose();
    void AfterClose();
    void KeepWindow(Window w);
    void KeepPixmap(Pixmap p, unsigned depth);
    void KeepGc(GC gc);
    void KeepFont(XFontStruct *font);
    void KeepImage(XImage *image, char *base);
    void DropImage(size_t index);

    void RunDisplayCall(const Call &call);
    void RunWindowCall(const Call &call);
    void RunEventCall(const Call &call);
    void RunKeyCall(const Call &call);
    void RunPixmapCall(const Call &call);
    void RunGcCall(const Call &call);
    void RunColorCall(const Call &call);
    void RunDrawCall(const Call &call);
    void RunArrayDrawCall(const Call &call);
    void RunImageCall(const Call &call);
    void RunFontCall(const Call &call);
    void RunChildCall(const Call &call);
    void RunGcMemberCall(const Call &call);
    void RunWindowAttributeCall(const Call &call);
    void RunColorStringCall(const Call &call);
    void RunKeyMappingCall(const Call &call);
    void RunResourcesCall(const Call &call);
    void RunResourceQuarkCalls(XrmDatabase database, const std::string &name, const std::string &klass);
    void RunErrorCall(const Call &call);
    void RunDisplayInfoCall(const Call &call);
    void RunEventMoreCall(const Call &call);
    void RunFontMoreCall(const Call &call);
    void RunPointerFocusCall(const Call &call);
    void RunColormapCall(const Call &call);

    // The families of the rest of the API (call_executor_families.cpp).
    void RunFamilyCall(const Call &call);
    void RunRegionCall(const Call &call);
    void RunPropertyCall(const Call &call);
    void RunWmHintCall(const Call &call);
    void RunTextPropertyCall(const Call &call);
    void RunWindowMoreCall(const Call &call);
    void RunText16Call(const Call &call);
    void RunFontSetCall(const Call &call);
    void RunInputMethodCall(const Call &call);
    void RunScreenMoreCall(const Call &call);
    void RunInputControlCall(const Call &call);
    void RunKeyMoreCall(const Call &call);
    void RunSelectionCall(const Call &call);
    void RunColorMoreCall(const Call &call);
    void RunMiscCall(const Call &call);
    void RunExtensionCall(const Call &call);
    Region ResolveRegion(int64_t selector, std::string *label);
    XFontSet ResolveFontSet(int64_t selector, std::string *label);
    XIM ResolveIm(int64_t selector, std::string *label);
    XIC ResolveIc(int64_t selector, std::string *label);
    Colormap ResolveColormap(const Call &call);
    XKeyEvent *MadeKeyEvent(const Call &call, std::string *label);
    void KeepRegion(Region region);
    void FreeFontSets();
    void ReleaseFamilyObjects();

    // The families of the calls declared last (call_executor_colour.cpp,
    // call_executor_late_families.cpp).
    void RunColorManagementCall(const Call &call);
    void RunOutputMethodCall(const Call &call);
    void RunX10Call(const Call &call);
    void RunResourceMoreCall(const Call &call);
    void RunHookCall(const Call &call);
    XcmsCCC ResolveCcc(int64_t selector, std::string *label);
    XOM ResolveOm(int64_t selector, std::string *label);
    XOC ResolveOc(int64_t selector, std::string *label);
    void DropOm(XOM om);
    void FreeCccs();
    void CloseOms();
    void ReleaseLateObjects();

    Display *display_ = nullptr;
    std::vector<Display *> stale_displays_;
    std::vector<Window> windows_, destroyed_windows_;
    std::vector<Pixmap> pixmaps_, bitmaps_, freed_pixmaps_;
    std::vector<XID> stale_ids_;
    std::vector<GC> gcs_, freed_gcs_, stale_gcs_;
    std::vector<XFontStruct *> fonts_;
    std::vector<Font> freed_font_ids_;
    XFontStruct fake_fonts_[4];
    std::vector<PoolImage> images_;
    // The program's own objects of the families: regions, font sets (freed
    // before each close: their fonts go with the display), input methods and
    // their contexts (an XCloseIM destroys its contexts).
    struct PoolIc {
        XIC ic;
        XIM im;
    };
    std::vector<Region> regions_;
    std::vector<XFontSet> font_sets_;
    std::vector<XIM> ims_;
    std::vector<PoolIc> ics_;
    // Colour conversion contexts and output methods of the program's (both
    // released before each close: they name the display), the output
    // contexts made on those methods (an XCloseOM destroys its contexts), and
    // association tables.
    struct PoolOc {
        XOC oc;
        XOM om;
    };
    std::vector<XcmsCCC> cccs_;
    std::vector<XOM> oms_;
    std::vector<PoolOc> ocs_;
    std::vector<XAssocTable *> assoc_tables_;
    XEvent last_event_{};
    bool have_last_event_ = false;
    FencedBuffer input_{4u << 20};
    FencedBuffer output_{64u << 10};
    uint64_t index_ = 0;
    const char *current_op_ = "";
};

// Text of an array or string argument for the ring: its length and its first
// elements or bytes.
std::string DescribeBytes(const std::string &bytes);

}  // namespace robustness
