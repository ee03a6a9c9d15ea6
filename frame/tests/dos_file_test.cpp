// DOS-level file functions and global-memory helpers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kvr/frame/dos_file.h"
#include "kvr/frame/global_memory.h"
#include "kvr/platform/memory.h"
#include "kvr/testing/fixtures.h"
#include "stream_test_support.h"

using namespace kvr;
using kvr::streamtest::Pattern;
using kvr::testing::ReadFileBytes;

namespace {
// Runs the DOS-level file calls on real files and the global-memory helpers on plain blocks. The
// file tests create or open a file by name, carry the returned int descriptor through writes,
// seeks and reads, and check both the counts returned and what the file then holds. The memory
// tests hand a block from one helper to the next, so a pointer that comes back replaces the one
// passed in, and the last one goes to FreeGlobalHandle. Allocation failures come from
// ScopedAllocationLimit, which acts until its scope ends.
class DosFileTest : public kvr::streamtest::StreamTest {};
}  // namespace

// ---- DOS file functions ---------------------------------------------------------

TEST_F(DosFileTest, HugeReadsAndWritesCountInFullWidth) {
    std::vector<uint8_t> data = Pattern(70000);  // 70000 & 0xFFFF would be 4464
    int out = CreateDosFile(File("huge.bin").c_str(), 0);
    ASSERT_GE(out, 0);
    EXPECT_EQ(WriteDosFileHuge(out, data.data(), 70000), 70000u);
    EXPECT_EQ(CloseDosFile(out), 0);

    int in = OpenDosFile(File("huge.bin").c_str(), 0);
    ASSERT_GE(in, 0);
    // The buffer is larger than the file so that a single call has to meet the end: 80000 bytes
    // are asked for, 70000 come back, and the next call gives 0.
    std::vector<uint8_t> back(80000);
    EXPECT_EQ(ReadDosFileHuge(in, back.data(), 80000), 70000u);  // short only at the end
    back.resize(70000);
    EXPECT_EQ(back, data);
    EXPECT_EQ(ReadDosFileHuge(in, back.data(), 10), 0u);
    EXPECT_EQ(CloseDosFile(in), 0);
}

// Open, create, seek and close answer a failure with -1, but the transfers answer it with 0 bytes.
// A read from a bad descriptor therefore looks the same as a read at the end of a file.
TEST_F(DosFileTest, FailuresGiveMinusOneOrNoBytes) {
    EXPECT_EQ(OpenDosFile(File("missing.bin").c_str(), 0), -1);
    EXPECT_EQ(OpenDosFile(nullptr, 0), -1);
    EXPECT_EQ(CreateDosFile(File("no/dir/x.bin").c_str(), 0), -1);
    uint8_t byte = 0;
    EXPECT_EQ(ReadDosFileHuge(-1, &byte, 1), 0u);
    EXPECT_EQ(WriteDosFileHuge(-1, &byte, 1), 0u);
    EXPECT_EQ(SeekDosFile(-1, 0, 0), -1);
    EXPECT_EQ(CloseDosFile(-1), -1);
}

// The last argument of SeekDosFile is the origin: 0 counts from the start, 1 from the current
// position, 2 from the end. With 50 bytes written, -10 from the end gives 40, and 5 more from
// there gives 45.
TEST_F(DosFileTest, CreateEmptiesAndSeekReportsPositions) {
    std::string path = MakeFile("old.bin", Pattern(100));
    int fd = CreateDosFile(path.c_str(), 0);
    ASSERT_GE(fd, 0);
    // The end lies at 0 right after the create, so the old 100 bytes are gone.
    EXPECT_EQ(SeekDosFile(fd, 0, 2), 0);
    std::vector<uint8_t> data = Pattern(50);
    ASSERT_EQ(WriteDosFileHuge(fd, data.data(), 50), 50u);
    EXPECT_EQ(SeekDosFile(fd, -10, 2), 40);
    EXPECT_EQ(SeekDosFile(fd, 5, 1), 45);
    EXPECT_EQ(SeekDosFile(fd, 3, 0), 3);
    EXPECT_EQ(SeekDosFile(fd, -4, 0), -1);
    // Moving the position this far writes nothing, which is why the file still has 50 bytes at the
    // end of the test.
    EXPECT_EQ(SeekDosFileTo(fd, 3000000000u), 3000000000);  // beyond the s32 range
    EXPECT_EQ(SeekDosFileTo(fd, 7), 7);
    uint8_t byte = 0;
    EXPECT_EQ(ReadDosFileHuge(fd, &byte, 1), 1u);
    EXPECT_EQ(byte, data[7]);
    EXPECT_EQ(CloseDosFile(fd), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 50u);
}

// The second argument of OpenDosFile chooses the access: 0 reads, 1 writes, 2 does both. A
// transfer the access does not allow moves 0 bytes.
TEST_F(DosFileTest, AccessModesOfOpen) {
    std::string path = MakeFile("in.bin", Pattern(10));
    uint8_t byte = 0;
    int reader = OpenDosFile(path.c_str(), 0);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteDosFileHuge(reader, &byte, 1), 0u);
    EXPECT_EQ(CloseDosFile(reader), 0);
    int writer = OpenDosFile(path.c_str(), 1);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(ReadDosFileHuge(writer, &byte, 1), 0u);
    EXPECT_EQ(WriteDosFileHuge(writer, "Z", 1), 1u);
    EXPECT_EQ(CloseDosFile(writer), 0);
    int both = OpenDosFile(path.c_str(), 2);
    ASSERT_GE(both, 0);
    EXPECT_EQ(ReadDosFileHuge(both, &byte, 1), 1u);
    EXPECT_EQ(byte, 'Z');
    EXPECT_EQ(CloseDosFile(both), 0);
}

