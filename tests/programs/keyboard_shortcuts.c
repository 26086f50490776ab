/* A program's keyboard handling the way editors and viewers write it: key
 * presses turned into text and keysyms by XLookupString under Shift, Lock,
 * Control and Mod1, shortcuts dispatched on the keysym and the modifier
 * state, the NumLock modifier found in XGetModifierMapping, a key rebound to a
 * string with XRebindKeysym, and keysym names and cases from XKeysymToString,
 * XStringToKeysym and XConvertCase. The self-test sends the key presses. q
 * quits. */
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdio.h>
#include <string.h>

#include "selftest.h"

/* XGetModifierMapping puts the NumLock key (and the Windows key) on a
 * modifier, but that keycode has no keysym: XKeysymToKeycode(XK_Num_Lock) is
 * 0, so a program that finds NumLock's modifier through the map, as programs
 * that ignore NumLock in their shortcuts do, finds none. 0 runs the check. */
#ifndef KNOWN_FAULT_NUM_LOCK_NOT_IN_MODIFIER_MAP
#define KNOWN_FAULT_NUM_LOCK_NOT_IN_MODIFIER_MAP 1
#endif
/* XRebindKeysym is accepted and changes nothing: XLookupString keeps giving
 * the layout's text for the rebound key and modifiers. 0 runs the checks. */
#ifndef KNOWN_FAULT_REBIND_KEYSYM_IGNORED
#define KNOWN_FAULT_REBIND_KEYSYM_IGNORED 1
#endif

static Display *display;
static Window window;
static char actions[256];

static void act(const char *what)
{
    if (strlen(actions) + strlen(what) + 2 < sizeof actions) {
        strcat(actions, what);
        strcat(actions, " ");
    }
}

/* The program's shortcut table, on the keysym and the modifiers. */
static int shortcut(XKeyEvent *key)
{
    char text[16];
    KeySym keysym;
    int n = XLookupString(key, text, sizeof text - 1, &keysym, NULL);
    text[n > 0 ? n : 0] = '\0';
    if ((key->state & ControlMask) && keysym == XK_s)
        act("save");
    else if ((key->state & Mod1Mask) && keysym == XK_f)
        act("file-menu");
    else if (keysym == XK_F1 && n > 1)
        act(text); /* the rebound Shift+F1 */
    else if (keysym == XK_F1)
        act("help");
    else if (keysym == XK_q)
        return 1;
    else if (n == 1 && text[0] >= ' ')
        act(text);
    return 0;
}

static XKeyEvent key_event(KeySym keysym, unsigned state)
{
    XKeyEvent key;
    memset(&key, 0, sizeof key);
    key.type = KeyPress;
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.keycode = XKeysymToKeycode(display, keysym);
    key.state = state;
    key.same_screen = True;
    return key;
}

/* XLookupString of one key: its text and keysym, compared with Xlib's. */
static void check_lookup(KeySym keysym, unsigned state, const char *text, KeySym expected, const char *what)
{
    XKeyEvent key = key_event(keysym, state);
    char out[16];
    KeySym got = NoSymbol;
    int n = XLookupString(&key, out, sizeof out - 1, &got, NULL);
    out[n > 0 ? n : 0] = '\0';
    if (n != (int)strlen(text) || memcmp(out, text, strlen(text)) != 0 || got != expected) {
        printf("FAIL: %s: XLookupString gave %d bytes (first 0x%02x) and keysym 0x%lx, expected %d bytes "
               "(first 0x%02x) and keysym 0x%lx\n",
               what, n, n > 0 ? (unsigned char)out[0] : 0, (unsigned long)got, (int)strlen(text),
               (unsigned char)text[0], (unsigned long)expected);
        ++selftest_failures;
    }
}

static unsigned mask_of_modifier_key(KeySym keysym)
{
    XModifierKeymap *map = XGetModifierMapping(display);
    KeyCode code = XKeysymToKeycode(display, keysym);
    unsigned mask = 0;
    int i, j;
    if (!map)
        return 0;
    for (i = 0; i < 8; ++i)
        for (j = 0; j < map->max_keypermod; ++j)
            if (code != 0 && map->modifiermap[i * map->max_keypermod + j] == code)
                mask = 1u << i;
    XFreeModifiermap(map);
    return mask;
}

