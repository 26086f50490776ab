// Selections as ICCCM runs them between the program's windows (the owner is
// asked with SelectionRequest, writes the requestor's property and sends it
// SelectionNotify), and CLIPBOARD joined to the platform clipboard both ways.
//
// Windows renders a clipboard format synchronously (WM_RENDERFORMAT), while
// an X owner answers when it next reads its events. So the layer asks the
// owner for the text itself, at XSetSelectionOwner, and puts the answer on
// the platform clipboard when it comes; until then the clipboard offers the
// text by delayed rendering, rendered from the latest answer. Clipboard calls
// can wait for other threads and processes: none is made under the lock.
#include "core/wm_internal.h"

#include <X11/Xatom.h>

#include <atomic>
#include <cstring>
#include <map>
#include <new>

namespace {

struct SelectionOwner {
    Window window = None;
    Time time = 0;
};

// Owned here: the owner of each selection that has one, and the CLIPBOARD
// text last given to the platform. Emptied by XCloseDisplay
// (ReleaseSelectionTable), the one place they are freed.
struct SelectionTables {
    std::map<Atom, SelectionOwner> owners;
    std::wstring clipboard_text;   // what WM_RENDERFORMAT renders
    bool has_clipboard_text = false;
    Atom pending_target = None;    // the layer's own request to the owner, if any
};

SelectionTables &Selections() {
    static SelectionTables tables;
    return tables;
}

// Non-zero while the layer empties the platform clipboard itself: the
// WM_DESTROYCLIPBOARD that sends to a window of the program is not a loss.
std::atomic<int> g_taking_clipboard{0};

Atom ClipboardAtom() { return ExistingAtom("CLIPBOARD"); }
// Where the owner writes its answer to the layer: a property of the root.
Atom AnswerProperty() { return LayerAtom("_PELLMARK_CLIPBOARD_TEXT"); }

Time NowOr(Time time) { return time == CurrentTime ? GetTickCount() : time; }

// The owner of a selection while its window lives; None otherwise.
Window LiveOwner(Atom selection) {
    auto &owners = Selections().owners;
    auto found = owners.find(selection);
    if (found == owners.end()) return None;
    const DrawableRecord *record = LookupLiveWindow(found->second.window);
    return record && record->is_window ? found->second.window : None;
}

void QueueSelectionClear(Window w, Atom selection, Time time) {
    XEvent event{};
    event.type = SelectionClear;
    event.xselectionclear.window = w;
    event.xselectionclear.selection = selection;
    event.xselectionclear.time = time;
    EnqueueEvent(event);
}

void QueueSelectionRequest(Window owner, Window requestor, Atom selection, Atom target,
                           Atom property, Time time) {
    XEvent event{};
    event.type = SelectionRequest;
    event.xselectionrequest.owner = owner;
    event.xselectionrequest.requestor = requestor;
    event.xselectionrequest.selection = selection;
    event.xselectionrequest.target = target;
    event.xselectionrequest.property = property;
    event.xselectionrequest.time = time;
    EnqueueEvent(event);
}

void QueueSelectionNotify(Window requestor, Atom selection, Atom target, Atom property, Time time) {
    XEvent event{};
    event.type = SelectionNotify;
    event.xselection.requestor = requestor;
    event.xselection.selection = selection;
    event.xselection.target = target;
    event.xselection.property = property;
    event.xselection.time = time;
    EnqueueEvent(event);
}

// A movable global block of the text with a closing NUL, or NULL.
HGLOBAL GlobalText(const std::wstring &text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return nullptr;
    void *at = GlobalLock(block);
    if (!at) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(at, text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

// Gives the clipboard its text inside an open clipboard (or inside
// WM_RENDERFORMAT); the clipboard owns the block once it accepts it.
void SetClipboardText(const std::wstring &text) {
    HGLOBAL block = GlobalText(text);
    if (block && !SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
}

// Without the lock: makes hwnd the platform clipboard's owner, offering
// text by delayed rendering.
void TakePlatformClipboard(HWND hwnd) {
    ++g_taking_clipboard;
    if (OpenClipboard(hwnd)) {
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, nullptr);
        CloseClipboard();
    }
    --g_taking_clipboard;
}

// Without the lock: the text on the platform clipboard now, if it has any.
bool ReadPlatformText(std::wstring *text) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr)) return false;
    bool found = false;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto *units = data ? static_cast<const wchar_t *>(GlobalLock(data)) : nullptr;
    if (units) {
        const size_t limit = GlobalSize(data) / sizeof(wchar_t);
        size_t length = 0;
        while (length < limit && units[length]) ++length;
        try {
            text->assign(units, length);
            found = true;
        } catch (const std::bad_alloc &) {
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return found;
}

// Line ends: X text ends lines with LF, the platform's with CR LF.
std::wstring ToPlatformLines(const std::wstring &text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out.push_back(L'\r');
        out.push_back(text[i]);
    }
    return out;
}

std::wstring FromPlatformLines(const std::wstring &text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out.push_back(text[i]);
    return out;
}

std::string ToUtf8(const std::wstring &text) {
    if (text.empty()) return std::string();
    const int units = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string out(size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), units, &out[0], bytes, nullptr, nullptr);
    return out;
}

