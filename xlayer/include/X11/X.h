/*
 * The X protocol's types and constants as Pellmark's Xlib uses them: resource
 * ids, event types and masks, modifier and button masks, window attributes,
 * graphics-context values, error codes. Values are the protocol's own, so
 * code written for an X server compiles against them unchanged.
 *
 * Widths: XID (and so every resource id), Atom, VisualID, KeySym, Time and
 * Mask are `unsigned long`, which on this Windows (LLP64) target is 32 bits,
 * the protocol's CARD32.
 */
#ifndef PELLMARK_X_H
#define PELLMARK_X_H

#include <stddef.h>

/* A compile-time check that works in C99 (no _Static_assert there), C11 and
 * C++: a false condition makes an array of negative size. */
#if defined(__cplusplus) && __cplusplus >= 201103L
#define PELLMARK_X_STATIC_ASSERT(condition, name) static_assert(condition, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
/* The name is turned into the message text here and pasted into a typedef name in the C99 branch,
   so it has to be one identifier without spaces or quotes. */
#define PELLMARK_X_STATIC_ASSERT(condition, name) _Static_assert(condition, #name)
#else
/* A true condition declares an unused one-element array type. The name becomes part of that type's
   name, so two checks in one scope need different names. */
#define PELLMARK_X_STATIC_ASSERT(condition, name) \
    typedef char pellmark_x_assert_##name[(condition) ? 1 : -1]
#endif

/* A target with 8-byte longs, such as 64-bit Linux, stops compiling here. Without the check the
   ids, times and masks below would silently become 64 bits wide. */
PELLMARK_X_STATIC_ASSERT(sizeof(long) == 4, the_layer_s_Xlib_long_is_32_bits_on_a_Windows_LLP64_target);

#define X_PROTOCOL 11
#define X_PROTOCOL_REVISION 0

/* ---- resource ids and other protocol types --------------------------------- */

typedef unsigned long XID;
typedef unsigned long Mask;
typedef unsigned long Atom;
typedef unsigned long VisualID;
typedef unsigned long Time;

/* These are all the same type to the compiler: it does not notice a Pixmap passed as a Window, and
   C++ cannot overload on the difference. Drawable stands where either a window or a pixmap will
   do. */
typedef XID Window;
typedef XID Drawable;
typedef XID Font;
typedef XID Pixmap;
typedef XID Cursor;
typedef XID Colormap;
typedef XID GContext;
typedef XID KeySym;

/* One byte holds the protocol's whole keycode range, 8 to 255, which leaves 0 free for AnyKey. */
typedef unsigned char KeyCode;

/* ---- reserved resource and constant values --------------------------------- */

/* Xlib's None is a macro: include C++ libraries that use the word (GoogleTest
 * among them) before these headers. */
#define None 0L
/* Zero and one carry special meanings where an id is expected (None, ParentRelative, PointerRoot),
   so neither may be given to a real resource. */
#define ParentRelative 1L
#define CopyFromParent 0L
#define PointerWindow 0L
#define InputFocus 1L
#define PointerRoot 1L
#define AnyPropertyType 0L
#define AnyKey 0L
#define AnyButton 0L
#define AllTemporary 0L
#define CurrentTime 0L
#define NoSymbol 0L

/* ---- event masks ------------------------------------------------------------ */

#define NoEventMask 0L
/* Mask bits are not numbered by event type, so shifting 1 by a type gives the wrong mask: Expose
   is type 12, while ExposureMask is bit 15. One mask can also select several types, as
   StructureNotifyMask does. */
#define KeyPressMask (1L << 0)
#define KeyReleaseMask (1L << 1)
#define ButtonPressMask (1L << 2)
#define ButtonReleaseMask (1L << 3)
#define EnterWindowMask (1L << 4)
#define LeaveWindowMask (1L << 5)
#define PointerMotionMask (1L << 6)
#define PointerMotionHintMask (1L << 7)
/* Bits 8 to 12 are the same bits as Button1Mask to Button5Mask in an event's state, so a state can
   be tested directly against these masks. */
#define Button1MotionMask (1L << 8)
#define Button2MotionMask (1L << 9)
#define Button3MotionMask (1L << 10)
#define Button4MotionMask (1L << 11)
#define Button5MotionMask (1L << 12)
#define ButtonMotionMask (1L << 13)
#define KeymapStateMask (1L << 14)
#define ExposureMask (1L << 15)
#define VisibilityChangeMask (1L << 16)
#define StructureNotifyMask (1L << 17)
#define ResizeRedirectMask (1L << 18)
#define SubstructureNotifyMask (1L << 19)
#define SubstructureRedirectMask (1L << 20)
#define FocusChangeMask (1L << 21)
#define PropertyChangeMask (1L << 22)
#define ColormapChangeMask (1L << 23)
#define OwnerGrabButtonMask (1L << 24)

