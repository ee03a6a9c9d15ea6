// Metafiles built record by record, converted as KVRODXF converts them: the
// colours, fills, text placement, rounded corners, extents and arcs that
// real files showed wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "dxf_test_support.h"
#include "kvr/testing/wmf_builder.h"

namespace kvr {
namespace {

using namespace testing;  // this project's test helpers (kvr::testing)

// A window of 1080 x 810 units, y growing downward: the divisor is 101, so
// (x, y) is written as (x / 101, (810 - y) / 101).
WmfBuilder Window(uint16_t objects) {
    WmfBuilder wmf;
    wmf.ObjectCount(objects);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {810, 1080});
    return wmf;
}

// The words of a COLORREF.
int Low(uint32_t c) { return static_cast<int>(c & 0xFFFF); }
int High(uint32_t c) { return static_cast<int>(c >> 16); }
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

std::vector<Entity> Entities(const WmfBuilder& wmf, FilterStatus expected = STATUS_OK) {
    return EntitiesOf(ConvertMetafile(wmf.Finish(), expected));
}

const Entity* First(const std::vector<Entity>& entities, const std::string& type) {
    for (const Entity& e : entities) {
        if (e.type == type) return &e;
    }
    return nullptr;
}

TEST(DxfMetafileTest, GreysAndDarkColoursKeepTheirLook) {
    // Mid-grey was written red (10), dark red light grey (9), black 0.
    struct Case {
        uint32_t pen, brush;
        const char* penNumber;
        const char* brushNumber;
    };
    const Case cases[] = {
        {Rgb(0, 0, 0), Rgb(128, 128, 128), "     7", "     8"},
        {Rgb(64, 64, 64), Rgb(128, 0, 0), "   250", "    16"},
        {Rgb(10, 10, 10), Rgb(0, 0, 128), "     7", "   176"},
    };
    for (const Case& c : cases) {
        WmfBuilder wmf = Window(2);
        wmf.Record("CreatePenIndirect", {0, 1, 0, Low(c.pen), High(c.pen)}).Record("SelectObject", {0});
        wmf.Record("CreateBrushIndirect", {0, Low(c.brush), High(c.brush), 0}).Record("SelectObject", {1});
        wmf.Record("Rectangle", {500, 600, 100, 200});
        const auto e = Entities(wmf);
        ASSERT_TRUE(First(e, "SOLID") && First(e, "POLYLINE"));
        EXPECT_EQ(First(e, "SOLID")->Value(62), c.brushNumber) << std::hex << c.brush;
        EXPECT_EQ(First(e, "POLYLINE")->Value(62), c.penNumber) << std::hex << c.pen;
        EXPECT_EQ(First(e, "VERTEX")->Value(62), c.penNumber) << std::hex << c.pen;
    }
}

TEST(DxfMetafileTest, WhiteFillsAreStillLeftOut) {
    WmfBuilder wmf = Window(1);
    wmf.Record("CreateBrushIndirect", {0, 0xFFFF, 0xFF, 0}).Record("SelectObject", {0});
    wmf.Record("Rectangle", {500, 600, 100, 200});
    const auto e = Entities(wmf);
    EXPECT_EQ(First(e, "SOLID"), nullptr);
}

double QuadArea(const Entity& solid) {
    // DXF draws the corners 10, 11, 13, 12 in turn.
    const double x[4] = {solid.Real(10), solid.Real(11), solid.Real(13), solid.Real(12)};
    const double y[4] = {solid.Real(20), solid.Real(21), solid.Real(23), solid.Real(22)};
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += x[i] * y[(i + 1) % 4] - x[(i + 1) % 4] * y[i];
    return std::fabs(sum) / 2.0;
}

TEST(DxfMetafileTest, ConcaveFillsStayInsideTheirShape) {
    // A star drawn the way up DXF shows it (the window's y grows downward):
    // the top-down split bridged two of its notches with wedges outside it.
    const std::vector<PlanePoint> star{{300, 20},  {320, 90},  {390, 90},  {335, 130}, {355, 200},
                                       {300, 160}, {245, 200}, {265, 130}, {210, 90},  {280, 90}};
    WmfBuilder wmf = Window(1);
    wmf.Record("CreateBrushIndirect", {0, 0x00FF, 0, 0}).Record("SelectObject", {0});
    std::vector<uint16_t> words{static_cast<uint16_t>(star.size())};
    for (const PlanePoint& p : star) {
        words.push_back(static_cast<uint16_t>(p.x));
        words.push_back(static_cast<uint16_t>(810 - p.y));
    }
    wmf.Record(0x0324 /* Polygon */, words);
    std::vector<PlanePoint> outline;  // in DXF units
    for (const PlanePoint& p : star) outline.push_back({p.x / 101, p.y / 101});
    double area = 0.0;
    int solids = 0;
    for (const Entity& e : Entities(wmf)) {
        if (e.type != "SOLID") continue;
        ++solids;
        area += QuadArea(e);
        double cx = 0.0, cy = 0.0;
        for (int corner = 0; corner < 4; ++corner) {
            const double x = e.Real(10 + corner), y = e.Real(20 + corner);
            EXPECT_TRUE(InsideOrOn(outline, x, y)) << x << "," << y;
            cx += x / 4;
            cy += y / 4;
        }
        EXPECT_TRUE(InsideOrOn(outline, cx, cy)) << "middle " << cx << "," << cy;
    }
    EXPECT_GT(solids, 0);
    EXPECT_NEAR(area, 10500.0 / (101.0 * 101.0), 1e-3);
}

std::vector<uint16_t> TextOutWords(const char* text, int16_t x, int16_t y) {
    std::vector<uint16_t> words{static_cast<uint16_t>(std::strlen(text))};
    for (size_t i = 0; text[i]; i += 2) {
        words.push_back(static_cast<uint16_t>(static_cast<uint8_t>(text[i]) | (text[i + 1] ? text[i + 1] << 8 : 0)));
        if (!text[i + 1]) break;
    }
    words.push_back(static_cast<uint16_t>(y));
    words.push_back(static_cast<uint16_t>(x));
    return words;
}

TEST(DxfMetafileTest, TextStandsAtItsReferencePointAsItsAlignmentSays) {
    struct Case {
        int flags;
        const char* h;
        const char* v;
    };
    // TA_TOP | TA_LEFT is the default; TA_BASELINE is 24, TA_BOTTOM 8,
    // TA_CENTER 6, TA_RIGHT 2.
    const Case cases[] = {{-1, "", "3"},     {0, "", "3"},      {24, "", ""},
                          {6 | 24, "1", ""}, {2 | 8, "2", "1"}, {6, "1", "3"}};
    for (const Case& c : cases) {
        WmfBuilder wmf = Window(1);
        wmf.Record("CreateFontIndirect", {-40, 0, 0, 0, 400, 0, 0, 0, 0, 'A'});
        wmf.Record("SelectObject", {0});
        if (c.flags >= 0) wmf.Record("SetTextAlign", {c.flags});
        wmf.Record(0x0521 /* TextOut */, TextOutWords("Hi", 202, 305));
        const auto e = Entities(wmf);
        const Entity* text = First(e, "TEXT");
        ASSERT_NE(text, nullptr) << c.flags;
        EXPECT_EQ(text->Value(72), c.h) << c.flags;
        EXPECT_EQ(text->Value(73), c.v) << c.flags;
        EXPECT_EQ(text->Value(10), "2.00000");
        EXPECT_EQ(text->Value(20), "5.00000");  // (810 - 305) / 101
        const bool aligned = *c.h || *c.v;
        EXPECT_EQ(text->Value(11), aligned ? "2.00000" : "") << c.flags;
        EXPECT_EQ(text->Value(21), aligned ? "5.00000" : "") << c.flags;
    }
}

TEST(DxfMetafileTest, RoundedCornersHaveHalfTheCornerEllipse) {
    // A rectangle 101..909 x 101..505 with a corner ellipse 404 wide and
    // 202 high: radii 202 across and 101 up, not 404 and 202.
    WmfBuilder wmf = Window(1);
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("RoundRect", {202, 404, 505, 909, 101, 101});
    const auto e = Entities(wmf);
    std::vector<std::pair<double, double>> vertices;
    for (const Entity& v : e) {
        if (v.type == "VERTEX") vertices.push_back({v.Real(10), v.Real(20)});
    }
    ASSERT_GE(vertices.size(), 32u);  // at least 8 points a corner
    // The first corner runs from the left side, one radius below the top,
    // to the top side, one radius right of the left.
    const double left = 1.0, top = (810 - 101) / 101.0;
    EXPECT_NEAR(vertices.front().first, left, 1e-3);
    EXPECT_NEAR(vertices.front().second, top - 1.0, 1e-3);
    const size_t n = vertices.size() / 4;
    EXPECT_NEAR(vertices[n - 1].first, left + 2.0, 1e-3);
    EXPECT_NEAR(vertices[n - 1].second, top, 1e-3);
}

TEST(DxfMetafileTest, ExtentsAreTheFramesCornersEvenAwayFromTheOrigin) {
    // A window from (2020, 1010) to (3100, 1820); a rectangle over it.
    WmfBuilder wmf;
    wmf.ObjectCount(1);
    wmf.Record("SetWindowOrg", {1010, 2020}).Record("SetWindowExt", {810, 1080});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("Rectangle", {1820, 3100, 1010, 2020});
    const std::string text = ConvertMetafile(wmf.Finish());
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const Entity& v : EntitiesOf(text)) {
        if (v.type != "VERTEX") continue;
        minX = std::min(minX, v.Real(10));
        maxX = std::max(maxX, v.Real(10));
        minY = std::min(minY, v.Real(20));
        maxY = std::max(maxY, v.Real(20));
    }
    std::vector<double> extents;
    bool inExtents = false;
    for (const auto& [code, value] : ParseGroups(text.substr(0, text.find("  9\r\n$LIMMIN")))) {
        if (code == 9) inExtents = value == "$EXTMIN" || value == "$EXTMAX";
        if (inExtents && (code == 10 || code == 20)) extents.push_back(std::stod(value));
    }
    ASSERT_EQ(extents.size(), 4u);
    EXPECT_NEAR(extents[0], minX, 1e-3);
    EXPECT_NEAR(extents[1], minY, 1e-3);
    EXPECT_NEAR(extents[2], maxX, 1e-3);
    EXPECT_NEAR(extents[3], maxY, 1e-3);
    EXPECT_GT(extents[0], 1.0);  // not from 0: the drawing fills its extents
}

