#include "kvr/frame/global_memory.h"

#include <algorithm>
#include <cstring>

#include "kvr/platform/memory.h"

namespace kvr {

// The 16-bit copy steps its pieces across 64 KB segments; a flat address
// space has none, so one copy gives the same bytes. Only a destination that
// lies inside the source above it sees the upward order: there each byte is
// copied after the ones before it, as the piecewise copy did.
uint8_t* CopyHugeBlock(uint8_t* destination, const uint8_t* source, uint32_t count) {
    if (count == 0) return destination;
    if (destination > source && destination < source + count) {
        for (uint32_t i = 0; i < count; ++i) destination[i] = source[i];
    } else {
        std::memmove(destination, source, count);
    }
    return destination + count;
}

namespace {

// 32767 bytes, then 4096 fewer after each failure, down to 4095.
uint8_t* AllocDescending(uint32_t* size) {
    for (uint32_t step = 0; step < 8; ++step) {
        const uint32_t attempt = 32767 - step * 4096;  // 32767, 28671, ... 4095
        if (void* block = platform::GlobalAllocate(attempt)) {
            if (size) *size = attempt;
            return static_cast<uint8_t*>(block);
        }
    }
    if (size) *size = 0;
    return nullptr;
}

}  // namespace

uint8_t* AllocTransferBuffer(uint32_t* size) { return AllocDescending(size); }

// The run-time heap and global memory are one allocator here.
uint8_t* AllocLargestBuffer(uint32_t* size) { return AllocDescending(size); }

// Every block of the platform is zero-initialised and fixed in place, so the
// flags choose nothing.
void* ReallocGlobalHandle(void* handle, uint32_t size, uint16_t /*flags*/) {
    void* block = platform::GlobalAllocate(size);
    if (!block || !handle) return block;
    uint32_t keep = static_cast<uint32_t>(std::min<size_t>(platform::GlobalBlockSize(handle), size));
    CopyHugeBlock(static_cast<uint8_t*>(block), static_cast<const uint8_t*>(handle), keep);
    platform::GlobalRelease(handle);
    return block;
}

// Small and large blocks come out the same way: a new fixed zeroed block
// holding the old bytes first. The block always moves.
void* ReallocGlobalPointer(void* pointer, uint32_t size) { return ReallocGlobalHandle(pointer, size, GMEM_FIXED_ZERO); }

int FreeGlobalHandle(void* handle) {
    platform::GlobalRelease(handle);
    return 0;
}

}  // namespace kvr