// ---- Global memory ----------------------------------------------------------------

TEST(GlobalMemoryTest, CopyHugeBlockReturnsTheAdvancedDestination) {
    std::vector<uint8_t> source = Pattern(100000);
    std::vector<uint8_t> target(100000);
    // The result points just past the last byte written, so the next piece can be appended without
    // keeping an offset.
    uint8_t* next = CopyHugeBlock(target.data(), source.data(), 70000);
    EXPECT_EQ(next, target.data() + 70000);
    next = CopyHugeBlock(next, source.data() + 70000, 30000);  // chained
    EXPECT_EQ(next, target.data() + 100000);
    EXPECT_EQ(target, source);
    EXPECT_EQ(CopyHugeBlock(target.data(), source.data(), 0), target.data());
}

// The direction matters when the ranges overlap. With the destination one byte ahead of the
// source, each byte read is one that was just written, so the first 'a' spreads through the whole
// text.
TEST(GlobalMemoryTest, CopyHugeBlockCopiesUpwards) {
    uint8_t back[] = "abcdef";
    CopyHugeBlock(back, back + 1, 5);  // a move one byte back is correct
    // Five bytes move down and the sixth is not touched, which leaves the 'f' twice.
    EXPECT_STREQ(reinterpret_cast<char*>(back), "bcdeff");
    uint8_t forward[] = "abcdef";
    CopyHugeBlock(forward + 1, forward, 5);  // upward order: each byte after the ones before it
    EXPECT_STREQ(reinterpret_cast<char*>(forward), "aaaaaa");
}

// Both transfer buffers step down from 32767 bytes by 4096 to 4095.
TEST(GlobalMemoryTest, TransferBuffersTakeTheLargestSizeThatCanBeHad) {
    struct Case {
        const char* name;
        uint8_t* (*allocate)(uint32_t*);
    };
    const Case cases[] = {{"AllocTransferBuffer", AllocTransferBuffer}, {"AllocLargestBuffer", AllocLargestBuffer}};
    struct Limit {
        size_t largest;  // 0: no limit
        uint32_t expected;
    };
    // The sizes tried are 32767, 28671, 24575, 20479, 16383, 12287, 8191 and 4095. A limit of
    // 20000 refuses the first four and leaves 16383; 10000 leaves 8191; 4094 refuses even the
    // last.
    const Limit limits[] = {{0, 32767}, {20000, 16383}, {10000, 8191}, {4095, 4095}, {4094, 0}};
    for (const Case& c : cases) {
        for (const Limit& l : limits) {
            SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(l.largest));
            platform::ScopedAllocationLimit limit(l.largest);
            // The preset value shows that the size is stored on failure too, where it has to
            // become 0.
            uint32_t size = 123;
            uint8_t* buffer = c.allocate(&size);
            EXPECT_EQ(size, l.expected);
            if (l.expected == 0) {
                EXPECT_EQ(buffer, nullptr);
                continue;
            }
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(buffer[size - 1], 0);  // zero-initialised
            EXPECT_EQ(FreeGlobalHandle(buffer), 0);
        }
    }
    // Releasing null counts as success, so callers need no check of their own.
    EXPECT_EQ(FreeGlobalHandle(nullptr), 0);
}

TEST(GlobalMemoryTest, ReallocGlobalPointerKeepsTheOldBytesFirst) {
    auto* block = static_cast<uint8_t*>(ReallocGlobalPointer(nullptr, 100));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(block[i], 0);
    std::memcpy(block, "0123456789", 10);
    // Once a reallocation succeeds, only the returned pointer may be used, so each step goes on
    // with the new one.
    auto* grown = static_cast<uint8_t*>(ReallocGlobalPointer(block, 70000));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::memcmp(grown, "0123456789", 10), 0);
    for (uint32_t i = 10; i < 70000; ++i) ASSERT_EQ(grown[i], 0) << i;
    auto* shrunk = static_cast<uint8_t*>(ReallocGlobalPointer(grown, 4));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(std::memcmp(shrunk, "0123", 4), 0);
    FreeGlobalHandle(shrunk);
}

TEST(GlobalMemoryTest, FailedReallocLeavesTheOldBlockValid) {
    auto* block = static_cast<uint8_t*>(ReallocGlobalPointer(nullptr, 100));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "keep", 4);
    {
        // The limit lies below every size asked for in this scope, so these requests fail while
        // the 100-byte block stays with its owner. It ends with the scope, which lets the later
        // reallocations succeed.
        platform::ScopedAllocationLimit limit(1000);
        EXPECT_EQ(ReallocGlobalPointer(block, 70000), nullptr);
        EXPECT_EQ(ReallocGlobalHandle(block, 5000, GMEM_MOVABLE_ZERO), nullptr);
        EXPECT_EQ(ReallocGlobalHandle(nullptr, 5000, GMEM_MOVABLE_ZERO), nullptr);
    }
    EXPECT_EQ(std::memcmp(block, "keep", 4), 0);
    void* handle = ReallocGlobalHandle(block, 200, GMEM_MOVABLE_ZERO);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(std::memcmp(handle, "keep", 4), 0);
    FreeGlobalHandle(handle);
    // With a null handle the call is a plain allocation.
    void* fresh = ReallocGlobalHandle(nullptr, 16, GMEM_MOVABLE_ZERO);
    ASSERT_NE(fresh, nullptr);
    FreeGlobalHandle(fresh);
}
