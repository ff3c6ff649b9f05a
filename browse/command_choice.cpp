// command_choice.cpp — the DOS reading of the command line tried first, without opening anything; Linux paths only when it finds nothing.
#include "browse/command_choice.h"

#include <sys/stat.h>

#include <string>

#include "browse/picture_list.h"
#include "picture/full_path.h"
#include "platform/dos_files.h"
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
    bool usage;
    bool found;
};

void ReadAsDos(void* context) {
    Reading& r = *static_cast<Reading*>(context);
    ReadCommandLine(r.name);
    if (WantsUsageScreen(r.name)) {
        r.usage = true;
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

// The DOS reading of the command tail, with its failures (a name too long) caught.
const Reading& ReadTail() {
    static Reading r;
    r = Reading{};
    RunCoreSteps(ReadAsDos, &r);
    return r;
}

bool LinuxPathForm(const std::string& argument) {
    return argument == "." || argument == ".." || (!argument.empty() && argument[0] == '/');
}

}  // namespace

CommandChoice ChooseCommand(int argc, char** argv, bool faultSet) {
    CommandChoice choice;
    if (faultSet || argc < 2) return choice;
    const Reading tail = ReadTail();
    if (tail.usage) return choice;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    bool linux = false;
    if (arguments.size() > 1 && arguments[0] == "-r") {
        choice.recursive = true;
        arguments.erase(arguments.begin());
        linux = true;
    }
    for (const std::string& argument : arguments) linux = linux || LinuxPathForm(argument);
    if (!linux) {
        if (tail.found) return choice;
        bool allExist = true;
        for (const std::string& argument : arguments) {
            struct stat info;
            linux = linux || argument.find('/') != std::string::npos;
            allExist = allExist && !argument.empty() && stat(argument.c_str(), &info) == 0;
        }
        if (!linux && !allExist) return choice;
    }
    choice.linuxPaths = true;
    choice.listing = ListPicturePaths(arguments, choice.recursive);
    return choice;
}
