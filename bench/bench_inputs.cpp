/*
 * Builds synthetic drawings in memory for several vector formats, as HP-GL or PostScript text or
 * through the test builders. Positions come from the loop index times a constant, modulo a range,
 * or from a number generator with a fixed seed, so a repeated call gives the same bytes. Size is
 * reached in two ways: some functions append until the buffer is long enough, while those that
 * take a record count go through AtLeast, which picks the count. GenerateInput maps a format name
 * and a kind to one of these functions; working state is local to each call.
 */
#include "bench_inputs.h"

#include <algorithm>
#include <string>
#include <utility>

#include "kvr/testing/drw_builder.h"
#include "kvr/testing/met_builder.h"
#include "kvr/testing/pict_builder.h"
#include "kvr/testing/pif_builder.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "kvr/testing/wpg_builder.h"
#include "met_picture.h"

namespace kvr::bench {

using kvr::testing::GocaOrders;
using kvr::testing::WpgBuilder;

// The size is tested only before a step, so the text ends at or a little past target and its last
// group of instructions is whole. Positions stay below 15000 by 10000, which leaves room for the
// offsets added to x and y inside the 16000 by 11000 scaling area.
std::string GeneratePlot(size_t target) {
    std::string plot = "IN;IP0,0,16000,11000;SC0,16000,0,11000;SI0.2,0.3;";
    plot.reserve(target + 256);
    for (uint64_t i = 0; plot.size() < target; ++i) {
        const uint64_t x = (i * 37) % 15000, y = (i * 53) % 10000;
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        switch (i % 10) {
            // Pen changes fall on every tenth step, so i / 10 counts them and the pens run 1 to 8
            // in turn: i = 70 gives SP8 and i = 80 gives SP1 again.
            case 0: plot += "SP" + std::to_string(1 + (i / 10) % 8) + ";"; break;
            case 1:
            case 2:
            case 3:
            case 4:
                plot += "PU" + at + ";PD" + std::to_string(x + 100) + "," + std::to_string(y) + "," +
                        std::to_string(x + 100) + "," + std::to_string(y + 80) + "," + at + ";";
                break;
            case 5: plot += "PU" + at + ";CI" + std::to_string(20 + i % 200) + ";"; break;
            case 6: plot += "FT1;PU" + at + ";RR150,90;"; break;
            // LB takes what follows as label text up to the ETX character; without the \x03 the
            // next instructions would be drawn as text.
            case 7: plot += "PU" + at + ";LBlabel " + std::to_string(i) + "\x03"; break;
            case 8: plot += "PU" + at + ";AA" + std::to_string(x + 50) + "," + std::to_string(y) + ",120;"; break;
            default:
                plot += "PM0;PU" + at + ";PD" + std::to_string(x + 60) + "," + std::to_string(y) + ";PD" +
                        std::to_string(x + 30) + "," + std::to_string(y + 50) + ";PD" + at + ";PM2;FP;EP;";
                break;
        }
    }
    return plot;
}

namespace {

// Works on integers only and keeps the last digit of tenth, so the result has exactly one decimal:
// Number(37, 24) gives 37.4.
std::string Number(uint64_t whole, uint64_t tenth) { return std::to_string(whole) + "." + std::to_string(tenth % 10); }

}  // namespace

EpsDrawing GenerateEpsDrawing(size_t target) {
    std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
    eps.reserve(target + 256);
    int64_t paths = 0;
    // Each pass paints three paths, one fill and two strokes, hence the step of 3. A painting
    // operator added to the body must change the step too.
    for (uint64_t i = 0; eps.size() < target; ++i, paths += 3) {
        // x is at most 579 and y at most 759, so the farthest corners, x + 20 and y + 25, reach
        // 599 and 784 and stay inside the 612 by 792 bounding box.
        const uint64_t x = (i * 37) % 580, y = (i * 53) % 760;
        const std::string x0 = Number(x, i), y0 = Number(y, i / 3);
        // The whole part is 0 in both computed components, so red and blue run from 0.0 to 0.9,
        // within the 0 to 1 that setrgbcolor takes.
        eps += Number(i % 10 / 10, i) + " 0.5 " + Number(0, i / 7) + " setrgbcolor\n";
        eps += "newpath " + x0 + " " + y0 + " moveto " + std::to_string(x + 20) + " " + y0 + " lineto " +
               std::to_string(x + 20) + " " + std::to_string(y + 15) + " lineto closepath fill\n";
        eps += std::to_string(i % 3 + 1) + " setlinewidth newpath " + x0 + " " + y0 + " moveto " +
               std::to_string(x + 5) + " " + std::to_string(y + 25) + " " + std::to_string(x + 15) + " " +
               std::to_string(y + 25) + " " + std::to_string(x + 20) + " " + y0 + " curveto stroke\n";
        eps += "newpath " + std::to_string(x + 10) + " " + std::to_string(y + 10) + " 6 0 270 arc stroke\n";
    }
    eps += "showpage\n";
    return {{eps.begin(), eps.end()}, paths};
}

std::vector<uint8_t> GenerateWpgDrawing(int64_t n) {
    WpgBuilder b(19400, 19300);
    b.ColorMap(0, {{0, 0, 0}, {255, 0, 0}, {0, 160, 0}, {0, 0, 255}});
    b.TextAttributes({60, 120, kvr::wpg::WPG_FONT_HELVETICA, 0, 0, 1, 0});
    for (int64_t i = 0; i < n; ++i) {
        // The largest sums formed below, 18999 + 300 across and 18999 + 200 down, fit both int16_t
        // and the 19400 by 19300 given to the builder.
        const int16_t x = static_cast<int16_t>((i * 37) % 19000), y = static_cast<int16_t>((i * 91) % 19000);
        switch (i % 10) {
            // This case sees only multiples of 10, for which i % 4 would give just 0 and 2; i / 10
            // % 4 goes through all of 0 to 3.
            case 0: b.LineAttributes(1, static_cast<uint8_t>(i / 10 % 4), static_cast<uint16_t>(1 + i % 30)); break;
            case 1: b.FillAttributes(static_cast<uint8_t>(i / 10 % 27), static_cast<uint8_t>(i / 10 % 4)); break;
            case 2: b.Line(x, y, static_cast<int16_t>(x + 300), static_cast<int16_t>(y + 200)); break;
            case 3: b.Polyline({{x, y}, {static_cast<int16_t>(x + 100), y}, {x, static_cast<int16_t>(y + 100)}}); break;
            case 4:
                b.Polygon({{x, y},
                           {static_cast<int16_t>(x + 200), y},
                           {static_cast<int16_t>(x + 100), static_cast<int16_t>(y + 150)}});
                break;
            case 5: b.Rectangle(x, y, 300, 200); break;
            case 6: b.Ellipse({x, y, 200, 150, 0, 0, 360, 0}); break;
            case 7: b.Ellipse({x, y, 200, 150, 0, 30, 120, static_cast<uint16_t>(i / 10 % 3)}); break;
            default: b.Text(x, y, "text " + std::to_string(i)); break;
        }
    }
    return b.End().Take();
}

// Segments of at most this many body bytes (a body's length is 16 bits).
constexpr size_t kSegmentBytes = 60000;

// Lines, boxes, areas, arcs and strings in turn, over a 2000-unit square.
std::vector<uint8_t> GeneratePif(int64_t orders) {
    kvr::testing::PifBuilder stream;
    GocaOrders segment = kvr::testing::PifOrders();
    segment.SetArcParams(20, 20, 0, 0);
    for (int64_t i = 0; i < orders; ++i) {
        const int32_t x = static_cast<int32_t>(i * 37 % 2000), y = static_cast<int32_t>(i * 91 % 2000);
        switch (i % 8) {
            // i is a multiple of 8 here and 8 shares no factor with 15, so the values 1 to 15 all
            // occur: i = 0, 8, 16 give 1, 9, 2.
            case 0: segment.SetColor(static_cast<uint8_t>(1 + i % 15)); break;
            case 1: segment.Line({{x, y}, {x + 30, y + 10}, {x + 10, y + 40}}); break;
            case 2: segment.Box(0x40, {x, y}, {x + 25, y + 15}, 4, 4); break;
            case 3: segment.BeginArea(0x40); break;
            case 4: segment.Line({{x, y}, {x + 20, y}, {x + 10, y + 20}, {x, y}}); break;
            case 5: segment.EndArea(); break;
            case 6: segment.FullArc({x, y}, 1); break;
            default: segment.CharString({x, y}, "\xC1\xC2\xC3\xC4"); break;
        }
        // Tested after an order is added, so a segment may pass kSegmentBytes by one order; the
        // gap up to 65535 absorbs that.
        if (segment.bytes().size() > kSegmentBytes) {
            stream.Segment(segment);
            segment = kvr::testing::PifOrders();
        }
    }
    // Orders gathered since the last flush are still only in segment, so it must be written before
    // the end of file.
    stream.Segment(segment).EndOfFile();
    return stream.bytes();
}

using kvr::drw::DrwKind;
using kvr::drw::DrwPoint;

std::vector<uint8_t> GeneratedDrawing(size_t bytes) {
    kvr::testing::DrwBuilder drawing;
    drawing.Header();
    uint32_t seed = 1;
    // A linear congruential generator whose uint32_t product wraps modulo 2^32 by design. Its low
    // bits repeat after short periods, so callers shift the high bits down.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int block = 0; drawing.bytes().size() < bytes; ++block) {
        // Blocks fill a grid of 50 by 50 cells, 200 units apart, row by row, and start over after
        // 2,500: block 51 lies at (200, 200).
        const int16_t x = static_cast<int16_t>(block % 50 * 200), y = static_cast<int16_t>(block / 50 % 50 * 200);
        // The 3 matches the rectangle, ellipse and line chained after it, all of which lie inside
        // the group's 150-unit box; change them together.
        drawing.Group(DrwKind::Composite, 3, {x, y, static_cast<int16_t>(x + 150), static_cast<int16_t>(y + 150)})
            .Rectangle({x, y, static_cast<int16_t>(x + 50), static_cast<int16_t>(y + 50)}, 0xFF)
            .Ellipse({x, y, static_cast<int16_t>(x + 100), static_cast<int16_t>(y + 80)}, 0xFF00)
            .Line({x, y}, {static_cast<int16_t>(x + 150), static_cast<int16_t>(y + 150)});
        std::vector<DrwPoint> points(2000);
        // The shift by 20 leaves 12 bits, so coordinates run from 0 to 4095 and fit int16_t.
        // Braced initializers are evaluated left to right, which fixes which draw becomes the
        // first coordinate.
        for (DrwPoint& p : points) p = {static_cast<int16_t>(next() >> 20), static_cast<int16_t>(next() >> 20)};
        drawing.Poly(DrwKind::OpenPolygon, points);
        kvr::testing::DrwBitmapSpec bitmap;
        bitmap.box = {x, y, static_cast<int16_t>(x + 200), static_cast<int16_t>(y + 100)};
        bitmap.width = 200;
        bitmap.height = 100;
        // 100 rows do not divide evenly by 40, so the bands hold 40, 40 and 20 rows and a short
        // last band is exercised.
        bitmap.rowsPerBand = 40;
        bitmap.rows.resize(100, std::vector<uint8_t>(200));
        for (auto& row : bitmap.rows)
            for (uint8_t& b : row) b = static_cast<uint8_t>(next() >> 24);
        drawing.Bitmap(bitmap);
    }
    return drawing.End().bytes();
}

