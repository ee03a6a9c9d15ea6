// The document around the drawing orders: the structured fields before and
// after them, the splitting of the graphics data into fields, the colour
// table and the patches made at the end.
#include <algorithm>
#include <cmath>

#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/goca/met_codes.h"
#include "kvr/met_export/met_bytes.h"
#include "kvr/met_export/met_writer.h"

namespace kvr::met_export {

// The writing functions share this one state, so two documents cannot be written at the same time.
MetWriterState gMet;

namespace {

using namespace goca;

const std::string kDocumentName = "00000001";
const std::string kResourceGroupName = "00000002";
const std::string kColorTableName = "00000004";
const std::string kGraphicsObjectName = "00000007";

// The length word at offset 8 stays zero here; it is patched when the segment is closed.
constexpr uint8_t kSegmentHeader[kSegmentHeaderSize] = {ORDER_GRAPHIC_SEGMENT, 0x0E, 0, 0, 0, 0, 0x70, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint32_t kSegmentLengthOffset = 8;  // of the segment length within its header
// Counted from the field's first byte: 8 of introducer, 9 of the first parameter, then 12 of the
// window parameter up to its words. It must follow any change to the descriptor in
// WriteGraphicsProlog.
constexpr uint32_t kWindowOffset = 29;        // of the window words within the descriptor

// Character set and code page of the mapped fonts.
void AppendCodePage(MetBytes& bytes) {
    if (gMet.shiftJis) {
        bytes.Bytes({0x02, 0xB9, 0x03, 0xA4});  // 697, 932
    } else {
        bytes.Bytes({0x03, 0xD4, 0x03, 0x52});  // 980, 850
    }
}

FilterStatus Tell(uint32_t& position) {
    const int64_t at = TellPaged(gMet.out);
    if (at < 0 || at > UINT32_MAX) return STATUS_SEEK_OUTPUT;
    position = static_cast<uint32_t>(at);
    return STATUS_OK;
}

// SeekPaged takes a signed 32-bit offset, so a position past INT32_MAX is refused instead of
// turning negative. The caller picks the failure code, which tells apart the seeks that went
// wrong.
FilterStatus SeekTo(uint32_t position, FilterStatus failure) {
    if (position > INT32_MAX) return failure;
    return SeekPaged(gMet.out, static_cast<int32_t>(position), SEEK_SET) == 0 ? STATUS_OK : failure;
}

FilterStatus WriteBe16(uint16_t value) {
    uint8_t bytes[2];
    PutBE16(bytes, value);
    return WriteOut(bytes);
}

// Writes a big-endian word at position and returns to the end of the file.
FilterStatus PatchWord(uint32_t position, uint16_t value) {
    // The end has to be noted before seeking away, since the next field or segment header is
    // written from there.
    uint32_t end = 0;
    if (FilterStatus status = Tell(end)) return status;
    if (FilterStatus status = SeekTo(position, STATUS_SEEK_OUTPUT)) return status;
    if (FilterStatus status = WriteBe16(value)) return status;
    return SeekTo(end, STATUS_SEEK_AUX);
}

// Notes where the field starts, because its length is the first two bytes, zero until patched.
// gadLength is left alone: StartNextSegment still needs the old field's count.
FilterStatus BeginGraphicsData() {
    if (FilterStatus status = Tell(gMet.gadLengthPos)) return status;
    MetBytes introducer;
    introducer.Bytes({0x00, 0x00, FIELD_CLASS}).Be16(FIELD_GRAPH_DATA).Bytes({0, 0, 0});
    return WriteOut(introducer);
}

FilterStatus BeginSegment() {
    uint32_t start = 0;
    if (FilterStatus status = Tell(start)) return status;
    gMet.segmentLengthPos = start + kSegmentLengthOffset;
    return WriteOut(kSegmentHeader);
}

// The font escape of a drawing with Shift-JIS text: the face and code page
// 932 for the strings that follow.
FilterStatus WriteShiftJisEscape() {
    MetBytes order;
    // 70 counts the bytes after the length word: 2, then 12, 8, 32 and 16. The total must change
    // with any of these parts. Code page 932 stands low byte first here (A4 03), unlike in
    // AppendCodePage.
    order.U8(ORDER_EXTENDED).U8(ORDER_EXTENDED_ESCAPE).Be16(70).Bytes({0x00, 0x02});
    order.Text("        ").Bytes({0x01, 0, 0, 0});
    order.Bytes({0x38, 0, 0, 0, 0x15, 0, 0, 0x80});
    order.Text("Helv").Zeros(28);
    order.Bytes({0x00, 0x00, 0xA4, 0x03}).Zeros(12);
    return WriteOrders(order);
}

FilterStatus WriteColorTable() {
    MetBytes table;
    // The introducer is built by hand with its length in place: 0x0F0B is 3851, 11 bytes here and
    // 256 elements of 15. All 256 elements are written, used or not, so the table fills the
    // reserved space exactly.
    table.Bytes({0x0F, 0x0B, FIELD_CLASS}).Be16(FIELD_CLR_ATTR_TABLE).Bytes({0, 0, 0, 0, 0, 0});
    for (uint32_t index = 0; index < 256; ++index) {
        const uint8_t* entry = gMet.colorTable[index];
        table.Bytes({0x0F, 0x01, 0x00, 0x01, 0x00, 0x00}).U8(index).Bytes({0x08, 0x08, 0x08, 0x04});
        // Entries are kept blue, green, red and go out red, green, blue.
        table.U8(0).U8(entry[2]).U8(entry[1]).U8(entry[0]);
    }
    return WriteOut(table);
}

}  // namespace

// 96 units per inch give base 0 and 960. 3276 still fits with 32760, but 3277 would give 32770, so
// it becomes base 1 with 12902 per 10 cm. From 8323 up the count is held at 32767.
WindowUnits WindowUnitsFor(uint16_t unitsPerInch) {
    constexpr uint32_t kMostPerBase = INT16_MAX;
    const uint32_t perTenInches = uint32_t{unitsPerInch} * 10;
    if (perTenInches <= kMostPerBase) return WindowUnits{0, static_cast<uint16_t>(perTenInches)};
    const uint32_t perTenCm = static_cast<uint32_t>(std::lround(unitsPerInch * (100.0 / 25.4)));
    return WindowUnits{1, static_cast<uint16_t>(std::min(perTenCm, kMostPerBase))};
}

int16_t Coord16(float value) {
    // Every comparison with NaN is false, so the negated test catches NaN along with the values at
    // or below the low end. Both ends are handled before the cast, which is undefined for a float
    // outside the 16-bit range.
    if (!(value > -32768.0f)) return value != value ? 0 : INT16_MIN;  // NaN is 0
    if (value >= 32767.0f) return INT16_MAX;
    return static_cast<int16_t>(std::trunc(value));
}

FilterStatus WriteOut(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return STATUS_OK;
    return WriteHuge(bytes.data(), 1, static_cast<uint32_t>(bytes.size()), gMet.out) == bytes.size() ? STATUS_OK
                                                                                                      : STATUS_WRITE;
}

FilterStatus WriteField(uint16_t type, std::span<const uint8_t> data) {
    MetBytes field;
    // The length includes the 8 introducer bytes, so an 8-character name makes a field of 16. It
    // has 16 bits, which limits data to 65527 bytes.
    field.Be16(static_cast<uint32_t>(kFieldIntroducerSize + data.size())).U8(FIELD_CLASS).Be16(type).Bytes({0, 0, 0});
    field.Bytes(data);
    return WriteOut(field);
}

FilterStatus WriteNamedField(uint16_t type, const std::string& name) {
    return WriteField(type, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
}

FilterStatus WriteOrders(std::span<const uint8_t> bytes) {
    // Counted only once written. The patched field and segment lengths come from this count, so
    // orders sent through WriteOut directly would make both too short. Nothing is split here:
    // MakeRoomFor has to be called beforehand.
    if (FilterStatus status = WriteOut(bytes)) return status;
    gMet.gadLength += static_cast<uint32_t>(bytes.size());
    return STATUS_OK;
}

FilterStatus MakeRoomFor(uint32_t bytes) {
    // With 32600 bytes in the field, 100 more reach 32700 and still fit, while 101 open a new
    // field. The whole group then goes into the new field, so no order is cut in two.
    if (gMet.gadLength + bytes <= kGraphDataLimit) return STATUS_OK;
    if (FilterStatus status = StartNextGraphicsData()) return status;
    return StartNextSegment();
}

FilterStatus StartNextGraphicsData() {
    // The old length goes in first, because BeginGraphicsData overwrites gadLengthPos with the new
    // field's position.
    if (FilterStatus status = PatchWord(gMet.gadLengthPos, static_cast<uint16_t>(gMet.gadLength))) return status;
    return BeginGraphicsData();
}

FilterStatus StartNextSegment() {
    // Runs after the new field's introducer is out, yet gadLength still describes the old field.
    // The segment length leaves out the 24 bytes of introducer and segment header: a field of
    // 32700 holds a segment of 32676. The count restarts only after the old segment is patched and
    // the new header written.
    const auto segmentLength = static_cast<uint16_t>(gMet.gadLength - kGraphDataStart);
    if (FilterStatus status = PatchWord(gMet.segmentLengthPos, segmentLength)) return status;
    if (FilterStatus status = BeginSegment()) return status;
    gMet.gadLength = kGraphDataStart;
    return STATUS_OK;
}

FilterStatus WriteDocumentProlog() {
    MetBytes begin;
    begin.Text(kDocumentName).Bytes({0x00, 0x00});
    begin.Bytes({0x05, 0x18, 0x03, 0x0C, 0x00});
    begin.Bytes({0x06, 0x01, 0x03, 0xD4, 0x03, 0x52});
    // 0x26 is 38: the length and type bytes and 36 characters of text. Another text needs another
    // count.
    begin.Bytes({0x26, 0x65}).Text("Metafile created from WMF by Tarnsep");
    if (FilterStatus status = WriteField(FIELD_BEGIN_DOCUMENT, begin)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_BEGIN_RESOURCE_GROUP, kResourceGroupName)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_BEGIN_CLR_ATTR_TABLE, kColorTableName)) return status;
    // The table's place, filled once the drawing's colours are known.
    if (FilterStatus status = Tell(gMet.catPos)) return status == STATUS_SEEK_OUTPUT ? STATUS_SEEK_AUX : status;
    MetBytes reserved;
    // The space covers a complete field, introducer included. Any other size would make the later
    // table overwrite the end field or leave stray zeros before it.
    reserved.Zeros(kColorTableFieldSize);
    if (FilterStatus status = WriteOut(reserved)) return status;
    return WriteNamedField(FIELD_END_CLR_ATTR_TABLE, kColorTableName);
}

FilterStatus WriteGraphicsProlog() {
    if (FilterStatus status = WriteNamedField(FIELD_BEGIN_GRAPH_OBJECT, kGraphicsObjectName)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_BEGIN_OBJECT_ENVR_GROUP, kGraphicsObjectName)) return status;

