/*
 * Allocates zeroed, uninitialised and large aligned blocks on the C heap, with a size limit that
 * tests can set.
 */
#include "kvr/platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

namespace kvr::platform {

namespace {
// Largest single request allowed, not a running total; 0 means no limit.
size_t gAllocationLimit = 0;
}

void* GlobalAllocate(size_t size) {
    if (gAllocationLimit != 0 && size > gAllocationLimit) return nullptr;
    // A request for 0 bytes becomes 1, so nullptr can only mean failure.
    return std::calloc(size == 0 ? 1 : size, 1);
}

void* GlobalAllocateUninitialised(size_t size) {
    if (gAllocationLimit != 0 && size > gAllocationLimit) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateLargeBlock() {
    void* block = nullptr;
    if (posix_memalign(&block, LARGE_BLOCK_SIZE, LARGE_BLOCK_SIZE) != 0) return nullptr;
    // Only a hint: without huge pages the block works the same.
    madvise(block, LARGE_BLOCK_SIZE, MADV_HUGEPAGE);
    return block;
}

void ReleaseLargeBlock(void* block) { std::free(block); }

void GlobalRelease(void* block) { std::free(block); }

// May exceed the size asked for, since the heap rounds blocks up.
size_t GlobalBlockSize(const void* block) { return block ? malloc_usable_size(const_cast<void*>(block)) : 0; }

void SetAllocationLimitForTesting(size_t largestBlock) { gAllocationLimit = largestBlock; }

}  // namespace kvr::platform
