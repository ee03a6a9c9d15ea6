// libwmf's wmf2svg reads every metafile the writer tests write without
// complaint: each scene of scenes.cpp is written and read.
#include <gtest/gtest.h>

#include "kvr/testing/case_names.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "scenes.h"
#include "writer_fixture.h"

namespace kvr::drawtest {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::WmfReaderCheck;

// Each scene is a case of its own, so one that fails does not stop the others.
class ScenePeerTest : public ::testing::TestWithParam<Scene> {};

TEST_P(ScenePeerTest, LibwmfReadsTheMetafile) {
    const Scene& scene = GetParam();
    ScratchDir scratch;
    std::unique_ptr<DrawModel> model = scene.build();
    FilterOptions options = NoOptions();
    options.unitsPerInch = scene.unitsPerInch;
    WrittenMetafile written = WriteModel(scratch, scene.name, model.get(), &options);
    ASSERT_EQ(written.status, STATUS_OK);
    // Both asserts end the case before libwmf runs, so the last check is only about a finished
    // file that the test's own listing found no problem in.
    ASSERT_TRUE(written.listing.problems.empty()) << written.listing.Dump();
    kvr::testing::PeerCheck check = WmfReaderCheck(written.path);
    EXPECT_TRUE(check.accepted()) << scene.name << ": " << check.messages;
}

// Scene::name becomes the test name, so it must be unique and hold only letters, digits and
// underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Scenes, ScenePeerTest, ::testing::ValuesIn(AllScenes()),
                         kvr::testing::NamedCases(&Scene::name));

}  // namespace
}  // namespace kvr::drawtest
