/*
 * Checks the platform layer through its public functions: version and flags, profile, palette,
 * temporary files, DOS-style file access and allocation. The tests work on real files, in scratch
 * folders except for one made in the system's temporary directory. Settings that outlive a test,
 * such as the mode flags, KVR_PROFILE and the allocation limit, are put back so that the order of
 * the tests doesn't matter.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kvr/platform/dos.h"
#include "kvr/platform/memory.h"
#include "kvr/platform/palette.h"
#include "kvr/platform/system.h"
#include "kvr/platform/temp_file.h"
#include "kvr/testing/fixtures.h"

using namespace kvr::platform;
using kvr::testing::ScratchDir;
using kvr::testing::WriteFileText;

TEST(Platform, ReportsVersion310InEnhancedMode) {
    EXPECT_EQ(GetVersionWord(), 0x0A03);
    EXPECT_EQ(GetVersionWord() & 0xFF, 3);
    EXPECT_EQ(GetVersionWord() >> 8, 10);
    EXPECT_TRUE(GetWinFlags() & WF_ENHANCED);
    // Zero is the telling value: it must count as an override and not as "none set".
    SetWinFlagsForTesting(0);
    EXPECT_EQ(GetWinFlags(), 0u);
    ResetWinFlagsForTesting();
    EXPECT_TRUE(GetWinFlags() & WF_ENHANCED);
}

// Saves KVR_PROFILE before each test and puts it back afterwards, so the tests may set or unset it
// freely. hadValue_ tells a variable that was unset from one that was set but empty.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("KVR_PROFILE");
        if (old) saved_ = old, hadValue_ = true;
    }
    void TearDown() override {
        if (hadValue_)
            setenv("KVR_PROFILE", saved_.c_str(), 1);
        else
            unsetenv("KVR_PROFILE");
    }
    std::string saved_;
    bool hadValue_ = false;
};

TEST_F(ProfileTest, BuiltInProfileEnablesTrueType) {
    unsetenv("KVR_PROFILE");
    // The default 7 differs from the stored 1, so the result shows whether the key was found.
    EXPECT_EQ(GetProfileInt("TrueType", "TTEnable", 7), 1);
    EXPECT_EQ(GetProfileInt("TrueType", "Missing", 7), 7);
    EXPECT_EQ(GetProfileInt("Other", "TTEnable", 7), 7);
}

TEST_F(ProfileTest, ReadsTheFileNamedByTheEnvironment) {
    ScratchDir dir;
    // The same key stands under [windows] with 5, so a lookup that ignored sections would return
    // 5. The spaces and the lower case in the second section check trimming and case-blind names.
    WriteFileText(dir.File("win.ini"),
                  "; comment\n[windows]\nTTEnable=5\n\n[ truetype ]\n  ttenable = 0 \nOther=12abc\nBad=x\n");
    setenv("KVR_PROFILE", dir.File("win.ini").c_str(), 1);
    EXPECT_EQ(GetProfileInt("TrueType", "TTEnable", 1), 0);
    // Reading stops at the first character that is not a digit; "x" has no leading digit at all
    // and so gives the default.
    EXPECT_EQ(GetProfileInt("TrueType", "Other", 1), 12);
    EXPECT_EQ(GetProfileInt("TrueType", "Bad", 3), 3);
    // A profile that names a missing file has no settings at all.
    setenv("KVR_PROFILE", dir.File("none.ini").c_str(), 1);
    EXPECT_EQ(GetProfileInt("TrueType", "TTEnable", 9), 9);
}

TEST(Platform, ScreenPaletteHasStaticColoursCubeAndGreys) {
    const auto& palette = GetScreenPalette();
    auto rgb = [&](int i) { return std::make_tuple(int(palette[i].red), int(palette[i].green), int(palette[i].blue)); };
    EXPECT_EQ(rgb(0), std::make_tuple(0, 0, 0));
    EXPECT_EQ(rgb(1), std::make_tuple(128, 0, 0));
    EXPECT_EQ(rgb(7), std::make_tuple(192, 192, 192));
    EXPECT_EQ(rgb(249), std::make_tuple(255, 0, 0));
    EXPECT_EQ(rgb(255), std::make_tuple(255, 255, 255));
    EXPECT_EQ(rgb(10), std::make_tuple(0, 0, 0));         // cube corner
    EXPECT_EQ(rgb(225), std::make_tuple(255, 255, 255));  // cube corner
    // Entry 203 has the cube steps red 5, green 2 and blue 1, each times 51. Three different steps
    // would expose a swapped colour order, which the black and white corners can't.
    EXPECT_EQ(rgb(10 + 36 * 5 + 6 * 2 + 1), std::make_tuple(255, 102, 51));
    for (int i = 226; i < 246; ++i) {
        EXPECT_EQ(palette[i].red, palette[i].green);
        EXPECT_EQ(palette[i].green, palette[i].blue);
        // Each grey must be brighter than the one before; the first is compared with black.
        EXPECT_GT(palette[i].red, i == 226 ? 0 : palette[i - 1].red);
        // The cube's levels are the multiples of 51, so a remainder of 0 would mean a duplicate
        // colour.
        EXPECT_NE(palette[i].red % 51, 0) << "grey " << i << " repeats a cube level";
    }
    for (const auto& entry : palette) EXPECT_EQ(entry.reserved, 0);
}

TEST(Platform, TempFilesAreCreatedExclusivelyWithTheirPrefix) {
    ScratchDir dir;
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        TempFile file = CreateTempFile(dir.path().c_str(), "KVR");
        ASSERT_GE(file.fd, 0);
        EXPECT_EQ(std::filesystem::path(file.path).parent_path(), dir.path());
        // rfind with position 0 matches only at the start, so this tests for the prefix.
        EXPECT_EQ(std::filesystem::path(file.path).filename().string().rfind("KVR", 0), 0u);
        names.insert(file.path);
        // The descriptor is separate from the file's name: closing it leaves the file in place
        // until RemoveTempFile.
        DosClose(file.fd);
    }
    // A set drops duplicates, so 20 entries prove 20 different names.
    EXPECT_EQ(names.size(), 20u);
    for (const auto& name : names) RemoveTempFile(name);
    EXPECT_TRUE(dir.Entries().empty());
    // Without a folder the system's temporary directory serves.
    TempFile file = CreateTempFile(nullptr, "DD");
    ASSERT_GE(file.fd, 0);
    EXPECT_EQ(std::filesystem::path(file.path).filename().string().rfind("DD", 0), 0u);
    DosClose(file.fd);
    RemoveTempFile(file.path);
    // A folder that does not exist fails cleanly.
    EXPECT_EQ(CreateTempFile(dir.File("missing").c_str(), "KVR").fd, -1);
}

// Follows four files through the ways an owner can pass on, replace or give up its name: a is
// moved and then replaced, b stays owned to the end of the block, c is removed by Reset and d is
// released.
TEST(Platform, AnOwnedTempFileIsRemovedExactlyOnceByItsLastOwner) {
    ScratchDir dir;
    auto file = [&](const char* name) {
        std::string path = dir.File(name);
        WriteFileText(path, "BM");
        return path;
    };
    const std::string a = file("a.TMP"), b = file("b.TMP"), c = file("c.TMP"), d = file("d.TMP");
    {
        OwnedTempFile owner(a);
        EXPECT_EQ(owner.path(), a);
        // Moving hands the file on: the emptied owner removes nothing.
        OwnedTempFile taken(std::move(owner));
        EXPECT_TRUE(owner.empty());
        EXPECT_EQ(taken.path(), a);
        std::vector<OwnedTempFile> grown;
        grown.push_back(std::move(taken));
        // Growing the vector moves its elements to new storage and destroys the old ones; the
        // emptied owners must not take the file with them.
        for (int i = 0; i < 100; ++i) grown.emplace_back();
        EXPECT_TRUE(std::filesystem::exists(a));
        // Assigning over an owner removes the file it held.
        grown[0] = OwnedTempFile(b);
        EXPECT_FALSE(std::filesystem::exists(a));
        EXPECT_EQ(grown[0].path(), b);
        // The reference makes source and target the same object, which exercises the self-check in
        // operator=.
        OwnedTempFile& same = grown[0];
        grown[0] = std::move(same);  // moving onto itself keeps the file
        EXPECT_TRUE(std::filesystem::exists(b));
        // Reset removes now and may take another name.
        grown[1].Reset(c);
        grown[1].Reset();
        EXPECT_FALSE(std::filesystem::exists(c));
        EXPECT_TRUE(grown[1].empty());
        grown[1].Reset();  // nothing owned, nothing removed
        // Release gives the file up.
        OwnedTempFile released(d);
        EXPECT_EQ(released.Release(), d);
        EXPECT_TRUE(released.empty());
        // A file that is already gone is no error.
        OwnedTempFile missing(dir.File("missing.TMP"));
    }
    // The vector's destructor removed b, while d had no owner left and survives as the folder's
    // single entry.
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_TRUE(std::filesystem::exists(d));
    EXPECT_EQ(dir.Entries().size(), 1u);
}

// Takes one file through create, write, seek and read on the same descriptor, then reopens it
// read-only.
TEST(Platform, DosFilesReadWriteSeek) {
    ScratchDir dir;
    std::string path = dir.File("a.bin");
    int fd = DosCreate(path.c_str(), 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(DosWrite(fd, "hello", 5), 5);
    EXPECT_EQ(DosSeek(fd, 0, DOS_SEEK_END), 5);
    EXPECT_EQ(DosSeek(fd, 1, DOS_SEEK_START), 1);
    char buffer[8] = {};
    // Asks for 8 bytes with 4 left after offset 1, so the read ends early without an error. The
    // zeroed buffer supplies the terminator for the string comparison.
    EXPECT_EQ(DosRead(fd, buffer, 8), 4);
    EXPECT_STREQ(buffer, "ello");
    // A position before the start of the file is refused.
    EXPECT_EQ(DosSeek(fd, -10, DOS_SEEK_START), -1);
    EXPECT_EQ(DosClose(fd), 0);
    EXPECT_EQ(DosOpen(dir.File("missing").c_str(), DOS_ACCESS_READ), -1);
    fd = DosOpen(path.c_str(), DOS_ACCESS_READ);
    ASSERT_GE(fd, 0);
    // The very first write fails, so no partial count hides the error and the result is -1.
    EXPECT_EQ(DosWrite(fd, "x", 1), -1);  // read-only
    DosClose(fd);
}

// Tests the limit on both sides of its edge: 10001 bytes are refused and exactly 10000 are
// granted. The request for 100000 after the inner block succeeds only if the limit ended with its
// scope.
TEST(Platform, AllocationLimitRefusesLargerBlocks) {
    {
        ScopedAllocationLimit limit(10000);
        EXPECT_EQ(GlobalAllocate(10001), nullptr);
        void* block = GlobalAllocate(10000);
        ASSERT_NE(block, nullptr);
        // At least, not exactly, because the heap may round the block up.
        EXPECT_GE(GlobalBlockSize(block), 10000u);
        GlobalRelease(block);
    }
    void* block = GlobalAllocate(100000);
    ASSERT_NE(block, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(block);
    // Samples the block at every 997th byte to check that it comes zeroed.
    for (size_t i = 0; i < 100000; i += 997) EXPECT_EQ(bytes[i], 0);
    GlobalRelease(block);
}
