#include "kvr/frame/paged_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "kvr/frame/dos_file.h"
#include "kvr/frame/global_memory.h"
#include "kvr/platform/memory.h"
#include "kvr/platform/system.h"

namespace kvr {

uint32_t gUseStamp = 0;
uint32_t gMemoryCap = MEMORY_CAP_ENHANCED;
bool gLineEndPending = false;
uint64_t gPageBudget = PAGE_BUDGET_DEFAULT;
uint64_t gResidentPageBytes = 0;

namespace {

constexpr uint32_t kMaxPosition = std::numeric_limits<uint32_t>::max();

bool IsMemory(const PagedFile& stream) { return (stream.openFlags & OPEN_MEMORY) != 0; }
uint32_t Access(const PagedFile& stream) { return stream.openFlags & OPEN_ACCESS_MASK; }
uint32_t TakeStamp() { return gUseStamp++; }

uint8_t* AllocateZeroed(uint32_t size) { return static_cast<uint8_t*>(platform::GlobalAllocate(size)); }

// A new buffer for a page of a disk stream, while the budget allows or when
// the stream holds no page it could recycle instead. A page that is about to
// be overwritten whole needs no clearing.
uint8_t* AllocatePageBuffer(PagedFile& stream, bool zeroed) {
    if (stream.pageSize >= gMemoryCap) return nullptr;
    if (gResidentPageBytes + stream.pageSize > gPageBudget && !stream.residentPages.empty()) return nullptr;
    void* block = zeroed ? platform::GlobalAllocate(stream.pageSize)
                         : platform::GlobalAllocateUninitialised(stream.pageSize);
    if (block) gResidentPageBytes += stream.pageSize;
    return static_cast<uint8_t*>(block);
}

void ReleasePageBuffer(const PagedFile& stream, uint8_t* buffer) {
    if (!buffer) return;
    platform::GlobalRelease(buffer);
    gResidentPageBytes -= std::min<uint64_t>(gResidentPageBytes, stream.pageSize);
}

bool ReserveResidentSlot(PagedFile& stream) {
    auto& resident = stream.residentPages;
    if (resident.size() < resident.capacity()) return true;
    try {
        resident.reserve(std::max<size_t>(16, resident.capacity() * 2));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void ForgetResidentPage(PagedFile& stream, const PageEntry& entry) {
    const uint32_t index = static_cast<uint32_t>(&entry - stream.pages.data());
    auto& resident = stream.residentPages;
    auto found = std::find(resident.begin(), resident.end(), index);
    if (found == resident.end()) return;
    *found = resident.back();
    resident.pop_back();
}

// A stream opened only for reading that moves on to the next page gives back
// the buffer of the page before the one it leaves: a reader going forward
// does not come back there (one that does reads the page from the file
// again, unchanged), so reading a large input through keeps two pages
// resident, not the budget's worth. The page it leaves stays, for a record
// that runs across the boundary.
uint8_t* TakePageBehind(PagedFile& stream, uint32_t index, uint32_t previous) {
    if (Access(stream) != OPEN_READ || index < 2 || previous != index - 1) return nullptr;
    PageEntry& behind = stream.pages[index - 2];
    if (!behind.buffer || behind.dirtyLength != 0) return nullptr;
    uint8_t* buffer = behind.buffer;
    behind.buffer = nullptr;
    ForgetResidentPage(stream, behind);
    return buffer;
}

// Bytes from the position to the end of its page, kept below the end of the
// 32-bit position range.
uint32_t BytesLeftInPage(const PagedFile& stream, const PageEntry& entry) {
    uint32_t left = stream.pageSize - (stream.position - entry.fileOffset);
    return std::min(left, kMaxPosition - stream.position);
}

// The file's size on disk; the open fails when it cannot be had.
bool MeasureFile(PagedFile& stream) {
    int64_t size = SeekDosFile(stream.handle, 0, 2);
    if (size < 0) return false;
    stream.fileSize = stream.diskSize = static_cast<uint32_t>(size);
    stream.position = stream.startOffset;
    stream.pageSize = PAGE_SIZE_DEFAULT;
    return true;
}

bool OpenBorrowed(PagedFile& stream, const HandleRecord& record) {
    if (record.handle == 0 || record.handle >= 0x8000) return false;
    stream.handle = record.handle;
    stream.openFlags = OPEN_BORROWED | OPEN_READ_WRITE;
    stream.startOffset = record.startOffset;
    return MeasureFile(stream);
}

bool OpenMemory(PagedFile& stream, NameDescriptor& descriptor) {
    auto& memory = descriptor.u.memory;
    stream.descriptor = &descriptor;
    stream.handle = MEMORY_FILE_HANDLE;
    stream.pageSize = std::max(memory.memSize, PAGE_SIZE_DEFAULT);
    stream.fileSize = memory.memSize;
    stream.position = 0;
    try {
        stream.pages.resize(1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    PageEntry& entry = stream.pages[0];
    entry.useStamp = TakeStamp();
    if (memory.memData) {
        entry.buffer = memory.memData;
        stream.pageCount = 1;
        stream.hostBlock = true;
        memory.memData = nullptr;
    }
    return true;
}

// 'r' opens the existing file; 'w' creates it (emptying an existing one) and
// tries the create once more when it fails; 'a' opens the existing file and
// creates it when that fails. An 'a' stream reads the page it appends into,
// so it is opened for reading and writing whatever its mode.
bool OpenByName(PagedFile& stream, const char* path) {
    try {
        stream.name = path;
    } catch (const std::bad_alloc&) {
        return false;
    }
    const uint32_t flags = stream.openFlags;
    int handle;
    if (flags & OPEN_TRUNCATE) {
        handle = CreateDosFile(path, 0);
        if (handle < 0) handle = CreateDosFile(path, 0);
    } else if (flags & OPEN_APPEND) {
        handle = OpenDosFile(path, 2);
        if (handle < 0) handle = CreateDosFile(path, 0);
    } else {
        handle = OpenDosFile(path, Access(stream) == OPEN_READ_WRITE ? 2 : 0);
    }
    if (handle < 0) return false;
    stream.handle = handle;
    if (MeasureFile(stream)) return true;
    CloseDosFile(handle);
    return false;
}

bool GrowPageTable(PagedFile& stream, uint32_t count) {
    try {
        stream.pages.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (uint32_t i = stream.pageCount; i < count; ++i) {
        PageEntry& entry = stream.pages[i];
        entry.fileOffset = i * stream.pageSize;
        entry.useStamp = TakeStamp();
    }
    stream.pageCount = count;
    return true;
}

void MarkDirty(PageEntry& entry, uint32_t start, uint32_t length) {
    if (entry.dirtyLength == 0) {
        entry.dirtyStart = start;
        entry.dirtyLength = length;
        return;
    }
    uint32_t low = std::min(entry.dirtyStart, start);
    uint32_t high = std::max(entry.dirtyStart + entry.dirtyLength, start + length);
    entry.dirtyStart = low;
    entry.dirtyLength = high - low;
}

int64_t ReadMemoryBytes(PagedFile& stream, uint8_t* out, uint32_t count) {
    const uint8_t* block = stream.pages.empty() ? nullptr : stream.pages[0].buffer;
    if (!block || stream.position >= stream.fileSize) return 0;
    uint32_t k = std::min(stream.fileSize - stream.position, count);
    std::memcpy(out, block + stream.position, k);
    stream.position += k;
    return k;
}

int64_t ReadDiskBytes(PagedFile& stream, uint8_t* out, uint32_t count) {
    uint32_t done = 0;
    while (done < count && stream.position < stream.fileSize) {
        PageEntry* entry = GetPageForPosition(&stream);
        if (!entry) break;
        uint32_t k = std::min(BytesLeftInPage(stream, *entry), count - done);
        k = std::min(k, stream.fileSize - stream.position);
        std::memcpy(out + done, entry->buffer + (stream.position - entry->fileOffset), k);
        stream.position += k;
        done += k;
        entry->useStamp = TakeStamp();
    }
    return done;
}

// A memory file is one block that grows in steps of 32768 bytes; the size
// need counts every LF of a text stream twice, as it is stored as CR LF.
int64_t WriteMemoryBytes(PagedFile& stream, const uint8_t* source, uint32_t count) {
    PageEntry& entry = stream.pages[0];
    if (!entry.buffer) {
        if (stream.pageSize >= gMemoryCap) return -1;
        entry.buffer = AllocateZeroed(stream.pageSize);
        if (!entry.buffer) return -1;
        stream.pageCount = 1;
    }
    uint64_t need = uint64_t{stream.position} + count;
    if (stream.textMode) need += static_cast<uint64_t>(std::count(source, source + count, '\n'));
    if (need > stream.pageSize) {
        uint64_t capacity = need | 0x7FFF;
        if (capacity >= gMemoryCap) return -1;
        void* grown = ReallocGlobalPointer(entry.buffer, static_cast<uint32_t>(capacity));
        if (!grown) return -1;
        entry.buffer = static_cast<uint8_t*>(grown);
        stream.pageSize = static_cast<uint32_t>(capacity);
    }
    uint8_t* out = entry.buffer + stream.position;
    if (stream.textMode) {
        for (uint32_t i = 0; i < count; ++i) {
            if (source[i] == '\n') *out++ = '\r';
            *out++ = source[i];
        }
    } else {
        std::memcpy(out, source, count);
        out += count;
    }
    stream.position = static_cast<uint32_t>(out - entry.buffer);
    stream.fileSize = std::max(stream.fileSize, stream.position);
    return count;
}

// A binary write that covers a page from its first byte to its last.
bool CoversWholePage(const PagedFile& stream, uint32_t bytes) {
    return !stream.textMode && stream.position % stream.pageSize == 0 && bytes >= stream.pageSize &&
           kMaxPosition - stream.position >= stream.pageSize;
}

int64_t WriteDiskBytes(PagedFile& stream, const uint8_t* source, uint32_t count) {
    uint32_t consumed = 0;
    while (consumed < count) {
        PageEntry* entry = GetPageForPosition(&stream, CoversWholePage(stream, count - consumed));
        if (!entry) break;
        uint32_t room = std::min(BytesLeftInPage(stream, *entry), count - consumed);
        if (room == 0) break;
        uint8_t* destination = entry->buffer + (stream.position - entry->fileOffset);
        uint32_t used = room;
        if (stream.textMode) {
            used = ExpandLineEnds(destination, source + consumed, count - consumed, room, &room);
            if (room == 0) break;
        } else {
            std::memcpy(destination, source + consumed, room);
        }
        MarkDirty(*entry, stream.position, room);
        stream.position += room;
        consumed += used;
        entry->useStamp = TakeStamp();
    }
    stream.fileSize = std::max(stream.fileSize, stream.position);
    return consumed;
}

// Memory file at close: the block goes back to the host in the descriptor,
// unless it came from the descriptor with freeOnClose set (then it is
// released) or the host has put another block there meanwhile.
void ReturnMemoryBlock(PagedFile& stream) {
    auto& memory = stream.descriptor->u.memory;
    uint8_t* block = stream.pages.empty() ? nullptr : stream.pages[0].buffer;
    if (!stream.pages.empty()) stream.pages[0].buffer = nullptr;
    const bool release = memory.memData != nullptr || (block && stream.hostBlock && memory.freeOnClose != 0);
    if (release) {
        platform::GlobalRelease(block);
        return;
    }
    memory.memData = block;
    memory.memSize = stream.fileSize;
}

}  // namespace

int64_t ParsePagedMode(const char* mode) {
    if (!mode) return -1;
    const size_t length = std::strlen(mode);
    if (length == 0 || length > 4 || std::strpbrk(mode, "awrtbm+") == nullptr) return -1;
    const bool plus = std::strchr(mode, '+') != nullptr;
    const uint32_t access = plus ? OPEN_READ_WRITE : OPEN_WRITE;
    uint32_t flags;
    switch (mode[0]) {
        case 'a': flags = OPEN_APPEND | OPEN_CREATE | access; break;
        case 'r': flags = plus ? OPEN_READ_WRITE : OPEN_READ; break;
        case 'w': flags = OPEN_CREATE | OPEN_TRUNCATE | access; break;
        default: return -1;
    }
    flags |= std::strchr(mode, 't') ? OPEN_TEXT : OPEN_BINARY;
    if (std::strchr(mode, 'm')) flags |= OPEN_MEMORY;
    return flags;
}

PagedFile* OpenPagedFile(const void* name, const char* mode) {
    gMemoryCap = (platform::GetWinFlags() & platform::WF_ENHANCED) != 0 ? MEMORY_CAP_ENHANCED : MEMORY_CAP_STANDARD;
    int64_t flags = 0;
    if (mode) {
        flags = ParsePagedMode(mode);
        if (flags < 0) return nullptr;
    }
    if (!name) return nullptr;
    std::unique_ptr<PagedFile> stream(new (std::nothrow) PagedFile);
    if (!stream) return nullptr;
    stream->openFlags = static_cast<uint32_t>(flags);
    stream->textMode = (flags & OPEN_TEXT) != 0 ? 1 : 0;
    bool opened;
    if (!mode) {
        opened = OpenBorrowed(*stream, *static_cast<const HandleRecord*>(name));
    } else if (flags & OPEN_MEMORY) {
        opened = OpenMemory(*stream, *static_cast<NameDescriptor*>(const_cast<void*>(name)));
    } else {
        opened = OpenByName(*stream, static_cast<const char*>(name));
    }
    return opened ? stream.release() : nullptr;
}

int ClosePagedFile(PagedFile* stream) {
    if (!stream) return -1;
    int result = 0;
    if (IsMemory(*stream)) {
        ReturnMemoryBlock(*stream);
    } else {
        result = FlushPagedFile(stream);
        if (!(stream->openFlags & OPEN_BORROWED) && CloseDosFile(stream->handle) != 0) result = -1;
    }
    delete stream;
    return result;
}

int32_t ReadPaged(void* buffer, uint16_t size, uint16_t count, PagedFile* stream) {
    if (!stream) return -1;
    if (size == 0) return 0;
    if (Access(*stream) == OPEN_WRITE) return -1;
    int64_t bytes = ReadPagedBytes(stream, buffer, uint32_t{size} * count);
    return static_cast<int32_t>(bytes / size);
}

int32_t WritePaged(const void* buffer, uint16_t size, uint16_t count, PagedFile* stream) {
    if (!stream) return -1;
    if (size == 0) return 0;
    if (Access(*stream) == OPEN_READ) return -1;
    if (stream->openFlags & OPEN_APPEND) stream->position = stream->fileSize;
    int64_t bytes = WritePagedBytes(stream, buffer, uint32_t{size} * count);
    if (bytes < 0) return -1;
    return static_cast<int32_t>(bytes / size);
}

// A failed seek leaves the position where it was: a target before the start
// of the stream's data (below startOffset), beyond the 32-bit range, or, on a
// read-only disk stream, beyond the end of the file.
int SeekPaged(PagedFile* stream, int32_t offset, int origin) {
    if (!stream) return -1;
    int64_t base = stream->startOffset;
    if (origin == 1) base = stream->position;
    if (origin == 2) base = stream->fileSize;
    const int64_t target = base + offset;
    if (target < stream->startOffset || target > kMaxPosition) return -1;
    if (!IsMemory(*stream) && Access(*stream) == OPEN_READ && target > stream->fileSize) return -1;
    stream->position = static_cast<uint32_t>(target);
    return 0;
}

int64_t TellPaged(const PagedFile* stream) {
    if (!stream) return -1;
    return int64_t{stream->position} - stream->startOffset;
}

int64_t ReadPagedBytes(PagedFile* stream, void* buffer, uint32_t count) {
    if (count == 0) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    return IsMemory(*stream) ? ReadMemoryBytes(*stream, out, count) : ReadDiskBytes(*stream, out, count);
}

int64_t WritePagedBytes(PagedFile* stream, const void* buffer, uint32_t count) {
    if (count == 0) return 0;
    const auto* source = static_cast<const uint8_t*>(buffer);
    return IsMemory(*stream) ? WriteMemoryBytes(*stream, source, count) : WriteDiskBytes(*stream, source, count);
}

// A page gets a new buffer, or, when none can be had within the budget or
// from memory, the buffer of the stream's least recent page once that page's
// changes are on disk; a failed write-back stops here and leaves the other
// page, its buffer and its changes as they were.
PageEntry* GetPageForPosition(PagedFile* stream, bool wholePageWrite) {
    if (!stream || IsMemory(*stream)) return nullptr;
    if (stream->lastPage < stream->pageCount) {
        PageEntry& last = stream->pages[stream->lastPage];
        if (last.buffer && stream->position - last.fileOffset < stream->pageSize && stream->position >= last.fileOffset)
            return &last;
    }
    const uint32_t index = stream->position / stream->pageSize;
    if (index >= stream->pageCount && !GrowPageTable(*stream, index + 1)) return nullptr;
    const uint32_t previous = stream->lastPage;
    stream->lastPage = index;
    if (stream->pages[index].buffer) return &stream->pages[index];
    // Room in the list comes before the buffer, so that no allocation
    // failure can leave a buffer unlisted.
    if (!ReserveResidentSlot(*stream)) return nullptr;

    uint8_t* buffer = TakePageBehind(*stream, index, previous);
    bool fresh = false;
    if (!buffer) {
        buffer = AllocatePageBuffer(*stream, !wholePageWrite);
        fresh = buffer != nullptr;
    }
    if (!buffer) {
        if (stream->pageCount <= 1) return nullptr;
        PageEntry* victim = FindLeastRecentPage(stream);
        if (!victim || WriteBackPage(stream, victim) != 0) return nullptr;
        buffer = victim->buffer;
        victim->buffer = nullptr;
        ForgetResidentPage(*stream, *victim);
    }
    PageEntry& entry = stream->pages[index];
    entry.buffer = buffer;
    stream->residentPages.push_back(index);
    if (wholePageWrite) return &entry;
    uint32_t loaded = 0;
    if (entry.fileOffset < stream->diskSize) {
        loaded = std::min(stream->diskSize - entry.fileOffset, stream->pageSize);
        if (LoadPage(stream, &entry, loaded) != 0) {
            entry.buffer = nullptr;
            ForgetResidentPage(*stream, entry);
            ReleasePageBuffer(*stream, buffer);
            return nullptr;
        }
    }
    // A taken buffer still holds the other page's bytes: what the disk does
    // not hold for this page reads as zero.
    if (!fresh) std::memset(buffer + loaded, 0, stream->pageSize - loaded);
    return &entry;
}

PageEntry* FindLeastRecentPage(PagedFile* stream) {
    PageEntry* best = nullptr;
    uint32_t bestIndex = 0;
    for (uint32_t index : stream->residentPages) {
        PageEntry& entry = stream->pages[index];
        if (!entry.buffer) continue;
        if (!best || entry.useStamp < best->useStamp || (entry.useStamp == best->useStamp && index < bestIndex)) {
            best = &entry;
            bestIndex = index;
        }
    }
    return best;
}

int LoadPage(PagedFile* stream, PageEntry* entry, uint32_t count) {
    if (SeekDosFileTo(stream->handle, entry->fileOffset) < 0) return -1;
    return ReadDosFileHuge(stream->handle, entry->buffer, count) < count ? -1 : 0;
}

int WriteBackPage(PagedFile* stream, PageEntry* entry) {
    if (entry->dirtyLength == 0) return 0;
    if (!entry->buffer || SeekDosFileTo(stream->handle, entry->dirtyStart) < 0) return -1;
    const uint8_t* data = entry->buffer + (entry->dirtyStart - entry->fileOffset);
    if (WriteDosFileHuge(stream->handle, data, entry->dirtyLength) != entry->dirtyLength) return -1;
    stream->diskSize = std::max(stream->diskSize, entry->dirtyStart + entry->dirtyLength);
    entry->dirtyStart = 0;
    entry->dirtyLength = 0;
    return 0;
}

// A memory file's block is not a page of the disk: ClosePagedFile hands it
// back before the flush, which leaves memory files alone.
int FlushPagedFile(PagedFile* stream) {
    if (IsMemory(*stream)) return 0;
    int result = 0;
    for (uint32_t i = 0; i < stream->pageCount && result == 0; ++i) {
        if (stream->pages[i].buffer && WriteBackPage(stream, &stream->pages[i]) != 0) result = -1;
    }
    for (PageEntry& entry : stream->pages) ReleasePageBuffer(*stream, entry.buffer);
    stream->pages.clear();
    stream->pages.shrink_to_fit();
    stream->residentPages.clear();
    stream->residentPages.shrink_to_fit();
    stream->pageCount = 0;
    return result;
}

uint32_t ExpandLineEnds(uint8_t* destination, const uint8_t* source, uint32_t sourceLength, uint32_t room,
                        uint32_t* stored) {
    uint32_t out = 0;
    uint32_t in = 0;
    bool pending = false;
    while (out < room && in < sourceLength) {
        const uint8_t byte = source[in];
        if (byte != '\n' || (in == 0 && gLineEndPending)) {
            destination[out++] = byte;
            ++in;
        } else if (room - out == 1) {
            destination[out++] = '\r';
            pending = true;
            break;
        } else {
            destination[out++] = '\r';
            destination[out++] = '\n';
            ++in;
        }
    }
    gLineEndPending = pending;
    if (stored) *stored = out;
    return in;
}

}  // namespace kvr
