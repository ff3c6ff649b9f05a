// shown_picture.cpp — the viewer's steps run on a Linux file served as the one-file drive's picture, their failures caught as one line each.
#include "showing/shown_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "graphics/graphics.h"
#include "picture/foreign_format.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "platform/host/presenters/present.h"
#include "runtime/error_numbers.h"
#include "showing/native_screen.h"
#include "showing/picture_facts.h"
#include "showing/picture_facts_steps.h"
#include "showing/served_file.h"
#include "showing/served_picture.h"
#include "showing/tandy_look_steps.h"

namespace {

// The one-file drive in place of drive C:'s Linux files while the viewer's steps run.
constexpr DosFileStandIn kServedFileStandIn = {ServedDosOpen, ServedDosCreate,      ServedDosClose,
                                               ServedDosRead, ServedDosSetPosition, ServedDosDeviceInformation};

void ClearToMode8() {
    int16_t mode = 8;
    int16_t clear = -1;
    SetVideoMode(mode, clear);
}

std::string TitleText(const ByteString& title) {
    return std::string(reinterpret_cast<const char*>(title.chars), static_cast<size_t>(title.length));
}

// The refusal of a file that is plainly another format, `what`.
std::string ForeignFormatRefusal(const char* what) { return std::string("not an MGE picture (") + what + ")"; }

// Why a file that PictureSource does not open (a device, a FIFO, an unreadable or a seemingly
// empty file) cannot be shown: it cannot be read at all (in the host's own words), or it is
// plainly no MGE picture; empty when neither.
std::string RefusalOfUnopened(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("cannot read it: ") + std::strerror(errno);
    uint8_t head[64];
    ssize_t got = 0;
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular) {
        while (got < static_cast<ssize_t>(sizeof head)) {
            const ssize_t more = read(fd, head + got, sizeof head - static_cast<size_t>(got));
            if (more <= 0) {
                if (more < 0) got = -1;
                break;
            }
            got += more;
        }
    } else {
        got = read(fd, head, 1);  // a device or FIFO: only whether it reads at all
    }
    const int error = errno;
    close(fd);
    if (got < 0) return std::string("cannot read it: ") + std::strerror(error);
    const char* what = regular && got > 0
                           ? ForeignFormat(head, static_cast<size_t>(got), static_cast<uint64_t>(info.st_size))
                           : nullptr;
    if (what != nullptr) return ForeignFormatRefusal(what);
    return "";
}

bool IsEmptyFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

// The picture at a Linux path, opened for serving: its source, or an empty file, which serves no
// bytes (the viewer reads it as it reads any file that ends early).
struct OpenedPicture {
    PictureSource source;
    bool empty = false;
};

// Why an opened picture cannot be shown before any step runs: its first bytes cannot be read (in
// the host's own words), or they are plainly no MGE picture; empty when neither (and for an empty
// picture).
std::string RefusalOfOpened(PictureSource& source) {
    size_t available = 0;
    const uint8_t* head = source.Span(0, available);
    if (head == nullptr) return std::string("cannot read it: ") + std::strerror(source.ReadErrno());
    const char* what = available > 0 ? ForeignFormat(head, available, source.Size()) : nullptr;
    return what != nullptr ? ForeignFormatRefusal(what) : "";
}

// Runs the steps on `picture` (an empty one: its source has nothing open, and serves no bytes)
// served in place of drive C:; empty, or the one line for what failed.
std::string RunServed(OpenedPicture& picture, void (*steps)(void* context), void* context) {
    SetDosFileStandIn(&kServedFileStandIn);
    const int16_t failure = RunCoreStepsServing(picture.source, steps, context);
    SetDosFileStandIn(nullptr);
    if (failure == 0) return "";
    if (picture.source.ReadErrno() != 0)
        return std::string("cannot read it: ") + std::strerror(picture.source.ReadErrno());
    return "error " + std::to_string(failure) + " (" + ErrorText(failure) + ")";
}

ShownPicture ShowNative(OpenedPicture& picture, const std::string& openError) {
    ShownPicture result;
    static PictureFactsSteps steps;  // byte strings: kept off the stack
    steps = PictureFactsSteps{};
    result.error = RunServed(picture, ReadPictureFactsSteps, &steps);
    if (!result.error.empty()) return result;
    if (picture.empty) {  // the header reads as zeros, but there are no data bytes to show
        result.error = openError;
        return result;
    }
    PictureFacts facts;
    TakePictureFacts(steps, picture.source.Size(), facts);
    static NativePicture shown;  // 32 KB: kept off the stack
    if (!RenderNativePicture(picture.source, facts, facts.title, shown, result.error)) return result;
    ShowNativePicture(shown);
    result.shown = true;
    result.look = PictureLook::kNative;
    result.title = shown.title;
    return result;
}

// Shows the opened picture in `look`; closes it.
ShownPicture ShowOpened(OpenedPicture& picture, const std::string& openError, PictureLook look) {
    ShownPicture result;
    result.error = RefusalOfOpened(picture.source);
    if (!result.error.empty()) {
        picture.source.Close();
        return result;
    }
    if (look == PictureLook::kNative) {
        result = ShowNative(picture, openError);
        picture.source.Close();
        return result;
    }
    PresentOnMonitor(nullptr);
    static TandyLookSteps steps;  // byte strings: kept off the stack
    steps = TandyLookSteps{};
    result.error = RunServed(picture, RunTandyLookSteps, &steps);
    if (result.error.empty() && steps.refused) {
        ClearToMode8();
        result = ShowNative(picture, openError);
        if (result.shown) result.note = kRefusedNote;
    } else if (result.error.empty()) {
        result.shown = true;
        result.title = TitleText(steps.header.title);
    }
    picture.source.Close();
    return result;
}

OpenedPicture& ThePicture() {
    static OpenedPicture picture;  // the source's window: kept off the stack
    picture.empty = false;
    return picture;
}

}  // namespace

ShownPicture ShowPictureInLook(const std::string& path, PictureLook look) {
    ShownPicture result;
    ClearToMode8();  // a picture that fails early leaves no other picture behind
    // A file the source opens is read through it alone, opened once; for any other, what it is is
    // asked of the path.
    OpenedPicture& picture = ThePicture();
    std::string openError;
    if (!picture.source.Open(path, openError)) {
        result.error = RefusalOfUnopened(path);
        if (!result.error.empty()) return result;
        picture.empty = IsEmptyFile(path);
        if (!picture.empty) {
            result.error = openError;
            return result;
        }
    }
    return ShowOpened(picture, openError, look);
}

ShownPicture ShowPictureBytesInLook(std::vector<uint8_t> bytes, PictureLook look) {
    ClearToMode8();
    OpenedPicture& picture = ThePicture();
    std::string openError;
    picture.empty = !picture.source.OpenBytes(std::move(bytes), openError);
    return ShowOpened(picture, openError, look);
}
