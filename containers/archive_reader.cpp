// archive_reader.cpp — libarchive behind a reader that never unpacks more than its limits.
#include "containers/archive_reader.h"

#include <algorithm>

#include "containers/archive_library.h"
#include "containers/contained_path.h"
#include "platform/host/shown_text.h"

namespace {

// Steps through an archive's members with libarchive and stops once a member or the whole archive
// unpacks past its limit. Open chooses the formats from the name and opens a file or a buffer;
// Next moves to a member, and ReadMember unpacks the one Next gave last, so the calls must come in
// that order. Next and ReadMember both consult PastArchiveLimit, which compares the running counts
// with the archive's cap. The handle made in Open belongs to the reader until its destructor frees
// it.
std::string Mebibytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// libarchive's message, escaped as every shown text is (it may quote a member's name), on one line.
std::string ArchiveMessage(const ArchiveLibrary& library, archive* reader) {
    const char* text = library.error_string(reader);
    return text != nullptr ? ShownText(text) : "unknown fault";
}

// The extension of a file compressed alone (".gz", ".bz2", ".xz", ".zst", any case), or empty.
std::string SingleFileExtension(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    auto endsWith = [&lower](const std::string& suffix) {
        return lower.size() > suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // The tar names go first because they also end in a single-file extension: "a.tar.gz" gives
    // empty here, while "a.txt.gz" falls through and gives ".gz".
    for (const char* two : {".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst"}) {
        if (endsWith(two)) return "";
    }
    for (const char* extension : {".gz", ".bz2", ".xz", ".zst"}) {
        if (endsWith(extension)) return extension;
    }
    return "";
}

}  // namespace

ArchiveReader::~ArchiveReader() {
    if (archive_ != nullptr) library_->read_free(archive_);
}

bool ArchiveReader::Open(const std::string& path, const std::vector<uint8_t>* bytes, const std::string& name,
                         const UnpackLimits& limits, std::string& error) {
    limits_ = limits;
    std::string unloaded;
    library_ = LoadArchiveLibrary(unloaded);
    if (library_ == nullptr) {
        error = "cannot be read as an archive: " + unloaded;
        return false;
    }
    const ArchiveLibrary& l = *library_;
    archive_ = l.read_new();
    l.read_support_filter_all(archive_);
    const std::string single = SingleFileExtension(name);
    bool tarInside = false;
    if (!single.empty()) {
        // A file compressed alone, unless the compression holds a tar (a .gz of a tar).
        const size_t slash = name.rfind('/');
        // "docs/notes.txt.gz" leaves "notes.txt", which is read raw; "docs/set.cpio.gz" leaves
        // "set.cpio", an archive kind, so its inner format is read instead.
        singleName_ = name.substr(slash == std::string::npos ? 0 : slash + 1);
        singleName_.resize(singleName_.size() - single.size());
        tarInside = KindOfName(singleName_) == ContainedKind::kArchive;
    }
    if (single.empty() || tarInside) {
        l.read_support_format_all(archive_);
        singleName_.clear();
    } else {
        // The raw format hands over the whole decompressed stream as one member. libarchive's "all
        // formats" call leaves it out, so it has to be asked for by itself.
        l.read_support_format_raw(archive_);
    }
    // libarchive reads the buffer in place, so `bytes` must stay alive and unchanged as long as
    // the reader is used.
    const int opened = bytes != nullptr ? l.read_open_memory(archive_, bytes->data(), bytes->size())
                                        : l.read_open_filename(archive_, path.c_str(), 64 * 1024);
    if (opened != ARCHIVE_OK) {
        error = "cannot be read as an archive: " + ArchiveMessage(*library_, archive_);
        return false;
    }
    return true;
}

bool ArchiveReader::PastArchiveLimit(std::string& error) {
    // A compressed stream (tar.gz) counts all it unpacks, skipped members too; the members a
    // zip or 7z compresses one by one are counted as they are read.
    const uint64_t streamed = static_cast<uint64_t>(library_->filter_bytes(archive_, 0));
    // The larger count is taken, not the sum, since in a compressed stream both count the same
    // bytes. Exactly the limit still passes.
    if (std::max(streamed, unpacked_) <= limits_.archiveBytes) return false;
    error = "unpacks to more than " + Mebibytes(limits_.archiveBytes) + " (a zip bomb?); the rest is not read";
    return true;
}

bool ArchiveReader::Next(ArchiveMember& member, std::string& error) {
    error.clear();
    if (PastArchiveLimit(error)) return false;
    archive_entry* entry = nullptr;
    const int result = library_->read_next_header(archive_, &entry);
    if (result == ARCHIVE_EOF) return false;
    // A warning still leaves a usable header, so the member is kept.
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN) {
        error = "cannot be read further: " + ArchiveMessage(*library_, archive_);
        return false;
    }
    member = ArchiveMember{};
    // The count starts at -1, so the first member is 0. Folders take a number too, which lets a
    // later pass find a member by the same ordinal.
    member.ordinal = ++ordinal_;
    const char* stored = library_->entry_pathname(entry);
    member.stored = !singleName_.empty() ? singleName_ : stored != nullptr ? stored : "";
    member.folder = library_->entry_filetype(entry) == AE_IFDIR;
    member.encrypted = library_->entry_is_encrypted(entry) != 0;
    return true;
}

bool ArchiveReader::ReadMember(std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    uint8_t buffer[64 * 1024];
    for (;;) {
        const la_ssize_t got = library_->read_data(archive_, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            error = "cannot be unpacked: " + ArchiveMessage(*library_, archive_);
            return false;
        }
        // Tested before the bytes are added, so `bytes` never grows past the limit: with 64 MiB, a
        // member of exactly that size passes and one byte more is refused.
        if (bytes.size() + static_cast<uint64_t>(got) > limits_.memberBytes) {
            error = "unpacks to more than " + Mebibytes(limits_.memberBytes) + " (a zip bomb?)";
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        unpacked_ += static_cast<uint64_t>(got);
        if (PastArchiveLimit(error)) {
            bytes.clear();
            return false;
        }
    }
}
