// command_choice.cpp — the DOS reading of the command line tried first, without opening anything; Linux paths only when it finds nothing.
#include "browse/command_choice.h"

#include <sys/stat.h>

#include "picture/full_path.h"
#include "platform/dos_files.h"
#include "browse/picture_list.h"
#include "platform/host/dos_files/dos_drive.h"
#include "showing/core_run.h"
#include "viewer/command_line.h"
#include "viewer/picture_name.h"
#include "viewer/usage_screen.h"

namespace {

// Plain data only: a failure (a name too long for the string, error 14, is a DOS reading that
// finds no picture) leaves the reading by a long jump.
struct Reading {
    ByteString name;
    bool found;
};

void ReadAsDos(void* context) {
    Reading& r = *static_cast<Reading*>(context);
    ReadCommandLine(r.name);
    if (WantsUsageScreen(r.name)) {
        r.found = true;
        return;
    }
    FormPictureName(r.name);
    char fullPath[kFullPathCapacity];
    if (FormFullPath(r.name, fullPath) != 0) return;
    std::string hostPath;
    const bool resolved = ResolveDosPath(fullPath, hostPath) == 0;
    uint8_t critical = 0;
    bool onDisk = false;
    DosTakeCriticalError(critical, onDisk);  // A: and B: leave one recorded: not for the run
    struct stat info;
    r.found = resolved && stat(hostPath.c_str(), &info) == 0;
}

}  // namespace

bool DosReadingFindsPicture() {
    static Reading r;
    r = Reading{};
    RunCoreSteps(ReadAsDos, &r);
    return r.found;
}

bool TakesLinuxPaths(int argc, char** argv, bool faultSet, std::vector<std::string>& pictures) {
    pictures.clear();
    if (faultSet || argc < 2 || DosReadingFindsPicture()) return false;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // "." and ".." are DOS's own names for the current and the parent directory: a command line of
    // them stays the DOS program's ("./" names the current folder as a Linux path).
    for (const std::string& argument : arguments) {
        if (argument == "." || argument == "..") return false;
    }
    std::string missing;
    if (!ListPicturePaths(arguments, pictures, missing)) pictures.clear();
    return !pictures.empty();
}
