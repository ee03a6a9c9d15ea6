// Global memory of the platform: zero-initialised blocks that know their size.
//
// Blocks come from the C allocator, so a block handed to a host (a memory
// file's data) is released by the host with free().
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvr::platform {

// A zeroed block of size bytes, or nullptr when it cannot be had.
void* GlobalAllocate(size_t size);
// A block of size bytes whose contents are left as they come, for a caller
// that fills it whole before reading it; nullptr when it cannot be had.
void* GlobalAllocateUninitialised(size_t size);
// A block of LARGE_BLOCK_SIZE bytes for memory that is filled at once and
// kept a while (pooled objects), backed by huge pages where the system
// offers them, so that filling it costs few page faults; nullptr when it
// cannot be had. Released with ReleaseLargeBlock.
constexpr size_t LARGE_BLOCK_SIZE = 2 * 1024 * 1024;
void* AllocateLargeBlock();
void ReleaseLargeBlock(void* block);
// Releases a block; nullptr is ignored.
void GlobalRelease(void* block);
// The usable size of a block (at least the size it was allocated with).
size_t GlobalBlockSize(const void* block);

// Tests only: the largest block either allocation grants (0 = no limit).
void SetAllocationLimitForTesting(size_t largestBlock);

// Tests only: sets the limit for the life of the object.
class ScopedAllocationLimit {
public:
    explicit ScopedAllocationLimit(size_t largestBlock) { SetAllocationLimitForTesting(largestBlock); }
    ~ScopedAllocationLimit() { SetAllocationLimitForTesting(0); }
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
};

}  // namespace kvr::platform
