// DOS-level file functions beneath the paged file layer; the bitmap code also
// uses them directly for temporary files.
#pragma once

#include <cstdint>

namespace kvr {

// Opens an existing file with access 0 (read), 1 (write) or 2 (both); -1 on failure.
int OpenDosFile(const char* name, uint8_t accessMode);
// Creates a file or empties an existing one; -1 on failure.
int CreateDosFile(const char* name, uint16_t attributes);
// Origin 0 start, 1 current, 2 end; returns the new position or -1.
int64_t SeekDosFile(int handle, int32_t offset, int origin);
// Moves to an absolute u32 position (the paged layer's positions reach 4 GB,
// beyond the s32 offset of SeekDosFile); returns it or -1.
int64_t SeekDosFileTo(int handle, uint32_t position);
// Move count bytes; the result counts in full width and is short only at end
// of file or on failure.
uint32_t ReadDosFileHuge(int handle, void* buffer, uint32_t count);
uint32_t WriteDosFileHuge(int handle, const void* buffer, uint32_t count);
// 0, or -1 when the close reported a failure.
int CloseDosFile(int handle);

}  // namespace kvr
