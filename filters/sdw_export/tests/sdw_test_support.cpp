/*
 * Runs Ami Pro drawing saves in a scratch directory and gathers the outcome in an SdwResult.
 * SaveModel drives the save stage alone, SaveBuilt wraps it for a builder's model, and
 * ConvertMetafile goes through the whole filter from a metafile. SaveModel and ConvertMetafile end
 * in Collect, which copies the file's bytes into the result, so callers can inspect them without
 * the file.
 */
#include "sdw_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/frame/created_output.h"
#include "kvr/frame/library.h"
#include "kvr/sdw_export/sdw_writer.h"
#include "kvr/testing/fixtures.h"

namespace kvr::testing {

namespace {

// The file left at path after a conversion that returned status.
SdwResult Collect(const std::string& path, FilterStatus status) {
    SdwResult result;
    result.status = status;
    result.outputLeft = std::filesystem::exists(path);
    if (result.outputLeft) result.bytes = ReadFileBytes(path);
    if (status == STATUS_OK) {
        // EXPECT rather than ASSERT, because a function that returns a value cannot use gtest's
        // fatal checks. With no file, the walk still runs, on empty bytes.
        EXPECT_TRUE(result.outputLeft) << "a successful save left no file";
        result.walk = WalkSdw(result.bytes);
        EXPECT_TRUE(result.walk.ok) << result.walk.error;
    } else {
        EXPECT_FALSE(result.outputLeft) << "status " << status << " left its output";
    }
    return result;
}

}  // namespace

SdwResult SaveModel(ExportModel* model, FilterOptions* options) {
    ScratchDir dir;
    const std::string path = dir.File("out.sdw");
    // As the exported entry runs it: a failed save removes its output.
    const FilterStatus status = GuardExport([&] { return sdw::SaveSdw(path.c_str(), model, options); });
    return Collect(path, status);
}

SdwResult SaveBuilt(ModelBuilder& builder, FilterStatus expected) {
    // Must come before Release hands the model over.
    if (builder.model().unitsPerInch == 0) builder.model().unitsPerInch = sdw::SDW_UNITS_PER_INCH;
    SdwResult result = SaveModel(builder.Release());
    EXPECT_EQ(result.status, expected);
    return result;
}

SdwResult ConvertMetafile(const std::vector<uint8_t>& metafile, FilterOptions* options) {
    ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    const std::string output = dir.File("out.sdw");
    WriteFileBytes(input, metafile);
    const FilterStatus status = RunExportFilter(input.c_str(), output.c_str(), options, sdw::SaveSdw);
    return Collect(output, status);
}

void ExpectWalks(const SdwResult& result) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_TRUE(result.walk.ok) << result.walk.error;
}

// The figure must come from this result's own walk, since the range is not checked against bytes.
std::vector<uint8_t> RecordBytes(const SdwResult& result, const SdwFigure& figure) {
    return std::vector<uint8_t>(result.bytes.begin() + figure.offset,
                                result.bytes.begin() + figure.offset + figure.length);
}

}  // namespace kvr::testing
