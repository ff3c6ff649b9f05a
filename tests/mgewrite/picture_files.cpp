// picture_files.cpp — test pictures written with libpng's simplified writer and giflib's EGifSpew.
#include "tests/mgewrite/picture_files.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>
#include <map>

// Carries test pictures between packed 0xRRGGBB pixels and image files, and starts the two
// programs under test. The PNG writer splits each pixel into red, green and blue bytes and
// ReadPicture joins them again in that order, so pictures can be compared pixel by pixel. The GIF
// writer goes through a palette instead. Picture failures come back as false or an empty picture,
// so callers have to check.
bool WriteTestPng(const std::string& path, const TestPicture& picture) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(picture.width);
    png.height = static_cast<png_uint_32>(picture.height);
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes;
    for (uint32_t c : picture.rgb) {
        bytes.push_back(static_cast<uint8_t>(c >> 16));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
        bytes.push_back(static_cast<uint8_t>(c));
    }
    return png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

bool WriteTestGif(const std::string& path, const TestPicture& picture, int frames) {
    std::map<uint32_t, int> index;
    for (uint32_t c : picture.rgb) index.emplace(c, 0);
    // A GIF palette holds 256 colours and a pixel is one byte, so a richer picture is refused
    // before any file is created.
    if (index.size() > 256) return false;
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    int next = 0;
    // The map is sorted, so slots follow colour value: black and white get 0 and 1 whichever comes
    // first in the picture.
    for (auto& [colour, slot] : index) {
        slot = next;
        colours[next++] = {static_cast<GifByteType>(colour >> 16), static_cast<GifByteType>(colour >> 8),
                           static_cast<GifByteType>(colour)};
    }
    int status = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &status);
    if (gif == nullptr) return false;
    // giflib wants a power of two here, so the full 256 entries are passed, the unused ones black.
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool written = EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(picture.width));
    for (int f = 0; written && f < frames; ++f) {
        written = EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
        for (int y = 0; written && y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) line[x] = static_cast<GifPixelType>(index[picture.at(x, y)]);
            written = EGifPutLine(gif, line.data(), picture.width) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // giflib 5.2 keeps a record of each image put, which EGifCloseFile does not free
    GifFreeSavedImages(gif);
    // The close comes first in the expression so that it runs even after a failed write.
    written = EGifCloseFile(gif, &status) == GIF_OK && written;
    return written;
}

namespace {

ProgramResult Run(const char* program, const std::vector<std::string>& arguments) {
    ProgramRun run;
    run.arguments = arguments;
    return RunProgram(program, run);
}

}  // namespace

ProgramResult RunMgewrite(const std::vector<std::string>& arguments) { return Run(MGEWRITE_BINARY, arguments); }
ProgramResult RunMgeconv(const std::vector<std::string>& arguments) { return Run(MGECONV_BINARY, arguments); }

TestPicture ReadPicture(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    TestPicture picture;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return picture;
    // Set between the two read calls: it makes libpng convert any kind of PNG to RGB, and
    // PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) return picture;
    // The size is filled in only after a successful read, so a failure leaves 0 x 0.
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        picture.rgb.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    }
    return picture;
}
