// Character strings become Labels placed by their order's rules; image
// objects and inline images become Bitmap objects holding whole
// device-independent bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "kvr/frame/bitmap.h"
#include "kvr/goca/images.h"
#include "met_test_support.h"

using namespace kvr;
using namespace kvr::testing;

namespace {

// About 6.667, so a string at y 200 has its origin at 206.667. The expected box edges are then
// whole cells away from that, such as 214.667 and 198.667.
constexpr float kSixth = 0.8333333134651184f * 8;  // 5/6 of an 8-unit cell, as the origin is placed

// The label the orders make, and where the current position stands after it
// (the start of a line drawn at the current position right after).
struct Placed {
    FilterStatus status = 0;
    LoadResult loaded;
    // Taken from the objects of loaded, which is kept beside it so that the pointer stays usable.
    // It is null unless the load succeeds with exactly two objects, so tests assert on it before
    // reading it.
    const DrawObject* label = nullptr;
    PointF position;
};

// Appends a zero-length line at the current position, so its first point shows where the string
// order left that position. The orders come in by value, so the caller's list does not gain the
// line. A failed load or another object count returns early with a null label.
Placed PlaceString(GocaOrders orders) {
    orders.LineAtCP({{0, 0}});
    Placed placed;
    placed.loaded = LoadOrders(orders);
    placed.status = placed.loaded.status;
    auto objects = placed.loaded.Objects();
    if (placed.status != STATUS_OK || objects.size() != 2) return placed;
    placed.label = objects[0];
    placed.position = objects[1]->points.at(0);
    return placed;
}

// The common start of the placement tests: position (100, 200) and an 8 x 8 cell, so two
// characters are 16 wide.
GocaOrders AtStart() {
    GocaOrders orders;
    orders.SetCurrentPosition({100, 200}).SetCharCell(8, 8);
    return orders;
}

}  // namespace

// Two 8-unit characters run from x 100 to 116. The box reaches one cell to either side of the
// origin, 206.667 + 8 and 206.667 - 8, and the current position stays where it was.
TEST(GocaStrings, CharStrAtCPPlacesAB) {
    Placed p = PlaceString(AtStart().SetCharAngle(1, 0).CharStringAtCP("AB"));
    ASSERT_EQ(p.status, STATUS_OK);
    ASSERT_NE(p.label, nullptr);
    const DrawObject& label = *p.label;
    EXPECT_EQ(label.kind, KIND_LABEL);
    EXPECT_EQ(label.extra().text, "AB");
    EXPECT_EQ(label.extra().faceName, std::optional<std::string>("helvetica"));
    EXPECT_EQ(label.extra().charHeight, 8);
    EXPECT_EQ(label.extra().charWidth, 8);
    EXPECT_EQ(label.rotation, 0);
    EXPECT_EQ(label.extra().textX, 0);
    EXPECT_EQ(label.extra().textY, 0);
    EXPECT_FLOAT_EQ(label.originX, 100.0f);
    EXPECT_FLOAT_EQ(label.originY, 200.0f + kSixth);
    EXPECT_FLOAT_EQ(label.box.x1, 100.0f);
    EXPECT_FLOAT_EQ(label.box.x2, 116.0f);
    EXPECT_FLOAT_EQ(label.box.y1, 214.666666f);
    EXPECT_FLOAT_EQ(label.box.y2, 198.666666f);
    EXPECT_EQ(p.position, (PointF{100, 200}));
}

// Unlike the order that does not move, the box ends at the origin's own y, 206.667. The position
// becomes the box's far corner with the fraction dropped, hence (116, 206).
TEST(GocaStrings, CharStrMoveAtCPMovesToTheEndOfTheString) {
    Placed p = PlaceString(AtStart().SetCharAngle(1, 0).CharStringMoveAtCP("AB"));
    ASSERT_NE(p.label, nullptr);
    EXPECT_FLOAT_EQ(p.label->box.y1, 214.666666f);
    EXPECT_FLOAT_EQ(p.label->box.y2, 206.666666f);
    EXPECT_EQ(p.position, (PointF{116, 206}));
}

