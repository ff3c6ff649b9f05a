// mge_maker_exports.cpp — the maker module's one call: a picture the browser decoded made into an MGE file, as mgewrite --from makes it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/colour/colour_space.h"
#include "tools/mgewrite/mge_making.h"
#include "tools/mgewrite/rgb_image.h"

namespace {

// What a making gave: the file's bytes, or the line why there is none.
struct MadeFile {
    const uint8_t* bytes;
    uint32_t length;
    const char* error;  // null when the file was made
};

std::vector<uint8_t> madeBytes;
std::string madeError;
MadeFile made;

// A channel of an RGBA pixel laid on black in linear light, as the decoders lay transparent pixels.
uint8_t OnBlack(uint8_t value, uint8_t alpha) {
    if (alpha == 255) return value;
    return ByteOfLinear(LinearOfByte(value) * (static_cast<float>(alpha) / 255.0f));
}

}  // namespace

extern "C" {

// Makes an MGE file of the `width` x `height` RGBA pixels at `rgba` (row 0 first, the browser's
// ImageData), as mgewrite --from does with --monitor `monitor` (0 rgb, 1 composite), --dither
// `dither` (0 none, 1 ordered, 2 diffusion), --fit `fit` (0 contain, 1 cover, 2 stretch) and
// --colours `colours` (and --for tandy when `forTandy` is not 0), titled by the file name of
// `nameLength` bytes at `name`. Returns where the
// file's bytes lie and their length, or the one line why it made none; both stay until the next call.
__attribute__((export_name("picvue_make_mge"))) const MadeFile* picvue_make_mge(const uint8_t* rgba, uint32_t width,
                                                                                uint32_t height, uint32_t monitor,
                                                                                uint32_t dither, uint32_t fit,
                                                                                uint32_t colours, uint32_t forTandy,
                                                                                const char* name, uint32_t nameLength) {
    madeBytes.clear();
    madeError.clear();
    made = {nullptr, 0, nullptr};
    if (!ImageSizeAllowed(width, height, madeError)) {
        made.error = madeError.c_str();
        return &made;
    }
    RgbImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const uint8_t* pixel = rgba + 4 * i;
        for (int c = 0; c < 3; ++c) image.rgb[3 * i + c] = OnBlack(pixel[c], pixel[3]);
    }
    MakingChoices choices;
    choices.composite = monitor == 1;
    choices.dither = dither == 0 ? Dither::kNone : dither == 1 ? Dither::kOrdered : Dither::kDiffusion;
    choices.fit = fit == 1 ? Fit::kCover : fit == 2 ? Fit::kStretch : Fit::kContain;
    choices.colours = colours < 1 ? 1 : colours > 16 ? 16 : static_cast<int>(colours);
    choices.forTandy = forTandy != 0;
    madeBytes = MakeMge(image, choices, TitleOfFileName(std::string_view(name, nameLength)));
    made = {madeBytes.data(), static_cast<uint32_t>(madeBytes.size()), nullptr};
    return &made;
}

// Room for `size` bytes (the pixels and the name handed to picvue_make_mge), null when the memory
// cannot grow so far; and giving it back.
__attribute__((export_name("picvue_maker_room"))) void* picvue_maker_room(uint32_t size) { return std::malloc(size); }
__attribute__((export_name("picvue_maker_free"))) void picvue_maker_free(void* room) { std::free(room); }
}
