// The framing of a PIF order stream. At the top level each order is read
// from the file into the order buffer in the shape the handlers expect (a
// one-byte order as its code, a two-byte order as its operand byte, a long
// order as its length byte and data); a Begin Segment order is followed by
// a body of orders, read whole into the buffer and interpreted there.
#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/pif_import/pif_loader.h"

namespace kvr::pif {

PifReaderState gPifReader;
ProgressStep gPifProgress;

namespace {

constexpr uint8_t kEndOfFile = 0x20;
constexpr uint8_t kEndOfSymbol = 0xFF;
constexpr uint8_t kEndArea = 0x60;
constexpr uint8_t kBeginSegment = 0x70;
// A Begin Segment's data: name (4), flags (2), the body's length (2, high
// byte first), the predecessor's name (4).
constexpr uint32_t kSegmentLengthOffset = 6;

enum class OrderFormat { OneByte, TwoByte, Long, End };

OrderFormat FormatOf(uint8_t code) {
    switch (code) {
        case 0x00:
        case 0x3E:
        case 0x3F:
        case 0x71: return OrderFormat::OneByte;
        case 0x08:
        case 0x09:
        case 0x0A:
        case 0x0C:
        case 0x0D:
        case 0x0E:
        case 0x18:
        case 0x19:
        case 0x28:
        case 0x29:
        case 0x38:
        case 0x39:
        case 0x3A:
        case 0x3B:
        case 0x3C:
        case 0x48:
        case 0x4A:
        case 0x4C:
        case 0x4D:
        case 0x4E:
        case 0x58:
        case 0x59:
        case 0x68:
        case 0x69:
        case 0x78:
        case 0x79:
        case 0x7A:
        case 0x7B:
        case 0x7C: return OrderFormat::TwoByte;
        case kEndOfFile:
        case kEndOfSymbol: return OrderFormat::End;
        default: return OrderFormat::Long;
    }
}

// Reads count bytes of the file at `at` in the order buffer: 0, or
// STATUS_READ when they cannot be read whole.
FilterStatus ReadInto(size_t at, uint32_t count) {
    PifReaderState& s = gPifReader;
    if (s.orderBuffer.size() < at + count) s.orderBuffer.resize(at + count);
    if (count != 0 && ReadHuge(s.orderBuffer.data() + at, 1, count, s.input) != count) return STATUS_READ;
    s.bytesRemaining -= count;
    return STATUS_OK;
}

FilterStatus ReportStreamProgress() {
    const PifReaderState& s = gPifReader;
    return ReportProgress(gPifProgress, s.options, s.fileLength - s.bytesRemaining, s.fileLength);
}

// Frames the top-level order of code into the buffer: its length there, or
// 0 when the file ends before the operands the order needs (the stream then
// ends, as at the end of the file).
FilterStatus FrameTopLevelOrder(uint8_t code, OrderFormat format, uint32_t* framed) {
    PifReaderState& s = gPifReader;
    *framed = 0;
    if (format == OrderFormat::OneByte) {
        if (s.orderBuffer.empty()) s.orderBuffer.resize(1);
        s.orderBuffer[0] = code;
        *framed = 1;
        return STATUS_OK;
    }
    if (s.bytesRemaining == 0) return STATUS_OK;
    if (format == OrderFormat::TwoByte) {
        if (FilterStatus status = ReadInto(0, 1)) return status;
        *framed = 1;
        return STATUS_OK;
    }
    if (FilterStatus status = ReadInto(0, 1)) return status;
    const uint8_t length = s.orderBuffer[0];
    if (length > s.bytesRemaining || (length == 0 && code != kEndArea)) return STATUS_BAD_FORMAT;
    if (FilterStatus status = ReadInto(1, length)) return status;
    *framed = length + 1u;
    return STATUS_OK;
}

// Runs the handler of a framed top-level order over the buffer.
FilterStatus RunTopLevelOrder(uint8_t code, uint32_t framed) {
    const int row = gGoca.orderRows.Find(code, gGocaOrderTable);
    if (row < 0) return STATUS_BAD_FORMAT;
    const uint8_t* buffer = gPifReader.orderBuffer.data();
    gGoca.cursor.Reset(buffer, buffer + framed);
    return RunOrderHandler(gGocaOrderTable[row]);
}

// Reads and interprets the body of the segment that the Begin Segment order
// in the buffer (framed bytes) announces. A body the file holds only in
// part is interpreted as far as it goes.
FilterStatus RunSegment(uint32_t framed) {
    PifReaderState& s = gPifReader;
    if (framed < 1 + kSegmentLengthOffset + 2) return STATUS_BAD_FORMAT;
    const uint8_t* lengthBytes = s.orderBuffer.data() + 1 + kSegmentLengthOffset;
    uint32_t length = GetBE16(lengthBytes);
    if (length > s.bytesRemaining) length = s.bytesRemaining;
    if (FilterStatus status = ReadInto(0, length)) return status;
    s.insideSegment = true;
    if (FilterStatus status = ReportStreamProgress()) return status;
    const uint8_t* body = s.orderBuffer.data();
    gGoca.cursor.Reset(body, body + length);
    // Inside a body every code is one byte: 0xFE is no order of the PIF.
    return InterpretOrders(gGocaOrderTable, nullptr, false);
}

}  // namespace

FilterStatus ReadPifOrderStream() {
    PifReaderState& s = gPifReader;
    if (FilterStatus status = MeasureInput(s.input, s.fileLength)) return status;
    s.bytesRemaining = s.fileLength;
    while (s.bytesRemaining != 0) {
        uint8_t code = 0;
        if (ReadHuge(&code, 1, 1, s.input) != 1) return STATUS_READ;
        s.bytesRemaining -= 1;
        const OrderFormat format = FormatOf(code);
        if (format == OrderFormat::End) return STATUS_OK;
        uint32_t framed = 0;
        if (FilterStatus status = FrameTopLevelOrder(code, format, &framed)) return status;
        if (framed == 0) return STATUS_OK;
        s.insideSegment = false;
        if (FilterStatus status = ReportStreamProgress()) return status;
        if (FilterStatus status = RunTopLevelOrder(code, framed)) return status;
        if (code == kBeginSegment) {
            if (FilterStatus status = RunSegment(framed)) return status;
        }
    }
    return STATUS_OK;
}

// Inside a segment a NOP does not count towards the body's length: the body
// takes one more byte from the file after its end. Segment characteristic
// 100 marks the rest of the body as not to be drawn.
FilterStatus Nop() {
    OrderCursor& cursor = gGoca.cursor;
    if (gGoca.segmentCharacteristic == 100) {
        cursor.SkipRest();
        return STATUS_OK;
    }
    PifReaderState& s = gPifReader;
    if (!s.insideSegment) return STATUS_OK;
    const size_t position = static_cast<size_t>(cursor.Position() - s.orderBuffer.data());
    const size_t end = position + cursor.Left();
    if (s.bytesRemaining == 0) return STATUS_TRUNCATED;
    // The buffer may move as it grows; the cursor follows it.
    if (FilterStatus status = ReadInto(end, 1)) return status == STATUS_READ ? STATUS_TRUNCATED : status;
    const uint8_t* buffer = s.orderBuffer.data();
    cursor.Reset(buffer + position, buffer + end + 1);
    return STATUS_OK;
}

// The called segment is not drawn. A 0 after the order ends the body.
FilterStatus CallSegm() {
    if (FilterStatus status = OpenLongOrder()) return status;
    OrderCursor& cursor = gGoca.cursor;
    const uint8_t* after = *gGoca.orderEnd;
    const uint8_t* end = cursor.Position() + cursor.Left();
    if (after != end && *after == 0) gGoca.orderEnd = end;
    return STATUS_OK;
}

}  // namespace kvr::pif
