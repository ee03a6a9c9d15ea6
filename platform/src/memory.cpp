#include "kvr/platform/memory.h"

#include <malloc.h>
#include <cstdlib>

namespace kvr::platform {

namespace {
size_t gAllocationLimit = 0;
}

void* GlobalAllocate(size_t size) {
    if (gAllocationLimit != 0 && size > gAllocationLimit) return nullptr;
    return std::calloc(size == 0 ? 1 : size, 1);
}

void* GlobalAllocateUninitialised(size_t size) {
    if (gAllocationLimit != 0 && size > gAllocationLimit) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void GlobalRelease(void* block) { std::free(block); }

size_t GlobalBlockSize(const void* block) { return block ? malloc_usable_size(const_cast<void*>(block)) : 0; }

void SetAllocationLimitForTesting(size_t largestBlock) { gAllocationLimit = largestBlock; }

}  // namespace kvr::platform
