/*
 * The layout every public structure had before the header set grew beyond the
 * toolkit's subset: the offset of each member and the size of each structure,
 * measured on the Windows target. Programs and the layer's own records built
 * against the older header depend on them, so a change here must fail to
 * compile. Included by the C and the C++ compile tests.
 */
#ifndef PELLMARK_TESTS_HEADERS_LAYOUT_CHECKS_H
#define PELLMARK_TESTS_HEADERS_LAYOUT_CHECKS_H

#include <stddef.h>

#include <X11/Xlib.h>

/* The visual-class member is `class` in C and `c_class` in C++, as Xlib names it. */
#ifdef __cplusplus
#define LAYOUT_CLASS_MEMBER c_class
#else
/* `class` is a keyword in C++, so one spelling cannot serve both languages. The two checks that
   use this macro call LAYOUT_CHECK directly with a name of their own: LAYOUT_OFFSET pastes its
   member argument unexpanded, so the check's name would carry the words LAYOUT_CLASS_MEMBER
   instead of the member. */
#define LAYOUT_CLASS_MEMBER class
#endif

#if defined(__cplusplus)
/* The name becomes the error text in C++ and part of a typedef's name in C, so a failed build says
   which member moved. It must therefore be a valid identifier, and each one must be used once,
   since C99 rejects a repeated typedef in the same scope. Neither form creates an object or code. */
#define LAYOUT_CHECK(condition, name) static_assert(condition, #name)
#else
/* C99 has no _Static_assert: a false condition gives an array of negative size. */
#define LAYOUT_CHECK(condition, name) typedef char layout_check_##name[(condition) ? 1 : -1]
#endif

/* LAYOUT_OFFSET(XPoint, y, 2) tests offsetof(XPoint, y) == (2) under the name XPoint_y_at_2. The
   offset is pasted into that name, so write it as a plain decimal number; an expression such as 4
   + 4 would not form an identifier. */