TEST(DxfMetafileTest, ArcsWithTheirRadialAtTheCentreAreDrawn) {
    // Box 101..505; centre (303, 303). Each record once with the start, once
    // with the end, at the centre; a pie and a chord of a box of no size.
    struct Case {
        const char* record;
        std::initializer_list<int> words;  // end y, end x, start y, start x, bottom, right, top, left
    };
    const Case cases[] = {
        {"Arc", {101, 303, 303, 303, 505, 505, 101, 101}}, {"Arc", {303, 303, 101, 303, 505, 505, 101, 101}},
        {"Pie", {303, 303, 303, 505, 505, 505, 101, 101}}, {"Chord", {303, 303, 101, 101, 505, 505, 101, 101}},
        {"Pie", {300, 300, 400, 400, 300, 300, 300, 300}},
    };
    for (const Case& c : cases) {
        WmfBuilder wmf = Window(1);
        wmf.Record("CreatePenIndirect", {0, 1, 0, 0, 0}).Record("SelectObject", {0});
        wmf.Record(c.record, c.words);
        const auto e = Entities(wmf);
        EXPECT_NE(First(e, "POLYLINE"), nullptr) << c.record;
        EXPECT_LT(e.size(), 200u) << c.record;
    }
}

}  // namespace
}  // namespace kvr
