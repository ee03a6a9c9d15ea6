// Global-memory helpers: copies, transfer buffers and reallocation of the
// platform's zero-initialised blocks. A "handle" is the block's address.
#pragma once

#include <cstdint>

namespace kvr {

constexpr uint16_t GMEM_FIXED_ZERO = 0x0040;
constexpr uint16_t GMEM_MOVABLE_ZERO = 0x0042;

// Copies count bytes upwards from the first byte (a move one byte back is
// correct); returns destination + count so copies can be chained.
uint8_t* CopyHugeBlock(uint8_t* destination, const uint8_t* source, uint32_t count);
// The largest of 32767, 28671, ... 4095 bytes that can be had, its size
// stored through size; NULL and size 0 when none. Release with FreeGlobalHandle.
uint8_t* AllocTransferBuffer(uint32_t* size);
// The transfer buffer of the writers that copy bitmap files into records:
// the same descending sizes as AllocTransferBuffer (32767 bytes when memory
// allows). Release with FreeGlobalHandle.
uint8_t* AllocLargestBuffer(uint32_t* size);
// A new block of size bytes holding the old one's bytes; the old block is
// released. 0 on failure, leaving the old block as it was.
void* ReallocGlobalHandle(void* handle, uint32_t size, uint16_t flags);
// The same for a block in use: it always moves; NULL on failure with the old
// block unchanged and still valid.
void* ReallocGlobalPointer(void* pointer, uint32_t size);
// Releases a block; 0 does nothing. Returns 0.
int FreeGlobalHandle(void* handle);

}  // namespace kvr
