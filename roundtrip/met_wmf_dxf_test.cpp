// An OS/2 metafile through the import into a Windows metafile, and that
// through the DXF export into a drawing that ezdxf loads and audits.
#include <gtest/gtest.h>

#include "dxf_peer_support.h"
#include "kvr/testing/filter_library.h"
#include "met_drawing.h"

namespace kvr::testing {
namespace {

TEST(MetWmfDxf, ImportFilterOutputConverts) {
    FilterLibrary met("KVRIMET");
    FilterLibrary dxf("KVRODXF");
    ASSERT_TRUE(met.loaded() && dxf.loaded());
    ScratchDir dir;
    const std::string metFile = dir.File("drawing.met");
    WriteMetDrawing(metFile);
    const std::string wmfFile = dir.File("drawing.wmf");
    ASSERT_EQ(met.Convert(metFile, wmfFile), STATUS_OK);
    const DxfSummary s = ConvertAndRead(dxf, wmfFile, dir.File("drawing.dxf"));
    EXPECT_GE(s.Count("POLYLINE") + s.Count("LINE"), 2) << s.check.output;
}

}  // namespace
}  // namespace kvr::testing
