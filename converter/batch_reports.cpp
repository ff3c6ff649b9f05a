// batch_reports.cpp — the batch's lines on standard error, tallied and summarised.
#include "converter/batch_reports.h"

#include <cstdio>
#include <cstring>

#include "platform/host/shown_text.h"

namespace {

// `text` with every `name` in it replaced by `stand`.
std::string Replaced(std::string text, const std::string& name, const char* stand) {
    // An empty name would be found at every position, so the loop below would insert `stand`
    // without end.
    if (name.empty()) return text;
    // The search resumes after the inserted `stand`, so a name that also occurs in it, such as
    // "PNG" in "its PNG", is not replaced again and the loop ends.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + std::strlen(stand))) {
        text.replace(at, name.size(), stand);
    }
    return text;
}

}  // namespace

// Lines are counted under their reason with the file names taken out, so "cannot write a.png" and
// "cannot write b.png" both count as "cannot write its PNG". The output goes first: for picture
// "cat" and output "cat.png", the other order would leave "the picture.png".
void BatchReports::Line(size_t index, const std::string& text, const std::string& line) {
    std::string reason = text;
    if (index < outputs_.size()) reason = Replaced(reason, ShownText(outputs_[index]), "its PNG");
    reason = Replaced(reason, ShownText(pictures_[index]), "the picture");
    // The count rises even when the line is held back, because Close works out its "more" figure
    // from it: 10 lines show 3 and leave 7.
    if (++seen_[reason] <= kShownPerReason) bar_.PrintLine(line);
}

void BatchReports::Warning(size_t index, const std::string& text) {
    if (!quiet_) Line(index, "warning: " + text, "mgeconv: " + ShownText(pictures_[index]) + ": warning: " + text);
}

void BatchReports::Finished(size_t index, PictureEnd end, const std::string& text) {
    // The first end stands, which keeps `done_` and the four tallies at one count a picture and
    // lets FinishMissing go over the whole list.
    if (final_[index]) return;
    final_[index] = true;
    ++done_;
    switch (end) {
        case PictureEnd::kConverted: ++converted_; break;
        case PictureEnd::kAlreadyThere:
            ++alreadyThere_;
            lastAlreadyThere_ = index;
            break;
        case PictureEnd::kSkipped:
            ++skipped_;
            Line(index, "skipped: " + text, "mgeconv: " + ShownText(pictures_[index]) + ": skipped: " + text);
            break;
        case PictureEnd::kFailed:
            ++failed_;
            Line(index, text, "mgeconv: " + ShownText(pictures_[index]) + ": " + text);
            break;
    }
    bar_.Update(done_);
}

// Must run before Close, so that these failures reach the summary's counts.
void BatchReports::FinishMissing() {
    for (size_t i = 0; i < pictures_.size(); ++i) {
        if (!final_[i]) Finished(i, PictureEnd::kFailed, "the conversion stopped unexpectedly");
    }
}

void BatchReports::Close(bool summary, const std::string& failure) {
    // The lines below go straight to standard error and not through PrintLine, so the bar is taken
    // away first.
    bar_.Clear();
    for (const auto& [reason, count] : seen_) {
        if (count > kShownPerReason) {
            std::fprintf(stderr, "mgeconv: ... and %d more: %s\n", count - kShownPerReason, reason.c_str());
        }
    }
    // One picture: its line says so, as a batch's summary does.
    if (!summary && !quiet_ && alreadyThere_ > 0 && lastAlreadyThere_ < outputs_.size()) {
        std::fprintf(stderr, "mgeconv: %s: already there (--force replaces it)\n",
                     ShownText(outputs_[lastAlreadyThere_]).c_str());
    }
    // Quiet drops the summary, except when `failure` has something to tell.
    if (summary && (!quiet_ || !failure.empty())) {
        const std::string there = alreadyThere_ == 0 ? "" : ", " + std::to_string(alreadyThere_) + " already there";
        std::fprintf(stderr, "mgeconv: %zu converted%s, %zu skipped, %zu failed%s%s\n", converted_, there.c_str(),
                     skipped_, failed_, failure.empty() ? "" : "; ", failure.c_str());
    }
}

int BatchReports::ExitStatus() const {
    if (failed_ > 0) return 1;
    // Three skipped and nothing else gives 1; three skipped and one already there gives 0, as does
    // an empty batch.
    return converted_ == 0 && alreadyThere_ == 0 && skipped_ > 0 ? 1 : 0;
}
