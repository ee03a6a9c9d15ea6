// Shown text placed by the current point and matrix of the path operators.
// These cases need moveto, scale, setmatrix and currentpoint: until those
// operators are built, the tests say so and skip.
#include <gtest/gtest.h>

#include "ps_test_support.h"

namespace kvr::ps {
namespace {

#define REQUIRE_GRAPHICS_STATE() \
    if (!testing::GraphicsStateBuilt()) GTEST_SKIP() << "needs the current point and matrix of the path operators"

constexpr const char* kBold12 = "/Helvetica-Bold findfont 12 scalefont setfont ";

TEST(TextWithGraphicsState, ShowStandsAtTheCurrentPoint) {
    REQUIRE_GRAPHICS_STATE();
    const testing::Interpreted run = testing::Interpret(std::string(kBold12) + "100 200 moveto (Hi) show currentpoint");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.labels.size(), 1u);
    const testing::ShownLabel& label = run.labels[0];
    EXPECT_EQ(label.face, "HELVETICA");
    EXPECT_EQ(label.style, 1);
    EXPECT_EQ(label.height, 12);
    EXPECT_EQ(label.width, 6);
    EXPECT_EQ(label.rotation, 0);
    EXPECT_FLOAT_EQ(label.x, 100.0f);
    EXPECT_FLOAT_EQ(label.y, 209.6f);
    // The current point moved on by the text: 6 for H, 2 for i.
    EXPECT_EQ(run.stack, (std::vector<std::string>{"108.0", "200.0"}));
}

TEST(TextWithGraphicsState, TheMatrixScalesAndTurnsText) {
    REQUIRE_GRAPHICS_STATE();
    testing::Interpreted run = testing::Interpret(std::string(kBold12) + "10 10 scale 10 20 moveto (Hi) show");
    ASSERT_EQ(run.labels.size(), 1u);
    EXPECT_EQ(run.labels[0].height, 120);
    EXPECT_EQ(run.labels[0].width, 60);
    EXPECT_EQ(run.labels[0].rotation, 0);

    run = testing::Interpret(std::string(kBold12) + "[0 1 -1 0 0 0] setmatrix 10 20 moveto (Hi) show");
    ASSERT_EQ(run.labels.size(), 1u);
    EXPECT_EQ(run.labels[0].rotation, 2700);
    EXPECT_EQ(run.labels[0].height, 12);
    EXPECT_EQ(run.labels[0].width, 6);
}

TEST(TextWithGraphicsState, ConsecutiveShowsFollowEachOther) {
    REQUIRE_GRAPHICS_STATE();
    const testing::Interpreted run =
        testing::Interpret(std::string(kBold12) + "0 0 moveto (abc) show (def) show 10 10 scale 0 0 moveto (a) show (b) show");
    ASSERT_EQ(run.labels.size(), 4u);
    EXPECT_FLOAT_EQ(run.labels[0].x, 0.0f);
    EXPECT_FLOAT_EQ(run.labels[1].x, 18.0f);  // three characters of width 6
    EXPECT_FLOAT_EQ(run.labels[1].y, run.labels[0].y);
    // Scaled text advances by its scaled width.
    EXPECT_FLOAT_EQ(run.labels[3].x - run.labels[2].x, 60.0f);
}

}  // namespace
}  // namespace kvr::ps
