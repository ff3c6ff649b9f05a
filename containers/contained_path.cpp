// contained_path.cpp — the names a contained file is shown and written under, and the kinds of
// file by extension.
#include "containers/contained_path.h"

#include <strings.h>

namespace {

bool EndsWith(const std::string& name, const char* suffix) {
    const size_t length = std::char_traits<char>::length(suffix);
    return name.size() > length && ::strcasecmp(name.c_str() + name.size() - length, suffix) == 0;
}

// Archive extensions, the two-part ones first.
constexpr const char* kArchiveExtensions[] = {".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst", ".zip",  ".tar", ".tgz",
                                              ".tbz",    ".tbz2",    ".txz",    ".gz",      ".bz2",  ".xz",  ".zst",
                                              ".7z",     ".lzh",     ".lha",    ".rar",     ".cpio", ".iso", ".cab"};
constexpr const char* kDiskExtensions[] = {".dsk", ".jvc", ".vdk", ".dmk"};
// One file compressed alone: its contents keep its name less the extension.
constexpr const char* kSingleFileExtensions[] = {".gz", ".bz2", ".xz", ".zst"};

// `name` less its extension (whole when it has none).
std::string ExtensionLess(const std::string& name) {
    for (const char* extension : kArchiveExtensions) {
        if (EndsWith(name, extension)) return name.substr(0, name.size() - std::char_traits<char>::length(extension));
    }
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return name;
    return name.substr(0, dot);
}

// `name` less its container extension ("games/DISK1.DSK" -> "games/DISK1"), or whole when that
// would leave a folder of no name, "." or ".." ("...zip" would climb out of the output folder).
std::string WithoutContainerExtension(const std::string& name) {
    const std::string less = ExtensionLess(name);
    const size_t slash = less.rfind('/');
    const std::string last = slash == std::string::npos ? less : less.substr(slash + 1);
    return last.empty() || last == "." || last == ".." ? name : less;
}

bool IsSingleFileArchive(const std::string& name) {
    for (const char* two : {".tar.gz", ".tar.bz2", ".tar.xz", ".tar.zst"}) {
        if (EndsWith(name, two)) return false;
    }
    for (const char* extension : kSingleFileExtensions) {
        if (EndsWith(name, extension)) return true;
    }
    return false;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ContainedPath::DisplayName() const {
    std::string text = host;
    for (const ContainedStep& step : steps) text += ":" + step.name;
    return text;
}

void ContainedPath::OutputParts(std::string& subfolder, std::string& name) const {
    subfolder.clear();
    std::string container = BaseName(host);
    for (size_t i = 0; i < steps.size(); ++i) {
        // One file compressed alone is no folder of its own.
        if (!IsSingleFileArchive(container)) subfolder += WithoutContainerExtension(container) + "/";
        if (i + 1 == steps.size()) {
            const size_t slash = steps[i].name.rfind('/');
            if (slash != std::string::npos) subfolder += steps[i].name.substr(0, slash + 1);
            name = slash == std::string::npos ? steps[i].name : steps[i].name.substr(slash + 1);
        } else {
            container = steps[i].name;
        }
    }
}

ContainedKind KindOfName(const std::string& name) {
    if (EndsWith(name, ".mge")) return ContainedKind::kPicture;
    for (const char* extension : kDiskExtensions) {
        if (EndsWith(name, extension)) return ContainedKind::kDiskImage;
    }
    for (const char* extension : kArchiveExtensions) {
        if (EndsWith(name, extension)) return ContainedKind::kArchive;
    }
    return ContainedKind::kOther;
}
