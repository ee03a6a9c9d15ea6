// The paged file layer: memory files, disk pages, borrowed
// handles, text-mode line ends, seeks, eviction and the checked close.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kvr/frame/paged_file.h"
#include "kvr/platform/memory.h"
#include "kvr/platform/system.h"
#include "kvr/testing/fixtures.h"
#include "stream_test_support.h"

using namespace kvr;
using kvr::streamtest::AsName;
using kvr::streamtest::BufferedPages;
using kvr::streamtest::MemoryName;
using kvr::streamtest::Pattern;
using kvr::testing::ReadFileBytes;

namespace {

// Checks the page cache under the frame's files, through its calls and by looking into the
// stream's page table. Streams opened from a path, a memory descriptor or a handle record share
// the same read, write, seek and tell calls. A disk stream keeps changes in page buffers until
// eviction, a flush or the close writes them back; a memory file is one growing block. The page
// budget, resident byte count, use stamps and pending line end are global. Eviction tests lower
// the budget or limit allocations, then compare what the stream reads and the file holds.
class PagedFileTest : public kvr::streamtest::StreamTest {};

// The page budget for the life of the object.
class ScopedPageBudget {
public:
    // The budget is counted in bytes: 3 pages are 98301. The multiplication is done in 64 bits so
    // that a large page count cannot wrap.
    explicit ScopedPageBudget(uint32_t pages) { gPageBudget = uint64_t{pages} * PAGE_SIZE_DEFAULT; }
    // Puts back the default, not the value found before, so two of these must not be nested.
    ~ScopedPageBudget() { gPageBudget = PAGE_BUDGET_DEFAULT; }
    // A copy would reset the budget when it was destroyed, while the original still relied on it.
    ScopedPageBudget(const ScopedPageBudget&) = delete;
    ScopedPageBudget& operator=(const ScopedPageBudget&) = delete;
};

// Returns as many bytes as the stream delivered, up to the count. An error of -1 becomes an empty
// vector, the same as the end of the stream, so the data has to be compared to tell them apart.
std::vector<uint8_t> ReadAll(PagedFile* stream, uint32_t count) {
    std::vector<uint8_t> bytes(count);
    int64_t read = ReadPagedBytes(stream, bytes.data(), count);
    bytes.resize(read < 0 ? 0 : static_cast<size_t>(read));
    return bytes;
}

}  // namespace

// ---- Mode texts --------------------------------------------------------------

TEST(PagedModeTest, ParsesAccessAndFlags) {
    // Binary is the default, and only 't' selects text mode. The first letter gives the access and
    // the creation flags, and a plus widens the access to reading and writing, also after other
    // letters as in "wbm+".
    EXPECT_EQ(ParsePagedMode("rb"), OPEN_READ | OPEN_BINARY);
    EXPECT_EQ(ParsePagedMode("r"), ParsePagedMode("rb"));
    EXPECT_EQ(ParsePagedMode("r+"), OPEN_READ_WRITE | OPEN_BINARY);
    EXPECT_EQ(ParsePagedMode("wb"), OPEN_CREATE | OPEN_TRUNCATE | OPEN_WRITE | OPEN_BINARY);
    EXPECT_EQ(ParsePagedMode("wb+"), OPEN_CREATE | OPEN_TRUNCATE | OPEN_READ_WRITE | OPEN_BINARY);
    EXPECT_EQ(ParsePagedMode("a"), OPEN_APPEND | OPEN_CREATE | OPEN_WRITE | OPEN_BINARY);
    EXPECT_EQ(ParsePagedMode("a+"), OPEN_APPEND | OPEN_CREATE | OPEN_READ_WRITE | OPEN_BINARY);
    EXPECT_EQ(ParsePagedMode("wt"), OPEN_CREATE | OPEN_TRUNCATE | OPEN_WRITE | OPEN_TEXT);
    EXPECT_EQ(ParsePagedMode("rbm"), OPEN_READ | OPEN_BINARY | OPEN_MEMORY);
    EXPECT_EQ(ParsePagedMode("wbm+"), OPEN_CREATE | OPEN_TRUNCATE | OPEN_READ_WRITE | OPEN_BINARY | OPEN_MEMORY);
}

// The value -1 reports a text that cannot be used. The access letter has to come first: "r+" is
// accepted, while "+r" is refused although it has the same characters.
TEST(PagedModeTest, RefusesBadTexts) {
    EXPECT_EQ(ParsePagedMode(nullptr), -1);
    EXPECT_EQ(ParsePagedMode(""), -1);
    EXPECT_EQ(ParsePagedMode("rbbbb"), -1);  // longer than 4
    EXPECT_EQ(ParsePagedMode("xyz"), -1);    // none of "awrtbm+"
    EXPECT_EQ(ParsePagedMode("b"), -1);      // first character chooses no access
    EXPECT_EQ(ParsePagedMode("+r"), -1);
}

// ---- Memory files ------------------------------------------------------------

TEST_F(PagedFileTest, NewMemoryOutputOfTenBytesIsHandedBackInA32767ByteBlock) {
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbm+");
    ASSERT_NE(stream, nullptr);
    // The block size is set at the open, but the block itself is not allocated before the first
    // write.
    EXPECT_EQ(stream->pageSize, 32767u);
    std::vector<uint8_t> data = Pattern(10);
    EXPECT_EQ(WritePaged(data.data(), 1, 10, stream), 10);
    EXPECT_EQ(stream->pageSize, 32767u);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    ASSERT_NE(name.u.memory.memData, nullptr);
    // The size handed back is the number of bytes written, which is how the host tells the data
    // from the unused rest of the block.
    EXPECT_EQ(name.u.memory.memSize, 10u);
    EXPECT_GE(platform::GlobalBlockSize(name.u.memory.memData), 32767u);
    EXPECT_EQ(std::memcmp(name.u.memory.memData, data.data(), 10), 0);
    std::free(name.u.memory.memData);  // the host's release
}

// Without a write there is no block, so the descriptor comes back with null and 0 and the host has
// nothing to release.
TEST_F(PagedFileTest, MemoryOutputNeverWrittenHandsBackNothing) {
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbm+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(name.u.memory.memData, nullptr);
    EXPECT_EQ(name.u.memory.memSize, 0u);
}

// The block starts at 32767 bytes and gains 32768 at a time, so 40000 bytes need one step, to
// 65535.
TEST_F(PagedFileTest, MemoryFileGrowsInStepsOf32768) {
    std::vector<uint8_t> data = Pattern(40000);
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbm+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(WritePaged(data.data(), 1, 32767, stream), 32767);
    EXPECT_EQ(stream->pageSize, 32767u);  // exactly full: no growth
    // Going back to 0 makes the second write replace the first 32767 bytes and run on past the old
    // block size.
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    EXPECT_EQ(WritePaged(data.data(), 1, 40000, stream), 40000);
    EXPECT_EQ(stream->pageSize, 65535u);
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    // The request is for 50000 bytes, but 40000 come back: reading ends at the file size, not at
    // the end of the 65535-byte block.
    EXPECT_EQ(ReadAll(stream, 50000), data);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    ASSERT_NE(name.u.memory.memData, nullptr);
    EXPECT_EQ(name.u.memory.memSize, 40000u);
    EXPECT_GE(platform::GlobalBlockSize(name.u.memory.memData), 65535u);
    EXPECT_EQ(std::memcmp(name.u.memory.memData, data.data(), data.size()), 0);
    std::free(name.u.memory.memData);
}

