// Character strings of the PIF: EBCDIC text translated to the code page of
// the metafile, placed at the string's start point.
#include "kvr/goca/goca_state.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pif_import/pif_loader.h"

namespace kvr::pif {

namespace {

// EBCDIC to the metafile's code page; codes without an equivalent become
// '_'.
constexpr uint8_t kEbcdicToText[256] = {
    // 0x00 to 0x3F have no character.
    0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F,
    0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F,
    0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F,
    0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F,
    0x20, 0x20, 0x83, 0x84, 0x85, 0xA0, 0x5F, 0x86, 0x87, 0xA4, 0x5B, 0x2E, 0x3C, 0x28, 0x2B, 0x21,  // 0x40
    0x26, 0x82, 0x88, 0x89, 0x8A, 0xA1, 0x8C, 0x8B, 0x8D, 0xE1, 0x5D, 0x24, 0x2A, 0x29, 0x3B, 0x5E,  // 0x50
    0x2D, 0x2F, 0x5F, 0x8E, 0x5F, 0x5F, 0x5F, 0x8F, 0x80, 0xA5, 0x7C, 0x2C, 0x25, 0x5F, 0x3E, 0x3F,  // 0x60
    0x6F, 0x90, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x5F, 0x60, 0x3A, 0x23, 0x40, 0x27, 0x3D, 0x22,  // 0x70
    0x4F, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0xAE, 0xAF, 0x5F, 0x5F, 0x5F, 0xF1,  // 0x80
    0xF8, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0xA6, 0xA7, 0x91, 0xFE, 0x92, 0x20,  // 0x90
    0xE6, 0x7E, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0xAD, 0xA8, 0x5F, 0x5F, 0x5F, 0xFA,  // 0xA0
    0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0x20, 0x20, 0xAC, 0xAB, 0xFE, 0xAA, 0x7C, 0x5F, 0xFE, 0x27, 0x5F,  // 0xB0
    0x7B, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x2D, 0x93, 0x94, 0x95, 0xA2, 0x5F,  // 0xC0
    0x7D, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x5F, 0x96, 0x81, 0x97, 0xA3, 0x98,  // 0xD0
    0x5C, 0x20, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0xFD, 0x5F, 0x99, 0x5F, 0x5F, 0x5F,  // 0xE0
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0xFC, 0x5F, 0x9A, 0x5F, 0x5F, 0x5F,  // 0xF0 (0xFF has
                                                                                                     // no character)
};

// The placement rules of one order.
struct StringForm {
    bool hasPoint;      // a start point precedes the text
    bool movesToPoint;  // the start point becomes the current position
    bool boxBelow;      // the box reaches a cell below the origin as well as above
    bool skipsPadByte;  // a 0 after a text of odd length belongs to the order
};

constexpr StringForm kCharStrAtCP = {false, false, true, true};
constexpr StringForm kCharStrMoveAtCP = {false, false, false, false};
constexpr StringForm kCharString = {true, false, true, true};
constexpr StringForm kCharStrMove = {true, true, false, false};

FilterStatus BuildLabel(const StringForm& form) {
    if (gGoca.charWidth == 0) gGoca.charWidth = 8;
    if (gGoca.charHeight == 0) gGoca.charHeight = 8;
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    const uint32_t pointBytes = form.hasPoint ? 2u * gGoca.coordinateSize : 0u;
    if (length < pointBytes) return STATUS_BAD_FORMAT;
    if (FilterStatus status = NewObject()) return status;
    DrawObject* label = gGoca.currentObject;
    OrderCursor& cursor = gGoca.cursor;
    PointF start = CurrentPosition();
    if (form.hasPoint) start = ReadPoint();
    if (form.movesToPoint) SetCurrentPosition(start.x, start.y);

    const uint32_t n = length - pointBytes;
    ObjectExtras& fields = label->extra();
    fields.text.resize(n);
    const uint8_t* bytes = cursor.Position();
    for (uint32_t i = 0; i < n; ++i) fields.text[i] = static_cast<char>(kEbcdicToText[bytes[i]]);
    cursor.Skip(n);
    if (form.skipsPadByte && (n & 1) && cursor.Left() != 0 && *cursor.Position() == 0) {
        cursor.Skip(1);
        gGoca.orderEnd = cursor.Position();
    }

    label->kind = KIND_LABEL;
    label->originX = start.x;
    label->originY = start.y;
    const GocaAttributes& a = gGoca.attributes;
    label->rotation = static_cast<int16_t>(VectorAngleDegrees(a.charAngleX, a.charAngleY) * 10);
    // Without a character set order the writer's default face is used.
    if (!gGoca.faceName.empty()) fields.faceName = gGoca.faceName;
    fields.charHeight = gGoca.charHeight;
    fields.charWidth = gGoca.charWidth;
    fields.alignment = gGoca.textFlags;
    const double height = gGoca.charHeight;
    const float right = static_cast<float>(start.x + static_cast<double>(gGoca.charWidth) * n);
    const float top = static_cast<float>(start.y + height);
    const float bottom = form.boxBelow ? static_cast<float>(start.y - height) : start.y;
    label->box = BoxF{start.x, top, right, bottom};
    FinishObjectExtents(label);
    return STATUS_OK;
}

}  // namespace

FilterStatus CharStrAtCP() { return BuildLabel(kCharStrAtCP); }
FilterStatus CharString() { return BuildLabel(kCharString); }
FilterStatus CharStrMove() { return BuildLabel(kCharStrMove); }

// The current position moves to the far corner of the string's box.
FilterStatus CharStrMoveAtCP() {
    if (FilterStatus status = BuildLabel(kCharStrMoveAtCP)) return status;
    const BoxF& box = gGoca.currentObject->box;
    SetCurrentPosition(box.x2, box.y1);
    return STATUS_OK;
}

}  // namespace kvr::pif
