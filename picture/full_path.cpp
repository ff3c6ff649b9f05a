// full_path.cpp — the name rules: a name to open turned into a full DOS path, or the rule it breaks.
#include "picture/full_path.h"

#include "platform/dos_files.h"
#include "runtime/error_numbers.h"

namespace {

// Room for drive, current directory and a whole 255-character name with its inserted dots; the
// 129-character limit is applied to the finished path.
constexpr int16_t kWorkCapacity = 512;
constexpr int16_t kLongestBaseName = 8;

constexpr char kDeviceNames[][4] = {
    {'K', 'Y', 'B', 'D'}, {'S', 'C', 'R', 'N'}, {'C', 'O', 'N', 'S'}, {'C', 'O', 'M', '1'}, {'C', 'O', 'M', '2'},
    {'L', 'P', 'T', '1'}, {'L', 'P', 'T', '2'}, {'L', 'P', 'T', '3'}, {'P', 'I', 'P', 'E'},
};

// The path after its drive: "\PART" per part; partStarts holds where each part's backslash stands.
struct PathParts {
    char text[kWorkCapacity];
    int16_t length;
    int16_t partStarts[kWorkCapacity / 2];
    int16_t partCount;
};

uint8_t UpperCase(uint8_t character) {
    return (character >= 'a' && character <= 'z') ? static_cast<uint8_t>(character - 0x20) : character;
}

bool IsSeparator(uint8_t character) { return character == '\\' || character == '/'; }

bool IsForbidden(uint8_t character) {
    if (character < 0x20) return true;
    switch (character) {
        case '"':
        case '+':
        case ',':
        case ':':
        case ';':
        case '<':
        case '=':
        case '>':
        case '[':
        case ']':
        case '|':
        case '*':
        case '?': return true;
        default: return false;
    }
}

bool NamesDevice(const ByteString& name) {
    if (name.length < 5 || name.chars[4] != ':') return false;
    for (const auto& device : kDeviceNames) {
        int16_t matched = 0;
        while (matched < 4 && UpperCase(name.chars[matched]) == static_cast<uint8_t>(device[matched])) ++matched;
        if (matched == 4) return true;
    }
    return false;
}

// Adds one part; returns 0 or 64.
int16_t AddPart(PathParts& path, const uint8_t* part, int16_t length) {
    if (length == 0) return kBadFileName;  // two separators in a row, or one at the end
    for (int16_t i = 0; i < length; ++i) {
        if (IsForbidden(part[i])) return kBadFileName;
    }
    if (length == 1 && part[0] == '.') return 0;
    if (length == 2 && part[0] == '.' && part[1] == '.') {
        if (path.partCount == 0) return kBadFileName;  // would climb above the root
        path.length = path.partStarts[--path.partCount];
        return 0;
    }
    if (part[0] == '.') return kBadFileName;

    int16_t dots = 0;
    int16_t baseLength = length;
    for (int16_t i = 0; i < length; ++i) {
        if (part[i] != '.') continue;
        if (dots == 0) baseLength = i;
        ++dots;
    }
    if (dots > 1) return kBadFileName;
    const bool cutBaseName = baseLength > kLongestBaseName;
    if (cutBaseName && dots == 1) return kBadFileName;  // the inserted dot is a second one

    const int16_t needed = static_cast<int16_t>(1 + length + (cutBaseName ? 1 : 0));
    if (path.length + needed > kWorkCapacity) return kBadFileName;
    path.partStarts[path.partCount++] = path.length;
    path.text[path.length++] = '\\';
    for (int16_t i = 0; i < length; ++i) {
        if (cutBaseName && i == kLongestBaseName) path.text[path.length++] = '.';
        path.text[path.length++] = static_cast<char>(UpperCase(part[i]));
    }
    return 0;
}

// Adds every part of `text`, split at backslashes and slashes; returns 0 or 64.
int16_t AddParts(PathParts& path, const uint8_t* text, int16_t length) {
    if (length == 0) return 0;
    int16_t start = 0;
    for (int16_t i = 0; i <= length; ++i) {
        if (i < length && !IsSeparator(text[i])) continue;
        const int16_t error = AddPart(path, text + start, static_cast<int16_t>(i - start));
        if (error != 0) return error;
        start = static_cast<int16_t>(i + 1);
    }
    return 0;
}

}  // namespace

int16_t FormFullPath(const ByteString& name, char (&fullPath)[kFullPathCapacity]) {
    fullPath[0] = '\0';
    int16_t nameLength = name.length;
    if (nameLength < 0) nameLength = 0;
    if (nameLength > ByteString::kCapacity) nameLength = ByteString::kCapacity;
    if (nameLength == 0) return kBadFileNameOrNumber;
    if (NamesDevice(name)) return kDeviceUnavailable;

    uint8_t driveLetter = 0;
    int16_t restStart = 0;
    if (nameLength >= 2 && name.chars[1] == ':') {
        driveLetter = UpperCase(name.chars[0]);
        if (driveLetter < 'A' || driveLetter > 'Z') return kBadFileName;
        restStart = 2;
    } else {
        const uint8_t currentDrive = DosCurrentDrive();
        if (currentDrive > 25) return kDeviceUnavailable;
        driveLetter = static_cast<uint8_t>('A' + currentDrive);
    }
    const uint8_t* rest = name.chars + restStart;
    const int16_t restLength = static_cast<int16_t>(nameLength - restStart);

    static PathParts path;  // too large for a small stack; the viewer forms one path at a time
    path.length = 0;
    path.partCount = 0;
    if (restLength > 0 && IsSeparator(rest[0])) {
        const int16_t error = AddParts(path, rest + 1, static_cast<int16_t>(restLength - 1));
        if (error != 0) return error;
    } else {
        char directory[kDosDirectoryCapacity] = {};
        if (DosCurrentDirectory(static_cast<uint8_t>(driveLetter - 'A' + 1), directory) != 0) {
            return kDeviceUnavailable;
        }
        directory[kDosDirectoryCapacity - 1] = '\0';
        int16_t directoryStart = 0;
        while (directoryStart < kDosDirectoryCapacity && IsSeparator(static_cast<uint8_t>(directory[directoryStart])))
            ++directoryStart;
        int16_t directoryLength = 0;
        while (directory[directoryStart + directoryLength] != '\0') ++directoryLength;
        int16_t error = AddParts(path, reinterpret_cast<const uint8_t*>(directory + directoryStart), directoryLength);
        if (error == 0) error = AddParts(path, rest, restLength);
        if (error != 0) return error;
    }

    const int16_t totalLength = static_cast<int16_t>(2 + (path.length == 0 ? 1 : path.length));
    if (totalLength > kFullPathLimit) return kBadFileName;
    int16_t out = 0;
    fullPath[out++] = static_cast<char>(driveLetter);
    fullPath[out++] = ':';
    if (path.length == 0) fullPath[out++] = '\\';
    for (int16_t i = 0; i < path.length; ++i) fullPath[out++] = path.text[i];
    fullPath[out] = '\0';
    return 0;
}