TEST_F(PagedFileTest, StandardModeCapsAMemoryFileAt1015807Bytes) {
    // The flags are set before the open because the cap that the stream works under is looked at
    // after it.
    platform::SetWinFlagsForTesting(0);
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbm+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(gMemoryCap, MEMORY_CAP_STANDARD);
    std::vector<uint8_t> data = Pattern(1015807);
    EXPECT_EQ(WritePagedBytes(stream, data.data(), 1015807), 1015807);
    EXPECT_EQ(stream->pageSize, 1015807u);
    uint8_t one = 0xAB;
    // The next step would make the block 1048575 bytes, which is over the cap. The write then
    // fails as a whole, and block size, file size and position stay as they were.
    EXPECT_EQ(WritePaged(&one, 1, 1, stream), -1);  // needs 1,015,808
    EXPECT_EQ(stream->pageSize, 1015807u);
    EXPECT_EQ(stream->fileSize, 1015807u);
    EXPECT_EQ(TellPaged(stream), 1015807);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    // The refused byte does not spoil the stream: the close still hands back all that was stored
    // before it.
    EXPECT_EQ(name.u.memory.memSize, 1015807u);
    EXPECT_EQ(std::memcmp(name.u.memory.memData, data.data(), data.size()), 0);
    std::free(name.u.memory.memData);
}

TEST_F(PagedFileTest, EnhancedModeLetsAMemoryFileGrowPastTheStandardCap) {
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbm+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(gMemoryCap, MEMORY_CAP_ENHANCED);
    std::vector<uint8_t> data = Pattern(1015808);
    // This is one byte more than standard mode can hold, and it forces the very growth step
    // refused there.
    EXPECT_EQ(WritePagedBytes(stream, data.data(), 1015808), 1015808);
    EXPECT_EQ(stream->pageSize, 1048575u);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    std::free(name.u.memory.memData);
}

// The open succeeds under the limit since it needs no block; the first write then fails with -1. A
// disk stream that gets no page buffer returns 0 instead.
TEST_F(PagedFileTest, MemoryFileThatCannotGetABlockFailsTheWrite) {
    platform::ScopedAllocationLimit limit(1000);
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbm+");
    ASSERT_NE(stream, nullptr);
    uint8_t byte = 1;
    EXPECT_EQ(WritePaged(&byte, 1, 1, stream), -1);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(name.u.memory.memData, nullptr);
}

TEST_F(PagedFileTest, HostBlockIsTakenAtOpenAndGivenBackAtClose) {
    auto* block = static_cast<uint8_t*>(std::calloc(32767, 1));
    std::memcpy(block, "hello", 5);
    NameDescriptor name = MemoryName(block, 5);
    PagedFile* stream = OpenPagedFile(&name, "rbm");
    ASSERT_NE(stream, nullptr);
    // The stream takes the block over for as long as it is open. Clearing the pointer in the
    // descriptor leaves the block with one owner at a time.
    EXPECT_EQ(name.u.memory.memData, nullptr);
    EXPECT_EQ(stream->pageCount, 1u);
    char text[10] = {};
    EXPECT_EQ(ReadPaged(text, 1, 10, stream), 5);
    EXPECT_STREQ(text, "hello");
    // At the end of the data a read gives 0, not an error.
    EXPECT_EQ(ReadPaged(text, 1, 10, stream), 0);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    // Nothing was written, so the block never had to move and the host gets the same pointer back.
    EXPECT_EQ(name.u.memory.memData, block);
    EXPECT_EQ(name.u.memory.memSize, 5u);
    std::free(block);
}

TEST_F(PagedFileTest, HostBlockWithFreeOnCloseIsReleased) {
    auto* block = static_cast<uint8_t*>(std::calloc(32767, 1));
    // The last argument sets freeOnClose, which makes the close release the block. The
    // descriptor's pointer stays null, so the host has nothing left to free.
    NameDescriptor name = MemoryName(block, 3, 1);
    PagedFile* stream = OpenPagedFile(&name, "rbm");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ClosePagedFile(stream), 0);  // the sanitizer's leak check sees the release
    EXPECT_EQ(name.u.memory.memData, nullptr);
}

TEST_F(PagedFileTest, HostBlockGrownByWritesComesBackMoved) {
    auto* block = static_cast<uint8_t*>(std::calloc(32767, 1));
    std::memcpy(block, "abcde", 5);
    NameDescriptor name = MemoryName(block, 5);
    // This mode keeps the five bytes already in the block and allows writing, unlike a "w" mode,
    // which truncates.
    PagedFile* stream = OpenPagedFile(&name, "rbm+");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(SeekPaged(stream, 0, 2), 0);
    std::vector<uint8_t> data = Pattern(40000);
    EXPECT_EQ(WritePaged(data.data(), 1, 40000, stream), 40000);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    // Growth may have moved the block, so from here on only the descriptor's pointer counts; the
    // one in block must be neither read nor freed.
    uint8_t* back = name.u.memory.memData;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(name.u.memory.memSize, 40005u);
    EXPECT_EQ(std::memcmp(back, "abcde", 5), 0);
    EXPECT_EQ(std::memcmp(back + 5, data.data(), data.size()), 0);
    std::free(back);
}

TEST_F(PagedFileTest, MemoryTextModeCountsTheCrOfEveryLfInItsSizeNeed) {
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbmt");
    ASSERT_NE(stream, nullptr);
    // This leaves exactly one free byte in the first block, enough for the LF alone but not for
    // the pair that is stored.
    std::vector<uint8_t> filler(32766, 'A');
    EXPECT_EQ(WritePagedBytes(stream, filler.data(), 32766), 32766);
    EXPECT_EQ(stream->pageSize, 32767u);
    EXPECT_EQ(WritePaged("\n", 1, 1, stream), 1);  // stores CR LF: 32768 bytes need a bigger block
    EXPECT_EQ(stream->pageSize, 65535u);
    EXPECT_EQ(stream->fileSize, 32768u);
    // The result counts the caller's bytes, so it is 3, while four are stored: 32768 plus 4 gives
    // the final size of 32772.
    EXPECT_EQ(WritePaged("A\nB", 1, 3, stream), 3);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    ASSERT_EQ(name.u.memory.memSize, 32772u);
    const uint8_t* bytes = name.u.memory.memData;
    EXPECT_EQ(bytes[32766], '\r');
    EXPECT_EQ(bytes[32767], '\n');
    EXPECT_EQ(std::memcmp(bytes + 32768, "A\r\nB", 4), 0);
    std::free(name.u.memory.memData);
}

