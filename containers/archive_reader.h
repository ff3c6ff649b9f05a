// archive_reader.h — the members of an archive (zip, tar, tar.gz, a file gzipped alone, and
// whatever else libarchive reads), one after another, with the bytes unpacked capped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct archive;
struct ArchiveLibrary;

// What the reader unpacks at most.
struct UnpackLimits {
    uint64_t memberBytes = 64u << 20;    // of one member
    uint64_t archiveBytes = 512u << 20;  // of the whole archive, skipped members included
};

struct ArchiveMember {
    std::string stored;  // its path as stored (a file compressed alone: the archive's name less the extension)
    int ordinal = 0;     // its place among the archive's members, from 0
    bool folder = false;
    bool encrypted = false;
};

class ArchiveReader {
public:
    ArchiveReader() = default;
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;
    ~ArchiveReader();

    // Opens the Linux file `path`, or (with `bytes`) an archive in memory; `name` (the file's or
    // the member's name) tells a file compressed alone by its extension.
    bool Open(const std::string& path, const std::vector<uint8_t>* bytes, const std::string& name,
              const UnpackLimits& limits, std::string& error);
    // The next member; false at the end (`error` empty) or when the archive cannot be read further.
    bool Next(ArchiveMember& member, std::string& error);
    // The current member's bytes, whole; false (with why) past a limit or on a read fault.
    bool ReadMember(std::vector<uint8_t>& bytes, std::string& error);

private:
    bool PastArchiveLimit(std::string& error);

    const ArchiveLibrary* library_ = nullptr;  // loaded by the first Open
    archive* archive_ = nullptr;
    UnpackLimits limits_;
    std::string singleName_;  // set for a file compressed alone
    int ordinal_ = -1;
    uint64_t unpacked_ = 0;  // the members' bytes read so far
};
