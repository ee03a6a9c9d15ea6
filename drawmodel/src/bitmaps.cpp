// Bitmap, palette and comment objects: StretchDIBits with the bitmap's own
// palette, the DIB pattern brush of pattern fills, and comments offered to
// the host or written as metafile comments.
#include "kvr/drawmodel/bitmaps.h"
#include "kvr/drawmodel/writer_state.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "kvr/drawmodel/records.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "kvr/frame/global_memory.h"
#include "kvr/frame/options.h"
#include "kvr/frame/paged_file.h"
#include "kvr/metafile/numeric.h"

namespace kvr {

namespace {

constexpr uint16_t kMetafileCommentEscape = 15;
constexpr uint16_t kDibRgbColors = 0;

// Colours of a bitmap by its bit count, before the header's colours-used
// value has its say.
uint16_t PaletteSizeForBits(uint16_t bitCount) {
    switch (bitCount) {
        case 1: return 2;
        case 2: return 4;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

// Where the rows of the bitmap being written come from: the object's block,
// or the temporary file, positioned at the first row.
struct RowSource {
    const uint8_t* memory = nullptr;
    uint64_t memoryBytes = 0;
    PagedFile* file = nullptr;

    ~RowSource() {
        if (file) ClosePagedFile(file);
    }
};

// Checks the description gCurrentDib holds and sets its row sizes from the
// header: 300 for a bitmap that cannot be.
FilterStatus CheckCurrentDib() {
    CurrentDib& dib = gCurrentDib;
    const BitmapInfoHeader& info = dib.infoHeader;
    if (info.width <= 0 || info.height <= 0 || dib.colorCount > 256) return STATUS_BAD_BITMAP;
    dib.rowSize = DibRowSize(info.width, info.bitCount, info.planes == 0 ? 1 : info.planes);
    if (dib.rowSize == 0) return STATUS_BAD_BITMAP;
    dib.rowStride = DibRowStride(dib.rowSize);
    if (uint64_t{dib.rowStride} * static_cast<uint32_t>(info.height) > UINT32_MAX / 2) return STATUS_BAD_BITMAP;
    return STATUS_OK;
}

FilterStatus LoadFromMemory(const DibSource& source, RowSource& rows) {
    CurrentDib& dib = gCurrentDib;
    const std::vector<uint8_t>& block = *source.block;
    const size_t infoAt = source.fileHeader ? BITMAP_FILE_HEADER_SIZE : 0;
    const size_t headersSize = infoAt + BITMAP_INFO_HEADER_SIZE;
    if (block.size() < headersSize) return STATUS_BAD_BITMAP;
    if (source.fileHeader) ReadBitmapFileHeader(dib.fileHeader, block.data());
    ReadBitmapInfoHeader(dib.infoHeader, block.data() + infoAt);
    dib.colorCount = PaletteSizeForBits(dib.infoHeader.bitCount);
    if (dib.infoHeader.colorsUsed != 0) {
        if (dib.infoHeader.colorsUsed > 256) return STATUS_BAD_BITMAP;
        dib.colorCount = static_cast<uint16_t>(dib.infoHeader.colorsUsed);
    }
    const uint64_t rowsAt = headersSize + uint64_t{dib.colorCount} * 4;
    if (block.size() < rowsAt) return STATUS_BAD_BITMAP;
    CopyPaletteFromBuffer(dib.colorTable, block.data() + headersSize, dib.colorCount);
    rows.memory = block.data() + rowsAt;
    rows.memoryBytes = block.size() - rowsAt;
    return CheckCurrentDib();
}

FilterStatus LoadFromFile(const DibSource& source, RowSource& rows) {
    rows.file = OpenPagedFile(source.file->c_str(), "rb");
    if (!rows.file) return STATUS_OPEN_PREVIEW;
    if (FilterStatus status = ReadDibHeadersFromStream(rows.file)) return status;
    return CheckCurrentDib();
}

// The rows the StretchDIBits record's size counts: from memory (a block
// too short for them is a broken bitmap), or copied from the file through a
// transfer buffer.
FilterStatus WriteRows(RowSource& rows, uint32_t count, MetaRecord& record, uint8_t* (*allocateBuffer)(uint32_t*)) {
    if (!rows.file) {
        if (rows.memoryBytes < count) return STATUS_BAD_BITMAP;
        record.Bytes(rows.memory, count);
        return STATUS_OK;
    }
    uint32_t bufferSize = 0;
    std::unique_ptr<uint8_t, int (*)(void*)> buffer(allocateBuffer(&bufferSize), FreeGlobalHandle);
    if (!buffer) return STATUS_NO_MEMORY;
    while (count > 0) {
        int64_t got = ReadPagedBytes(rows.file, buffer.get(), std::min(count, bufferSize));
        if (got <= 0) return STATUS_WRITE;  // a piece that writes no bytes
        record.Bytes(buffer.get(), static_cast<size_t>(got));
        count -= static_cast<uint32_t>(got);
    }
    return STATUS_OK;
}

FilterStatus EmitStretchDIBits(const DibSource& source, const DibPlacement& place, RowSource& rows) {
    const CurrentDib& dib = gCurrentDib;
    const uint32_t rowWords = dib.rowStride * static_cast<uint32_t>(dib.infoHeader.height) / 2;
    const uint32_t recordWords = rowWords + 2u * dib.colorCount + 34;
    if (FilterStatus status = ChargeImageOutput(2ull * recordWords)) return status;
    MetaRecord record(META_STRETCH_DIB, recordWords);
    record.DoubleWord(place.rasterOp);
    // DIB_RGB_COLORS at every depth: a colour table, where the bitmap has
    // one, holds RGB quads, and 24-bit, 32-bit and compressed (bitCount 0)
    // bitmaps hold their colours in the pixels. DIB_PAL_COLORS would have
    // readers take the table, or nothing, for palette indices.
    record.Word(kDibRgbColors);
    record.Short(place.sourceHeight).Short(place.sourceWidth).Short(place.sourceY).Short(place.sourceX);
    record.Short(place.destHeight).Short(place.destWidth).Short(place.destY).Short(place.destX);
    uint8_t header[BITMAP_INFO_HEADER_SIZE];
    WriteBitmapInfoHeader(dib.infoHeader, header);
    record.Bytes(header, sizeof header);
    uint8_t palette[256 * 4];
    CopyPaletteToBuffer(dib.colorTable, palette, dib.colorCount);
    record.Bytes(palette, dib.colorCount * 4u);
    if (FilterStatus status = WriteRows(rows, rowWords * 2, record, source.allocateBuffer)) return status;
    return record.Write();
}

// Releases what a written (or failed) bitmap object held.
void ReleaseBitmap(DrawObject* object) {
    ObjectExtras& bitmap = object->extra();
    bitmap.dib = {};
    bitmap.dibFile.Reset();
}

}  // namespace

FilterStatus EmitSelectPalette(uint16_t slot) {
    MetaRecord record(META_SELECT_PALETTE, 4);
    record.Word(slot);
    return record.Write();
}

FilterStatus EmitRealizePalette() { return MetaRecord(META_REALIZE_PALETTE, 3).Write(); }

FilterStatus EmitSetStretchBltMode() {
    MetaRecord record(META_SET_STRETCH_BLT_MODE, 4);
    record.Word(gCurrentDib.infoHeader.bitCount == 1 ? 1 : 3);
    return record.Write();
}

FilterStatus EmitCreatePalette(uint16_t slot) {
    const CurrentDib& dib = gCurrentDib;
    const uint16_t count = std::min<uint16_t>(dib.colorCount, 256);
    MetaRecord record(META_CREATE_PALETTE, 2u * count + 5);
    record.Word(0x0300).Word(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* entry = dib.colorTable[i];  // blue, green, red, fourth byte
        const uint8_t bytes[4] = {entry[2], entry[1], entry[0], entry[3]};
        record.Bytes(bytes, sizeof bytes);
    }
    if (FilterStatus status = record.Write()) return status;
    gWriter.slotCount = std::max<uint16_t>(gWriter.slotCount, 7);
    return EmitSelectPalette(slot);
}

FilterStatus WriteDibRecords(const DibSource& source, const DibPlacement& place) {
    FilterStatus status = EmitSaveDC();
    const bool saved = status == STATUS_OK;
    bool paletteMade = false;
    {
        RowSource rows;
        if (status == STATUS_OK) {
            // Nothing of an earlier bitmap may show through this one's description.
            ResetCurrentDib();
            status = source.file ? LoadFromFile(source, rows) : LoadFromMemory(source, rows);
        }
        if (status == STATUS_OK && gCurrentDib.infoHeader.bitCount != 24) {
            status = EmitCreatePalette(SLOT_PALETTE);
            paletteMade = status == STATUS_OK;
            if (status == STATUS_OK) status = EmitRealizePalette();
        }
        if (status == STATUS_OK) status = EmitSetStretchBltMode();
        if (status == STATUS_OK) status = EmitStretchDIBits(source, place, rows);
    }  // the temporary file is closed here

    FilterStatus cleanup = STATUS_OK;
    if (saved) cleanup = EmitRestoreDC(-1);
    if (cleanup == STATUS_OK && paletteMade) cleanup = EmitDeleteObject(SLOT_PALETTE);
    return status != STATUS_OK ? status : cleanup;
}

FilterStatus WriteBitmapObject(DrawObject* object) {
    const ObjectExtras& bitmap = object->extra();
    DibSource source;
    if (object->penStyle == BITMAP_IN_TEMP_FILE) {
        source.file = &bitmap.dibFile.path();
    } else {
        source.block = &bitmap.dib.bytes();
        source.fileHeader = true;
    }
    source.allocateBuffer = AllocTransferBuffer;
    const BoxF& from = bitmap.sourceRect;
    const BoxF& box = object->box;
    DibPlacement place;
    place.sourceHeight = MetaCoord(static_cast<double>(from.y2) - from.y1);
    place.sourceWidth = MetaCoord(static_cast<double>(from.x2) - from.x1);
    place.sourceY = MetaCoord(from.y1);
    place.sourceX = MetaCoord(from.x1);
    place.destHeight = MetaCoord(static_cast<double>(box.y2) - box.y1 + 1.0);
    place.destWidth = MetaCoord(static_cast<double>(box.x2) - box.x1 + 1.0);
    place.destY = MetaCoord(box.y1);
    place.destX = MetaCoord(box.x1);
    place.rasterOp = bitmap.rasterOp;
    const FilterStatus status = WriteDibRecords(source, place);
    ReleaseBitmap(object);
    return status;
}

FilterStatus EmitCreateDIBPatternBrush(const std::vector<uint8_t>* pattern, uint32_t /*color*/, uint16_t slot) {
    if (!pattern || pattern->size() < BITMAP_INFO_HEADER_SIZE) return STATUS_BAD_BITMAP;
    const uint8_t* block = pattern->data();
    BitmapInfoHeader info;
    ReadBitmapInfoHeader(info, block);
    // Readers take the record's header as it stands: it must describe a bitmap.
    const uint32_t rowSize = DibRowSize(info.width, info.bitCount, info.planes == 0 ? 1 : info.planes);
    const uint32_t colors = GetDibColorCount(block);
    if (info.headerSize != BITMAP_INFO_HEADER_SIZE || rowSize == 0 || info.height == 0 || colors > 256)
        return STATUS_BAD_BITMAP;
    uint64_t imageSize = info.imageSize;
    // Uncompressed bitmaps may leave the size to be worked out.
    if (imageSize == 0) imageSize = uint64_t{DibRowStride(rowSize)} * static_cast<uint32_t>(std::abs(info.height));
    const uint64_t tableBytes = uint64_t{colors} * 4;
    if (pattern->size() < BITMAP_INFO_HEADER_SIZE + tableBytes + imageSize) return STATUS_BAD_BITMAP;
    // Every colour the header counts goes into the record, as its size says.
    const auto recordWords = static_cast<uint32_t>(((colors + 10) * 4 + imageSize + 10 + 1) / 2);
    if (FilterStatus status = ChargeImageOutput(2ull * recordWords)) return status;
    MetaRecord record(META_DIB_CREATE_PATTERN_BRUSH, recordWords);
    record.Word(3).Word(0);
    record.Bytes(block, BITMAP_INFO_HEADER_SIZE + tableBytes + imageSize);
    if (imageSize & 1) {
        const uint8_t pad = 0;
        record.Bytes(&pad, 1);
    }
    if (FilterStatus status = record.Write()) return status;
    return EmitSelectObject(slot);
}

FilterStatus EmitCommentEscape(const uint8_t* bytes, uint16_t count) {
    MetaRecord record(META_ESCAPE, (count + 1u) / 2 + 5);
    record.Word(kMetafileCommentEscape).Word(count);
    record.Bytes(bytes, count);
    if (count & 1) {
        const uint8_t pad = 0;
        record.Bytes(&pad, 1);
    }
    return record.Write();
}

FilterStatus WriteComment(DrawObject* object) {
    // The count may claim more than the block holds: only the bytes there go out.
    std::vector<uint8_t>& data = object->extra().data;
    uint16_t count = static_cast<uint16_t>(std::min<size_t>(object->penColor & 0xFFFF, data.size()));
    FilterStatus status = STATUS_OK;
    if (gOptions && gOptions->commentProc) {
        uint8_t* bytes = data.data();
        gOptions->commentProc(&bytes, &count, &gWriter.commentArgWord);
    } else {
        status = EmitCommentEscape(data.data(), count);
    }
    data = {};
    return status;
}

}  // namespace kvr
