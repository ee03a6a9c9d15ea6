// Drawings built twice from the same orders, once as a PIF stream and once
// as an OS/2 metafile, for comparing what the two imports make of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvr::testing {

// How the renderings of a scene compare.
enum class SceneCheck {
    // Both imports and LibreOffice's own reading of the OS/2 metafile draw it alike.
    AllAlike,
    // Both imports draw it alike; LibreOffice reads the OS/2 metafile otherwise.
    ImportsAlike,
    // The PIF draws it otherwise (text at its start point, images as wide
    // as their pixels): its rendering shows the scene's colours.
    Colours,
};

struct PifScene {
    std::string name;
    SceneCheck check;
    std::vector<uint8_t> pif;
    std::vector<uint8_t> met;
};

// Lines, boxes, areas, arcs, character strings and an image, each scene
// drawn alike by both imports.
std::vector<PifScene> PifScenes();

// A small PIF drawing of every kind of object, in two segments: the
// example file and the fuzz target's first seed.
std::vector<uint8_t> SamplePif();

}  // namespace kvr::testing
