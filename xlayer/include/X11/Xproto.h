/* The core protocol's request opcodes, for programs that compare an
 * XErrorEvent's request_code (X_MapWindow, X_CopyArea, ...), and the two wire
 * structures Xlib's extension hooks name (xEvent, xError). The layer has no
 * wire: nothing is ever sent or received in them, and the protocol's request
 * and reply structures are not declared here. */
#ifndef PELLMARK_XPROTO_H
#define PELLMARK_XPROTO_H

#include <X11/X.h>
#include <X11/Xmd.h>

/* An event on the wire: 32 bytes, the type (its top bit set for a sent
 * event), then what the type carries. Of the protocol's forms only the common
 * header, the key, button and motion form and the client message are given. */
typedef struct _xEvent {
    /* Every form overlays the same 32 bytes, so the type byte reads the same through u.u.type
       whichever form is filled in, and it decides which form may be read. */
    union {
        struct {
            BYTE type;
            BYTE detail;
            CARD16 sequenceNumber B16;
        } u;
        struct {
            /* Covers the four header bytes (type, detail, sequenceNumber) so that time starts at
               offset 4. Writing pad00 overwrites all three, so set it before them or not at all. */
            CARD32 pad00 B32;
            CARD32 time B32;
            CARD32 root B32, event B32, child B32;
            /* Signed, since a pointer left of or above a window's origin has negative coordinates.
               The four take offsets 20 to 27, after five CARD32s. */
            INT16 rootX B16, rootY B16, eventX B16, eventY B16;
            CARD16 state B16;
            /* One byte at offset 30, with pad1 filling 31. A four-byte Windows BOOL here would be
               aligned to offset 32 and grow the structure to 40 bytes. */
            CARD8 sameScreen;
            BYTE pad1;
        } keyButtonPointer;
        struct {
            CARD32 pad00 B32;
            CARD32 window B32;
            /* The three forms are the message's data in units of 32, 16 or 8 bits; the header's
               detail byte carries that format. Each form begins with the type atom at offset 8, so
               it can be read before the format is known, and 20 data bytes follow at offset 12. */
            union {
                struct {
                    CARD32 type B32;
                    INT32 longs0 B32, longs1 B32, longs2 B32, longs3 B32, longs4 B32;
                } l;
                struct {
                    CARD32 type B32;
                    /* Ten two-byte items fill the same 20 bytes as the five longs: shorts0 and
                       shorts1 share storage with longs0. */
                    INT16 shorts0 B16, shorts1 B16, shorts2 B16, shorts3 B16, shorts4 B16,
                        shorts5 B16, shorts6 B16, shorts7 B16, shorts8 B16, shorts9 B16;
                } s;
                struct {
                    CARD32 type B32;
                    /* Signed bytes: 0xFF reads as -1. Text that fills all 20 has no room for a
                       NUL, so bound any copy by the size. */
                    INT8 bytes[20];
                } b;
            } u;
        } clientMessage;
    } u;
} xEvent;

/* An error on the wire: 32 bytes, type X_Error. */
typedef struct {
    /* Sits at offset 0 like an event's type, so one byte tells the two structures apart before
       either is read further. */
    BYTE type;
    BYTE errorCode;
    CARD16 sequenceNumber B16;
    CARD32 resourceID B32;
    /* Kept ahead of majorCode so that it falls on the even offset 8 and needs no hidden padding;
       majorCode is then at 10 and pad1 at 11. */
    CARD16 minorCode B16;
    CARD8 majorCode;
    BYTE pad1;
    /* Fills offsets 12 to 31: 12 + 5 * 4 = 32. */
    CARD32 pad3 B32, pad4 B32, pad5 B32, pad6 B32, pad7 B32;
} xError;

/* These stop the build if a width or alignment drifts. With an eight-byte unsigned long, for
   example, xError would come to 64 bytes. Only the total is checked: swapping two members of equal
   width still passes. */
PELLMARK_X_STATIC_ASSERT(sizeof(xEvent) == 32, an_xEvent_is_the_protocol_s_32_bytes);
PELLMARK_X_STATIC_ASSERT(sizeof(xError) == 32, an_xError_is_the_protocol_s_32_bytes);

/* The first byte of what a server sends. */
#define X_Error 0
/* Values from 2 up are event types, KeyPress being the first. */
#define X_Reply 1

/* The numbers are the protocol's own and must not be renumbered. They name requests, not Xlib
   calls: in Xlib, XMoveWindow and XRaiseWindow both go out as X_ConfigureWindow, and XStoreName as
   X_ChangeProperty. */
