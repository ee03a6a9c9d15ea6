// Real readers on what the third-version writer writes: libwmf reads scenes
// of every kind the WPG import produces, and LibreOffice renders them as it
// renders the same scenes written by the second-version writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvr/writer2/writer.h"
#include "writer3_fixture.h"

namespace kvr::writer3test {
namespace {

using kvr::testing::PeerCheck;
using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::writer2test::StructureProblems;

// A scene holds a function and not a finished list, because writing takes the list over. Calling
// draw on a new builder gives each writer an equal list of its own.
struct Scene {
    std::string name;
    std::function<void(ShapeListBuilder&)> draw;
    bool compared;  // text renders too differently between writers to compare
};

// Turned by 3600 - 10 x the angle, about their own centres, as the WPG import makes them.
std::vector<Scene> Scenes() {
    return {
        {"lines_and_polylines",
         [](ShapeListBuilder& b) {
             b.Line(0, 0, 400, 220).Pen(0xFF, 3);
             b.Polyline({{0, 100}, {100, 300}, {200, 100}, {300, 300}}).Pen(0x00FF00, 4);
         },
         true},
        {"filled_shapes",
         [](ShapeListBuilder& b) {
             b.Rectangle(0, 0, 200, 100).Pen(0xFF0000, 3).Fill(FILL_SOLID, 0x00FF00);
             b.Rectangle(250, 0, 300, 150).Pen(0x0000FF, 1).Fill(FILL_HATCHED + 2, 0x0000FF);
             b.Polygon({{0, 200}, {200, 200}, {100, 350}, {0, 200}}).Pen(0, 2).Fill(FILL_SOLID, 0xFF0000);
             b.Ellipse(250, 200, 450, 300).Pen(0, 2).Fill(FILL_SOLID, 0xFF).Rotation(3600, 350, 250);
         },
         true},
        {"arcs_pies_chords",
         [](ShapeListBuilder& b) {
             b.Arc({0, 0, 200, 200}, {200, 100}, {100, 0}).Pen(0, 4).Rotation(3600, 100, 100).Box(0, 0, 200, 200);
             b.Pie({250, 0, 450, 200}, {450, 100}, {350, 0}).Pen(0, 2).Fill(FILL_SOLID, 0xFF);
             // The centre set here is the middle of the pie's box: (250 + 450) / 2 = 350 and (0 +
             // 200) / 2 = 100. A changed box needs a changed centre, or the full turn is no longer
             // about the shape's own middle.
             b.Last().rotation = 3600;
             b.Last().centreX = 350;
             b.Last().centreY = 100;
             b.Box(250, 0, 450, 200);
             b.Chord({0, 250, 200, 450}, {200, 350}, {100, 250}).Pen(0, 2).Fill(FILL_SOLID, 0xFF00);
             b.Last().rotation = 3600;
             b.Last().centreX = 100;
             b.Last().centreY = 350;
             b.Box(0, 250, 200, 450);
         },
         true},
        {"turned_shapes",
         [](ShapeListBuilder& b) {
             // 3150 is 3600 - 10 x 45. The box given by hand is a square reaching 100 units from
             // the centre (100, 50), half the long axis, so it holds the ellipse at any angle.
             // Bounds reads this box, not the outline.
             b.Ellipse(0, 0, 200, 100).Pen(0, 2).Fill(FILL_SOLID, 0xFF00).Rotation(3150, 100, 50).Box(0, -50, 200, 150);
             b.Arc({250, 0, 450, 200}, {450, 100}, {350, 0}).Pen(0, 3).Rotation(3150, 350, 100).Box(250, 0, 450, 200);
         },
         true},
        {"labels",
         [](ShapeListBuilder& b) {
             b.Label("Left", 10, 10).CharSize(20, 10).Face("Helvetica");
             b.Label("Turned", 100, 100).CharSize(20, 10).Rotation(450).Face("Times");
             b.Last().alignment = 5;
         },
         false},
    };
}

// The list must not be empty, as the first object supplies the starting box. The walk follows next
// alone, so members inside a composite would count only through the composite's own box.
Box16 Bounds(const ShapeObject* first) {
    Box16 b = first->box;
    for (const ShapeObject* o = first; o; o = o->next.get()) {
        b.x0 = std::min(b.x0, o->box.x0);
        b.y0 = std::min(b.y0, o->box.y0);
        b.x1 = std::max(b.x1, o->box.x1);
        b.y1 = std::max(b.y1, o->box.y1);
    }
    return b;
}

// The same list through the second-version writer, y up as here.
Written WriteSecondVersion(const ScratchDir& scratch, const std::string& name, std::unique_ptr<ShapeObject> list) {
    FilterOptions options = kvr::writer2test::ZeroOptions();
    options.flags = OPT_PLACEABLE_HEADER;
    Written w;
    w.path = scratch.File(name + "_v2.wmf");
    // The global points at a local variable, so it has to be cleared again before this function
    // returns.
    gOptions = &options;
    writer2::gExtents = Bounds(list.get());
    writer2::gYUp = true;
    // These globals are shared by writers run in the same process. Setting the default rules here
    // keeps anything set for an earlier run out of this one.
    shapes2::gGeometryRules = shapes2::GeometryRules{};
    w.status = OpenFilterOutput(w.path.c_str());
    // The output is closed only when it was opened, and also when the writer reports a failure.
    // That writer status is what the caller gets.
    if (w.status == STATUS_OK) {
        w.status = writer2::RunMetafileWriter(gOutputStream, list.get());
        CloseFilterFiles();
    }
    gOptions = nullptr;
    shapes2::FreeModelObjects(list);
    // Only path and status are filled in. The listing is not read back, so checks that need the
    // records do not apply to this result.
    return w;
}

TEST(Writer3Peer, LibwmfReadsEverySceneAndLibreOfficeRendersItAsTheSecondVersionWriters) {
    ScratchDir scratch;
    std::vector<std::string> ours, theirs;
    std::vector<std::string> comparedNames;
    for (const Scene& scene : Scenes()) {
        ShapeListBuilder b;
        scene.draw(b);
        std::unique_ptr<ShapeObject> list = b.Build();
        DriverSetup setup;
        // The bounds have to be taken before the list is moved into WriteObjects; afterwards this
        // pointer is null.
        setup.bounds = Bounds(list.get());
        Written w = WriteObjects(scratch, scene.name, std::move(list), setup);
        ASSERT_EQ(w.status, STATUS_OK) << scene.name;
        EXPECT_EQ(StructureProblems(w), "") << scene.name << "\n" << w.listing.Dump();
        const PeerCheck check = kvr::testing::WmfReaderCheck(w.path);
        EXPECT_TRUE(check.accepted()) << scene.name << ": " << check.messages;
        // Scenes that are not compared have still passed the structure and libwmf checks above.
        if (!scene.compared) continue;
        ShapeListBuilder again;
        scene.draw(again);
        Written v2 = WriteSecondVersion(scratch, scene.name, again.Build());
        ASSERT_EQ(v2.status, STATUS_OK) << scene.name;
        // The three vectors grow together, so one index names our file, the other writer's file
        // and the scene.
        ours.push_back(w.path);
        theirs.push_back(v2.path);
        comparedNames.push_back(scene.name);
    }
    std::vector<std::string> files = ours;
    // Our files come first and the others after them, all rendered in one call. With four compared
    // scenes, png[0] is paired with png[4].
    files.insert(files.end(), theirs.begin(), theirs.end());
    const std::vector<std::string> png = kvr::testing::Renderings(files, scratch.File("png"));
    // A missing rendering must stop the test here, because the pairing below indexes by position
    // and would run past the end.
    ASSERT_EQ(png.size(), files.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < ours.size(); ++i) pairs.emplace_back(png[i], png[ours.size() + i]);
    const std::vector<double> similarities = kvr::testing::RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) EXPECT_GE(similarities[i], 0.80) << comparedNames[i];
}

}  // namespace
}  // namespace kvr::writer3test