// Rotation is in tenths of a degree and runs against the order's angle vector: (0, 1) gives 2700,
// (0, -1) gives 900 and (1, 1) gives 3150. The orders differ in whether the origin shifts in x and
// in which side of it the box lies.
TEST(GocaStrings, EachOrderPlacesItsOriginAndBoxByItsOwnRules) {
    struct Case {
        const char* what;
        GocaOrders orders;
        int16_t rotation;
        float originX, boxY1, boxY2;
    };
    const float oy = 200.0f + kSixth;
    std::vector<Case> cases;
    cases.push_back(
        {"AtCP, angle (0,1)", AtStart().SetCharAngle(0, 1).CharStringAtCP("AB"), 2700, 108, oy + 8, oy - 8});
    cases.push_back({"MoveAtCP, angle (0,1): no shift", AtStart().SetCharAngle(0, 1).CharStringMoveAtCP("AB"), 2700,
                     100, oy + 8, oy});
    // The 6 x 8 cell tells width from height: the origin moves by 6 to x 106, where a square cell
    // would leave open which side was used. Its y still follows the height of 8.
    cases.push_back({"MoveAtCP, angle (0,-1): shift by the width",
                     AtStart().SetCharCell(6, 8).SetCharAngle(0, -1).CharStringMoveAtCP("AB"), 900, 106, oy + 8, oy});
    // The box's y1 and y2 trade places here compared with the AtCP case: y1 lies one cell below
    // the origin's value and y2 one cell above it.
    cases.push_back({"CharString, angle (-1,0)", AtStart().SetCharAngle(-1, 0).CharString({100, 200}, "AB"), 1800, 108,
                     oy - 8, oy + 8});
    cases.push_back({"CharStrMove, angle (1,1)", AtStart().SetCharAngle(1, 1).CharStringMove({100, 200}, "AB"), 3150,
                     100, oy, oy + 8});
    cases.push_back({"CharStrExt, angle (0,-1)", AtStart().SetCharAngle(0, -1).CharStringExtended({100, 200}, "AB"),
                     900, 108, oy, oy + 8});
    for (Case& c : cases) {
        // The label is read only while p is alive, that is, within this pass of the loop.
        Placed p = PlaceString(c.orders);
        ASSERT_NE(p.label, nullptr) << c.what;
        EXPECT_EQ(p.label->rotation, c.rotation) << c.what;
        EXPECT_FLOAT_EQ(p.label->originX, c.originX) << c.what;
        EXPECT_FLOAT_EQ(p.label->originY, oy) << c.what;
        EXPECT_FLOAT_EQ(p.label->box.y1, c.boxY1) << c.what;
        EXPECT_FLOAT_EQ(p.label->box.y2, c.boxY2) << c.what;
        EXPECT_EQ(p.label->extra().text, "AB") << c.what;
    }
}

// The start position (100, 200) must be replaced by the order's own point. This order does not
// advance, so the line after it starts at (30, 40) and not at the end of the string.
TEST(GocaStrings, PositionedOrdersSetTheCurrentPositionFirst) {
    Placed p = PlaceString(AtStart().CharString({30, 40}, "X"));
    ASSERT_NE(p.label, nullptr);
    EXPECT_FLOAT_EQ(p.label->originX, 30.0f);
    EXPECT_EQ(p.position, (PointF{30, 40}));
}

TEST(GocaStrings, ZeroCellBecomes8ExceptInTheExtendedString) {
    GocaOrders plain;
    plain.SetCharCell(0, 0).CharStringAtCP("A");
    Placed p = PlaceString(plain);
    ASSERT_NE(p.label, nullptr);
    EXPECT_EQ(p.label->extra().charWidth, 8);
    EXPECT_EQ(p.label->extra().charHeight, 8);
    // A fresh list, so that nothing from the first string's state carries over. Here the height of
    // 0 has to reach the label unchanged.
    GocaOrders extended;
    extended.SetCharCell(0, 0).CharStringExtended({0, 0}, "A");
    p = PlaceString(extended);
    ASSERT_NE(p.label, nullptr);
    EXPECT_EQ(p.label->extra().charHeight, 0);
}

TEST(GocaStrings, AlignmentAndFaceComeFromTheTextState) {
    const struct {
        uint8_t horizontal, vertical;
        uint16_t alignment;
    } cases[] = {{3, 3, 5}, {4, 5, 0x0A}};
    for (const auto& c : cases) {
        GocaOrders orders;
        orders.SetTextAlign(c.horizontal, c.vertical).CharStringAtCP("A");
        Placed p = PlaceString(orders);
        ASSERT_NE(p.label, nullptr);
        // The casts to int make the message show numbers; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(p.label->extra().alignment, c.alignment) << int(c.horizontal) << ", " << int(c.vertical);
    }
}