#define X_CreateWindow             1
#define X_ChangeWindowAttributes   2
#define X_GetWindowAttributes      3
#define X_DestroyWindow            4
#define X_DestroySubwindows        5
#define X_ChangeSaveSet            6
#define X_ReparentWindow           7
#define X_MapWindow                8
#define X_MapSubwindows            9
#define X_UnmapWindow              10
#define X_UnmapSubwindows          11
#define X_ConfigureWindow          12
#define X_CirculateWindow          13
#define X_GetGeometry              14
#define X_QueryTree                15
#define X_InternAtom               16
#define X_GetAtomName              17
#define X_ChangeProperty           18
#define X_DeleteProperty           19
#define X_GetProperty              20
#define X_ListProperties           21
#define X_SetSelectionOwner        22
#define X_GetSelectionOwner        23
#define X_ConvertSelection         24
#define X_SendEvent                25
#define X_GrabPointer              26
#define X_UngrabPointer            27
#define X_GrabButton               28
#define X_UngrabButton             29
#define X_ChangeActivePointerGrab  30
#define X_GrabKeyboard             31
#define X_UngrabKeyboard           32
#define X_GrabKey                  33
#define X_UngrabKey                34
#define X_AllowEvents              35
#define X_GrabServer               36
#define X_UngrabServer             37
#define X_QueryPointer             38
#define X_GetMotionEvents          39
#define X_TranslateCoords          40
#define X_WarpPointer              41
#define X_SetInputFocus            42
/* Xlib's XSync makes its round trip with this request, so it can turn up in programs that never
   ask for the focus. */
#define X_GetInputFocus            43
#define X_QueryKeymap              44
#define X_OpenFont                 45
#define X_CloseFont                46
#define X_QueryFont                47
#define X_QueryTextExtents         48
#define X_ListFonts                49
#define X_ListFontsWithInfo        50
#define X_SetFontPath              51
#define X_GetFontPath              52
#define X_CreatePixmap             53
#define X_FreePixmap               54
#define X_CreateGC                 55
#define X_ChangeGC                 56
#define X_CopyGC                   57
#define X_SetDashes                58
#define X_SetClipRectangles        59
#define X_FreeGC                   60
#define X_ClearArea                61
#define X_CopyArea                 62
#define X_CopyPlane                63
#define X_PolyPoint                64
#define X_PolyLine                 65
/* Xlib's XDrawLine is this request, not X_PolyLine, which belongs to XDrawLines. */
#define X_PolySegment              66
#define X_PolyRectangle            67
#define X_PolyArc                  68
#define X_FillPoly                 69
#define X_PolyFillRectangle        70
#define X_PolyFillArc              71
#define X_PutImage                 72
#define X_GetImage                 73
#define X_PolyText8                74
#define X_PolyText16               75
#define X_ImageText8               76
#define X_ImageText16              77
#define X_CreateColormap           78
#define X_FreeColormap             79
#define X_CopyColormapAndFree      80
#define X_InstallColormap          81
#define X_UninstallColormap        82
#define X_ListInstalledColormaps   83
#define X_AllocColor               84
#define X_AllocNamedColor          85
#define X_AllocColorCells          86
#define X_AllocColorPlanes         87
#define X_FreeColors               88
#define X_StoreColors              89
#define X_StoreNamedColor          90
#define X_QueryColors              91
#define X_LookupColor              92
#define X_CreateCursor             93
/* Xlib's XCreateFontCursor ends in this request, as its shapes are glyphs of the cursor font. */
#define X_CreateGlyphCursor        94
#define X_FreeCursor               95
#define X_RecolorCursor            96
#define X_QueryBestSize            97
#define X_QueryExtension           98
#define X_ListExtensions           99
#define X_ChangeKeyboardMapping    100
#define X_GetKeyboardMapping       101
#define X_ChangeKeyboardControl    102
#define X_GetKeyboardControl       103
#define X_Bell                     104
#define X_ChangePointerControl     105
#define X_GetPointerControl        106
#define X_SetScreenSaver           107
#define X_GetScreenSaver           108
#define X_ChangeHosts              109
#define X_ListHosts                110
#define X_SetAccessControl         111
#define X_SetCloseDownMode         112
#define X_KillClient               113
#define X_RotateProperties         114
#define X_ForceScreenSaver         115
#define X_SetPointerMapping        116
#define X_GetPointerMapping        117
#define X_SetModifierMapping       118
#define X_GetModifierMapping       119
/* Not consecutive: 120 to 126 name no request, so a table indexed by opcode needs 128 entries and
   a check for the gap. Extensions' major opcodes start at 128. */
#define X_NoOperation              127

#endif /* PELLMARK_XPROTO_H */
