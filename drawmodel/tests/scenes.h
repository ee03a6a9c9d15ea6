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
// The model of the named scene; an unknown name throws.
std::unique_ptr<DrawModel> BuildScene(const std::string& name);

}  // namespace kvr::drawtest