TEST(GocaStrings, PadByteAfterAnOddStringBelongsOnlyToOrdersThatSkipIt) {
    // With segment characteristic 100 a NOP ends the field: a pad byte that
    // is not skipped is read as that NOP and the line after it is lost.
    GocaOrders skipping;
    // Three characters make the string odd. This order skips the zero byte, so both the label and
    // the line are expected.
    skipping.SegChar(100).CharStringAtCP("ABC").Raw({0x00}).Line({{0, 0}, {1, 1}});
    LoadResult loaded = LoadOrders(skipping);
    ASSERT_EQ(loaded.status, STATUS_OK);
    EXPECT_EQ(loaded.Objects().size(), 2u);
    GocaOrders notSkipping;
    // This order leaves the zero byte in place. The load still succeeds, but the field ends there,
    // so the label is the only object.
    notSkipping.SegChar(100).CharStringMove({0, 0}, "ABC").Raw({0x00}).Line({{0, 0}, {1, 1}});
    loaded = LoadOrders(notSkipping);
    ASSERT_EQ(loaded.status, STATUS_OK);
    EXPECT_EQ(loaded.Objects().size(), 1u);
}

// An empty string still counts as an object, so PlaceString finds its two. The extended order 0xB0
// adds no object and does not move the position, which leaves the line alone, starting at (100,
// 200).
TEST(GocaStrings, EmptyStringMakesAnEmptyLabelAndExtAtCPMakesNothing) {
    Placed p = PlaceString(AtStart().CharStringAtCP(""));
    ASSERT_NE(p.label, nullptr);
    EXPECT_TRUE(p.label->extra().text.empty());
    GocaOrders atCP = AtStart();
    atCP.Extended(0xB0, {'A', 'B'}).LineAtCP({{0, 0}});
    LoadResult loaded = LoadOrders(atCP);
    ASSERT_EQ(loaded.status, STATUS_OK);
    ASSERT_EQ(loaded.Objects().size(), 1u);
    EXPECT_EQ(loaded.Objects()[0]->points.at(0), (PointF{100, 200}));
}

TEST(GocaStrings, StringsNeverReadPastTheirOrder) {
    // A count beyond the order is cut at its end; the next order still runs.
    GocaOrders longCount;
    // The last argument overrides the count written in the order: 200 is claimed while two
    // characters are there. The line after it proves that reading resumes at the order's end and
    // not 200 bytes on.
    longCount.CharStringExtended({0, 0}, "AB", 200).Line({{0, 0}, {1, 1}});
    LoadResult loaded = LoadOrders(longCount);
    ASSERT_EQ(loaded.status, STATUS_OK);
    ASSERT_EQ(loaded.Objects().size(), 2u);
    EXPECT_EQ(loaded.Objects()[0]->extra().text, "AB");
    // No room for the position, a length past the field: broken orders.
    for (std::vector<uint8_t> order :
         {std::vector<uint8_t>{0xC3, 2, 1, 0}, {0xF1, 0}, {0x83, 5, 'A'}, {0xFE, 0xF0, 0x00, 0x04, 0, 0, 0, 0}}) {
        // The bytes go in raw because the builder's own methods would write matching lengths. 0xC3
        // declares two bytes, too few for a position, and 0x83 declares five while one follows.
        // Each order is loaded by itself, so one failure cannot hide another.
        GocaOrders broken;
        broken.Raw(order);
        LoadResult result = LoadOrders(broken);
        EXPECT_EQ(result.status, STATUS_BAD_FORMAT) << "order 0x" << std::hex << int(order[0]);
        EXPECT_TRUE(result.Objects().empty());
    }
}

// ---- Images -------------------------------------------------------------------

