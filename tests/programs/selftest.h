/* What the programs here share for their self-test: with PROGRAM_SELFTEST set
 * in the environment a program draws one frame, reads it back with XGetImage,
 * prints one line per check that fails and exits with the number of failures.
 * Without it the program runs as its users run it, until its quit input. */
#ifndef PROGRAMS_SELFTEST_H
#define PROGRAMS_SELFTEST_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>

static int selftest_failures;

static int selftest_on(void)
{
    const char *value = getenv("PROGRAM_SELFTEST");
    return value != NULL && *value != '\0' && *value != '0';
}

#ifdef __GNUC__
__attribute__((unused))
#endif
static void check_true(int ok, const char *what)
{
    if (!ok) {
        printf("FAIL: %s\n", what);
        ++selftest_failures;
    }
}

#ifdef __GNUC__
__attribute__((unused))
#endif
static void check_long(long actual, long expected, const char *what)
{
    if (actual != expected) {
        printf("FAIL: %s: got %ld (0x%lx), expected %ld (0x%lx)\n", what, actual, (unsigned long)actual,
               expected, (unsigned long)expected);
        ++selftest_failures;
    }
}

/* The pixel at (x, y) of an image read back, compared with the colour X draws there. */
#ifdef __GNUC__
__attribute__((unused))
#endif
static void check_pixel(XImage *image, int x, int y, unsigned long expected, const char *what)
{
    unsigned long actual;
    if (image == NULL) {
        printf("FAIL: %s: no image to read (%d, %d) from\n", what, x, y);
        ++selftest_failures;
        return;
    }
    actual = XGetPixel(image, x, y) & 0xFFFFFF;
    if (actual != (expected & 0xFFFFFF)) {
        printf("FAIL: %s: pixel (%d, %d) is 0x%06lx, expected 0x%06lx\n", what, x, y, actual,
               expected & 0xFFFFFF);
        ++selftest_failures;
    }
}

/* Waits, as programs do, for the window's first Expose with count 0. */
#ifdef __GNUC__
__attribute__((unused))
#endif
static void wait_for_expose(Display *display, Window window)
{
    XEvent event;
    for (;;) {
        XWindowEvent(display, window, ExposureMask, &event);
        if (event.type == Expose && event.xexpose.count == 0)
            return;
    }
}

/* With PROGRAM_DUMP="x,y,w,h" set, prints that area of an image read back,
 * one letter per distinct colour, to see what was drawn where a check fails. */
#ifdef __GNUC__
__attribute__((unused))
#endif
static void dump_area(XImage *image)
{
    const char *area = getenv("PROGRAM_DUMP");
    unsigned long seen[26];
    int x0, y0, w, h, x, y, n = 0, i;
    if (area == NULL || image == NULL || sscanf(area, "%d,%d,%d,%d", &x0, &y0, &w, &h) != 4)
        return;
    for (y = y0; y < y0 + h && y < image->height; ++y) {
        printf("%4d ", y);
        for (x = x0; x < x0 + w && x < image->width; ++x) {
            unsigned long p = XGetPixel(image, x, y) & 0xFFFFFF;
            for (i = 0; i < n && seen[i] != p; ++i)
                ;
            if (i == n && n < 26)
                seen[n++] = p;
            putchar(i < 26 ? 'a' + i : '?');
        }
        putchar('\n');
    }
    for (i = 0; i < n; ++i)
        printf("%c=0x%06lx ", 'a' + i, seen[i]);
    printf("(columns from %d)\n", x0);
}

static int selftest_result(const char *program)
{
    if (selftest_failures == 0)
        printf("%s: all checks hold\n", program);
    else
        printf("%s: %d checks failed\n", program, selftest_failures);
    fflush(stdout);
    return selftest_failures;
}

#endif
