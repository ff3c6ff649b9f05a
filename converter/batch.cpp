// batch.cpp — the batch: output names, worker processes taking pictures one at a time, reports, progress.
//
// The core keeps globals (the installed trap) and the emulated adapter is one per process, so the
// pictures are shared out among worker processes, never threads. Each worker takes the next
// picture from a counter in shared memory and sends one record per picture through a pipe; the
// parent prints the reports and the progress bar, so that lines never interleave.
#include "converter/batch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <new>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "converter/convert_picture.h"
#include "converter/output_file.h"
#include "converter/output_naming.h"
#include "converter/progress_bar.h"
#include "platform/host/write_all.h"

namespace {

// A record longer than this could interleave with another worker's in the pipe.
constexpr size_t kMaxRecord = 3000;

struct Job {
    std::string picture;
    std::string png;
    std::string refusal;  // set when the job is refused before it starts
};

// Lines for the parent: the file name, then the reason.
std::string ErrorLine(const std::string& picture, const std::string& error) {
    return "mgeconv: " + picture + ": " + error;
}
std::string WarningLine(const std::string& picture, const std::string& warning) {
    return "mgeconv: " + picture + ": warning: " + warning;
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > kMaxRecord) text.resize(kMaxRecord);
    return text;
}

void WriteRecord(int fd, const std::string& text) { WriteAll(fd, text.data(), text.size()); }

volatile sig_atomic_t stopSignal = 0;
void NoteStop(int signalNumber) { stopSignal = signalNumber; }

// Tallies the outcomes and prints their lines.
class Reports {
public:
    Reports(const ConverterOptions& options, const std::vector<Job>& jobs, ProgressBar& bar)
        : options_(options), jobs_(jobs), bar_(bar), final_(jobs.size(), false) {}

    void Warning(size_t index, const std::string& text) {
        if (!options_.quiet) bar_.PrintLine(WarningLine(jobs_[index].picture, text));
    }
    void Finished(size_t index, bool failed, const std::string& error) {
        if (final_[index]) return;
        final_[index] = true;
        ++done_;
        if (failed) {
            ++failures_;
            bar_.PrintLine(ErrorLine(jobs_[index].picture, error));
        }
        bar_.Update(done_);
    }
    // Pictures that a worker took but never reported (it died): failures.
    void FinishMissing() {
        for (size_t i = 0; i < jobs_.size(); ++i) {
            if (!final_[i]) Finished(i, true, "the conversion stopped unexpectedly");
        }
    }
    int ExitStatus() const { return failures_ == 0 ? 0 : 1; }

private:
    const ConverterOptions& options_;
    const std::vector<Job>& jobs_;
    ProgressBar& bar_;
    std::vector<bool> final_;
    size_t done_ = 0;
    size_t failures_ = 0;
};

// A worker: takes pictures until none are left, one record per picture (and per warning).
[[noreturn]] void RunWorker(const ConverterOptions& options, const std::vector<Job>& jobs,
                            std::atomic<size_t>& next, int recordFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    RemoveTemporaryOnSignal();
    for (;;) {
        const size_t index = next.fetch_add(1);
        if (index >= jobs.size()) break;
        const Job& job = jobs[index];
        PictureOutcome outcome;
        if (!job.refusal.empty()) {
            outcome.failed = true;
            outcome.error = job.refusal;
        } else {
            outcome = ConvertPicture(job.picture, job.png, options);
        }
        const std::string prefix = std::to_string(index);
        if (!outcome.warning.empty()) WriteRecord(recordFd, prefix + " W " + OneLine(outcome.warning) + "\n");
        WriteRecord(recordFd, prefix + (outcome.failed ? " E " + OneLine(outcome.error) : std::string(" O")) + "\n");
    }
    ::_exit(0);
}

