// The storage of the import model's objects: blocks of one size carved from
// large chunks (huge pages where the system has them), recycled through a free list, and the chunks released when
// the last block goes back. A model is built and released within one
// conversion, so the chunks live as long as the conversion's model.
#pragma once

#include <cstddef>

namespace kvr {

// A block of blockSize bytes (the size of a DrawObject); throws
// std::bad_alloc when none can be had. Every call must give the same size.
void* AllocateObjectBlock(size_t blockSize);
// Gives a block back; nullptr is ignored.
void ReleaseObjectBlock(void* block) noexcept;

// Blocks handed out and not given back, and the chunks holding them.
size_t LiveObjectBlocks();
size_t ObjectPoolChunks();

}  // namespace kvr
