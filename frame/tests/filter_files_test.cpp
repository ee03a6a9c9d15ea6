// The open and close wrappers and the block transfers of the filter frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/paged_file.h"
#include "kvr/platform/system.h"
#include "kvr/testing/fixtures.h"
#include "stream_test_support.h"

using namespace kvr;
using kvr::streamtest::AsName;
using kvr::streamtest::MemoryName;
using kvr::streamtest::Pattern;
using kvr::testing::ReadFileBytes;

namespace {

// Drives the filter-level opens, transfers and close, which share the two global streams
// gInputStream and gOutputStream. An open takes a plain path or a descriptor passed through
// AsName, sets its global and returns a status; the transfers are then given the stream
// explicitly, and CloseFilterFiles closes both and sets the globals back to null. Memory blocks
// return to the caller through the descriptor at the close. The teardown closes whatever a test
// left open before the base class tears down, so no stream carries over into the next test.
class FilterFilesTest : public kvr::streamtest::StreamTest {
protected:
    void TearDown() override {
        CloseFilterFiles();
        StreamTest::TearDown();
    }
};

// Starts from a memory name and changes just the form byte, so a refusal can come from that byte
// alone.
NameDescriptor OtherForm(uint8_t form) {
    NameDescriptor name = MemoryName();
    name.form = form;
    return name;
}

}  // namespace

// ---- Open statuses ----------------------------------------------------------------

TEST_F(FilterFilesTest, MissingOrRefusedNamesGiveThreeAndFour) {
    NameDescriptor handle = OtherForm(NAME_FORM_HANDLE);
    NameDescriptor other = OtherForm('x');
    EXPECT_EQ(OpenFilterInput(nullptr), STATUS_NO_INPUT);
    EXPECT_EQ(OpenFilterInput(AsName(handle)), STATUS_NO_INPUT);  // 'p' is not taken by the wrappers
    EXPECT_EQ(OpenFilterInput(AsName(other)), STATUS_NO_INPUT);
    EXPECT_EQ(gInputStream, nullptr);
    EXPECT_EQ(OpenFilterOutput(nullptr), STATUS_NO_OUTPUT);
    EXPECT_EQ(OpenFilterOutput(AsName(handle)), STATUS_NO_OUTPUT);
    EXPECT_EQ(OpenFilterOutput(AsName(other)), STATUS_NO_OUTPUT);
    EXPECT_EQ(gOutputStream, nullptr);
    // The input decides first: when its name is refused, the call returns before anything is
    // created for the output.
    EXPECT_EQ(OpenFilterFiles(AsName(handle), File("out.bin").c_str()), STATUS_NO_INPUT);
    EXPECT_FALSE(std::filesystem::exists(File("out.bin")));  // the output is not made
}

