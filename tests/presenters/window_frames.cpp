// window_frames.cpp — XGetImage of the window in a loop, each image judged at a few points.
#include "tests/presenters/window_frames.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

WindowFrames::WindowFrames(const std::string& display, unsigned long window, int x, int y, uint32_t firstRgb)
    : display_(display), window_(window), x_(x), y_(y), firstRgb_(firstRgb) {
    thread_ = std::thread([this] { Take(); });
}

WindowFrames::~WindowFrames() { Stop(); }

// The join comes before the read, so count_ needs no lock. A second call finds nothing to join and
// returns the same counts.
FrameCount WindowFrames::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return count_;
}

void WindowFrames::Take() {
    Display* x = XOpenDisplay(display_.c_str());
    if (x == nullptr) return;
    // Xlib's default handler would end the process; with this one, a call on a vanished window
    // just returns zero or null.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // the window may close meanwhile
    while (!stop_) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x, window_, &attributes) == 0) break;
        XImage* image = XGetImage(x, window_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) continue;
        ++count_.frames;
        bool black = true;
        // The grid covers the middle half each way: at 800 x 600, x runs from 200 to 590 and y
        // from 150 to 439. The first sample that isn't black ends both loops.
        for (int sy = attributes.height / 4; sy < attributes.height * 3 / 4 && black; sy += 17) {
            for (int sx = attributes.width / 4; sx < attributes.width * 3 / 4 && black; sx += 13) {
                black = (XGetPixel(image, sx, sy) & 0xFFFFFF) == 0;
            }
        }
        count_.black += black;
        const uint32_t point = static_cast<uint32_t>(XGetPixel(image, x_, y_) & 0xFFFFFF);
        count_.first += point == firstRgb_;
        // An all-black grid keeps a frame out of this count, so a cleared screen is not taken for
        // the second picture.
        count_.other += !black && point != firstRgb_;
        XDestroyImage(image);
    }
    XCloseDisplay(x);
}
