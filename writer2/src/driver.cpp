// The second-version writer's driver: prolog, walk, extents and finishing.
#include "kvr/writer2/writer.h"

#include <algorithm>
#include <array>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/numeric.h"
#include "kvr/metafile/record_writer.h"
#include "kvr/writer2/frame.h"
#include "kvr/writer2/state.h"

namespace kvr::writer2 {

using namespace shapes2;

Box16 gExtents;
bool gYUp = false;
FilterStatus gStatus = STATUS_OK;

uint16_t UnitsPerInch() { return gOptions && gOptions->unitsPerInch != 0 ? gOptions->unitsPerInch : 1440; }

namespace {

bool HasProgress() { return gOptions && gOptions->progressProc; }

bool PlaceableAsked() { return gOptions && (gOptions->flags & OPT_PLACEABLE_HEADER); }

// The placeable box: the extents with the smaller values first; the
// prolog's and the finishing step's are the same.
PlaceableHeader PlaceableFromExtents() {
    PlaceableHeader placeable;
    placeable.key = PLACEABLE_KEY;
    placeable.left = std::min(gExtents.x0, gExtents.x1);
    placeable.top = std::min(gExtents.y0, gExtents.y1);
    placeable.right = std::max(gExtents.x0, gExtents.x1);
    placeable.bottom = std::max(gExtents.y0, gExtents.y1);
    placeable.unitsPerInch = UnitsPerInch();
    return placeable;
}

Box16 Extents() { return gExtents; }
bool YUp() { return gYUp; }

// Every patch is checked: a seek that fails is a failed write.
constexpr FramePolicy kSecondVersionFrame{
    PlaceableAsked, PlaceableFromExtents, PlaceableFromExtents, Extents, YUp, ResetWriterCaches, STATUS_WRITE,
};

}  // namespace

FilterStatus WidenExtents(const ShapeObject& object, ExtentsPlace place) {
    const Box16& b = object.box;
    if (b == kEmptyBox) return STATUS_OK;
    const int32_t w = place == ExtentsPlace::OBJECT ? object.penWidthX : 0;
    WidenDrawingExtents(
        {ClampToInt16(b.x0 - w), ClampToInt16(b.y0 - w), ClampToInt16(b.x1 + w), ClampToInt16(b.y1 + w)});
    return STATUS_OK;
}

FilterStatus WriteMetafileProlog(bool windowRecords, uint8_t parameters) {
    return WriteFrameProlog(kSecondVersionFrame, windowRecords, parameters);
}

FilterStatus FinishMetafile(bool windowRecords) { return FinishFrame(kSecondVersionFrame, windowRecords); }

FilterStatus RunMetafileWriter(PagedFile* stream, ShapeObject* first) {
    gStatus = STATUS_OK;
    gOutputStream = stream;
    ResetWalkState();
    // The loader's extents stand until an object of the walk sets its own.
    gDrawingExtents = gExtents;
    gMaxRecordWords = 0;
    gStatus = WriteMetafileProlog(true, 0);
    if (gStatus != STATUS_OK) return gStatus;
    if (HasProgress()) CountObjects(first);
    gStatus = WriteObjectList(first, kWriterWalk, gOptions);
    gExtents = gDrawingExtents;
    if (gStatus == STATUS_OK && stream) gStatus = FinishMetafile(true);
    if (gStatus == STATUS_OK && HasProgress()) gOptions->progressProc(gOptions->progressEnd);
    return gStatus;
}

}  // namespace kvr::writer2