namespace {

// Each hex digit of the four bytes gives one character of the eight-character name, high digit
// first.
const uint8_t kImageId[4] = {0x12, 0x34, 0x56, 0x78};  // the name "12345678"
// Left, top, right and bottom of the source. It matches only a 10 x 3 image, but other tests pass
// it for other sizes too, because the rectangle is expected back as given.
const uint32_t kWholeSource[4] = {0, 0, 10, 3};

struct ImagePicture {
    std::vector<MetColor> palette;
    // A list and not a map, because the order of the images and repeated names matter to the
    // lookup test.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> images;  // name, segment
    GocaOrders orders;
};

// Writes the palette first, then the image objects, then the graphics object that draws them, so
// that a Bitblt comes after the images it names. An empty palette writes no palette field at all.
std::vector<uint8_t> Build(const ImagePicture& picture) {
    MetBuilder met;
    met.BeginDocument();
    if (!picture.palette.empty()) met.BitmapPalette(0, picture.palette);
    for (const auto& [name, segment] : picture.images)
        met.BeginImageObject(name).ImagePictureData(segment).EndImageObject();
    met.BeginGraphicsObject().GraphicsDataDescriptor(2).GraphicsData(picture.orders).EndGraphicsObject().EndDocument();
    return met.bytes();
}

std::vector<uint8_t> Sequence(size_t count) {
    std::vector<uint8_t> bytes(count);
    // Gives 1, 8, 15, 22 and so on, modulo 256. As 7 is odd, no value repeats within 256 bytes, so
    // a shifted, swapped or missing byte shows in a comparison.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

// Reads a little-endian value. at() throws when the bytes run out, which fails the test instead of
// reading past the end, and the cast keeps the top byte from being shifted into the sign bit of an
// int.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes.at(at) | (bytes.at(at + 1) << 8) | (bytes.at(at + 2) << 16) |
           (static_cast<uint32_t>(bytes.at(at + 3)) << 24);
}

}  // namespace

// Rows are padded to four bytes: 10 pixels of 8 bits take 12 bytes, 5 of 24 bits take 16. The bits
// start after 14 + 40 header bytes and four bytes per colour, so 54 + 256 x 4 = 1078, and three
// rows of 12 make the file 1114 bytes.
TEST(GocaImages, ImageObjectSizesFollowTheBitCountAndWidth) {
    struct Case {
        uint8_t bits;
        uint16_t width, height;
        uint16_t stride;
        uint32_t bitsOffset, fileSize;
    };
    const Case cases[] = {
        {8, 10, 3, 12, 1078, 1114},
        {24, 5, 2, 16, 54, 86},
        {1, 20, 4, 4, 62, 78},
        {4, 3, 2, 4, 118, 126},
    };
    for (const Case& c : cases) {
        ImagePicture picture;
        // The padding is part of the supplied rows and holds nonzero values, so the comparison
        // below also covers the pad bytes.
        std::vector<uint8_t> rows = Sequence(c.stride * c.height);
        picture.images.push_back({"12345678", MetBuilder::ImageSegment(c.bits, c.width, c.height, rows, 5)});
        picture.orders.Bitblt(kImageId, {10, 20}, {110, 50}, kWholeSource);
        LoadResult loaded = LoadMetBytes(Build(picture));
        ASSERT_EQ(loaded.status, STATUS_OK) << int(c.bits);
        auto objects = loaded.Objects();
        ASSERT_EQ(objects.size(), 1u);
        const DrawObject& bitmap = *objects[0];
        EXPECT_EQ(bitmap.kind, KIND_BITMAP);
        EXPECT_EQ(bitmap.extra().rowBytes, c.stride) << int(c.bits);
        EXPECT_EQ(bitmap.extra().bitCount, c.bits);
        EXPECT_EQ(bitmap.extra().pixelWidth, c.width);
        EXPECT_EQ(bitmap.extra().pixelHeight, c.height);
        // An assertion and not an expectation, because the reads at fixed offsets and the
        // std::equal below need the bitmap to have its full length.
        ASSERT_EQ(bitmap.extra().dib.size(), c.fileSize) << int(c.bits);
        EXPECT_EQ(bitmap.extra().dib[0], 'B');
        EXPECT_EQ(bitmap.extra().dib[1], 'M');
        EXPECT_EQ(U32At(bitmap.extra().dib, 2), c.fileSize);
        EXPECT_EQ(U32At(bitmap.extra().dib, 10), c.bitsOffset);
        EXPECT_EQ(U32At(bitmap.extra().dib, 14), 40u);
        EXPECT_EQ(U32At(bitmap.extra().dib, 18), c.width);
        EXPECT_EQ(U32At(bitmap.extra().dib, 22), c.height);
        EXPECT_EQ(bitmap.extra().dib[28], c.bits);
        // The rows from the bits offset on, as they stand but for 24-bit
        // pixels, which IOCA holds red first and a bitmap blue first.
        std::vector<uint8_t> expected = rows;
        if (c.bits == 24) {
            for (size_t row = 0; row < expected.size(); row += c.stride) {
                // Stops after 3 x width bytes, so the padding is not swapped. For width 5 that is
                // 15 of the 16 bytes; the first pixel 1, 8, 15 becomes 15, 8, 1.
                for (size_t pixel = row; pixel < row + 3u * c.width; pixel += 3) {
                    std::swap(expected[pixel], expected[pixel + 2]);
                }
            }
        }
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bitmap.extra().dib.begin() + c.bitsOffset))
            << int(c.bits);
        // The target box less one, the source as given; the image is the
        // drawing, so it is the frame.
        EXPECT_EQ(bitmap.box, (BoxF{10, 20, 109, 49}));
        EXPECT_EQ(bitmap.extra().sourceRect, (BoxF{0, 0, 10, 3}));
        // SRCCOPY, the plain copy operation of GDI.
        EXPECT_EQ(bitmap.extra().rasterOp, 0x00CC0020u);
        EXPECT_EQ(loaded.Page().left, 10.0f);
    }
}

