// convert_picture.cpp — open, check, render in the chosen look, encode, write in place.
#include "converter/convert_picture.h"

#include <sys/stat.h>
#include <vector>

#include "converter/header_report.h"
#include "converter/native_look.h"
#include "converter/output_file.h"
#include "converter/picture_facts.h"
#include "converter/picture_image.h"
#include "converter/picture_source.h"
#include "converter/png_encoding.h"
#include "converter/viewer_look.h"

namespace {

// True when `a` and `b` name one existing file.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

PictureOutcome ConvertPicture(const std::string& picture, const std::string& pngPath, const ConverterOptions& options) {
    PictureOutcome outcome;
    auto fail = [&outcome](std::string error) {
        outcome.failed = true;
        outcome.error = std::move(error);
        return outcome;
    };

    PictureSource source;
    std::string error;
    if (!source.Open(picture, error)) return fail(error);
    PictureFacts facts;
    if (!ReadPictureFacts(source, facts, error)) return fail(error);

    if (options.info) {
        outcome.output = options.json ? HeaderJson(picture, facts) : HeaderText(picture, facts);
        return outcome;
    }

    // Refuse early what the final rename would refuse anyway, before any work is done.
    struct stat existing {};
    if (::lstat(pngPath.c_str(), &existing) == 0) {
        if (SameFile(picture, pngPath)) return fail("its PNG name " + pngPath + " is the picture itself");
        if (!options.force) return fail(pngPath + " already exists (--force replaces it)");
        if (S_ISDIR(existing.st_mode)) return fail(pngPath + " is a directory");
    }

    PictureImage image;
    const bool rendered = options.look == Look::kViewer
                              ? RenderViewerLook(source, facts, image, error)
                              : RenderNativeLook(source, facts, image, error, outcome.warning);
    if (!rendered) return fail(error);
    source.Close();

    std::vector<uint8_t> png;
    if (!EncodePng(image, ShapeFor(image, options.aspect, options.scale), png, error)) return fail(error);
    if (!WriteFileInPlace(pngPath, png, options.force, error)) return fail(error);
    return outcome;
}