TEST_F(PagedFileTest, MemoryFileSeeksAnywhereNonNegative) {
    NameDescriptor name = MemoryName();
    PagedFile* stream = OpenPagedFile(&name, "wbm+");
    ASSERT_NE(stream, nullptr);
    // A seek just moves the position. The block is made by the write that follows, which has to
    // cover the skipped bytes as well.
    EXPECT_EQ(SeekPaged(stream, 100, 0), 0);
    uint8_t byte = 7;
    EXPECT_EQ(ReadPaged(&byte, 1, 1, stream), 0);  // no block yet
    EXPECT_EQ(WritePaged(&byte, 1, 1, stream), 1);
    EXPECT_EQ(stream->fileSize, 101u);
    // 101 less 200 would be negative, so the seek is refused and the position stays at 101.
    EXPECT_EQ(SeekPaged(stream, -200, 1), -1);
    EXPECT_EQ(TellPaged(stream), 101);
    EXPECT_EQ(SeekPaged(stream, 0, 0), 0);
    std::vector<uint8_t> bytes = ReadAll(stream, 200);
    ASSERT_EQ(bytes.size(), 101u);
    EXPECT_EQ(bytes[0], 0);  // the gap reads as zero
    EXPECT_EQ(bytes[100], 7);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    std::free(name.u.memory.memData);
}

// ---- Disk files ---------------------------------------------------------------

TEST_F(PagedFileTest, ReadsStopAtTheEndOfTheFile) {
    std::string path = MakeFile("in.bin", Pattern(100));
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->fileSize, 100u);
    std::vector<uint8_t> buffer(101);
    EXPECT_EQ(ReadPaged(buffer.data(), 1, 101, stream), 100);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 100), Pattern(100));
    // Running into the end is not an error: the first read was cut to 100 bytes, and a further one
    // gives 0.
    EXPECT_EQ(ReadPaged(buffer.data(), 1, 101, stream), 0);
    EXPECT_EQ(ReadPaged(buffer.data(), 0, 5, stream), 0);  // size 0
    EXPECT_EQ(ClosePagedFile(stream), 0);
}

TEST_F(PagedFileTest, ReadCountsWholeElements) {
    std::string path = MakeFile("in.bin", Pattern(100));
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    std::vector<uint8_t> buffer(300);
    EXPECT_EQ(ReadPaged(buffer.data(), 3, 100, stream), 33);  // 100 bytes = 33 whole elements
    EXPECT_EQ(ClosePagedFile(stream), 0);
}

TEST_F(PagedFileTest, SeeksFromEachOriginAndFailedSeeksKeepThePosition) {
    std::string path = MakeFile("in.bin", Pattern(100));
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    // SeekPaged answers 0 or -1 and not the new position, which has to be asked for with
    // TellPaged. Its origins are 0 for the start, 1 for the current position and 2 for the end.
    EXPECT_EQ(SeekPaged(stream, -10, 2), 0);
    EXPECT_EQ(TellPaged(stream), 90);
    EXPECT_EQ(SeekPaged(stream, -1, 0), -1);
    EXPECT_EQ(TellPaged(stream), 90);
    EXPECT_EQ(SeekPaged(stream, 5, 1), 0);
    EXPECT_EQ(TellPaged(stream), 95);
    EXPECT_EQ(SeekPaged(stream, 100, 0), 0);  // read-only: the end itself is fine
    EXPECT_EQ(TellPaged(stream), 100);
    EXPECT_EQ(SeekPaged(stream, 40, 0), 0);
    EXPECT_EQ(SeekPaged(stream, 101, 0), -1);  // beyond the end of a read-only stream
    EXPECT_EQ(TellPaged(stream), 40);          // mended: the position stays
    // 40 plus 61 is 101, so the limit of a read-only stream also holds for a seek from the current
    // position.
    EXPECT_EQ(SeekPaged(stream, 61, 1), -1);
    EXPECT_EQ(TellPaged(stream), 40);
    EXPECT_EQ(SeekPaged(stream, 7, 9), 0);  // an unknown origin counts from the start
    EXPECT_EQ(TellPaged(stream), 7);
    uint8_t byte = 0;
    EXPECT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
    EXPECT_EQ(byte, Pattern(100)[7]);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(TellPaged(nullptr), -1);
    EXPECT_EQ(SeekPaged(nullptr, 0, 0), -1);
}

