// Selections between the program's windows, in ICCCM's order of events, and
// CLIPBOARD against the platform clipboard in both directions.
#include "test_window.h"

#include <X11/Xatom.h>

#include <string>
#include <vector>

using namespace testing_window;

namespace {

// The tests play both sides of a transfer, since owner and requestor are windows of the same
// program. Next fetches the event a side waits for, Answer and Refuse are the owner's replies, and
// Text is the requestor's read. The two platform functions stand in for another application using
// the clipboard.
class Selections : public WindowTest {
protected:
    // False as the last argument creates the atom when it does not exist yet, so a test need not
    // care whether the layer has already used the name.
    Atom AtomOf(const char *name) { return XInternAtom(display, name, False); }

    // The next event of that type, or one with type 0 when none came.
    XEvent Next(int type) {
        // No X event has type 0, so callers can test `type` both for the event they want and for
        // the absence of one.
        std::vector<XEvent> events = OfTypes(CollectCount(display, type, 1, 500), {type});
        XEvent none{};
        return events.empty() ? none : events[0];
    }

    std::string Text(Window w, Atom property, Atom *type = nullptr) {
        Atom actual = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        // The length is counted in units of four bytes, so up to 4 MiB are read in one call. True
        // deletes the property once it has been read to its end, so a later transfer into the same
        // property cannot be mistaken for this one.
        XGetWindowProperty(display, w, property, 0, 1 << 20, True, AnyPropertyType, &actual, &format,
                           &items, &after, &data);
        if (type) *type = actual;
        // Only 8-bit data is taken as text. `items` then counts bytes, so the text may contain
        // zeros. A missing property or another format gives an empty string.
        std::string text = data && format == 8 ? std::string(reinterpret_cast<char *>(data), items) : "";
        XFree(data);
        return text;
    }

    // What an owner does with a request: the text in the requestor's
    // property, then SelectionNotify to the requestor.
    void Answer(const XSelectionRequestEvent &request, const std::string &text, Atom type) {
        // The property has to be written before the notification goes out, because the requestor
        // reads it as soon as it is told. The length leaves out the terminating zero, which is not
        // part of the selection's text.
        XChangeProperty(display, request.requestor, request.property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text.data()), int(text.size()));
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        // Selection, target and time are copied from the request, so the requestor can tell which
        // of its conversions this answers.
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.property = request.property;
        notify.xselection.time = request.time;
        // With an empty event mask the event goes to the client that created the window, whatever
        // that client has selected. SelectionNotify has no mask of its own to select.
        XSendEvent(display, request.requestor, False, NoEventMask, &notify);
    }

    void Refuse(const XSelectionRequestEvent &request) {
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        // None as the property is how a refusal is expressed. Nothing is written to the requestor,
        // and it must not look for data.
        notify.xselection.property = None;
        XSendEvent(display, request.requestor, False, NoEventMask, &notify);
    }

    // Opening the clipboard without a window and then emptying it leaves it with no owner window,
    // so the text looks as if it came from outside the program. A failed ASSERT returns from this
    // helper only, not from the test that called it.
    static void SetPlatformText(const wchar_t *text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // CF_UNICODETEXT must end in a zero character, so that is counted too: "old" takes 4
        // characters, or 8 bytes.
        const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        // SetClipboardData requires memory allocated as moveable. Once it accepts the block the
        // system owns it, which is why the block is not freed here.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(block), text, bytes);
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }

    static std::wstring PlatformText() {
        std::wstring text;
        if (!OpenClipboard(nullptr)) return L"(cannot open)";
        // If the owner has only promised the format, this call makes Windows ask it for the data,
        // so reading the text also exercises the layer's rendering. The handle stays the
        // clipboard's: the text is copied before closing, and the handle is not freed.
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        if (data) {
            text = static_cast<const wchar_t *>(GlobalLock(data));
            GlobalUnlock(data);
        } else {
            text = L"(no text)";
        }
        CloseClipboard();
        return text;
    }
};

