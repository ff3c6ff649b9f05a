// batch_reports.h — what a batch tells: one line a failure (the same reason shown a few times, then
// counted), warnings, and one summary line at the end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "converter/progress_bar.h"

enum class PictureEnd { kConverted, kSkipped, kFailed };

class BatchReports {
public:
    // Lines for the same reason shown before the rest are only counted.
    static constexpr int kShownPerReason = 3;

    BatchReports(const std::vector<std::string>& pictures, bool quiet, ProgressBar& bar)
        : pictures_(pictures), quiet_(quiet), bar_(bar), final_(pictures.size(), false) {}

    void Warning(size_t index, const std::string& text);
    // The end of picture `index`; `text` the reason when skipped or failed. A second end is ignored.
    void Finished(size_t index, PictureEnd end, const std::string& text);
    // Pictures that a worker took but never reported (it died): failures.
    void FinishMissing();
    // The counted lines ("... and 500 more: REASON") and, for a batch, the summary line.
    void Close(bool summary);
    // 0 when nothing failed and something was converted (or nothing was skipped either), else 1.
    int ExitStatus() const;

private:
    void Line(const std::string& key, const std::string& line);

    const std::vector<std::string>& pictures_;
    bool quiet_;
    ProgressBar& bar_;
    std::vector<bool> final_;
    size_t done_ = 0;
    size_t converted_ = 0;
    size_t skipped_ = 0;
    size_t failed_ = 0;
    std::map<std::string, int> seen_;  // reason -> lines for it so far
};
