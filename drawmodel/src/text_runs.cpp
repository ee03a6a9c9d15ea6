// Reading text-run blocks and their record streams.
#include "kvr/drawmodel/text_runs.h"

#include "kvr/frame/byte_order.h"

namespace kvr {

namespace {

// Block layout.
constexpr size_t kRunAngleAt = 4, kRunFaceAt = 6, kRunStyleAt = 7, kRunWidthAt = 8, kRunHeightAt = 10;
// Record i starts at 14 + 31 * i, so record 2 starts at byte 76.
constexpr size_t kRunCountAt = 12, kRunRecordsAt = 14, kRunRecordSize = 31;
// Offsets within one record, not within the block.
constexpr size_t kRecordXAt = 15, kRecordYAt = 17, kRecordStreamAt = 23;

// Tags are signed bytes: 0xFF reads as -1 and, like every value not listed, is skipped by its
// length word.
enum RunTag : int8_t { RUN_END = 0, RUN_FONT = 1, RUN_SKIP = 3, RUN_TEXT = 4, RUN_COLOR = 6 };

int16_t S16At(const uint8_t* at) { return static_cast<int16_t>(GetU16(at)); }

// Reads the fields of a stream, every read checked against the bytes there.
class RunReader {
public:
    RunReader(const uint8_t* bytes, size_t size) : at_(bytes), end_(bytes + size) {}
    // Byte, Word and Take advance without looking, so the caller asks here first for all the bytes
    // it is about to read. Comparing what is left avoids forming a pointer past the end.
    bool Has(size_t count) const { return static_cast<size_t>(end_ - at_) >= count; }
    uint8_t Byte() { return *at_++; }
    uint16_t Word() {
        uint16_t value = GetU16(at_);
        at_ += 2;
        return value;
    }
    const uint8_t* Take(size_t count) {
        const uint8_t* start = at_;
        at_ += count;
        return start;
    }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

}  // namespace

FilterStatus ReadTextRunHeader(const std::vector<uint8_t>& block, TextRunHeader& header) {
    // Nothing in header is set on this return, unlike the later one.
    if (block.size() < kRunRecordsAt) return STATUS_NO_MEMORY;
    const uint8_t* b = block.data();
    header.angle = S16At(b + kRunAngleAt);
    header.face = b[kRunFaceAt];
    header.style = b[kRunStyleAt];
    header.width = S16At(b + kRunWidthAt);
    header.height = S16At(b + kRunHeightAt);
    header.runCount = GetU16(b + kRunCountAt);
    // Comes after the fields are filled, which InitTextRunFont relies on. Two runs need 14 + 2 *
    // 31 = 76 bytes.
    if (block.size() < kRunRecordsAt + size_t{header.runCount} * kRunRecordSize) return STATUS_BAD_FORMAT;
    return STATUS_OK;
}

// Does no check of its own: index must be below the runCount of a header that was read with
// STATUS_OK.
TextRunRecord ReadTextRunRecord(const std::vector<uint8_t>& block, uint16_t index) {
    const uint8_t* record = block.data() + kRunRecordsAt + size_t{index} * kRunRecordSize;
    return {S16At(record + kRecordXAt), S16At(record + kRecordYAt), GetU16(record + kRecordStreamAt)};
}

// Ends well at RUN_END or when the bytes run out between records, so an empty stream is fine too.
FilterStatus ReadRunStream(const std::vector<uint8_t>& stream, RunVisitor& visitor) {
    RunReader in(stream.data(), stream.size());
    int k = -1;
    while (in.Has(1)) {
        const int8_t tag = static_cast<int8_t>(in.Byte());
        if (tag == RUN_END) break;
        if (!in.Has(2)) return STATUS_BAD_FORMAT;
        // Only unlisted tags use this length; the known ones have fixed sizes and ignore it.
        const uint16_t length = in.Word();
        if (tag == RUN_FONT) {
            if (!in.Has(6)) return STATUS_BAD_FORMAT;
            // Declarators are evaluated from left to right, so face is read before style.
            const uint8_t face = in.Byte(), style = in.Byte();
            const int16_t width = static_cast<int16_t>(in.Word()), height = static_cast<int16_t>(in.Word());
            if (FilterStatus status = visitor.Font(face, style, width, height)) return status;
        } else if (tag == RUN_SKIP) {
            if (!in.Has(9)) return STATUS_BAD_FORMAT;
            in.Take(9);
        } else if (tag == RUN_COLOR) {
            if (!in.Has(3)) return STATUS_BAD_FORMAT;
            const uint8_t blue = in.Byte(), green = in.Byte(), red = in.Byte();
            // Stored blue first, passed on with red in the low byte: bytes 0x10, 0x20, 0x30 become
            // 0x102030.
            visitor.Color(red | (green << 8) | (static_cast<uint32_t>(blue) << 16));
        } else if (tag == RUN_TEXT) {
            // Two offsets, eight skipped bytes and the count make 14; the text itself is checked
            // once count is known.
            if (!in.Has(14)) return STATUS_BAD_FORMAT;
            const int16_t dx = static_cast<int16_t>(in.Word()), dy = static_cast<int16_t>(in.Word());
            in.Take(8);
            const uint16_t count = in.Word();
            if (!in.Has(count)) return STATUS_BAD_FORMAT;
            const uint8_t* text = in.Take(count);
            // The first string gets number 0, and font or colour records do not advance it. The
            // text points into the stream and is not terminated.
            if (FilterStatus status = visitor.String(++k, dx, dy, text, count)) return status;
        } else {
            if (!in.Has(length)) return STATUS_BAD_FORMAT;
            in.Take(length);
        }
    }
    return STATUS_OK;
}

// Handles r in tenths of a degree, a quarter turn at a time; 0 and values outside 1 to 3600 leave
// the point alone. Take a 200 by 100 box, width 10, k = 2 and point (5, 6): r = 1800 gives (225,
// 106), r = 2700 gives (185, 6).
void PlaceRunString(int16_t r, int16_t boxWidth, int16_t boxHeight, int16_t width, int k, int16_t& x, int16_t& y) {
    const int16_t step = static_cast<int16_t>(k * width);
    if (r > 0 && r <= 900) {
        y = static_cast<int16_t>(boxHeight + y);
        x = static_cast<int16_t>(x + step);
    } else if (r > 900 && r <= 1800) {
        x = static_cast<int16_t>(boxWidth + x);
        y = static_cast<int16_t>(boxHeight + y);
        x = static_cast<int16_t>(x + step);
    } else if (r > 1800 && r <= 2700) {
        x = static_cast<int16_t>(boxWidth + x);
        x = static_cast<int16_t>(x - step);
    } else if (r > 2700 && r <= 3600) {
        x = static_cast<int16_t>(x - step);
    }
}

}  // namespace kvr
