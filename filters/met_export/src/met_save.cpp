// The save stage: the model's one page written as a whole document, the
// model released on every path.
#include <memory>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/met_export/met_writer.h"
#include "kvr/shapes2/drawing_units.h"
#include "kvr/shapes2/metafile_reader.h"

namespace kvr::met_export {

namespace {

// Turns a drawing model into one finished document. SaveMet takes ownership of the model, opens
// the output, builds the coordinate mapping from the first page's box and passes that page's first
// object to WriteMetDocument, which refills gMet and runs the writing steps in a fixed order until
// one returns a non-zero status. The two functions share gMet and gWriter, so the object count and
// the mapping must be set before the document is written.
struct ModelRelease {
    void operator()(DrawModel* model) const { FreeDrawModel(model); }
};

// The window a drawing starts from: its page box in output coordinates.
BoxF PageExtent() {
    const MirrorBox& page = gWriter.mirrorBox;
    return BoxF{float(page.minX), float(page.minY), float(page.maxX), float(page.maxY)};
}

}  // namespace

FilterStatus WriteMetDocument(PagedFile* out, DrawObject* first) {
    // The count that SaveMet stored lives in gMet too, so it is carried across the reset.
    const uint32_t objectCount = gMet.objectCount;
    gMet = MetWriterState{};
    gMet.out = out;
    gMet.objectCount = objectCount;
    gMet.shiftJis = shapes2::gShiftJisSeen == 0x80;
    gMet.extent = PageExtent();
    gMet.unitsPerInch = shapes2::DrawingUnitsPerInch();
    if (FilterStatus status = WriteDocumentProlog()) return status;
    if (FilterStatus status = WriteImageObjects(first)) return status;
    if (FilterStatus status = WriteGraphicsProlog()) return status;
    if (first) {
        if (FilterStatus status = WriteLineColorReset()) return status;
    }
    if (FilterStatus status = WriteGraphicsOrders(first)) return status;
    return FinishMetDocument();
}

FilterStatus SaveMet(const char* name, DrawModel* model, FilterOptions* options) {
    std::unique_ptr<DrawModel, ModelRelease> owned(model);
    gOptions = options;
    ParseFilterSwitches(options);
    // Refused before the output is opened, so a null model creates no file.
    if (!model) return STATUS_NO_MEMORY;
    if (FilterStatus status = OpenFilterOutput(name)) return status;
    FilterOutputCloser closer;
    if (model->pages.empty()) return STATUS_NO_MEMORY;
    DrawPage& page = model->pages[0];
    DrawObject* first = page.firstObject.get();

    gMet.objectCount = page.objectCount;
    // Counting walks the objects, so it is done only if a callback wants progress and the page
    // states no count.
    if (gMet.objectCount == 0 && options && options->progressProc) gMet.objectCount = CountObjects(first);
    gWriter = WriterState{};
    SetupCoordinateMapping(page.left, page.top, page.right, page.bottom);
    gWriter.targetOrientation = 1;  // x to the right, y upward

    FilterStatus status = WriteMetDocument(gOutputStream, first);
    // An error on closing becomes the result of the save, and the end of the range is then not
    // reported.
    if (status == STATUS_OK) status = closer.Close();
    owned.reset();
    if (status == STATUS_OK) ReportProgressEnd(options);  // its result changes nothing now
    return status;
}

}  // namespace kvr::met_export
