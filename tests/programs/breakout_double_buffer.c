/* A small breakout game in the style of hobby X games: every frame is drawn
 * into a pixmap (XFillRectangles for the bricks, XFillArc for the ball,
 * XDrawSegments for the walls) and copied onto the window with XCopyArea.
 * The loop never blocks: it takes key presses and releases with
 * XCheckWindowEvent and the close box with XCheckTypedWindowEvent. The copy
 * GC starts with graphics exposures on, as a GC does, so each copy queues a
 * NoExpose until the game turns them off. Left/Right move the paddle, q quits. */
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "selftest.h"

#define WIDTH 160
#define HEIGHT 120
/* BRICKS times BRICK_W equals WIDTH (8 * 20 = 160), so the row spans the window and a column
   divided by BRICK_W gives the brick above it. */
#define BRICKS 8
#define BRICK_W 20
#define BRICK_TOP 10
#define BRICK_H 8
#define BALL 6
#define PADDLE_W 40
#define PADDLE_Y 110
#define FLOOR 0x000000UL
#define WALL 0x808080UL
#define BALL_COLOUR 0xFFFFFFUL
#define PADDLE_COLOUR 0x00C0C0UL

static Display *display;
static Window window;
/* Has the window's depth, which XCopyArea requires of its two drawables. */
static Pixmap frame;
/* Drawing and copying have separate GCs, so self_test can switch graphics exposures for the copies
   alone. */
static GC gc, copy_gc;
static Atom wm_delete;
static int bricks[BRICKS];
/* speed_x stays 0, so the ball moves straight up and down. Its middle column is 78 + 3 = 81, under
   brick 4. self_test counts on these starting values. */
static int ball_x = 78, ball_y = 60, speed_x = 0, speed_y = -3;
static int paddle_x = 60, paddle_speed;

/* Moves the game on by one frame without drawing. Positions are clamped before the brick test,
   which therefore sees the place where the ball will be drawn. */
static void step(void)
{
    int centre_x, brick;
    paddle_x += paddle_speed;
    if (paddle_x < 1) paddle_x = 1;
    /* The paddle's left edge stays within 1..119, so it covers at most columns 119..158 and leaves
       the wall columns 0 and 159 visible. */
    if (paddle_x > WIDTH - 1 - PADDLE_W) paddle_x = WIDTH - 1 - PADDLE_W;
    ball_x += speed_x;
    ball_y += speed_y;
    /* Row 0 is the top wall, so the ball is put back on row 1 before it turns round. */
    if (ball_y < 1) ball_y = 1, speed_y = -speed_y;
    if (ball_y + BALL > HEIGHT) ball_y = HEIGHT - BALL, speed_y = -speed_y;
    centre_x = ball_x + BALL / 2;
    brick = centre_x / BRICK_W;
    /* Only a rising ball can hit a brick, so one on its way down passes the row's lower edge
       without turning again. The index is checked before bricks[] is read. */
    if (speed_y < 0 && ball_y <= BRICK_TOP + BRICK_H && brick >= 0 && brick < BRICKS && bricks[brick]) {
        bricks[brick] = 0;
        speed_y = -speed_y;
    }
}

/* Paints back to front: the floor wipes the last frame, then come bricks, walls, paddle and ball.
   The window is touched only by the final copy, so no half-drawn frame shows. */
static void draw_frame(void)
{
    XRectangle row[BRICKS];
    XSegment walls[3] = {{0, 0, WIDTH - 1, 0}, {0, 0, 0, HEIGHT - 1}, {WIDTH - 1, 0, WIDTH - 1, HEIGHT - 1}};
    int i, n = 0;
    XSetForeground(display, gc, FLOOR);
    XFillRectangle(display, frame, gc, 0, 0, WIDTH, HEIGHT);
    for (i = 0; i < BRICKS; ++i)
        if (bricks[i]) {
            /* Bricks still standing are packed to the front of row, and n counts them. Brick i
               covers columns 20i + 1 to 20i + 18, so brick 3 is 61..78 and column 60 is a gap. */
            row[n].x = (short)(i * BRICK_W + 1);
            row[n].y = BRICK_TOP;
            row[n].width = BRICK_W - 2;
            row[n].height = BRICK_H;
            ++n;
        }
    XSetForeground(display, gc, 0xE04020UL);
    XFillRectangles(display, frame, gc, row, n);
    XSetForeground(display, gc, WALL);
    XDrawSegments(display, frame, gc, walls, 3);
    XSetForeground(display, gc, PADDLE_COLOUR);
    XFillRectangle(display, frame, gc, paddle_x, PADDLE_Y, PADDLE_W, 4);
    XSetForeground(display, gc, BALL_COLOUR);
    /* X angles are in 64ths of a degree, so this is the full circle. */
    XFillArc(display, frame, gc, ball_x, ball_y, BALL, BALL, 0, 360 * 64);
    XCopyArea(display, frame, window, copy_gc, 0, 0, WIDTH, HEIGHT, 0, 0);
}

