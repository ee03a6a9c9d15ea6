// The metafile frame shared by the writers of the integer shape model.
#include "kvr/writer2/frame.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/numeric.h"
#include "kvr/metafile/record_writer.h"
#include "kvr/writer2/state.h"

namespace kvr::writer2 {

// Doubles as the finishing step's sign that a placeable header was written, and is the base added
// to every metafile header offset patched there.
uint32_t gHeaderOffset = 0;
uint32_t gWindowOrgPos = 0;
uint32_t gWindowExtPos = 0;

namespace {

FilterStatus CurrentPosition(uint32_t& position) {
    const int64_t at = TellPaged(gOutputStream);
    if (at < 0) return STATUS_WRITE;
    position = static_cast<uint32_t>(at);
    return STATUS_OK;
}

// The slot objects from the reset caches: pen, brush and font from firstSlot on.
FilterStatus CreateSlotObjects(uint16_t firstSlot) {
    FilterStatus status =
        EmitCreatePenIndirect(gPenCache.style, gPenCache.widthX, gPenCache.widthY, gPenCache.color, firstSlot);
    if (status == STATUS_OK)
        status = EmitCreateBrushIndirect(gBrushCache.style, gBrushCache.color, gBrushCache.hatch, firstSlot + 1);
    if (status == STATUS_OK) status = EmitCreateFontIndirect(gFontRecord, firstSlot + 2);
    return status;
}

// One patch: a seek from the start of the file, then the bytes.
FilterStatus WriteAt(const FramePolicy& policy, uint32_t offset, const uint8_t* bytes, uint32_t count) {
    if (!gOutputStream) return STATUS_WRITE;
    if (SeekPaged(gOutputStream, static_cast<int32_t>(offset), 0) != 0) return policy.seekFailure;
    return WriteOutputBytes(bytes, count);
}

// A window record's two parameters, y then x.
FilterStatus PatchWindowRecord(const FramePolicy& policy, uint32_t recordPos, int32_t x, int32_t y) {
    uint8_t words[4];
    PutU16(&words[0], static_cast<uint16_t>(ClampToInt16(y)));
    PutU16(&words[2], static_cast<uint16_t>(ClampToInt16(x)));
    return WriteAt(policy, recordPos + 6, words, sizeof words);
}

// The placeable header of the policy's box rule.
PlaceableHeader PlaceableHeaderFrom(const FramePolicy& policy, Box16 (*boxRule)(const Box16&)) {
    const Box16 box = boxRule(policy.extents());
    PlaceableHeader placeable;
    placeable.key = PLACEABLE_KEY;
    placeable.left = box.x0;
    placeable.top = box.y0;
    placeable.right = box.x1;
    placeable.bottom = box.y1;
    placeable.unitsPerInch = PlaceableUnitsPerInch(policy);
    return placeable;
}

// The absolute value is taken in 32 bits, where 32768 still fits; -32768 therefore gives 32767
// after the clamp.
int16_t Magnitude(int32_t value) { return ClampToInt16(std::abs(value)); }

}  // namespace

bool PlaceableOnRequest() { return gOptions && (gOptions->flags & OPT_PLACEABLE_HEADER); }

bool PlaceableUnlessRefused() { return !(gOptions && (gOptions->flags & OPT_NO_PLACEABLE_HEADER)); }

// Extents {10, 200, 110, 20} become {10, 20, 110, 200}.
Box16 OrderedBox(const Box16& e) {
    return {std::min(e.x0, e.x1), std::min(e.y0, e.y1), std::max(e.x0, e.x1), std::max(e.y0, e.y1)};
}

// Extents {-100, 50, 300, 250} become {0, 0, 400, 200}; the position is lost and only the size
// remains.
Box16 SizeFromOriginBox(const Box16& e) {
    return {0, 0, Magnitude(int32_t{e.x1} - e.x0), Magnitude(int32_t{e.y0} - e.y1)};
}

Box16 BoxAsFound(const Box16& e) { return {e.x0, e.y0, e.x1, Magnitude(e.y1)}; }

// A unitsPerInch of 0 in the options counts as not given.
uint16_t PlaceableUnitsPerInch(const FramePolicy& policy) {
    return gOptions && gOptions->unitsPerInch != 0 ? gOptions->unitsPerInch : policy.defaultUnitsPerInch;
}

FilterStatus WriteFrameProlog(const FramePolicy& policy, bool windowRecords, uint8_t parameters) {
    // Cleared first, so a run without a placeable header does not inherit the offset of an earlier
    // run.
    gHeaderOffset = 0;
    if (policy.placeable()) {
        std::array<uint8_t, PLACEABLE_HEADER_SIZE> placeable{};
        PlaceableHeader header = PlaceableHeaderFrom(policy, policy.prologBox);
        // Replaced before encoding, so the header is encoded with the placeholder and not with the
        // real units.
        if (policy.placeholderUnitsPerInch != 0) header.unitsPerInch = policy.placeholderUnitsPerInch;
        EncodePlaceableHeader(header, placeable.data());
        if (FilterStatus status = WriteOutputBytes(placeable.data(), PLACEABLE_HEADER_SIZE)) return status;
        gHeaderOffset = PLACEABLE_HEADER_SIZE;
    }
    // The file size, object count and largest record are provisional here; FinishFrame overwrites
    // all three once they are known.
    MetafileHeader metafile;
    metafile.type = 1;
    metafile.headerSize = METAFILE_HEADER_WORDS;
    metafile.version = 0x0300;
    metafile.objectCount = 6;
    metafile.parameterCount = parameters;
    std::array<uint8_t, METAFILE_HEADER_SIZE> header{};
    EncodeMetafileHeader(metafile, header.data());
    if (FilterStatus status = WriteOutputBytes(header.data(), METAFILE_HEADER_SIZE)) return status;
    // The emitters' slot count: a bitmap's palette raises it to 7.
    gWriter.slotCount = 6;
    // Must precede CreateSlotObjects, which reads the pen, brush and font from these caches.
    policy.resetSlotObjects();
    FilterStatus status = STATUS_OK;
    if (windowRecords) {
        // Each position is taken immediately before its record is emitted, because
        // PatchWindowRecord counts from the record's first byte.
        status = CurrentPosition(gWindowOrgPos);
        if (status == STATUS_OK) status = EmitSetWindowOrg(0, 0);
        if (status == STATUS_OK) status = CurrentPosition(gWindowExtPos);
        if (status == STATUS_OK) status = EmitSetWindowExt(0x7FFF, 0x7FFF);
    }
    if (status == STATUS_OK) status = EmitSaveDC();
    if (status == STATUS_OK) status = CreateSlotObjects(SLOT_PEN);
    // The second set is made from the same caches, so both sets start out identical.
    if (status == STATUS_OK) status = CreateSlotObjects(SLOT_ALTERNATE);
    if (status == STATUS_OK) status = EmitSetBkMode(1);
    if (status == STATUS_OK) status = EmitSetROP2(13);
    return status;
}

FilterStatus FinishFrame(const FramePolicy& policy, bool windowRecords) {
    // The end record is 3 words long with function number 0: a 32-bit size, low byte first, then
    // the 16-bit function.
    const uint8_t end[6] = {3, 0, 0, 0, 0, 0};
    FilterStatus status = DeleteSlotObjects();
    if (status == STATUS_OK) status = WriteOutputBytes(end, sizeof end);
    uint32_t position = 0;
    // Read while the file still stands behind the end record; the patches below move the position.
    if (status == STATUS_OK) status = CurrentPosition(position);
    if (status != STATUS_OK) return status;
    // The header counts in 16-bit words, and the placeable header is not part of the metafile's
    // size. A file of 1022 bytes gives 511 words, less 11 for a placeable header, so 500.
    uint32_t size = position / 2;
    if (gHeaderOffset == PLACEABLE_HEADER_SIZE) {
        std::array<uint8_t, PLACEABLE_HEADER_SIZE> placeable{};
        // The whole header is encoded again from the final box, but only the changed fields are
        // copied to the file. The checksum covers the box and the units, so it has to be rewritten
        // with them.
        EncodePlaceableHeader(PlaceableHeaderFrom(policy, policy.finalBox), placeable.data());
        // The box, and the units when the prolog wrote a placeholder there.
        const uint32_t patched = policy.placeholderUnitsPerInch != 0 ? 10 : 8;
        // Four 16-bit box fields make 8 bytes; the units word follows them directly, which is why
        // 10 bytes include it.
        status = WriteAt(policy, PLACEABLE_BOX_OFFSET, &placeable[PLACEABLE_BOX_OFFSET], patched);
        if (status == STATUS_OK)
            status = WriteAt(policy, PLACEABLE_CHECKSUM_OFFSET, &placeable[PLACEABLE_CHECKSUM_OFFSET], 2);
        if (status != STATUS_OK) return status;
        size -= PLACEABLE_HEADER_SIZE / 2;
    }
    uint8_t counts[6];
    // Size and object count lie next to each other in the header, so one 6-byte patch covers both.
    // The slot count is 7 instead of 6 when a bitmap used a palette.
    PutU32(&counts[0], size);
    PutU16(&counts[4], gWriter.slotCount);
    if (FilterStatus s = WriteAt(policy, gHeaderOffset + HEADER_FILE_SIZE_OFFSET, counts, sizeof counts)) return s;
    if (windowRecords) {
        const Box16 e = policy.extents();
        const bool yUp = policy.yUp();
        const int32_t width = int32_t{e.x1} - e.x0;
        // For y from 0 to 800, an upward axis gives origin 800 and height -800, a downward one
        // origin 0 and height 800. The height here and the origin below must use the same yUp, or
        // the window would miss the drawing.
        const int32_t height = yUp ? int32_t{e.y0} - e.y1 : int32_t{e.y1} - e.y0;
        if (FilterStatus s = PatchWindowRecord(policy, gWindowExtPos, width, height)) return s;
        if (FilterStatus s = PatchWindowRecord(policy, gWindowOrgPos, e.x0, yUp ? e.y1 : e.y0)) return s;
    }
    uint8_t largest[4];
    PutU32(largest, gMaxRecordWords);
    // The last patch decides the result, and the file position stays inside the header afterwards,
    // not at the end of the file.
    return WriteAt(policy, gHeaderOffset + HEADER_LARGEST_RECORD_OFFSET, largest, sizeof largest);
}

}  // namespace kvr::writer2
