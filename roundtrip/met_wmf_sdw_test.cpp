// Imports' metafiles through the Ami Pro drawing export into files the SDW
// walker reads.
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

// The host chains an import and the export by the files' extensions: the
// examples (the gnuplot plot is a real program's output) become drawings.
TEST(MetWmfSdw, KvrconvConvertsTheExamples) {
    ScratchDir dir;
    for (const char* example : {"sample.met", "gnuplot_sin.hpgl"}) {
        const std::string output = dir.File(std::string(example) + ".sdw");
        const CommandResult run =
            RunKvrconv(ShellQuote(SourceDir() + "/examples/" + example) + " " + ShellQuote(output));
        ASSERT_EQ(run.exitCode, 0) << example << ": " << run.output;
        const SdwWalk walk = WalkSdw(ReadFileBytes(output));
        ASSERT_TRUE(walk.ok) << example << ": " << walk.error;
        EXPECT_GT(walk.count, 0) << example;
    }
}

}  // namespace
}  // namespace kvr::testing
