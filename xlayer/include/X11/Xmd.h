/*
 * The protocol's machine types: integers of exact widths as the wire carries
 * them (CARD32 is `unsigned long`, 32 bits on this Windows target, as X.h
 * checks). B16 and B32 mark structure members of those widths; the compiler
 * lays them out unaided, so they expand to nothing. <windows.h>, included
 * first, already gives INT8, INT16, INT32 and BYTE as these same types, and a
 * BOOL of its own (an int): the program keeps those, and the wire structures
 * here use CARD8 where the protocol has a BOOL.
 */
#ifndef PELLMARK_XMD_H
#define PELLMARK_XMD_H

#include <X11/X.h>

typedef unsigned long CARD32;
typedef unsigned short CARD16;
typedef unsigned char CARD8;
typedef CARD32 BITS32;
typedef CARD16 BITS16;

#ifndef _BASETSD_H_
typedef int INT32;
typedef short INT16;
typedef signed char INT8;
#endif
#ifndef _MINWINDEF_
typedef CARD8 BYTE;
typedef CARD8 BOOL;
#endif

#define B32
#define B16

#endif /* PELLMARK_XMD_H */