// Reads records from the workers until they have all closed the pipe; stops them on a signal.
void CollectRecords(int recordFd, size_t jobs, const std::vector<pid_t>& workers, Reports& reports,
                    ProgressBar& bar) {
    std::string pending;
    char buffer[8192];
    for (;;) {
        if (stopSignal != 0) {
            for (pid_t worker : workers) ::kill(worker, SIGTERM);
            for (pid_t worker : workers) ::waitpid(worker, nullptr, 0);
            bar.Clear();
            const int signalNumber = stopSignal;
            ::signal(signalNumber, SIG_DFL);
            ::raise(signalNumber);
            ::_exit(128 + signalNumber);
        }
        pollfd waiting{recordFd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const ssize_t got = ::read(recordFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        size_t lineEnd;
        while ((lineEnd = pending.find('\n')) != std::string::npos) {
            const std::string record = pending.substr(0, lineEnd);
            pending.erase(0, lineEnd + 1);
            const size_t space = record.find(' ');
            if (space == std::string::npos || space + 2 > record.size()) continue;
            const size_t index = std::strtoul(record.c_str(), nullptr, 10);
            if (index >= jobs) continue;
            const char kind = record[space + 1];
            const std::string text = record.size() > space + 3 ? record.substr(space + 3) : "";
            if (kind == 'W') reports.Warning(index, text);
            if (kind == 'O') reports.Finished(index, false, "");
            if (kind == 'E') reports.Finished(index, true, text);
        }
    }
}

int RunInfo(const ConverterOptions& options, const std::vector<Job>& jobs) {
    int status = 0;
    for (const Job& job : jobs) {
        const PictureOutcome outcome = ConvertPicture(job.picture, job.png, options);
        if (outcome.failed) {
            std::fflush(stdout);
            std::fprintf(stderr, "%s\n", ErrorLine(job.picture, outcome.error).c_str());
            status = 1;
        } else {
            std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
        }
    }
    std::fflush(stdout);
    return status;
}

}  // namespace

int RunBatch(const ConverterOptions& options) {
    std::vector<Job> jobs;
    jobs.reserve(options.files.size());
    std::map<std::string, size_t> firstWithPng;
    for (const std::string& picture : options.files) {
        Job job{picture, PngPathFor(picture, options.outputDirectory), ""};
        if (!options.info) {
            const auto [it, fresh] = firstWithPng.emplace(job.png, jobs.size());
            if (!fresh) job.refusal = "its PNG " + job.png + " is already the PNG of " + jobs[it->second].picture;
        }
        jobs.push_back(std::move(job));
    }
    if (options.info) return RunInfo(options, jobs);

    if (!options.outputDirectory.empty()) {
        struct stat folder {};
        if (::stat(options.outputDirectory.c_str(), &folder) != 0) {
            std::fprintf(stderr, "mgeconv: %s: cannot use as output folder: %s\n", options.outputDirectory.c_str(),
                         std::strerror(errno));
            return 1;
        }
        if (!S_ISDIR(folder.st_mode)) {
            std::fprintf(stderr, "mgeconv: %s: not a folder\n", options.outputDirectory.c_str());
            return 1;
        }
    }

    const bool showBar = options.progress && !options.quiet && ::isatty(STDERR_FILENO) != 0;
    ProgressBar bar(showBar, jobs.size());
    Reports reports(options, jobs, bar);

    // One picture: no worker needed.
    if (jobs.size() == 1) {
        RemoveTemporaryOnSignal();
        const Job& job = jobs[0];
        PictureOutcome outcome;
        if (job.refusal.empty()) outcome = ConvertPicture(job.picture, job.png, options);
        if (!outcome.warning.empty()) reports.Warning(0, outcome.warning);
        reports.Finished(0, outcome.failed || !job.refusal.empty(), job.refusal.empty() ? outcome.error : job.refusal);
        return reports.ExitStatus();
    }

    size_t workerCount = options.jobs > 0 ? static_cast<size_t>(options.jobs) : 0;
    if (workerCount == 0) {
        const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
        workerCount = online > 0 ? static_cast<size_t>(online) : 1;
    }
    workerCount = std::min(workerCount, jobs.size());

    void* shared = ::mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    int records[2];
    if (shared == MAP_FAILED || ::pipe2(records, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "mgeconv: cannot start workers: %s\n", std::strerror(errno));
        return 1;
    }
    auto* next = new (shared) std::atomic<size_t>(0);

    struct sigaction stop {};
    stop.sa_handler = NoteStop;
    sigemptyset(&stop.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signalNumber, &stop, nullptr);

    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> workers;
    for (size_t w = 0; w < workerCount; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(records[0]);
            RunWorker(options, jobs, *next, records[1]);
        }
        if (pid < 0) {
            if (workers.empty()) {
                std::fprintf(stderr, "mgeconv: cannot start workers: %s\n", std::strerror(errno));
                return 1;
            }
            break;  // fewer workers than asked for still finish the batch
        }
        workers.push_back(pid);
    }
    ::close(records[1]);
    CollectRecords(records[0], jobs.size(), workers, reports, bar);
    ::close(records[0]);
    for (pid_t worker : workers) ::waitpid(worker, nullptr, 0);
    reports.FinishMissing();
    bar.Clear();
    ::munmap(shared, sizeof(std::atomic<size_t>));
    return reports.ExitStatus();
}
