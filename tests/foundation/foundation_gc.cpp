// Graphics contexts and the colour calls.
// GoogleTest first: the Xlib macro None would clash with its internals.
#include <gtest/gtest.h>

#include "core/display_state.h"
#include "gfx/gfx_state.h"

#include <cstring>

namespace {

// Opening also makes the default GC, and closing invalidates every GC along with the display, so
// tests need not free the ones they create.
class GraphicsContext : public ::testing::Test {
protected:
    void SetUp() override { display = XOpenDisplay(nullptr); }
    void TearDown() override { XCloseDisplay(display); }
    Display *display = nullptr;
};

TEST_F(GraphicsContext, DefaultsOfANewGC) {
    // With a mask of 0 no member is read, so a null values pointer is accepted.
    GC gc = XCreateGC(display, 1, 0, nullptr);
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->foreground, 0u);
    // Black on white with a line width of 1 are this layer's own defaults. The X protocol starts
    // with background 1 and line width 0, so code ported from there may see a difference.
    EXPECT_EQ(gc->background, 0xFFFFFFu);
    EXPECT_EQ(gc->line_width, 1);
    EXPECT_EQ(gc->line_style, LineSolid);
    EXPECT_EQ(gc->cap_style, CapButt);
    EXPECT_EQ(gc->join_style, JoinMiter);
    EXPECT_EQ(gc->function, GXcopy);
    EXPECT_EQ(gc->arc_mode, ArcPieSlice);
    EXPECT_EQ(gc->font, 0u);
    EXPECT_EQ(gc->clip_mask, 0u);
    EXPECT_EQ(gc->clip_x_origin, 0);
    EXPECT_EQ(gc->clip_y_origin, 0);
    EXPECT_TRUE(gc->clip_rects.empty());
    // The flag is separate from the list, because an empty list with the flag on means that
    // everything is clipped.
    EXPECT_FALSE(gc->clip_rects_on);
}

TEST_F(GraphicsContext, ChangeCopiesExactlyTheMaskedMembers) {
    // Each value set here differs from the default of its member, so both a missing copy and an
    // unwanted one are visible.
    XGCValues values{};
    values.function = GXxor;
    values.foreground = 0x112233;
    values.background = 0x445566;
    values.line_width = 3;
    values.line_style = LineOnOffDash;
    values.cap_style = CapRound;
    values.join_style = JoinBevel;
    values.font = 9;
    values.clip_mask = 5;
    values.clip_x_origin = -4;
    values.clip_y_origin = 8;
    values.arc_mode = ArcChord;

    // Only two bits are set although the structure is fully filled in. The other members must be
    // ignored, not copied because they happen to be there.
    GC gc = XCreateGC(display, 1, GCForeground | GCLineWidth, &values);
    EXPECT_EQ(gc->foreground, 0x112233u);
    EXPECT_EQ(gc->line_width, 3);
    EXPECT_EQ(gc->background, 0xFFFFFFu) << "unmasked members keep their defaults";
    EXPECT_EQ(gc->function, GXcopy);

    // The last three bits have no member checked below. They are included to show that they do not
    // make the call fail.
    const unsigned long all = GCFunction | GCForeground | GCBackground | GCLineWidth | GCLineStyle |
                              GCCapStyle | GCJoinStyle | GCFont | GCClipMask | GCClipXOrigin |
                              GCClipYOrigin | GCArcMode | GCPlaneMask | GCFillStyle | GCTile;
    EXPECT_EQ(XChangeGC(display, gc, all, &values), 1);
    EXPECT_EQ(gc->function, GXxor);
    EXPECT_EQ(gc->background, 0x445566u);
    EXPECT_EQ(gc->line_style, LineOnOffDash);
    EXPECT_EQ(gc->cap_style, CapRound);
    EXPECT_EQ(gc->join_style, JoinBevel);
    EXPECT_EQ(gc->font, 9u);
    EXPECT_EQ(gc->clip_mask, 5u);
    EXPECT_EQ(gc->clip_x_origin, -4);
    EXPECT_EQ(gc->clip_y_origin, 8);
    EXPECT_EQ(gc->arc_mode, ArcChord);

    // XChangeGC reports a null GC or null values with 0, whereas the single-field setters return 1
    // even for a null GC.
    EXPECT_EQ(XChangeGC(display, nullptr, all, &values), 0);
    EXPECT_EQ(XChangeGC(display, gc, all, nullptr), 0);
}