/* One pass of the loop: input, a step, a frame. Returns 1 to quit. */
static int tick(void)
{
    XEvent event;
    /* Takes all queued key events before the step, so a key acts on this very frame; the call
       returns False at once when none is left. */
    while (XCheckWindowEvent(display, window, KeyPressMask | KeyReleaseMask, &event)) {
        /* Index 0 is the unshifted keysym, so q also quits with Shift held. */
        KeySym key = XLookupKeysym(&event.xkey, 0);
        int pressed = event.type == KeyPress;
        if (key == XK_q && pressed)
            return 1;
        /* The speed lasts from press to release, so holding a key needs no repeated presses. */
        if (key == XK_Left)
            paddle_speed = pressed ? -4 : 0;
        if (key == XK_Right)
            paddle_speed = pressed ? 4 : 0;
    }
    /* No event mask selects ClientMessage, so the key loop above can't return it and it has to be
       fetched by type. */
    if (XCheckTypedWindowEvent(display, window, ClientMessage, &event) &&
        (Atom)event.xclient.data.l[0] == wm_delete)
        return 1;
    step();
    draw_frame();
    return 0;
}

/* Sends a made-up key event through the server to the game's own window. The keycode is looked up
   from the keysym, so tick can turn it back into the same key. Callers sync afterwards to have it
   queued before the next tick. */
