#include "kvr/pif_import/pif_loader.h"

#include <memory>

#include "kvr/drawmodel/records.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"

namespace kvr::pif {

namespace {

// Runs however the load ends, an allocation failure included: the objects
// of a load that did not finish are released (a finished load has handed
// them to its page), and so are the order buffer and the input.
struct LoadCleanup {
    ~LoadCleanup() {
        ReleaseGocaDrawing();
        gPifLinks = PifObjectLinks{};
        gPifReader.orderBuffer = {};
        gPifReader.input = nullptr;
        if (gInputStream) CloseFilterFiles();
    }
};

// Whether the drawing's box spans more than a point: a line along an axis
// has an extent in one direction only.
bool HasExtent(const GocaBox& box) { return box.maxX > box.minX || box.maxY > box.minY; }

}  // namespace

FilterStatus RunPifLoader(PagedFile* input) {
    FilterOptions* options = gPifReader.options;
    gPifReader = PifReaderState{};
    gPifReader.options = options;
    gPifReader.input = input;
    gPifLinks = PifObjectLinks{};
    gPifAttributes = PifAttributes{};
    ResetGocaState();
    gGocaVariant = &gPifGocaVariant;
    // PIF operands are big-endian, and every coordinate, multiplier and
    // transform element is 2 bytes.
    gGoca.cursor.SetBigEndian(true);
    gGoca.coordinateSize = 2;
    gGoca.transformSize = 2;
    gGoca.arcParamSize = 2;
    // No face until a character set order names one.
    gGoca.faceName.clear();
    gCharsetOverride = 0;
    ResetCurrentDib();
    return ReadPifOrderStream();
}

FilterStatus LoadPifModel(const char* input, DrawModel** modelOut, FilterOptions* options) {
    *modelOut = nullptr;
    gOptions = options;
    gPifReader.options = options;
    ParseFilterSwitches(options);
    if (FilterStatus status = OpenFilterInput(input)) return status;
    LoadCleanup cleanup;

    auto model = std::make_unique<DrawModel>();
    model->pageCount = 1;
    model->pages.resize(1);
    model->pages[0].pageFlag = 1;
    FilterStatus status = RunPifLoader(gInputStream);
    // A stream that draws nothing is not a PIF drawing: no object, or
    // objects that all lie on one point (bytes that merely frame as orders
    // do that; the import makes no recognition test to refuse them first).
    if (status == STATUS_OK && (!gGoca.firstObject || !HasExtent(gGoca.runningBox))) status = STATUS_BAD_FORMAT;
    if (status == STATUS_OK) MoveDrawingToPage(model->pages[0]);
    *modelOut = model.release();
    return status;
}

}  // namespace kvr::pif
