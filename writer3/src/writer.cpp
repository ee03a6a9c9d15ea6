// The third-version writer's state, frame and dispatch.
#include "kvr/writer3/writer.h"

#include <cstdlib>

#include "kvr/metafile/numeric.h"
#include "kvr/writer3/rules.h"

namespace kvr::writer3 {

Box16 gDrawingBounds;
uint16_t gObjectsCounted = 0;

namespace {

bool Placeable() { return !(gOptions && (gOptions->flags & OPT_NO_PLACEABLE_HEADER)); }

uint16_t UnitsPerInch() { return gOptions && gOptions->unitsPerInch != 0 ? gOptions->unitsPerInch : 72; }

int16_t Magnitude(int32_t value) { return ClampToInt16(std::abs(value)); }

// The prolog's placeholder: the size of the drawing from (0, 0).
PlaceableHeader PrologHeader() {
    const Box16& b = gDrawingBounds;
    PlaceableHeader header;
    header.key = PLACEABLE_KEY;
    header.right = Magnitude(int32_t{b.x1} - b.x0);
    header.bottom = Magnitude(int32_t{b.y0} - b.y1);
    header.unitsPerInch = UnitsPerInch();
    return header;
}

// The finished box: the bounds as they stand, the bottom as |maxY|.
PlaceableHeader FinalHeader() {
    const Box16& b = gDrawingBounds;
    PlaceableHeader header;
    header.key = PLACEABLE_KEY;
    header.left = b.x0;
    header.top = b.y0;
    header.right = b.x1;
    header.bottom = Magnitude(b.y1);
    header.unitsPerInch = UnitsPerInch();
    return header;
}

Box16 Bounds() { return gDrawingBounds; }
bool WindowTurnedOver() { return gSourceOrientation != 0; }

constexpr writer2::FramePolicy kThirdVersionFrame{
    Placeable, PrologHeader, FinalHeader, Bounds, WindowTurnedOver, writer2::ResetWriterCaches, STATUS_SEEK_OUTPUT,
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
    return KindTableV3[object.kind].writer(object, kWriter3Walk);
}

FilterStatus FinishMetafile(bool withWindow) { return writer2::FinishFrame(kThirdVersionFrame, withWindow); }

void CountObjects(const ShapeObject* first) {
    gObjectsCounted = static_cast<uint16_t>(gObjectsCounted + shapes2::CountObjects(first));
}

}  // namespace kvr::writer3