static void send_key(int type, KeySym keysym)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xkey.type = type;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.keycode = XKeysymToKeycode(display, keysym);
    event.xkey.same_screen = True;
    XSendEvent(display, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

/* Plays 25 frames (5 + 5 + 15) from the starting values, then compares state, pixels and events
   with results worked out by hand. It must run before any other tick, and a change to speeds or
   sizes changes the expected numbers. */
static void self_test(void)
{
    XEvent event;
    XImage *image;
    int i, no_expose = 0, right_codes = 0;
    char what[120];

    for (i = 0; i < 5; ++i)
        tick();
    /* Waits until the server has handled the copies, so their events are in the queue before they
       are counted. */
    XSync(display, False);
    while (XCheckTypedWindowEvent(display, window, NoExpose, &event)) {
        ++no_expose;
        if (event.xnoexpose.major_code == X_CopyArea && event.xnoexpose.minor_code == 0 &&
            event.xnoexpose.drawable == window)
            ++right_codes;
    }
    check_long(no_expose, 5, "NoExpose events for five copies from the pixmap");
    check_long(right_codes, 5, "NoExpose events naming the window and CopyArea");
    XSetGraphicsExposures(display, copy_gc, False);

    /* Right held for five frames, then let go for five. */
    send_key(KeyPress, XK_Right);
    XSync(display, False);
    for (i = 0; i < 5; ++i)
        tick();
    send_key(KeyRelease, XK_Right);
    XSync(display, False);
    for (i = 0; i < 15; ++i)
        tick();
    XSync(display, False);
    check_true(!XCheckTypedWindowEvent(display, window, NoExpose, &event), "no NoExpose once they are off");
    /* 60 + 5 * 4 = 80; the release stops the paddle there for the last 15 frames. */
    check_long(paddle_x, 80, "the paddle after five frames of Right");
    /* 25 frames: up 3 a frame from 60 reaches the bricks' bottom (18) at
     * frame 14 and comes back down 3 a frame. */
    check_long(bricks[4], 0, "the brick above the ball is gone");
    check_long(bricks[3], 1, "the brick beside it stays");
    check_long(ball_y, 18 + 3 * (25 - 14), "the ball's height after 25 frames");

    /* Reads the window rather than the pixmap, so the checks cover the copy too. */
    image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (!image) {
        check_true(0, "XGetImage of the game");
        return;
    }
    snprintf(what, sizeof what, "the ball's middle at (%d, %d)", ball_x + 3, ball_y + 3);
    check_pixel(image, ball_x + 3, ball_y + 3, BALL_COLOUR, what);
    check_pixel(image, ball_x, ball_y, FLOOR, "the corner of the ball's box, outside the disc");
    check_pixel(image, ball_x + 3, ball_y + BALL + 1, FLOOR, "below the ball");
    /* The paddle now covers columns 80..119 and rows 110..113; the checks take both end columns
       and the first pixel beyond each. */
    check_pixel(image, 80, PADDLE_Y + 1, PADDLE_COLOUR, "the paddle's left end");
    check_pixel(image, 119, PADDLE_Y + 3, PADDLE_COLOUR, "the paddle's right end");
    check_pixel(image, 79, PADDLE_Y + 1, FLOOR, "left of the paddle");
    check_pixel(image, 120, PADDLE_Y + 1, FLOOR, "right of the paddle");
    check_pixel(image, 4 * BRICK_W + 5, BRICK_TOP + 2, FLOOR, "where the gone brick was");
    check_pixel(image, 3 * BRICK_W + 5, BRICK_TOP + 2, 0xE04020UL, "the brick beside it");
    check_pixel(image, 3 * BRICK_W, BRICK_TOP + 2, FLOOR, "the gap between bricks");
    check_pixel(image, 0, 60, WALL, "the left wall");
    check_pixel(image, WIDTH - 1, 60, WALL, "the right wall");
    check_pixel(image, 60, 0, WALL, "the top wall");
    dump_area(image);
    XDestroyImage(image);

    /* A snapshot taken from 5 pixels left of the window: the part of the
     * source outside it cannot be copied, so the snapshot pixmap gets a
     * GraphicsExpose for it. */
    {
        Pixmap snapshot = XCreatePixmap(display, window, 20, 20, (unsigned)DefaultDepth(display, DefaultScreen(display)));
        int count = 0;
        /* Exposures were turned off above, and without them this copy would report nothing. */
        XSetGraphicsExposures(display, copy_gc, True);
        /* Source columns -5..-1 lie outside the window, which leaves columns 0..4 of the snapshot
           uncopied over all 20 rows: the 5 x 20 rectangle expected below. */
        XCopyArea(display, window, snapshot, copy_gc, -5, 50, 20, 20, 0, 0);
        XSync(display, False);
        /* The event names the pixmap as its drawable, so it is looked for by type alone and not by
           window. */
        while (XCheckTypedEvent(display, GraphicsExpose, &event)) {
            ++count;
            check_long((long)event.xgraphicsexpose.drawable, (long)snapshot, "the GraphicsExpose's drawable");
            check_long(event.xgraphicsexpose.x, 0, "the GraphicsExpose's x");
            check_long(event.xgraphicsexpose.y, 0, "the GraphicsExpose's y");
            check_long(event.xgraphicsexpose.width, 5, "the GraphicsExpose's width");
            check_long(event.xgraphicsexpose.height, 20, "the GraphicsExpose's height");
            check_long(event.xgraphicsexpose.major_code, X_CopyArea, "the GraphicsExpose's major code");
        }
        check_long(count, 1, "GraphicsExpose events for the snapshot");
        /* A copy reports either the areas it missed or a single NoExpose, not both. */
        check_true(!XCheckTypedEvent(display, NoExpose, &event), "no NoExpose with the GraphicsExpose");
        XFreePixmap(display, snapshot);
    }
}

int main(void)
{
    XEvent event;
    int screen, i, done = 0;
    /* 20 ms between passes, so at most about 50 frames a second. */
    struct timespec pause = {0, 20 * 1000 * 1000};

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "breakout: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    for (i = 0; i < BRICKS; ++i)
        bricks[i] = 1;
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 1,
                                 BlackPixel(display, screen), FLOOR);
    XStoreName(display, window, "breakout");
    XSelectInput(display, window, ExposureMask | KeyPressMask | KeyReleaseMask);
    wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    /* Asks the window manager to send a message when the close box is used, which tick looks for. */
    XSetWMProtocols(display, window, &wm_delete, 1);
    frame = XCreatePixmap(display, window, WIDTH, HEIGHT, (unsigned)DefaultDepth(display, screen));
    gc = XCreateGC(display, frame, 0, NULL);
    copy_gc = XCreateGC(display, window, 0, NULL);
    XMapWindow(display, window);
    /* Blocks until the window is first exposed, since anything drawn before that would be lost.
       Later exposures need no handler, as each new frame covers the whole window. */
    XWindowEvent(display, window, ExposureMask, &event);
    if (selftest_on()) {
        self_test();
        done = 1;
    }
    while (!done) {
        done = tick();
        /* Sends the buffered drawing requests before the sleep, so the frame isn't held back until
           the next pass. */
        XFlush(display);
        nanosleep(&pause, NULL);
    }
    XFreePixmap(display, frame);
    XFreeGC(display, gc);
    XFreeGC(display, copy_gc);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("breakout_double_buffer");
}