TEST_F(GraphicsContext, ClipMaskAndClipRectanglesExcludeEachOther) {
    GC gc = XCreateGC(display, 1, 0, nullptr);
    XRectangle rectangles[2] = {{1, 2, 3, 4}, {-5, -6, 7, 8}};
    EXPECT_EQ(XSetClipMask(display, gc, 7), 1);
    // The mask set just before must be cleared by this call, since a GC clips by a mask or by
    // rectangles, not by both.
    EXPECT_EQ(XSetClipRectangles(display, gc, 10, 20, rectangles, 2, Unsorted), 1);
    EXPECT_EQ(gc->clip_mask, 0u) << "rectangles switch the mask off";
    EXPECT_TRUE(gc->clip_rects_on);
    EXPECT_EQ(gc->clip_x_origin, 10);
    EXPECT_EQ(gc->clip_y_origin, 20);
    ASSERT_EQ(gc->clip_rects.size(), 2u);
    // The second rectangle has negative coordinates, which must survive the copy with their sign.
    EXPECT_EQ(gc->clip_rects[1].x, -5);
    EXPECT_EQ(gc->clip_rects[1].height, 8);

    XGCValues values{};
    values.clip_mask = 3;
    // The same rule has to hold when the mask arrives through XChangeGC, so both paths must switch
    // the rectangles off. No pixmap 3 exists in this test, which shows that the id is stored
    // without a lookup.
    XChangeGC(display, gc, GCClipMask, &values);
    EXPECT_EQ(gc->clip_mask, 3u);
    EXPECT_FALSE(gc->clip_rects_on) << "a mask switches the rectangles off";

    XSetClipRectangles(display, gc, 0, 0, rectangles, 2, Unsorted);
    // None removes clipping altogether: it clears the mask and also turns off the rectangles set
    // one line earlier.
    EXPECT_EQ(XSetClipMask(display, gc, None), 1);
    EXPECT_FALSE(gc->clip_rects_on);

    // A negative count or no array: clipping stays on, with no rectangle.
    XSetClipRectangles(display, gc, 0, 0, rectangles, -3, Unsorted);
    EXPECT_TRUE(gc->clip_rects_on);
    EXPECT_TRUE(gc->clip_rects.empty());
    // The count of 2 must not be trusted without an array, or the copy would read through a null
    // pointer.
    XSetClipRectangles(display, gc, 0, 0, nullptr, 2, Unsorted);
    EXPECT_TRUE(gc->clip_rects.empty());
}

TEST_F(GraphicsContext, SettersWriteTheirFieldsAndIgnoreANullGC) {
    GC gc = XCreateGC(display, 1, 0, nullptr);
    EXPECT_EQ(XSetForeground(display, gc, 0xABCDEF), 1);
    EXPECT_EQ(XSetBackground(display, gc, 0x010203), 1);
    EXPECT_EQ(XSetFont(display, gc, 42), 1);
    // A width of 0 is stored as given and not raised to the default of 1.
    EXPECT_EQ(XSetLineAttributes(display, gc, 0, LineDoubleDash, CapProjecting, JoinRound), 1);
    EXPECT_EQ(XSetFunction(display, gc, GXinvert), 1);
    EXPECT_EQ(XSetClipOrigin(display, gc, -1, 2), 1);
    EXPECT_EQ(gc->foreground, 0xABCDEFu);
    EXPECT_EQ(gc->background, 0x010203u);
    EXPECT_EQ(gc->font, 42u);
    EXPECT_EQ(gc->line_width, 0);
    EXPECT_EQ(gc->line_style, LineDoubleDash);
    EXPECT_EQ(gc->cap_style, CapProjecting);
    EXPECT_EQ(gc->join_style, JoinRound);
    EXPECT_EQ(gc->function, GXinvert);
    EXPECT_EQ(gc->clip_x_origin, -1);
    EXPECT_EQ(gc->clip_y_origin, 2);

    // Setters return 1 with a null GC, so their result does not tell a caller whether anything was
    // written.
    EXPECT_EQ(XSetForeground(display, nullptr, 1), 1);
    EXPECT_EQ(XSetBackground(display, nullptr, 1), 1);
    EXPECT_EQ(XSetFont(display, nullptr, 1), 1);
    EXPECT_EQ(XSetLineAttributes(display, nullptr, 1, 0, 0, 0), 1);
    EXPECT_EQ(XSetFunction(display, nullptr, 1), 1);
    EXPECT_EQ(XSetClipMask(display, nullptr, 1), 1);
    EXPECT_EQ(XSetClipOrigin(display, nullptr, 1, 1), 1);
    EXPECT_EQ(XSetClipRectangles(display, nullptr, 0, 0, nullptr, 0, 0), 1);
}