namespace {

using Bytes = std::vector<uint8_t>;

// A generator of n records grown until it makes at least `bytes` bytes:
// first guessed from a small sample, then grown by an eighth if short.
template <typename Make>
Bytes AtLeast(uint64_t bytes, Make make) {
    constexpr int64_t kSample = 2000;
    // At least 1, so that an empty sample cannot cause a division by zero below.
    const uint64_t sample = std::max<uint64_t>(make(kSample).size(), 1);
    // Multiplied as double, since the integer product could overflow for a huge size. If 2,000
    // records make 40,000 bytes, a request for 1,000,000 starts at n = 50,001.
    auto n = static_cast<int64_t>(static_cast<double>(bytes) * kSample / static_cast<double>(sample)) + 1;
    for (;;) {
        Bytes made = make(n);
        if (made.size() >= bytes) return made;
        // Fixed headers in the sample can make the guess too low. The + 1 keeps n growing even
        // below 8; 50,001 becomes 56,252. The loop ends only if make yields more bytes for a
        // larger n.
        n += n / 8 + 1;
    }
}

Bytes FromText(const std::string& text) { return {text.begin(), text.end()}; }

// Needs a non-negative i and a range of at most 32768 for the result to fit: Coord(1000, 37,
// 16000) is 37000 % 16000 = 5000.
int16_t Coord(int64_t i, int64_t step, int64_t range) { return static_cast<int16_t>(i * step % range); }

// With the record size known, the count is set in advance: 25 bytes asked for give 3 LineTo
// records, 30 bytes. Parameters go in as y, then x, the order in which metafile records store
// them.
Bytes SmallWmf(uint64_t bytes) {
    kvr::testing::WmfBuilder wmf;
    wmf.Placeable(0, 0, 16000, 11000, 1440);
    wmf.Record("MoveTo", {0, 0});
    // A LineTo record is ten bytes.
    for (uint64_t i = 0; i < bytes / 10 + 1; ++i) wmf.Record("LineTo", {Coord(i, 53, 11000), Coord(i, 37, 16000)});
    return wmf.Finish();
}

Bytes SmallPif(uint64_t bytes) {
    kvr::testing::PifBuilder stream;
    GocaOrders segment = kvr::testing::PifOrders();
    // The pending segment is counted along with the stream, because its orders reach the stream
    // only at a flush.
    for (int64_t i = 0; stream.bytes().size() + segment.bytes().size() < bytes; ++i) {
        const int32_t x = Coord(i, 37, 2000), y = Coord(i, 91, 2000);
        segment.Line({{x, y}, {x + 30, y + 10}});
        if (segment.bytes().size() > kSegmentBytes) {
            stream.Segment(segment);
            segment = kvr::testing::PifOrders();
        }
    }
    return stream.Segment(segment).EndOfFile().bytes();
}

Bytes SmallPlot(uint64_t bytes) {
    std::string plot = "IN;SP1;PU0,0;";
    plot.reserve(bytes + 32);
    for (uint64_t i = 0; plot.size() < bytes; ++i) {
        // The pen is never lifted between points, so the whole plot is one connected line.
        plot += "PD" + std::to_string(i * 37 % 15000) + "," + std::to_string(i * 53 % 10000) + ";";
    }
    return FromText(plot + "PU;SP0;");
}

Bytes SmallEps(uint64_t bytes) {
    std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
    eps.reserve(bytes + 64);
    for (uint64_t i = 0; eps.size() < bytes; ++i) {
        // No newpath is needed in the lines built from these, because stroke clears the current
        // path. The end points reach at most 609 and 784, inside the bounding box.
        const uint64_t x = i * 37 % 600, y = i * 53 % 780;
        eps += std::to_string(x) + " " + std::to_string(y) + " moveto " + std::to_string(x + 10) + " " +
               std::to_string(y + 5) + " lineto stroke\n";
    }
    return FromText(eps + "showpage\n");
}

Bytes SmallWpg(int64_t n) {
    WpgBuilder b(19400, 19300);
    for (int64_t i = 0; i < n; ++i) {
        const int16_t x = Coord(i, 37, 19000), y = Coord(i, 91, 19000);
        b.Line(x, y, static_cast<int16_t>(x + 300), static_cast<int16_t>(y + 200));
    }
    return b.End().Take();
}

Bytes SmallDrw(int64_t n) {
    kvr::testing::DrwBuilder drawing;
    drawing.Header();
    for (int64_t i = 0; i < n; ++i) {
        const int16_t x = Coord(i, 37, 9000), y = Coord(i, 91, 9000);
        drawing.Line({x, y}, {static_cast<int16_t>(x + 150), static_cast<int16_t>(y + 150)});
    }
    return drawing.End().bytes();
}

// PICT of version 2 on a 16-bit frame: Line opcodes alone, or colours,
// lines, framed and painted rectangles and ovals, polygons and texts.
Bytes Pict(int64_t n, InputKind kind) {
    kvr::testing::PictBuilder pict(2, {0, 0, 10000, 15000});
    for (int64_t i = 0; i < n; ++i) {
        const int16_t h = Coord(i, 37, 14000), v = Coord(i, 53, 9000);
        // Takes and returns the vertical value first, as the builder calls below do with v and h.
        const auto at = [&](int dv, int dh) {
            return std::pair<int16_t, int16_t>{static_cast<int16_t>(v + dv), static_cast<int16_t>(h + dh)};
        };
        const kvr::testing::PictRect box{v, h, static_cast<int16_t>(v + 200), static_cast<int16_t>(h + 300)};
        // SMALL always selects case 1, so that kind holds nothing but lines; MIXED goes through
        // the eight cases in turn.
        switch (kind == InputKind::SMALL ? 1 : i % 8) {
            case 0:
                // The casts wrap modulo 65536 to spread the values: i = 16 gives 65584, stored as
                // 48.
                pict.Op(0x001A).U16(static_cast<uint16_t>(i * 4099)).U16(static_cast<uint16_t>(i * 577)).U16(0x8000);
                break;
            case 1:
            case 2: pict.Line(v, h, static_cast<int16_t>(v + 100), static_cast<int16_t>(h + 150)); break;
            case 3: pict.RectOp(0x0030, box); break;
            case 4: pict.RectOp(0x0031, box); break;
            case 5: pict.RectOp(0x0050, box); break;
            // The first point is repeated at the end to close the triangle.
            case 6: pict.Polygon(0x0070, {at(0, 0), at(0, 200), at(150, 100), at(0, 0)}); break;
            default: pict.LongText(v, h, "text " + std::to_string(i)); break;
        }
    }
    return pict.Op(0x00FF).Finish();
}

}  // namespace