/* ---- event types ------------------------------------------------------------ */

#define KeyPress 2
/* The types start at 2 because 0 and 1 mark errors and replies in the protocol's stream. */
#define KeyRelease 3
#define ButtonPress 4
#define ButtonRelease 5
#define MotionNotify 6
#define EnterNotify 7
#define LeaveNotify 8
#define FocusIn 9
#define FocusOut 10
#define KeymapNotify 11
#define Expose 12
/* No event mask selects this type or NoExpose; the graphics context's graphics-exposures value
   (GCGraphicsExposures) asks for them. */
#define GraphicsExpose 13
#define NoExpose 14
#define VisibilityNotify 15
#define CreateNotify 16
#define DestroyNotify 17
#define UnmapNotify 18
#define MapNotify 19
#define MapRequest 20
#define ReparentNotify 21
#define ConfigureNotify 22
#define ConfigureRequest 23
#define GravityNotify 24
#define ResizeRequest 25
#define CirculateNotify 26
#define CirculateRequest 27
#define PropertyNotify 28
#define SelectionClear 29
#define SelectionRequest 30
#define SelectionNotify 31
#define ColormapNotify 32
#define ClientMessage 33
#define MappingNotify 34
#define GenericEvent 35
/* One past the highest type, so a table indexed by event type needs this many entries, with 0 and
   1 unused. It has to grow if a core type is added. */
#define LASTEvent 36

/* ---- modifier and button state ---------------------------------------------- */

#define ShiftMask (1 << 0)
#define LockMask (1 << 1)
#define ControlMask (1 << 2)
#define Mod1Mask (1 << 3)
#define Mod2Mask (1 << 4)
#define Mod3Mask (1 << 5)
#define Mod4Mask (1 << 6)
#define Mod5Mask (1 << 7)

/* An index is the bit number of the matching mask: Mod4MapIndex is 6, and 1 << 6 is Mod4Mask. The
   two lists must keep the same order. */
#define ShiftMapIndex 0
#define LockMapIndex 1
#define ControlMapIndex 2
#define Mod1MapIndex 3
#define Mod2MapIndex 4
#define Mod3MapIndex 5
#define Mod4MapIndex 6
#define Mod5MapIndex 7

/* Buttons follow the eight modifier bits so that one state value holds both. Button n has the mask
   1 << (n + 7): Button3 gives 1 << 10. */
#define Button1Mask (1 << 8)
#define Button2Mask (1 << 9)
#define Button3Mask (1 << 10)
#define Button4Mask (1 << 11)
#define Button5Mask (1 << 12)
/* A separate bit, not the union of the modifier masks, so it has to be compared for by itself when
   a grab is matched against a state. */
#define AnyModifier (1 << 15)

#define Button1 1
#define Button2 2
#define Button3 3
#define Button4 4
#define Button5 5

/* ---- event details ---------------------------------------------------------- */

/* Crossing and focus modes, and the motion hint. */
#define NotifyNormal 0
#define NotifyGrab 1
#define NotifyUngrab 2
#define NotifyWhileGrabbed 3
/* The same value as NotifyGrab; only the event field it is read from tells them apart. */
#define NotifyHint 1

/* Crossing and focus details. */
#define NotifyAncestor 0
#define NotifyVirtual 1
#define NotifyInferior 2
#define NotifyNonlinear 3
#define NotifyNonlinearVirtual 4
#define NotifyPointer 5
#define NotifyPointerRoot 6
#define NotifyDetailNone 7

#define VisibilityUnobscured 0
#define VisibilityPartiallyObscured 1
#define VisibilityFullyObscured 2

#define PlaceOnTop 0
#define PlaceOnBottom 1

#define PropertyNewValue 0
#define PropertyDelete 1

#define ColormapUninstalled 0
#define ColormapInstalled 1

#define MappingModifier 0
#define MappingKeyboard 1
#define MappingPointer 2

/* ---- grabs and focus -------------------------------------------------------- */

#define GrabModeSync 0
#define GrabModeAsync 1

/* Success is zero, so a grab result used as a plain condition is true when the grab failed. */
#define GrabSuccess 0
#define AlreadyGrabbed 1
#define GrabInvalidTime 2
#define GrabNotViewable 3
#define GrabFrozen 4

#define AsyncPointer 0
#define SyncPointer 1
#define ReplayPointer 2
#define AsyncKeyboard 3
#define SyncKeyboard 4
#define ReplayKeyboard 5
#define AsyncBoth 6
#define SyncBoth 7

