// The drawings the writer tests write. Every unit test that writes a
// metafile takes its model from here, and the peer test has libwmf read the
// metafile of every scene, so each file a test writes is also read by a real
// reader.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr::drawtest {

struct Scene {
    std::string name;
    std::function<std::unique_ptr<DrawModel>()> build;
    // Options the scene is written with (units per inch); progress callbacks
    // are the unit tests' business.
    uint16_t unitsPerInch = 0;
};

const std::vector<Scene>& AllScenes();

// A whole bitmap: file header, information header, colour table (entry i is
// blue i, green 2i, red 3i), rows of stride bytes each filled with their row
// number plus one.
std::vector<uint8_t> MakeDib(uint16_t bits, int32_t width, int32_t height, uint32_t colors, uint32_t stride,
                             uint32_t colorsUsed = 0);
// A monochrome 8 x 8 pattern bitmap: information header, two colours, rows.
std::vector<uint8_t> MonochromePattern();
// The model of the named scene; an unknown name throws.
std::unique_ptr<DrawModel> BuildScene(const std::string& name);

}  // namespace kvr::drawtest