    MetBytes mapTable;
    // The length 0x000E covers itself, four bytes and the 8-character name, which ties the
    // graphics object to the table written in the prolog.
    mapTable.Bytes({0x00, 0x0E, 0x0C, 0x02, 0x84, 0x00}).Text(kColorTableName);
    if (FilterStatus status = WriteField(FIELD_MAP_CLR_ATTR_TABLE, mapTable)) return status;

    MetBytes defaultFont;
    defaultFont.Bytes({0x00, 0x18, 0x0C, 0x02, 0x84, 0x00, 0xFF, 0, 0, 0, 0, 0, 0, 0});
    // The closing 0x06, 0x20 begins a group of six bytes that AppendCodePage completes with its
    // four. With them the whole comes to 24, the 0x0018 at the start.
    defaultFont.Bytes({0x04, 0x24, 0x05, 0x00, 0x06, 0x20});
    AppendCodePage(defaultFont);
    if (FilterStatus status = WriteField(FIELD_MAP_CODED_FONT, defaultFont)) return status;

    // The font the labels select with local identifier 0x5A.
    MetBytes labelFont;
    // 0x0050 is the total of 80 bytes, code page and padded face name included, so a longer face
    // must take its room from the zeros after it.
    labelFont.Bytes({0x00, 0x50, 0x0C, 0x02, 0x84, 0x00}).Text("ZQRFNT1").U8(0);
    labelFont.Bytes({0x04, 0x24, 0x05, 0x5A, 0x14, 0x1F, 0x05, 0x05}).Zeros(16);
    labelFont.Bytes({0x06, 0x20});
    AppendCodePage(labelFont);
    labelFont.Bytes({0x24, 0x02, 0x08, 0x00}).Text("Helv").Zeros(28);
    if (FilterStatus status = WriteField(FIELD_MAP_CODED_FONT, labelFont)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_END_OBJECT_ENVR_GROUP, kGraphicsObjectName)) return status;

    uint32_t descriptorPos = 0;
    if (FilterStatus status = Tell(descriptorPos)) return status;
    // Taken before the field is written, so the position is that of its introducer: a descriptor
    // at 5000 has its window at 5029.
    gMet.windowPos = descriptorPos + kWindowOffset;
    MetBytes descriptor;
    descriptor.Bytes({0xF7, 0x07, 0xB0, 0x00, 0x00, 0x23, 0x01, 0x01, 0x04});  // 16-bit coordinates
    // The window and its units, little-endian like the window itself.
    const WindowUnits units = WindowUnitsFor(gMet.unitsPerInch);
    // 0x16 counts the 22 bytes that follow it, down to the end of the zeros. The same units serve
    // both axes.
    descriptor.Bytes({0xF6, 0x16, 0x00, 0x00, 0x04}).U8(units.base);
    descriptor.Le16(units.perBase).Le16(units.perBase).Bytes({0x00, 0x00});
    descriptor.Zeros(8 + 4);  // the window, patched at the end, and the rest of the parameter
    descriptor.Bytes({0x21, 0x07, 0x08, 0xE0, 0x00, 0x8F, 0x00, 0x04, 0x04});
    descriptor.Bytes({0x21, 0x10, 0x07, 0xCC, 0x0C, 0x8F, 0x01, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0});
    if (FilterStatus status = WriteField(FIELD_GRAPH_DATA_DESCRIPTOR, descriptor)) return status;

    if (FilterStatus status = BeginGraphicsData()) return status;
    if (FilterStatus status = BeginSegment()) return status;
    // Introducer and segment header went out through WriteOut uncounted, so their 24 bytes are set
    // here. This must precede the escape, which adds its own length through WriteOrders.
    gMet.gadLength = kGraphDataStart;
    return gMet.shiftJis ? WriteShiftJisEscape() : STATUS_OK;
}