// Follows one selection through its life: no owner, an owner that answers, a move to another
// window, release, and the destruction of the owner.
TEST_F(Selections, PassBetweenTheProgramsWindowsInIcccmOrder) {
    Window owner = MakeWindow(NoEventMask, 100, 80, 40, 40);
    Window requestor = MakeWindow(NoEventMask, 100, 80, 200, 40);
    const Atom primary = XA_PRIMARY, utf8 = AtomOf("UTF8_STRING"), into = AtomOf("PELLMARK_PASTE");

    XEvent none = Next(SelectionNotify);
    EXPECT_EQ(none.type, 0);
    // The call returns 1 although nobody owns the selection. The failure is reported by the event,
    // through its property of None.
    EXPECT_EQ(XConvertSelection(display, primary, utf8, into, requestor, 1234), 1);
    XEvent refused = Next(SelectionNotify);
    ASSERT_EQ(refused.type, SelectionNotify) << "no owner: answered at once";
    EXPECT_EQ(refused.xselection.property, Atom(None));
    EXPECT_EQ(refused.xselection.requestor, requestor);

    EXPECT_EQ(XSetSelectionOwner(display, primary, owner, CurrentTime), 1);
    EXPECT_EQ(XGetSelectionOwner(display, primary), owner);
    EXPECT_EQ(XConvertSelection(display, primary, utf8, into, requestor, 1234), 1);
    // The request must repeat every argument of the conversion, the time 1234 included, because
    // Answer builds its reply from these fields.
    XEvent request = Next(SelectionRequest);
    ASSERT_EQ(request.type, SelectionRequest);
    EXPECT_EQ(request.xselectionrequest.owner, owner);
    EXPECT_EQ(request.xselectionrequest.requestor, requestor);
    EXPECT_EQ(request.xselectionrequest.selection, primary);
    EXPECT_EQ(request.xselectionrequest.target, utf8);
    EXPECT_EQ(request.xselectionrequest.property, into);
    EXPECT_EQ(request.xselectionrequest.time, 1234u);
    Answer(request.xselectionrequest, "shared text", utf8);
    XEvent notify = Next(SelectionNotify);
    ASSERT_EQ(notify.type, SelectionNotify);
    // The flag is set on events that came through XSendEvent, so this is the owner's own reply and
    // not a notification made by the layer.
    EXPECT_EQ(notify.xselection.send_event, True);
    EXPECT_EQ(notify.xselection.property, into);
    Atom type = None;
    EXPECT_EQ(Text(requestor, into, &type), "shared text");
    EXPECT_EQ(type, utf8);

    // One program is one client: moving the selection between its windows
    // clears nothing; giving it up clears the owner.
    EXPECT_EQ(XSetSelectionOwner(display, primary, requestor, CurrentTime), 1);
    EXPECT_EQ(Next(SelectionClear).type, 0);
    EXPECT_EQ(XGetSelectionOwner(display, primary), requestor);
    EXPECT_EQ(XSetSelectionOwner(display, primary, None, 99), 1);
    XEvent clear = Next(SelectionClear);
    ASSERT_EQ(clear.type, SelectionClear);
    // The event names the window that held the selection last, which is `requestor` after the
    // move, not the first owner.
    EXPECT_EQ(clear.xselectionclear.window, requestor);
    EXPECT_EQ(clear.xselectionclear.selection, primary);
    EXPECT_EQ(XGetSelectionOwner(display, primary), Window(None));

    // Bad arguments, and a destroyed owner owns nothing.
    EXPECT_EQ(XSetSelectionOwner(display, primary, 4444, CurrentTime), 0);
    EXPECT_EQ(XConvertSelection(display, primary, utf8, into, 4444, CurrentTime), 0);
    XSetSelectionOwner(display, primary, owner, CurrentTime);
    XDestroyWindow(display, owner);
    EXPECT_EQ(XGetSelectionOwner(display, primary), Window(None));
}