// Names are compared exactly, in lower case.
std::optional<std::vector<uint8_t>> GenerateInput(std::string_view format, InputKind kind, uint64_t bytes) {
    const bool small = kind == InputKind::SMALL;
    if (format == "wmf") return small ? SmallWmf(bytes) : kvr::testing::GeneratedMetafileOfSize(bytes);
    if (format == "met") return GenerateMetafileOfSize(bytes, small).bytes;
    if (format == "pif") return small ? SmallPif(bytes) : AtLeast(bytes, GeneratePif);
    if (format == "hpgl") return small ? SmallPlot(bytes) : FromText(GeneratePlot(bytes));
    if (format == "eps") return small ? SmallEps(bytes) : GenerateEpsDrawing(bytes).bytes;
    // Both functions must keep the same signature, or the conditional has no common type to hand
    // to AtLeast.
    if (format == "wpg") return AtLeast(bytes, small ? SmallWpg : GenerateWpgDrawing);
    if (format == "drw") return small ? AtLeast(bytes, SmallDrw) : GeneratedDrawing(bytes);
    // AtLeast passes only a count, so the lambda carries kind along.
    if (format == "pict") return AtLeast(bytes, [kind](int64_t n) { return Pict(n, kind); });
    return std::nullopt;
}

}  // namespace kvr::bench