FilterStatus FinishMetDocument() {
    if (FilterStatus status = WriteNamedField(FIELD_END_GRAPH_OBJECT, kGraphicsObjectName)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_END_RESOURCE_GROUP, kResourceGroupName)) return status;
    if (FilterStatus status = WriteNamedField(FIELD_END_DOCUMENT, kDocumentName)) return status;

    // Only the last field and segment are still open; earlier ones were patched when they were
    // closed. These seeks need no return to the end, as nothing is appended after the closing
    // fields.
    if (FilterStatus status = SeekTo(gMet.gadLengthPos, STATUS_SEEK_OUTPUT)) return status;
    if (FilterStatus status = WriteBe16(static_cast<uint16_t>(gMet.gadLength))) return status;
    if (FilterStatus status = SeekTo(gMet.segmentLengthPos, STATUS_SEEK_OUTPUT)) return status;
    if (FilterStatus status = WriteBe16(static_cast<uint16_t>(gMet.gadLength - kGraphDataStart))) return status;

    // The window is in the coordinate format of the orders, little-endian:
    // readers take it so, and a big-endian window leaves their page blank.
    if (FilterStatus status = SeekTo(gMet.windowPos, STATUS_SEEK_OUTPUT)) return status;
    const BoxF& e = gMet.extent;
    MetBytes window;
    window.Le16(Coord16(e.x1)).Le16(Coord16(e.x2)).Le16(Coord16(e.y1)).Le16(Coord16(e.y2));  // left, right, bottom, top
    if (FilterStatus status = WriteOut(window)) return status;
    // The table is final only now, after the orders have asked for their colours. A colour added
    // later would not reach the file.
    if (FilterStatus status = SeekTo(gMet.catPos, STATUS_SEEK_AUX)) return status;
    return WriteColorTable();
}

