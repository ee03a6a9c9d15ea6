// The metafile writer driver.
#include "kvr/drawmodel/writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <vector>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/numeric.h"
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/shapes.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"

namespace kvr {

PageBox gPageBox;
uint32_t gObjectCount = 0;
uint32_t gObjectsDone = 0;
ProgressStep gLastWriterProgress;
uint32_t gMetaHeaderOffset = PLACEABLE_HEADER_SIZE;
uint32_t gWindowOrgPos = 0;
uint32_t gWindowExtPos = 0;

namespace {

bool HasProgress() { return gOptions && gOptions->progressProc; }

FilterStatus ReportFinalProgress() { return ReportProgressEnd(gOptions); }

int16_t PageEdge(float edge) {
    return ClampToInt16(TruncToInt32(static_cast<double>(edge) / static_cast<float>(gCoordDivisor)));
}

uint16_t UnitsPerInchOption() { return gOptions && gOptions->unitsPerInch != 0 ? gOptions->unitsPerInch : 0; }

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
    gObjectCount = page.objectCount;
    SetupCoordinateMapping(page.left, page.top, page.right, page.bottom);
    gPageBox = {PageEdge(page.left), PageEdge(page.top), PageEdge(page.right), PageEdge(page.bottom)};
    return RunMetafileWriter(gOutputStream, page.firstObject.get());
}

}  // namespace