// A monochrome image drawn by Bitblt, after a two-colour bitmap palette.
ImagePicture TwoColourPicture() {
    ImagePicture picture;
    picture.palette = {{0x10, 0x20, 0x30}, {0x40, 0x50, 0x60}};
    // Eight 1-bit pixels fill one byte; the other three pad the row to four bytes.
    picture.images.push_back({"12345678", MetBuilder::ImageSegment(1, 8, 1, {0xF0, 0, 0, 0})});
    picture.orders.Bitblt(kImageId, {0, 0}, {8, 1}, kWholeSource);
    return picture;
}

TEST(GocaImages, PaletteComesFromTheBitmapColourTable) {
    LoadResult loaded = LoadMetBytes(Build(TwoColourPicture()));
    ASSERT_EQ(loaded.status, STATUS_OK);
    const std::vector<uint8_t>& dib = loaded.Objects().at(0)->extra().dib;
    // The colour table follows the 54 header bytes, with four bytes per entry: blue, green, red
    // and a zero. The colour 0x10, 0x20, 0x30 is therefore stored as 0x30, 0x20, 0x10, 0.
    EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 54, dib.begin() + 62),
              (std::vector<uint8_t>{0x30, 0x20, 0x10, 0, 0x60, 0x50, 0x40, 0}));
}

// Thirty other images come first, and two share the wanted name. Only their widths, 4 and 6, tell
// which one was drawn, so a width of 6 means the later one won.
TEST(GocaImages, BitbltFindsTheLastImageOfItsNameAmongAnyNumber) {
    ImagePicture picture;
    for (int i = 0; i < 30; ++i) {
        // Two spaces pad the name to eight characters.
        std::string name = "IMG" + std::to_string(100 + i) + "  ";
        picture.images.push_back({name, MetBuilder::ImageSegment(8, 4, 1, Sequence(4))});
    }
    picture.images.push_back({"0000001:", MetBuilder::ImageSegment(8, 4, 1, Sequence(4))});
    picture.images.push_back({"0000001:", MetBuilder::ImageSegment(8, 6, 1, Sequence(8))});
    // The last digit, 0xA, becomes ':' because a digit's value is added to '0' without a step to
    // letters: '0' + 10 is ':'.
    const uint8_t colonName[4] = {0x00, 0x00, 0x00, 0x1A};
    picture.orders.Bitblt(colonName, {0, 0}, {6, 1}, kWholeSource);
    LoadResult loaded = LoadMetBytes(Build(picture));
    ASSERT_EQ(loaded.status, STATUS_OK);
    EXPECT_EQ(loaded.Objects().at(0)->extra().pixelWidth, 6);
}

