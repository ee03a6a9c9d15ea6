// An OS/2 metafile through the import into a Windows metafile, and that
// through the Ami Pro drawing export into a file the SDW walker reads.
#include <gtest/gtest.h>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/sdw_walker.h"
#include "met_drawing.h"

namespace kvr::testing {
namespace {

TEST(MetWmfSdw, ImportFilterOutputConverts) {
    FilterLibrary met("KVRIMET");
    FilterLibrary sdw("KVROSDW");
    ASSERT_TRUE(met.loaded() && sdw.loaded());
    ScratchDir dir;
    const std::string metFile = dir.File("drawing.met");
    WriteMetDrawing(metFile);
    const std::string wmfFile = dir.File("drawing.wmf");
    ASSERT_EQ(met.Convert(metFile, wmfFile), STATUS_OK);
    ASSERT_EQ(sdw.Convert(wmfFile, dir.File("drawing.sdw")), STATUS_OK);
    const SdwWalk walk = WalkSdw(ReadFileBytes(dir.File("drawing.sdw")));
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_GE(walk.count, 2);
}

// The host chains the import and the export by the files' extensions.
TEST(MetWmfSdw, KvrconvConvertsTheExample) {
    ScratchDir dir;
    const std::string output = dir.File("sample.sdw");
    const CommandResult run = RunKvrconv(ShellQuote(SourceDir() + "/examples/sample.met") + " " + ShellQuote(output));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const SdwWalk walk = WalkSdw(ReadFileBytes(output));
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_GT(walk.count, 0);
}

}  // namespace
}  // namespace kvr::testing
