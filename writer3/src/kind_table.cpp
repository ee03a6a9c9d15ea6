// KindTableV3: the second-version writer's rows, with this writer's labels,
// no text-run objects, and a path level for clip and tiled paths.
#include "kvr/shapes2/group_stacks.h"
#include "kvr/writer2/images.h"
#include "kvr/writer2/paths.h"
#include "kvr/writer2/shapes.h"
#include "kvr/writer2/writer.h"
#include "kvr/writer3/text.h"
#include "kvr/writer3/writer.h"

namespace kvr::writer3 {

namespace {

// Clip and tiled paths open a path level like the others; only a
// Closed_path collects the points of what follows.
FilterStatus BeginPathObject(ShapeObject& object, const shapes2::WalkVariant& walk) {
    if (object.kind == KIND_CLIP_PATH || object.kind == KIND_TILED_PATH) {
        shapes2::PushPathLevel(object);
        return STATUS_OK;
    }
    return writer2::BeginPathObject(object, walk);
}

std::array<shapes2::KindEntry, KIND_COUNT> ThirdVersionRows() {
    std::array<shapes2::KindEntry, KIND_COUNT> rows = writer2::KindTableV2;
    rows[KIND_LABEL].writer = WriteLabel;
    rows[KIND_TEXT].writer = shapes2::IgnoreObject;
    rows[KIND_CLIP_PATH].writer = BeginPathObject;
    rows[KIND_TILED_PATH].writer = BeginPathObject;
    return rows;
}

}  // namespace

// KindTableV2 is constant-initialised, so it is complete before this copy.
const std::array<shapes2::KindEntry, KIND_COUNT> KindTableV3 = ThirdVersionRows();

const shapes2::WalkVariant kWriter3Walk{
    KindTableV3,
    writer2::RewriteDrawingAttributes,
    nullptr,
    writer2::WritePathPolygon,
    writer2::WritePolygon,
    writer2::WritePolyline,
};

}  // namespace kvr::writer3
