/*
 * Reads big-endian values from gInputStream and holds the picture state that the opcode handlers
 * share. The wider reads rest on ReadBytes and move the stream on, so calls must follow the order
 * of the data. A short read returns false for the caller to report, while a skip past the end sets
 * pictureEnded, on which the opcode loop stops with success.
 */
#include "kvr/pict_import/pict_reader.h"

#include "kvr/frame/byte_order.h"
#include "kvr/frame/paged_file.h"

namespace kvr::pict_import {

PictReaderState gPict;
ProgressStep gOpcodeProgress;

void ResetPictReaderState() {
    shapes2::FreeModelObjects(gPict.objects.first);
    gPict = PictReaderState{};
    // New objects start zeroed: the handlers give each its pen and brush.
    gPict.objects.defaults = shapes2::ObjectDefaults{0, 0, 0, 0, 0, 0};
}

ShapeObject& NewPictObject(uint8_t kind) {
    ShapeObject& object = shapes2::AppendShapeObject(gPict.objects);
    object.kind = kind;
    return object;
}

bool ReadBytes(void* destination, uint32_t count) {
    if (count == 0) return true;
    return ReadPagedBytes(gInputStream, destination, count) == static_cast<int64_t>(count);
}

bool ReadU8(uint8_t& value) { return ReadBytes(&value, 1); }

bool ReadU16(uint16_t& value) {
    uint8_t b[2];
    if (!ReadBytes(b, 2)) return false;
    value = GetBE16(b);
    return true;
}

bool ReadS16(int16_t& value) {
    uint16_t word = 0;
    if (!ReadU16(word)) return false;
    value = static_cast<int16_t>(word);
    return true;
}

bool ReadU32(uint32_t& value) {
    uint8_t b[4];
    if (!ReadBytes(b, 4)) return false;
    value = GetBE32(b);
    return true;
}

bool ReadRect(Box16& box) {
    // The file stores top and left first, while Box16 takes x before y.
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    if (!ReadS16(top) || !ReadS16(left) || !ReadS16(bottom) || !ReadS16(right)) return false;
    box = {left, top, right, bottom};
    return true;
}

bool ReadPoint(int16_t& v, int16_t& h) { return ReadS16(v) && ReadS16(h); }

uint32_t InputPosition() {
    const int64_t at = TellPaged(gInputStream);
    return at < 0 ? 0 : static_cast<uint32_t>(at);
}

uint32_t BytesLeft() {
    const uint32_t at = InputPosition();
    // fileLength is measured by ReadPictOpcodes, so the count holds only from there on.
    return at < gPict.fileLength ? gPict.fileLength - at : 0;
}

FilterStatus SkipBytes(uint32_t count) {
    if (count > BytesLeft()) {
        gPict.pictureEnded = true;
        return STATUS_OK;
    }
    if (count != 0 && SeekPaged(gInputStream, static_cast<int32_t>(count), 1) != 0) gPict.pictureEnded = true;
    return STATUS_OK;
}

bool IsVersion2() { return gPict.opcodeWidth == 2; }

uint32_t PaddedLength(uint32_t length) {
    // Version 2 pads data to whole words: 5 becomes 6, but stays 5 in version 1.
    if (!IsVersion2() || (length & 1) == 0) return length;
    // Adding 1 to UINT32_MAX would wrap to 0 and skip nothing.
    return length == UINT32_MAX ? length : length + 1;
}

}  // namespace kvr::pict_import
