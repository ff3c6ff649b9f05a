// progress_bar.h — one self-rewriting line on a terminal's standard error for a long batch.
#pragma once

#include <chrono>
#include <string>

class ProgressBar {
public:
    // `enabled` false (not a terminal, --quiet, --no-progress) makes every call print only lines.
    ProgressBar(bool enabled, size_t total);
    ~ProgressBar();

    // `done` pictures finished; draws the bar once the batch has run for a moment, at most a few
    // times a second.
    void Update(size_t done);

    // Prints one whole line on standard error, keeping the bar below it.
    void PrintLine(const std::string& line);

    // Takes the bar off the screen.
    void Clear();

private:
    void Draw();

    bool enabled_;
    size_t total_;
    size_t done_ = 0;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};