TEST_F(GraphicsContext, FreeingTheDefaultGCClearsIt) {
    // The default GC can be freed like any other, but the display also holds a pointer to it,
    // which must be cleared at the same time.
    GC default_gc = XDefaultGC(display, 0);
    GC other = XCreateGC(display, 1, 0, nullptr);
    EXPECT_EQ(XFreeGC(display, other), 1);
    EXPECT_EQ(XFreeGC(display, other), 0) << "a GC is freed once";
    // Freeing another GC must leave the default in place, so the free has to compare handles
    // before it clears the pointer.
    EXPECT_EQ(XDefaultGC(display, 0), default_gc);
    EXPECT_EQ(XFreeGC(display, default_gc), 1);
    EXPECT_EQ(XDefaultGC(display, 0), nullptr);
    EXPECT_EQ(XFreeGC(display, default_gc), 0);
    EXPECT_EQ(XFreeGC(display, nullptr), 0);
}

// A freed GC's handle must not reach the GC made after it, even when the
// allocator would hand the new record the freed one's memory.
TEST_F(GraphicsContext, AFreedGCIsNotWrittenThrough) {
    const Pixmap target = XCreatePixmap(display, 1, 8, 8, 24);
    // One round could pass by luck, so repeating it gives the allocator many chances to hand out a
    // freed address again.
    for (int round = 0; round < 20; ++round) {
        GC stale = XCreateGC(display, 1, 0, nullptr);
        ASSERT_EQ(XFreeGC(display, stale), 1);
        GC fresh = XCreateGC(display, 1, 0, nullptr);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, stale) << "round " << round << ": a freed GC's address came back";
        // The new GC gets its colour before the stale handle is used, so a write that leaked
        // through would replace blue with red.
        XSetForeground(display, fresh, 0x0000FF);

        XGCValues values{};
        values.foreground = 0x123456;
        // XChangeGC can report the stale handle with 0. The setters after it are judged only by
        // what the new GC draws.
        EXPECT_EQ(XChangeGC(display, stale, GCForeground, &values), 0) << "round " << round;
        XSetForeground(display, stale, 0xFF0000);
        XSetClipRectangles(display, stale, 0, 0, nullptr, 0, Unsorted);  // would clip everything
        XSetLineAttributes(display, stale, 3, LineSolid, CapButt, JoinMiter);
        EXPECT_EQ(XDrawLine(display, target, stale, 0, 0, 7, 0), 0) << "drawing with a freed GC";

        // The fill depends on the new GC's foreground and clipping, two of the settings the stale
        // calls tried to change.
        XFillRectangle(display, target, fresh, 0, 0, 8, 8);
        // The mask ~0ul asks for all planes, so the pixel comes back with no bits removed.
        XImage *image = XGetImage(display, target, 0, 0, 8, 8, ~0ul, ZPixmap);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(XGetPixel(image, 3, 3), 0x0000FFu)
            << "round " << round << ": the new GC drew with the freed one's settings";
        // The image is separate from the pixmap and has to be destroyed in each round. The pixmap
        // itself goes when the display closes.
        XDestroyImage(image);
        XFreeGC(display, fresh);
    }
}