FilterStatus WriteMetafile(const char* output, DrawModel* model, FilterOptions* options) {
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

FilterStatus RunMetafileWriter(PagedFile* stream, DrawObject* first) {
    ResetPathState();
    gTargetOrientation = -1;
    gObjectsDone = 0;
    gMaxRecordWords = 0;
    if (HasProgress()) gObjectCount = CountObjects(first);
    FilterStatus status = WriteMetafileProlog();
    if (status == STATUS_OK) status = WriteObjectList(first);
    if (status == STATUS_OK && stream) status = FinishMetafile();
    if (status == STATUS_OK) ReportFinalProgress();
    return status;
}

FilterStatus WritePlaceableHeader(PagedFile* stream) {
    std::array<uint8_t, PLACEABLE_HEADER_SIZE> header{};
    PutU32(&header[0], PLACEABLE_KEY);
    const int32_t width = std::abs(int32_t{gPageBox.right} - gPageBox.left);
    const int32_t height = std::abs(int32_t{gPageBox.top} - gPageBox.bottom);
    PutU16(&header[10], static_cast<uint16_t>(ClampToInt16(width)));
    PutU16(&header[12], static_cast<uint16_t>(ClampToInt16(height)));
    const uint16_t units = UnitsPerInchOption();
    PutU16(&header[14], units != 0 ? units : 72);
    PutU16(&header[20], PlaceableChecksum(header.data()));
    if (!stream) return STATUS_WRITE;
    return WriteHuge(header.data(), 1, PLACEABLE_HEADER_SIZE, stream) == PLACEABLE_HEADER_SIZE ? STATUS_OK
                                                                                               : STATUS_WRITE;
}

namespace {

void ResetCaches() {
    gPenCache = {0, 1, 0, 0};
    gBrushCache = {0, 0, 0};
    gFontCache = LogFont{};
    gFontCache.weight = 350;
    gFontCache.charSet = 255;
    gFontCache.quality = 1;
    gFontCache.pitchAndFamily = 0x30;
}

FilterStatus CurrentPosition(uint32_t& position) {
    int64_t at = TellPaged(gOutputStream);
    if (at < 0) return STATUS_SEEK_OUTPUT;
    position = static_cast<uint32_t>(at);
    return STATUS_OK;
}

FilterStatus CreateDefaultObjects(uint16_t firstSlot) {
    FilterStatus status =
        EmitCreatePenIndirect(gPenCache.style, gPenCache.widthX, gPenCache.widthY, gPenCache.color, firstSlot);
    if (status == STATUS_OK) {
        status = EmitCreateBrushIndirect(gBrushCache.style, gBrushCache.color, gBrushCache.hatch, firstSlot + 1);
    }
    if (status == STATUS_OK) status = EmitCreateFontIndirect(gFontCache, firstSlot + 2);
    return status;
}

}  // namespace

FilterStatus WriteMetafileProlog() {
    FilterStatus status = WritePlaceableHeader(gOutputStream);
    if (status != STATUS_OK) return status;
    gMetaHeaderOffset = PLACEABLE_HEADER_SIZE;
    std::array<uint8_t, METAFILE_HEADER_SIZE> header{};
    PutU16(&header[0], 1);       // type: the value 1
    PutU16(&header[2], 9);       // header size in words
    PutU16(&header[4], 0x0300);  // version
    PutU16(&header[10], 6);      // objects, patched with gSlotCount
    status = WriteOutputBytes(header.data(), METAFILE_HEADER_SIZE);
    if (status != STATUS_OK) return status;

    gSlotCount = 6;
    ResetCaches();
    status = CurrentPosition(gWindowOrgPos);
    if (status == STATUS_OK) status = EmitSetWindowOrg(0, 0);
    if (status == STATUS_OK) status = CurrentPosition(gWindowExtPos);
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
            FilterStatus status = ReportProgress(gLastWriterProgress, gOptions, gObjectsDone, gObjectCount);
            ++gObjectsDone;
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
    if (gMetaHeaderOffset == PLACEABLE_HEADER_SIZE) size -= PLACEABLE_HEADER_SIZE;
    size /= 2;

    const PageBox& b = gPageBox;
    const int16_t left = std::min(b.left, b.right), right = std::max(b.left, b.right);
    const int16_t top = std::min(b.top, b.bottom), bottom = std::max(b.top, b.bottom);
    if (gMetaHeaderOffset == PLACEABLE_HEADER_SIZE) {
        uint16_t units = UnitsPerInchOption();
        if (units == 0) units = (int32_t{right} - left > 1440 || int32_t{bottom} - top > 1440) ? 1440 : 72;
        std::array<uint8_t, PLACEABLE_HEADER_SIZE> header{};
        PutU32(&header[0], PLACEABLE_KEY);
        PutU16(&header[6], static_cast<uint16_t>(left));
        PutU16(&header[8], static_cast<uint16_t>(top));
        PutU16(&header[10], static_cast<uint16_t>(right));
        PutU16(&header[12], static_cast<uint16_t>(bottom));
        PutU16(&header[14], units);
        PutU16(&header[20], PlaceableChecksum(header.data()));
        FilterStatus status = WriteAt(stream, 6, &header[6], 10);
        if (status == STATUS_OK) status = WriteAt(stream, 20, &header[20], 2);
        if (status != STATUS_OK) return status;
    }

    uint8_t counts[6];
    PutU32(&counts[0], size);
    PutU16(&counts[4], gSlotCount);
    FilterStatus status = WriteAt(stream, gMetaHeaderOffset + 6, counts, sizeof counts);
    if (status != STATUS_OK) return status;

    // Window extent (y, x) and origin (y, x): the extents in 32 bits, clamped
    // where they are written, so a page spanning -32768..32767 does not wrap.
    uint8_t window[4];
    PutU16(&window[0], static_cast<uint16_t>(ClampToInt16(int32_t{b.bottom} - b.top)));
    PutU16(&window[2], static_cast<uint16_t>(ClampToInt16(int32_t{b.right} - b.left)));
    status = WriteAt(stream, gWindowExtPos + 6, window, sizeof window);
    if (status != STATUS_OK) return status;
    PutU16(&window[0], static_cast<uint16_t>(b.top));
    PutU16(&window[2], static_cast<uint16_t>(b.left));
    status = WriteAt(stream, gWindowOrgPos + 6, window, sizeof window);
    if (status != STATUS_OK) return status;

    uint8_t largest[4];
    PutU32(largest, gMaxRecordWords);
    return WriteAt(stream, gMetaHeaderOffset + 12, largest, sizeof largest);
}

}  // namespace kvr
