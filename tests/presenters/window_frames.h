// window_frames.h — frames of a window taken as fast as the X server gives them, while a test drives it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// What the frames showed: how many were taken, how many were black all over the emulated screen's
// area, and how many showed each of two colours that tell the pictures apart.
struct FrameCount {
    long frames = 0;
    long black = 0;
    long first = 0;  // frames in which the point (x, y) showed `firstRgb`
    long other = 0;  // frames not black in which it showed another colour
};

// Takes the window's image again and again on `display` until Stop: each sampled on a grid over
// the middle of the window (black: every sample 000000), and at one point for the first picture's colour.
class WindowFrames {
public:
    WindowFrames(const std::string& display, unsigned long window, int x, int y, uint32_t firstRgb);
    ~WindowFrames();
    FrameCount Stop();

private:
    void Take();
    std::string display_;
    unsigned long window_;
    int x_, y_;
    uint32_t firstRgb_;
    std::atomic<bool> stop_{false};
    FrameCount count_;
    std::thread thread_;
};
