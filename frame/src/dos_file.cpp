#include "kvr/frame/dos_file.h"

#include <limits>

#include "kvr/platform/dos.h"

namespace kvr {

namespace {

// A position of the DOS file functions is a u32: beyond it, the seek fails.
int64_t CheckedPosition(int64_t position) {
    return position < 0 || position > std::numeric_limits<uint32_t>::max() ? -1 : position;
}

}  // namespace

int OpenDosFile(const char* name, uint8_t accessMode) {
    if (!name) return -1;
    return platform::DosOpen(name, accessMode);
}

int CreateDosFile(const char* name, uint16_t attributes) {
    if (!name) return -1;
    return platform::DosCreate(name, attributes);
}

int64_t SeekDosFile(int handle, int32_t offset, int origin) {
    return CheckedPosition(platform::DosSeek(handle, offset, origin));
}

int64_t SeekDosFileTo(int handle, uint32_t position) {
    return CheckedPosition(platform::DosSeek(handle, position, platform::DOS_SEEK_START));
}

// The platform moves the whole count (resuming interrupted calls); a failure
// before the first byte counts as none. The 64 KB pieces of the 16-bit
// service change nothing observable and are not emulated; the count is kept
// in full width.
uint32_t ReadDosFileHuge(int handle, void* buffer, uint32_t count) {
    if (count == 0) return 0;
    int64_t moved = platform::DosRead(handle, buffer, count);
    return moved < 0 ? 0 : static_cast<uint32_t>(moved);
}

uint32_t WriteDosFileHuge(int handle, const void* buffer, uint32_t count) {
    if (count == 0) return 0;
    int64_t moved = platform::DosWrite(handle, buffer, count);
    return moved < 0 ? 0 : static_cast<uint32_t>(moved);
}

int CloseDosFile(int handle) { return platform::DosClose(handle); }

}  // namespace kvr
