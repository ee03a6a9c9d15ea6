// An OS/2 metafile through the import into a Windows metafile, and that
// through the PICT export into a picture that LibreOffice draws like the
// metafile.
#include <gtest/gtest.h>

#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/pict_walker.h"
#include "kvr/testing/pictures.h"
#include "met_drawing.h"

namespace kvr::testing {
namespace {

TEST(MetWmfPict, ImportFilterOutputConverts) {
    FilterLibrary met("KVRIMET");
    FilterLibrary pict("KVROPICT");
    ASSERT_TRUE(met.loaded() && pict.loaded());
    ScratchDir dir;
    const std::string metFile = dir.File("drawing.met");
    WriteMetDrawing(metFile);
    const std::string wmfFile = dir.File("drawing.wmf");
    ASSERT_EQ(met.Convert(metFile, wmfFile), STATUS_OK);
    const std::string pictFile = dir.File("drawing.pct");
    ASSERT_EQ(pict.Convert(wmfFile, pictFile), STATUS_OK);
    const PictWalk walk = WalkPict(ReadFileBytes(pictFile));
    ASSERT_TRUE(walk.ok) << walk.error;
    const std::vector<std::string> pictures = Renderings({wmfFile, pictFile}, dir.File("render"));
    ASSERT_EQ(pictures.size(), 2u);
    const std::vector<double> similarity = RenderingSimilarities({{pictures[0], pictures[1]}});
    ASSERT_EQ(similarity.size(), 1u);
    std::cout << "OS/2 metafile drawing: similarity " << similarity[0] << "\n";
    EXPECT_GE(similarity[0], 0.85);
}

}  // namespace
}  // namespace kvr::testing
