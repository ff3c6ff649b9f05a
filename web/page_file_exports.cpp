// page_file_exports.cpp — how the page hands a file over: room for its bytes, then serve them as the one-file drive's picture.
#include "picture/foreign_format.h"
#include "platform/web/page_file.h"
#include "showing/served_file.h"

namespace {

ServedFile pageFile;

// The file's bytes are all in memory: a read copies what lies before its end.
int32_t ReadPageFile(void* /*context*/, uint64_t offset, uint8_t* buffer, uint16_t count) {
    const uint8_t* bytes = PageFileBytes();
    int32_t got = 0;
    while (got < count && offset + static_cast<uint64_t>(got) < pageFile.size) {
        buffer[got] = bytes[offset + static_cast<uint64_t>(got)];
        ++got;
    }
    return got;
}

}  // namespace

extern "C" {

// Room for `size` bytes; 0 when the module's memory cannot grow that far.
__attribute__((export_name("picvue_file_buffer"))) uint8_t* picvue_file_buffer(uint32_t size) {
    return PageFileBuffer(size);
}

// The first `size` bytes of that room are the file from now on; `readable` 0 for a file the
// page could not read, which every open then refuses as access denied.
__attribute__((export_name("picvue_serve"))) void picvue_serve(uint32_t size, int readable) {
    pageFile.size = size;
    pageFile.read = ReadPageFile;
    pageFile.context = nullptr;
    pageFile.readable = readable != 0;
    ServeFile(&pageFile);
}

// What the served file plainly is when it is no MGE picture (text, a PNG picture, ...), by the test
// mgeconv and picvue use; null for a file that may be one.
__attribute__((export_name("picvue_foreign_format"))) const char* picvue_foreign_format() {
    if (!pageFile.readable || pageFile.size == 0) return nullptr;
    const size_t head = pageFile.size < 64 ? static_cast<size_t>(pageFile.size) : 64;
    return ForeignFormat(PageFileBytes(), head, pageFile.size);
}

}  // extern "C"
