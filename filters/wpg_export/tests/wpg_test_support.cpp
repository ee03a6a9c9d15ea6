/*
 * Runs the WPG writer on scratch files and hands back the status, the raw bytes and the walked
 * records of what it wrote. WriteList drives the writer straight from a shape list, so it first
 * sets the writer3 and shapes2 globals that the drawing depends on, while ConvertMetafile goes
 * through the whole export by path. Judging the status and the walk is left to the calling test.
 */
#include "wpg_test_support.h"

#include <gtest/gtest.h>

#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/testing/fixtures.h"
#include "kvr/wpg_export/wpg_save.h"
#include "kvr/wpg_export/wpg_writer.h"
#include "kvr/writer3/rules.h"

namespace kvr::wpg_export {

WrittenWpg WriteList(std::unique_ptr<shapes2::ShapeObject> list, Box16 frame, int16_t sourceOrientation) {
    testing::ScratchDir folder;
    const std::string path = folder.File("out.wpg");
    writer3::SelectThirdVersionGeometry();
    // The frame doubles as the mirror box, so y is turned over within it: in the default frame a y
    // of 20 is written as 980.
    shapes2::gMirrorBox = MirrorBox{frame.x0, frame.y0, frame.x1, frame.y1};
    // The lists are drawn in WPG's own unit, so that they are written as
    // they are.
    shapes2::gUnitsPerInch = wpg::WPG_UNITS_PER_INCH;
    shapes2::gPageOrientation = sourceOrientation;
    PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
    EXPECT_NE(output, nullptr);
    WrittenWpg written;
    written.status = WriteWpgFile(output, list.get(), nullptr);
    // Closed before the file is read back by its path, as the open file may still hold unwritten
    // pages.
    EXPECT_EQ(ClosePagedFile(output), 0);
    shapes2::FreeModelObjects(list);
    written.bytes = testing::ReadFileBytes(path);
    written.walk = testing::WalkWpg(written.bytes);
    return written;
}

WrittenWpg ConvertMetafile(const std::vector<uint8_t>& metafile, FilterOptions* options) {
    testing::ScratchDir folder;
    const std::string input = folder.File("in.wmf");
    const std::string output = folder.File("out.wpg");
    testing::WriteFileBytes(input, metafile);
    WrittenWpg written;
    written.status = SaveWpv(input.c_str(), output.c_str(), options);
    // A failed conversion may leave no output; bytes and walk then stay empty beside the status.
    if (std::filesystem::exists(output)) {
        written.bytes = testing::ReadFileBytes(output);
        written.walk = testing::WalkWpg(written.bytes);
    }
    return written;
}

// Low byte first: 0xE8, 0x03 gives 1000. An offset without two bytes behind it throws from at().
int16_t WordAt(const std::vector<uint8_t>& data, size_t offset) {
    return static_cast<int16_t>(data.at(offset) | (data.at(offset + 1) << 8));
}

}  // namespace kvr::wpg_export
