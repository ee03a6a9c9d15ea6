// The metafile writer driver.
#include "kvr/drawmodel/writer.h"
#include "kvr/drawmodel/writer_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/shapes.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/numeric.h"

namespace kvr {

WriterState gWriter;
ProgressStep gLastWriterProgress;

namespace {

bool HasProgress() { return gOptions && gOptions->progressProc; }

FilterStatus ReportFinalProgress() { return ReportProgressEnd(gOptions); }

int16_t PageEdge(float edge) {
    return ClampToInt16(TruncToInt32(static_cast<double>(edge) / static_cast<float>(gWriter.coordDivisor)));
}

constexpr double kUnstatedUnitsPerInch = 72.0;

uint16_t UnitsPerInchOption() { return gOptions && gOptions->unitsPerInch != 0 ? gOptions->unitsPerInch : 0; }

// The units per inch the placeable header states: the host's when it gives
// them, else the page's own units through the divisor that fitted them into
// 16 bits, so that the picture keeps its physical size however large it is.
// A loader that does not know its units has them read at 72 to the inch.
uint16_t HeaderUnitsPerInch() {
    if (const uint16_t units = UnitsPerInchOption()) return units;
    const double model = gWriter.modelUnitsPerInch > 0.0f ? gWriter.modelUnitsPerInch : kUnstatedUnitsPerInch;
    const double units = std::round(model / gWriter.coordDivisor);
    return static_cast<uint16_t>(std::clamp(units, 1.0, 32767.0));
}

// The page a drawing without objects is written on: the loader's box when
// it spans some area (y up), else one unit square, since readers refuse a
// picture without size and a loader that met no object has only its
// starting box.
DrawPage EmptyPage(const DrawModel& model) {
    DrawPage empty;
    empty.top = 100.0f;
    empty.right = 100.0f;
    if (model.pages.empty()) return empty;
    const DrawPage& page = model.pages[0];
    empty.unitsPerInch = page.unitsPerInch;
    if (page.left < page.right && page.bottom < page.top) {
        empty.left = page.left;
        empty.top = page.top;
        empty.right = page.right;
        empty.bottom = page.bottom;
    }
    return empty;
}

FilterStatus WriteModel(DrawModel* model) {
    if (!model) return STATUS_NO_MEMORY;
    // A drawing without objects is a valid metafile that draws nothing.
    const bool empty = model->pages.empty() || !model->pages[0].firstObject;
    const DrawPage emptyPage = empty ? EmptyPage(*model) : DrawPage{};
    const DrawPage& page = empty ? emptyPage : model->pages[0];
    gWriter.objectCount = page.objectCount;
    gWriter.modelUnitsPerInch = std::isfinite(page.unitsPerInch) ? page.unitsPerInch : 0.0f;
    SetupCoordinateMapping(page.left, page.top, page.right, page.bottom);
    gWriter.pageBox = {PageEdge(page.left), PageEdge(page.top), PageEdge(page.right), PageEdge(page.bottom)};
    return RunMetafileWriter(gOutputStream, page.firstObject.get(), page.objectCount);
}

}  // namespace

FilterStatus WriteMetafile(const char* output, DrawModel* model, FilterOptions* options) {
    // Every conversion starts from a fresh state. The page orientation is the
    // one thing handed on: a degenerate page box keeps the one before.
    const int16_t pageOrientation = gWriter.pageOrientation;
    gWriter = WriterState{};
    gWriter.pageOrientation = pageOrientation;
    gOptions = options;
    if (options) options->flags = OPT_PLACEABLE_HEADER;
    FilterStatus status = OpenFilterOutput(output);
    if (status != STATUS_OK) return status;
    try {
        status = WriteModel(model);
    } catch (const std::bad_alloc&) {
        status = STATUS_NO_MEMORY;
    }
    if (gOutputStream) {
        // A close that fails means the output did not reach its file whole.
        if (CloseFilterFiles() != 0 && status == STATUS_OK) status = STATUS_WRITE;
    }
    // The host may still stop at the last report; the finished file stays.
    if (status == STATUS_OK) status = ReportFinalProgress();
    return status;
}

FilterStatus RunMetafileWriter(PagedFile* stream, DrawObject* first, uint32_t objectCount) {
    ResetPathState();
    gWriter.targetOrientation = -1;
    gWriter.objectsDone = 0;
    gMaxRecordWords = 0;
    if (HasProgress()) gWriter.objectCount = objectCount != 0 ? objectCount : CountObjects(first);
    FilterStatus status = WriteMetafileProlog();
    if (status == STATUS_OK) status = WriteObjectList(first);
    if (status == STATUS_OK && stream) status = FinishMetafile();
    if (status == STATUS_OK) ReportFinalProgress();
    return status;
}

FilterStatus WritePlaceableHeader(PagedFile* stream) {
    // The box is the page's size from 0, 0; PatchMetafileHeaders puts in the
    // page's corners once the records are written.
    PlaceableHeader placeable;
    placeable.key = PLACEABLE_KEY;
    const int32_t width = std::abs(int32_t{gWriter.pageBox.right} - gWriter.pageBox.left);
    const int32_t height = std::abs(int32_t{gWriter.pageBox.top} - gWriter.pageBox.bottom);
    placeable.right = ClampToInt16(width);
    placeable.bottom = ClampToInt16(height);
    placeable.unitsPerInch = HeaderUnitsPerInch();
    std::array<uint8_t, PLACEABLE_HEADER_SIZE> header{};
    EncodePlaceableHeader(placeable, header.data());
    if (!stream) return STATUS_WRITE;
    return WriteHuge(header.data(), 1, PLACEABLE_HEADER_SIZE, stream) == PLACEABLE_HEADER_SIZE ? STATUS_OK
                                                                                               : STATUS_WRITE;
}

namespace {

void ResetCaches() {
    gWriter.penCache = {0, 1, 0, 0};
    gWriter.brushCache = {0, 0, 0};
    gWriter.fontCache = LogFont{};
    gWriter.fontCache.weight = 350;
    gWriter.fontCache.charSet = 255;
    gWriter.fontCache.quality = 1;
    gWriter.fontCache.pitchAndFamily = 0x30;
    ResetDcTracking();
}

FilterStatus CurrentPosition(uint32_t& position) {
    int64_t at = TellPaged(gOutputStream);
    if (at < 0) return STATUS_SEEK_OUTPUT;
    position = static_cast<uint32_t>(at);
    return STATUS_OK;
}

FilterStatus CreateDefaultObjects(uint16_t firstSlot) {
    FilterStatus status = EmitCreatePenIndirect(gWriter.penCache.style, gWriter.penCache.widthX,
                                                gWriter.penCache.widthY, gWriter.penCache.color, firstSlot);
    if (status == STATUS_OK) {
        status = EmitCreateBrushIndirect(gWriter.brushCache.style, gWriter.brushCache.color, gWriter.brushCache.hatch,
                                         firstSlot + 1);
    }
    if (status == STATUS_OK) status = EmitCreateFontIndirect(gWriter.fontCache, firstSlot + 2);
    return status;
}

}  // namespace

FilterStatus WriteMetafileProlog() {
    FilterStatus status = WritePlaceableHeader(gOutputStream);
    if (status != STATUS_OK) return status;
    gWriter.metaHeaderOffset = PLACEABLE_HEADER_SIZE;
    MetafileHeader metafile;
    metafile.type = 1;
    metafile.headerSize = METAFILE_HEADER_WORDS;
    metafile.version = 0x0300;
    metafile.objectCount = 6;  // patched with gWriter.slotCount
    std::array<uint8_t, METAFILE_HEADER_SIZE> header{};
    EncodeMetafileHeader(metafile, header.data());
    status = WriteOutputBytes(header.data(), METAFILE_HEADER_SIZE);
    if (status != STATUS_OK) return status;

    gWriter.slotCount = 6;
    ResetCaches();
    status = CurrentPosition(gWriter.windowOrgPos);
    if (status == STATUS_OK) status = EmitSetWindowOrg(0, 0);
    if (status == STATUS_OK) status = CurrentPosition(gWriter.windowExtPos);
    if (status == STATUS_OK) status = EmitSetWindowExt(0x7FFF, 0x7FFF);
    if (status == STATUS_OK) status = EmitSaveDC();
    if (status == STATUS_OK) status = CreateDefaultObjects(SLOT_PEN);
    if (status == STATUS_OK) status = CreateDefaultObjects(SLOT_ALTERNATE);
    if (status == STATUS_OK) status = EmitSetBkMode(1);
    if (status == STATUS_OK) status = EmitSetROP2(13);
    return status;
}

FilterStatus WriteObjectList(DrawObject* first) {
    // One entry per open member list: where it goes on and the group object
    // whose level ends with it (null for the page's list). The walk keeps its
    // own stack, so nesting depth is not bounded by the call stack.
    struct OpenList {
        DrawObject* next;
        DrawObject* group;
    };
    std::vector<OpenList> lists{{first, nullptr}};
    while (!lists.empty()) {
        if (!lists.back().next) {
            DrawObject* group = lists.back().group;
            lists.pop_back();
            if (group) {
                FilterStatus status = EndGroupLevel(group);
                if (status != STATUS_OK) return status;
            }
            continue;
        }
        DrawObject* object = lists.back().next;
        lists.back().next = object->next.get();
        if (HasProgress()) {
            FilterStatus status =
                ReportProgress(gLastWriterProgress, gOptions, gWriter.objectsDone, gWriter.objectCount);
            ++gWriter.objectsDone;
            if (status != STATUS_OK) return status;
        }
        if (object->kind >= KIND_COUNT) return STATUS_LIMIT;  // a kind the table does not take
        FilterStatus status = KindTable[object->kind].handler(object);
        if (status != STATUS_OK) return status;
        if (IsGroupKind(object->kind)) lists.push_back({object->firstChild.get(), object});
    }
    return STATUS_OK;
}

FilterStatus FinishMetafile() {
    const uint8_t end[6] = {3, 0, 0, 0, 0, 0};
    FilterStatus status = WriteOutputBytes(end, sizeof end);
    return status != STATUS_OK ? status : PatchMetafileHeaders(gOutputStream);
}

namespace {

FilterStatus SeekTo(PagedFile* stream, uint32_t offset) {
    return SeekPaged(stream, static_cast<int32_t>(offset), 0) == 0 ? STATUS_OK : STATUS_SEEK_OUTPUT;
}

FilterStatus WriteAt(PagedFile* stream, uint32_t offset, const uint8_t* bytes, uint32_t count) {
    FilterStatus status = SeekTo(stream, offset);
    if (status != STATUS_OK) return status;
    return WriteHuge(bytes, 1, count, stream) == count ? STATUS_OK : STATUS_WRITE;
}

}  // namespace

FilterStatus PatchMetafileHeaders(PagedFile* stream) {
    const int64_t position = TellPaged(stream);
    if (position < 0) return STATUS_SEEK_OUTPUT;
    uint32_t size = static_cast<uint32_t>(position);
    if (gWriter.metaHeaderOffset == PLACEABLE_HEADER_SIZE) size -= PLACEABLE_HEADER_SIZE;
    size /= 2;

    const PageBox& b = gWriter.pageBox;
    const int16_t left = std::min(b.left, b.right), right = std::max(b.left, b.right);
    const int16_t top = std::min(b.top, b.bottom), bottom = std::max(b.top, b.bottom);
    if (gWriter.metaHeaderOffset == PLACEABLE_HEADER_SIZE) {
        const uint16_t units = HeaderUnitsPerInch();
        PlaceableHeader placeable;
        placeable.key = PLACEABLE_KEY;
        placeable.left = left;
        placeable.top = top;
        placeable.right = right;
        placeable.bottom = bottom;
        placeable.unitsPerInch = units;
        std::array<uint8_t, PLACEABLE_HEADER_SIZE> header{};
        EncodePlaceableHeader(placeable, header.data());
        // Only the box, the units and the checksum change.
        FilterStatus status = WriteAt(stream, PLACEABLE_BOX_OFFSET, &header[PLACEABLE_BOX_OFFSET], 10);
        if (status == STATUS_OK)
            status = WriteAt(stream, PLACEABLE_CHECKSUM_OFFSET, &header[PLACEABLE_CHECKSUM_OFFSET], 2);
        if (status != STATUS_OK) return status;
    }

    uint8_t counts[6];
    PutU32(&counts[0], size);
    PutU16(&counts[4], gWriter.slotCount);
    FilterStatus status = WriteAt(stream, gWriter.metaHeaderOffset + HEADER_FILE_SIZE_OFFSET, counts, sizeof counts);
    if (status != STATUS_OK) return status;

    // Window extent (y, x) and origin (y, x): the extents in 32 bits, clamped
    // where they are written, so a page spanning -32768..32767 does not wrap.
    uint8_t window[4];
    PutU16(&window[0], static_cast<uint16_t>(ClampToInt16(int32_t{b.bottom} - b.top)));
    PutU16(&window[2], static_cast<uint16_t>(ClampToInt16(int32_t{b.right} - b.left)));
    status = WriteAt(stream, gWriter.windowExtPos + 6, window, sizeof window);
    if (status != STATUS_OK) return status;
    PutU16(&window[0], static_cast<uint16_t>(b.top));
    PutU16(&window[2], static_cast<uint16_t>(b.left));
    status = WriteAt(stream, gWriter.windowOrgPos + 6, window, sizeof window);
    if (status != STATUS_OK) return status;

    uint8_t largest[4];
    PutU32(largest, gMaxRecordWords);
    return WriteAt(stream, gWriter.metaHeaderOffset + HEADER_LARGEST_RECORD_OFFSET, largest, sizeof largest);
}

}  // namespace kvr
