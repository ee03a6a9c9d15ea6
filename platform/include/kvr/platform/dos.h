// DOS file services of the 16-bit platform, mapped onto POSIX descriptors.
#pragma once

#include <cstdint>

namespace kvr::platform {

enum DosAccess : int { DOS_ACCESS_READ = 0, DOS_ACCESS_WRITE = 1, DOS_ACCESS_READ_WRITE = 2 };
enum DosOrigin : int { DOS_SEEK_START = 0, DOS_SEEK_CURRENT = 1, DOS_SEEK_END = 2 };

// Opens an existing file; returns the descriptor or -1.
int DosOpen(const char* path, int access);
// Creates a file, or empties an existing one, open for reading and writing; -1 on failure.
int DosCreate(const char* path, uint16_t attributes);
// Moves the file position; returns the new position or -1.
int64_t DosSeek(int fd, int64_t offset, int origin);
// Reads or writes up to count bytes; returns the bytes moved or -1. Interrupted
// calls are resumed, so a short count means end of file or a real failure.
int64_t DosRead(int fd, void* buffer, uint32_t count);
int64_t DosWrite(int fd, const void* buffer, uint32_t count);
// Closes a descriptor; 0 or -1 (a deferred write error shows here).
int DosClose(int fd);

}  // namespace kvr::platform
