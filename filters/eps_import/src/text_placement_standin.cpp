// A stand-in for the graphics state, used until the path operators' own
// is built in: the identity matrix and a current point that only the text
// operators move.
#include "run_state.h"
#include "text_placement.h"

namespace kvr::ps {

namespace {

float gStandInX = 0.0f;

}  // namespace

TextPlacement CurrentTextPlacement() {
    TextPlacement placement;
    placement.currentX = gStandInX;
    placement.deviceX = gStandInX;
    placement.modelX = gStandInX * gRun.drawingScale;
    return placement;
}

void MoveCurrentPointBy(float dx) { gStandInX += dx; }

void StartTextPlacement() { gStandInX = 0.0f; }

void AddDrawObject(std::unique_ptr<DrawObject> object) {
    DrawObject* added = object.get();
    if (!gRun.lastObject) {
        gRun.objects = std::move(object);
    } else {
        object->previous = gRun.lastObject;
        gRun.lastObject->next = std::move(object);
    }
    gRun.lastObject = added;
    ExtendPageBounds(*added);
}

}  // namespace kvr::ps
