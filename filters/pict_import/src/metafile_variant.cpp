#include "kvr/pict_import/metafile_variant.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/text.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pict_import/pict_reader.h"
#include "kvr/writer2/paths.h"
#include "kvr/writer2/shapes.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/text.h"

namespace kvr::pict_import {

using shapes2::ExtentsPlace;
using shapes2::KindEntry;
using shapes2::ShapeObject;
using shapes2::WalkVariant;

namespace {

// IsTrueTypeEnabled, taken once per run.
int gTrueTypeCached = 0;

// The placeable header unless refused, at the picture's resolution (72
// units per inch, a PICT point, unless an extended header gives another);
// the prolog's box is the frame's size from (0, 0), the finishing box the
// walk's extents with the bottom as |maxY|.
writer2::FramePolicy gPictFrame = [] {
    writer2::FramePolicy frame = writer2::kSecondVersionFrame;
    frame.placeable = writer2::PlaceableUnlessRefused;
    frame.defaultUnitsPerInch = 72;
    frame.prologBox = writer2::SizeFromOriginBox;
    frame.finalBox = writer2::BoxAsFound;
    return frame;
}();

void StartPictRun() {
    gTrueTypeCached = IsTrueTypeEnabled();
    gPictFrame.defaultUnitsPerInch = gPict.unitsPerInch;
}

// The text and background colours of labels and pattern brushes are
// palette-relative; pens and brushes are the import writer's.
const EmitterPolicy kPictEmitters = [] {
    EmitterPolicy emitters = kImportWriterEmitters;
    emitters.dcColor = PaletteRelativeColor;
    return emitters;
}();

const std::array<KindEntry, KIND_COUNT> kPictKindTable = [] {
    std::array<KindEntry, KIND_COUNT> table = writer2::KindTableV2;
    table[KIND_LABEL] = {"Label", KIND_LABEL, WritePictLabel};
    table[KIND_TEXT] = {"Text", KIND_TEXT, shapes2::IgnoreObject};
    table[KIND_CLIP] = {"Clip", KIND_CLIP, WritePictClip};
    return table;
}();

const WalkVariant kPictWalk{
    kPictKindTable,        writer2::RewriteDrawingAttributes,
    WidenPictExtents,      writer2::WritePathPolygon,
    writer2::WritePolygon, writer2::WritePolyline,
};

int32_t CapitalCount(const std::string& text) {
    return static_cast<int32_t>(std::ranges::count_if(text, [](char c) { return c >= 'A' && c <= 'Z'; }));
}

// The text extents: a quarter of a character more for every capital, the
// width of a character guessed from the height when the label has none.
writer2::TextExtent PictLabelExtent(const ShapeObject& object) {
    const int64_t height = std::abs(int32_t{object.charHeight});
    const int64_t cw = object.charWidth != 0 ? std::abs(int32_t{object.charWidth})
                                             : static_cast<int64_t>(std::trunc(static_cast<double>(height) * 0.45));
    const int64_t w = (int64_t{object.textLength()} + CapitalCount(object.text) / 4) * std::max<int64_t>(cw, 1);
    const int64_t h = std::max<int64_t>(height, 10);
    if (object.rotation == 0) return {w, h};
    // The turned height is measured the other way up.
    const writer2::TextExtent turned = writer2::TurnTextExtent({w, h}, object.rotation);
    return {turned.w, -turned.h};
}

}  // namespace

const writer2::WriterVariant kPictWriterVariant{
    .walk = &kPictWalk, .frame = &gPictFrame, .emitters = &kPictEmitters, .startRun = StartPictRun};

FilterStatus WritePictLabel(ShapeObject& object, const WalkVariant&) {
    if (object.text.empty()) return STATUS_OK;
    object.rotation = static_cast<int16_t>((object.rotation % 3600 + 3600) % 3600);
    const LogFont& font = writer2::SetLabelFontRecord(object, gTrueTypeCached);
    if (FilterStatus status = EmitSetTextColor(object.penColor)) return status;
    writer2::AlignTextBox(object, PictLabelExtent(object));
    writer2::TransformTextBox(object.box);
    if (FilterStatus status = EmitSetTextAlign(object.alignment)) return status;
    // The font is made by its character height and the face's own width.
    LogFont created = font;
    created.width = 0;
    if (created.height > 0) created.height = static_cast<int16_t>(-created.height);
    if (FilterStatus status = writer2::CreateLabelFont(created)) return status;
    if (FilterStatus status = writer2::EmitLabelTextOut(object)) return status;
    if (object.rotation != 0) {
        const int32_t m = std::max(std::abs(int32_t{object.charHeight}), std::abs(int32_t{object.charWidth}));
        object.box.x0 = ClampToInt16(object.box.x0 - m);
        object.box.x1 = ClampToInt16(object.box.x1 + m);
    }
    return STATUS_OK;
}

FilterStatus WritePictClip(ShapeObject& object, const WalkVariant&) {
    // The prolog's SaveDC is always there to return to: every Clip drops
    // the clipping before it, and the finishing RestoreDC balances the last.
    // Going back there also drops the prolog's pen, brush, font and
    // attributes; the emitters know it, and the next object writes again
    // what it draws with.
    if (FilterStatus status = EmitRestoreDC(-1)) return status;
    if (FilterStatus status = EmitSaveDC()) return status;
    shapes2::gClipSeen = true;
    const Box16& b = object.box;
    return EmitIntersectClipRect(b.x0, b.y0, b.x1, b.y1);
}

FilterStatus WidenPictExtents(const ShapeObject& object, ExtentsPlace place) {
    if (shapes2::gClipSeen && object.kind != KIND_CLIP) return STATUS_OK;
    if (place == ExtentsPlace::OUTERMOST_GROUP) return writer2::WidenExtents(object, place);
    if (object.kind >= KIND_PAINT_RGN && object.kind != KIND_CLIP) return STATUS_OK;
    Box16 box = object.box;
    if (object.kind == KIND_BITMAP || object.kind == KIND_VBM) {
        box.x1 = ClampToInt16(box.x1 + 1);
        box.y1 = ClampToInt16(box.y1 + 1);
    }
    writer2::WidenExtentsByBox(box, object.penWidthX);
    return STATUS_OK;
}

}  // namespace kvr::pict_import
