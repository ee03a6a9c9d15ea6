// The paged file layer: every input and output stream of the system.
//
// One interface over three kinds of file: a disk file named by a path, a
// memory file handed over in a NameDescriptor of form 'm', and part of a file
// the host has already opened (a HandleRecord). Disk data is held in pages
// that are loaded on first use, written back only where changed and recycled
// least recently used first when memory runs out; a memory file is one
// growing block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvrfilter.h"

namespace kvr {

constexpr uint16_t MEMORY_FILE_HANDLE = 0x1000;
constexpr uint32_t PAGE_SIZE_DEFAULT = 32767;
constexpr uint32_t MEMORY_CAP_ENHANCED = 65536000;
constexpr uint32_t MEMORY_CAP_STANDARD = 1024000;

// Mode bits; the access value occupies the low two bits.
constexpr uint32_t OPEN_READ = 0;
constexpr uint32_t OPEN_WRITE = 1;
constexpr uint32_t OPEN_READ_WRITE = 2;
constexpr uint32_t OPEN_ACCESS_MASK = 3;
constexpr uint32_t OPEN_APPEND = 0x0008;
constexpr uint32_t OPEN_CREATE = 0x0100;
constexpr uint32_t OPEN_TRUNCATE = 0x0200;
constexpr uint32_t OPEN_MEMORY = 0x1000;
constexpr uint32_t OPEN_BORROWED = 0x2000;
constexpr uint32_t OPEN_TEXT = 0x4000;
constexpr uint32_t OPEN_BINARY = 0x8000;

struct PageEntry {
    uint32_t fileOffset = 0;    // index * pageSize
    uint32_t dirtyStart = 0;    // absolute offset of the first changed byte
    uint32_t dirtyLength = 0;   // 0 = clean
    uint32_t useStamp = 0;      // gUseStamp at the page's last use
    uint8_t* buffer = nullptr;  // pageSize bytes, or nullptr when not in memory
};

struct PagedFile {
    int handle = -1;  // file descriptor; MEMORY_FILE_HANDLE for a memory file
    uint32_t openFlags = 0;
    uint16_t textMode = 0;  // nonzero: LF written as CR LF
    uint32_t pageSize = PAGE_SIZE_DEFAULT;
    uint32_t fileSize = 0;  // absolute; for a borrowed handle the whole file
    // Disk stream: the bytes the file holds on disk (its size at open, grown
    // by write-backs). A page loads only these; the rest of a page lies
    // beyond what the disk holds yet and reads as zero, as a file's hole does.
    uint32_t diskSize = 0;
    std::string name;                      // disk file opened by name
    NameDescriptor* descriptor = nullptr;  // memory file: the host's descriptor
    std::vector<PageEntry> pages;
    // Entries in use; a disk stream's table grows as far as positions reach
    // (no 3276-entry limit), so the count is 32 bits. Memory file: 1 once it
    // holds a block.
    uint32_t pageCount = 0;
    bool hostBlock = false;  // memory file: the block came from the descriptor
    uint32_t position = 0;   // absolute
    uint32_t startOffset = 0;
};

// Shared by every stream of the library instance.
extern uint32_t gUseStamp;
extern uint32_t gMemoryCap;
extern bool gLineEndPending;

// name: a path (mode without 'm'), a NameDescriptor (mode with 'm') or a
// HandleRecord (mode NULL). Returns the stream or NULL.
PagedFile* OpenPagedFile(const void* name, const char* mode);
// Writes back changed pages and releases the stream: 0, or -1 when a page
// could not be written back or the file could not be closed cleanly.
int ClosePagedFile(PagedFile* stream);
// Whole elements moved, -1 for the wrong access, 0 for size 0.
int32_t ReadPaged(void* buffer, uint16_t size, uint16_t count, PagedFile* stream);
int32_t WritePaged(const void* buffer, uint16_t size, uint16_t count, PagedFile* stream);
// Origin 0 start (relative to the start offset), 1 current, 2 end: 0 or -1.
int SeekPaged(PagedFile* stream, int32_t offset, int origin);
// position - startOffset, or -1 for a NULL stream.
int64_t TellPaged(const PagedFile* stream);

// The mode bits of a mode text, or -1.
int64_t ParsePagedMode(const char* mode);

// Internal operations of the layer, reachable for the tests.

// Bytes moved from or to the stream at its position; a write gives -1 when a
// memory file cannot grow. Both stop early where no page can be had.
int64_t ReadPagedBytes(PagedFile* stream, void* buffer, uint32_t count);
int64_t WritePagedBytes(PagedFile* stream, const void* buffer, uint32_t count);
// The entry of the page holding the position, loaded and with a buffer, or
// NULL (no buffer can be had or taken, a failed load or write-back).
PageEntry* GetPageForPosition(PagedFile* stream);
// Among the entries holding a buffer, the smallest stamp (lowest index on a
// tie); NULL when none holds one.
PageEntry* FindLeastRecentPage(PagedFile* stream);
// Reads count bytes of the page from the file: 0 or -1.
int LoadPage(PagedFile* stream, PageEntry* entry, uint32_t count);
// Writes the dirty range back: 0, or -1 with the range kept dirty.
int WriteBackPage(PagedFile* stream, PageEntry* entry);
// Writes back every page in index order, stopping at the first failure, and
// releases the buffers and the table: 0 or -1.
int FlushPagedFile(PagedFile* stream);
// Fills room destination bytes from the source, LF written as CR LF; returns
// the source bytes consumed and stores the destination bytes filled through
// stored (when not NULL). When only one byte of room is left for a CR LF, the
// CR ends this call and the LF is left unconsumed, to be copied as it stands
// at the start of the next call (the next page).
uint32_t ExpandLineEnds(uint8_t* destination, const uint8_t* source, uint32_t sourceLength, uint32_t room,
                        uint32_t* stored = nullptr);

}  // namespace kvr
