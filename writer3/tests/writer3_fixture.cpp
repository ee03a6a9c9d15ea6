/*
 * Runs a shape list through the writer into a scratch file and reads the result back, so one call
 * yields the status, the bytes and their listing.
 */
#include "writer3_fixture.h"

#include "kvr/frame/filter_files.h"
#include "kvr/writer3/writer.h"

namespace kvr::writer3test {

Written WriteObjects(const kvr::testing::ScratchDir& scratch, const std::string& name,
                     std::unique_ptr<ShapeObject> list, const DriverSetup& setup) {
    Written written;
    written.path = scratch.File(name + ".wmf");
    written.status = OpenFilterOutput(written.path.c_str());
    if (written.status == STATUS_OK) {
        writer3::BeginConversion(gOutputStream, setup.options);
        writer3::gSourceOrientation = setup.sourceOrientation;
        writer3::gScaleObjects = setup.scaleObjects;
        writer3::gDrawingBounds = setup.bounds;
        FilterStatus status = writer3::WriteMetafileProlog(setup.withWindow, 0);
        // The first failing status ends the walk and also skips the finishing step.
        for (ShapeObject* object = list.get(); object && status == STATUS_OK; object = object->next.get()) {
            status = writer3::DispatchShapeObject(*object);
        }
        if (status == STATUS_OK) status = writer3::FinishMetafile(setup.withWindow);
        // Closing happens even after a failure, but its error becomes STATUS_WRITE only when no
        // earlier status would be overwritten.
        if (CloseFilterFiles() != 0 && status == STATUS_OK) status = STATUS_WRITE;
        written.status = status;
    }
    // Reached after a failed open too, so the list is released either way.
    shapes2::FreeModelObjects(list);
    gOptions = nullptr;
    written.bytes = kvr::testing::ReadFileBytes(written.path);
    written.listing = kvr::testing::ListWmf(written.bytes);
    return written;
}

}  // namespace kvr::writer3test
