/*
 * The C library headers Xlib programs expect from Xos.h: types, strings, file
 * control, time. All of them come from the Windows C runtime (MinGW-w64).
 */
#ifndef PELLMARK_XOS_H
#define PELLMARK_XOS_H

#include <stddef.h>
#include <sys/types.h>
#include <string.h>
#include <strings.h>
#include <fcntl.h>
#include <unistd.h>
#include <time.h>
#include <sys/time.h>

#endif /* PELLMARK_XOS_H */