/* The casts turn the long constants into the int a revert-to argument has. None and PointerRoot
   are expanded where this macro is used, so code that undefines None after including the header
   can no longer use RevertToNone. */
#define RevertToNone ((int)None)
#define RevertToPointerRoot ((int)PointerRoot)
#define RevertToParent 2

/* ---- error codes ------------------------------------------------------------ */

#define Success 0
#define BadRequest 1
#define BadValue 2
#define BadWindow 3
#define BadPixmap 4
#define BadAtom 5
#define BadCursor 6
#define BadFont 7
#define BadMatch 8
#define BadDrawable 9
#define BadAccess 10
#define BadAlloc 11
#define BadColor 12
#define BadGC 13
#define BadIDChoice 14
#define BadName 15
#define BadLength 16
#define BadImplementation 17

/* Error codes fit in one byte; the upper half is left to extensions, so core codes stay below 128. */
#define FirstExtensionError 128
#define LastExtensionError 255

/* ---- windows ---------------------------------------------------------------- */

/* Window classes. */
#define InputOutput 1
#define InputOnly 2

/* Window attribute bits (XCreateWindow, XChangeWindowAttributes). */
#define CWBackPixmap (1L << 0)
#define CWBackPixel (1L << 1)
#define CWBorderPixmap (1L << 2)
#define CWBorderPixel (1L << 3)
#define CWBitGravity (1L << 4)
#define CWWinGravity (1L << 5)
#define CWBackingStore (1L << 6)
#define CWBackingPlanes (1L << 7)
#define CWBackingPixel (1L << 8)
#define CWOverrideRedirect (1L << 9)
#define CWSaveUnder (1L << 10)
#define CWEventMask (1L << 11)
#define CWDontPropagate (1L << 12)
#define CWColormap (1L << 13)
#define CWCursor (1L << 14)

/* Configure bits. */
#define CWX (1 << 0)
/* This numbering starts again at bit 0 and overlaps the attribute bits: CWWidth and CWBorderPixmap
   are both 4. A mask therefore means nothing without the call it belongs to. */
#define CWY (1 << 1)
#define CWWidth (1 << 2)
#define CWHeight (1 << 3)
#define CWBorderWidth (1 << 4)
/* The protocol answers a sibling given without CWStackMode with BadMatch. */
#define CWSibling (1 << 5)
#define CWStackMode (1 << 6)

/* Bit and window gravity. */
#define ForgetGravity 0
/* Zero means forget for bit gravity but unmap for window gravity, so the attribute decides which
   is meant. Values 1 to 9 run row by row through a 3 by 3 grid: EastGravity, 6, has column (6 - 1)
   % 3 = 2 and row (6 - 1) / 3 = 1. */
#define UnmapGravity 0
#define NorthWestGravity 1
#define NorthGravity 2
#define NorthEastGravity 3
#define WestGravity 4
#define CenterGravity 5
#define EastGravity 6
#define SouthWestGravity 7
#define SouthGravity 8
#define SouthEastGravity 9
#define StaticGravity 10

/* Backing store. */
#define NotUseful 0
#define WhenMapped 1
#define Always 2

/* Map states. */
#define IsUnmapped 0
/* The window itself is mapped but some ancestor is not; IsViewable needs the whole chain mapped. */
#define IsUnviewable 1
#define IsViewable 2

/* Stacking. */
#define Above 0
/* Like None, such plain words are macros and replace the same identifier in any scope of code that
   follows, enumerators and members included. */
#define Below 1
#define TopIf 2
#define BottomIf 3
#define Opposite 4

#define RaiseLowest 0
#define LowerHighest 1

#define PropModeReplace 0
/* Prepending and appending require the type and format of the existing property; a mismatch is a
   BadMatch. */
#define PropModePrepend 1
#define PropModeAppend 2

#define SetModeInsert 0
#define SetModeDelete 1

#define DestroyAll 0
#define RetainPermanent 1
#define RetainTemporary 2

/* ---- graphics contexts ------------------------------------------------------ */

#define GXclear 0x0
/* Each code is the truth table of its function. Bit 0 is the result for source 1 and destination
   1, bit 1 for 1 and 0, bit 2 for 0 and 1, bit 3 for 0 and 0. GXxor is 1 where the two differ,
   bits 1 and 2, hence 0x6. Renumbering would break code that computes with the bits. */
#define GXand 0x1
#define GXandReverse 0x2
#define GXcopy 0x3
#define GXandInverted 0x4
#define GXnoop 0x5
#define GXxor 0x6
#define GXor 0x7
#define GXnor 0x8
#define GXequiv 0x9
#define GXinvert 0xa
#define GXorReverse 0xb
#define GXcopyInverted 0xc
#define GXorInverted 0xd
#define GXnand 0xe
#define GXset 0xf

