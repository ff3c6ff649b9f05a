// page_file_exports.cpp — how the page hands a file over: room for its bytes, then serve them.
#include "platform/web/page_file.h"

extern "C" {

// Room for `size` bytes; 0 when the module's memory cannot grow that far.
__attribute__((export_name("picvue_file_buffer"))) uint8_t* picvue_file_buffer(uint32_t size) {
    return PageFileBuffer(size);
}

// The first `size` bytes of that room are the file from now on; `readable` 0 for a file the
// page could not read, which every open then refuses.
__attribute__((export_name("picvue_serve"))) void picvue_serve(uint32_t size, int readable) {
    ServePageFile(size, readable != 0);
}

}  // extern "C"
