// batch.cpp — the batch: output names, worker processes taking pictures one at a time, reports, progress.
//
// The core keeps globals (the installed trap) and the emulated adapter is one per process, so the
// pictures are shared out among worker processes, never threads. Each worker takes the next
// picture from a counter in shared memory and sends one record per picture through a pipe; the
// parent prints the reports and the progress bar, so that lines never interleave.
#include "converter/batch.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "converter/batch_reports.h"
#include "converter/contact_sheet.h"
#include "converter/convert_picture.h"
#include "converter/output_naming.h"
#include "converter/progress_bar.h"
#include "converter/thumbnail.h"
#include "platform/host/output_file.h"
#include "platform/host/shown_text.h"
#include "platform/host/standard_output_written.h"
#include "platform/host/write_all.h"
#include "showing/input_listing.h"

namespace {

// A record longer than this could interleave with another worker's in the pipe.
constexpr size_t kMaxRecord = 3000;

struct Job {
    std::string picture;
    std::string png;
    std::string refusal;                             // set when the job is refused before it starts
    bool skipped = false;                            // the refusal is a skip (a folder with no MGE file)
    std::shared_ptr<const ContainedPath> contained;  // a picture inside a disk image or an archive
};

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > kMaxRecord) text.resize(kMaxRecord);
    return text;
}

void WriteRecord(int fd, const std::string& text) { WriteAll(fd, text.data(), text.size()); }

volatile sig_atomic_t stopSignal = 0;
void NoteStop(int signalNumber) { stopSignal = signalNumber; }

// A worker: takes pictures until none are left, one record per picture (and per warning).
// The pictures of the run, which no PNG of it may replace (only --force could).
const InputFiles* runInputs = nullptr;

PictureOutcome ConvertJob(const Job& job, const ConverterOptions& options) {
    if (job.refusal.empty()) return ConvertPicture(job.picture, job.png, options, runInputs, job.contained.get());
    PictureOutcome outcome;
    outcome.failed = true;
    outcome.skipped = job.skipped;
    outcome.error = job.refusal;
    return outcome;
}

PictureEnd EndOf(const PictureOutcome& outcome) {
    if (outcome.alreadyThere) return PictureEnd::kAlreadyThere;
    if (!outcome.failed) return PictureEnd::kConverted;
    return outcome.skipped ? PictureEnd::kSkipped : PictureEnd::kFailed;
}

// What the workers share, in memory mapped into each of them.
struct WorkerShare {
    std::atomic<size_t> nextPicture{0};  // the next job to convert
    std::atomic<size_t> nextLookUp{0};   // the first of the next PNG names to look up
};

// How many PNG names a worker takes to look up at a time.
constexpr size_t kLookUpsATurn = 32;

// Looks up the PNG names, shared out among the workers, before any of them converts. A name the
// kernel has not looked up yet is looked up in the output folder itself under the folder's lock,
// which every new PNG's link holds: looked up one by one as each picture is converted, the names
// queued behind the other workers' links (on 15 cores a third of the workers' time). Looked up
// first, all together, they are found absent in the kernel's cache, without the lock; the first
// links come a picture's conversion later, when the last turns are done.
void LookUpPngNames(const std::vector<Job>& jobs, WorkerShare& share) {
    for (;;) {
        const size_t first = share.nextLookUp.fetch_add(kLookUpsATurn);
        if (first >= jobs.size()) return;
        for (size_t index = first; index < std::min(jobs.size(), first + kLookUpsATurn); ++index) {
            const Job& job = jobs[index];
            if (!job.refusal.empty() || job.png == kStandardStream) continue;
            struct stat existing {};
            (void)::lstat(job.png.c_str(), &existing);
        }
    }
}

