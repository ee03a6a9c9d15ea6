// Damaged drawings end with a status and leave no temporary file once the
// drawing is released: every cut of a sound file, damaged runs, lengths
// past the end, bands outside their bitmap and random bytes.
#include <gtest/gtest.h>

#include <random>

#include "kvr/testing/drw_builder.h"
#include "kvr/testing/drw_reading.h"

namespace kvr::drw {
namespace {

using kvr::testing::DrwBitmapSpec;
using kvr::testing::DrwBuilder;
using kvr::testing::DrwReadFixture;
using kvr::testing::ReadResult;
using Bytes = std::vector<uint8_t>;

Bytes SoundDrawing() {
    DrwBitmapSpec bitmap;
    bitmap.width = 6;
    bitmap.height = 4;
    bitmap.bitCount = 8;
    bitmap.rowsPerBand = 3;
    bitmap.rows.assign(4, Bytes(6, 0x42));
    bitmap.palette.assign(256, 0x00102030);
    return DrwBuilder()
        .Header()
        .BackgroundColour(0x0000FF00)
        .Group(DrwKind::Composite, 2)
        .Rectangle({0, 0, 100, 50}, 0xFF)
        .Poly(DrwKind::ClosedPolygon, {{0, 0}, {10, 0}, {5, 8}})
        .Label({3, 4}, "text")
        .Bitmap(bitmap)
        .End()
        .bytes();
}

// Reads bytes, releases what was read and checks no file stayed.
FilterStatus ReadAndRelease(DrwReadFixture& fixture, const Bytes& bytes) {
    ReadResult result = fixture.Read(bytes);
    result.drawing.Release();
    EXPECT_TRUE(fixture.TempFiles().empty());
    return result.status;
}

TEST(DrwMalformed, EveryCutOfASoundDrawingEndsWithAStatus) {
    const Bytes sound = SoundDrawing();
    DrwReadFixture fixture;
    ASSERT_EQ(ReadAndRelease(fixture, sound), STATUS_OK);
    for (size_t cut = 0; cut + 2 < sound.size(); ++cut) {
        const Bytes cutShort(sound.begin(), sound.begin() + cut);
        EXPECT_EQ(ReadAndRelease(fixture, cutShort), STATUS_READ) << cut;
    }
}

TEST(DrwMalformed, DamagedBodiesAndLengthsEndTheRead) {
    struct Case {
        const char* name;
        Bytes stored;
        FilterStatus status;
    };
    const Case cases[] = {
        {"a run past the length", {5, 7, 10, 0xFF, 0x20, 0x00}, STATUS_BAD_FORMAT},
        {"a run past a bitmap row's length", {4, 20, 0xFF, 0xFF, 0x41}, STATUS_BAD_FORMAT},
        {"a length past the end", {0xFF, 0xFF, 0xFF, 8, 'a', 'b'}, STATUS_READ},
        {"a skipped length past the end", {0xFF, 0xFF, 0xFF, 120, 1, 2, 3}, STATUS_READ},
        {"an escape at the end", {3, 8, 'a', 0xFF}, STATUS_READ},
    };
    for (const Case& c : cases) {
        DrwReadFixture fixture;
        EXPECT_EQ(ReadAndRelease(fixture, DrwBuilder().Header().Stored(c.stored).End().bytes()), c.status) << c.name;
    }
}

TEST(DrwMalformed, BandsOfEveryShapeStayInsideTheirBitmap) {
    const Bytes heads[] = {
        {0, 0, 0xFF, 0xFF, 6, 0, 1, 0},  // first row far below
        {0, 0, 3, 0, 6, 0, 0xFF, 0xFF},  // more rows than the body or the bitmap
        {0, 0, 0, 0, 0, 0, 0, 0},        // no rows
        {0, 0},                          // a header cut short
    };
    for (const Bytes& head : heads) {
        DrwBitmapSpec bitmap;
        bitmap.width = 6;
        bitmap.height = 4;
        DrwBuilder drawing;
        drawing.Header().Bitmap(bitmap);
        Bytes body = head;
        body.insert(body.end(), 20, 0x77);
        drawing.Record(RecordType::Band, body).Record(RecordType::Bitmap, Bytes(500, 0x55)).End();
        DrwReadFixture fixture;
        EXPECT_EQ(ReadAndRelease(fixture, drawing.bytes()), STATUS_OK);
    }
}

TEST(DrwMalformed, RandomBytesEndWithAStatusAndLeaveNoFile) {
    std::mt19937 random(2626);
    DrwReadFixture fixture;
    const Bytes sound = SoundDrawing();
    for (int round = 0; round < 300; ++round) {
        Bytes bytes;
        if (round % 2) {
            bytes.resize(random() % 400);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        } else {
            bytes = sound;  // a sound drawing with a few bytes changed
            for (int flips = 0; flips < 4; ++flips) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        }
        ReadAndRelease(fixture, bytes);
    }
}

}  // namespace
}  // namespace kvr::drw