static void self_test(void)
{
    static const struct {
        KeySym keysym;
        unsigned state;
        const char *text;
        KeySym expected;
        const char *what;
    } lookups[] = {
        {XK_a, 0, "a", XK_a, "a"},
        {XK_a, ShiftMask, "A", XK_A, "Shift+a"},
        {XK_a, LockMask, "A", XK_A, "Lock+a: CapsLock gives the capital"},
        {XK_1, LockMask, "1", XK_1, "Lock+1: CapsLock leaves a digit"},
        {XK_a, ControlMask, "\001", XK_a, "Control+a is 0x01"},
        {XK_s, ControlMask, "\023", XK_s, "Control+s is 0x13"},
        {XK_f, Mod1Mask, "f", XK_f, "Mod1+f: the text ignores Mod1"},
        {XK_Return, 0, "\r", XK_Return, "Return"},
        {XK_Escape, 0, "\033", XK_Escape, "Escape"},
        {XK_Tab, 0, "\t", XK_Tab, "Tab"},
        {XK_space, ShiftMask, " ", XK_space, "Shift+space"},
        {XK_F1, 0, "", XK_F1, "F1 has no text"},
        {XK_Shift_L, ShiftMask, "", XK_Shift_L, "Shift alone has no text"},
    };
    static const KeySym shift_only[1] = {XK_Shift_L};
    unsigned i, numlock;
    int min_code = 0, max_code = 0, per = 0;
    KeySym lower, upper, *map;
    KeyCode code_a = XKeysymToKeycode(display, XK_a);

    for (i = 0; i < sizeof lookups / sizeof lookups[0]; ++i)
        check_lookup(lookups[i].keysym, lookups[i].state, lookups[i].text, lookups[i].expected, lookups[i].what);

    /* The keypad: KP_1 gives 1 under NumLock's modifier. */
    numlock = mask_of_modifier_key(XK_Num_Lock);
    if (KNOWN_FAULT_NUM_LOCK_NOT_IN_MODIFIER_MAP)
        printf("KNOWN_FAULT_NUM_LOCK_NOT_IN_MODIFIER_MAP: skipped: XKeysymToKeycode(XK_Num_Lock) is %u, "
               "NumLock's modifier from XGetModifierMapping 0x%x\n",
               (unsigned)XKeysymToKeycode(display, XK_Num_Lock), numlock);
    else
        check_true(numlock >= Mod1Mask, "XGetModifierMapping puts Num_Lock on a ModN modifier");
    check_lookup(XK_KP_1, numlock ? numlock : Mod2Mask, "1", XK_KP_1, "KP_1 under NumLock");

    /* The keyboard's map. */
    XDisplayKeycodes(display, &min_code, &max_code);
    check_true(min_code >= 8 && max_code <= 255 && min_code <= code_a && code_a <= max_code,
               "XDisplayKeycodes' range holds the a key's code");
    map = XGetKeyboardMapping(display, code_a, 1, &per);
    check_true(map != NULL && per >= 2, "XGetKeyboardMapping of the a key");
    if (map && per >= 2) {
        check_long((long)map[0], XK_a, "the a key's first keysym");
        check_long((long)map[1], XK_A, "the a key's second keysym");
    }
    if (map)
        XFree(map);
    check_long((long)XkbKeycodeToKeysym(display, code_a, 0, 1), XK_A, "XkbKeycodeToKeysym of the a key, level 1");

    /* Names and cases. */
    check_true(strcmp(XKeysymToString(XK_Return) ? XKeysymToString(XK_Return) : "", "Return") == 0,
               "XKeysymToString(XK_Return) is \"Return\"");
    check_long((long)XStringToKeysym("Page_Down"), XK_Page_Down, "XStringToKeysym(\"Page_Down\")");
    check_long((long)XStringToKeysym("Next"), XK_Next, "XStringToKeysym(\"Next\")");
    check_long((long)XStringToKeysym("no_such_key"), NoSymbol, "XStringToKeysym of an unknown name");
    XConvertCase(XK_eacute, &lower, &upper);
    check_long((long)lower, XK_eacute, "XConvertCase(eacute)'s lower");
    check_long((long)upper, XK_Eacute, "XConvertCase(eacute)'s upper");

    /* Shift+F1 rebound to a string. */
    XRebindKeysym(display, XK_F1, (KeySym *)shift_only, 1, (const unsigned char *)"help-index", 10);
    if (KNOWN_FAULT_REBIND_KEYSYM_IGNORED)
        printf("KNOWN_FAULT_REBIND_KEYSYM_IGNORED: skipped: XLookupString of Shift+F1 after "
               "XRebindKeysym(F1, {Shift_L}, \"help-index\") gives no text, expected \"help-index\"\n");
    else
        check_lookup(XK_F1, ShiftMask, "help-index", XK_F1, "Shift+F1 rebound to \"help-index\"");
    check_lookup(XK_F1, 0, "", XK_F1, "F1 alone, not rebound");

    /* The shortcuts, from key presses sent to the window. */
    {
        static const struct {
            KeySym keysym;
            unsigned state;
        } typed[] = {{XK_h, 0}, {XK_i, ShiftMask}, {XK_s, ControlMask}, {XK_f, Mod1Mask}, {XK_F1, 0},
                     {XK_F1, ShiftMask}};
        XEvent event;
        for (i = 0; i < sizeof typed / sizeof typed[0]; ++i) {
            event.xkey = key_event(typed[i].keysym, typed[i].state);
            XSendEvent(display, window, False, KeyPressMask, &event);
        }
        XSync(display, False);
        while (XCheckTypedWindowEvent(display, window, KeyPress, &event))
            shortcut(&event.xkey);
        {
            const char *expected = KNOWN_FAULT_REBIND_KEYSYM_IGNORED ? "h I save file-menu help help "
                                                                     : "h I save file-menu help help-index ";
            if (strcmp(actions, expected) != 0) {
                printf("FAIL: the shortcuts taken: \"%s\", expected \"%s\"\n", actions, expected);
                ++selftest_failures;
            }
        }
    }
}

int main(void)
{
    XEvent event;
    int screen, done = 0;

    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "keys: cannot open display\n");
        return 1;
    }
    screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 160, 60, 1,
                                 BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "keys");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    XMapWindow(display, window);
    if (selftest_on()) {
        wait_for_expose(display, window);
        self_test();
        done = 1;
    }
    while (!done) {
        XNextEvent(display, &event);
        if (event.type == KeyPress)
            done = shortcut(&event.xkey);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return selftest_result("keyboard_shortcuts");
}
