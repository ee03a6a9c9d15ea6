// Running PostScript text through the interpreter and keeping what it drew:
// the object list, the page box and the graphics state at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps::testing {

struct Drawn {
    PsStatus status = 0;
    std::vector<std::string> stack;  // bottom first, as Describe writes them
    std::unique_ptr<DrawObject> objects;
    PageBounds page;
    GraphicsState state;
    int16_t gsaveDepth = -1;
    float deviceX = 0.0f;
    float deviceY = 0.0f;

    // The objects of the top level, in list order.
    std::vector<const DrawObject*> List() const;
};

// Runs source at a drawing scale of one (AtPointScale): model units are points.
Drawn Draw(const std::string& source);

// The members of a group.
std::vector<const DrawObject*> Members(const DrawObject& group);
// The points of a polyline or polygon in model units.
std::vector<PointF> PointsOf(const DrawObject& object);
// A line's or arc's start and end in model units.
PointF StartOf(const DrawObject& object);
PointF EndOf(const DrawObject& object);

}  // namespace kvr::ps::testing