[[noreturn]] void RunWorker(const ConverterOptions& options, const std::vector<Job>& jobs, WorkerShare& share,
                            int recordFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    RemoveTemporaryOnSignal();
    LookUpPngNames(jobs, share);
    for (;;) {
        const size_t index = share.nextPicture.fetch_add(1);
        if (index >= jobs.size()) break;
        const Job& job = jobs[index];
        const PictureOutcome outcome = ConvertJob(job, options);
        const std::string prefix = std::to_string(index);
        if (!outcome.warning.empty()) WriteRecord(recordFd, prefix + " W " + OneLine(outcome.warning) + "\n");
        const char* kind = outcome.alreadyThere ? " A" : !outcome.failed ? " O" : outcome.skipped ? " S " : " E ";
        WriteRecord(recordFd, prefix + kind + (outcome.failed ? OneLine(outcome.error) : std::string()) + "\n");
    }
    ::_exit(0);
}

// Reads records from the workers until they have all closed the pipe; stops them on a signal.
void CollectRecords(int recordFd, size_t jobs, const std::vector<pid_t>& workers, BatchReports& reports,
                    ProgressBar& bar) {
    std::string pending;
    char buffer[8192];
    size_t finished = 0;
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
            if (kind == 'O') reports.Finished(index, PictureEnd::kConverted, "");
            if (kind == 'A') reports.Finished(index, PictureEnd::kAlreadyThere, "");
            if (kind == 'S') reports.Finished(index, PictureEnd::kSkipped, text);
            if (kind == 'E') reports.Finished(index, PictureEnd::kFailed, text);
            if (kind != 'W') ++finished;
        }
        // Records come about one a picture: gathered a millisecond at a time, the parent wakes a
        // few dozen times in a batch instead of once a picture and takes no core from the workers;
        // near the end (a picture or less left for each worker) it answers at once.
        if (finished + workers.size() < jobs) ::usleep(1000);
    }
}

// --info: as a batch does, a skipped file fails the run only when nothing at all was shown.
int RunInfo(const ConverterOptions& options, const std::vector<Job>& jobs) {
    size_t shown = 0, skipped = 0, failed = 0;
    for (const Job& job : jobs) {
        const PictureOutcome outcome = ConvertJob(job, options);
        if (outcome.failed) {
            std::fflush(stdout);
            std::fprintf(stderr, "mgeconv: %s: %s%s\n", ShownText(job.picture).c_str(),
                         outcome.skipped ? "skipped: " : "", outcome.error.c_str());
            ++(outcome.skipped ? skipped : failed);
        } else {
            std::fwrite(outcome.output.data(), 1, outcome.output.size(), stdout);
            ++shown;
        }
    }
    const int status = failed > 0 || (shown == 0 && skipped > 0) ? 1 : 0;
    return StandardOutputWritten("mgeconv") ? status : 1;
}

// Makes the folders below the output folder that pictures found in subfolders go to.
bool MakeSubfolders(const std::string& outputDirectory, const std::vector<InputPicture>& inputs) {
    std::string made;
    for (const InputPicture& input : inputs) {
        if (input.subfolder.empty() || input.subfolder == made) continue;
        std::string path = outputDirectory;
        size_t start = 0;
        while (start < input.subfolder.size()) {
            const size_t slash = input.subfolder.find('/', start);
            path += '/';
            path.append(input.subfolder, start, slash - start);
            if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
                std::fprintf(stderr, "mgeconv: %s: cannot make folder: %s\n", ShownText(path).c_str(),
                             std::strerror(errno));
                return false;
            }
            start = slash + 1;
        }
        made = input.subfolder;
    }
    return true;
}

// Makes the folders that the pictures inside disk images and archives go to (each container a
// folder of its name), below the output folder or beside the container.
bool MakeContainerFolders(const std::vector<Job>& jobs) {
    std::string made;
    for (const Job& job : jobs) {
        if (!job.contained || !job.refusal.empty()) continue;
        const std::string folder = job.png.substr(0, job.png.rfind('/') + 1);
        if (folder.empty() || folder == made) continue;
        for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
            const std::string path = folder.substr(0, slash);
            if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
                std::fprintf(stderr, "mgeconv: %s: cannot make folder: %s\n", ShownText(path).c_str(),
                             std::strerror(errno));
                return false;
            }
        }
        made = folder;
    }
    return true;
}

}  // namespace

