// Damaged drawings end with a status, leave no output and no temporary
// bitmap file, and never run past what the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "drw_import_support.h"

namespace kvr::drwtest {
namespace {

using drw::DrwKind;
using kvr::testing::DrwBitmapSpec;
using kvr::testing::DrwBuilder;
using kvr::testing::ScratchDir;
using Bytes = std::vector<uint8_t>;

// Options whose temporary files go to a folder of their own.
struct AuxFolder {
    explicit AuxFolder(const ScratchDir& scratch) : path(scratch.File("aux")) {
        std::filesystem::create_directory(path);
        // auxPath is a field of fixed size: snprintf cuts a longer path and still ends it with a
        // zero.
        snprintf(options.auxPath, sizeof options.auxPath, "%s", path.c_str());
    }
    std::string path;
    FilterOptions options = PlainOptions();
};

TEST(DrwMalformed, ShortAndForeignFilesAreRefused) {
    ScratchDir scratch;
    const Bytes nineteen = {0x01, 0xFF, 0x02, 0x04, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes foreign(64, 'x');
    struct Case {
        const char* name;
        Bytes bytes;
        FilterStatus status;
    };
    // Of these cases just the empty file counts as truncated; nineteen bytes are few as well, yet
    // they give the format status.
    const Case cases[] = {
        {"empty", {}, STATUS_TRUNCATED},
        {"nineteen signed bytes", nineteen, STATUS_BAD_FORMAT},
        {"another format", foreign, STATUS_BAD_FORMAT},
    };
    for (const Case& k : cases) {
        const Converted c = ConvertDrw(scratch, "short", k.bytes);
        EXPECT_EQ(c.status, k.status) << k.name;
        EXPECT_FALSE(c.outputExists) << k.name;
    }
}

TEST(DrwMalformed, ADrawingWithoutItsEndRecordLeavesNoFile) {
    ScratchDir scratch;
    AuxFolder aux(scratch);
    DrwBitmapSpec bitmap;
    bitmap.width = 2;
    bitmap.height = 2;
    bitmap.bitCount = 8;
    bitmap.rows = {{1, 2}, {3, 4}};
    // The builder is used directly because Drawing() would add the end record, whose absence is
    // the damage under test. The bitmap stands ahead of the gap, so the folder check at the end
    // covers temporary bitmap files too.
    DrwBuilder b;
    b.Header().Rectangle({0, 0, 10, 10}, 0x0000FF).Bitmap(bitmap);
    const Converted c = ConvertDrw(scratch, "no_end", b.bytes(), &aux.options);
    EXPECT_EQ(c.status, STATUS_READ);
    EXPECT_FALSE(c.outputExists);
    EXPECT_TRUE(std::filesystem::is_empty(aux.path));
}

// Every fixture of the format library, cut at every length and with bytes
// changed at random: a status, and a sound metafile when it is 0.
TEST(DrwMalformed, CutAndChangedFixturesEndWithAStatus) {
    ScratchDir scratch;
    AuxFolder aux(scratch);
    // The fixed seed gives the same number sequence in each run. Which numbers a fixture receives
    // still depends on the order in which the directory lists the files.
    std::mt19937 random(27);
    size_t converted = 0;
    for (const auto& file : std::filesystem::directory_iterator(kvr::testing::SourceDir() + "/drw/tests/testdata")) {
        if (file.path().extension() != ".drw") continue;
        const Bytes original = kvr::testing::ReadFileBytes(file.path().string());
        std::vector<Bytes> variants;
        // The step keeps the number of cuts at 97 or fewer: a fixture of 970 bytes is cut at 0,
        // 11, 22 and so on up to 968. Below 97 bytes the step is 1 and each shorter length is
        // tried, starting with the empty file.
        for (size_t cut = 0; cut < original.size(); cut += 1 + original.size() / 97) variants.emplace_back(original.begin(), original.begin() + cut);
        for (int i = 0; i < 150; ++i) {
            Bytes changed = original;
            const int edits = 1 + static_cast<int>(random() % 6);
            // The position is taken modulo the size, so a fixture must hold at least one byte. Two
            // edits may hit the same byte or write the value already there, so a variant can equal
            // its original.
            for (int e = 0; e < edits; ++e) changed[random() % changed.size()] = static_cast<uint8_t>(random());
            variants.push_back(changed);
        }
        for (const Bytes& bytes : variants) {
            // A fresh copy for each variant, since the filter gets a pointer to non-const options
            // and a change it made would otherwise reach the next run.
            FilterOptions options = aux.options;
            const Converted c = ConvertDrw(scratch, "variant", bytes, &options);
            if (c.status == STATUS_OK) {
                ++converted;
                EXPECT_TRUE(c.listing.problems.empty()) << file.path() << "\n" << c.listing.Dump();
            } else {
                // The variants share one output name, so this also requires that a metafile from
                // an earlier successful variant is gone after a failed run.
                EXPECT_FALSE(c.outputExists) << file.path() << " status " << c.status;
            }
            // The folder is shared by the variants, so one leftover file would fail each later
            // check; the test stops at the first.
            ASSERT_TRUE(std::filesystem::is_empty(aux.path)) << file.path();
        }
    }
    // Without this the test would pass even if the filter refused every variant.
    EXPECT_GT(converted, 0u);
}

}  // namespace
}  // namespace kvr::drwtest
