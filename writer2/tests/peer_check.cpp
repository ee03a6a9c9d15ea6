// Real readers on what the second-version writer writes: libwmf reads a
// scene of every kind, and LibreOffice renders the shape scenes as it
// renders the same scenes written by the import model's writer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kvr/drawmodel/writer.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/draw_model_builder.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/shape_list_builder.h"
#include "writer2_fixture.h"

namespace kvr::writer2test {
namespace {

using kvr::testing::DrawModelBuilder;
using kvr::testing::PeerCheck;
using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;

// A scene drawn by the calls both models' builders share, so that one
// drawing goes through both writers.
struct SharedScene {
    // Goes into the names of both files and into every failure message. The import model's copy is
    // the name with _import.wmf added, in the same scratch directory, so two scenes with one name
    // would overwrite each other.
    std::string name;
    // The same drawing callable is kept twice, here for this writer's list and below for the
    // import model.
    std::function<void(ShapeListBuilder&)> shapes;
    std::function<void(DrawModelBuilder&)> model;
};

// The extents of this writer come from the objects' boxes, and an arc's box
// spans only its end points: the arcs here take their whole ellipse as box,
// as the import model's page box does.
void WholeEllipseBox(ShapeListBuilder& b, Box16 rect) { b.Box(rect.x0, rect.y0, rect.x1, rect.y1); }
// The import model needs no box set by hand, so this overload does nothing. It exists so that a
// generic scene can make the call without asking which builder it was given.
void WholeEllipseBox(DrawModelBuilder&, Box16) {}

// One generic drawing function serves both builders.
template <typename Draw>
SharedScene Scene(std::string name, Draw draw) {
    // Each conversion to std::function instantiates the callable's body for that builder. A scene
    // that uses a call only one of the builders has therefore fails to compile.
    return {std::move(name), draw, draw};
}

// Returns a new vector on each call, in a fixed order. The test relies on that order: it finds a
// scene's name again by its index when it reports a similarity.
std::vector<SharedScene> SharedScenes() {
    return {
        Scene("rectangles",
              [](auto& b) {
                  b.Rectangle(0, 0, 200, 100).Pen(0xFF0000, 3).Fill(FILL_SOLID, 0x00FF00);
                  b.Rectangle(250, 0, 300, 150).Pen(0x0000FF, 1).Fill(FILL_HATCHED + 2, 0x0000FF);
              }),
        Scene("ellipse_and_round_rect",
              [](auto& b) {
                  b.Ellipse(0, 0, 200, 100).Pen(0, 2).Fill(FILL_SOLID, 0xFF);
                  b.RoundRect(220, 0, 400, 160, 30).Pen(0, 2).Fill(FILL_SOLID, 0xFF00);
              }),
        Scene("polygon_and_polyline",
              [](auto& b) {
                  b.Polygon({{0, 0}, {200, 0}, {100, 150}, {0, 0}}).Pen(0, 2).Fill(FILL_SOLID, 0xFF0000);
                  b.Polyline({{250, 0}, {300, 150}, {350, 0}, {400, 150}}).Pen(0x00FF00, 4);
                  b.Line(0, 200, 400, 220).Pen(0xFF, 3);
              }),
        Scene("arcs",
              [](auto& b) {
                  // The end points (200, 100) and (100, 0) span only a quarter of the ellipse's
                  // box. Without the box call that follows, this picture's extents would come from
                  // that quarter and the two renderings would be scaled differently.
                  b.Arc({0, 0, 200, 200}, {200, 100}, {100, 0}).Pen(0, 4);
                  WholeEllipseBox(b, {0, 0, 200, 200});
                  b.Pie({250, 0, 450, 200}, {450, 100}, {350, 0}).Pen(0, 2).Fill(FILL_SOLID, 0xFF);
                  WholeEllipseBox(b, {250, 0, 450, 200});
                  b.Chord({0, 250, 200, 450}, {200, 350}, {100, 250}).Pen(0, 2).Fill(FILL_SOLID, 0xFF00);
                  WholeEllipseBox(b, {0, 250, 200, 450});
              }),
        Scene("curves",
              [](auto& b) {
                  b.Bezier({{0, 0}, {100, 300}, {200, -100}, {300, 200}}).Pen(0, 3);
                  b.Bezier({{0, 300}, {100, 500}, {200, 500}, {300, 300}}, true).Pen(0, 2).Fill(FILL_SOLID, 0xFF);
              }),
        Scene("composite",
              [](auto& b) {
                  // The inner callable is generic too, so that it accepts whichever builder the
                  // outer one hands it.
                  b.Composite([](auto& m) {
                      m.Rectangle(0, 0, 100, 100).Pen(0, 2).Fill(FILL_SOLID, 0xFF);
                      m.Ellipse(150, 0, 300, 100).Pen(0, 2).Fill(FILL_SOLID, 0xFF00);
                  });
              }),
        Scene("closed_path",
              [](auto& b) {
                  b.ClosedPath([](auto& m) {
                       // The two open polylines meet at (200, 200) and the second ends at (0, 0),
                       // where the first began, so together they outline a square.
                       m.Polyline({{0, 0}, {200, 0}, {200, 200}});
                       m.Polyline({{200, 200}, {0, 200}, {0, 0}});
                   })
                      .Pen(0, 2)
                      .Fill(FILL_SOLID, 0xFF);
              }),
    };
}

// Scenes that only this writer's list holds (text runs, bitmaps without
// file headers) or whose rendering does not compare (text).
std::vector<std::pair<std::string, std::function<void(ShapeListBuilder&)>>> OwnScenes() {
    // These callables take the list builder alone. Their scenes go through the structure check and
    // libwmf, but are not handed to LibreOffice.
    return {
        {"labels",
         [](ShapeListBuilder& b) {
             b.Label("Left", 10, 10).CharSize(20, 10);
             // Rotations are in tenths of a degree: 450 is 45 degrees.
             b.Label("Turned", 100, 100).CharSize(20, 10).Rotation(450);
             b.Last().alignment = 5;
         }},
        {"bitmaps",
         [](ShapeListBuilder& b) {
             // The arguments are bit depth, width, height, colours and bytes in a row. Four pixels
             // of 3 bytes make 12, already a multiple of 4; the monochrome bitmap below needs one
             // byte for 8 pixels and is padded to 4.
             b.Bitmap(PackedDib(24, 4, 4, 0, 12), {0, 0, 99, 99});
             b.Last().bitCount = 24;
             b.Last().sourceRect = {0, 0, 4, 4};
             b.Last().rasterOp = 0x00CC0020;
             b.Bitmap(PackedDib(1, 8, 8, 2, 4), {120, 0, 219, 99});
             b.Last().bitCount = 1;
             b.Last().sourceRect = {0, 0, 8, 8};
             b.Last().rasterOp = 0x00CC0020;
         }},
        {"comment_rop_and_rotations",
         [](ShapeListBuilder& b) {
             // Three bytes, an odd length, so that the record needs a padding byte to end on a
             // whole word.
             b.Comment({'o', 'd', 'd'});
             // This object draws no shape of its own; its value travels in penStyle.
             b.Object(KIND_SET_ROP2).Last().penStyle = 7;
             // The turn is 30 degrees about (50, 25), the centre of the rectangle's box. The
             // ellipse and the arc below are turned about their own centres as well.
             b.Rectangle(0, 0, 100, 50).Rotation(300, 50, 25).Fill(FILL_SOLID, 0xFF);
             b.Ellipse(150, 0, 250, 50).Rotation(900, 200, 25).Fill(FILL_SHADED + 4, 0xFF);
             b.Arc({0, 100, 100, 200}, {100, 150}, {50, 100}).Rotation(450, 50, 150);
             b.Spline({{0, 300}, {50, 350}, {100, 300}, {150, 350}});
             b.Parabola({0, 400}, {50, 450}, {100, 400}, true).Fill(FILL_SOLID, 0xFF00);
         }},
    };
}

// Once options are passed, comments are dropped unless OPT_KEEP_COMMENTS is set, and the scene
// with a comment would then test nothing of it.
FilterOptions PeerOptions() {
    FilterOptions options = ZeroOptions();
    options.flags = OPT_PLACEABLE_HEADER | OPT_KEEP_COMMENTS;
    return options;
}

// Draws into a fresh builder and writes the list with PeerOptions. A failed write is not reported
// here: callers must look at the status before they use the file.
Written WriteScene(const ScratchDir& scratch, const std::string& name,
                   const std::function<void(ShapeListBuilder&)>& draw) {
    ShapeListBuilder b;
    draw(b);
    FilterOptions options = PeerOptions();
    // The other writer's pages are y up: the same drawing is shown the same way up.
    return WriteList(scratch, name, b.Build(), {&options, {}, true});
}

TEST(Writer2Peer, LibwmfReadsEverySceneAndLibreOfficeRendersItAsTheImportWriters) {
    ScratchDir scratch;
    // Both vectors grow by one path for each shared scene, so equal indexes mean the same drawing.
    std::vector<std::string> ours, theirs;
    for (const SharedScene& scene : SharedScenes()) {
        Written w = WriteScene(scratch, scene.name, scene.shapes);
        // A failed write ends the test, since there is no file to go on with. The structure and
        // reader checks only record their failure, so the remaining scenes still run.
        ASSERT_EQ(w.status, STATUS_OK) << scene.name;
        EXPECT_EQ(StructureProblems(w), "") << scene.name << "\n" << w.listing.Dump();
        PeerCheck check = kvr::testing::WmfReaderCheck(w.path);
        EXPECT_TRUE(check.accepted()) << scene.name << ": " << check.messages;
        ours.push_back(w.path);

        DrawModelBuilder model;
        scene.model(model);
        // The writer gets a bare pointer, so this owner has to stay alive until WriteMetafile
        // returns.
        std::unique_ptr<DrawModel> built = model.Build();
        theirs.push_back(scratch.File(scene.name + "_import.wmf"));
        FilterOptions options = PeerOptions();
        ASSERT_EQ(WriteMetafile(theirs.back().c_str(), built.get(), &options), STATUS_OK) << scene.name;
    }
    for (const auto& [name, draw] : OwnScenes()) {
        Written w = WriteScene(scratch, name, draw);
        ASSERT_EQ(w.status, STATUS_OK) << name;
        EXPECT_EQ(StructureProblems(w), "") << name << "\n" << w.listing.Dump();
        PeerCheck check = kvr::testing::WmfReaderCheck(w.path);
        EXPECT_TRUE(check.accepted()) << name << ": " << check.messages;
    }

    // All files are rendered in one call, ours first. With seven shared scenes, scene 0 has its
    // renderings at indexes 0 and 7, scene 1 at 1 and 8.
    std::vector<std::string> files = ours;
    files.insert(files.end(), theirs.begin(), theirs.end());
    const std::vector<PeerCheck> renderings = kvr::testing::LibreOfficeRender(files, scratch.File("png"));
    // The loop below indexes up to twice the number of scenes and needs one result for each file.
    ASSERT_EQ(renderings.size(), files.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < ours.size(); ++i) {
        // Both renderings must exist before their output paths are paired for the comparison.
        ASSERT_TRUE(renderings[i].accepted()) << renderings[i].messages;
        ASSERT_TRUE(renderings[ours.size() + i].accepted()) << renderings[ours.size() + i].messages;
        pairs.emplace_back(renderings[i].output, renderings[ours.size() + i].output);
    }
    const std::vector<double> similarities = kvr::testing::RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The two writers may choose different records for one shape, so the pictures have to be
        // alike, not equal. The scenes are built again only when a check fails, because the
        // message is evaluated only then.
        EXPECT_GE(similarities[i], 0.80) << SharedScenes()[i].name;
    }
}

}  // namespace
}  // namespace kvr::writer2test
