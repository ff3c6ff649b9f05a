// batch_reports.h — what a batch tells: one line a failure (the same reason shown a few times, then
// counted), warnings, and one summary line at the end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "converter/progress_bar.h"

// kAlreadyThere: its PNG was there already, and is left as it is (no --force).
enum class PictureEnd { kConverted, kAlreadyThere, kSkipped, kFailed };

class BatchReports {
public:
    // Lines for the same reason shown before the rest are only counted.
    static constexpr int kShownPerReason = 3;

    // `outputs`, when given, holds each picture's PNG name: a reason that names it (or the picture)
    // is counted with the reasons that name other pictures' files in the same place.
    BatchReports(const std::vector<std::string>& pictures, bool quiet, ProgressBar& bar,
                 const std::vector<std::string>& outputs = {})
        : pictures_(pictures), outputs_(outputs), quiet_(quiet), bar_(bar), final_(pictures.size(), false) {}

    void Warning(size_t index, const std::string& text);
    // The end of picture `index`; `text` the reason when skipped or failed. A second end is ignored.
    void Finished(size_t index, PictureEnd end, const std::string& text);
    // Pictures that a worker took but never reported (it died): failures.
    void FinishMissing();
    // The counted lines ("... and 500 more: REASON") and, for a batch, the summary line; `failure`,
    // when not empty, ends the summary: what the run could not do after all (its output lost).
    void Close(bool summary, const std::string& failure = "");
    // 0 when nothing failed and something was converted or already there (or nothing was skipped
    // either), else 1.
    int ExitStatus() const;

private:
    // Shows `line` unless its reason `text` for picture `index` was shown kShownPerReason times.
    void Line(size_t index, const std::string& text, const std::string& line);

    const std::vector<std::string>& pictures_;
    std::vector<std::string> outputs_;
    bool quiet_;
    ProgressBar& bar_;
    std::vector<bool> final_;
    size_t done_ = 0;
    size_t converted_ = 0;
    size_t alreadyThere_ = 0;
    size_t lastAlreadyThere_ = 0;  // the picture whose PNG was there, the last one
    size_t skipped_ = 0;
    size_t failed_ = 0;
    std::map<std::string, int> seen_;  // reason, its picture's names taken out -> lines for it so far
};
