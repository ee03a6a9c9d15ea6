// Real readers on what the filter writes: drawings built once as a PIF
// stream and once as an OS/2 metafile convert, through KVRIPIF and KVRIMET,
// to metafiles that LibreOffice renders alike, and like its own rendering
// of the OS/2 metafile; libwmf reads every metafile KVRIPIF writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/pif_builder.h"
#include "pif_scenes.h"

using namespace kvr::testing;

// Works in three passes: write and convert the scenes, render each list of files in one call, then
// score the pairs in one call. The file lists stay parallel to scenes, so index i means the same
// drawing in each of them.
TEST(PifPeer, LibreOfficeRendersThePifConversionsAsTheOs2Metafiles) {
    FilterLibrary pif("KVRIPIF");
    FilterLibrary met("KVRIMET");
    ScratchDir scratch;
    const std::vector<PifScene> scenes = PifScenes();
    std::vector<std::string> metFiles, metWmfFiles, pifWmfFiles;
    for (const PifScene& scene : scenes) {
        const std::string pifFile = scratch.File(scene.name + ".pif");
        metFiles.push_back(scratch.File(scene.name + ".met"));
        pifWmfFiles.push_back(scratch.File(scene.name + "-pif.wmf"));
        metWmfFiles.push_back(scratch.File(scene.name + "-met.wmf"));
        WriteFileBytes(pifFile, scene.pif);
        WriteFileBytes(metFiles.back(), scene.met);
        // A failed conversion stops the test here, because the later passes need a metafile for
        // each scene; a refusal by the reader check below is only recorded, and the comparisons
        // still run.
        ASSERT_EQ(pif.Convert(pifFile, pifWmfFiles.back()), STATUS_OK) << scene.name;
        ASSERT_EQ(met.Convert(metFiles.back(), metWmfFiles.back()), STATUS_OK) << scene.name;
        PeerCheck check = WmfReaderCheck(pifWmfFiles.back());
        EXPECT_TRUE(check.accepted()) << scene.name << ": " << check.messages;
    }
    const std::vector<std::string> metPictures = Renderings(metFiles, scratch.File("met-png"));
    const std::vector<std::string> metWmfPictures = Renderings(metWmfFiles, scratch.File("met-wmf-png"));
    const std::vector<std::string> pifWmfPictures = Renderings(pifWmfFiles, scratch.File("pif-wmf-png"));
    // The loops below index the pictures by scene number, so a rendering that is absent must stop
    // the test before that.
    ASSERT_EQ(metPictures.size(), scenes.size());
    ASSERT_EQ(metWmfPictures.size(), scenes.size());
    ASSERT_EQ(pifWmfPictures.size(), scenes.size());

    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<size_t> compared;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].check == SceneCheck::Colours) {
            // The whole drawing, by colour: the PIF's text and image show in
            // the colours their orders set.
            const std::vector<RegionColours> colours = ColoursIn(pifWmfPictures[i], {Region{0, 0, 1, 1}});
            ASSERT_EQ(colours.size(), 1u) << scenes[i].name;
            std::cout << scenes[i].name << ": red " << colours[0].red << ", blue " << colours[0].blue << "\n";
            // The floor for blue is ten times lower because in the image scene blue is one thin
            // line, while red has the image and the other line.
            EXPECT_GT(colours[0].red, 0.02) << scenes[i].name;
            EXPECT_GT(colours[0].blue, 0.002) << scenes[i].name;
            continue;
        }
        // Scenes checked by colour add no pairs, so positions in pairs no longer match scene
        // numbers. Entry k of compared owns pairs 2k and 2k + 1: partial-arcs, scene 5, reads
        // similarities 10 and 11.
        compared.push_back(i);
        pairs.emplace_back(metWmfPictures[i], pifWmfPictures[i]);
        pairs.emplace_back(metPictures[i], pifWmfPictures[i]);
    }
    const std::vector<double> similarities = RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), pairs.size());
    for (size_t k = 0; k < compared.size(); ++k) {
        const PifScene& scene = scenes[compared[k]];
        const double ofConversion = similarities[2 * k], ofMetafile = similarities[2 * k + 1];
        // The figures, for the record.
        std::cout << scene.name << ": against KVRIMET's metafile " << ofConversion << ", against the OS/2 metafile "
                  << ofMetafile << "\n";
        // Each compared scene must match KVRIMET's conversion closely. The looser bound against
        // the OS/2 metafile holds for AllAlike scenes only; for ImportsAlike that figure is just
        // printed.
        EXPECT_GE(ofConversion, 0.95) << scene.name;
        if (scene.check == SceneCheck::AllAlike) EXPECT_GE(ofMetafile, 0.80) << scene.name;
    }
}

// Orders of the PIF alone (partial arcs, markers, fillets, Béziers, mixes,
// segment flags, EBCDIC text) convert to metafiles libwmf reads.
TEST(PifPeer, LibwmfReadsTheMetafilesOfEveryBuilder) {
    GocaOrders orders = PifOrders();
    orders.SetArcParams(40, 40, 0, 0);
    // Hundredths and ten-thousandths again: 150 scales the arc by 1.5 and 1800000 sweeps 180
    // degrees. The next arc starts at 45 degrees and sweeps 270.
    PifPartialArc(orders, {0, 0}, {100, 100}, 150, 0, 1800000);
    PifPartialArcAtCP(orders, {200, 100}, 100, 450000, 2700000);
    // The AtCP orders carry no start point and go on from the current position, so their place in
    // the chain matters. The strings are EBCDIC for ABC and 12.
    orders.Marker({{10, 10}, {300, 40}})
        .Fillet({{0, 200}, {50, 250}, {100, 200}})
        .BezierAtCP({{150, 250}, {200, 200}, {250, 250}})
        .Raw({0x0D, 2, 0x4D, 1})
        .SetCurrentPosition({0, 300})
        .CharStringMoveAtCP("\xC1\xC2\xC3")
        .CharStringAtCP("\xF1\xF2")
        .SetPatternSymbol(9)
        .BeginArea(0x40)
        .Box(0x40, {300, 300}, {350, 350}, 5, 5)
        .EndArea()
        .FullArc({400, 100}, 2);
    // Kept in orders of its own so that the 0x8000 flag below applies to this line's segment and
    // not to the first one.
    GocaOrders hidden = PifOrders();
    hidden.Line({{0, 0}, {400, 400}});
    PifBuilder stream;
    stream.Segment(orders).Segment(hidden, 0x8000).EndOfFile();
    FilterLibrary filter("KVRIPIF");
    ScratchDir scratch;
    WriteFileBytes(scratch.File("all.pif"), stream.bytes());
    ASSERT_EQ(filter.Convert(scratch.File("all.pif"), scratch.File("all.wmf")), STATUS_OK);
    PeerCheck check = WmfReaderCheck(scratch.File("all.wmf"));
    EXPECT_TRUE(check.accepted()) << check.messages;
}
