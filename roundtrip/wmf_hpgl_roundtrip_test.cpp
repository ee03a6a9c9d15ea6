// Windows metafiles written by real programs through the HP-GL export and
// back through the HP-GL import. The plot's user scaling takes the source's
// coordinates onto the paper, and the import keeps plotter units: every
// point list of the source comes back in those units within a plotter unit,
// drawn with its colour quantised to the eight pens and its pen's width
// within the millimetre rounding of PW, and every label comes back at its
// anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "kvr/shapes2/metafile_reader.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"

namespace kvr::testing {
namespace {

using shapes2::ShapeObject;

// The IP and SC values of a plot.
struct UserScaling {
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // A source point in plotter units (y up).
    double X(double x) const { return p1x + (x - x0) * (p2x - p1x) / (x1 - x0); }
    double Y(double y) const { return p1y + (y - y0) * (p2y - p1y) / (y1 - y0); }
};

std::optional<UserScaling> ScalingOf(const std::string& plot) {
    UserScaling s;
    const size_t ip = plot.find("IP");
    const size_t sc = plot.find("SC");
    if (ip == std::string::npos || sc == std::string::npos) return std::nullopt;
    if (std::sscanf(plot.c_str() + ip, "IP%lf,%lf,%lf,%lf;", &s.p1x, &s.p1y, &s.p2x, &s.p2y) != 4) return std::nullopt;
    if (std::sscanf(plot.c_str() + sc, "SC%lf,%lf,%lf,%lf;", &s.x0, &s.x1, &s.y0, &s.y1) != 4) return std::nullopt;
    return s;
}

// Each channel 255 above 126, else 0: the colours of the eight pens.
uint32_t Quantised(uint32_t color) {
    uint32_t q = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        if (((color >> shift) & 0xFF) > 126) q |= 0xFFu << shift;
    }
    return q;
}

// What a drawn object shows: its points (a line's two), its colour and, for
// a label, its text.
struct Drawn {
    uint8_t kind = 0;
    std::vector<Point16> points;
    uint32_t color = 0;
    std::string text;
    int16_t penWidth = -1;  // -1: drawn without a pen (a fill, or a label)
};

// A point list without repeats of a point just drawn: the plot's polygon
// mode puts the pen down at the first point once more.
std::vector<Point16> WithoutRepeats(const std::vector<Point16>& points) {
    std::vector<Point16> kept;
    for (const Point16& p : points) {
        if (kept.empty() || !(kept.back() == p)) kept.push_back(p);
    }
    return kept;
}

// Where a label is anchored: in the source, the corner of its box the plot
// puts the pen at (the fixtures' labels are aligned left); in the metafile
// the import writes, the baseline at the pen: the text's reference point is
// the top of the font's cell, 1.26 capital heights above it, the cell 1.6
// capital heights high.
enum class LabelAnchor { BOX_CORNER, PEN_ABOVE_TEXT };

std::vector<Drawn> DrawnObjects(const std::string& path, LabelAnchor anchor) {
    std::unique_ptr<ShapeObject> first;
    EXPECT_EQ(shapes2::LoadShapeList(path.c_str(), first, nullptr, shapes2::kHpglReaderPolicy), STATUS_OK) << path;
    std::vector<Drawn> drawn;
    for (const ShapeObject* o = first.get(); o; o = o->next.get()) {
        if (o->kind == KIND_POLYGON || o->kind == KIND_POLYLINE) {
            const bool pen = o->penStyle != PEN_NONE;
            // White is the paper's: a white fill without a pen is not plotted.
            if (!pen && Quantised(o->fillColor) == 0xFFFFFF) continue;
            drawn.push_back({o->kind, WithoutRepeats(o->points), pen ? o->penColor : o->fillColor, "",
                             static_cast<int16_t>(pen ? o->penWidthX : -1)});
        } else if (o->kind == KIND_LINE) {
            drawn.push_back({o->kind, {{o->startX, o->startY}, {o->endX, o->endY}}, o->penColor, "",
                             static_cast<int16_t>(o->penStyle != PEN_NONE ? o->penWidthX : -1)});
        } else if (o->kind == KIND_LABEL) {
            Point16 at{o->box.x0, o->box.y0};
            if (anchor == LabelAnchor::PEN_ABOVE_TEXT) {
                // The cell's top lies that far from the pen across the label's
                // direction (the object's rotation is its negative, in tenths).
                const double lift = std::abs(o->charHeight) * 1.26 / 1.6;
                const double a = -o->rotation / 10.0 * std::numbers::pi / 180;
                at = {static_cast<int16_t>(std::lround(o->originX + lift * std::sin(a))),
                      static_cast<int16_t>(std::lround(o->originY - lift * std::cos(a)))};
            }
            drawn.push_back({o->kind, {at}, o->penColor, o->text});
        }
    }
    return drawn;
}

// Whether the result's points are the source's carried through the scaling,
// within a plotter unit (or two for a point the import rounded from a scaled
// label position).
bool SamePoints(const Drawn& source, const Drawn& result, const UserScaling& s, double tolerance) {
    if (source.points.size() != result.points.size()) return false;
    for (size_t i = 0; i < source.points.size(); ++i) {
        if (std::fabs(s.X(source.points[i].x) - result.points[i].x) > tolerance) return false;
        if (std::fabs(s.Y(source.points[i].y) - result.points[i].y) > tolerance) return false;
    }
    return true;
}

// The width the import gives a source pen: its width on the paper in
// millimetres to two decimals (0.1 at the least), 40 plotter units each; a
// pen of a unit or less is the one-pixel pen again.
double WidthBack(int16_t sourceWidth, const UserScaling& s) {
    const double millimetres = std::max(0.1, std::round(sourceWidth * std::fabs((s.p2x - s.p1x) / (s.x1 - s.x0)) / 0.4) / 100);
    const double units = std::round(millimetres * 40);
    return units <= 1 ? 0 : units;
}

TEST(WmfHpglRoundTrip, RealMetafilesComeBackInPlotterUnits) {
    FilterLibrary hpglExport("KVROHGL");
    FilterLibrary hpglImport("KVRIHGL");
    ASSERT_TRUE(hpglExport.loaded() && hpglImport.loaded());
    for (const char* fixture :
         {"exportmodel/tests/testdata/inkscape_shapes.wmf", "exportmodel/tests/testdata/libreoffice_shapes.wmf",
          "shapes2/tests/testdata/libreoffice_texts_image.wmf",
          "shapes2/tests/testdata/libreoffice_polypolygon_text.wmf"}) {
        ScratchDir dir;
        const std::string source = SourceDir() + "/" + fixture;
        const std::string plot = dir.File("plot.hpgl");
        const std::string back = dir.File("back.wmf");
        ASSERT_EQ(hpglExport.Convert(source, plot), STATUS_OK) << fixture;
        ASSERT_EQ(hpglImport.Convert(plot, back), STATUS_OK) << fixture;
        const std::optional<UserScaling> scaling = ScalingOf(ReadFileText(plot));
        ASSERT_TRUE(scaling) << fixture;

        const std::vector<Drawn> sources = DrawnObjects(source, LabelAnchor::BOX_CORNER);
        const std::vector<Drawn> results = DrawnObjects(back, LabelAnchor::PEN_ABOVE_TEXT);
        ASSERT_FALSE(sources.empty()) << fixture;
        size_t next = 0;  // results come in the source's order
        for (const Drawn& d : sources) {
            const double tolerance = d.kind == KIND_LABEL ? 2.0 : 1.0;
            size_t found = next;
            while (found < results.size() && !(SamePoints(d, results[found], *scaling, tolerance) &&
                                               (d.kind == KIND_LABEL) == (results[found].kind == KIND_LABEL))) {
                ++found;
            }
            ASSERT_LT(found, results.size()) << fixture << ": object of kind " << int{d.kind} << " with "
                                             << d.points.size() << " points did not come back";
            // The same pen: the import draws pen 8 in a grey that is pen 8 again.
            EXPECT_EQ(Quantised(results[found].color), Quantised(d.color)) << fixture << ", kind " << int{d.kind};
            if (d.kind == KIND_LABEL) {
                EXPECT_EQ(results[found].text, d.text) << fixture;
            }
            if (d.penWidth >= 0 && results[found].penWidth >= 0) {
                EXPECT_NEAR(results[found].penWidth, WidthBack(d.penWidth, *scaling), 1.0)
                    << fixture << ", kind " << int{d.kind} << ", width " << d.penWidth;
            }
            next = found + 1;
        }
    }
}

}  // namespace
}  // namespace kvr::testing