// Segments that break the format give STATUS_BAD_FORMAT, while those that parse but leave no
// finished image give STATUS_NO_IMAGE. Either way no object may come out.
TEST(GocaImages, BrokenImagesAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> images;
        GocaOrders orders;
        FilterStatus status;
    };
    // Supplies four bytes of data whatever the size, so the size cases have to be refused by their
    // declared numbers and not by the amount of data.
    auto segment = [](uint8_t bits, uint16_t width, uint16_t height) {
        return MetBuilder::ImageSegment(bits, width, height, Sequence(4));
    };
    auto blt = [](uint16_t rop = 0x00CC) {
        GocaOrders orders;
        // The lambda's deduced return type is a value, so the caller gets its own list and no
        // reference to the local one.
        return orders.Bitblt(kImageId, {0, 0}, {4, 4}, kWholeSource, rop);
    };
    std::vector<uint8_t> dataFirst = {0x70, 0x00, 0xFE, 0x92, 0x00, 0x01, 0x55};
    // Declares a 1 x 4 image of 8 bits and then stops, without data or an end.
    std::vector<uint8_t> noEnd = {0x70, 0x00, 0x94, 0x09, 0x02, 0, 0, 0, 0, 0, 1, 0, 4, 0x96, 0x01, 0x08};
    std::vector<uint8_t> badOperand = {0x70, 0x01};
    std::vector<uint8_t> unknown = {0x70, 0x00, 0x42};
    // The data claims nine bytes, but only two follow.
    std::vector<uint8_t> cut = {0x70, 0x00, 0xFE, 0x92, 0x00, 0x09, 1, 2};
    std::vector<Case> cases;
    cases.push_back({"bit count 2", {{"12345678", segment(2, 4, 4)}}, blt(), STATUS_BAD_FORMAT});
    cases.push_back({"width 0", {{"12345678", segment(8, 0, 4)}}, blt(), STATUS_BAD_FORMAT});
    // 0x8000 is -32768 when read as a signed 16-bit number.
    cases.push_back({"negative height", {{"12345678", segment(8, 4, 0x8000)}}, blt(), STATUS_BAD_FORMAT});
    // 32000 x 32000 bytes is 1,024,000,000, against a limit of 67,108,864.
    cases.push_back({"above 64 MiB", {{"12345678", segment(8, 32000, 32000)}}, blt(), STATUS_BAD_FORMAT});
    cases.push_back({"data before the bit count", {{"12345678", dataFirst}}, blt(), STATUS_NO_IMAGE});
    cases.push_back({"no end of content", {{"12345678", noEnd}}, blt(), STATUS_NO_IMAGE});
    cases.push_back({"operand not the fixed one", {{"12345678", badOperand}}, blt(), STATUS_BAD_FORMAT});
    cases.push_back({"unknown identifier", {{"12345678", unknown}}, blt(), STATUS_BAD_FORMAT});
    cases.push_back({"data past the field", {{"12345678", cut}}, blt(), STATUS_BAD_FORMAT});
    // The image itself is sound here, so the refusal can only come from the raster operation.
    cases.push_back({"raster operation 0x0020", {{"12345678", segment(8, 4, 1)}}, blt(0x0020), STATUS_BAD_FORMAT});
    // A name that matches nothing is a format error, unlike an image that was begun but never
    // finished.
    cases.push_back({"no such image", {{"87654321", segment(8, 4, 1)}}, blt(), STATUS_BAD_FORMAT});
    for (Case& c : cases) {
        ImagePicture picture;
        picture.images = c.images;
        picture.orders = c.orders;
        LoadResult loaded = LoadMetBytes(Build(picture));
        EXPECT_EQ(loaded.status, c.status) << c.what;
        EXPECT_TRUE(loaded.Objects().empty()) << c.what;
    }
    // Picture data outside any image object.
    MetBuilder stray;
    stray.BeginDocument().ImagePictureData(segment(8, 4, 1)).EndDocument();
    EXPECT_EQ(LoadMetBytes(stray.bytes()).status, STATUS_BAD_FORMAT);
}

TEST(GocaImages, InlineImageBecomesAWholeBitmapOfItsRows) {
    GocaOrders orders;
    orders.BeginImage({0, 0}, 1, 20, 8);
    // 20 pixels need three bytes, and the row is padded to four. Of the five bytes sent, 0x77
    // falls on the padding and 0x99 past the row, and neither may be stored.
    for (uint8_t row = 0; row < 8; ++row) orders.ImageData({row, 0xAA, 0xFF, 0x77, 0x99});  // 2 bytes too many
    orders.ImageData({0x11}).EndImage();                                                    // a row too many
    LoadResult loaded = LoadOrders(orders);
    ASSERT_EQ(loaded.status, STATUS_OK);
    ASSERT_EQ(loaded.Objects().size(), 1u);
    const DrawObject& image = *loaded.Objects()[0];
    EXPECT_EQ(image.kind, KIND_BITMAP);
    // The box is 4 across, the same number as rowBytes, while the source rectangle spans all 20
    // pixels.
    EXPECT_EQ(image.box, (BoxF{0, 0, 4, 8}));
    EXPECT_EQ(image.extra().sourceRect, (BoxF{0, 0, 20, 8}));
    EXPECT_EQ(image.extra().rowBytes, 4);
    EXPECT_EQ(image.extra().pixelWidth, 20);
    EXPECT_EQ(image.extra().pixelHeight, 8);
    ASSERT_EQ(image.extra().dib.size(), 62u + 32u);
    EXPECT_EQ(U32At(image.extra().dib, 10), 62u);
    EXPECT_EQ(U32At(image.extra().dib, 34), 32u);  // image size
    // Rows are stored as they come, like the rows of image objects.
    for (uint8_t row = 0; row < 8; ++row) {
        // The rows begin after 54 header bytes and two colours of four bytes, at 62. The first
        // byte of each row is its own number, so a changed row order would show.
        size_t at = 62 + row * 4u;
        EXPECT_EQ(std::vector<uint8_t>(image.extra().dib.begin() + at, image.extra().dib.begin() + at + 4),
                  (std::vector<uint8_t>{row, 0xAA, 0xFF, 0}));
    }
    EXPECT_EQ(loaded.Page().right, 4.0f);  // inline images widen the drawing
}