// The pixel is built by dropping each channel's low byte: 0x1234, 0x5678, 0x9ABC gives 0x12, 0x56,
// 0x9A. Green 0x00FF becomes 0, where rounding to the nearest step would give 1.
TEST(Colors, AllocTakesTheHighByteOfEachChannel) {
    struct Case {
        unsigned short red, green, blue;
        unsigned long pixel;
    } cases[] = {
        {0xFFFF, 0x00FF, 0x0000, 0xFF0000},
        {0x1234, 0x5678, 0x9ABC, 0x12569A},
        {0x0000, 0x0000, 0x0000, 0x000000},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        XColor color{};
        color.red = c.red;
        color.green = c.green;
        color.blue = c.blue;
        color.flags = DoRed | DoGreen | DoBlue;
        // The colour calls work with a null display, because the pixel follows from the channels
        // alone.
        EXPECT_EQ(XAllocColor(nullptr, 1, &color), 1);
        EXPECT_EQ(color.pixel, c.pixel) << std::hex << c.red << " " << c.green << " " << c.blue;
        EXPECT_EQ(color.red, c.red) << "channels are not rounded to the stored value";
        EXPECT_EQ(color.green, c.green);
        EXPECT_EQ(color.blue, c.blue);
        EXPECT_EQ(color.flags, DoRed | DoGreen | DoBlue);
    }
    EXPECT_EQ(XAllocColor(nullptr, 1, nullptr), 0);
}

// Multiplying by 257 repeats the byte in both halves, so 0xFF becomes 0xFFFF and 0x80 becomes
// 0x8080. Shifting left by 8 would leave full intensity at 0xFF00.
TEST(Colors, QueryScalesEachByteBy257) {
    XColor color{};
    color.pixel = 0x00FF00;
    // The flags are an arbitrary marker: the query fills all three channels whatever they say and
    // leaves them unchanged.
    color.flags = 5;
    EXPECT_EQ(XQueryColor(nullptr, 1, &color), 1);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.green, 0xFFFF);
    EXPECT_EQ(color.blue, 0);
    EXPECT_EQ(color.flags, 5);
    color.pixel = 0xFF804001;  // the top byte is not part of the colour
    XQueryColor(nullptr, 1, &color);
    EXPECT_EQ(color.red, 0x80 * 257);
    EXPECT_EQ(color.green, 0x40 * 257);
    EXPECT_EQ(color.blue, 0x01 * 257);
    EXPECT_EQ(XQueryColor(nullptr, 1, nullptr), 0);
}

// Names must match exactly, including case and trailing spaces. ParseColorSpec is different: its
// fuzz test requires an accepted string to be accepted in upper case too.
TEST(Colors, NamedColors) {
    struct Case {
        const char *name;
        Status found;
        unsigned long pixel;
    } cases[] = {
        {"black", 1, 0x000000},   {"white", 1, 0xFFFFFF},  {"red", 1, 0xFF0000},
        {"green", 1, 0x00FF00},   {"blue", 1, 0x0000FF},   {"yellow", 1, 0xFFFF00},
        {"cyan", 1, 0x00FFFF},    {"magenta", 1, 0xFF00FF}, {"gray", 1, 0x808080},
        {"grey", 1, 0x808080},    {"orange", 1, 0xFFA500}, {"purple", 1, 0x800080},
        {"Orange", 0, 0},         {"orange ", 0, 0},       {"", 0, 0},
        {nullptr, 0, 0},          {"navy", 0, 0},
    };
    for (const Case &c : cases) {
        XColor screen{}, exact{};
        // The markers make a failed lookup visible, since an unknown name must overwrite both
        // results with black and not leave them as they were.
        screen.pixel = exact.pixel = 0x777777;
        screen.red = exact.red = 1;
        screen.flags = 3;
        const char *label = c.name ? c.name : "(null)";
        EXPECT_EQ(XAllocNamedColor(nullptr, 1, c.name, &screen, &exact), c.found) << label;
        // Both results get the same values, as the layer has no separate nearest screen colour.
        // For orange, 0xFFA500, green is 0xA5 * 257 = 0xA5A5.
        for (const XColor *out : {&screen, &exact}) {
            EXPECT_EQ(out->pixel, c.pixel) << label;
            EXPECT_EQ(out->red, ((c.pixel >> 16) & 0xFF) * 257) << label;
            EXPECT_EQ(out->green, ((c.pixel >> 8) & 0xFF) * 257) << label;
            EXPECT_EQ(out->blue, (c.pixel & 0xFF) * 257) << label;
        }
        EXPECT_EQ(screen.flags, 3) << label << ": flags are left alone";
    }
    // Either result may be null, so a caller can just ask whether a name exists.
    EXPECT_EQ(XAllocNamedColor(nullptr, 1, "red", nullptr, nullptr), 1);
}

}  // namespace
