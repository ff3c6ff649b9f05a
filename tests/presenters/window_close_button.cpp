// window_close_button.cpp — finds a process's window with XQueryTree and sends it WM_DELETE_WINDOW, as a window manager's close button does.
#include "tests/presenters/window_close_button.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

// The process id a window gives in _NET_WM_PID, or 0.
unsigned long WindowProcess(Display* display, Window window, Atom pidAtom) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    // A length of 1 asks for a single 32-bit item, which is all a process id needs.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        // Xlib hands back format 32 data as an array of C longs, even where a long has 64 bits,
        // hence the cast. A window without the property gives count 0, so pid stays 0.
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// IsViewable also requires every ancestor to be mapped, so a mapped window inside a hidden parent
// does not count.
bool IsMapped(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A mapped window of `pid` at or below `window`, or 0.
Window FindWindow(Display* display, Window window, pid_t pid, Atom pidAtom) {
    // The window is tested before its children, so the outermost match on a branch wins. An
    // unmapped match is passed over and its children are still searched.
    if (WindowProcess(display, window, pidAtom) == static_cast<unsigned long>(pid) && IsMapped(display, window)) {
        return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    // The loop ends at the first match instead of returning, so the child list below is freed
    // either way.
    for (unsigned int i = 0; i < count && found == 0; ++i) found = FindWindow(display, children[i], pid, pidAtom);
    if (children != nullptr) XFree(children);
    return found;
}

bool TakesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    // Zero here means the protocol list could not be read, as when the window never set
    // WM_PROTOCOLS.
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) return false;
    bool takes = false;
    for (int i = 0; i < count; ++i) takes |= protocols[i] == deleteWindow;
    if (protocols != nullptr) XFree(protocols);
    return takes;
}

}  // namespace

bool PressWindowCloseButton(const std::string& displayName, pid_t pid, int seconds) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    Window window = 0;
    // The search runs before the clock is read, so even with `seconds` 0 the tree is searched
    // once.
    while ((window = FindWindow(display, DefaultRootWindow(display), pid, pidAtom)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    bool sent = false;
    if (window != 0 && TakesDeleteWindow(display, window, deleteWindow)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        // The message type names the protocol family; the first data item picks the protocol and
        // the second carries the timestamp.
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events it selected.
        sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
        // XSendEvent only queues the request; this round trip makes the server process it before
        // the connection closes.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return sent;
}
