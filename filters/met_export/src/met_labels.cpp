// Labels as GOCA character strings in the one font the document maps (local
// identifier 0x5A), at a reference point moved for centred and right-aligned
// text by an estimate of the string's width.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/goca/met_codes.h"
#include "kvr/met_export/met_bytes.h"
#include "kvr/met_export/met_writer.h"

namespace kvr::met_export {

namespace {

using namespace goca;

constexpr uint8_t kLabelFontId = 0x5A;
constexpr double kPi = 3.1415926;
// Bytes of the orders before the first string: colour, character set, cell,
// direction, precision and angle.
constexpr uint32_t kLabelAttributesSize = 6 + 2 + 12 + 2 + 2 + 6;

double AngleOfTenths(int32_t tenths) { return tenths * kPi / 1800.0; }

// Rotation as the output sees it: a source whose y runs downward turns the
// other way.
int32_t OutputRotation(int16_t rotation) {
    return gWriter.pageOrientation == 0 ? (3600 - rotation) % 3600 : rotation;
}

bool IsNarrow(char c) { return std::string_view(" !$().1:;?IJijl").find(c) != std::string_view::npos; }

// The string's width estimate: half the character width for the narrow
// characters, the whole width for the others.
int16_t TextWidthEstimate(std::string_view text, int16_t width) {
    int16_t sum = 0;
    for (char c : text) sum = static_cast<int16_t>(sum + (IsNarrow(c) ? width / 2 : width));
    return sum;
}

void AlignTextPoint(PointF& point, const DrawObject& object) {
    const ObjectExtras& label = object.extra();
    const double theta = AngleOfTenths((3600 - OutputRotation(object.rotation)) % 3600);
    const int16_t estimate = TextWidthEstimate(label.text, label.charWidth);
    const auto sx = static_cast<int32_t>(std::trunc(estimate * std::cos(theta)));
    if (object.rotation != 0) point.x += static_cast<float>(label.charHeight * std::sin(theta));
    switch (label.alignment) {
        case 1:
        case 5:
        case 9: point.x -= static_cast<float>(sx / 2); break;
        case 2:
        case 6:
        case 10: point.x -= static_cast<float>(sx); break;
        default: break;
    }
}

// The cell from the label's size; a label without one takes 16 and half of
// it, and keeps what it took.
void CharCell(ObjectExtras& label, int16_t& cellWidth, int16_t& cellHeight) {
    if (label.charWidth != 0) {
        cellWidth = label.charWidth;
    } else {
        cellWidth = label.charHeight != 0 ? label.charHeight : 16;
        label.charWidth = static_cast<int16_t>(std::abs(cellWidth / 2));
    }
    if (label.charHeight != 0) {
        cellHeight = label.charHeight;
    } else {
        cellHeight = label.charWidth != 0 ? label.charWidth : 16;
        label.charHeight = cellHeight;
    }
    cellWidth = static_cast<int16_t>(std::abs(cellWidth));
    cellHeight = static_cast<int16_t>(std::abs(cellHeight));
}

}  // namespace

CharAngle CharAngleFor(int16_t rotation) {
    const int32_t r = OutputRotation(rotation);
    if (r == 900) return {0, -1};
    if (r == 2700) return {0, 32767};
    const double theta = AngleOfTenths((7200 - r) % 3600);
    return {static_cast<int16_t>(std::trunc(100 * std::cos(theta))), static_cast<int16_t>(std::trunc(100 * std::sin(theta)))};
}

FilterStatus WriteLabelOrders(DrawObject* object) {
    ObjectExtras& label = object->extra();
    const std::string_view text = label.text;
    const size_t firstPiece = std::min<size_t>(text.size(), kMaxCharStringBytes);
    if (FilterStatus status = MakeRoomFor(static_cast<uint32_t>(kLabelAttributesSize + firstPiece + 6))) return status;

    if (FilterStatus status = WriteSetIndexedColor(object->penColor)) return status;
    int16_t cellWidth = 0;
    int16_t cellHeight = 0;
    CharCell(label, cellWidth, cellHeight);
    MetBytes attributes;
    attributes.U8(ORDER_SET_CHAR_SET).U8(kLabelFontId);
    attributes.U8(ORDER_SET_CHAR_CELL).U8(10).Le16(cellWidth).Le16(cellHeight).Bytes({0, 0, 0, 0, 0x80, 0x00});
    attributes.U8(ORDER_SET_CHAR_DIRECTION).U8(0).U8(ORDER_SET_CHAR_PRECISION).U8(2);
    // An unrotated label after a rotated one sets the angle back once.
    if (object->rotation != 0 || gMet.labelRotated) {
        const CharAngle angle = CharAngleFor(object->rotation);
        attributes.U8(ORDER_SET_CHAR_ANGLE).U8(4).Le16(angle.x).Le16(angle.y);
        gMet.labelRotated = object->rotation != 0;
    }
    if (FilterStatus status = WriteOrders(attributes)) return status;

    PointF point{0.0f, 0.0f};
    TransformTextPoint(point, object, 0);
    AlignTextPoint(point, *object);
    const int16_t x = Coord16(point.x);
    int32_t y = Coord16(point.y);
    // The baseline lies five sixths of the height below the label's top.
    if (label.charHeight > 0) y -= (5 * label.charHeight) / 6;
    MergeExtentPoint(x, static_cast<float>(y));

    // A text longer than one order holds goes on at the current position.
    MetBytes first;
    first.U8(ORDER_CHAR_STRING).U8(static_cast<uint32_t>(firstPiece + 4)).Le16(x).Le16(y);
    first.Text(text.substr(0, firstPiece));
    if (FilterStatus status = WriteOrders(first)) return status;
    for (size_t at = firstPiece; at < text.size(); at += kMaxCharStringBytes) {
        const std::string_view piece = text.substr(at, kMaxCharStringBytes);
        if (FilterStatus status = MakeRoomFor(static_cast<uint32_t>(piece.size() + 2))) return status;
        MetBytes more;
        more.U8(ORDER_CHAR_STR_AT_CP).U8(static_cast<uint32_t>(piece.size())).Text(piece);
        if (FilterStatus status = WriteOrders(more)) return status;
    }
    label.text = std::string{};
    return STATUS_OK;
}

}  // namespace kvr::met_export
