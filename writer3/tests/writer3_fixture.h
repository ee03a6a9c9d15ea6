// Helpers of the third-version writer's tests: the driver's sequence over a
// shape list into a scratch file, and the list of what came out.
#pragma once

#include <memory>
#include <string>

#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/fixtures.h"
#include "writer2_fixture.h"

namespace kvr::writer3test {

using kvr::writer2test::Written;
using shapes2::ShapeObject;

// What the driver sets before the prolog; the WPG import's values by default.
struct DriverSetup {
    FilterOptions* options = nullptr;
    Box16 bounds{0, 0, 1000, 800};
    int16_t sourceOrientation = 1;
    bool scaleObjects = true;
    bool withWindow = true;
};

// BeginConversion, the setup, the prolog, every top-level object of the list
// dispatched in turn, the finishing step, then the list released. The
// objects stay alive to the end: group objects are levels of the writer.
Written WriteObjects(const kvr::testing::ScratchDir& scratch, const std::string& name,
                     std::unique_ptr<ShapeObject> list, const DriverSetup& setup = {});

}  // namespace kvr::writer3test
