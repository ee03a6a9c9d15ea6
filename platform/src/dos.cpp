/*
 * Wraps the POSIX file calls behind DOS-style functions that work on plain descriptors. DosOpen or
 * DosCreate yields the descriptor that seek, read and write take, and DosClose ends its life.
 * Opening, reading and writing start again after EINTR, so callers don't see an interrupted call
 * as a failure.
 */
#include "kvr/platform/dos.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace kvr::platform {

int DosOpen(const char* path, int access) {
    // An access value that is neither write nor read-write opens the file read-only.
    int flags = O_RDONLY;
    if (access == DOS_ACCESS_WRITE) flags = O_WRONLY;
    if (access == DOS_ACCESS_READ_WRITE) flags = O_RDWR;
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? -1 : fd;
}

// Empties a file that already exists; the attributes are ignored.
int DosCreate(const char* path, uint16_t /*attributes*/) {
    int fd;
    do {
        fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? -1 : fd;
}

int64_t DosSeek(int fd, int64_t offset, int origin) {
    int whence = SEEK_SET;
    if (origin == DOS_SEEK_CURRENT) whence = SEEK_CUR;
    if (origin == DOS_SEEK_END) whence = SEEK_END;
    off_t result = ::lseek(fd, static_cast<off_t>(offset), whence);
    return result < 0 ? -1 : static_cast<int64_t>(result);
}

// Loops because read may deliver less than asked for. A result below count means the end of the
// file or an error after some bytes; -1 means that nothing was read.
int64_t DosRead(int fd, void* buffer, uint32_t count) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done > 0 ? static_cast<int64_t>(done) : -1;
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

int64_t DosWrite(int fd, const void* buffer, uint32_t count) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // After a partial write the bytes written so far are reported, so callers must compare the
        // result with count and not just test for -1.
        if (n <= 0) return done > 0 ? static_cast<int64_t>(done) : -1;
        done += static_cast<uint32_t>(n);
    }
    return done;
}

int DosClose(int fd) {
    // Linux releases the descriptor even when close reports EINTR: never retry.
    return ::close(fd) == 0 ? 0 : -1;
}

}  // namespace kvr::platform
