// Whole conversions of drawings: the records each kind of painted path
// becomes, and drawings with extreme numbers, which convert or fail with a
// status but never crash.
#include <gtest/gtest.h>

#include <string>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr;
using namespace kvr::testing;

namespace {

struct Converted {
    FilterStatus status = 0;
    WmfListing listing;
};

Converted Convert(const std::string& postScript) {
    static FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::string eps = scratch.File("drawing.eps");
    const std::string wmf = scratch.File("drawing.wmf");
    WriteFileText(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 400\n" + postScript);
    Converted converted;
    converted.status = filter.Convert(eps, wmf);
    if (converted.status == STATUS_OK) converted.listing = ListWmf(ReadFileBytes(wmf));
    return converted;
}

TEST(EpsDrawingConversion, PaintedPathsBecomeTheirRecords) {
    struct Case {
        const char* postScript;
        uint16_t function;
    };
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

TEST(EpsDrawingConversion, ExtremeNumbersEndWithAStatus) {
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
        EXPECT_TRUE(converted.status == STATUS_OK || converted.status >= 36) << drawing;
        if (converted.status == STATUS_OK) {
            EXPECT_TRUE(converted.listing.problems.empty()) << drawing;
        }
    }
}

}  // namespace
