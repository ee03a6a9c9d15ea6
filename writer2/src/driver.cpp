// The second-version writer's driver: prolog, walk, extents and finishing.
#include "kvr/writer2/writer.h"

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/numeric.h"
#include "kvr/writer2/frame.h"
#include "kvr/writer2/state.h"

namespace kvr::writer2 {

using namespace shapes2;

// Holds the loader's extents up to the walk and the gathered ones from then on, so the prolog's
// placeable box and the finishing step's box can differ.
Box16 gExtents;
bool gYUp = false;
FilterStatus gStatus = STATUS_OK;

namespace {

bool HasProgress() { return gOptions && gOptions->progressProc; }

Box16 Extents() { return gExtents; }
bool YUp() { return gYUp; }

}  // namespace

// Every patch is checked: a seek that fails is a failed write.
const FramePolicy kSecondVersionFrame{
    .placeable = PlaceableOnRequest,
    .defaultUnitsPerInch = 1440,
    .prologBox = OrderedBox,
    .finalBox = OrderedBox,
    .extents = Extents,
    .yUp = YUp,
    .resetSlotObjects = ResetWriterCaches,
    .seekFailure = STATUS_WRITE,
};

const WriterVariant kWriterVariant{
    .walk = &kWriterWalk, .frame = &kSecondVersionFrame, .emitters = &kImportWriterEmitters, .startRun = nullptr};
const WriterVariant* gVariant = &kWriterVariant;

// The empty box is tested before growing, since a grown one would no longer compare equal. The
// sums are made in 32 bits and then clamped: x1 = 32760 with w = 20 gives 32780, stored as 32767
// instead of wrapping negative.
void WidenExtentsByBox(const Box16& b, int32_t w) {
    if (b == kEmptyBox) return;
    WidenDrawingExtents(
        {ClampToInt16(b.x0 - w), ClampToInt16(b.y0 - w), ClampToInt16(b.x1 + w), ClampToInt16(b.y1 + w)});
}

FilterStatus WidenExtents(const ShapeObject& object, ExtentsPlace place) {
    WidenExtentsByBox(object.box, place == ExtentsPlace::OBJECT ? object.penWidthX : 0);
    return STATUS_OK;
}

FilterStatus WriteMetafileProlog(bool windowRecords, uint8_t parameters) {
    return WriteFrameProlog(*gVariant->frame, windowRecords, parameters);
}

FilterStatus FinishMetafile(bool windowRecords) { return FinishFrame(*gVariant->frame, windowRecords); }

FilterStatus RunMetafileWriter(PagedFile* stream, ShapeObject* first, const WriterVariant& variant) {
    // Set before anything is written, because the prolog and the finishing step take their frame
    // from gVariant.
    gVariant = &variant;
    gEmitterPolicy = variant.emitters;
    gBrushRule = SecondVersionBrush;
    gStatus = STATUS_OK;
    gOutputStream = stream;
    ResetWalkState();
    // Called after the defaults above, so a brush rule chosen by the hook stays in force for the
    // run.
    if (variant.startRun) variant.startRun();
    // The loader's extents stand until an object of the walk sets its own.
    gDrawingExtents = gExtents;
    // Cleared ahead of the prolog so that its records count towards the largest record too.
    gMaxRecordWords = 0;
    gStatus = WriteMetafileProlog(true, 0);
    if (gStatus != STATUS_OK) return gStatus;
    if (HasProgress()) CountObjects(first);
    gStatus = WriteObjectList(first, *variant.walk, gOptions);
    // Copied back before finishing, because the frame's extents rule reads gExtents and not
    // gDrawingExtents.
    gExtents = gDrawingExtents;
    // After a failed walk there is no end record and the window keeps the prolog's provisional
    // values.
    if (gStatus == STATUS_OK && stream) gStatus = FinishMetafile(true);
    if (gStatus == STATUS_OK && HasProgress()) gOptions->progressProc(gOptions->progressEnd);
    return gStatus;
}

}  // namespace kvr::writer2
