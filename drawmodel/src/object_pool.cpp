#include "kvr/drawmodel/object_pool.h"

#include <cstdint>
#include <new>

#include "kvr/platform/memory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KVR_POISON(address, size)   ASAN_POISON_MEMORY_REGION(address, size)
#define KVR_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KVR_POISON(address, size)   ((void)(address), (void)(size))
#define KVR_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace kvr {

namespace {

constexpr size_t kChunkBytes = platform::LARGE_BLOCK_SIZE;
constexpr size_t kAlignment = alignof(std::max_align_t);

constexpr size_t RoundUp(size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

// A chunk starts with the link to the one made before it; its blocks follow.
struct Chunk {
    Chunk* previous;
};
constexpr size_t kChunkHeader = RoundUp(sizeof(Chunk));

struct FreeBlock {
    FreeBlock* next;
};

// Plain data without a destructor: objects that other statics hold may go
// back while a library is unloaded or the program ends, in any order. Blocks
// not in use stay poisoned under AddressSanitizer, so a use after release is
// still reported although the memory stays in the pool.
struct ObjectPool {
    Chunk* chunks = nullptr;
    size_t chunkCount = 0;
    size_t blockSize = 0;
    size_t blocksPerChunk = 0;
    size_t carved = 0;  // blocks handed out of the newest chunk so far
    FreeBlock* freeList = nullptr;
    size_t live = 0;

    std::byte* Blocks(Chunk* chunk) const { return reinterpret_cast<std::byte*>(chunk) + kChunkHeader; }

    void* Take(size_t size) {
        if (blockSize == 0) {
            blockSize = RoundUp(size);
            blocksPerChunk = (kChunkBytes - kChunkHeader) / blockSize;
            carved = blocksPerChunk;
        }
        if (size > blockSize) throw std::bad_alloc();
        if (freeList) {
            FreeBlock* block = freeList;
            KVR_UNPOISON(block, blockSize);
            freeList = block->next;
            ++live;
            return block;
        }
        if (carved == blocksPerChunk) {
            auto* chunk = static_cast<Chunk*>(platform::AllocateLargeBlock());
            if (!chunk) throw std::bad_alloc();
            chunk->previous = chunks;
            chunks = chunk;
            ++chunkCount;
            KVR_POISON(Blocks(chunk), blocksPerChunk * blockSize);
            carved = 0;
        }
        std::byte* block = Blocks(chunks) + carved * blockSize;
        ++carved;
        KVR_UNPOISON(block, blockSize);
        ++live;
        return block;
    }

    void Give(void* block) {
        KVR_POISON(block, blockSize);
        KVR_UNPOISON(block, sizeof(FreeBlock));
        static_cast<FreeBlock*>(block)->next = freeList;
        KVR_POISON(block, sizeof(FreeBlock));
        freeList = static_cast<FreeBlock*>(block);
        if (--live == 0) Clear();
    }

    // The last block is back: the chunks go, and with them the free list.
    void Clear() {
        while (chunks) {
            Chunk* chunk = chunks;
            chunks = chunk->previous;
            KVR_UNPOISON(Blocks(chunk), blocksPerChunk * blockSize);
            platform::ReleaseLargeBlock(chunk);
        }
        chunkCount = 0;
        freeList = nullptr;
        carved = blocksPerChunk;
    }
};

constinit ObjectPool gObjectPool;

}  // namespace

void* AllocateObjectBlock(size_t blockSize) { return gObjectPool.Take(blockSize); }

void ReleaseObjectBlock(void* block) noexcept {
    if (block) gObjectPool.Give(block);
}

size_t LiveObjectBlocks() { return gObjectPool.live; }
size_t ObjectPoolChunks() { return gObjectPool.chunkCount; }

}  // namespace kvr
