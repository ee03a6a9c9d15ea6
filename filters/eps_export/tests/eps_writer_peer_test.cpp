// Ghostscript runs what the emitters write for every kind of the shape
// model, Béziers, paths, clips, text runs and escaped strings included,
// none of which a metafile's records all reach.
#include <gtest/gtest.h>

#include <functional>

#include "eps_test_support.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"

namespace kvr::eps_export {
namespace {

using testing::ShapeListBuilder;

struct Scene {
    const char* what;
    // A function that builds the list, so that a scene's shapes are created just before WriteEps
    // takes them over.
    std::function<std::unique_ptr<shapes2::ShapeObject>()> list;
};

// Where the other tests compare text, this one checks that the output is accepted as a running
// program. The check is on acceptance alone, not on the picture drawn.
TEST(EpsWriterPeer, GhostscriptRunsEveryKindWithoutAnError) {
    const Scene scenes[] = {
        {"Béziers open and closed",
         [] {
             // Five points give the first curve one whole segment and one point left over; the
             // closed curve is filled as well as stroked.
             return ShapeListBuilder()
                 .Bezier({{0, 0}, {20, 80}, {60, 80}, {90, 0}, {95, 10}})
                 .Pen(0xFF, 2)
                 .Bezier({{10, 10}, {10, 50}, {50, 50}, {50, 10}}, true)
                 .Pen(0, 1)
                 .Fill(FILL_SOLID, 0xFF00)
                 .Build();
         }},
        {"paths, nested and beside clip and tiled paths",
         [] {
             return ShapeListBuilder()
                 .ClosedPath([](ShapeListBuilder& m) {
                     // These members mix a nested path, a round rectangle with its arcto corners
                     // and a curve into the one path that the outer pen and fill then paint.
                     m.Line(0, 0, 50, 0).Pen(0, 1);
                     m.OpenPath([](ShapeListBuilder& inner) { inner.Polyline({{50, 0}, {50, 50}}).Pen(0, 1); });
                     m.RoundRect(10, 10, 40, 40, 10).Pen(0, 1);
                     m.Bezier({{50, 50}, {30, 60}, {10, 60}, {0, 50}}).Pen(0, 1);
                 })
                 .Pen(0xFF, 1)
                 .Fill(FILL_SOLID, 0x808080)
                 .ClipPath([](ShapeListBuilder& m) { m.Rectangle(0, 0, 10, 10); })
                 .TiledPath([](ShapeListBuilder& m) { m.Rectangle(0, 0, 10, 10); })
                 .Ellipse(60, 60, 90, 90)
                 .Pen(0, 1)
                 .Fill(FILL_SOLID, 0xFF)
                 .Build();
         }},
        {"figures, rings and clips",
         [] {
             // The builder is a variable here because ringCounts is set on the last object between
             // two calls.
             ShapeListBuilder b;
             b.Clip(0, 0, 80, 80);
             b.Object(shapes2::KIND_BEGIN_GROUP);
             b.Polygon({{0, 0}, {90, 0}, {90, 90}, {30, 30}, {60, 30}, {60, 60}}).Pen(0, 1).Fill(FILL_SOLID, 0xFF);
             b.Last().ringCounts = {3, 3};
             // This penless polygon joins a figure whose first member has a pen and two rings.
             b.Polygon({{5, 5}, {20, 5}, {20, 20}}).NoPen().Fill(FILL_SOLID, 0xFF00);
             b.Object(shapes2::KIND_END_GROUP);
             // A second clip after the figure makes the writer end the first one with gr, so the
             // dashed pens that follow are set within the new clip.
             b.Clip(10, 10, 100, 100);
             // The start point of this pie is the centre itself, the case that has no direction of
             // its own.
             b.Pie({0, 0, 100, 100}, {50, 50}, {100, 50}).Pen(0, 1, PEN_DASH_DOT).Fill(FILL_SOLID, 0);
             b.Spline({{0, 0}, {50, 100}, {100, 0}}, true).Pen(0, 1).Fill(FILL_SOLID, 0xFF);
             b.Parabola({0, 0}, {50, 100}, {100, 0}).Pen(0, 1, PEN_DOT);
             return b.Build();
         }},
        {"labels with escapes, long and rotated",
         [] {
             // The long label runs past the frame, which the clip keeps.
             return ShapeListBuilder()
                 .Clip(0, 0, 100, 100)
                 .Label("a(b\\c)d\\", 10, 20)
                 .Label("\xA9 caf\xE9 \x01\t", 10, 40)
                 .Face("Times New Roman")
                 .Label(std::string(1000, 'x'), 0, 60)
                 .Face("Courier New")
                 .Label("up", 50, 50)
                 .Rotation(450)
                 .Face("Symbol")
                 .Build();
         }},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        const WrittenEps written = WriteEps(scene.list());
        // ASSERT ends the test here, as a failed write leaves no complete file to run.
        ASSERT_EQ(written.status, STATUS_OK);
        testing::ScratchDir dir;
        const std::string path = dir.File("scene.eps");
        testing::WriteFileText(path, written.text);
        const testing::PeerCheck check = testing::GhostscriptCheck(path);
        EXPECT_TRUE(check.accepted()) << check.verdict << ": " << check.messages;
        const testing::PeerCheck test = testing::EpstoolRun(path, {"--test-eps", "{}"});
        EXPECT_TRUE(test.accepted()) << test.messages;
    }
}

}  // namespace
}  // namespace kvr::eps_export
