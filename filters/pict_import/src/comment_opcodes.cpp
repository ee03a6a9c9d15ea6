// Picture comments: the text rotation and its centre, the stretches of a
// picture that applications draw twice (rotated, and as plain QuickDraw for
// readers that cannot rotate), and Comment objects for the host.
#include "kvr/drawmodel/model.h"
#include "kvr/frame/options.h"
#include "kvr/pict_import/opcode_handlers.h"
#include "kvr/pict_import/pict_reader.h"

namespace kvr::pict_import {

namespace {

enum CommentKind : uint16_t {
    TEXT_BEGIN = 150,
    TEXT_END = 151,
    STRING_BEGIN = 152,
    STRING_END = 153,
    TEXT_CENTER = 154,
    ROTATE_BEGIN = 200,
    ROTATE_END = 201,
    KIND_217 = 217,
};

// Comments become objects only when the host asks for them.
bool KeepComments() { return gOptions && ((gOptions->flags & OPT_KEEP_COMMENTS) || gOptions->commentProc); }

// A byte of the data, 0 beyond it.
uint8_t At(const std::vector<uint8_t>& data, size_t i) { return i < data.size() ? data[i] : 0; }
uint16_t WordAt(const std::vector<uint8_t>& data, size_t i) {
    return static_cast<uint16_t>(At(data, i) << 8 | At(data, i + 1));
}

// A centre coordinate: the word, one more when the fraction's byte
// (signed) is above 1.
int16_t CentreAt(const std::vector<uint8_t>& data, size_t i) {
    const int16_t whole = static_cast<int16_t>(WordAt(data, i));
    return static_cast<int16_t>(whole + (static_cast<int8_t>(At(data, i + 2)) > 1 ? 1 : 0));
}

void AppendComment(std::vector<uint8_t> data) { NewPictObject(KIND_COMMENT).comment = std::move(data); }

}  // namespace

FilterStatus ShortComment() {
    uint16_t kind = 0;
    if (!ReadU16(kind)) return STATUS_READ;
    switch (kind) {
        case TEXT_END:
            gPict.textAngle = gPict.textCentreH = gPict.textCentreV = 0;
            gPict.skipRotatedText = gPict.textDrawn = false;
            break;
        case STRING_BEGIN:
            if (gPict.textAngle != 0) gPict.skipRotatedText = true;
            break;
        case STRING_END: gPict.skipRotatedText = false; break;
        case ROTATE_END: gPict.suppressRotated = false; break;
        case KIND_217: gPict.suppress217 = false; break;
        default: break;
    }
    // The kind as a 16-bit number in the host's order (little-endian).
    if (KeepComments()) AppendComment({static_cast<uint8_t>(kind), static_cast<uint8_t>(kind >> 8)});
    return STATUS_OK;
}

FilterStatus LongComment() {
    uint16_t kind = 0, size = 0;
    if (!ReadU16(kind) || !ReadU16(size)) return STATUS_READ;
    const uint32_t length = PaddedLength(size);
    if (length > BytesLeft()) return STATUS_READ;
    std::vector<uint8_t> data(length);
    if (!ReadBytes(data.data(), length)) return STATUS_READ;
    switch (kind) {
        case TEXT_BEGIN: {
            gPict.textDrawn = false;
            // Clockwise degrees to counter-clockwise ones, 0 to 359.
            const int32_t clockwise = static_cast<int16_t>(WordAt(data, 2));
            gPict.textAngle = static_cast<int16_t>((360 - clockwise % 360) % 360);
            break;
        }
        case TEXT_CENTER:
            gPict.skipRotatedText = true;
            gPict.textCentreV = CentreAt(data, 0);
            gPict.textCentreH = CentreAt(data, 4);
            break;
        case ROTATE_BEGIN: gPict.suppressRotated = true; break;
        case KIND_217: gPict.suppress217 = true; break;
        default: break;
    }
    if (KeepComments()) AppendComment(std::move(data));
    return STATUS_OK;
}

}  // namespace kvr::pict_import
