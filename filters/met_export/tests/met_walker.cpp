/*
 * Walks a metafile in a single pass and returns both what it collected and the first error met.
 * WalkMet reads field after field through the import's ReadMetField, checks the introducer and the
 * nesting, then hands the payload to CheckField, which passes graphics data on to WalkOrders. The
 * helpers report by string, where an empty one means success, and they add to the shared MetWalk
 * as they go, so a failed walk still shows what came before the error. Because of the single pass,
 * file order matters: an image counts as known only once its begin field has been read.
 */
#include "met_walker.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/paged_file.h"
#include "kvr/goca/met_codes.h"
#include "kvr/met_import/met_loader.h"

namespace kvr::met_export::testing {

namespace {

using namespace goca;

bool IsBegin(uint16_t type) { return (type >> 8) == 0xA8; }
bool IsEnd(uint16_t type) { return (type >> 8) == 0xA9; }

// The orders of one segment: each ends inside it, and every code is one the
// export writes.
std::string WalkOrders(const std::vector<uint8_t>& orders, MetWalk& walk) {
    size_t at = 0;
    while (at < orders.size()) {
        const uint8_t code = orders[at];
        size_t size = 0;
        // Three layouts give the size: two bytes with no length byte, a 16-bit big-endian length
        // at bytes 2 and 3 after which the data starts, or one length byte at byte 1. Each size is
        // at least 2, so the loop always moves forward.
        switch (code) {
            case ORDER_SET_PAT_POS:
            case ORDER_SET_LINE_TYPE:
            case ORDER_SET_LINE_WIDTH:
            case ORDER_BEGIN_AREA:
            case ORDER_SET_CHAR_SET:
            case ORDER_SET_CHAR_DIRECTION:
            case ORDER_SET_CHAR_PRECISION: size = 2; break;
            case ORDER_EXTENDED:
                if (at + 4 > orders.size()) return "extended order cut short";
                size = 4 + GetBE16(&orders[at + 2]);
                break;
            case ORDER_SET_INDEXED_COLOR:
            case ORDER_BEGIN_ELEMENT:
            case ORDER_SET_CUR_POS:
            case ORDER_LINE_AT_CP:
            case ORDER_LINE:
            case ORDER_END_ELEMENT:
            case ORDER_END_AREA:
            case ORDER_SET_CHAR_CELL:
            case ORDER_SET_CHAR_ANGLE:
            case ORDER_CHAR_STRING:
            case ORDER_CHAR_STR_AT_CP:
            case ORDER_BITBLT:
                if (at + 2 > orders.size()) return "order cut short";
                size = 2 + orders[at + 1];
                break;
            default: {
                char text[64];
                std::snprintf(text, sizeof text, "unknown order 0x%02X at %zu", code, at);
                return text;
            }
        }
        if (at + size > orders.size()) return "order runs past its segment";
        if (code == ORDER_BITBLT) {
            // The code and length bytes count too, so the length byte must be 36. This check also
            // keeps the reads of bytes 6 to 9 below inside the order.
            if (size != 38) return "Bitblt of the wrong length";
            std::string name;
            // The name is packed two digits to a byte, high half first: 0x12 0x34 gives "1234",
            // and four bytes give the eight characters that an image name has.
            for (int i = 6; i < 10; ++i) {
                name.push_back(static_cast<char>('0' + (orders[at + i] >> 4)));
                name.push_back(static_cast<char>('0' + (orders[at + i] & 0x0F)));
            }
            bool known = false;
            for (const std::string& image : walk.imageNames) known = known || image == name;
            if (!known) return "Bitblt of an image the document does not hold: " + name;
            ++walk.bitblts;
        }
        ++walk.orderCounts[code];
        at += size;
    }
    return {};
}

std::string CheckField(const uint8_t* data, uint16_t dataLength, uint16_t type, MetWalk& walk) {
    switch (type) {
        case FIELD_CLR_ATTR_TABLE: {
            if (walk.colorElements != 0 || walk.imageNames.size() > 0) return {};  // an image's table
            // The payload is 3843 bytes: 3 in front, then 256 elements of 15. With this exact
            // length the loop below cannot read past the field.
            if (dataLength != 3851 - 8) return "document colour table of " + std::to_string(dataLength + 8) + " bytes";
            for (int i = 0; i < 256; ++i) {
                const uint8_t* element = data + 3 + 15 * i;
                // Each element carries one colour: its length of 15, the index in the seventh
                // byte, and the fixed bytes around it. Byte 11 is not compared; the colour follows
                // in bytes 12 to 14.
                const uint8_t head[11] = {0x0F, 0x01, 0x00, 0x01, 0x00, 0x00, static_cast<uint8_t>(i), 8, 8, 8, 4};
                if (!std::equal(head, head + 11, element)) return "colour element " + std::to_string(i) + " malformed";
                walk.colors[i][0] = element[12];
                walk.colors[i][1] = element[13];
                walk.colors[i][2] = element[14];
                ++walk.colorElements;
            }
            return {};
        }
        case FIELD_GRAPH_DATA_DESCRIPTOR:
            if (dataLength != 60) return "descriptor of the wrong length";
            // Low byte first, unlike the big-endian lengths, and signed: 0x9C 0xFF reads as -100.
            for (int i = 0; i < 4; ++i) walk.window[i] = static_cast<int16_t>(data[21 + 2 * i] | data[22 + 2 * i] << 8);
            if (walk.window[0] > walk.window[1] || walk.window[2] > walk.window[3]) return "the window is turned over";
            return {};
        case FIELD_GRAPH_DATA: {
            if (dataLength < 16 || data[0] != ORDER_GRAPHIC_SEGMENT || data[1] != 0x0E)
                return "graphics data without its segment header";
            // The length leaves out the 16 header bytes: a field of 124 bytes has 116 of payload
            // and must say 100 here.
            const uint16_t segmentLength = GetBE16(data + 8);
            if (segmentLength != dataLength - 16)
                return "segment length " + std::to_string(segmentLength) + " in a field of " +
                       std::to_string(dataLength + 8) + " bytes";
            // Stored before the orders are walked, so a segment with a bad order can still be
            // looked at.
            walk.segments.emplace_back(data + 16, data + dataLength);
            return WalkOrders(walk.segments.back(), walk);
        }
        case FIELD_BEGIN_IMAGE_OBJECT:
            if (dataLength != 8) return "image object name of the wrong length";
            walk.imageNames.emplace_back(reinterpret_cast<const char*>(data), 8);
            return {};
        default: return {};
    }
}

}  // namespace

size_t MetWalk::FieldsOf(uint16_t type) const {
    size_t count = 0;
    for (const MetField& field : fields) count += field.type == type;
    return count;
}

MetWalk WalkMet(const std::string& path) {
    MetWalk walk;
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    if (!stream) {
        walk.error = "cannot open " + path;
        return walk;
    }
    // ReadMetField works on this global state, so it is reset first. bytesLeft must be set before
    // the first read, since a field longer than it is refused.
    MetLoaderState& s = gMetLoader;
    s = MetLoaderState{};
    uint32_t length = 0;
    if (MeasureInput(stream, length) != STATUS_OK) {
        ClosePagedFile(stream);
        walk.error = "cannot measure " + path;
        return walk;
    }
    s.bytesLeft = length;
    std::vector<uint16_t> open;
    std::string error;
    while (error.empty() && s.bytesLeft != 0) {
        // Taken before the read, which already counts the field off bytesLeft.
        const uint32_t offset = length - s.bytesLeft;
        if (ReadMetField(stream) != STATUS_OK) {
            error = "field at " + std::to_string(offset) + " does not fit the file";
            break;
        }
        const uint8_t* field = s.fieldBuffer.data();
        const uint16_t type = GetBE16(field + 1);
        walk.fields.push_back({type, offset, static_cast<uint16_t>(s.fieldLength + 2)});
        if (field[0] != FIELD_CLASS || field[3] != 0 || field[4] != 0 || field[5] != 0) {
            error = "introducer at " + std::to_string(offset) + " malformed";
        } else if (FindHandlerEntry(type, gStructuredFieldTable) < 0) {
            error = "unknown field type at " + std::to_string(offset);
        } else if (IsBegin(type)) {
            // Begin and end types share their low byte, so that byte alone goes on the stack:
            // 0xA8C5 is closed by 0xA9C5, and only while it is the innermost open group.
            open.push_back(type & 0xFF);
        } else if (IsEnd(type)) {
            if (open.empty() || open.back() != (type & 0xFF)) error = "unpaired end field at " + std::to_string(offset);
            else open.pop_back();
        }
        // fieldLength still counts the six introducer bytes after the length, so a bare 8-byte
        // field gives a payload of 0.
        if (error.empty()) error = CheckField(s.payload, static_cast<uint16_t>(s.fieldLength - 6), type, walk);
    }
    ClosePagedFile(stream);
    s.fieldBuffer = {};
    if (error.empty() && !open.empty()) error = "the document ends inside a group";
    if (error.empty() && (walk.fields.empty() || walk.fields.front().type != FIELD_BEGIN_DOCUMENT ||
                          walk.fields.back().type != FIELD_END_DOCUMENT))
        error = "not one document";
    // CheckField takes all 256 elements or fails, so this catches a document with no table, or
    // with its first table after an image object.
    if (error.empty() && walk.colorElements != 256) error = "no colour table of 256 elements";
    if (error.empty() && walk.segments.empty()) error = "no graphics data";
    walk.error = error;
    walk.ok = error.empty();
    return walk;
}

}  // namespace kvr::met_export::testing
