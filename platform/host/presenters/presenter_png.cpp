// presenter_png.cpp — the png:FILE presenter: writes the graphics screen to FILE, in PICVUE_PNG_SHAPE's shape, at the key wait and at the end.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/host_failure.h"
#include "platform/host/host_settings.h"
#include "platform/host/path_folder.h"
#include "platform/host/presenters/presenter_rows.h"
#include "platform/host/presenters/screen_png.h"
#include "platform/host/shown_text.h"

namespace {

std::string& Path() {
    static std::string path;
    return path;
}

ScreenPngShape shape = ScreenPngShape::kDisplayPixels;  // as the settings said at the start
bool everWritten = false;
uint32_t writtenChanges = 0;

// Writes the screen when it is a graphics screen not yet written as it stands.
void WriteIfNew(const AdapterFrame& frame) {
    if (!frame.graphics) return;
    if (everWritten && writtenChanges == frame.changes) return;
    std::string error;
    if (!WriteScreenPng(frame, shape, Path(), error))
        ReportHostFailure("PICVUE_DISPLAY=png: cannot write " + ShownText(Path()) + ": " + error);
    everWritten = true;
    writtenChanges = frame.changes;
}

// Why `path` cannot be written, or empty when it can: its folder must take a new file, or the file
// that is there must be one that can be written over.
std::string Unwritable(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
        return access(path.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
    }
    if (errno != ENOENT) return std::strerror(errno);
    const std::string folder = FolderOf(path);
    if (stat(folder.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return std::strerror(ENOTDIR);
    return access(folder.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
}

bool Start(const char* argument) {
    Path() = argument;
    shape = CurrentHostSettings().squarePng ? ScreenPngShape::kSquare : ScreenPngShape::kDisplayPixels;
    everWritten = false;
    const std::string reason = Unwritable(Path());
    if (!reason.empty()) {
        std::fprintf(stderr, "%s: PICVUE_DISPLAY=png: cannot write %s: %s\n", HostProgramName(),
                     ShownText(Path()).c_str(), reason.c_str());
        return false;
    }
    return true;
}

int FrameInterval() { return -1; }

void Show(const AdapterFrame& frame, FrameMoment moment) {
    if (moment == FrameMoment::kKeyWait) WriteIfNew(frame);
}

PresenterKey KeyWait() { return PresenterKey::kUseKeyboard; }
bool ConsoleWrite(const uint8_t*, size_t) { return false; }
bool OwnsTerminal() { return false; }
void End(const AdapterFrame& frame) { WriteIfNew(frame); }
void EndFromSignal() {}

}  // namespace

const Presenter kPngPresenter = {
    "png",
    "FILE",
    "writes the graphics screen to FILE (PNG) at the key wait and at the end",
    0,
    Start,
    FrameInterval,
    Show,
    KeyWait,
    ConsoleWrite,
    OwnsTerminal,
    End,
    EndFromSignal,
};