// STRING is Latin-1: what it cannot hold becomes '?'.
std::string ToLatin1(const std::wstring &text) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = text[i] <= 0xFF ? char(text[i]) : '?';
    return out;
}

// Answers a conversion of CLIPBOARD held by another application from its
// text, as an owner would: the requestor's property, then SelectionNotify.
void AnswerFromPlatform(Window requestor, Atom target, Atom property, Time time, bool has_text,
                        const std::wstring &platform_text) {
    const Atom utf8 = LayerAtom("UTF8_STRING"), targets = LayerAtom("TARGETS"), text = LayerAtom("TEXT");
    const bool latin1 = IsStringAtom(target);
    Atom answered = None;
    if (has_text) {
        const std::wstring lines = FromPlatformLines(platform_text);
        if (target == targets) {
            std::vector<uint32_t> list = {uint32_t(targets), uint32_t(utf8), uint32_t(XA_STRING),
                                          uint32_t(text)};
            if (ExistingAtom("STRING") != Atom(~0u)) list.push_back(uint32_t(ExistingAtom("STRING")));
            if (StoreProperty32(requestor, property, XA_ATOM, list)) answered = property;
        } else if (target == utf8 || target == text || latin1) {
            const std::string bytes = latin1 ? ToLatin1(lines) : ToUtf8(lines);
            const Atom type = latin1 ? target : utf8;
            if (StoreProperty(requestor, property, type, 8, PropModeReplace,
                              reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()))
                answered = property;
        }
    }
    QueueSelectionNotify(requestor, ClipboardAtom(), target, answered, time);
}

}  // namespace

bool OnClipboardMessage(HWND hwnd, UINT message, WPARAM wparam, LRESULT *result) {
    if (message != WM_RENDERFORMAT && message != WM_RENDERALLFORMATS && message != WM_DESTROYCLIPBOARD)
        return false;
    *result = 0;
    LayerLock lock;
    SelectionTables &tables = Selections();
    if (message == WM_DESTROYCLIPBOARD) {
        // Another application took the clipboard: the program's CLIPBOARD
        // owner loses it, as when another client takes a selection.
        if (g_taking_clipboard > 0) return true;
        const Window owner = LiveOwner(ClipboardAtom());
        const DrawableRecord *record = owner ? LookupLiveWindow(owner) : nullptr;
        if (record && record->hwnd == hwnd) {
            tables.owners.erase(ClipboardAtom());
            tables.pending_target = None;
            QueueSelectionClear(owner, ClipboardAtom(), GetTickCount());
        }
        tables.has_clipboard_text = false;
        return true;
    }
    if (!tables.has_clipboard_text) return true;  // no answer yet: nothing to render
    try {
        const std::wstring text = tables.clipboard_text;
        if (message == WM_RENDERFORMAT) {
            if (wparam == CF_UNICODETEXT) SetClipboardText(text);
        } else if (OpenClipboard(hwnd)) {
            // The owner window goes: what it offered is rendered now.
            if (GetClipboardOwner() == hwnd) SetClipboardText(text);
            CloseClipboard();
        }
    } catch (const std::bad_alloc &) {
    }
    return true;
}

