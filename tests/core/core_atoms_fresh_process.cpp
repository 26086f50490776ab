// Atom numbers count from 100 in a fresh process, in the order names are
// first interned, and keep their numbers across a close and a reopen. The
// whole course runs as one test because the counter is process-wide.
#include "test_window.h"

#include <X11/Xatom.h>

#include <cstdlib>

using namespace testing_window;

namespace {

std::string NameOf(Atom atom) {
    char *name = XGetAtomName(nullptr, atom);
    if (!name) return "(NULL)";
    std::string copy = name;
    XFree(name);
    return copy;
}

TEST(FreshProcess, AtomsCountFromOneHundred) {
    Display *display = XOpenDisplay(nullptr);
    EXPECT_EQ(XInternAtom(display, "WM_PROTOCOLS", True), 0u) << "nothing is predefined";
    EXPECT_EQ(XInternAtom(display, "WM_DELETE_WINDOW", True), 0u);
    EXPECT_EQ(XInternAtom(display, nullptr, False), 0u) << "a NULL name creates nothing";
    // The protocol's predefined atoms are named, and their names intern to
    // their numbers, made or only looked up, without moving the counter.
    const struct {
        const char *name;
        Atom atom;
    } predefined[] = {{"PRIMARY", XA_PRIMARY},         {"SECONDARY", XA_SECONDARY},
                      {"STRING", XA_STRING},           {"CARDINAL", XA_CARDINAL},
                      {"WM_NAME", XA_WM_NAME},         {"RESOURCE_MANAGER", XA_RESOURCE_MANAGER},
                      {"CUT_BUFFER7", XA_CUT_BUFFER7}, {"WM_TRANSIENT_FOR", XA_WM_TRANSIENT_FOR}};
    for (const auto &c : predefined) {
        EXPECT_EQ(XInternAtom(display, c.name, True), c.atom) << c.name << " only_if_exists True";
        EXPECT_EQ(XInternAtom(display, c.name, False), c.atom) << c.name << " only_if_exists False";
    }
    for (Atom atom = 1; atom <= 68; ++atom)
        EXPECT_EQ(XInternAtom(display, NameOf(atom).c_str(), True), atom) << NameOf(atom);
    EXPECT_EQ(XInternAtom(display, "string", True), 0u) << "predefined names are case-sensitive";
    EXPECT_EQ(NameOf(1), "PRIMARY");
    EXPECT_EQ(NameOf(31), "STRING");
    EXPECT_EQ(NameOf(68), "WM_TRANSIENT_FOR");
    EXPECT_EQ(NameOf(69), "(NULL)") << "past the predefined atoms";
    EXPECT_EQ(XGetAtomName(display, 100), nullptr);

    // The demo's course: the program interns the delete protocol, the window
    // procedure interns WM_PROTOCOLS at the first close request.
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    EXPECT_EQ(delete_window, 100u) << "the first atom";
    Window w = XCreateSimpleWindow(display, 1, 0, 0, 80, 60, 0, 0, 0);
    ASSERT_NE(w, 0u);
    XSetWMProtocols(display, w, const_cast<Atom *>(&delete_window), 1);
    SendMessageW(WindowHandle(w), WM_CLOSE, 0, 0);
    std::vector<XEvent> messages = OfTypes(CollectCount(display, ClientMessage, 1), {ClientMessage});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].xclient.message_type, 101u) << "WM_PROTOCOLS comes second";
    EXPECT_EQ(messages[0].xclient.data.l[0], 100);

    EXPECT_EQ(XInternAtom(display, "PELLMARK_THIRD", False), 102u);
    EXPECT_EQ(XInternAtom(display, "WM_DELETE_WINDOW", False), 100u) << "interning again";
    EXPECT_EQ(XInternAtom(display, "PELLMARK_UNSEEN", True), 0u) << "only_if_exists creates nothing";
    EXPECT_EQ(XInternAtom(display, "wm_protocols", False), 103u)
        << "names are case-sensitive, and the refused lookups did not move the counter";
    EXPECT_EQ(XInternAtom(display, "", False), 104u) << "the empty name is an ordinary name";
    EXPECT_EQ(XInternAtom(display, nullptr, True), 104u) << "a NULL name is looked up as empty";
    EXPECT_EQ(XInternAtom(display, nullptr, False), 104u);
    EXPECT_EQ(XInternAtom(display, "Caf\xC3\xA9\xFF", False), 105u) << "any bytes make a name";

    EXPECT_EQ(NameOf(100), "WM_DELETE_WINDOW");
    EXPECT_EQ(NameOf(101), "WM_PROTOCOLS");
    EXPECT_EQ(NameOf(103), "wm_protocols");
    EXPECT_EQ(NameOf(104), "");
    EXPECT_EQ(NameOf(105), "Caf\xC3\xA9\xFF");
    EXPECT_EQ(NameOf(106), "(NULL)");
    EXPECT_EQ(NameOf(0), "(NULL)");

    XCloseDisplay(display);
    EXPECT_EQ(XInternAtom(nullptr, "WM_PROTOCOLS", True), 101u) << "atoms outlive the display";
    display = XOpenDisplay(nullptr);
    EXPECT_EQ(XInternAtom(display, "WM_DELETE_WINDOW", True), 100u);
    EXPECT_EQ(XInternAtom(display, "PELLMARK_AFTER_REOPEN", False), 106u) << "the counter survives too";
    EXPECT_EQ(NameOf(102), "PELLMARK_THIRD");
    XCloseDisplay(display);
}

}  // namespace
