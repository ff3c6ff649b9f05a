// write_all.h — every byte of a buffer to a file descriptor, through interruptions and short writes.
#pragma once

#include <cstddef>

// Writes all `length` bytes at `bytes` to `fd`, writing again after a short write and after a
// write that a signal interrupted (EINTR). False, with errno as the failing write() left it, when
// a write fails or writes nothing. Async-signal-safe: it calls write() and nothing else.
bool WriteAll(int fd, const void* bytes, size_t length);
