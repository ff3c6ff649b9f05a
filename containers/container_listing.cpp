// container_listing.cpp — walking disk images and archives, and reading one contained file back
// by its steps.
#include "containers/container_listing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "containers/disk_files.h"

namespace {

// A member name that would leave the folder it is unpacked into: absolute, with a drive, or
// with a ".." part (backslashes taken as slashes too).
const char* RefusedName(const std::string& stored) {
    if (stored.empty()) return "it has no name";
    if (stored[0] == '/' || stored[0] == '\\' || (stored.size() > 1 && stored[1] == ':')) return "its name is absolute";
    size_t start = 0;
    // Running up to and including the size also visits the empty part after a trailing slash;
    // `start` then passes the size and the loop ends. Whole parts are compared, so "a/../b" is
    // refused while "a..b" and ".../b" are not.
    while (start <= stored.size()) {
        size_t end = stored.find_first_of("/\\", start);
        if (end == std::string::npos) end = stored.size();
        if (stored.compare(start, end - start, "..") == 0) return "its name climbs out of the archive";
        start = end + 1;
    }
    return nullptr;
}

// A member's path for showing: slashes doubled or trailing dropped, backslashes as slashes.
std::string CleanMemberName(const std::string& stored) {
    std::string name;
    for (char c : stored) {
        if (c == '\\') c = '/';
        // Skipping a slash at the start or after another one turns "/a//b" into "a/b".
        if (c == '/' && (name.empty() || name.back() == '/')) continue;
        name += c;
    }
    while (!name.empty() && name.back() == '/') name.pop_back();
    return name;
}

// Declared ahead because ListArchive and ListAt call each other, once for each container inside a
// container.
void ListAt(const ContainedPath& at, const std::string& name, const std::vector<uint8_t>* bytes, int depth,
            const ContainerLimits& limits, std::vector<ContainedEntry>& out);

// Walks the members once, in stored order, adding an entry for each picture and each container
// that is not opened. `bytes` is null only for the host file; otherwise it holds the unpacked
// archive and must outlive this call's reader.
void ListArchive(const ContainedPath& at, const std::string& name, const std::vector<uint8_t>* bytes, int depth,
                 const ContainerLimits& limits, std::vector<ContainedEntry>& out) {
    ArchiveReader reader;
    std::string error;
    if (!reader.Open(at.host, bytes, name, limits, error)) {
        out.push_back({at, false, "", error});
        return;
    }
    ArchiveMember member;
    while (reader.Next(member, error)) {
        if (member.folder) continue;
        const ContainedKind kind = KindOfName(member.stored);
        if (kind == ContainedKind::kOther) continue;
        ContainedPath inside = at;
        // The cleaned name is for showing and for output folders; the stored name and the ordinal
        // are what ReadContained matches to find the member again.
        inside.steps.push_back({CleanMemberName(member.stored), member.stored, member.ordinal});
        if (const char* refusal = RefusedName(member.stored)) {
            out.push_back({inside, false, "", std::string("refused: ") + refusal});
            continue;
        }
        if (member.encrypted) {
            out.push_back({inside, false, "", "encrypted; it is not read"});
            continue;
        }
        // Pictures are only listed, not unpacked; ReadContained fetches their bytes later.
        if (kind == ContainedKind::kPicture) {
            out.push_back({inside, true, "", ""});
            continue;
        }
        // The host file is at depth 0, so with a limit of 4 containers open at depths 0 to 3, and
        // one found inside depth 3 is listed but not opened.
        if (depth + 1 >= limits.depth) {
            out.push_back(
                {inside, false, "", "a container " + std::to_string(limits.depth) + " deep; it is not opened"});
            continue;
        }
        std::vector<uint8_t> contents;
        if (!reader.ReadMember(contents, error)) {
            out.push_back({inside, false, "", error});
            // Past the archive's limit, another Next would fail the same way and report it twice.
            // The test looks for words from PastArchiveLimit's message, so the two must change
            // together. After other faults the walk goes on to the next member.
            if (error.find("the rest is not read") != std::string::npos) return;
            continue;
        }
        ListAt(inside, member.stored, &contents, depth + 1, limits, out);
    }
    // Next clears `error` on each call, so text left here comes from the walk itself stopping
    // early, not from a member already reported.
    if (!error.empty()) out.push_back({at, false, "", error});
}

void ListAt(const ContainedPath& at, const std::string& name, const std::vector<uint8_t>* bytes, int depth,
            const ContainerLimits& limits, std::vector<ContainedEntry>& out) {
    if (KindOfName(name) == ContainedKind::kArchive) {
        ListArchive(at, name, bytes, depth, limits, out);
        return;
    }
    std::vector<uint8_t> own;
    std::string error;
    if (bytes == nullptr) {
        if (!ReadHostFile(at.host, limits.diskImageBytes, own, error)) {
            out.push_back({at, false, "", error});
            return;
        }
        bytes = &own;
    }
    ListDiskFiles(at, *bytes, out);
}

}  // namespace

bool IsContainerName(const std::string& name) {
    const ContainedKind kind = KindOfName(name);
    return kind == ContainedKind::kDiskImage || kind == ContainedKind::kArchive;
}

std::vector<ContainedEntry> ListContainer(const std::string& path, const ContainerLimits& limits) {
    std::vector<ContainedEntry> entries;
    ListAt(ContainedPath{path, {}}, path, nullptr, 0, limits, entries);
    return entries;
}

// Follows the steps from the host file inwards, each step unpacking one file into memory, which
// becomes the container for the next step. `name` tracks the current container's name, since its
// extension decides how it is opened.
bool ReadContained(const ContainedPath& path, std::vector<uint8_t>& bytes, std::string& error,
                   const ContainerLimits& limits) {
    bytes.clear();
    std::string name = path.host;
    bool inMemory = false;
    for (const ContainedStep& step : path.steps) {
        std::vector<uint8_t> next;
        if (KindOfName(name) == ContainedKind::kArchive) {
            ArchiveReader reader;
            if (!reader.Open(path.host, inMemory ? &bytes : nullptr, name, limits, error)) return false;
            ArchiveMember member;
            bool found = false;
            // `found` is tested first so that Next is not called again, which would move the
            // reader off the member to be read. Both ordinal and stored name must match, so an
            // archive changed since the listing does not yield another member.
            while (!found && reader.Next(member, error))
                found = member.ordinal == step.ordinal && member.stored == step.stored;
            if (!found) {
                if (error.empty()) error = "no longer holds that member";
                return false;
            }
            if (!reader.ReadMember(next, error)) return false;
            name = step.stored;
        } else {
            if (!inMemory && !ReadHostFile(path.host, limits.diskImageBytes, bytes, error)) return false;
            if (!ReadDiskFileBytes(bytes, step.side, step.entry, next, error)) return false;
            name = step.name;
        }
        // The reader, which may still read from `bytes`, is already destroyed here, so the buffer
        // can be replaced.
        bytes = std::move(next);
        inMemory = true;
    }
    // With no steps, the path is the host file itself, held to the limit for one member.
    if (!inMemory) return ReadHostFile(path.host, limits.memberBytes, bytes, error);
    return true;
}