// These two statuses mean that the name was acceptable but the file could not be had.
// STATUS_NO_INPUT and STATUS_NO_OUTPUT refuse the name itself.
TEST_F(FilterFilesTest, FailedOpensGiveTenAndFourteen) {
    EXPECT_EQ(OpenFilterInput(File("missing.bin").c_str()), STATUS_OPEN_INPUT);
    EXPECT_EQ(gInputStream, nullptr);
    EXPECT_EQ(OpenFilterOutput(File("no/such/dir/out.bin").c_str()), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(gOutputStream, nullptr);
    std::string input = MakeFile("in.bin", Pattern(10));
    // The input can be opened here and only the output fails, so the call has to undo its first
    // half and leave both globals null.
    EXPECT_EQ(OpenFilterFiles(input.c_str(), File("no/such/dir/out.bin").c_str()), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(gInputStream, nullptr);
    EXPECT_EQ(gOutputStream, nullptr);
    EXPECT_EQ(OpenFilterFiles(File("missing.bin").c_str(), File("out.bin").c_str()), STATUS_OPEN_INPUT);
    EXPECT_FALSE(std::filesystem::exists(File("out.bin")));
}

// A null output name gives the status of a refused name, not that of a file that could not be
// created.
TEST_F(FilterFilesTest, GoodInputAndNullOutputLeavesNeitherStreamOpen) {
    std::string input = MakeFile("in.bin", Pattern(10));
    EXPECT_EQ(OpenFilterFiles(input.c_str(), nullptr), STATUS_NO_OUTPUT);
    EXPECT_EQ(gInputStream, nullptr);
    EXPECT_EQ(gOutputStream, nullptr);
}

// The length is spread over a folder of 120 characters and names of 204, because common file
// systems limit a single name to 255 bytes while the whole path may be longer.
TEST_F(FilterFilesTest, PlainPathsOfAnyLength) {
    std::string folder = File(std::string(120, 'd'));
    std::filesystem::create_directories(folder);
    std::string input = folder + "/" + std::string(200, 'i') + ".bin";
    std::string output = folder + "/" + std::string(200, 'o') + ".bin";
    ASSERT_GT(input.size(), 300u);
    kvr::testing::WriteFileBytes(input, Pattern(50));
    ASSERT_EQ(OpenFilterFiles(input.c_str(), output.c_str()), STATUS_OK);
    std::vector<uint8_t> buffer(50);
    EXPECT_EQ(ReadHuge(buffer.data(), 1, 50, gInputStream), 50u);
    EXPECT_EQ(WriteHuge(buffer.data(), 1, 50, gOutputStream), 50u);
    EXPECT_EQ(CloseFilterFiles(), 0);
    EXPECT_EQ(gInputStream, nullptr);
    EXPECT_EQ(gOutputStream, nullptr);
    EXPECT_EQ(ReadFileBytes(output), Pattern(50));
}

// OpenFilterFiles gives a memory output write access only, whereas OpenFilterOutput opens it for
// both. The refused read gives -1 and does not disturb the write after it.
TEST_F(FilterFilesTest, MemoryOutputOfOpenFilterFilesIsWriteOnly) {
    std::string input = MakeFile("in.bin", Pattern(10));
    NameDescriptor output = MemoryName();
    ASSERT_EQ(OpenFilterFiles(input.c_str(), AsName(output)), STATUS_OK);
    EXPECT_EQ(gOutputStream->openFlags & OPEN_ACCESS_MASK, OPEN_WRITE);
    uint8_t byte;
    EXPECT_EQ(ReadPaged(&byte, 1, 1, gOutputStream), -1);
    EXPECT_EQ(WriteHuge("abc", 1, 3, gOutputStream), 3u);
    EXPECT_EQ(CloseFilterFiles(), 0);
    // The close hands the block and its length back through the descriptor; from then on the
    // caller owns the block and frees it.
    ASSERT_NE(output.u.memory.memData, nullptr);
    EXPECT_EQ(output.u.memory.memSize, 3u);
    EXPECT_EQ(std::memcmp(output.u.memory.memData, "abc", 3), 0);
    std::free(output.u.memory.memData);
}

TEST_F(FilterFilesTest, MemoryOutputOfOpenFilterOutputIsReadable) {
    NameDescriptor output = MemoryName();
    ASSERT_EQ(OpenFilterOutput(AsName(output)), STATUS_OK);
    EXPECT_EQ(gOutputStream->openFlags & OPEN_ACCESS_MASK, OPEN_READ_WRITE);
    EXPECT_EQ(WriteHuge("abc", 1, 3, gOutputStream), 3u);
    // The write left the position at 3, so the stream has to go back to 0 before the bytes can be
    // read.
    ASSERT_EQ(SeekPaged(gOutputStream, 0, 0), 0);
    char back[4] = {};
    EXPECT_EQ(ReadHuge(back, 1, 3, gOutputStream), 3u);
    EXPECT_STREQ(back, "abc");
    EXPECT_EQ(CloseFilterFiles(), 0);
    std::free(output.u.memory.memData);
}

TEST_F(FilterFilesTest, MemoryInputIsRead) {
    auto* block = static_cast<uint8_t*>(std::calloc(32767, 1));
    std::memcpy(block, "memory", 6);
    // The length given here, not the 32767 bytes of the block, sets the end of the stream: a
    // request for 8 bytes returns 6.
    NameDescriptor input = MemoryName(block, 6, 1);
    ASSERT_EQ(OpenFilterInput(AsName(input)), STATUS_OK);
    char back[8] = {};
    EXPECT_EQ(ReadHuge(back, 1, 8, gInputStream), 6u);
    EXPECT_STREQ(back, "memory");
    EXPECT_EQ(CloseFilterFiles(), 0);
    EXPECT_EQ(input.u.memory.memData, nullptr);  // freeOnClose: released by the stream
}

// ---- Close -------------------------------------------------------------------------

TEST_F(FilterFilesTest, CloseWithNothingOpenGivesZero) { EXPECT_EQ(CloseFilterFiles(), 0); }

TEST_F(FilterFilesTest, FailedFinalWriteOfTheOutputIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string input = MakeFile("in.bin", Pattern(10));
    ASSERT_EQ(OpenFilterFiles(input.c_str(), "/dev/full"), STATUS_OK);
    EXPECT_EQ(WriteHuge("data", 1, 4, gOutputStream), 4u);  // buffered: the failure shows at the close
    // The result is -1, yet both streams are closed and cleared, so a caller has nothing to close
    // again.
    EXPECT_EQ(CloseFilterFiles(), -1);
    EXPECT_EQ(gInputStream, nullptr);
    EXPECT_EQ(gOutputStream, nullptr);
}

// ---- Block transfers ----------------------------------------------------------------

TEST_F(FilterFilesTest, ReadHugeOf70000FromA50000ByteStream) {
    std::vector<uint8_t> data = Pattern(50000);
    std::string input = MakeFile("in.bin", data);
    ASSERT_EQ(OpenFilterInput(input.c_str()), STATUS_OK);
    // The fill value shows that bytes of the buffer beyond the data read are left as they were.
    std::vector<uint8_t> buffer(70000, 0xCC);
    EXPECT_EQ(ReadHuge(buffer.data(), 1, 70000, gInputStream), 50000u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
    EXPECT_EQ(buffer[50000], 0xCC);
    EXPECT_EQ(ReadHuge(buffer.data(), 1, 10, gInputStream), 0u);
    EXPECT_EQ(TellPaged(gInputStream), 50000);
}

// ReadHuge returns bytes, not elements: 4 times 25000 gives 100000. ReadPaged, in contrast, counts
// whole elements.
TEST_F(FilterFilesTest, ReadHugeCountsSizeTimesCount) {
    std::vector<uint8_t> data = Pattern(100000);
    NameDescriptor input = MemoryName(static_cast<uint8_t*>(std::malloc(100000)), 100000);
    std::memcpy(input.u.memory.memData, data.data(), data.size());
    ASSERT_EQ(OpenFilterInput(AsName(input)), STATUS_OK);
    std::vector<uint8_t> buffer(100000);
    EXPECT_EQ(ReadHuge(buffer.data(), 4, 25000, gInputStream), 100000u);
    EXPECT_EQ(buffer, data);
    EXPECT_EQ(CloseFilterFiles(), 0);
    // The name was made without freeOnClose, so the close gave the block back and it is released
    // here.
    std::free(input.u.memory.memData);
}

// A result of 0 stands for an empty request as well as for a failed write, so a caller has to know
// whether it asked for anything.
TEST_F(FilterFilesTest, WriteHugeWritesEverythingOrReportsZero) {
    ASSERT_EQ(OpenFilterOutput(File("out.bin").c_str()), STATUS_OK);
    std::vector<uint8_t> data = Pattern(100000);
    EXPECT_EQ(WriteHuge(data.data(), 0, 10, gOutputStream), 0u);  // nothing to write
    EXPECT_EQ(WriteHuge(data.data(), 1, 0, gOutputStream), 0u);
    EXPECT_EQ(WriteHuge(data.data(), 4, 25000, gOutputStream), 100000u);
    EXPECT_EQ(CloseFilterFiles(), 0);
    EXPECT_EQ(ReadFileBytes(File("out.bin")), data);

    std::string input = MakeFile("in.bin", Pattern(10));
    ASSERT_EQ(OpenFilterInput(input.c_str()), STATUS_OK);
    EXPECT_EQ(WriteHuge("abc", 1, 3, gInputStream), 0u);  // a read-only stream takes nothing
    // Without a stream the read gives 0 and does not touch the buffer, which is null here.
    EXPECT_EQ(ReadHuge(nullptr, 1, 3, nullptr), 0u);
}

TEST_F(FilterFilesTest, WriteHugeThatRunsOutPartWayReportsZero) {
    platform::SetWinFlagsForTesting(0);  // standard mode: memory files end below 1,024,000 bytes
    NameDescriptor output = MemoryName();
    ASSERT_EQ(OpenFilterOutput(AsName(output)), STATUS_OK);
    // This is more than a memory file can reach in standard mode, so the transfer must fail after
    // some of its pieces are stored.
    std::vector<uint8_t> data(1100000, 0x5A);
    EXPECT_EQ(WriteHuge(data.data(), 1, static_cast<uint32_t>(data.size()), gOutputStream), 0u);
    EXPECT_GT(gOutputStream->fileSize, 0u);  // the pieces before the failure are stored
    // The upper bound is 32767 plus 30 growth steps of 32768, the last block size below the cap.
    EXPECT_LE(gOutputStream->fileSize, 1015807u);
    // Only the transfer failed: the close still succeeds and hands back the block with the bytes
    // stored so far.
    EXPECT_EQ(CloseFilterFiles(), 0);
    std::free(output.u.memory.memData);
}