TEST_F(Selections, ClipboardOfAnotherApplicationIsAnsweredFromItsText) {
    Window w = MakeWindow(NoEventMask);
    SetPlatformText(L"line one\r\nline two \x00E9\x20AC");
    const Atom clipboard = AtomOf("CLIPBOARD"), utf8 = AtomOf("UTF8_STRING"), into = AtomOf("PELLMARK_PASTE");
    EXPECT_EQ(XGetSelectionOwner(display, clipboard), Window(1)) << "the root stands for the other application";
    // `target` is the form asked for and `type` the one the property must then have. They differ
    // for TEXT, which leaves the choice of encoding to the owner, here UTF8_STRING.
    struct Case {
        const char *target;
        const char *type;
        std::string text;
    };
    // Line ends change from CR LF to LF in every form. STRING is Latin-1: é is the single byte E9,
    // but the euro sign has no code there and becomes "?". In UTF-8 they take two and three bytes.
    const Case cases[] = {
        {"UTF8_STRING", "UTF8_STRING", "line one\nline two \xC3\xA9\xE2\x82\xAC"},
        {"STRING", "STRING", "line one\nline two \xE9?"},
        {"TEXT", "UTF8_STRING", "line one\nline two \xC3\xA9\xE2\x82\xAC"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(XConvertSelection(display, clipboard, AtomOf(c.target), into, w, CurrentTime), 1);
        XEvent notify = Next(SelectionNotify);
        ASSERT_EQ(notify.type, SelectionNotify) << c.target;
        EXPECT_EQ(notify.xselection.property, into) << c.target;
        EXPECT_EQ(notify.xselection.target, AtomOf(c.target)) << c.target;
        Atom type = None;
        // Text deletes the property as it reads, so each round finds only what its own conversion
        // wrote.
        EXPECT_EQ(Text(w, into, &type), c.text) << c.target;
        EXPECT_EQ(type, AtomOf(c.type)) << c.target;
    }
    EXPECT_EQ(XConvertSelection(display, clipboard, AtomOf("TARGETS"), into, w, CurrentTime), 1);
    ASSERT_EQ(Next(SelectionNotify).xselection.property, into);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    XGetWindowProperty(display, w, into, 0, 100, True, XA_ATOM, &type, &format, &items, &after, &data);
    ASSERT_NE(data, nullptr);
    // Xlib hands out items of format 32 as an array of longs, so `items` counts longs here and not
    // bytes.
    std::vector<Atom> targets(reinterpret_cast<long *>(data), reinterpret_cast<long *>(data) + items);
    XFree(data);
    // Looks only for the targets that must be present, so a layer that offers more still passes.
    for (const char *name : {"TARGETS", "UTF8_STRING", "STRING"})
        EXPECT_NE(std::find(targets.begin(), targets.end(), AtomOf(name)), targets.end()) << name;
    EXPECT_EQ(XConvertSelection(display, clipboard, AtomOf("image/png"), into, w, CurrentTime), 1);
    EXPECT_EQ(Next(SelectionNotify).xselection.property, Atom(None)) << "a target text cannot give";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // The same call gave Window(1) while there was text. With the clipboard empty no owner is
    // reported, and a conversion tried anyway is refused through the event.
    EXPECT_EQ(XGetSelectionOwner(display, clipboard), Window(None)) << "nothing to paste";
    EXPECT_EQ(XConvertSelection(display, clipboard, utf8, into, w, CurrentTime), 1);
    EXPECT_EQ(Next(SelectionNotify).xselection.property, Atom(None));
}

// The reverse direction: the program owns CLIPBOARD and Windows programs must be able to read it.
// The layer acts as a requestor on the root window, fetches the text from the owner, and passes it
// on to the platform clipboard.
TEST_F(Selections, ClipboardOwnedByTheProgramIsThePlatformClipboard) {
    Window w = MakeWindow(NoEventMask);
    HWND hwnd = WindowHandle(w);
    // Known text from before, so a read that still gave "old" would show that taking ownership had
    // not replaced it.
    SetPlatformText(L"old");
    const Atom clipboard = AtomOf("CLIPBOARD"), utf8 = AtomOf("UTF8_STRING");
    ASSERT_EQ(XSetSelectionOwner(display, clipboard, w, CurrentTime), 1);
    EXPECT_EQ(GetClipboardOwner(), hwnd) << "the program's window holds the platform clipboard";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "offered at once";
    XEvent request = Next(SelectionRequest);
    ASSERT_EQ(request.type, SelectionRequest) << "the layer asks the owner for the text";
    EXPECT_EQ(request.xselectionrequest.requestor, Window(1));
    EXPECT_EQ(request.xselectionrequest.target, utf8);
    // The format is already announced but its data is not there yet. GetClipboardData then returns
    // null, which PlatformText reports as "(no text)".
    EXPECT_EQ(PlatformText(), L"(no text)") << "nothing to render before the owner answers";
    Answer(request.xselectionrequest, "copied\ntext \xE2\x82\xAC", utf8);
    // The conversion runs the other way now: LF becomes CR LF, and the three UTF-8 bytes become
    // the one character U+20AC.
    EXPECT_EQ(PlatformText(), L"copied\r\ntext \x20AC");
    int count = 0;
    // The layer's request named the root as requestor, so Answer wrote its text into a property
    // there. That property must be gone, or each copy would leave one behind.
    Atom *left = XListProperties(display, 1, &count);
    for (int i = 0; i < count; ++i) EXPECT_NE(left[i], request.xselectionrequest.property) << "read and deleted";
    XFree(left);

    // An owner that refuses UTF8_STRING is asked for STRING.
    ASSERT_EQ(XSetSelectionOwner(display, clipboard, w, CurrentTime), 1);
    // Taking the selection again, even with the same window, starts a new request, so the refusal
    // below is tested from a fresh start.
    request = Next(SelectionRequest);
    ASSERT_EQ(request.type, SelectionRequest);
    Refuse(request.xselectionrequest);
    request = Next(SelectionRequest);
    ASSERT_EQ(request.type, SelectionRequest);
    EXPECT_EQ(request.xselectionrequest.target, Atom(XA_STRING));
    Answer(request.xselectionrequest, "Caf\xE9", XA_STRING);
    // The byte E9 has to be read as Latin-1, since the owner answered with type STRING. Taken as
    // UTF-8 it would not be a complete character.
    EXPECT_EQ(PlatformText(), L"Caf\x00E9");

    // What the owner gave stays on the clipboard when its window goes.
    Window second = MakeWindow(NoEventMask, 60, 40, 400, 40);
    ASSERT_EQ(XSetSelectionOwner(display, clipboard, second, CurrentTime), 1);
    request = Next(SelectionRequest);
    ASSERT_EQ(request.type, SelectionRequest);
    Answer(request.xselectionrequest, "kept", utf8);
    // No event is read between the answer and this call, so the text must reach the clipboard
    // without any further step from the test.
    XDestroyWindow(display, second);
    EXPECT_EQ(PlatformText(), L"kept");
    EXPECT_EQ(XGetSelectionOwner(display, clipboard), Window(1)) << "the program owns it no more";
    ASSERT_EQ(XSetSelectionOwner(display, clipboard, w, CurrentTime), 1);
    Drain(display, 20);

    // Another application taking the clipboard clears the program's owner.
    SetPlatformText(L"theirs");
    // The text was put there without a window of the program, which takes the platform clipboard
    // away from `w`. The layer must turn that loss into a SelectionClear for the X owner.
    XEvent clear = Next(SelectionClear);
    ASSERT_EQ(clear.type, SelectionClear);
    EXPECT_EQ(clear.xselectionclear.window, w);
    EXPECT_EQ(clear.xselectionclear.selection, clipboard);
    EXPECT_EQ(XGetSelectionOwner(display, clipboard), Window(1)) << "held elsewhere now";
}

}  // namespace
