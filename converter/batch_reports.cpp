// batch_reports.cpp — the batch's lines on standard error, tallied and summarised.
#include "converter/batch_reports.h"

#include <cstdio>

void BatchReports::Line(const std::string& key, const std::string& line) {
    if (++seen_[key] <= kShownPerReason) bar_.PrintLine(line);
}

void BatchReports::Warning(size_t index, const std::string& text) {
    if (!quiet_) Line("warning: " + text, "mgeconv: " + pictures_[index] + ": warning: " + text);
}

void BatchReports::Finished(size_t index, PictureEnd end, const std::string& text) {
    if (final_[index]) return;
    final_[index] = true;
    ++done_;
    switch (end) {
        case PictureEnd::kConverted:
            ++converted_;
            break;
        case PictureEnd::kSkipped:
            ++skipped_;
            Line("skipped: " + text, "mgeconv: " + pictures_[index] + ": skipped: " + text);
            break;
        case PictureEnd::kFailed:
            ++failed_;
            Line(text, "mgeconv: " + pictures_[index] + ": " + text);
            break;
    }
    bar_.Update(done_);
}

void BatchReports::FinishMissing() {
    for (size_t i = 0; i < pictures_.size(); ++i) {
        if (!final_[i]) Finished(i, PictureEnd::kFailed, "the conversion stopped unexpectedly");
    }
}

void BatchReports::Close(bool summary) {
    bar_.Clear();
    for (const auto& [reason, count] : seen_) {
        if (count > kShownPerReason) {
            std::fprintf(stderr, "mgeconv: ... and %d more: %s\n", count - kShownPerReason, reason.c_str());
        }
    }
    if (summary && !quiet_) {
        std::fprintf(stderr, "mgeconv: %zu converted, %zu skipped, %zu failed\n", converted_, skipped_, failed_);
    }
}

int BatchReports::ExitStatus() const {
    if (failed_ > 0) return 1;
    return converted_ == 0 && skipped_ > 0 ? 1 : 0;
}
