/*
 * Translates between record bodies and their run-length form in the input. For reading,
 * ReadRecordHead comes first, and its length tells DecodeRunLength how many decoded bytes to
 * produce; AppendRecord writes a head and body in the same form.
 */
#include "kvr/drw/record_codec.h"

#include <algorithm>
#include <cstring>

namespace kvr::drw {

// A first byte other than kEscape is the length itself. After kEscape the length follows in two
// bytes, low byte first: 0x34, 0x12 gives 0x1234. The type comes last in both forms.
FilterStatus ReadRecordHead(RecordInput& input, RecordHead& head) {
    uint8_t first = 0;
    if (!input.ReadByte(first)) return STATUS_READ;
    head.length = first;
    if (first == kEscape) {
        uint8_t low = 0, high = 0;
        if (!input.ReadByte(low) || !input.ReadByte(high)) return STATUS_READ;
        head.length = static_cast<uint16_t>(low | (high << 8));
    }
    return input.ReadByte(head.type) ? STATUS_OK : STATUS_READ;
}

FilterStatus DecodeRunLength(RecordInput& input, uint8_t* destination, uint16_t length) {
    uint32_t filled = 0;
    while (filled < length) {
        uint8_t byte = 0;
        if (!input.ReadByte(byte)) return STATUS_READ;
        if (byte != kEscape) {
            destination[filled++] = byte;
            continue;
        }
        uint8_t count = 0, value = 0;
        if (!input.ReadByte(count) || !input.ReadByte(value)) return STATUS_READ;
        // A run may not pass the end of the body: with length 10 and 8 filled, a count of 5 fills
        // the last two bytes and fails.
        if (count > length - filled) {
            std::memset(destination + filled, value, length - filled);
            return STATUS_BAD_FORMAT;
        }
        std::memset(destination + filled, value, count);
        filled += count;
    }
    return STATUS_OK;
}

FilterStatus DecodeRunLength(RecordInput& input, std::vector<uint8_t>& bytes, uint16_t length) {
    bytes.resize(length);
    return DecodeRunLength(input, bytes.data(), length);
}

void EncodeRunLength(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
    size_t at = 0;
    while (at < bytes.size()) {
        const uint8_t value = bytes[at];
        size_t run = 1;
        while (at + run < bytes.size() && run < kLongestRun && bytes[at + run] == value) ++run;
        // A coded run takes three bytes, so shorter runs go out plain. A kEscape value is coded
        // even when single, because the decoder would take a plain one for the start of a run.
        if (run >= 3 || value == kEscape) {
            out.insert(out.end(), {kEscape, static_cast<uint8_t>(run), value});
        } else {
            out.insert(out.end(), run, value);
        }
        at += run;
    }
}

void AppendRecordHead(std::vector<uint8_t>& out, RecordType type, uint16_t length) {
    if (length < kEscape) {
        out.push_back(static_cast<uint8_t>(length));
    } else {
        out.insert(out.end(), {kEscape, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)});
    }
    out.push_back(static_cast<uint8_t>(type));
}

void AppendRecord(std::vector<uint8_t>& out, RecordType type, std::span<const uint8_t> body) {
    // Head and body are cut at the same 65535 bytes, so the length always matches what follows.
    AppendRecordHead(out, type, static_cast<uint16_t>(std::min<size_t>(body.size(), UINT16_MAX)));
    EncodeRunLength(body.first(std::min<size_t>(body.size(), UINT16_MAX)), out);
}

}  // namespace kvr::drw