uint8_t FindColorIndex(uint32_t color) {
    const uint8_t red = color & 0xFF;
    const uint8_t green = (color >> 8) & 0xFF;
    const uint8_t blue = (color >> 16) & 0xFF;
    // An equal colour reuses its entry. The top byte of the COLORREF plays no part: 0x000000FF is
    // pure red, kept as {0, 0, 255, 0}.
    for (uint16_t index = 0; index < gMet.colorCount; ++index) {
        const uint8_t* entry = gMet.colorTable[index];
        if (entry[0] == blue && entry[1] == green && entry[2] == red) return static_cast<uint8_t>(index);
    }
    if (gMet.colorCount < 256) {
        uint8_t* entry = gMet.colorTable[gMet.colorCount];
        entry[0] = blue;
        entry[1] = green;
        entry[2] = red;
        entry[3] = 0;
        // Returns the index before the increment. The count itself reaches 256, which is why it is
        // wider than the 8-bit index.
        return static_cast<uint8_t>(gMet.colorCount++);
    }
    // The table is full: the entry nearest in red, green and blue.
    uint8_t nearest = 0;
    uint32_t best = UINT32_MAX;
    for (uint32_t index = 0; index < 256; ++index) {
        const uint8_t* entry = gMet.colorTable[index];
        const int db = entry[0] - blue, dg = entry[1] - green, dr = entry[2] - red;
        const auto distance = static_cast<uint32_t>(db * db + dg * dg + dr * dr);
        // Distances are sums of squares, so differences of 10, 0 and -5 give 125. Strictly less
        // means the lowest index wins a tie.
        if (distance < best) {
            best = distance;
            nearest = static_cast<uint8_t>(index);
        }
    }
    return nearest;
}

}  // namespace kvr::met_export
