/*
 * Builds OS/2 metafiles in memory as byte vectors, with no file access. Each helper chains drawing
 * orders into a GocaOrders, and MetBuilder::Picture wraps them into a document; the images need
 * more fields around the orders and so drive a MetBuilder step by step. The orders work on running
 * state (colour, current position, arc parameters, character angle), so the sequence within a
 * chain is part of the picture. The functions at the end pair the bytes with names, which the
 * tests turn into file names.
 */
#include "met_fixtures.h"

#include <algorithm>

#include "kvr/testing/met_builder.h"

namespace kvr::testing {

namespace {

// Colours as RGB values, which every reader takes as they stand.
constexpr uint32_t kRed = 0xD02020, kBlue = 0x2040C0, kGreen = 0x20A040, kBlack = 0x202020;

// The coordinates all fit in two bytes, so sizes 2 and 4 give the same picture in different
// encodings.
std::vector<uint8_t> Lines(int coordinateSize) {
    GocaOrders o(coordinateSize);
    o.Segment().SetIndexedColor(kBlack).Line({{0, 0}, {800, 0}, {800, 500}, {100, 400}});
    // The current position supplies the first point: three listed points make a line of four,
    // starting at (100, 100).
    o.SetCurrentPosition({100, 100}).LineAtCP({{300, 300}, {500, 100}, {700, 300}});
    o.Line({{0, 600}, {100, 650}, {200, 600}, {300, 650}});
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> Boxes() {
    GocaOrders o;
    o.SetIndexedColor(kBlue).Box(0x20, {0, 0}, {300, 200}).Box(0x60, {400, 0}, {700, 200});
    // The last box runs from x 700 down to 400, which covers corners given in reverse order.
    o.SetIndexedColor(kRed).Box(0x20, {0, 300}, {300, 600}, 60, 60).Box(0x60, {700, 300}, {400, 600}, 80, 80);
    o.SetIndexedColor(kBlack).SetCurrentPosition({100, 700}).BoxAtCP(0x20, {600, 800});
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> Markers() {
    GocaOrders o;
    // The square returns to (0, 0) and encloses every marker, so the extent of the picture does
    // not hang on how large a reader draws a marker.
    o.SetIndexedColor(kBlack).Line({{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}});
    o.Marker({{20, 20}, {60, 100}, {100, 180}, {180, 20}}).SetCurrentPosition({150, 150}).MarkerAtCP({{40, 160}});
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> Fillets() {
    GocaOrders o;
    // A fillet touches its first and last points and the middle of each inner segment, here (300,
    // 300), but not the points between.
    o.SetIndexedColor(kGreen).Fillet({{0, 0}, {200, 600}, {400, 0}, {600, 600}});
    o.SetIndexedColor(kBlue).SetCurrentPosition({0, 700}).FilletAtCP({{300, 1000}, {600, 700}});
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> Beziers() {
    GocaOrders o;
    o.SetIndexedColor(kRed).Bezier({{700, 0}, {700, 600}, {1300, 600}, {1300, 0}});
    // A curve takes four points. Three suffice here because the current position (700, 700) is the
    // first.
    o.SetCurrentPosition({700, 700}).BezierAtCP({{800, 1000}, {1200, 400}, {1300, 900}});
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> Areas(int coordinateSize) {
    GocaOrders o(coordinateSize);
    o.SetIndexedColor(kBlue).BeginArea(0x40).SetCurrentPosition({0, 0});
    // The second call continues from (400, 300), where the first left the current position;
    // together they make the four sides of one rectangle.
    o.LineAtCP({{400, 0}, {400, 300}}).LineAtCP({{0, 300}, {0, 0}}).EndArea();
    // The triangle is left open at (700, 300); ending the area closes the figure.
    o.SetIndexedColor(kRed).BeginArea(0x00).Line({{500, 0}, {900, 0}, {700, 300}}).EndArea();
    // An outlined area holding a filled one.
    o.SetIndexedColor(kBlack).BeginArea(0x40).Line({{0, 400}, {900, 400}, {900, 800}, {0, 800}});
    // The inner area begins before the outer one ends, so the first EndArea closes the green area
    // and the second the black one.
    o.SetIndexedColor(kGreen).BeginArea(0x40).Box(0x60, {300, 500}, {600, 700}).EndArea().EndArea();
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> Paths() {
    GocaOrders o;
    o.SetIndexedColor(kGreen).BeginPath().SetCurrentPosition({0, 0});
    // The fill acts on the finished path, so EndPath has to come before FillPath.
    o.LineAtCP({{500, 0}, {250, 400}, {0, 0}}).EndPath().FillPath();
    o.SetIndexedColor(kBlue).BeginPath().SetCurrentPosition({600, 0}).LineAtCP({{900, 400}, {1100, 0}, {600, 0}});
    o.EndPath().FillPath();
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> Arcs(int coordinateSize) {
    GocaOrders o(coordinateSize);
    o.SetIndexedColor(kBlack).SetArcParams(1, 1, 0, 0).FullArc({200, 200}, 200);
    o.SetCurrentPosition({700, 200}).FullArcAtCP(150);
    // With parameters 2 and 1 the multiplier 100 gives an ellipse reaching 200 sideways and 100 up
    // and down.
    o.SetArcParams(2, 1, 0, 0).FullArc({1200, 200}, 100);
    // Arc parameters stay in force, so without this reset the arcs below would be elliptical too.
    // The three points lie on a circle of radius 200 around (200, 600).
    o.SetArcParams(1, 1, 0, 0).Arc({0, 600}, {200, 800}, {400, 600});
    o.SetCurrentPosition({500, 600}).ArcAtCP({700, 400}, {900, 600});
    o.PartialArc({1000, 500}, {1200, 600}, 150, 0, 180);
    return MetBuilder::Picture(o);
}

std::vector<uint8_t> ColorTable() {
    GocaOrders o;
    o.SetIndexedColor(32).Box(0x60, {0, 0}, {300, 300}).SetIndexedColor(33).Box(0x60, {400, 0}, {700, 300});
    // The entries count up from 32: the first box takes {0xE0, 0x80, 0x10}, the second {0x10,
    // 0x60, 0xE0}.
    return MetBuilder::Picture(o, 32, {{0xE0, 0x80, 0x10}, {0x10, 0x60, 0xE0}});
}

// A page as office suites write it: its border taken as the clip path
// before anything is drawn, which no reader draws.
std::vector<uint8_t> ClippedPage() {
    GocaOrders o;
    o.SetIndexedColor(kBlack).BeginPath().SetCurrentPosition({0, 0});
    o.LineAtCP({{1200, 0}, {1200, 800}, {0, 800}, {0, 0}}).EndPath().SetClipPath();
    // This and the later shapes lie inside the 1200 x 800 border, so the clip path cuts nothing
    // off.
    o.SetIndexedColor(kBlue).Box(0x60, {200, 200}, {600, 500});
    o.SetIndexedColor(kRed).BeginArea(0x40).Line({{700, 200}, {1000, 200}, {850, 600}}).EndArea();
    o.SetIndexedColor(kBlack).Line({{200, 650}, {1000, 650}});
    return MetBuilder::Picture(o);
}

// A frame around the picture keeps both renderings cropped alike.
void Frame(GocaOrders& o, MetPoint low, MetPoint high) { o.SetIndexedColor(kBlack).Box(0x20, low, high); }

// Within 1440 units, so that the converted picture keeps 72 units an inch.
std::vector<uint8_t> Text() {
    GocaOrders o;
    // The peer test looks for each string in fractions of this frame, y down: "Horizontal" starts
    // at 75 / 1200 = 0.06 across and 1 - 600 / 750 = 0.2 down. Moving a string or the frame means
    // changing those regions.
    Frame(o, {0, 0}, {1200, 750});
    o.SetIndexedColor(kBlack).SetCharCell(36, 45);
    o.SetCharAngle(1, 0).CharString({75, 600}, "Horizontal");
    o.SetIndexedColor(kBlue).SetCharAngle(0, 1).CharString({1050, 110}, "Up");
    o.SetIndexedColor(kRed).SetCharAngle(-1, 0).CharString({975, 225}, "Reversed");
    o.SetIndexedColor(kGreen).SetCharAngle(1, 1).SetCurrentPosition({110, 110}).CharStringAtCP("Slanted");
    o.SetIndexedColor(kBlack).SetCharAngle(1, 0).SetTextAlign(3, 3).SetCurrentPosition({600, 410});
    // The first string moves the current position to its end, where "On" then starts.
    o.CharStringMoveAtCP("Centred").CharStringMoveAtCP("On");
    return MetBuilder::Picture(o);
}

// Rows that read the same from either end, so that the picture does not
// depend on the order in which a reader lays out the rows.
std::vector<uint8_t> MirroredRows(size_t rowBytes, size_t height, uint8_t (*byteAt)(size_t x, size_t y)) {
    std::vector<uint8_t> rows;
    for (size_t y = 0; y < height; ++y) {
        // With 16 rows, row 15 repeats row 0 and row 8 repeats row 7, so byteAt is asked only for
        // y from 0 to 7.
        size_t band = y < height / 2 ? y : height - 1 - y;
        for (size_t x = 0; x < rowBytes; ++x) rows.push_back(byteAt(x, band));
    }
    return rows;
}

std::vector<uint8_t> Images() {
    // Palette: 0 white, 1 black, 2 red, 3 blue; the rest grey.
    std::vector<MetColor> palette(256, MetColor{0x80, 0x80, 0x80});
    palette[0] = {0xFF, 0xFF, 0xFF};
    palette[1] = {0x00, 0x00, 0x00};
    palette[2] = {0xE0, 0x10, 0x10};
    palette[3] = {0x10, 0x20, 0xE0};
    // 1 bit, 32 x 16: black stripes. 4 bits, 8 x 16: red and blue checks.
    // 8 bits, 8 x 16: black with a white band. 24 bits, 4 x 16: blue and red.
    auto stripes = [](size_t, size_t y) -> uint8_t { return y % 4 < 2 ? 0xFF : 0x00; };
    // Each byte holds two pixels: 0x32 is blue then red, 0x23 red then blue. Dividing y by 2 makes
    // the checks two rows high.
    auto checks = [](size_t x, size_t y) -> uint8_t { return (x + y / 2) % 2 ? 0x23 : 0x32; };
    auto band = [](size_t x, size_t) -> uint8_t { return x == 3 || x == 4 ? 0 : 1; };
    auto colours = [](size_t x, size_t y) -> uint8_t {
        static const uint8_t bgr[2][3] = {{0xE0, 0x20, 0x10}, {0x10, 0x10, 0xE0}};
        // x counts bytes, not pixels: x / 3 is the pixel and x % 3 its channel, blue first. Byte 4
        // is the green of pixel 1.
        return bgr[(x / 3 + y / 4) % 2][x % 3];
    };
    MetBuilder met;
    met.BeginDocument().BeginResourceGroup().BitmapPalette(0, palette).EndResourceGroup();
    // Bitblt names an image by the nibbles of its identifier: {0, 0, 0, 0x11} is "00000011".
    met.ImageObject("00000011", 1, 32, 16, MirroredRows(4, 16, stripes), 24);
    // The row length is width times bits over 8: 8 x 4 / 8 = 4 bytes here, 4 x 24 / 8 = 12 for the
    // last image.
    met.ImageObject("00000012", 4, 8, 16, MirroredRows(4, 16, checks));
    met.ImageObject("00000013", 8, 8, 16, MirroredRows(8, 16, band));
    met.ImageObject("00000014", 24, 4, 16, MirroredRows(12, 16, colours));
    GocaOrders o;
    Frame(o, {0, 0}, {1100, 500});
    // Each source rectangle spans its whole image and must follow the sizes given to ImageObject.
    const uint32_t sources[4][4] = {{0, 0, 32, 16}, {0, 0, 8, 16}, {0, 0, 8, 16}, {0, 0, 4, 16}};
    for (uint8_t i = 0; i < 4; ++i) {
        // The last byte runs from 0x11 to 0x14, matching the names of the four image objects
        // above.
        const uint8_t id[4] = {0, 0, 0, static_cast<uint8_t>(0x11 + i)};
        int32_t x = 50 + 200 * i;
        o.Bitblt(id, {x, 100}, {x + 160, 400}, sources[i]);
    }
    // An inline 8-bit image: a black frame around white.
    o.BeginImage({900, 100}, 8, 96, 96);
    for (size_t y = 0; y < 96; ++y) {
        // The first and last 16 rows are black throughout; the rows between get 16 black pixels at
        // either end, leaving a white square of 64 x 64.
        std::vector<uint8_t> row(96, y < 16 || y >= 80 ? 1 : 0);
        std::fill(row.begin(), row.begin() + 16, 1);
        std::fill(row.end() - 16, row.end(), 1);
        o.ImageData(row);
    }
    o.EndImage();
    // The descriptor's 2 must agree with the coordinate size the orders were written in.
    met.BeginGraphicsObject().GraphicsDataDescriptor(2).GraphicsData(o).EndGraphicsObject().EndDocument();
    return met.bytes();
}

}  // namespace

// The peer tests take entry 0 as the text and entry 1 as the images, so the order matters.
std::vector<MetFixture> TextAndImageFixtures() { return {{"text", Text()}, {"images", Images()}}; }

// Names must differ, because each becomes a file name in one scratch folder.
std::vector<MetFixture> ShapeFixtures() {
    return {
        {"lines", Lines(2)},
        {"lines4", Lines(4)},
        {"boxes", Boxes()},
        {"markers", Markers()},
        {"fillets", Fillets(), false},
        {"beziers", Beziers()},
        {"areas", Areas(2)},
        {"areas4", Areas(4)},
        {"paths", Paths()},
        {"arcs", Arcs(2)},
        {"arcs4", Arcs(4)},
        {"colortable", ColorTable()},
        {"clippedpage", ClippedPage()},
    };
}

std::vector<MetFixture> EmptyFixtures() {
    return {
        {"no_graphics", MetBuilder().BeginDocument().EndDocument().bytes()},
        {"no_orders", MetBuilder::Picture(GocaOrders())},
    };
}

// The peer test of kvrconv reads examples/sample.met from disk, so a change here reaches it only
// once that file is written anew.
std::vector<uint8_t> SampleMetafile() {
    GocaOrders o;
    o.Segment().SetIndexedColor(kBlue).BeginArea(0x40).Box(0x60, {0, 0}, {1000, 600}, 60, 60).EndArea();
    o.SetIndexedColor(kGreen).SetArcParams(1, 1, 0, 0).FullArc({250, 300}, 150);
    o.SetIndexedColor(kRed).BeginArea(0x40).Line({{550, 150}, {900, 150}, {725, 450}}).EndArea();
    o.SetIndexedColor(kBlack).Line({{50, 50}, {950, 50}}).Marker({{500, 520}});
    return MetBuilder::Picture(o);
}

}  // namespace kvr::testing
