// The boxes of arcs, chords and pies: what of the ellipse each draws.
#include <gtest/gtest.h>

#include "kvr/metafile/arc_bounds.h"

namespace kvr {
namespace {

// Arcs run counter-clockwise as seen on screen, where y grows downward: from (100, 50) to (50, 0)
// on the circle centred at (50, 50) passes through the upper right. Swapping start and end
// therefore asks for the rest of the circle, here three quarters whose box is the whole one.
TEST(ArcBounds, TheSweptPartOfTheEllipseAndAPiesCentre) {
    struct Case {
        const char* what;
        Box16 ellipse;
        Point16 start, end;
        bool pie;
        Box16 box;
    };
    const Box16 circle{0, 0, 100, 100};
    // Box edges round outward to whole units. The 30 degree ray through (137, 0) meets the circle
    // near (93.3, 25.1) and the 60 degree one near (74.9, 6.6), giving left 74, top 6, right 94
    // and bottom 26. The pie adds the centre, which moves left and bottom to 50.
    const Case cases[] = {
        {"upper right quarter", circle, {100, 50}, {50, 0}, false, {50, 0, 100, 50}},
        {"upper half", circle, {100, 50}, {0, 50}, false, {0, 0, 100, 50}},
        {"lower half: the other way round", circle, {0, 50}, {100, 50}, false, {0, 50, 100, 100}},
        {"three quarters, leaving the upper right out", circle, {50, 0}, {100, 50}, false, {0, 0, 100, 100}},
        {"across the right side", circle, {50, 100}, {50, 0}, false, {50, 0, 100, 100}},
        {"start and end on one point: the whole ellipse", circle, {30, 30}, {30, 30}, false, circle},
        {"start and end on one ray: the whole ellipse", circle, {75, 50}, {150, 50}, true, circle},
        // Points off the ellipse stand for the rays through them.
        {"a wedge from 30 to 60 degrees", circle, {137, 0}, {100, -37}, false, {74, 6, 94, 26}},
        {"the same wedge as a pie reaches the centre", circle, {137, 0}, {100, -37}, true, {50, 6, 94, 50}},
        {"a box in the other order", {100, 100, 0, 0}, {100, 50}, {50, 0}, false, {50, 0, 100, 50}},
        // The ray through (200, 0) meets this ellipse at (170.7, 14.6).
        {"a wide ellipse", {0, 0, 200, 100}, {200, 0}, {0, 50}, false, {0, 0, 171, 50}},
        {"an ellipse without height", {0, 50, 100, 50}, {100, 50}, {0, 50}, false, {0, 50, 100, 50}},
        {"far points stay inside the rectangle", circle, {30000, 50}, {-30000, 50}, true, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) EXPECT_EQ(ArcBounds(c.ellipse, c.start, c.end, c.pie), c.box) << c.what;
}

}  // namespace
}  // namespace kvr
