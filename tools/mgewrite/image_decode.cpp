// image_decode.cpp — PNG through libpng's simplified reader, JPEG through libjpeg, GIF through giflib.
#include "tools/mgewrite/image_decode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace {

// Turns the bytes of a picture file into rows of three bytes a pixel, top row first. DecodeImage
// picks the decoder by the leading bytes, not by a file name. The three decoders test the stated
// size with ImageSizeAllowed before they allocate pixels, start from an all-black picture and
// write over it. A failure puts one reason in `error`, releases the library state that was set up
// and returns false; `image` may by then hold a size and some pixels, so it is to be used only
// after true.
bool DecodePng(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = std::string("a damaged or truncated PNG: ") + png.message;
        return false;
    }
    if (!ImageSizeAllowed(png.width, png.height, error)) {
        png_image_free(&png);
        return false;
    }
    // Set after the header is read, because begin_read fills in the file's own format; changing it
    // asks libpng to convert palettes, grey, alpha and 16-bit samples to plain 8-bit RGB.
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    const png_color black = {0, 0, 0};
    // The background colour is what alpha is blended onto, since the output has no alpha channel.
    // A row stride of 0 means rows packed without padding, which matches the size given to
    // image.rgb.
    if (!png_image_finish_read(&png, &black, image.rgb.data(), 0, nullptr)) {
        error = std::string("a damaged or truncated PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back here.
struct JpegErrors {
    // Must stay the first member: libjpeg keeps only a pointer to the manager, and JpegFail casts
    // that pointer back to the whole JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the message into JpegErrors before the jump, because the text depends on libjpeg's
// state, which DecodeJpeg destroys after it has landed.
[[noreturn]] void JpegFail(j_common_ptr info) {
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// A warning (corrupt data, a premature end) is a failure too: the picture would be part grey.
void JpegMessage(j_common_ptr info, int level) {
    // libjpeg gives warnings level -1 and trace messages 0 or more; the trace messages are
    // dropped.
    if (level < 0) JpegFail(info);
}

// Decodes one scanline at a time into `row` and copies it to the picture as RGB. The error manager
// and the jump target are in place before jpeg_create_decompress, since that call can already
// report an error.
bool DecodeJpeg(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegMessage;
    // Declared before setjmp so that a jump back does not skip its construction or destruction;
    // the vector is still released when the function returns.
    std::vector<uint8_t> row;
    // setjmp returns 0 when first called and 1 when JpegFail jumps here, so this block runs only
    // after a failure in one of the libjpeg calls below.
    if (setjmp(errors.jump)) {
        error = std::string("a damaged or truncated JPEG: ") + errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!ImageSizeAllowed(info.image_width, info.image_height, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg converts YCCK to CMYK but neither of them to RGB, so four-ink pictures are taken as
    // CMYK and turned into RGB in the loop below. The others, grey included, come out as RGB.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    // output_components is known only after jpeg_start_decompress: 4 bytes a pixel for CMYK, 3 for
    // RGB.
    row.resize(static_cast<size_t>(image.width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        uint8_t* out = &image.rgb[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            if (cmyk) {
                // Adobe's CMYK JPEGs store the inks inverted: each byte is already 255 - ink.
                const int k = row[4 * x + 3];
                // With inverted inks the product of colour and black is the light left over: a
                // stored 200 with k 128 gives 200 * 128 / 255 = 100, and k 0 (full black) gives 0.
                for (int c = 0; c < 3; ++c) out[3 * x + c] = static_cast<uint8_t>(row[4 * x + c] * k / 255);
            } else {
                for (int c = 0; c < 3; ++c) out[3 * x + c] = row[3 * x + c];
            }
        }
    }
    // Can still meet corrupt data after the last row and jump to the failure block, so the picture
    // counts as good only once this has returned.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The reading position handed through giflib's UserData pointer. It only borrows the bytes, which
// must outlive the open GIF.
struct GifSource {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

// giflib's read callback: copies at most what is left and returns the count. At the end of the
// bytes that is less than `wanted`, which giflib takes as a failed read.
int ReadGif(GifFileType* gif, GifByteType* into, int wanted) {
    GifSource* source = static_cast<GifSource*>(gif->UserData);
    const size_t left = source->bytes->size() - source->at;
    const size_t count = wanted < 0 ? 0 : std::min(left, static_cast<size_t>(wanted));
    std::memcpy(into, source->bytes->data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

// Reads the records one by one (not DGifSlurp, which would take a frame's own stated size on
// trust): the first frame is laid on the screen, clipped to it; a second frame refuses the file.
// giflib's words for an error code; it has none for some codes (a read that failed without one).
std::string GifReason(int code) {
    const char* words = GifErrorString(code);
    return std::string("a damaged or truncated GIF: ") + (words != nullptr ? words : "it ends or breaks off early");
}

// Walks the GIF's records until the trailer, keeping the transparent index from the extensions
// before the frame and drawing that frame as its lines are decoded.
bool DecodeGif(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error) {
    GifSource source{&bytes, 0};
    int status = 0;
    GifFileType* gif = DGifOpen(&source, ReadGif, &status);
    if (gif == nullptr) {
        error = GifReason(status);
        return false;
    }
    // Every failure once the GIF is open leaves through here, so that giflib's state is closed
    // exactly once.
    auto fail = [&](const std::string& reason) {
        error = reason;
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
        return false;
    };
    // The error code is turned into text before `fail` closes the GIF, since closing frees the
    // structure that holds it.
    auto damaged = [&]() { return fail(GifReason(gif->Error)); };
    if (!ImageSizeAllowed(gif->SWidth, gif->SHeight, error)) return fail(error);
    image.width = gif->SWidth;
    image.height = gif->SHeight;
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    int transparent = -1;
    int frames = 0;
    std::vector<GifPixelType> line;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) != GIF_OK) {
            if (frames == 1) break;  // a whole frame and then no trailer: the frame stands
            return damaged();
        }
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return damaged();
            // In a graphics control block, block[0] is the length, bit 0 of block[1] says whether
            // there is a transparent index, and block[4] is that index. Without the bit, -1
            // matches no pixel.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4 && frames == 0) {
                transparent = (block[1] & 1) ? block[4] : -1;
            }
            // An extension may have more sub-blocks; they have to be read to the end, or the next
            // record would be looked for in the middle of them.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return damaged();
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) != GIF_OK) return damaged();
        // Refused at the second frame's descriptor, before any of its pixels are decoded.
        if (++frames > 1) return fail("an animated GIF (more than one frame): give one still picture");
        const GifImageDesc& place = gif->Image;
        // A frame's own colour table takes precedence over the one shared by the whole file.
        const ColorMapObject* map = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
        if (map == nullptr) return fail("a damaged GIF: it has no colours");
        if (place.Width <= 0 || place.Height <= 0) return fail("a damaged GIF: a frame of no pixels");
        line.assign(static_cast<size_t>(place.Width), 0);
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
        const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
        // DGifGetLine gives lines in the order they are stored, so the loops work out where each
        // belongs. An interlaced frame 10 rows high arrives as rows 0, 8, then 4, then 2, 6, then
        // 1, 3, 5, 7, 9.
        const int passes = place.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int first = place.Interlace ? starts[pass] : 0, step = place.Interlace ? steps[pass] : 1;
            for (int row = first; row < place.Height; row += step) {
                // Lines that fall outside the screen are decoded too, because the compressed data
                // can only be read in sequence.
                if (DGifGetLine(gif, line.data(), place.Width) != GIF_OK) return damaged();
                const int y = place.Top + row;
                if (y < 0 || y >= image.height) continue;
                for (int column = 0; column < place.Width; ++column) {
                    const int x = place.Left + column, index = line[column];
                    // A pixel skipped here keeps the black the picture was filled with: one off
                    // the screen's side, a transparent one, or one whose index is beyond the
                    // colour table.
                    if (x < 0 || x >= image.width || index == transparent || index >= map->ColorCount) continue;
                    uint8_t* out = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
                    out[0] = map->Colors[index].Red;
                    out[1] = map->Colors[index].Green;
                    out[2] = map->Colors[index].Blue;
                }
            }
        }
    }
    if (frames == 0) return fail("a GIF with no picture in it");
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
    return true;
}

}  // namespace

bool DecodeImage(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error) {
    // Clears whatever the caller's picture held, so a file refused by its signature leaves no old
    // pixels behind.
    image = RgbImage{};
    auto startsWith = [&bytes](const char* signature, size_t length) {
        return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
    };
    if (bytes.empty()) {
        error = "an empty file";
        return false;
    }
    if (startsWith("\x89PNG\r\n\x1a\n", 8)) return DecodePng(bytes, image, error);
    if (startsWith("\xFF\xD8\xFF", 3)) return DecodeJpeg(bytes, image, error);
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return DecodeGif(bytes, image, error);
    error = "not a PNG, JPEG or GIF picture";
    return false;
}
