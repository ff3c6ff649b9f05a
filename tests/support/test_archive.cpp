// test_archive.cpp — writing zip, tar, tar.gz, 7z and gz archives in memory for the tests.
#include "tests/support/test_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

std::vector<uint8_t> MakeArchive(const std::string& kind, const std::vector<TestMember>& members,
                                 const std::string& passphrase) {
    archive* writer = archive_write_new();
    if (kind == "zip") {
        archive_write_set_format_zip(writer);
        if (!passphrase.empty()) {
            archive_write_set_options(writer, "zip:encryption=zipcrypt");
            archive_write_set_passphrase(writer, passphrase.c_str());
        }
    } else if (kind == "tar" || kind == "tar.gz") {
        archive_write_set_format_pax_restricted(writer);
        if (kind == "tar.gz") archive_write_add_filter_gzip(writer);
    } else if (kind == "7z") {
        archive_write_set_format_7zip(writer);
    } else if (kind == "gz") {
        archive_write_set_format_raw(writer);
        archive_write_add_filter_gzip(writer);
    } else {
        throw std::runtime_error("MakeArchive: no kind " + kind);
    }
    std::vector<uint8_t> out(64u << 20);
    size_t used = 0;
    if (archive_write_open_memory(writer, out.data(), out.size(), &used) != ARCHIVE_OK) {
        throw std::runtime_error(std::string("MakeArchive: ") + archive_error_string(writer));
    }
    for (const TestMember& member : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.name.c_str());
        archive_entry_set_filetype(entry, member.name.back() == '/' ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
        if (archive_write_header(writer, entry) != ARCHIVE_OK) {
            throw std::runtime_error(std::string("MakeArchive: ") + archive_error_string(writer));
        }
        if (!member.bytes.empty()) archive_write_data(writer, member.bytes.data(), member.bytes.size());
        archive_entry_free(entry);
        if (kind == "gz") break;
    }
    archive_write_close(writer);
    archive_write_free(writer);
    out.resize(used);
    return out;
}
