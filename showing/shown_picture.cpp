// shown_picture.cpp — the viewer's steps run on a Linux file served as a DOS name, their failures caught as one line each.
#include "showing/shown_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <iterator>

#include "graphics/graphics.h"
#include "picture/picture_file.h"
#include "picture/picture_header.h"
#include "showing/native_screen.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "platform/host/presenters/present.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"
#include "viewer/show_picture.h"

namespace {

std::jmp_buf* activeSteps = nullptr;

[[noreturn]] void StepFailed(int16_t errorNumber) { std::longjmp(*activeSteps, errorNumber == 0 ? 1 : errorNumber); }

// Filled inside the core steps: plain data only, as a failure leaves by a long jump.
struct TandySteps {
    PictureFile file;
    PictureHeader header;
    bool refused;
};

void RunTandySteps(TandySteps& s) {
    s.file.Open(ByteString(kServedDosPath));
    ReadPictureHeader(s.file, s.header);
    if (s.header.compression != 0) {
        s.refused = true;
        s.file.Close();
        return;
    }
    int16_t savedVideoMode = 0;
    ShowPicture(s.file, s.header, savedVideoMode);
    s.file.Close();
}

// The header as the viewer's reader gives it, and the palette bytes, for the native look.
struct HeaderSteps {
    PictureFile file;
    PictureHeader header;
    uint8_t palette[16];
};

void RunHeaderSteps(HeaderSteps& s) {
    s.file.Open(ByteString(kServedDosPath));
    ReadPictureHeader(s.file, s.header);
    for (int k = 0; k < 16; ++k) s.palette[k] = s.file.ReadByte(2 + k);
    s.file.Close();
}

// Runs the steps with a trap that comes back here: 0, or the error number the core reported.
template <typename Steps>
int16_t RunCaught(void (*run)(Steps&), Steps& steps) {
    std::jmp_buf here;
    const int failed = setjmp(here);
    if (failed == 0) {
        activeSteps = &here;
        InstallErrorTrap(StepFailed);
        run(steps);
    }
    InstallErrorTrap(nullptr);
    activeSteps = nullptr;
    return static_cast<int16_t>(failed);
}

void ClearToMode8() {
    int16_t mode = 8;
    int16_t clear = -1;
    SetVideoMode(mode, clear);
}

std::string TitleText(const ByteString& title) {
    return std::string(reinterpret_cast<const char*>(title.chars), static_cast<size_t>(title.length));
}

// The reason a file cannot be read at all, in the host's own words, or empty when it opens.
std::string UnreadableReason(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    char byte;
    const ssize_t got = read(fd, &byte, 1);
    const int error = errno;
    close(fd);
    if (got < 0) return std::strerror(error);
    return "";
}

// Runs the steps on the Linux file `path`, served under the DOS name the steps open; empty, or
// the one line for the error number the core reported.
template <typename Steps>
std::string RunServed(const std::string& path, void (*run)(Steps&), Steps& steps) {
    ServeHostFile(path);
    const int16_t failure = RunCaught(run, steps);
    ServeHostFile("");
    if (failure == 0) return "";
    return "error " + std::to_string(failure) + " (" + ErrorText(failure) + ")";
}

ShownPicture ShowNative(const std::string& path) {
    ShownPicture result;
    static HeaderSteps steps;  // byte strings: kept off the stack
    steps = HeaderSteps{};
    result.error = RunServed(path, RunHeaderSteps, steps);
    if (!result.error.empty()) return result;
    std::array<uint8_t, 16> palette{};
    std::copy(std::begin(steps.palette), std::end(steps.palette), palette.begin());
    static NativePicture picture;  // 32 KB: kept off the stack
    if (!RenderNativePicture(path, steps.header.paletteType, steps.header.compression, palette,
                             TitleText(steps.header.title), picture, result.error)) {
        return result;
    }
    ShowNativePicture(picture);
    result.shown = true;
    result.title = picture.title;
    return result;
}

}  // namespace

ShownPicture ShowPictureInLook(const std::string& path, PictureLook look) {
    ShownPicture result;
    ClearToMode8();  // a picture that fails early leaves no other picture behind
    const std::string unreadable = UnreadableReason(path);
    if (!unreadable.empty()) {
        result.error = "cannot read it: " + unreadable;
        return result;
    }
    if (look == PictureLook::kNative) return ShowNative(path);
    PresentOnMonitor(nullptr);
    static TandySteps steps;  // byte strings: kept off the stack
    steps = TandySteps{};
    result.error = RunServed(path, RunTandySteps, steps);
    if (result.error.empty() && steps.refused) {
        result.error = "not a standard compressed MGE picture, which the Tandy look refuses (Tab: the native look)";
    } else if (result.error.empty()) {
        result.shown = true;
        result.title = TitleText(steps.header.title);
    }
    return result;
}