#define LineSolid 0
#define LineOnOffDash 1
#define LineDoubleDash 2

#define CapNotLast 0
#define CapButt 1
#define CapRound 2
#define CapProjecting 3

#define JoinMiter 0
#define JoinRound 1
#define JoinBevel 2

#define FillSolid 0
#define FillTiled 1
#define FillStippled 2
#define FillOpaqueStippled 3

#define EvenOddRule 0
#define WindingRule 1

#define ClipByChildren 0
#define IncludeInferiors 1

#define Unsorted 0
#define YSorted 1
#define YXSorted 2
#define YXBanded 3

#define CoordModeOrigin 0
/* Each point after the first is an offset from the one before: (10,10) then (5,0) ends at (15,10). */
#define CoordModePrevious 1

#define Complex 0
#define Nonconvex 1
#define Convex 2

#define ArcChord 0
#define ArcPieSlice 1

#define GCFunction (1L << 0)
#define GCPlaneMask (1L << 1)
#define GCForeground (1L << 2)
#define GCBackground (1L << 3)
#define GCLineWidth (1L << 4)
#define GCLineStyle (1L << 5)
#define GCCapStyle (1L << 6)
#define GCJoinStyle (1L << 7)
#define GCFillStyle (1L << 8)
#define GCFillRule (1L << 9)
#define GCTile (1L << 10)
#define GCStipple (1L << 11)
#define GCTileStipXOrigin (1L << 12)
#define GCTileStipYOrigin (1L << 13)
#define GCFont (1L << 14)
#define GCSubwindowMode (1L << 15)
#define GCGraphicsExposures (1L << 16)
#define GCClipXOrigin (1L << 17)
#define GCClipYOrigin (1L << 18)
#define GCClipMask (1L << 19)
#define GCDashOffset (1L << 20)
#define GCDashList (1L << 21)
#define GCArcMode (1L << 22)
/* A bit number, not a mask: it names GCArcMode's bit, so the mask of all the values is (1L <<
   (GCLastBit + 1)) - 1, or 0x7fffff. */
#define GCLastBit 22

/* ---- fonts ------------------------------------------------------------------ */

#define FontChange 255
#define FontLeftToRight 0
#define FontRightToLeft 1

/* ---- images ----------------------------------------------------------------- */

#define XYBitmap 0
#define XYPixmap 1
#define ZPixmap 2

/* The same two values describe both the byte order and the bit order of an image, which are set
   independently. */
#define LSBFirst 0
#define MSBFirst 1

/* ---- colours ---------------------------------------------------------------- */

#define AllocNone 0
#define AllocAll 1

#define DoRed (1 << 0)
#define DoGreen (1 << 1)
#define DoBlue (1 << 2)

/* Visual classes. */
#define StaticGray 0
/* The odd classes have colormaps whose cells can be changed, the even ones fixed colormaps, so the
   order of the values matters to code that tests the low bit. */
#define GrayScale 1
#define StaticColor 2
#define PseudoColor 3
#define TrueColor 4
#define DirectColor 5

/* ---- cursors, sizes, keyboard and pointer control --------------------------- */

#define CursorShape 0
#define TileShape 1
#define StippleShape 2

#define AutoRepeatModeOff 0
#define AutoRepeatModeOn 1
#define AutoRepeatModeDefault 2

#define LedModeOff 0
#define LedModeOn 1

#define KBKeyClickPercent (1L << 0)
#define KBBellPercent (1L << 1)
#define KBBellPitch (1L << 2)
#define KBBellDuration (1L << 3)
#define KBLed (1L << 4)
#define KBLedMode (1L << 5)
#define KBKey (1L << 6)
#define KBAutoRepeatMode (1L << 7)

#define MappingSuccess 0
#define MappingBusy 1
#define MappingFailed 2

/* ---- screen saver and host access ------------------------------------------- */

#define DontPreferBlanking 0
#define PreferBlanking 1
#define DefaultBlanking 2

#define DisableScreenSaver 0
#define DisableScreenInterval 0

#define DontAllowExposures 0
#define AllowExposures 1
#define DefaultExposures 2

#define ScreenSaverReset 0
#define ScreenSaverActive 1

#define HostInsert 0
#define HostDelete 1

#define EnableAccess 1
#define DisableAccess 0

/* Address families of XHostAddress. */
#define FamilyInternet 0
#define FamilyDECnet 1
#define FamilyChaos 2
/* The values skip 3 and 4, so a table indexed by family needs gaps there. */
#define FamilyServerInterpreted 5
#define FamilyInternet6 6

#endif /* PELLMARK_X_H */
