// png_writer.cpp — the PNG's chunks around one zlib stream: libdeflate for the whole image, zlib's
// streaming deflate a row at a time for one too large to hold.
#include "platform/host/png/png_writer.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

#include "platform/host/png/zlib_stream.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kStreamChunk = 256 * 1024;  // IDAT chunks of a streamed image

void PutBigEndian(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

// Hands the chunks to the sink: length, type, data, and the CRC of type and data.
class ChunkWriter {
public:
    ChunkWriter(PngBytesSink sink, void* context) : sink_(sink), context_(context) {}

    bool Signature() { return sink_(context_, kSignature, sizeof kSignature); }

    bool Chunk(const char* type, const uint8_t* data, size_t length) {
        uint8_t head[8];
        PutBigEndian(head, static_cast<uint32_t>(length));
        std::copy(type, type + 4, head + 4);
        uint32_t crc = libdeflate_crc32(0, head + 4, 4);
        if (length != 0) crc = libdeflate_crc32(crc, data, length);  // (a null buffer would restart it)
        uint8_t tail[4];
        PutBigEndian(tail, crc);
        return sink_(context_, head, sizeof head) && (length == 0 || sink_(context_, data, length)) &&
               sink_(context_, tail, sizeof tail);
    }

private:
    PngBytesSink sink_;
    void* context_;
};

// IHDR, PLTE and pHYs.
bool WriteHeader(ChunkWriter& chunks, const IndexedPngLayout& layout) {
    uint8_t header[13] = {};
    PutBigEndian(header, layout.width);
    PutBigEndian(header + 4, layout.height);
    header[8] = static_cast<uint8_t>(layout.bitDepth);
    header[9] = 3;  // palette-indexed; compression, filter and interlace methods 0
    uint8_t plte[3 * 256];
    const int entries = std::clamp(layout.paletteSize, 1, 256);
    for (int e = 0; e < entries; ++e) {
        const uint32_t colour = e < layout.paletteSize ? layout.palette[e] : 0;
        plte[3 * e] = static_cast<uint8_t>(colour >> 16);
        plte[3 * e + 1] = static_cast<uint8_t>(colour >> 8);
        plte[3 * e + 2] = static_cast<uint8_t>(colour);
    }
    uint8_t phys[9] = {};
    PutBigEndian(phys, layout.densityX != 0 ? layout.densityX : 1);
    PutBigEndian(phys + 4, layout.densityY != 0 ? layout.densityY : 1);
    phys[8] = 0;  // unit unknown: the numbers give the pixels' shape only
    return chunks.Signature() && chunks.Chunk("IHDR", header, sizeof header) &&
           chunks.Chunk("PLTE", plte, 3 * static_cast<size_t>(entries)) && chunks.Chunk("pHYs", phys, sizeof phys);
}

// Every row with its filter byte (0: none) in one buffer, compressed in one call into one IDAT.
bool WriteWholeImage(ChunkWriter& chunks, const IndexedPngLayout& layout, size_t rowBytes, IndexedPngRow row,
                     void* context, std::string& error) {
    std::vector<uint8_t> raw((rowBytes + 1) * layout.height);
    uint8_t* out = raw.data();
    for (uint32_t y = 0; y < layout.height; ++y, out += rowBytes + 1) {
        out[0] = 0;
        const uint8_t* bytes = row(context, y);
        std::copy(bytes, bytes + rowBytes, out + 1);
    }
    std::vector<uint8_t> packed;
    if (!PackZlibStream(raw.data(), raw.size(), layout.compressionLevel, packed)) {
        error = "the PNG encoder has no memory";
        return false;
    }
    if (!chunks.Chunk("IDAT", packed.data(), packed.size())) {
        error = "the PNG's bytes could not be written";
        return false;
    }
    return true;
}

// The rows compressed as they come, each IDAT chunk sent as it fills.
bool WriteStreamedImage(ChunkWriter& chunks, const IndexedPngLayout& layout, size_t rowBytes, IndexedPngRow row,
                        void* context, std::string& error) {
    z_stream stream{};
    if (deflateInit(&stream, std::min(layout.compressionLevel, 9)) != Z_OK) {
        error = "the PNG encoder has no memory";
        return false;
    }
    std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, deflateEnd);
    std::vector<uint8_t> out(kStreamChunk);
    std::vector<uint8_t> line(rowBytes + 1, 0);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    auto send = [&](bool all) {
        const size_t held = out.size() - stream.avail_out;
        if (held == 0 || (!all && stream.avail_out != 0)) return true;
        if (!chunks.Chunk("IDAT", out.data(), held)) return false;
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        return true;
    };
    for (uint32_t y = 0; y <= layout.height; ++y) {
        const bool last = y == layout.height;
        if (!last) {
            const uint8_t* bytes = row(context, y);
            std::copy(bytes, bytes + rowBytes, line.begin() + 1);
            stream.next_in = line.data();
            stream.avail_in = static_cast<uInt>(line.size());
        }
        int status = Z_OK;
        do {
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR || !send(false)) {
                error = status == Z_STREAM_ERROR ? "the PNG encoder failed" : "the PNG's bytes could not be written";
                return false;
            }
        } while (stream.avail_in != 0 || (last && status != Z_STREAM_END));
    }
    if (!send(true)) {
        error = "the PNG's bytes could not be written";
        return false;
    }
    return true;
}

bool AppendToVector(void* context, const uint8_t* bytes, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + length);
    return true;
}

}  // namespace

bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, std::vector<uint8_t>& png,
                     std::string& error) {
    png.clear();
    return WriteIndexedPng(layout, row, context, AppendToVector, &png, error);
}

bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, PngBytesSink sink,
                     void* sinkContext, std::string& error) {
    const int depth = layout.bitDepth;
    if (layout.width == 0 || layout.height == 0 || (depth != 1 && depth != 2 && depth != 4 && depth != 8) ||
        layout.paletteSize < 1 || layout.paletteSize > 256 || layout.compressionLevel < kLowestPngLevel ||
        layout.compressionLevel > kHighestPngLevel) {
        error = "the PNG's layout is not one this writer makes";
        return false;
    }
    ChunkWriter chunks(sink, sinkContext);
    if (!WriteHeader(chunks, layout)) {
        error = "the PNG's bytes could not be written";
        return false;
    }
    const size_t rowBytes = (static_cast<size_t>(layout.width) * static_cast<size_t>(depth) + 7) / 8;
    const bool whole = (rowBytes + 1) * layout.height <= kLargestWholeImage;
    if (!(whole ? WriteWholeImage : WriteStreamedImage)(chunks, layout, rowBytes, row, context, error)) return false;
    if (!chunks.Chunk("IEND", nullptr, 0)) {
        error = "the PNG's bytes could not be written";
        return false;
    }
    return true;
}