#define LAYOUT_OFFSET(type, member, offset) \
    LAYOUT_CHECK(offsetof(type, member) == (offset), type##_##member##_at_##offset)
/* The size catches what the offsets cannot: a member added at the end, or a change in the tail
   padding. LAYOUT_SIZE(XPoint, 4) is named XPoint_is_4_bytes. */
#define LAYOUT_SIZE(type, size) LAYOUT_CHECK(sizeof(type) == (size), type##_is_##size##_bytes)

/* The widths the layer's declarations promise. */
LAYOUT_CHECK(sizeof(long) == 4, long_is_32_bits);
/* Resource ids fill four-byte slots in the records below, such as window at 24 and root at 28 in
   XKeyEvent. A wider XID would push every later member along. */
LAYOUT_CHECK(sizeof(XID) == 4, XID_is_32_bits);
LAYOUT_CHECK(sizeof(Atom) == 4, Atom_is_32_bits);
LAYOUT_CHECK(sizeof(Time) == 4, Time_is_32_bits);
LAYOUT_CHECK(sizeof(KeySym) == 4, KeySym_is_32_bits);
LAYOUT_CHECK(sizeof(VisualID) == 4, VisualID_is_32_bits);
/* Only the type itself is one byte: the keycode member of XKeyEvent still has the four bytes from
   60 to 64. */
LAYOUT_CHECK(sizeof(KeyCode) == 1, KeyCode_is_one_byte);
/* Four-byte longs beside eight-byte pointers are the 64-bit Windows model. Pointers align to 8,
   which explains the gaps below: send_event ends at 12, yet display starts at 16. */
LAYOUT_CHECK(sizeof(void *) == 8, pointers_are_64_bits);
/* Xlib pads the union to 24 longs, which is 24 * 4 = 96 bytes here. Where long has 8 bytes the
   same rule would give 192. */
LAYOUT_CHECK(sizeof(XEvent) == 24 * sizeof(long), XEvent_is_24_longs);


/* These five members open the other event records too, so code may read them through xany before
   it knows the event's type. The last one ends at 28 and the pointer's alignment rounds the size
   up to 32. */
LAYOUT_SIZE(XAnyEvent, 32);
LAYOUT_OFFSET(XAnyEvent, type, 0);
LAYOUT_OFFSET(XAnyEvent, serial, 4);
LAYOUT_OFFSET(XAnyEvent, send_event, 8);
LAYOUT_OFFSET(XAnyEvent, display, 16);
LAYOUT_OFFSET(XAnyEvent, window, 24);

/* same_screen ends at 68, rounded up to 72 for the display pointer. */
LAYOUT_SIZE(XKeyEvent, 72);
LAYOUT_OFFSET(XKeyEvent, type, 0);
LAYOUT_OFFSET(XKeyEvent, serial, 4);
LAYOUT_OFFSET(XKeyEvent, send_event, 8);
LAYOUT_OFFSET(XKeyEvent, display, 16);
LAYOUT_OFFSET(XKeyEvent, window, 24);
LAYOUT_OFFSET(XKeyEvent, root, 28);
LAYOUT_OFFSET(XKeyEvent, subwindow, 32);
LAYOUT_OFFSET(XKeyEvent, time, 36);
LAYOUT_OFFSET(XKeyEvent, x, 40);
LAYOUT_OFFSET(XKeyEvent, y, 44);
LAYOUT_OFFSET(XKeyEvent, x_root, 48);
LAYOUT_OFFSET(XKeyEvent, y_root, 52);
LAYOUT_OFFSET(XKeyEvent, state, 56);
LAYOUT_OFFSET(XKeyEvent, keycode, 60);
LAYOUT_OFFSET(XKeyEvent, same_screen, 64);

/* The same offsets as XKeyEvent throughout, with button in the place of keycode at 60. */
LAYOUT_SIZE(XButtonEvent, 72);
LAYOUT_OFFSET(XButtonEvent, type, 0);
LAYOUT_OFFSET(XButtonEvent, serial, 4);
LAYOUT_OFFSET(XButtonEvent, send_event, 8);
LAYOUT_OFFSET(XButtonEvent, display, 16);
LAYOUT_OFFSET(XButtonEvent, window, 24);
LAYOUT_OFFSET(XButtonEvent, root, 28);
LAYOUT_OFFSET(XButtonEvent, subwindow, 32);
LAYOUT_OFFSET(XButtonEvent, time, 36);
LAYOUT_OFFSET(XButtonEvent, x, 40);
LAYOUT_OFFSET(XButtonEvent, y, 44);
LAYOUT_OFFSET(XButtonEvent, x_root, 48);
LAYOUT_OFFSET(XButtonEvent, y_root, 52);
LAYOUT_OFFSET(XButtonEvent, state, 56);
LAYOUT_OFFSET(XButtonEvent, button, 60);
LAYOUT_OFFSET(XButtonEvent, same_screen, 64);

/* is_hint is a char in Xlib, so three bytes of padding follow it before same_screen at 64. */
LAYOUT_SIZE(XMotionEvent, 72);
LAYOUT_OFFSET(XMotionEvent, type, 0);
LAYOUT_OFFSET(XMotionEvent, serial, 4);
LAYOUT_OFFSET(XMotionEvent, send_event, 8);
LAYOUT_OFFSET(XMotionEvent, display, 16);
LAYOUT_OFFSET(XMotionEvent, window, 24);
LAYOUT_OFFSET(XMotionEvent, root, 28);
LAYOUT_OFFSET(XMotionEvent, subwindow, 32);
LAYOUT_OFFSET(XMotionEvent, time, 36);
LAYOUT_OFFSET(XMotionEvent, x, 40);
LAYOUT_OFFSET(XMotionEvent, y, 44);
LAYOUT_OFFSET(XMotionEvent, x_root, 48);
LAYOUT_OFFSET(XMotionEvent, y_root, 52);
LAYOUT_OFFSET(XMotionEvent, state, 56);
LAYOUT_OFFSET(XMotionEvent, is_hint, 60);
LAYOUT_OFFSET(XMotionEvent, same_screen, 64);

/* The members match XKeyEvent up to y_root; then mode and detail come in, and state moves from 56
   to 72. Code that reads a crossing event's state through xkey would get mode instead. */
LAYOUT_SIZE(XCrossingEvent, 80);
LAYOUT_OFFSET(XCrossingEvent, type, 0);
LAYOUT_OFFSET(XCrossingEvent, serial, 4);
LAYOUT_OFFSET(XCrossingEvent, send_event, 8);
LAYOUT_OFFSET(XCrossingEvent, display, 16);
LAYOUT_OFFSET(XCrossingEvent, window, 24);
LAYOUT_OFFSET(XCrossingEvent, root, 28);
LAYOUT_OFFSET(XCrossingEvent, subwindow, 32);
LAYOUT_OFFSET(XCrossingEvent, time, 36);
LAYOUT_OFFSET(XCrossingEvent, x, 40);
LAYOUT_OFFSET(XCrossingEvent, y, 44);
LAYOUT_OFFSET(XCrossingEvent, x_root, 48);
LAYOUT_OFFSET(XCrossingEvent, y_root, 52);
LAYOUT_OFFSET(XCrossingEvent, mode, 56);
LAYOUT_OFFSET(XCrossingEvent, detail, 60);
LAYOUT_OFFSET(XCrossingEvent, same_screen, 64);
LAYOUT_OFFSET(XCrossingEvent, focus, 68);
LAYOUT_OFFSET(XCrossingEvent, state, 72);

/* detail ends at 36, and the alignment of display rounds the size up to 40. */
LAYOUT_SIZE(XFocusChangeEvent, 40);
LAYOUT_OFFSET(XFocusChangeEvent, type, 0);
LAYOUT_OFFSET(XFocusChangeEvent, serial, 4);
LAYOUT_OFFSET(XFocusChangeEvent, send_event, 8);
LAYOUT_OFFSET(XFocusChangeEvent, display, 16);
LAYOUT_OFFSET(XFocusChangeEvent, window, 24);
LAYOUT_OFFSET(XFocusChangeEvent, mode, 28);
LAYOUT_OFFSET(XFocusChangeEvent, detail, 32);

/* count ends at 48, already a multiple of 8, so there is no tail padding. */
LAYOUT_SIZE(XExposeEvent, 48);
LAYOUT_OFFSET(XExposeEvent, type, 0);
LAYOUT_OFFSET(XExposeEvent, serial, 4);
LAYOUT_OFFSET(XExposeEvent, send_event, 8);
LAYOUT_OFFSET(XExposeEvent, display, 16);
LAYOUT_OFFSET(XExposeEvent, window, 24);
LAYOUT_OFFSET(XExposeEvent, x, 28);
LAYOUT_OFFSET(XExposeEvent, y, 32);
LAYOUT_OFFSET(XExposeEvent, width, 36);
LAYOUT_OFFSET(XExposeEvent, height, 40);
LAYOUT_OFFSET(XExposeEvent, count, 44);

/* Offset 24 holds event here, with window after it at 28. Reading xany.window from this record
   therefore gives the event member, not the destroyed window; the unmap, map and configure records
   below have the same order. */
LAYOUT_SIZE(XDestroyWindowEvent, 32);
LAYOUT_OFFSET(XDestroyWindowEvent, type, 0);
LAYOUT_OFFSET(XDestroyWindowEvent, serial, 4);
LAYOUT_OFFSET(XDestroyWindowEvent, send_event, 8);
LAYOUT_OFFSET(XDestroyWindowEvent, display, 16);
LAYOUT_OFFSET(XDestroyWindowEvent, event, 24);
LAYOUT_OFFSET(XDestroyWindowEvent, window, 28);

LAYOUT_SIZE(XUnmapEvent, 40);
LAYOUT_OFFSET(XUnmapEvent, type, 0);
LAYOUT_OFFSET(XUnmapEvent, serial, 4);
LAYOUT_OFFSET(XUnmapEvent, send_event, 8);
LAYOUT_OFFSET(XUnmapEvent, display, 16);
LAYOUT_OFFSET(XUnmapEvent, event, 24);
LAYOUT_OFFSET(XUnmapEvent, window, 28);
LAYOUT_OFFSET(XUnmapEvent, from_configure, 32);

LAYOUT_SIZE(XMapEvent, 40);
LAYOUT_OFFSET(XMapEvent, type, 0);
LAYOUT_OFFSET(XMapEvent, serial, 4);
LAYOUT_OFFSET(XMapEvent, send_event, 8);
LAYOUT_OFFSET(XMapEvent, display, 16);
LAYOUT_OFFSET(XMapEvent, event, 24);
LAYOUT_OFFSET(XMapEvent, window, 28);
LAYOUT_OFFSET(XMapEvent, override_redirect, 32);

/* override_redirect ends at 60, rounded up to 64. */
LAYOUT_SIZE(XConfigureEvent, 64);
LAYOUT_OFFSET(XConfigureEvent, type, 0);
LAYOUT_OFFSET(XConfigureEvent, serial, 4);
LAYOUT_OFFSET(XConfigureEvent, send_event, 8);
LAYOUT_OFFSET(XConfigureEvent, display, 16);
LAYOUT_OFFSET(XConfigureEvent, event, 24);
LAYOUT_OFFSET(XConfigureEvent, window, 28);
LAYOUT_OFFSET(XConfigureEvent, x, 32);
LAYOUT_OFFSET(XConfigureEvent, y, 36);
LAYOUT_OFFSET(XConfigureEvent, width, 40);
LAYOUT_OFFSET(XConfigureEvent, height, 44);
LAYOUT_OFFSET(XConfigureEvent, border_width, 48);
LAYOUT_OFFSET(XConfigureEvent, above, 52);
LAYOUT_OFFSET(XConfigureEvent, override_redirect, 56);

/* data follows format at 36 with no gap because its longs align to 4 here. Xlib's five longs take
   20 bytes, as do its 20 chars and 10 shorts, which gives 36 + 20 = 56. */
LAYOUT_SIZE(XClientMessageEvent, 56);
LAYOUT_OFFSET(XClientMessageEvent, type, 0);
LAYOUT_OFFSET(XClientMessageEvent, serial, 4);
LAYOUT_OFFSET(XClientMessageEvent, send_event, 8);
LAYOUT_OFFSET(XClientMessageEvent, display, 16);
LAYOUT_OFFSET(XClientMessageEvent, window, 24);
LAYOUT_OFFSET(XClientMessageEvent, message_type, 28);
LAYOUT_OFFSET(XClientMessageEvent, format, 32);
LAYOUT_OFFSET(XClientMessageEvent, data, 36);

/* Every member starts at 0, so type can be read first to choose the member to use. The 96 bytes
   leave room beyond the largest event record checked here, XCrossingEvent with 80. */
LAYOUT_SIZE(XEvent, 96);
LAYOUT_OFFSET(XEvent, type, 0);
LAYOUT_OFFSET(XEvent, xany, 0);
LAYOUT_OFFSET(XEvent, xkey, 0);
LAYOUT_OFFSET(XEvent, xbutton, 0);
LAYOUT_OFFSET(XEvent, xmotion, 0);
LAYOUT_OFFSET(XEvent, xcrossing, 0);
LAYOUT_OFFSET(XEvent, xfocus, 0);
LAYOUT_OFFSET(XEvent, xexpose, 0);
LAYOUT_OFFSET(XEvent, xdestroywindow, 0);
LAYOUT_OFFSET(XEvent, xunmap, 0);
LAYOUT_OFFSET(XEvent, xmap, 0);
LAYOUT_OFFSET(XEvent, xconfigure, 0);
LAYOUT_OFFSET(XEvent, xclient, 0);
LAYOUT_OFFSET(XEvent, pad, 0);

/* A size of 28 is no multiple of 8, so a naturally aligned pointer member cannot be part of this
   structure. Adding one would move the members after it and change the size. */
LAYOUT_SIZE(Visual, 28);
LAYOUT_OFFSET(Visual, visualid, 0);
LAYOUT_CHECK(offsetof(Visual, LAYOUT_CLASS_MEMBER) == 4, Visual_class_at_4);
LAYOUT_OFFSET(Visual, red_mask, 8);
LAYOUT_OFFSET(Visual, green_mask, 12);
LAYOUT_OFFSET(Visual, blue_mask, 16);
LAYOUT_OFFSET(Visual, bits_per_rgb, 20);
LAYOUT_OFFSET(Visual, map_entries, 24);

/* The members lie four bytes apart up to dashes at 88, which is a char in Xlib; three bytes of
   padding complete the 92. */
LAYOUT_SIZE(XGCValues, 92);
LAYOUT_OFFSET(XGCValues, function, 0);
LAYOUT_OFFSET(XGCValues, plane_mask, 4);
LAYOUT_OFFSET(XGCValues, foreground, 8);
LAYOUT_OFFSET(XGCValues, background, 12);
LAYOUT_OFFSET(XGCValues, line_width, 16);
LAYOUT_OFFSET(XGCValues, line_style, 20);
LAYOUT_OFFSET(XGCValues, cap_style, 24);
LAYOUT_OFFSET(XGCValues, join_style, 28);
LAYOUT_OFFSET(XGCValues, fill_style, 32);
LAYOUT_OFFSET(XGCValues, fill_rule, 36);
LAYOUT_OFFSET(XGCValues, arc_mode, 40);
LAYOUT_OFFSET(XGCValues, tile, 44);
LAYOUT_OFFSET(XGCValues, stipple, 48);
LAYOUT_OFFSET(XGCValues, ts_x_origin, 52);
LAYOUT_OFFSET(XGCValues, ts_y_origin, 56);
LAYOUT_OFFSET(XGCValues, font, 60);
LAYOUT_OFFSET(XGCValues, subwindow_mode, 64);
LAYOUT_OFFSET(XGCValues, graphics_exposures, 68);
LAYOUT_OFFSET(XGCValues, clip_x_origin, 72);
LAYOUT_OFFSET(XGCValues, clip_y_origin, 76);
LAYOUT_OFFSET(XGCValues, clip_mask, 80);
LAYOUT_OFFSET(XGCValues, dash_offset, 84);
LAYOUT_OFFSET(XGCValues, dashes, 88);

/* Programs pass arrays of points, so the size is also the step from one element to the next.
   Two-byte coordinates with no padding keep that step at 4. */
LAYOUT_SIZE(XPoint, 4);
LAYOUT_OFFSET(XPoint, x, 0);
LAYOUT_OFFSET(XPoint, y, 2);

LAYOUT_SIZE(XSegment, 8);
LAYOUT_OFFSET(XSegment, x1, 0);
LAYOUT_OFFSET(XSegment, y1, 2);
LAYOUT_OFFSET(XSegment, x2, 4);
LAYOUT_OFFSET(XSegment, y2, 6);

LAYOUT_SIZE(XRectangle, 8);
LAYOUT_OFFSET(XRectangle, x, 0);
LAYOUT_OFFSET(XRectangle, y, 2);
LAYOUT_OFFSET(XRectangle, width, 4);
LAYOUT_OFFSET(XRectangle, height, 6);

/* Six two-byte members make 12 bytes, the step between the elements of an arc array. */
LAYOUT_SIZE(XArc, 12);
LAYOUT_OFFSET(XArc, x, 0);
LAYOUT_OFFSET(XArc, y, 2);
LAYOUT_OFFSET(XArc, width, 4);
LAYOUT_OFFSET(XArc, height, 6);
LAYOUT_OFFSET(XArc, angle1, 8);
LAYOUT_OFFSET(XArc, angle2, 10);

/* The pixel takes 4 bytes and the three channels 2 each, which puts flags at 10; pad fills the
   last byte up to 12. */
LAYOUT_SIZE(XColor, 12);
LAYOUT_OFFSET(XColor, pixel, 0);
LAYOUT_OFFSET(XColor, red, 4);
LAYOUT_OFFSET(XColor, green, 6);
LAYOUT_OFFSET(XColor, blue, 8);
LAYOUT_OFFSET(XColor, flags, 10);
LAYOUT_OFFSET(XColor, pad, 11);

/* Six four-byte members come first, so the visual pointer falls on 24 without a gap.
   override_redirect ends at 92, and the four bytes left are too few for a pointer. */
LAYOUT_SIZE(XWindowAttributes, 96);
LAYOUT_OFFSET(XWindowAttributes, x, 0);
LAYOUT_OFFSET(XWindowAttributes, y, 4);
LAYOUT_OFFSET(XWindowAttributes, width, 8);
LAYOUT_OFFSET(XWindowAttributes, height, 12);
LAYOUT_OFFSET(XWindowAttributes, border_width, 16);
LAYOUT_OFFSET(XWindowAttributes, depth, 20);
LAYOUT_OFFSET(XWindowAttributes, visual, 24);
LAYOUT_OFFSET(XWindowAttributes, root, 32);
LAYOUT_CHECK(offsetof(XWindowAttributes, LAYOUT_CLASS_MEMBER) == 36, XWindowAttributes_class_at_36);
LAYOUT_OFFSET(XWindowAttributes, bit_gravity, 40);
LAYOUT_OFFSET(XWindowAttributes, win_gravity, 44);
LAYOUT_OFFSET(XWindowAttributes, backing_store, 48);
LAYOUT_OFFSET(XWindowAttributes, backing_planes, 52);
LAYOUT_OFFSET(XWindowAttributes, backing_pixel, 56);
LAYOUT_OFFSET(XWindowAttributes, save_under, 60);
LAYOUT_OFFSET(XWindowAttributes, colormap, 64);
LAYOUT_OFFSET(XWindowAttributes, map_installed, 68);
LAYOUT_OFFSET(XWindowAttributes, map_state, 72);
LAYOUT_OFFSET(XWindowAttributes, all_event_masks, 76);
LAYOUT_OFFSET(XWindowAttributes, your_event_mask, 80);
LAYOUT_OFFSET(XWindowAttributes, do_not_propagate_mask, 84);
LAYOUT_OFFSET(XWindowAttributes, override_redirect, 88);

/* The data pointer at 16 and obdata at 64 both fall on multiples of 8 with no padding. The table f
   runs from 72 to 120, room for the six function pointers Xlib keeps there. */
LAYOUT_SIZE(XImage, 120);
LAYOUT_OFFSET(XImage, width, 0);
LAYOUT_OFFSET(XImage, height, 4);
LAYOUT_OFFSET(XImage, xoffset, 8);
LAYOUT_OFFSET(XImage, format, 12);
LAYOUT_OFFSET(XImage, data, 16);
LAYOUT_OFFSET(XImage, byte_order, 24);
LAYOUT_OFFSET(XImage, bitmap_unit, 28);
LAYOUT_OFFSET(XImage, bitmap_bit_order, 32);
LAYOUT_OFFSET(XImage, bitmap_pad, 36);
LAYOUT_OFFSET(XImage, depth, 40);
LAYOUT_OFFSET(XImage, bytes_per_line, 44);
LAYOUT_OFFSET(XImage, bits_per_pixel, 48);
LAYOUT_OFFSET(XImage, red_mask, 52);
LAYOUT_OFFSET(XImage, green_mask, 56);
LAYOUT_OFFSET(XImage, blue_mask, 60);
LAYOUT_OFFSET(XImage, obdata, 64);
LAYOUT_OFFSET(XImage, f, 72);

/* Each metric has a four-byte slot here, though common Xlib headers declare them as shorts.
   XFontStruct holds two of these records by value, so a change in this size moves its later
   members as well. */
LAYOUT_SIZE(XCharStruct, 24);
LAYOUT_OFFSET(XCharStruct, lbearing, 0);
LAYOUT_OFFSET(XCharStruct, rbearing, 4);
LAYOUT_OFFSET(XCharStruct, width, 8);
LAYOUT_OFFSET(XCharStruct, ascent, 12);
LAYOUT_OFFSET(XCharStruct, descent, 16);
LAYOUT_OFFSET(XCharStruct, attributes, 20);

LAYOUT_SIZE(XFontProp, 8);
LAYOUT_OFFSET(XFontProp, name, 0);
LAYOUT_OFFSET(XFontProp, card32, 4);

/* n_properties ends at 36, so four bytes of padding precede the properties pointer. min_bounds and
   max_bounds are whole XCharStruct records: 48 + 24 = 72 and 72 + 24 = 96, where per_char starts. */
LAYOUT_SIZE(XFontStruct, 112);
LAYOUT_OFFSET(XFontStruct, fid, 0);
LAYOUT_OFFSET(XFontStruct, direction, 4);
LAYOUT_OFFSET(XFontStruct, min_char_or_byte2, 8);
LAYOUT_OFFSET(XFontStruct, max_char_or_byte2, 12);
LAYOUT_OFFSET(XFontStruct, min_byte1, 16);
LAYOUT_OFFSET(XFontStruct, max_byte1, 20);
LAYOUT_OFFSET(XFontStruct, all_chars_exist, 24);
LAYOUT_OFFSET(XFontStruct, default_char, 28);
LAYOUT_OFFSET(XFontStruct, n_properties, 32);
LAYOUT_OFFSET(XFontStruct, properties, 40);
LAYOUT_OFFSET(XFontStruct, min_bounds, 48);
LAYOUT_OFFSET(XFontStruct, max_bounds, 72);
LAYOUT_OFFSET(XFontStruct, per_char, 96);
LAYOUT_OFFSET(XFontStruct, ascent, 104);
LAYOUT_OFFSET(XFontStruct, descent, 108);

/* chars_matched ends at 12; the pointer's alignment gives the size of 16. */
LAYOUT_SIZE(XComposeStatus, 16);
LAYOUT_OFFSET(XComposeStatus, compose_ptr, 0);
LAYOUT_OFFSET(XComposeStatus, chars_matched, 8);

#endif /* PELLMARK_TESTS_HEADERS_LAYOUT_CHECKS_H */
