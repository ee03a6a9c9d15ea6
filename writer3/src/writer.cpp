// The third-version writer's state, frame and dispatch.
#include "kvr/writer3/writer.h"

#include "kvr/writer3/rules.h"

namespace kvr::writer3 {

Box16 gDrawingBounds;
uint16_t gObjectsCounted = 0;

namespace {

Box16 Bounds() { return gDrawingBounds; }
bool WindowTurnedOver() { return gSourceOrientation != 0; }

// The placeable header unless refused, at 72 units per inch; the prolog's
// placeholder box is the size of the drawing from (0, 0), the finished box
// the bounds as they stand with the bottom as |maxY|.
constexpr writer2::FramePolicy kThirdVersionFrame{
    .placeable = writer2::PlaceableUnlessRefused,
    .defaultUnitsPerInch = 72,
    .prologBox = writer2::SizeFromOriginBox,
    .finalBox = writer2::BoxAsFound,
    .extents = Bounds,
    .yUp = WindowTurnedOver,
    .resetSlotObjects = writer2::ResetWriterCaches,
    .seekFailure = STATUS_SEEK_OUTPUT,
};

}  // namespace

void BeginConversion(PagedFile* output, FilterOptions* options) {
    gMetaOutput = output;
    gMetaOptions = options;
    shapes2::ResetWalkState();
    gTargetOrientation = -1;
    gSourceOrientation = 0;
    gScaleObjects = false;
    gDrawingBounds = Box16{};
    gMaxRecordWords = 0;
    SelectThirdVersionRules();
}

FilterStatus WriteMetafileProlog(bool withWindow, uint8_t noParameters) {
    SelectThirdVersionRules();
    return writer2::WriteFrameProlog(kThirdVersionFrame, withWindow, noParameters);
}

FilterStatus DispatchShapeObject(ShapeObject& object) {
    if (object.kind >= KindTableV3.size()) return STATUS_OK;
    // The shared handlers read these under their own names.
    writer2::gYUp = gSourceOrientation == 1;
    writer2::gScaleText = gScaleObjects;
    if (FilterStatus status = kWriter3Walk.beforeObject(object)) return status;
    return KindTableV3[object.kind].writer(object, kWriter3Walk);
}

FilterStatus FinishMetafile(bool withWindow) { return writer2::FinishFrame(kThirdVersionFrame, withWindow); }

void CountObjects(const ShapeObject* first) {
    gObjectsCounted = static_cast<uint16_t>(gObjectsCounted + shapes2::CountObjects(first));
}

}  // namespace kvr::writer3