// Only a stream that cannot write is held to the end of its file. Here the position may lie beyond
// it, and the write turns the skipped 1000 bytes into zeros in the file.
TEST_F(PagedFileTest, WritableStreamSeeksBeyondTheEnd) {
    PagedFile* stream = OpenPagedFile(File("out.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(SeekPaged(stream, 1000, 0), 0);
    EXPECT_EQ(WritePaged("x", 1, 1, stream), 1);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    std::vector<uint8_t> bytes = ReadFileBytes(File("out.bin"));
    ASSERT_EQ(bytes.size(), 1001u);
    EXPECT_EQ(bytes[999], 0);
    EXPECT_EQ(bytes[1000], 'x');
}

TEST_F(PagedFileTest, WbPlusEmptiesAnExistingFile) {
    std::string path = MakeFile("old.bin", Pattern(100));
    PagedFile* stream = OpenPagedFile(path.c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->fileSize, 0u);
    uint8_t byte;
    // The plus allows reading, so the empty file gives 0 and not the -1 of a forbidden access.
    EXPECT_EQ(ReadPaged(&byte, 1, 1, stream), 0);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(PagedFileTest, OpenFailuresGiveNull) {
    EXPECT_EQ(OpenPagedFile(File("missing.bin").c_str(), "rb"), nullptr);
    EXPECT_EQ(OpenPagedFile(File("no/such/dir/out.bin").c_str(), "wb+"), nullptr);
    // The folder exists and the file could be created, so the failure comes from the mode text.
    EXPECT_EQ(OpenPagedFile(File("x.bin").c_str(), "q"), nullptr);
    EXPECT_EQ(OpenPagedFile(nullptr, "rb"), nullptr);
}

// A forbidden access gives -1, which sets it apart from the 0 of a read at the end or a transfer
// that found no buffer.
TEST_F(PagedFileTest, WrongAccessGivesMinusOne) {
    std::string path = MakeFile("in.bin", Pattern(100));
    PagedFile* reader = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(WritePaged("abc", 1, 3, reader), -1);
    EXPECT_EQ(ClosePagedFile(reader), 0);
    // The refused write must not reach the file, neither at once nor through the close.
    EXPECT_EQ(ReadFileBytes(path), Pattern(100));

    PagedFile* writer = OpenPagedFile(File("out.bin").c_str(), "wb");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(WritePaged("abc", 1, 3, writer), 3);
    // After the seek there are three bytes ahead, so the failure of the read is due to the access
    // and not to the end of the data.
    EXPECT_EQ(SeekPaged(writer, 0, 0), 0);
    uint8_t buffer[3];
    EXPECT_EQ(ReadPaged(buffer, 1, 3, writer), -1);
    EXPECT_EQ(ClosePagedFile(writer), 0);

    NameDescriptor input = MemoryName();
    PagedFile* memoryReader = OpenPagedFile(&input, "rbm");
    ASSERT_NE(memoryReader, nullptr);
    EXPECT_EQ(WritePaged("abc", 1, 3, memoryReader), -1);
    EXPECT_EQ(ClosePagedFile(memoryReader), 0);
    NameDescriptor output = MemoryName();
    PagedFile* memoryWriter = OpenPagedFile(&output, "wbm");
    ASSERT_NE(memoryWriter, nullptr);
    EXPECT_EQ(ReadPaged(buffer, 1, 3, memoryWriter), -1);
    EXPECT_EQ(ClosePagedFile(memoryWriter), 0);
}

TEST_F(PagedFileTest, AppendWritesAtTheEnd) {
    std::string path = MakeFile("log.bin", {'a', 'b', 'c'});
    PagedFile* stream = OpenPagedFile(path.c_str(), "ab");
    ASSERT_NE(stream, nullptr);
    // The seek succeeds but has no say in where the write goes: append mode puts the bytes after
    // the existing three.
    EXPECT_EQ(SeekPaged(stream, 0, 0), 0);
    EXPECT_EQ(WritePaged("de", 1, 2, stream), 2);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(ReadFileBytes(path), (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e'}));

    // Append mode also creates a file that does not exist yet.
    PagedFile* created = OpenPagedFile(File("new.bin").c_str(), "a");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(WritePaged("z", 1, 1, created), 1);
    EXPECT_EQ(ClosePagedFile(created), 0);
    EXPECT_EQ(ReadFileBytes(File("new.bin")), std::vector<uint8_t>{'z'});
}

TEST_F(PagedFileTest, WritesAcrossPagesReachTheFile) {
    std::vector<uint8_t> data = Pattern(100000, 3);
    PagedFile* stream = OpenPagedFile(File("out.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(WritePagedBytes(stream, data.data(), 100000), 100000);
    // Three pages of 32767 bytes hold 98301, and the remaining 1699 go to a fourth.
    EXPECT_EQ(stream->pageCount, 4u);
    // Overwrite a few bytes across the first page boundary: one dirty range each.
    ASSERT_EQ(SeekPaged(stream, 32760, 0), 0);
    // Seven of the ten bytes end the first page, at 32760 to 32766, and three begin the second.
    // Each page has its own dirty range, so a record that crosses the boundary marks both.
    EXPECT_EQ(WritePaged("ABCDEFGHIJ", 1, 10, stream), 10);
    std::memcpy(data.data() + 32760, "ABCDEFGHIJ", 10);
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    EXPECT_EQ(ReadAll(stream, 200000), data);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(ReadFileBytes(File("out.bin")), data);
}

TEST_F(PagedFileTest, DiskReadsMoveWholePagesNotRecords) {
    std::vector<uint8_t> data = Pattern(70000);
    std::string path = MakeFile("in.bin", data);
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    uint8_t byte = 0;
    // The first of these reads loads the page; the other nine are served from its buffer.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
    // Change the file behind the stream: the rest of the first page was
    // already read in one transfer, so the records keep coming from memory.
    int other = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::pwrite(other, "\xEE", 1, 1000), 1);
    ::close(other);
    ASSERT_EQ(SeekPaged(stream, 1000, 0), 0);
    ASSERT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
    EXPECT_EQ(byte, data[1000]);
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    for (size_t i = 0; i < data.size(); ++i) {
        ASSERT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
        // Offset 1000 is the one place where the file and the expected data now differ. Leaving it
        // out keeps this loop independent of whether the page is still in memory.
        if (i != 1000) {
            ASSERT_EQ(byte, data[i]) << i;
        }
    }
    // 70000 bytes are two full pages, 65534 bytes, and 4466 of a third.
    EXPECT_EQ(stream->pageCount, 3u);
    // Reading on into the third page gave the first one's buffer back.
    EXPECT_EQ(BufferedPages(*stream), 2u);
    EXPECT_EQ(ClosePagedFile(stream), 0);
}

TEST_F(PagedFileTest, PagesWithoutADiskCopyReadAsZero) {
    // A page inside the stream's size whose bytes the disk does not hold yet
    // (nothing has been written back) is not loaded: it reads as zero.
    PagedFile* stream = OpenPagedFile(File("out.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    std::vector<uint8_t> head = Pattern(10);
    EXPECT_EQ(WritePagedBytes(stream, head.data(), 10), 10);
    // Page 1 covers offsets 32767 to 65533. Going from 10 straight to 70000 skips it, and the two
    // accesses at 40000 then fall inside it.
    ASSERT_EQ(SeekPaged(stream, 70000, 0), 0);
    EXPECT_EQ(WritePaged("z", 1, 1, stream), 1);
    ASSERT_EQ(SeekPaged(stream, 40000, 0), 0);
    // The preset is not zero, so the zero checked below must have come from the read.
    uint8_t byte = 0xFF;
    // The offset is below the stream's size of 70001, so one byte is delivered although nothing
    // was ever stored there.
    EXPECT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
    EXPECT_EQ(byte, 0);
    ASSERT_EQ(SeekPaged(stream, 40000, 0), 0);
    // Writing into the page that had no copy on disk must leave its other bytes zero, which the
    // comparison with the whole file checks.
    EXPECT_EQ(WritePaged("m", 1, 1, stream), 1);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    std::vector<uint8_t> expected(70001, 0);
    std::memcpy(expected.data(), head.data(), 10);
    expected[40000] = 'm';
    expected[70000] = 'z';
    EXPECT_EQ(ReadFileBytes(File("out.bin")), expected);
}

TEST_F(PagedFileTest, NoPageTableLimitOnADiskStream) {
    constexpr uint32_t kFar = 110000000;  // beyond 3276 pages of 32767 bytes
    PagedFile* stream = OpenPagedFile(File("far.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(SeekPaged(stream, static_cast<int32_t>(kFar), 0), 0);
    EXPECT_EQ(WritePaged("!", 1, 1, stream), 1);
    EXPECT_GT(stream->pageCount, 3276u);
    // 110000000 divided by 32767 is 3357, so the byte is on the page with index 3357 and the table
    // needs 3358 entries, including those of the pages that were skipped.
    EXPECT_EQ(stream->pageCount, kFar / PAGE_SIZE_DEFAULT + 1);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(std::filesystem::file_size(File("far.bin")), kFar + 1);
    PagedFile* reader = OpenPagedFile(File("far.bin").c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(SeekPaged(reader, -1, 2), 0);
    uint8_t byte = 0;
    EXPECT_EQ(ReadPaged(&byte, 1, 1, reader), 1);
    EXPECT_EQ(byte, '!');
    EXPECT_EQ(ClosePagedFile(reader), 0);
}

// ---- Borrowed handles -----------------------------------------------------------

TEST_F(PagedFileTest, BorrowedHandleStartsAtItsOffsetAndStaysOpen) {
    std::vector<uint8_t> data = Pattern(1000);
    std::string path = MakeFile("host.bin", data);
    int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The record pairs the descriptor with the file offset where the stream's data starts.
    // Positions count from there, so position 0 is byte 512 of the file and a negative position is
    // refused even though the file has bytes there.
    HandleRecord record{static_cast<uint16_t>(fd), 512};
    // The mode may be null for a handle record, as the stream is opened for reading and writing
    // anyway.
    PagedFile* stream = OpenPagedFile(&record, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->openFlags, OPEN_BORROWED | OPEN_READ_WRITE);
    EXPECT_EQ(TellPaged(stream), 0);
    EXPECT_EQ(stream->fileSize, 1000u);  // the whole file
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    uint8_t byte = 0;
    EXPECT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
    EXPECT_EQ(byte, data[512]);
    EXPECT_EQ(TellPaged(stream), 1);
    EXPECT_EQ(SeekPaged(stream, -1, 0), -1);  // before the stream's data
    EXPECT_EQ(TellPaged(stream), 1);
    ASSERT_EQ(SeekPaged(stream, -10, 2), 0);
    // The size covers the whole file while positions start at 512, so the offset has to be taken
    // off: the result is 478.
    EXPECT_EQ(TellPaged(stream), 1000 - 10 - 512);
    ASSERT_EQ(SeekPaged(stream, 1, 0), 0);
    // Position 1 plus the offset of 512 puts the byte at 513 in the file, where pread looks for it
    // below.
    EXPECT_EQ(WritePaged("Q", 1, 1, stream), 1);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    // The descriptor belongs to the caller. Closing the stream writes its changes back but must
    // not close the descriptor.
    EXPECT_NE(::fcntl(fd, F_GETFD), -1);  // still open
    uint8_t written = 0;
    ASSERT_EQ(::pread(fd, &written, 1, 513), 1);
    EXPECT_EQ(written, 'Q');
    ::close(fd);
}

// The handle field has 16 bits. Zero and 0x8000 are refused, the latter being the first value that
// is negative when read as a signed 16-bit number.
TEST_F(PagedFileTest, BorrowedHandlesZeroAnd0x8000AreRefused) {
    HandleRecord zero{0, 0};
    EXPECT_EQ(OpenPagedFile(&zero, nullptr), nullptr);
    HandleRecord high{0x8000, 0};
    EXPECT_EQ(OpenPagedFile(&high, nullptr), nullptr);
    HandleRecord closed{0x7FFF, 0};  // not an open descriptor: its size cannot be had
    EXPECT_EQ(OpenPagedFile(&closed, nullptr), nullptr);
}

// ---- Text mode ------------------------------------------------------------------

TEST_F(PagedFileTest, TextModeWritesLfAsCrLf) {
    PagedFile* stream = OpenPagedFile(File("out.txt").c_str(), "wt");
    ASSERT_NE(stream, nullptr);
    // The result counts the caller's bytes, here 3, although four are stored.
    EXPECT_EQ(WritePaged("A\nB", 1, 3, stream), 3);
    // Each LF gets a CR of its own whatever stands before it, so CR LF in the data is stored as CR
    // CR LF.
    EXPECT_EQ(WritePaged("C\r\n", 1, 3, stream), 3);  // a CR in the data stays
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(kvr::testing::ReadFileText(File("out.txt")), "A\r\nBC\r\r\n");
}

TEST_F(PagedFileTest, TextLineEndAcrossAPageBoundary) {
    PagedFile* stream = OpenPagedFile(File("out.txt").c_str(), "wbt+");
    ASSERT_NE(stream, nullptr);
    // From here 'A' takes 32765, the CR 32766, the LF 32767 and 'B' 32768, so the pair is split
    // between two pages and the position ends at 32769.
    ASSERT_EQ(SeekPaged(stream, 32765, 0), 0);
    EXPECT_EQ(WritePaged("A\nB", 1, 3, stream), 3);
    // The flag is set while a CR has been stored and its LF still waits for room. It has to be
    // down again when the write ends, because the flag is global and would affect the next
    // expansion.
    EXPECT_FALSE(gLineEndPending);
    EXPECT_EQ(TellPaged(stream), 32769);
    ASSERT_EQ(stream->pageCount, 2u);
    EXPECT_EQ(stream->pages[0].buffer[32766], '\r');  // last byte of the first page
    EXPECT_EQ(stream->pages[1].buffer[0], '\n');      // first byte of the next
    EXPECT_EQ(stream->pages[1].buffer[1], 'B');
    EXPECT_EQ(ClosePagedFile(stream), 0);
    std::vector<uint8_t> bytes = ReadFileBytes(File("out.txt"));
    ASSERT_EQ(bytes.size(), 32769u);
    EXPECT_EQ(bytes[32765], 'A');
    EXPECT_EQ(bytes[32766], '\r');
    EXPECT_EQ(bytes[32767], '\n');
    EXPECT_EQ(bytes[32768], 'B');
}

TEST_F(PagedFileTest, TextLfAloneOnTheLastByteOfAPage) {
    PagedFile* stream = OpenPagedFile(File("out.txt").c_str(), "wt");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(SeekPaged(stream, 32766, 0), 0);
    // The CR of the first pair fills the last byte of page 0, and the other three bytes start page
    // 1, so the file ends at 32770.
    EXPECT_EQ(WritePaged("\n\n", 1, 2, stream), 2);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    std::vector<uint8_t> bytes = ReadFileBytes(File("out.txt"));
    ASSERT_EQ(bytes.size(), 32770u);
    EXPECT_EQ(std::string(bytes.begin() + 32766, bytes.end()), "\r\n\r\n");
}

TEST(ExpandLineEndsTest, FillsExactlyTheRoom) {
    // The flag is global, so it is cleared first in case something earlier left it set.
    gLineEndPending = false;
    uint8_t out[8] = {};
    uint32_t stored = 0;
    const uint8_t source[] = {'a', '\n', 'b'};
    // The result is the number of source bytes used up, while stored receives the number written.
    // The LF does not count as used as long as only its CR is out, so the two differ: 1 and 2.
    EXPECT_EQ(ExpandLineEnds(out, source, 3, 2, &stored), 1u);  // 'a', then CR alone
    EXPECT_EQ(stored, 2u);
    EXPECT_EQ(out[1], '\r');
    EXPECT_TRUE(gLineEndPending);
    // The caller continues at the LF it was not credited with. The pending flag keeps a second CR
    // from being written, so two source bytes give two stored bytes.
    EXPECT_EQ(ExpandLineEnds(out, source + 1, 2, 2, &stored), 2u);  // the LF alone, then 'b'
    EXPECT_EQ(out[0], '\n');
    EXPECT_EQ(out[1], 'b');
    EXPECT_FALSE(gLineEndPending);
    const uint8_t crlf[] = {'\r', '\n'};
    // The CR is copied as it is and the LF becomes a pair, so two source bytes need a room of
    // three.
    EXPECT_EQ(ExpandLineEnds(out, crlf, 2, 3, &stored), 2u);
    EXPECT_EQ(stored, 3u);
    EXPECT_EQ(std::memcmp(out, "\r\r\n", 3), 0);
}

// ---- Eviction and write-back ------------------------------------------------------

TEST_F(PagedFileTest, EvictionKeepsTheDataAndWritesItToTheFile) {
    constexpr uint32_t kPages = 10;
    std::vector<uint8_t> data = Pattern(kPages * PAGE_SIZE_DEFAULT + 123, 7);
    PagedFile* stream = OpenPagedFile(File("big.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    const uint32_t firstPart = 3 * PAGE_SIZE_DEFAULT;
    // The first three pages are written while allocation still works, which fixes the number of
    // buffers the stream has when the limit comes into force.
    ASSERT_EQ(WritePagedBytes(stream, data.data(), firstPart), firstPart);
    EXPECT_EQ(BufferedPages(*stream), 3u);
    {
        // No new page buffer can be had now: the three buffers serve every page.
        platform::ScopedAllocationLimit limit(1000);
        const uint32_t rest = static_cast<uint32_t>(data.size()) - firstPart;
        // From the fourth page on, every page needs a buffer that another page holds. That page's
        // changes have to reach the file before its buffer is reused, or they would be lost.
        ASSERT_EQ(WritePagedBytes(stream, data.data() + firstPart, rest), rest);
        EXPECT_EQ(BufferedPages(*stream), 3u);
        // Evicted pages keep their entries in the table; only the buffer is taken from them.
        EXPECT_EQ(stream->pageCount, kPages + 1);
        // Change a byte in an evicted page, then read everything back.
        ASSERT_EQ(SeekPaged(stream, 5, 0), 0);
        EXPECT_EQ(WritePaged("#", 1, 1, stream), 1);
        data[5] = '#';
        ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
        // Ten bytes more than the data are asked for, so the comparison also fails if the stream
        // has grown too long.
        EXPECT_EQ(ReadAll(stream, static_cast<uint32_t>(data.size()) + 10), data);
        EXPECT_EQ(BufferedPages(*stream), 3u);
        // The close runs under the limit as well, so writing the dirty pages back has to work
        // without a new page buffer.
        EXPECT_EQ(ClosePagedFile(stream), 0);
    }
    EXPECT_EQ(ReadFileBytes(File("big.bin")), data);
}

// ---- The page budget ------------------------------------------------------------

TEST_F(PagedFileTest, BudgetBoundsTheResidentPagesOfALargeWrite) {
    ScopedPageBudget budget(3);
    constexpr uint32_t kPages = 12;
    std::vector<uint8_t> data = Pattern(kPages * PAGE_SIZE_DEFAULT + 321, 3);
    PagedFile* stream = OpenPagedFile(File("big.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    // In pieces that straddle page boundaries, and in one piece of several pages.
    const uint32_t piece = 10000;
    uint32_t at = 0;
    // Five pages are 163835 bytes, so 17 pieces are written and the loop stops at 170000. The rest
    // therefore begins inside page 5 and not on a boundary.
    for (; at < 5 * PAGE_SIZE_DEFAULT; at += piece) ASSERT_EQ(WritePagedBytes(stream, data.data() + at, piece), piece);
    const uint32_t rest = static_cast<uint32_t>(data.size()) - at;
    ASSERT_EQ(WritePagedBytes(stream, data.data() + at, rest), rest);
    EXPECT_EQ(BufferedPages(*stream), 3u);
    // This count covers the buffers of all streams; it matches three pages here because no other
    // stream holds any.
    EXPECT_EQ(gResidentPageBytes, 3u * PAGE_SIZE_DEFAULT);
    // A change in an evicted page, then everything read back through the budget.
    ASSERT_EQ(SeekPaged(stream, PAGE_SIZE_DEFAULT + 7, 0), 0);
    EXPECT_EQ(WritePaged("##", 1, 2, stream), 2);
    data[PAGE_SIZE_DEFAULT + 7] = data[PAGE_SIZE_DEFAULT + 8] = '#';
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    EXPECT_EQ(ReadAll(stream, static_cast<uint32_t>(data.size()) + 10), data);
    EXPECT_LE(BufferedPages(*stream), 3u);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    // The close returns the stream's share, without which later streams would find the budget
    // partly used up.
    EXPECT_EQ(gResidentPageBytes, 0u);
    EXPECT_EQ(ReadFileBytes(File("big.bin")), data);
}

TEST_F(PagedFileTest, AStreamWithoutPagesGetsOneWhenOthersHoldTheBudget) {
    ScopedPageBudget budget(2);
    std::vector<uint8_t> input = Pattern(4 * PAGE_SIZE_DEFAULT, 9);
    PagedFile* reader = OpenPagedFile(MakeFile("in.bin", input).c_str(), "rb");
    PagedFile* writer = OpenPagedFile(File("out.bin").c_str(), "wb+");
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(writer, nullptr);
    // The reader fills the budget; the writer works with one page of its own.
    ASSERT_EQ(ReadAll(reader, 2 * PAGE_SIZE_DEFAULT), std::vector<uint8_t>(input.begin(), input.begin() + 2 * PAGE_SIZE_DEFAULT));
    std::vector<uint8_t> output = Pattern(3 * PAGE_SIZE_DEFAULT + 5, 4);
    // Small pieces return to the same page many times, so a writer without a page of its own would
    // fail early.
    for (uint32_t at = 0; at < output.size(); at += 1000) {
        const uint32_t n = std::min<uint32_t>(1000, static_cast<uint32_t>(output.size()) - at);
        ASSERT_EQ(WritePagedBytes(writer, output.data() + at, n), n);
    }
    // The reader already holds the whole budget, yet a stream with no buffer is still granted one,
    // since it has none to reuse. After that it evicts its own page for the next one and does not
    // grow further.
    EXPECT_EQ(BufferedPages(*writer), 1u);
    // The reader carries on at its third page after the writer's work, with its position and its
    // share of two pages intact.
    EXPECT_EQ(ReadAll(reader, 2 * PAGE_SIZE_DEFAULT), std::vector<uint8_t>(input.begin() + 2 * PAGE_SIZE_DEFAULT, input.end()));
    EXPECT_EQ(BufferedPages(*reader), 2u);
    EXPECT_EQ(ClosePagedFile(reader), 0);
    EXPECT_EQ(ClosePagedFile(writer), 0);
    EXPECT_EQ(ReadFileBytes(File("out.bin")), output);
}

TEST_F(PagedFileTest, WholePagesOverwriteTheFileWithoutLosingTheRest) {
    // Pages written whole are neither loaded nor cleared: the bytes around
    // them must still come from the file.
    ScopedPageBudget budget(2);
    std::vector<uint8_t> data = Pattern(4 * PAGE_SIZE_DEFAULT + 50, 2);
    std::string path = MakeFile("data.bin", data);
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb+");
    ASSERT_NE(stream, nullptr);
    // The first two of these pages are replaced completely. The ten bytes on the third are not, so
    // the rest of that page has to be loaded from the file.
    std::vector<uint8_t> fresh = Pattern(2 * PAGE_SIZE_DEFAULT + 10, 8);
    ASSERT_EQ(SeekPaged(stream, PAGE_SIZE_DEFAULT, 0), 0);
    ASSERT_EQ(WritePagedBytes(stream, fresh.data(), static_cast<uint32_t>(fresh.size())), fresh.size());
    std::copy(fresh.begin(), fresh.end(), data.begin() + PAGE_SIZE_DEFAULT);
    // A whole page beyond the end of the file, after a gap that reads as zero.
    std::vector<uint8_t> far = Pattern(PAGE_SIZE_DEFAULT, 6);
    // The file ends 50 bytes into page 4. Writing at page 6 leaves the rest of page 4 and all of
    // page 5 as the gap.
    ASSERT_EQ(SeekPaged(stream, 6 * PAGE_SIZE_DEFAULT, 0), 0);
    ASSERT_EQ(WritePagedBytes(stream, far.data(), PAGE_SIZE_DEFAULT), PAGE_SIZE_DEFAULT);
    // The model grows in the same way: zeros up to the start of page 6, then the new page.
    data.resize(6 * PAGE_SIZE_DEFAULT, 0);
    data.insert(data.end(), far.begin(), far.end());
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    EXPECT_EQ(ReadAll(stream, static_cast<uint32_t>(data.size())), data);
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(ReadFileBytes(path), data);
}

TEST_F(PagedFileTest, FailedWriteBackUnderTheBudgetStopsAndKeepsTheData) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ScopedPageBudget budget(2);
    PagedFile* stream = OpenPagedFile("/dev/full", "wb+");  // every write fails
    ASSERT_NE(stream, nullptr);
    std::vector<uint8_t> data = Pattern(2 * PAGE_SIZE_DEFAULT, 5);
    // Both pages fit the budget, so nothing is written to the device yet and the write succeeds.
    ASSERT_EQ(WritePagedBytes(stream, data.data(), 2 * PAGE_SIZE_DEFAULT), 2 * PAGE_SIZE_DEFAULT);
    EXPECT_EQ(WritePaged("tail", 1, 4, stream), 0);  // page 2 needs page 0's buffer
    // None of the four bytes was stored, so the position must not move.
    EXPECT_EQ(TellPaged(stream), 2 * PAGE_SIZE_DEFAULT);
    ASSERT_NE(stream->pages[0].buffer, nullptr);
    // The whole page is still marked as changed, so the failed attempt has not dropped anything.
    EXPECT_EQ(stream->pages[0].dirtyLength, PAGE_SIZE_DEFAULT);
    EXPECT_EQ(BufferedPages(*stream), 2u);
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    // Three pages are asked for and exactly two come back, so the failed write did not extend the
    // file either.
    EXPECT_EQ(ReadAll(stream, 3 * PAGE_SIZE_DEFAULT), data);
    EXPECT_EQ(ClosePagedFile(stream), -1);
    // Even a close that reports a lost write releases the buffers and their share of the budget.
    EXPECT_EQ(gResidentPageBytes, 0u);
}

TEST_F(PagedFileTest, ReadOnlyStreamEvictsCleanPages) {
    std::vector<uint8_t> data = Pattern(5 * PAGE_SIZE_DEFAULT, 1);
    std::string path = MakeFile("in.bin", data);
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    uint8_t byte;
    ASSERT_EQ(ReadPaged(&byte, 1, 1, stream), 1);  // one buffer
    // The limit comes after the first read, which gave the stream the one buffer it will have.
    // Clean pages can give it up without any write, so reading goes on page by page.
    platform::ScopedAllocationLimit limit(1000);
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    EXPECT_EQ(ReadAll(stream, static_cast<uint32_t>(data.size())), data);
    EXPECT_EQ(BufferedPages(*stream), 1u);
    EXPECT_EQ(ClosePagedFile(stream), 0);
}

// An input read from start to end keeps the page it reads and the one
// before it, whatever its size and the budget; pages it goes back to, near
// or far, read from the file again as they were.
TEST_F(PagedFileTest, ReadingForwardReleasesThePagesBehind) {
    // The size makes 41 pages, the last with 123 bytes, far more than the two buffers the stream
    // is to hold while it reads forward.
    const uint32_t size = 40 * PAGE_SIZE_DEFAULT + 123;
    std::vector<uint8_t> data = Pattern(size, 3);
    PagedFile* stream = OpenPagedFile(MakeFile("in.bin", data).c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    std::vector<uint8_t> read;
    // Records of odd sizes, some across a page boundary.
    for (std::vector<uint8_t> piece; !(piece = ReadAll(stream, 1000)).empty();) {
        read.insert(read.end(), piece.begin(), piece.end());
        // The bound is checked after every piece, so a page that lingers for a while is noticed
        // too.
        EXPECT_LE(BufferedPages(*stream), 2u) << read.size();
    }
    EXPECT_EQ(read, data);
    // Back into the page before (a record that runs across the boundary),
    // then far back, then on from there.
    for (uint32_t at : {39 * PAGE_SIZE_DEFAULT - 10, 5u, 3 * PAGE_SIZE_DEFAULT + 7}) {
        ASSERT_EQ(SeekPaged(stream, static_cast<int32_t>(at), 0), 0);
        // The first start is ten bytes before page 39, so the read touches pages 38 to 40 and ends
        // early, after 32900 bytes. From 5 it touches pages 0 to 2, and from the last start pages
        // 3 to 5, which follow on directly.
        const std::vector<uint8_t> again = ReadAll(stream, 2 * PAGE_SIZE_DEFAULT);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), data.begin() + at)) << at;
    }
    // A jump leaves the pages it jumps from (the last three of the input
    // here) to the budget; the reading on from the last place kept two.
    EXPECT_EQ(BufferedPages(*stream), 5u);
    EXPECT_EQ(ClosePagedFile(stream), 0);

    // A stream that is also written keeps its pages until the budget says.
    PagedFile* both = OpenPagedFile(File("in.bin").c_str(), "rb+");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(ReadAll(both, size), data);
    // These are the 40 full pages and the short one. Nothing is released behind the position,
    // because the stream has write access.
    EXPECT_EQ(BufferedPages(*both), 41u);
    EXPECT_EQ(ClosePagedFile(both), 0);
}

TEST_F(PagedFileTest, NoBufferAndOnePageEntryStopsTheTransfer) {
    // The limit is in force before the open, so the stream never has a buffer, not even one that
    // could be reused.
    platform::ScopedAllocationLimit limit(1000);
    PagedFile* writer = OpenPagedFile(File("out.bin").c_str(), "wb+");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(WritePaged("0123456789", 1, 10, writer), 0);
    // A write that stored nothing must not have extended the file.
    EXPECT_EQ(writer->fileSize, 0u);
    EXPECT_EQ(ClosePagedFile(writer), 0);

    std::string path = MakeFile("in.bin", Pattern(100));
    PagedFile* reader = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(reader, nullptr);
    uint8_t buffer[10];
    // The count is 0 although 100 bytes are there, so by the count alone this looks like the end
    // of the file.
    EXPECT_EQ(ReadPaged(buffer, 1, 10, reader), 0);
    EXPECT_EQ(ClosePagedFile(reader), 0);
}

TEST_F(PagedFileTest, NoBufferAnywhereToTakeStopsTheTransfer) {
    // Several entries, none of them holding a buffer: nothing can be evicted.
    platform::ScopedAllocationLimit limit(1000);
    PagedFile* stream = OpenPagedFile(File("out.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    // The write goes to page 2, and the table grows to three entries for it although no buffer can
    // be had for any of them.
    ASSERT_EQ(SeekPaged(stream, 2 * PAGE_SIZE_DEFAULT, 0), 0);
    EXPECT_EQ(WritePaged("abc", 1, 3, stream), 0);
    EXPECT_EQ(stream->pageCount, 3u);
    EXPECT_EQ(BufferedPages(*stream), 0u);
    EXPECT_EQ(ClosePagedFile(stream), 0);
}

TEST_F(PagedFileTest, OneBufferServesAWriteAcrossTwoPages) {
    PagedFile* stream = OpenPagedFile(File("out.bin").c_str(), "wb+");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(WritePaged("x", 1, 1, stream), 1);  // page 0 has a buffer
    // This is one full page and 7233 bytes of the next.
    std::vector<uint8_t> data = Pattern(40000);
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    {
        platform::ScopedAllocationLimit limit(1000);
        // Page 1 gets no buffer of its own: it takes page 0's once page 0's
        // 32767 bytes are written back.
        EXPECT_EQ(WritePagedBytes(stream, data.data(), 40000), 40000);
        // The first page's bytes are on disk by now and its buffer holds page 1, so both the file
        // and the remaining buffer are needed for the final content.
        EXPECT_EQ(BufferedPages(*stream), 1u);
    }
    EXPECT_EQ(ClosePagedFile(stream), 0);
    EXPECT_EQ(ReadFileBytes(File("out.bin")), data);
}

TEST_F(PagedFileTest, FailedWriteBackDuringEvictionStopsAndKeepsTheData) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    PagedFile* stream = OpenPagedFile("/dev/full", "wb+");  // every write fails
    ASSERT_NE(stream, nullptr);
    std::vector<uint8_t> data = Pattern(2 * PAGE_SIZE_DEFAULT, 5);
    ASSERT_EQ(WritePagedBytes(stream, data.data(), 2 * PAGE_SIZE_DEFAULT), 2 * PAGE_SIZE_DEFAULT);
    // Here allocation is what runs out, not the budget. The limit comes after both pages have
    // their buffers, so the third has to take one from them.
    platform::ScopedAllocationLimit limit(1000);
    EXPECT_EQ(WritePaged("tail", 1, 4, stream), 0);  // page 2 needs page 0's buffer
    EXPECT_EQ(TellPaged(stream), 2 * PAGE_SIZE_DEFAULT);
    ASSERT_NE(stream->pages[0].buffer, nullptr);  // the page keeps its buffer
    EXPECT_EQ(stream->pages[0].dirtyStart, 0u);   // and its changes
    EXPECT_EQ(stream->pages[0].dirtyLength, PAGE_SIZE_DEFAULT);
    ASSERT_EQ(SeekPaged(stream, 0, 0), 0);
    EXPECT_EQ(ReadAll(stream, 3 * PAGE_SIZE_DEFAULT), data);
    EXPECT_EQ(ClosePagedFile(stream), -1);  // the close reports the lost write
}

TEST_F(PagedFileTest, FailedWriteBackKeepsTheRangeDirty) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    PagedFile* stream = OpenPagedFile("/dev/full", "wb+");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(WritePaged("abc", 1, 3, stream), 3);
    ASSERT_EQ(stream->pageCount, 1u);
    // A failed write-back leaves the dirty range as it was; clearing it would make the page look
    // clean and let an eviction discard the bytes.
    EXPECT_EQ(WriteBackPage(stream, &stream->pages[0]), -1);
    EXPECT_EQ(stream->pages[0].dirtyLength, 3u);
    EXPECT_EQ(FlushPagedFile(stream), -1);
    // Unlike a single write-back, the flush empties the page table even when it fails. The three
    // bytes are gone then, and the flush result is the one report of it, since the close below
    // gives 0.
    EXPECT_EQ(stream->pageCount, 0u);
    EXPECT_EQ(ClosePagedFile(stream), 0);  // nothing left to write: only the descriptor's close
}

TEST_F(PagedFileTest, FailedDescriptorCloseIsReported) {
    std::string path = MakeFile("in.bin", Pattern(10));
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    // The stream has no changes to write, so the error can only come from closing a descriptor
    // that is no longer open.
    ASSERT_EQ(::close(stream->handle), 0);  // the descriptor goes away behind the stream
    EXPECT_EQ(ClosePagedFile(stream), -1);
    EXPECT_EQ(ClosePagedFile(nullptr), -1);
}

TEST(FindLeastRecentPageTest, SmallestStampAmongBufferedPagesLowestIndexOnATie) {
    uint8_t a = 0, b = 0, c = 0;
    // The stream is put together by hand, without a file, so that stamps and buffers can be set to
    // exactly the cases wanted.
    PagedFile stream;
    stream.pages.resize(4);
    stream.pageCount = 4;
    EXPECT_EQ(FindLeastRecentPage(&stream), nullptr);
    stream.pages[0].useStamp = 1;  // no buffer: not a candidate
    // In these initialisers the fourth value is the use stamp and the last the buffer.
    stream.pages[1] = {0, 0, 0, 9, &a};
    stream.pages[2] = {0, 0, 0, 4, &b};
    stream.pages[3] = {0, 0, 0, 4, &c};
    // Pages 2 and 3 tie at stamp 4, and page 3 is listed first. The expected answer is page 2, so
    // the index has to break the tie and not the order of this list.
    stream.residentPages = {3, 1, 2};
    EXPECT_EQ(FindLeastRecentPage(&stream), &stream.pages[2]);
    // Now page 3 has the smaller stamp, which outweighs its higher index.
    stream.pages[3].useStamp = 3;
    EXPECT_EQ(FindLeastRecentPage(&stream), &stream.pages[3]);
}

TEST_F(PagedFileTest, EveryUseTakesAFreshStamp) {
    std::string path = MakeFile("in.bin", Pattern(100));
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    uint8_t byte;
    ASSERT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
    const uint32_t first = stream->pages[0].useStamp;
    ASSERT_EQ(ReadPaged(&byte, 1, 1, stream), 1);
    EXPECT_GT(stream->pages[0].useStamp, first);
    // The global holds the next stamp to give out, one above the last one used. Larger means more
    // recent, which is the order FindLeastRecentPage depends on.
    EXPECT_EQ(gUseStamp, stream->pages[0].useStamp + 1);
    EXPECT_EQ(ClosePagedFile(stream), 0);
}
