// Pen and brush caches, group levels and text transforms of the second-version writer.
#include "kvr/writer2/state.h"

#include "kvr/metafile/numeric.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/writer2/paths.h"

namespace kvr::writer2 {

using namespace shapes2;

// Remembers the pen and brush last asked for, so that a new object is written only when the wanted
// one differs or its slot is no longer selected. Shape writers call SelectPenAndBrush, or
// SelectObjectPen for open lines, before their own record. An open closed path lends its colours
// to the objects inside it, while widths and styles stay their own. Text coordinates take a
// separate way through the open path and composite levels.
PenCache gPenCache;
BrushCache gBrushCache;
LogFont gFontRecord;
// While this is false, TransformTextPoint and TransformTextBox leave their coordinates as they
// are.
bool gScaleText = false;

void ResetWriterCaches() {
    gPenCache = {0, 1, 0, 0};
    // These values are more than placeholders: an unknown fill code that comes before any brush
    // takes its style and hatch from here.
    gBrushCache = {0, 0, 0};
    gFontRecord = LogFont{};
    gFontRecord.weight = 350;
    gFontRecord.charSet = 255;
    gFontRecord.quality = 1;
    gFontRecord.pitchAndFamily = 0x30;
    ResetDcTracking();
}

// Level 0 is the outermost path and gPathDepth the innermost, -1 when none is open, so the loop
// then does not run and the answer is null. With an open path holding closed path A, which holds
// closed path B, the answer is A.
const ShapeObject* OutermostClosedPath() {
    for (int32_t level = 0; level <= gPathDepth; ++level) {
        const ShapeObject* path = gPath[static_cast<size_t>(level)].object;
        if (path->kind == KIND_CLOSED_PATH) return path;
    }
    return nullptr;
}

// This flag decides where points go; the lending of colours asks OutermostClosedPath instead.
bool InClosedPath() { return gClosedPathPending; }

FilterStatus SelectObjectPen(const ShapeObject& object) {
    const ShapeObject* path = OutermostClosedPath();
    // Only the low four bits of penStyle are the line style; other kinds keep flags of their own
    // in that field.
    const PenCache wanted{static_cast<uint16_t>(object.penStyle & 0x0F), static_cast<uint16_t>(object.penWidthX),
                          static_cast<uint16_t>(object.penWidthY), path ? path->penColor : object.penColor};
    // Equal values are not enough: the cached pen counts only while the pen slot's object is still
    // the selected one.
    if (SlotObjectSelected(SLOT_PEN) && wanted.style == gPenCache.style && wanted.widthX == gPenCache.widthX &&
        wanted.widthY == gPenCache.widthY && wanted.color == gPenCache.color) {
        return STATUS_OK;
    }
    gPenCache = wanted;
    if (FilterStatus status = RecycleObjectSlot(SLOT_PEN, SLOT_ALTERNATE)) return status;
    return EmitCreatePenIndirect(wanted.style, wanted.widthX, wanted.widthY, wanted.color, SLOT_PEN);
}

// Shading works on the colour the object gives, even where a closed path
// lends its own.
BrushCache SecondVersionBrush(uint32_t color, uint8_t code) {
    const ShapeObject* path = OutermostClosedPath();
    const uint32_t base = path ? path->fillColor : color;
    const bool known = (code & (FILL_HATCHED | FILL_PATTERN)) != 0 || code == FILL_HOLLOW;
    // An unknown code changes only the colour. After a brush of style 2 and hatch 3 it gives style
    // 2 and hatch 3 again, in the new colour.
    if (!known) return {gBrushCache.style, base, gBrushCache.hatch};
    BrushCache brush = BrushForFill(base, code);
    if ((code & FILL_HATCHED) == FILL_SHADED) brush.color = ShadeColor(color, code);
    return brush;
}

// SelectObjectBrush calls through this pointer without a test, so it must never be null.
BrushRule gBrushRule = SecondVersionBrush;

FilterStatus SelectObjectBrush(uint32_t color, uint8_t fillCode, const ShapeObject& object) {
    const BrushCache wanted = gBrushRule(color, fillCode);
    const bool pattern = wanted.style == BRUSH_DIB_PATTERN || wanted.style == BRUSH_PATTERN;
    // A pattern brush is written anew each time, because the cache holds style, colour and hatch
    // but not the pattern itself: two different patterns could compare equal.
    if (!pattern && SlotObjectSelected(SLOT_BRUSH) && wanted.style == gBrushCache.style &&
        wanted.hatch == gBrushCache.hatch && wanted.color == gBrushCache.color) {
        return STATUS_OK;
    }
    gBrushCache = wanted;
    if (FilterStatus status = RecycleObjectSlot(SLOT_BRUSH, SLOT_ALTERNATE)) return status;
    if (pattern) {
        // The pattern's two colours are set from the object, not from the colour a closed path may
        // have lent to the brush.
        if (FilterStatus status = EmitSetBkColor(color)) return status;
        if (FilterStatus status = EmitSetTextColor(object.bkColor)) return status;
    }
    return EmitCreateBrushIndirect(wanted.style, wanted.color, wanted.hatch, SLOT_BRUSH,
                                   pattern ? &object.pattern : nullptr);
}

// Kinds from KIND_PAINT_RGN up, such as SetROP2 and Comment, go out without the drawing attributes
// being written first.
FilterStatus RewriteDrawingAttributes(const ShapeObject& object) {
    if (object.kind >= KIND_PAINT_RGN) return STATUS_OK;
    return RewriteWantedAttributes();
}

FilterStatus SelectPenAndBrush(const ShapeObject& object) {
    if (FilterStatus status = SelectObjectPen(object)) return status;
    return SelectObjectBrush(object.fillColor, object.fillStyle, object);
}

namespace {

// The offset is added in 32 bits and clamped last: 0.5 times 300 plus 32700 is 32850 and gives
// 32767 instead of wrapping to a negative number.
int16_t Scaled(float scale, int16_t value, int16_t offset) {
    return ClampToInt16(static_cast<int32_t>(TruncToInt32(static_cast<double>(scale) * value)) + offset);
}

// Every path level from the innermost out, then every composite level.
template <typename Apply>
void EachTextLevel(Apply apply) {
    // Each level works on the result of the one before, so the order matters. With x 10, a path of
    // scale 2 and origin 5 gives 25, and a composite of scale 3 and origin 1 then gives 76; the
    // other way round it would be 67.
    for (int32_t level = gPathDepth; level >= 0; --level) apply(gPath[static_cast<size_t>(level)]);
    for (int32_t level = gCompDepth; level >= 0; --level) apply(gComp[static_cast<size_t>(level)]);
}

}  // namespace

void TransformTextPoint(int16_t& x, int16_t& y) {
    if (!gScaleText) return;
    EachTextLevel([&](const GroupLevel& level) {
        x = Scaled(level.xScale, x, level.object->originX);
        y = Scaled(level.yScale, y, level.object->originY);
    });
}

void TransformTextBox(Box16& box) {
    if (!gScaleText) return;
    EachTextLevel([&](const GroupLevel& level) {
        // Both corners move by the group's x0 and y0, so the size changes by the scale alone: 10
        // to 30 with scale 2 in a group at 100 becomes 120 to 160.
        const Box16& corner = level.object->box;
        box.x0 = Scaled(level.xScale, box.x0, corner.x0);
        box.y0 = Scaled(level.yScale, box.y0, corner.y0);
        box.x1 = Scaled(level.xScale, box.x1, corner.x0);
        box.y1 = Scaled(level.yScale, box.y1, corner.y0);
    });
}

}  // namespace kvr::writer2