TEST(GocaImages, InlineImagesWithoutDataOrWithBadSizes) {
    GocaOrders blank;
    // The data comes after the end of the image and must be ignored. Three 24-bit pixels take 9
    // bytes, padded to 12, so two rows make 24 zero bytes after the 54 header bytes.
    blank.SetCurrentPosition({5, 6}).BeginImageAtCP(24, 3, 2).EndImage().ImageData({1, 2, 3});
    LoadResult loaded = LoadOrders(blank);
    ASSERT_EQ(loaded.status, STATUS_OK);
    const DrawObject& image = *loaded.Objects().at(0);
    EXPECT_EQ(image.box.x1, 5.0f);
    ASSERT_EQ(image.extra().dib.size(), 54u + 24u);
    EXPECT_TRUE(std::all_of(image.extra().dib.begin() + 54, image.extra().dib.end(), [](uint8_t b) { return b == 0; }));
    for (auto [bits, width, height] : {std::tuple{8, 0, 4}, {8, 4, 0}, {3, 4, 4}, {8, 32000, 32000}}) {
        GocaOrders orders;
        // Neither data nor an end follows, so the begin order's numbers are all there is to
        // refuse.
        orders.BeginImage({0, 0}, static_cast<uint8_t>(bits), static_cast<uint16_t>(width),
                          static_cast<uint16_t>(height));
        LoadResult result = LoadOrders(orders);
        EXPECT_EQ(result.status, STATUS_BAD_FORMAT) << bits << " " << width << "x" << height;
        EXPECT_TRUE(result.Objects().empty());
    }
}

TEST(GocaImages, EveryLoadStartsWithAnEmptyBitmapPalette) {
    ImagePicture withPalette = TwoColourPicture();
    ImagePicture without = withPalette;
    without.palette.clear();
    // This load must succeed and fill the palette; otherwise the zeros expected from the second
    // load would prove nothing about state kept between loads.
    ASSERT_EQ(LoadMetBytes(Build(withPalette)).status, STATUS_OK);
    LoadResult loaded = LoadMetBytes(Build(without));
    ASSERT_EQ(loaded.status, STATUS_OK);
    const std::vector<uint8_t>& dib = loaded.Objects().at(0)->extra().dib;
    EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 54, dib.begin() + 62), std::vector<uint8_t>(8, 0));
}

namespace {

// The image budget of the statically linked loader for the life of the object.
class ScopedImageBudget {
public:
    // Changes a global, so it affects every load made while the object lives.
    explicit ScopedImageBudget(uint64_t bytes) { gGocaImages.budget = bytes; }
    // Runs on an early return from a failed assertion too, so later tests get the normal budget
    // back. It sets the default and not the previous value, so two of these objects should not be
    // nested.
    ~ScopedImageBudget() { gGocaImages.budget = kImageBudgetBytes; }
    ScopedImageBudget(const ScopedImageBudget&) = delete;
    ScopedImageBudget& operator=(const ScopedImageBudget&) = delete;
};

// An 8-bit image of 4 x 1 pixels takes 1078 + 4 bytes.
constexpr uint64_t kSmallImageBytes = 1082;

}  // namespace