bool TakeClipboardAnswer(const XEvent &event, HWND *owner_hwnd, std::wstring *text) {
    SelectionTables &tables = Selections();
    if (event.type != SelectionNotify || event.xselection.requestor != 1 ||
        event.xselection.selection != ClipboardAtom() || tables.pending_target == None)
        return false;
    const Window owner = LiveOwner(ClipboardAtom());
    const DrawableRecord *record = owner ? LookupLiveWindow(owner) : nullptr;
    const Atom utf8 = LayerAtom("UTF8_STRING");
    if (event.xselection.property == None) {
        // Refused: ask once more for STRING, which every text owner has.
        if (tables.pending_target == utf8 && owner) {
            tables.pending_target = XA_STRING;
            QueueSelectionRequest(owner, 1, ClipboardAtom(), XA_STRING, AnswerProperty(), GetTickCount());
        } else {
            tables.pending_target = None;
        }
        return true;
    }
    tables.pending_target = None;
    const PropertyValue *value = FindProperty(1, event.xselection.property);
    bool answered = false;
    if (value && value->format == 8) {
        try {
            *text = ToPlatformLines(PropertyText(*value));
            tables.clipboard_text = *text;
            tables.has_clipboard_text = true;
            answered = true;
        } catch (const std::bad_alloc &) {
        }
    }
    RemoveProperty(1, event.xselection.property);
    *owner_hwnd = answered && record ? record->hwnd : nullptr;
    return true;
}

void PublishClipboardText(HWND owner_hwnd, const std::wstring &text) {
    if (!owner_hwnd || !OpenClipboard(owner_hwnd)) return;
    // Only while the program still holds the clipboard: never take it back.
    if (GetClipboardOwner() == owner_hwnd) SetClipboardText(text);
    CloseClipboard();
}

void ForgetSelectionsOf(Window w) {
    auto &owners = Selections().owners;
    for (auto it = owners.begin(); it != owners.end();) it = it->second.window == w ? owners.erase(it) : ++it;
}

void ReleaseSelectionTable() {
    SelectionTables &tables = Selections();
    std::map<Atom, SelectionOwner>().swap(tables.owners);
    std::wstring().swap(tables.clipboard_text);
    tables.has_clipboard_text = false;
    tables.pending_target = None;
}

extern "C" {

int XSetSelectionOwner(Display *, Atom selection, Window owner, Time time) {
    HWND take = nullptr;
    {
        LayerLock lock;
        if (selection == None) return 0;
        const DrawableRecord *record = owner == None ? nullptr : LookupLiveWindow(owner);
        if (owner != None && (!record || !record->is_window)) return 0;
        SelectionTables &tables = Selections();
        const Window old = LiveOwner(selection);
        const Time stamp = NowOr(time);
        // The program is one client: giving a selection to another of its
        // windows clears nothing, giving it up (None) clears the owner, as
        // an X server decides by client.
        if (owner == None) {
            tables.owners.erase(selection);
            if (old != None) QueueSelectionClear(old, selection, stamp);
        } else {
            try {
                tables.owners[selection] = SelectionOwner{owner, stamp};
            } catch (const std::bad_alloc &) {
                return 0;
            }
        }
        if (selection == ClipboardAtom() && owner != None) {
            // Ask the owner for the text at once (UTF8_STRING, then STRING).
            tables.has_clipboard_text = false;
            tables.pending_target = LayerAtom("UTF8_STRING");
            QueueSelectionRequest(owner, 1, selection, tables.pending_target, AnswerProperty(), stamp);
            take = record->hwnd;
        }
    }
    if (take) TakePlatformClipboard(take);
    return 1;
}

Window XGetSelectionOwner(Display *, Atom selection) {
    {
        LayerLock lock;
        const Window owner = LiveOwner(selection);
        if (owner != None || selection != ClipboardAtom()) return owner;
    }
    // CLIPBOARD held by another application: the root stands for it.
    return IsClipboardFormatAvailable(CF_UNICODETEXT) ? 1 : None;
}

int XConvertSelection(Display *, Atom selection, Atom target, Atom property, Window requestor,
                      Time time) {
    {
        LayerLock lock;
        const DrawableRecord *record = LookupLiveWindow(requestor);
        if (!record || !record->is_window || selection == None || target == None) return 0;
        const Time stamp = NowOr(time);
        const Window owner = LiveOwner(selection);
        if (owner != None) {
            QueueSelectionRequest(owner, requestor, selection, target, property, stamp);
            return 1;
        }
        if (selection != ClipboardAtom()) {
            QueueSelectionNotify(requestor, selection, target, None, stamp);
            return 1;
        }
    }
    // CLIPBOARD of another application: its text, read without the lock.
    std::wstring text;
    bool has_text = false;
    try {
        has_text = ReadPlatformText(&text);
    } catch (const std::bad_alloc &) {
    }
    LayerLock lock;
    if (!HoldsProperties(requestor)) return 0;
    // A requestor that names no property gets the target's name, as
    // owners treat the obsolete None.
    AnswerFromPlatform(requestor, target, property == None ? target : property, NowOr(time), has_text,
                       text);
    return 1;
}

}  // extern "C"
