/*
 * Builds named drawings in memory for the writer tests and hands them out as a list or by name.
 * MakeScenes pairs each name with a function that draws on a DrawModelBuilder; nothing is drawn
 * until a caller runs the scene's build, and each run gives a new model. AllScenes makes the list
 * once and BuildScene searches it. Patterns, bitmaps and text runs are laid out byte by byte, so
 * their sizes and offsets have to agree with the fields that describe them.
 */
#include "scenes.h"

#include <cmath>
#include <stdexcept>

#include "kvr/testing/byte_builder.h"
#include "kvr/testing/draw_model_builder.h"

namespace kvr::drawtest {

using kvr::testing::DrawModelBuilder;

// A packed DIB without a file header: 40 header bytes, two 4-byte colours and 8 rows, 80 bytes in
// all. Eight 1-bit pixels need one byte, but a DIB row is padded to four, hence the image size 32.
// Odd rows are all ones, even rows all zeros.
std::vector<uint8_t> MonochromePattern() {
    kvr::testing::LittleEndianBuilder b;
    b.U32(40).U32(8).U32(8).U16(1).U16(1).U32(0).U32(32).U32(0).U32(0).U32(0).U32(0);
    b.U32(0x00000000).U32(0x00FFFFFF);
    for (int row = 0; row < 8; ++row) b.U32(row % 2 ? 0x000000FF : 0);
    return b.Take();
}

// Lays out a whole bitmap file: 14 bytes of file header, 40 of info header, the colours, the rows.
// With 8 bits, 10 x 4 pixels, 256 colours and stride 12, the pixels start at 54 + 1024 = 1078 and
// the file has 1078 + 48 = 1126 bytes. The stride is used as given, so the caller must pad it to a
// multiple of four; a negative height would break the size.
std::vector<uint8_t> MakeDib(uint16_t bits, int32_t width, int32_t height, uint32_t colors, uint32_t stride,
                             uint32_t colorsUsed) {
    kvr::testing::LittleEndianBuilder b;
    const uint32_t offset = 54 + 4 * colors;
    const uint32_t image = stride * static_cast<uint32_t>(height);
    b.U16(0x4D42).U32(offset + image).U32(0).U32(offset);
    b.U32(40).S32(width).S32(height).U16(1).U16(bits).U32(0).U32(image).U32(0).U32(0).U32(colorsUsed).U32(0);
    // The channels get i, 2i and 3i, each cut to a byte: entry 100 holds 100, 200 and 300 - 256 =
    // 44, so swapped channels can be told apart.
    for (uint32_t i = 0; i < colors; ++i) b.U32((i & 0xFF) | ((2 * i & 0xFF) << 8) | ((3 * i & 0xFF) << 16));
    for (int32_t row = 0; row < height; ++row)
        for (uint32_t i = 0; i < stride; ++i) b.U8(static_cast<uint8_t>(row + 1));
    return b.Take();
}

namespace {

// A bitmap object of the given form over the box (0, 0)-(99, 49).
void AddBitmap(DrawModelBuilder& b, uint16_t bits, int16_t width, int16_t height, uint32_t colors, uint16_t stride) {
    b.Bitmap(MakeDib(bits, width, height, colors, stride), BoxF{0, 0, 99, 49});
    DrawObject& bitmap = b.Last();
    bitmap.extra().bitCount = bits;
    bitmap.extra().pixelWidth = width;
    bitmap.extra().pixelHeight = height;
    bitmap.extra().rowBytes = stride;
    bitmap.extra().sourceRect = BoxF{0, 0, static_cast<float>(width), static_cast<float>(height)};
    bitmap.extra().rasterOp = 0x00CC0020;
}

// A text-run block with one run whose stream holds a colour, one string
// and the end.
TextRuns OneStringRuns(const std::string& text) {
    TextRuns runs;
    // A 14-byte head and one run of 31 bytes, zero except for the fields set below. Stream numbers
    // count from 1, so the 1 at byte 23 of the run means streams[0].
    runs.block.assign(14 + 31, 0);
    runs.block[8] = 12;       // width
    runs.block[10] = 16;      // height
    runs.block[12] = 1;       // one run
    runs.block[14 + 23] = 1;  // its stream: streams[0]
    kvr::testing::LittleEndianBuilder stream;
    // The length counts the text alone and not the zero byte after it: for "DE" it is 2.
    stream.Bytes({6, 3, 0, 0x10, 0x20, 0x30, 4}).U16(0).Zeros(12).U16(static_cast<uint16_t>(text.size()));
    stream.Text(text).U8(0);
    runs.streams.push_back(stream.Take());
    return runs;
}

std::vector<Scene> MakeScenes() {
    std::vector<Scene> scenes;
    // The scene keeps its own copy of the drawing function, so build can run after MakeScenes has
    // returned, and as often as a test likes.
    auto add = [&](std::string name, std::function<void(DrawModelBuilder&)> draw, uint16_t units = 0) {
        scenes.push_back({name,
                          [draw] {
                              DrawModelBuilder builder;
                              draw(builder);
                              return builder.Build();
                          },
                          units});
    };

    // a y-up page (0, 100, 200, 0).
    add("y_up_page", [](DrawModelBuilder& b) {
        b.Page(0, 100, 200, 0).Rectangle(10, 10, 190, 90).Pen(0x000000FF, 2).Fill(FILL_SOLID, 0x0000FF00);
    });
    add(
        "units_600", [](DrawModelBuilder& b) { b.Page(0, 100, 200, 0).Line(0, 0, 200, 100); }, 600);
    add("wide_page", [](DrawModelBuilder& b) { b.Page(0, 2000, 3000, 0).Line(0, 0, 3000, 2000); });
    // 40000 is above 32767, the largest signed 16-bit coordinate, so the page's right edge cannot
    // be stored as it is.
    add("right_40000", [](DrawModelBuilder& b) {
        b.Page(0, 10000, 40000, 0).Line(0, 0, 40000, 10000).Rectangle(1000, 1000, 39000, 9000);
    });
    // A width of 70000 is more than the 65536 values of a 16-bit coordinate, so moving the origin
    // is not enough to make this page fit.
    add("left_minus_70000", [](DrawModelBuilder& b) {
        b.Page(-70000, 1000, 0, 0).Line(-70000, 0, 0, 1000).Rectangle(-69000, 900, -1000, 100);
    });
    add("full_16_bit_page",
        [](DrawModelBuilder& b) { b.Page(-32768, 32767, 32767, -32768).Line(-32768, -32768, 32767, 32767); });
    // A line whose end lands at 70000 after the transforms: clamped, not wrapped.
    add("clamped_coordinates",
        [](DrawModelBuilder& b) { b.Page(0, 1000, 1000, 0).Line(0, 0, 70000, 500).Line(-70000, 10, 500, -90000); });
    // four objects, one a Composite with two members: 6 counted.
    add("six_objects", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .Line(0, 0, 100, 100)
            .Composite([](DrawModelBuilder& g) {
                g.Rectangle(0, 0, 10, 10).Fill(FILL_SOLID, 0xFF);
                g.Ellipse(20, 20, 40, 30);
            })
            .Origin(10, 10)
            .Polyline({{0, 0}, {50, 50}, {100, 0}})
            .Polygon({{0, 0}, {50, 80}, {100, 0}})
            .Fill(FILL_HATCHED + 3, 0x00808080);
    });
    // the same pen twice, then another pen.
    add("same_pen_twice", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .Line(0, 0, 100, 0)
            .Pen(0x00112233, 3, PEN_DASH)
            .Line(0, 10, 100, 10)
            .Pen(0x00112233, 3, PEN_DASH)
            .Line(0, 20, 100, 20)
            .Pen(0x00445566, 1, PEN_SOLID);
    });
    // The second rectangle repeats the first one's fill, so its brush can come from the cache. The
    // numbers added to FILL_HATCHED and FILL_SHADED are the hatch and the shade. The last
    // rectangle has colours with top bytes 1 and 2, which the emitters write as 0.
    add("brushes", [](DrawModelBuilder& b) {
        b.Page(0, 100, 300, 0)
            .Rectangle(0, 0, 40, 40)
            .Fill(FILL_SOLID, 0x000000FF)
            .Rectangle(50, 0, 90, 40)
            .Fill(FILL_SOLID, 0x000000FF)
            .Rectangle(100, 0, 140, 40)
            .Fill(FILL_HATCHED + 3, 0x00FF0000)
            .Rectangle(150, 0, 190, 40)
            .Fill(FILL_SHADED + 8, 0)
            .Rectangle(200, 0, 240, 40)
            .Fill(FILL_HOLLOW, 0)
            .Rectangle(250, 0, 290, 40)
            .Pen(0x01000005, 1)
            .Fill(FILL_SOLID, 0x02000007);
    });
    // exact records of the axis-aligned shapes.
    add("exact_shapes", [](DrawModelBuilder& b) {
        // Arc and ClockwiseArc get the same box and points, so a difference between their records
        // comes from the kind of object alone.
        b.Page(0, 200, 300, 0)
            .Arc({0, 0, 100, 100}, {100, 50}, {50, 0})
            .ClockwiseArc({0, 0, 100, 100}, {100, 50}, {50, 0})
            .Pie({100, 0, 200, 100}, {200, 50}, {150, 0})
            .Fill(FILL_SOLID, 0xFF)
            .Chord({200, 0, 300, 100}, {300, 50}, {250, 0})
            .Fill(FILL_SOLID, 0xFF00)
            .Rectangle(0, 100, 50, 150)
            .RoundRect(60, 100, 110, 150, 5)
            .Ellipse(120, 100, 200, 150)
            .Rotation(900)
            .Polyline({{0, 190}, {100, 190}, {100, 160}})
            .Polygon({{200, 160}, {300, 160}, {250, 199}})
            .Fill(FILL_SOLID, 0xFF0000);
    });
    // a Rectangle (0.7, 0.2)-(10.9, 5.5) rotated by 150.
    add("rotated_rectangle",
        [](DrawModelBuilder& b) { b.Page(-5, 20, 20, -5).Rectangle(0.7f, 0.2f, 10.9f, 5.5f).Rotation(150); });
    // The points at x = 101 lie just outside their box. In a GDI arc such a point only gives a
    // direction from the centre and need not be on the curve.
    add("rotated_shapes", [](DrawModelBuilder& b) {
        b.Page(0, 300, 300, 0)
            .Ellipse(0, 0, 100, 50)
            .Rotation(300, 50, 25)
            .Origin(10, 10)
            .Fill(FILL_SOLID, 0xFF)
            .Arc({0, 0, 100, 100}, {101, 50}, {50, 0})
            .Rotation(450, 50, 50)
            .Origin(100, 100)
            .ClockwiseArc({0, 0, 100, 100}, {101, 50}, {50, 0})
            .Rotation(450, 50, 50)
            .Origin(100, 180)
            .Pie({0, 0, 100, 100}, {101, 50}, {50, 0})
            .Rotation(300, 50, 50)
            .Origin(180, 0)
            .Fill(FILL_SOLID, 0xFF00)
            .Chord({0, 0, 100, 100}, {101, 50}, {50, 0})
            .Rotation(300, 50, 50)
            .Origin(180, 150)
            .RoundRect(0, 0, 60, 30, 4)
            .Rotation(200)
            .Origin(20, 200);
    });
    // A Bezier takes 1 + 3n points: four make one segment, seven make two that share the fourth
    // point.
    add("curves", [](DrawModelBuilder& b) {
        b.Page(0, 100, 200, 0)
            .Parabola({0, 0}, {5, 5}, {10, 10})
            .Parabola({0, 0}, {10, 20}, {0, 40}, true)
            .Origin(20, 0)
            .Fill(FILL_SOLID, 0xFF)
            .Bezier({{0, 0}, {10, 0}, {10, 10}, {0, 10}})
            .Origin(50, 50)
            .Bezier({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {-50, 50}, {0, 0}, {40, 10}}, true)
            .Origin(60, 0)
            .Spline({{0, 0}, {10, 10}, {20, 0}})
            .Origin(150, 10)
            .Spline({{0, 0}, {10, 10}, {20, 0}}, true)
            .Origin(150, 40);
    });
    // a Closed_path of three rings.
    add("three_ring_closed_path", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .ClosedPath([](DrawModelBuilder& p) {
                p.Rectangle(0, 0, 100, 100);
                p.Polygon({{10, 10}, {40, 10}, {40, 40}});
                p.Ellipse(50, 50, 90, 90);
            })
            .Pen(0x00FF0000, 1)
            .Fill(FILL_SOLID, 0x0000FFFF);
    });
    // The members run end to end from (0, 0) to (0, 100), but none draws the edge back to (0, 0).
    add("one_ring_closed_path", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .ClosedPath([](DrawModelBuilder& p) {
                p.Line(0, 0, 100, 0);
                p.Line(100, 0, 100, 100);
                p.Polyline({{100, 100}, {0, 100}});
            })
            .Fill(FILL_SOLID, 0xFF);
    });
    // The first two members meet at (50, 0) and can form one line. The polygon starts at (0, 60),
    // away from the polyline's end at (100, 50), so the path has a break there.
    add("open_path", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .OpenPath([](DrawModelBuilder& p) {
                p.Line(0, 0, 50, 0);
                p.Polyline({{50, 0}, {50, 50}, {100, 50}});
                p.Polygon({{0, 60}, {20, 60}, {20, 80}});
                p.Arc({0, 0, 100, 100}, {101, 50}, {50, 0});
            })
            .Pen(0x000000FF, 2);
    });
    // Each Composite bridges its neighbours: the lines inside the first lead from (10, 0) to (20,
    // 10), where the next member starts, and the one inside the second from (90, 50) to (90, 90).
    // Passing over a Composite would leave a gap in the path.
    add("composite_in_paths", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .OpenPath([](DrawModelBuilder& p) {
                p.Line(0, 0, 10, 0);
                p.Composite([](DrawModelBuilder& g) {
                    g.Line(10, 0, 10, 10);
                    g.Line(10, 10, 20, 10);
                });
                p.Line(20, 10, 30, 30);
            })
            .ClosedPath([](DrawModelBuilder& p) {
                p.Line(50, 50, 90, 50);
                p.Composite([](DrawModelBuilder& g) { g.Line(90, 50, 90, 90); });
                p.Line(90, 90, 50, 50);
            })
            .Fill(FILL_SOLID, 0xFF);
    });
    add("clip_tiled_paths", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .ClipPath([](DrawModelBuilder& p) {
                p.Rectangle(0, 0, 10, 10).Fill(FILL_SOLID, 0xFF);
                p.Line(0, 0, 10, 10);
            })
            .TiledPath([](DrawModelBuilder& p) { p.Ellipse(20, 20, 40, 40); });
    });
    add("region_rop_clip", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0)
            .PaintRgn({10, 0, 5, 7, 9, 0x7FFF, 11, 2, 3})
            .Fill(FILL_SOLID, 0xFF)
            .SetROP2(7)
            .Composite([](DrawModelBuilder& g) { g.Clip(1, 2, 30, 40); })
            .Origin(50, 50)
            .SetROP2(13);
    });
    // The members have transforms of their own inside a group that is scaled by 2 in x and 3 in y.
    // With unequal factors, rotating before scaling gives another shape than scaling before
    // rotating, so the order matters.
    add("transforms", [](DrawModelBuilder& b) {
        b.Page(0, 400, 400, 0)
            .Composite([](DrawModelBuilder& g) {
                g.Line(0, 0, 10, 0).Origin(5, 5);
                g.Rectangle(0, 0, 10, 10).Rotation(900, 5, 5);
            })
            .Origin(100, 200)
            .Scale(2, 3)
            .Composite([](DrawModelBuilder& g) {
                g.Polyline({{0, 0}, {50, 0}, {50, 50}});
            })
            .Rotation(300, 0, 0)
            .Origin(200, 100);
    });
    // Both pattern rectangles have the same bytes and colour, yet SelectObjectBrush makes the
    // pattern brush again for the second.
    add("pattern_fill", [](DrawModelBuilder& b) {
        std::vector<uint8_t> pattern = MonochromePattern();
        b.Page(0, 100, 100, 0)
            .Rectangle(0, 0, 40, 40)
            .Pattern(pattern, 0x00FFFFFF)
            .Rectangle(50, 0, 90, 40)
            .Pattern(pattern, 0x00FFFFFF)
            .Rectangle(0, 50, 40, 90)
            .Fill(FILL_SOLID, 0xFF);
    });
    // Composites nested 100,000 deep around one line: nothing in the writer
    // or the model recurses per level.
    add("deep_nesting", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0).Line(0, 0, 100, 100).Object(KIND_COMPOSITE);
        // The levels are linked by hand because the builder's Composite takes a callback and would
        // nest a call for each one. The pointer walks down nodes that their parents own.
        DrawObject* group = &b.Last();
        for (int depth = 0; depth < 100000; ++depth) {
            group->firstChild = std::make_unique<DrawObject>(KIND_COMPOSITE);
            group = group->firstChild.get();
        }
        group->firstChild = std::make_unique<DrawObject>(KIND_LINE);
        group->firstChild->endX = 50;
        group->firstChild->endY = 60;
    });
    // 70000 points are more than one polyline record can count, so EmitPolyline needs two. With x
    // up to 999 and y up to 69 all points stay on the page.
    add("long_polyline", [](DrawModelBuilder& b) {
        PointList points;
        for (int i = 0; i < 70000; ++i) points.push_back({static_cast<float>(i % 1000), static_cast<float>(i / 1000)});
        b.Page(0, 100, 1000, 0).Polyline(std::move(points));
    });
    // One object of each kind that carries text or data: a Label, a
    // comment, a monochrome 8 x 8 bitmap, and a Text object of one run with
    // one string, then a line.
    add("text_images_comments", [](DrawModelBuilder& b) {
        b.Page(0, 100, 100, 0).Label("ABC", 10, 10).Comment({1, 2, 3});
        AddBitmap(b, 1, 8, 8, 2, 4);
        b.Object(KIND_TEXT);
        DrawObject& text = b.Last();
        text.originX = 20;
        text.originY = 60;
        text.extra().runs = OneStringRuns("DE");
        b.Line(0, 0, 100, 100);
    });
    // Bitmaps of 8, 24, 1 and 4 bits; the 8-bit one 10 x 4 with 256 colours.
    add("bitmap_8bit", [](DrawModelBuilder& b) { AddBitmap(b.Page(0, 100, 200, 0), 8, 10, 4, 256, 12); });
    // The last argument is the row size padded to four bytes: 5 pixels of 3 bytes are 15, so 16;
    // 20 pixels of 1 bit need 3 bytes, so 4; 3 pixels of 4 bits need 2, so 4. The one before it is
    // the colour count, 2 to the power of the bits, and 0 for 24 bits, which have no table.
    add("bitmap_24bit", [](DrawModelBuilder& b) { AddBitmap(b.Page(0, 100, 200, 0), 24, 5, 2, 0, 16); });
    add("bitmap_1bit", [](DrawModelBuilder& b) { AddBitmap(b.Page(0, 100, 200, 0), 1, 20, 2, 2, 4); });
    add("bitmap_4bit", [](DrawModelBuilder& b) { AddBitmap(b.Page(0, 100, 200, 0), 4, 3, 2, 16, 4); });
    return scenes;
}

}  // namespace

// The list is made at the first call and lives until the program ends, so references to its scenes
// stay valid.
const std::vector<Scene>& AllScenes() {
    static const std::vector<Scene> scenes = MakeScenes();
    return scenes;
}

// The first scene with the name wins, so a second one of the same name would not be reached. An
// unknown name throws instead of returning null, which makes a misspelt name fail at once.
std::unique_ptr<DrawModel> BuildScene(const std::string& name) {
    for (const Scene& scene : AllScenes()) {
        if (scene.name == name) return scene.build();
    }
    throw std::invalid_argument("no scene " + name);
}

}  // namespace kvr::drawtest
