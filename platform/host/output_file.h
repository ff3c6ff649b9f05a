// output_file.h — the one writer of every output file: it appears whole under its name, or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whether an output may take the place of a file already under its name.
enum class Placing {
    kNew,      // never: an existing name (even one that appears while the file is written) is refused
    kReplace,  // an existing file is replaced in one step
};

// An output file being written. Its bytes go to an unnamed file (O_TMPFILE) in the folder of its
// path, linked under the path by Commit only when complete; replacing, the complete file is linked
// under a short temporary name (".PROGRAM-XXXXXX.tmp", locked while its writer lives) and renamed
// over the path. Where the file system has no unnamed files the temporary name is written instead,
// created while the folder is locked against the clean-up. A path that names an existing device or
// pipe (png:/dev/stdout) is written straight into. Destroyed before Commit, the file leaves nothing.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Starts the file for `path`. False with a reason in `error` (and the errno in Errno()).
    bool Open(const std::string& path, Placing placing, std::string& error);
    // Appends `length` bytes. False with a reason; the file is then discarded.
    bool Write(const void* bytes, size_t length, std::string& error);
    // Makes the file `length` bytes long, the bytes past those written reading as zeros (a hole
    // where the file system has them). False with a reason; the file is then discarded.
    bool Extend(uint64_t length, std::string& error);
    // Puts the complete file in place. False with a reason (EEXIST in Errno() when kNew found the
    // name taken); nothing is left behind then.
    bool Commit(std::string& error);

    // errno of the last failure, 0 when none.
    int Errno() const { return errno_; }

private:
    bool Fail(const std::string& message, int code, std::string& error);
    void Discard();

    std::string path_;
    std::string folder_;
    Placing placing_ = Placing::kNew;
    int fd_ = -1;
    bool unnamed_ = false;  // fd_ is an O_TMPFILE file
    bool direct_ = false;   // fd_ is the existing device or pipe itself
    int errno_ = 0;
};

// Writes `bytes` to `path` through one OutputFile. False with a reason in `error`; `code`, when
// given, gets the errno (EEXIST when kNew found the name taken).
bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, Placing placing, std::string& error,
                     int* code = nullptr);

// Removes the temporaries that killed runs of this program left in the folders of `paths`: the
// names ".PROGRAM-XXXXXX.tmp" whose writer no longer holds their lock.
void CleanStaleTemporaries(const std::vector<std::string>& paths);

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file being written before the process
// dies of the signal. Call once at start in every process that writes and has no handlers of its own.
void RemoveTemporaryOnSignal();

// Removes the temporary being written, if any: for a program's own signal handlers.
// Async-signal-safe.
void RemoveLiveTemporary();
