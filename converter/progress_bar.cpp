// progress_bar.cpp — drawing and clearing the progress line with carriage returns and erase-line.
#include "converter/progress_bar.h"

#include <unistd.h>

#include "platform/host/write_all.h"

namespace {

// The bar appears only for batches that take longer than this.
constexpr auto kDelayBeforeShowing = std::chrono::milliseconds(400);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;

void WriteError(const std::string& text) { WriteAll(STDERR_FILENO, text.data(), text.size()); }

}  // namespace

ProgressBar::ProgressBar(bool enabled, size_t total)
    : enabled_(enabled), total_(total), start_(std::chrono::steady_clock::now()), lastDraw_(start_) {}

ProgressBar::~ProgressBar() { Clear(); }

void ProgressBar::Update(size_t done) {
    done_ = done;
    if (!enabled_ || done_ >= total_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < kDelayBeforeShowing) return;
    if (shown_ && now - lastDraw_ < kRedrawInterval) return;
    lastDraw_ = now;
    Draw();
}

void ProgressBar::Draw() {
    const size_t filled = total_ == 0 ? 0 : done_ * kBarWidth / total_;
    std::string line = "\rmgeconv: [";
    line.append(filled, '#');
    line.append(static_cast<size_t>(kBarWidth) - filled, '.');
    line += "] " + std::to_string(done_) + "/" + std::to_string(total_) + " pictures\033[K";
    WriteError(line);
    shown_ = true;
}

void ProgressBar::PrintLine(const std::string& line) {
    const bool wasShown = shown_;
    Clear();
    WriteError(line + "\n");
    if (wasShown) Draw();
}

void ProgressBar::Clear() {
    if (!shown_) return;
    WriteError("\r\033[K");
    shown_ = false;
}
