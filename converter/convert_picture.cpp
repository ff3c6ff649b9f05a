// convert_picture.cpp — open, check, render in the chosen look, encode, write in place.
#include "converter/convert_picture.h"

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

#include "containers/container_listing.h"
#include "converter/header_report.h"
#include "converter/output_guard.h"
#include "converter/png_encoding.h"
#include "picture/foreign_format.h"
#include "platform/host/shown_text.h"
#include "platform/host/write_all.h"
#include "showing/native_look.h"
#include "showing/picture_facts.h"
#include "showing/picture_source.h"
#include "showing/viewer_look.h"

namespace {

// The most of standard input taken as one picture.
constexpr size_t kMaxStandardInput = 64u << 20;

bool ReadStandardInput(std::vector<uint8_t>& bytes, std::string& error) {
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::string("cannot read standard input: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        if (bytes.size() + static_cast<size_t>(got) > kMaxStandardInput) {
            error = "standard input holds more than 64 MiB, more than any picture";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

}  // namespace

bool WriteStandardOutput(const std::vector<uint8_t>& bytes, std::string& error) {
    if (::isatty(STDOUT_FILENO) != 0) {
        error = "standard output is a terminal; send the PNG to a file or a pipe";
        return false;
    }
    errno = 0;
    if (WriteAll(STDOUT_FILENO, bytes.data(), bytes.size())) return true;
    error = std::string("cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO);
    return false;
}

namespace {

// Opens `picture` (or standard input) and reads its header; refuses what is plainly no picture.
bool OpenPicture(const std::string& picture, const ContainedPath* contained, const ConverterOptions& options,
                 PictureSource& source, PictureFacts& facts, PictureOutcome& outcome) {
    std::string error;
    bool opened = false;
    if (contained != nullptr) {
        std::vector<uint8_t> bytes;
        opened = ReadContained(*contained, bytes, error) && source.OpenBytes(std::move(bytes), error);
    } else if (picture == kStandardStream && ::isatty(STDIN_FILENO) != 0) {
        error = "standard input is a terminal; give the picture through a pipe or a file";
    } else if (picture == kStandardStream) {
        std::vector<uint8_t> bytes;
        opened = ReadStandardInput(bytes, error) && source.OpenBytes(std::move(bytes), error);
    } else {
        opened = source.Open(picture, error);
    }
    if (!opened) {
        outcome.failed = true;
        outcome.skipped = error.rfind("empty", 0) == 0;  // an empty file is no picture
        outcome.error = error;
        return false;
    }
    if (!options.any) {
        size_t available = 0;
        const uint8_t* head = source.Span(0, available);
        const char* what = head != nullptr ? ForeignFormat(head, available, source.Size()) : nullptr;
        if (what != nullptr) {
            outcome.failed = true;
            outcome.skipped = true;
            // --info reads headers; only a conversion is offered the way round.
            outcome.error = std::string("not an MGE picture (") + what + ")" +
                            (options.info ? "" : "; --any converts it anyway");
            return false;
        }
    }
    if (!ReadPictureFacts(source, facts, error)) {
        outcome.failed = true;
        outcome.error = error;
        return false;
    }
    return true;
}

bool Render(PictureSource& source, const PictureFacts& facts, const ConverterOptions& options, PictureImage& image,
            PictureOutcome& outcome) {
    std::string error;
    const Monitor monitor = options.monitorGiven ? options.monitor : MonitorForPaletteType(facts.paletteType);
    const bool rendered = options.look == Look::kViewer
                              ? RenderViewerLook(source, facts, image, error)
                              : RenderNativeLook(source, facts, monitor, image, error, outcome.warning);
    if (!rendered) {
        outcome.failed = true;
        outcome.error = error;
    }
    return rendered;
}

}  // namespace

PictureOutcome RenderPicture(const std::string& picture, const ConverterOptions& options, PictureImage& image,
                             std::string& title, const ContainedPath* contained) {
    PictureOutcome outcome;
    PictureSource source;
    PictureFacts facts;
    if (!OpenPicture(picture, contained, options, source, facts, outcome)) return outcome;
    title = facts.title;
    Render(source, facts, options, image, outcome);
    return outcome;
}

namespace {

// True when the file at `path` begins with the PNG signature.
bool StartsAsPng(const std::string& path) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    unsigned char start[8];
    const ssize_t got = ::read(fd, start, sizeof start);
    ::close(fd);
    return got == static_cast<ssize_t>(sizeof start) && std::memcmp(start, kSignature, sizeof start) == 0;
}

}  // namespace

PictureOutcome ConvertPicture(const std::string& picture, const std::string& pngPath, const ConverterOptions& options,
                              const InputFiles* inputs, const ContainedPath* contained) {
    PictureOutcome outcome;
    auto fail = [&outcome](std::string error) {
        outcome.failed = true;
        outcome.error = std::move(error);
        return outcome;
    };

    PictureSource source;
    PictureFacts facts;
    if (!OpenPicture(picture, contained, options, source, facts, outcome)) return outcome;

    if (options.info) {
        const std::string name = picture == kStandardStream ? "-" : picture;
        outcome.output = options.json ? HeaderJson(name, facts) : HeaderText(name, facts);
        return outcome;
    }

    const bool toStandardOutput = pngPath == kStandardStream;
    if (toStandardOutput && ::isatty(STDOUT_FILENO) != 0) {
        return fail("standard output is a terminal; send the PNG to a file or a pipe");
    }
    // Refuse early what the final rename would refuse anyway, before any work is done.
    struct stat existing {};
    if (!toStandardOutput && ::lstat(pngPath.c_str(), &existing) == 0) {
        if (InputFiles({picture}).Holds(pngPath))
            return fail("its PNG name " + ShownText(pngPath) + " is the picture itself");
        // A PNG there already is this run's own work from before: left, and counted. Any other
        // file is not replaced without --force.
        if (!options.force && S_ISREG(existing.st_mode) && StartsAsPng(pngPath)) {
            outcome.alreadyThere = true;
            return outcome;
        }
        if (!options.force) return fail(ShownText(pngPath) + " already exists (--force replaces it)");
        if (inputs != nullptr && inputs->Holds(pngPath)) {
            return fail("its PNG name " + ShownText(pngPath) + " is another picture of this run; it is not replaced");
        }
        if (S_ISDIR(existing.st_mode)) return fail(ShownText(pngPath) + " is a directory");
    }

    PictureImage image;
    if (!Render(source, facts, options, image, outcome)) return outcome;
    source.Close();

    std::string error;
    std::vector<uint8_t> png;
    if (!EncodePng(image, ShapeFor(image, options.aspect, options.scale), options.level, png, error))
        return fail(error);
    if (toStandardOutput) {
        if (!WriteStandardOutput(png, error)) return fail(error);
    } else if (!WritePngFile(pngPath, png, options.force, error)) {
        return fail(error);
    }
    return outcome;
}
