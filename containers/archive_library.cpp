// archive_library.cpp — dlopen of libarchive and dlsym of each function the reader uses, once.
#include "containers/archive_library.h"

#include "platform/host/shared_library.h"

namespace {

// Fills a table of function pointers from libarchive at run time. LoadArchiveLibrary passes
// TakeAll to the shared loader, which gets the opened handle to it, and Take looks up one symbol
// at a time. The pointer type comes from the table's field, so each field must match the real
// function's signature.
template <typename Function>
bool Take(void* handle, const char* name, Function& function, std::string& error) {
    return TakeSymbol(handle, "libarchive", name, function, error);
}

bool TakeAll(void* handle, ArchiveLibrary& l, std::string& e) {
    // The chain stops at the first symbol that cannot be taken, leaving later fields unfilled and
    // the reason in e. A new field in ArchiveLibrary needs its own Take here.
    return Take(handle, "archive_read_new", l.read_new, e) && Take(handle, "archive_read_free", l.read_free, e) &&
           Take(handle, "archive_read_support_filter_all", l.read_support_filter_all, e) &&
           Take(handle, "archive_read_support_format_all", l.read_support_format_all, e) &&
           Take(handle, "archive_read_support_format_raw", l.read_support_format_raw, e) &&
           Take(handle, "archive_read_open_memory", l.read_open_memory, e) &&
           Take(handle, "archive_read_open_filename", l.read_open_filename, e) &&
           Take(handle, "archive_read_next_header", l.read_next_header, e) &&
           Take(handle, "archive_read_data", l.read_data, e) &&
           Take(handle, "archive_filter_bytes", l.filter_bytes, e) &&
           Take(handle, "archive_error_string", l.error_string, e) &&
           Take(handle, "archive_entry_pathname", l.entry_pathname, e) &&
           Take(handle, "archive_entry_is_encrypted", l.entry_is_encrypted, e) &&
           Take(handle, "archive_entry_filetype", l.entry_filetype, e);
}

}  // namespace

const ArchiveLibrary* LoadArchiveLibrary(std::string& error) {
    // The name asks for the library's interface number 13, so a system with only another number
    // gets nullptr and a reason.
    return LoadSharedLibraryOnce<ArchiveLibrary>("libarchive.so.13", "libarchive", false, TakeAll, error);
}
