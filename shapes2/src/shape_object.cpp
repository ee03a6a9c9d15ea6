// The integer shape model: list building and release.
#include "kvr/shapes2/shape_object.h"

#include <algorithm>
#include <utility>

#include "kvr/drawmodel/object_lists.h"

namespace kvr::shapes2 {

// Builds the owning list of shapes that the reader fills, releases it, and works out the scale
// factors of a shape. New objects take the list's current defaults and go to its tail.
ShapeObject::~ShapeObject() { DetachListsBelow(*this); }

bool IsWalkedGroupKind(uint8_t kind) {
    return kind == KIND_COMPOSITE || kind == KIND_OPEN_PATH || kind == KIND_CLOSED_PATH;
}

ShapeObject& AppendShapeObject(ShapeList& list) {
    auto object = std::make_unique<ShapeObject>();
    const ObjectDefaults& d = list.defaults;
    object->penStyle = d.penStyle;
    object->penColor = d.penColor;
    object->penWidthX = d.penWidthX;
    object->penWidthY = d.penWidthY;
    object->bkColor = d.bkColor;
    object->rop2 = d.rop2;
    // The raw pointer is taken before the move empties object; it becomes the non-owning tail.
    ShapeObject* added = object.get();
    if (list.current) {
        list.current->next = std::move(object);
    } else {
        list.first = std::move(object);
    }
    list.current = added;
    return *added;
}

void FreeModelObjects(std::unique_ptr<ShapeObject>& first) { first.reset(); }

namespace {

// The extent in 32 bits: a box wider than 32767 does not wrap.
float AxisScale(int32_t extent, int16_t delta) {
    const int32_t denominator = extent + delta;
    // Extent 100 with delta 100 gives 100 / 200 = 0.5; delta -100 would divide by zero and gives 1
    // instead.
    if (delta == 0 || denominator == 0) return 1.0f;
    return static_cast<float>(extent) / static_cast<float>(denominator);
}

}  // namespace

ObjectScaleFactors ObjectScale(const ShapeObject& object) {
    const Box16& b = object.box;
    return {AxisScale(b.x1 - b.x0, object.scaleDeltaX), AxisScale(b.y1 - b.y0, object.scaleDeltaY)};
}

}  // namespace kvr::shapes2
