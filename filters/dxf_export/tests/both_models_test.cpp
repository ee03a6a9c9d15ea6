// Export filters that carry both drawing models (the OS/2 metafile export,
// for one) include both models' headers in one file: they must build side by
// side, sharing one definition of the metafile constants.
#include <gtest/gtest.h>

#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/exportmodel/export_model.h"
#include "kvr/metafile/metafile_stream.h"

TEST(BothModels, ShareTheMetafileAndBitmapConstants) {
    EXPECT_EQ(kvr::PLACEABLE_KEY, 0x9AC6CDD7u);
    EXPECT_EQ(kvr::PLACEABLE_HEADER_SIZE, 22u);
    EXPECT_EQ(kvr::METAFILE_HEADER_SIZE, 18u);
    EXPECT_EQ(kvr::BITMAP_IN_TEMP_FILE, 1);
    EXPECT_EQ(kvr::BITMAP_IN_MEMORY, 2);
    // Key D7 CD C6 9A, handle 0, box (0, 0)-(100, 50), 1440 units per inch.
    const uint8_t header[20] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 50, 0, 0xA0, 0x05, 0, 0, 0, 0};
    EXPECT_EQ(kvr::PlaceableChecksum(header), 0x52E7);
}
