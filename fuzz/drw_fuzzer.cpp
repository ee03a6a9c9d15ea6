// The Micrografx drawing reader of the DRW format library: whole reads into
// the symbol tree, bitmaps spooled to temporary files, then released. It
// moves to the DRW import's entry once that filter carries it.
#include "harness.h"
#include "kvr/drw/reader.h"
#include "kvr/frame/paged_file.h"

namespace {

FilterStatus LoadDrw(const char* input, const char*, FilterOptions* options) {
    kvr::PagedFile* stream = kvr::OpenPagedFile(input, "rb");
    if (!stream) return STATUS_OPEN_INPUT;
    kvr::drw::DrwDrawing drawing;
    const FilterStatus status = kvr::drw::ReadDrwRecords(stream, options, drawing);
    drawing.Release();
    kvr::ClosePagedFile(stream);
    return status;
}

}  // namespace

KVR_FUZZ_READER(LoadDrw, ".drw")