// The budget is 3246 bytes: three images use it up exactly and must pass, while a fourth would
// bring the total to 4328.
TEST(GocaImages, TheImagesOfALoadStayWithinTheBudget) {
    ScopedImageBudget budget(3 * kSmallImageBytes);
    // These images are never drawn, so they count against the budget by being loaded.
    auto objects = [](int count) {
        ImagePicture picture;
        for (int i = 0; i < count; ++i)
            picture.images.push_back({"IMAGE" + std::to_string(i), MetBuilder::ImageSegment(8, 4, 1, Sequence(4))});
        return Build(picture);
    };
    auto inlineImages = [](int count) {
        GocaOrders orders;
        for (int i = 0; i < count; ++i) orders.BeginImage({0, 0}, 8, 4, 1).ImageData(Sequence(4)).EndImage();
        return orders;
    };
    EXPECT_EQ(LoadMetBytes(objects(3)).status, STATUS_OK);
    EXPECT_EQ(LoadMetBytes(objects(4)).status, STATUS_LIMIT);
    EXPECT_EQ(LoadOrders(inlineImages(3)).status, STATUS_OK);
    // The first three images would fit, but a load that goes over the limit delivers none of them.
    LoadResult over = LoadOrders(inlineImages(4));
    EXPECT_EQ(over.status, STATUS_LIMIT);
    EXPECT_TRUE(over.Objects().empty());
    // Each load has the whole budget.
    EXPECT_EQ(LoadOrders(inlineImages(3)).status, STATUS_OK);
}

TEST(GocaImages, BitbltsOfOneImageShareItsBits) {
    // Far more Bitblts than the budget would hold copies of.
    ScopedImageBudget budget(2 * kSmallImageBytes);
    ImagePicture picture;
    picture.images.push_back({"12345678", MetBuilder::ImageSegment(8, 4, 1, Sequence(4))});
    // Each target box is moved by one unit, so there are 100 distinct objects for one image.
    for (int i = 0; i < 100; ++i) picture.orders.Bitblt(kImageId, {i, 0}, {i + 4, 1}, kWholeSource);
    LoadResult loaded = LoadMetBytes(Build(picture));
    ASSERT_EQ(loaded.status, STATUS_OK);
    auto objects = loaded.Objects();
    ASSERT_EQ(objects.size(), 100u);
    for (const DrawObject* object : objects) {
        // Equal addresses prove that the bits are shared; equal contents would also hold for
        // copies.
        EXPECT_EQ(object->extra().dib.data(), objects[0]->extra().dib.data());
        EXPECT_EQ(object->extra().dib.size(), kSmallImageBytes);
    }
}

TEST(GocaImages, ImageDataAfterABitbltChangesACopy) {
    // The image's second row arrives after a first Bitblt drew it: that
    // Bitblt keeps the bits it drew, a second one draws the new bits, and
    // the copy counts against the budget.
    const std::vector<uint8_t> row2 = {0xA1, 0xA2, 0xA3, 0xA4};
    auto build = [&] {
        GocaOrders first, second;
        first.Bitblt(kImageId, {0, 0}, {4, 2}, kWholeSource);
        second.Bitblt(kImageId, {10, 0}, {14, 2}, kWholeSource);
        MetBuilder met;
        met.BeginDocument().BeginImageObject("12345678");
        // Declares two rows but supplies only the first, so the second is still zero when the
        // first Bitblt draws the image.
        met.ImagePictureData(MetBuilder::ImageSegment(8, 4, 2, Sequence(4)));
        met.BeginGraphicsObject().GraphicsDataDescriptor(2).GraphicsData(first).EndGraphicsObject();
        // The image object has not been ended, so this data continues it even after a graphics
        // object. The length of 4 is followed by exactly one row.
        met.ImagePictureData({0xFE, 0x92, 0x00, 0x04, row2[0], row2[1], row2[2], row2[3]});
        met.BeginGraphicsObject().GraphicsDataDescriptor(2).GraphicsData(second).EndGraphicsObject();
        return met.EndDocument().bytes();
    };
    // The second row starts after the headers, the 256 colours and one 4-byte row.
    constexpr size_t kRow2 = 1078 + 4;
    {
        LoadResult loaded = LoadMetBytes(build());
        ASSERT_EQ(loaded.status, STATUS_OK);
        auto objects = loaded.Objects();
        ASSERT_EQ(objects.size(), 2u);
        // Were the bits still shared at this point, the first object would show the late row in
        // place of zeros.
        EXPECT_EQ(std::vector<uint8_t>(objects[0]->extra().dib.begin() + kRow2, objects[0]->extra().dib.end()),
                  std::vector<uint8_t>(4, 0));
        EXPECT_EQ(std::vector<uint8_t>(objects[1]->extra().dib.begin() + kRow2, objects[1]->extra().dib.end()), row2);
    }
    // 1086 bytes hold the image once; the copy made when the late row arrives would need 2172 in
    // total. The limit is set only after the successful load above, which needs both.
    ScopedImageBudget budget(1078 + 8);  // the image, but not a copy of it
    EXPECT_EQ(LoadMetBytes(build()).status, STATUS_LIMIT);
}
