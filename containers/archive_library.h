// archive_library.h — libarchive, loaded with dlopen the first time an archive is opened, so that a
// program that meets none never loads it (nor the dozen libraries it brings).
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>

// The libarchive functions the reader calls, as the library gives them.
struct ArchiveLibrary {
    archive* (*read_new)();
    int (*read_free)(archive*);
    int (*read_support_filter_all)(archive*);
    int (*read_support_format_all)(archive*);
    int (*read_support_format_raw)(archive*);
    int (*read_open_memory)(archive*, const void*, size_t);
    int (*read_open_filename)(archive*, const char*, size_t);
    int (*read_next_header)(archive*, archive_entry**);
    la_ssize_t (*read_data)(archive*, void*, size_t);
    la_int64_t (*filter_bytes)(archive*, int);
    const char* (*error_string)(archive*);
    const char* (*entry_pathname)(archive_entry*);
    int (*entry_is_encrypted)(archive_entry*);
    mode_t (*entry_filetype)(archive_entry*);
};

// The library, loaded on the first call; nullptr with the reason in `error` when it cannot be.
const ArchiveLibrary* LoadArchiveLibrary(std::string& error);