int RunBatch(const ConverterOptions& options) {
    if (!options.sheet.empty()) return RunContactSheet(options);
    if (options.thumbnail != 0) return RunThumbnail(options);
    const std::vector<InputPicture> inputs = ListInputs(options.files, options.recursive);
    // A batch (more than one picture, or a folder) ends with a summary line.
    const bool summary = inputs.size() != 1 || !inputs[0].subfolder.empty() || inputs[0].path != options.files[0];

    std::vector<Job> jobs;
    jobs.reserve(inputs.size());
    std::map<std::string, size_t> firstWithPng;
    for (const InputPicture& input : inputs) {
        const std::string& picture = input.path;
        Job job{picture,
                input.contained ? PngPathForContained(*input.contained, options.outputDirectory, input.subfolder,
                                                      options.look == Look::kViewer ? "-tandy" : "")
                : picture == kStandardStream ? kStandardStream
                                             : PngPathFor(picture, options.outputDirectory, input.subfolder,
                                                          options.look == Look::kViewer ? "-tandy" : ""),
                input.error, input.skipped, input.contained};
        if (!options.info && job.refusal.empty() && job.png != kStandardStream) {
            const auto [it, fresh] = firstWithPng.emplace(job.png, jobs.size());
            if (!fresh)
                job.refusal = "its PNG " + ShownText(job.png) + " is already the PNG of " +
                              ShownText(jobs[it->second].picture);
        }
        jobs.push_back(std::move(job));
    }
    if (options.info) return RunInfo(options, jobs);

    if (!options.outputDirectory.empty()) {
        struct stat folder {};
        if (::stat(options.outputDirectory.c_str(), &folder) != 0) {
            std::fprintf(stderr, "mgeconv: %s: cannot use as output folder: %s\n",
                         ShownText(options.outputDirectory).c_str(), std::strerror(errno));
            return 1;
        }
        if (!S_ISDIR(folder.st_mode)) {
            std::fprintf(stderr, "mgeconv: %s: not a folder\n", ShownText(options.outputDirectory).c_str());
            return 1;
        }
        if (!MakeSubfolders(options.outputDirectory, inputs)) return 1;
    }
    if (!MakeContainerFolders(jobs)) return 1;
    std::vector<std::string> pngs;
    for (const Job& job : jobs) pngs.push_back(job.png);
    std::vector<std::string> pictures;
    for (const Job& job : jobs) pictures.push_back(job.picture);
    const InputFiles inputFiles(options.force ? pictures : std::vector<std::string>{});
    runInputs = &inputFiles;
    CleanStaleTemporaries(pngs);

    const bool showBar = options.progress && !options.quiet && ::isatty(STDERR_FILENO) != 0;
    ProgressBar bar(showBar, jobs.size());
    BatchReports reports(pictures, options.quiet, bar, pngs);

    // At most one worker per core this process may run on (taskset and cgroup CPU sets included),
    // whatever -j asks: more workers than cores only queue, and queued on the output folder's lock
    // while naming PNGs they fall off a cliff (measured: -j 30 on 15 cores 1.5 to 2.8 times slower).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    const size_t cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                         : online > 0                                          ? static_cast<size_t>(online)
                                                                               : 1;
    size_t workerCount = options.jobs > 0 ? std::min(static_cast<size_t>(options.jobs), cores) : cores;
    workerCount = std::min(workerCount, jobs.size());

    // One worker (one picture, one core, -j 1): this process converts, with no pipe to report through.
    if (workerCount <= 1) {
        RemoveTemporaryOnSignal();
        for (size_t index = 0; index < jobs.size(); ++index) {
            const PictureOutcome outcome = ConvertJob(jobs[index], options);
            if (!outcome.warning.empty()) reports.Warning(index, outcome.warning);
            reports.Finished(index, EndOf(outcome), outcome.error);
        }
        reports.Close(summary);
        return reports.ExitStatus();
    }


    void* shared = ::mmap(nullptr, sizeof(WorkerShare), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    int records[2];
    if (shared == MAP_FAILED || ::pipe2(records, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "mgeconv: cannot start workers: %s\n", std::strerror(errno));
        return 1;
    }
    auto* share = new (shared) WorkerShare;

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
            RunWorker(options, jobs, *share, records[1]);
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
    reports.Close(summary);
    ::munmap(shared, sizeof(WorkerShare));
    return reports.ExitStatus();
}
