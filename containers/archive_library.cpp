// archive_library.cpp — dlopen of libarchive and dlsym of each function the reader uses, once.
#include "containers/archive_library.h"

#include <dlfcn.h>

namespace {

struct Loaded {
    bool tried = false;
    bool ok = false;
    std::string error;
    ArchiveLibrary library{};
};

template <typename Function>
bool Take(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) error = std::string("libarchive has no ") + name;
    return function != nullptr;
}

bool LoadAll(Loaded& loaded) {
    void* handle = dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        loaded.error = std::string("cannot load libarchive: ") + (reason != nullptr ? reason : "not found");
        return false;
    }
    ArchiveLibrary& l = loaded.library;
    std::string& e = loaded.error;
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
    static Loaded loaded;
    if (!loaded.tried) {
        loaded.tried = true;
        loaded.ok = LoadAll(loaded);
    }
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}
