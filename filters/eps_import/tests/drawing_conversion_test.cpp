// Whole conversions of drawings: the records each kind of painted path
// becomes, and drawings with extreme numbers, which convert or fail with a
// status but never crash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr;
using namespace kvr::testing;

namespace {

// The listing is filled only when status is STATUS_OK; after a failure it is empty, so a test must
// check the status before it draws conclusions from missing records.
struct Converted {
    FilterStatus status = 0;
    WmfListing listing;
};

// As with the listing, bytes stays empty after a failed conversion, and SizeOf must not be called
// on it.
struct ConvertedFile {
    FilterStatus status = 0;
    std::vector<uint8_t> bytes;
};

// A whole EPS file's text, converted.
ConvertedFile ConvertFile(const std::string& text) {
    // Static, so one loaded library serves all conversions of this test program, one after
    // another. The scratch directory is made anew for each call, which lets the two file names be
    // fixed.
    static FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::string eps = scratch.File("drawing.eps");
    const std::string wmf = scratch.File("drawing.wmf");
    WriteFileText(eps, text);
    ConvertedFile converted;
    converted.status = filter.Convert(eps, wmf);
    if (converted.status == STATUS_OK) converted.bytes = ReadFileBytes(wmf);
    return converted;
}

// Adds the header and a box of 400 by 400 points, so a case holds only its drawing operators.
// Tests that need a box of their own call ConvertFile and write the comment themselves.
Converted Convert(const std::string& postScript) {
    const ConvertedFile file = ConvertFile("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 400\n" + postScript);
    Converted converted;
    converted.status = file.status;
    if (file.status == STATUS_OK) converted.listing = ListWmf(file.bytes);
    return converted;
}

// Metafile words are little-endian. The cast restores the sign: the bytes 9C FF make 0xFF9C, which
// is -100. The caller must make sure that at + 1 is inside the vector.
int16_t S16At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The placeable header's box in inches.
struct Inches {
    double width = 0.0;
    double height = 0.0;
    uint16_t unitsPerInch = 0;
};
// In the placeable header the left, top, right and bottom edges are signed words at bytes 6, 8, 10
// and 12, and the units per inch an unsigned word at 14, so at least 16 bytes are needed. Edges 0
// and 1440 at 1440 units per inch make 1.0 inch.
Inches SizeOf(const std::vector<uint8_t>& wmf) {
    const auto units = static_cast<uint16_t>(wmf[14] | (wmf[15] << 8));
    return {double(S16At(wmf, 10) - S16At(wmf, 6)) / units, double(S16At(wmf, 12) - S16At(wmf, 8)) / units, units};
}

TEST(EpsDrawingConversion, PaintedPathsBecomeTheirRecords) {
    struct Case {
        const char* postScript;
        uint16_t function;
    };
    // The operator and the shape together choose the record: the same quarter arc is an arc when
    // stroked and a chord when filled, and a full turn becomes an ellipse. The curve has no record
    // of its own and is expected as a polyline.
    const std::vector<Case> cases = {
        {"0 0 moveto 100 0 lineto 100 100 lineto fill", META_POLYGON},
        {"0 0 moveto 100 0 lineto 100 100 lineto stroke", META_POLYLINE},
        {"newpath 50 50 40 0 360 arc fill", META_ELLIPSE},
        {"newpath 50 50 40 0 90 arc stroke", META_ARC},
        {"newpath 50 50 40 0 90 arc fill", META_CHORD},
        {"0 0 moveto 0 100 100 100 100 0 curveto stroke", META_POLYLINE},
    };
    for (const Case& c : cases) {
        const Converted converted = Convert(c.postScript);
        ASSERT_EQ(converted.status, STATUS_OK) << c.postScript;
        EXPECT_TRUE(converted.listing.problems.empty()) << c.postScript << "\n" << converted.listing.Dump();
        // Exactly one, so a shape that is lost and a shape that is written twice both fail.
        EXPECT_EQ(converted.listing.RecordsWith(c.function).size(), 1u) << c.postScript << "\n"
                                                                         << converted.listing.Dump();
    }
    // A clipping path leaves nothing (an unpainted one stays, without a pen).
    const char* clipped = "0 0 moveto 100 0 lineto 100 100 lineto closepath clip newpath";
    const Converted converted = Convert(clipped);
    ASSERT_EQ(converted.status, STATUS_OK);
    EXPECT_TRUE(converted.listing.RecordsWith(META_POLYLINE).empty()) << converted.listing.Dump();
    EXPECT_TRUE(converted.listing.RecordsWith(META_POLYGON).empty()) << converted.listing.Dump();
}

TEST(EpsDrawingConversion, TheMetafileHasTheBoundingBoxSize) {
    struct Case {
        const char* name;
        std::string text;
        double width, height;  // inches
    };
    const std::string square = "0 0 moveto 72 0 lineto 72 72 lineto 0 72 lineto closepath fill\n";
    // The box at the end is 144 points wide around a drawing of 72, so a width of 2.0 shows that
    // the box counts and not what was drawn. In the far case, 30000 points at 20 units each would
    // be 600000, far outside a signed 16-bit edge, so a small box must keep its size wherever it
    // lies.
    const std::vector<Case> cases = {
        {"a one-inch square at the origin", "%%BoundingBox: 0 0 72 72\n" + square, 1.0, 1.0},
        {"a box at the end", "%%BoundingBox: (atend)\n" + square + "%%Trailer\n%%BoundingBox: 0 0 144 72\n", 2.0, 1.0},
        {"a small drawing away from the origin", "%%BoundingBox: 100 100 194 150\n100 100 moveto 194 150 lineto stroke\n",
         94 / 72.0, 50 / 72.0},
        {"a 20.6-inch map", "%%BoundingBox: 0 0 1483 1000\n0 0 moveto 1483 1000 lineto stroke\n", 1483 / 72.0, 1000 / 72.0},
        {"a box far from the origin", "%%BoundingBox: 30000 30000 30144 30072\n30000 30000 moveto 30144 30072 lineto stroke\n",
         2.0, 1.0},
        {"no box: what was drawn", square, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        const ConvertedFile converted = ConvertFile("%!PS-Adobe-3.0 EPSF-3.0\n" + c.text);
        ASSERT_EQ(converted.status, STATUS_OK) << c.name;
        const Inches size = SizeOf(converted.bytes);
        // The edges are whole units, so the size can miss the box by a rounding; one percent
        // allows for that.
        EXPECT_NEAR(size.width, c.width, c.width * 0.01) << c.name << " at " << size.unitsPerInch << " units per inch";
        EXPECT_NEAR(size.height, c.height, c.height * 0.01) << c.name << " at " << size.unitsPerInch << " units per inch";
    }
}

TEST(EpsDrawingConversion, CoordinatesAndLineWidthsKeepTheirFractions) {
    // A zigzag of 0.3 points and a pen of 0.9 points on a letter page.
    std::string zigzag = "%%BoundingBox: 0 0 612 792\n0.9 setlinewidth 100 100 moveto";
    // Even steps go up and odd ones down, so the path ends at 103, 100. Were coordinates rounded
    // to whole points, most steps would vanish.
    for (int i = 0; i < 10; ++i) zigzag += i % 2 ? " 0.3 -0.3 rlineto" : " 0.3 0.3 rlineto";
    const ConvertedFile converted = ConvertFile("%!PS-Adobe-3.0 EPSF-3.0\n" + zigzag + " stroke\n");
    ASSERT_EQ(converted.status, STATUS_OK);
    // At 1440 units per inch this is 20, which makes a step of 0.3 points 6 units long.
    const double unitsPerPoint = SizeOf(converted.bytes).unitsPerInch / 72.0;
    const WmfListing listing = ListWmf(converted.bytes);
    const std::vector<const WmfRecord*> polylines = listing.RecordsWith(META_POLYLINE);
    ASSERT_EQ(polylines.size(), 1u) << listing.Dump();
    const WmfRecord& polyline = *polylines[0];
    // The first word of a polyline is its point count: the moveto and ten segments make 11.
    ASSERT_EQ(polyline.S16(0), 11) << listing.Dump();
    for (int i = 1; i <= 10; ++i) {
        // After the count, point k has its x at word 1 + 2k and its y at word 2 + 2k, so segment 1
        // is word 3 less word 1.
        const double dx = (polyline.S16(1 + 2 * i) - polyline.S16(2 * i - 1)) / unitsPerPoint;
        const double dy = (polyline.S16(2 + 2 * i) - polyline.S16(2 * i)) / unitsPerPoint;
        // Within the unit of the metafile, a twentieth of a point here.
        EXPECT_NEAR(dx, 0.3, 1.01 / unitsPerPoint) << "segment " << i;
        // The sign alternates from step to step, so only the size is compared. Each end may be
        // rounded by half a unit, together one unit; the extra hundredth absorbs floating-point
        // error.
        EXPECT_NEAR(std::abs(dy), 0.3, 1.01 / unitsPerPoint) << "segment " << i;
    }
    const std::vector<const WmfRecord*> pens = listing.RecordsWith(META_CREATE_PEN_INDIRECT);
    ASSERT_FALSE(pens.empty());
    // Word 0 of a pen record is the style and word 1 the width. The last pen created is taken as
    // the stroke's. At 20 units per point 0.9 points are 18 units, and a width rounded to 1 point
    // would miss the tolerance.
    EXPECT_NEAR(pens.back()->S16(1) / unitsPerPoint, 0.9, 0.05) << listing.Dump();
}

TEST(EpsDrawingConversion, ExtremeNumbersEndWithAStatus) {
    // Twenty digits exceed 64 bits, so the number parser gives up on an integer and returns a real
    // near 1e20. That still fits a float, but scaling by it twice reaches 1e40, beyond the float
    // limit of about 3.4e38.
    const std::string huge = "99999999999999999999";
    const std::vector<std::string> drawings = {
        huge + " " + huge + " scale 0 0 moveto 10 10 lineto stroke",
        huge + " " + huge + " scale " + huge + " " + huge + " scale 0 0 moveto 10 10 lineto 5 0 lineto fill",
        "0 0 moveto " + huge + " 0 lineto 0 " + huge + " " + huge + " " + huge + " 1 1 curveto stroke",
        "newpath 0 0 " + huge + " 0 90 arc stroke newpath 5 5 " + huge + " 0 360 arc fill",
        huge + " setlinewidth 0 0 moveto 10 0 lineto stroke",
        "0 0 0 0 0 0 concat 0 0 moveto 10 10 lineto stroke 1 1 itransform",
        huge + " rotate " + huge + " setflat " + huge + " setlinecap",
    };
    for (const std::string& drawing : drawings) {
        const Converted converted = Convert(drawing);
        // Either outcome passes, because the point is that the conversion returns at all. When it
        // claims success, the metafile must also list without problems.
        EXPECT_TRUE(converted.status == STATUS_OK || converted.status >= 36) << drawing;
        if (converted.status == STATUS_OK) {
            EXPECT_TRUE(converted.listing.problems.empty()) << drawing;
        }
    }
}

}  // namespace
