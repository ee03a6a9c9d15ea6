// The shape opcodes: rectangles, rounded rectangles, ovals, arcs, polygons,
// regions, lines and the clip region as ShapeObjects.
//
// QuickDraw draws a shape with one of five verbs. Frame gives an outline
// (the frame set-up), paint, erase and invert a shape in the pen's pattern
// (the paint set-up), fill one in the fill pattern (the fill set-up). The
// same-shape opcodes reuse the last rectangle; a frame drawn over a shape
// just painted or filled is merged into that shape's object, so the
// metafile gets one outlined and filled figure rather than two.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kvr/drawmodel/model.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/drawing_state.h"
#include "kvr/pict_import/opcode_handlers.h"
#include "kvr/pict_import/shape_opcodes.h"

namespace kvr::pict_import {

namespace {

// ---- Gates: a handler whose gate is shut still reads its data.

bool CommentGateOpen() { return !gPict.suppressRotated && !gPict.suppress217; }
bool HiddenGateOpen() { return !gPict.penHidden && CommentGateOpen(); }
bool FullGateOpen() { return !(gPict.penSizeH == 0 && gPict.penSizeV == 0) && HiddenGateOpen(); }

int16_t Less(int16_t value, int16_t origin) { return static_cast<int16_t>(value - origin); }

Box16 LessOrigin(const Box16& b) {
    return {Less(b.x0, gPict.originH), Less(b.y0, gPict.originV), Less(b.x1, gPict.originH), Less(b.y1, gPict.originV)};
}

// ---- Set-ups

void FrameSetUp(ShapeObject& object) {
    object.fillStyle = FILL_HOLLOW;
    SetFramePen(object);
    object.penWidthX = static_cast<int16_t>(gPict.penSizeH - 1);
    object.penWidthY = static_cast<int16_t>(gPict.penSizeV - 1);
}

void WithoutPen(ShapeObject& object) {
    object.penStyle = PEN_NONE;
    object.penColor = kWhite;
}

void PaintSetUp(ShapeObject& object) {
    SetPaintBrush(object);
    WithoutPen(object);
}

void FillSetUp(ShapeObject& object) {
    SetFillBrush(object);
    WithoutPen(object);
}

enum class Verb { FRAME, PAINT, FILL };

void SetUp(ShapeObject& object, Verb verb) {
    switch (verb) {
        case Verb::FRAME: FrameSetUp(object); break;
        case Verb::PAINT: PaintSetUp(object); break;
        case Verb::FILL: FillSetUp(object); break;
    }
}

// A frame merged into an object made by a paint or fill keeps the pen's
// full size.
void MergeFrame(ShapeObject& object) {
    SetFramePen(object);
    object.penWidthX = gPict.penSizeH;
    object.penWidthY = gPict.penSizeV;
}

// A same-shape frame thicker than its rectangle is drawn as the rectangle
// filled in the foreground colour.
void ApplyThinFrameRule(ShapeObject& object) {
    const Box16& r = gPict.lastRect;
    if (int32_t{r.x1} - r.x0 < gPict.penSizeH || int32_t{r.y1} - r.y0 < gPict.penSizeV) {
        object.penStyle = PEN_NONE;
        object.fillStyle = FILL_SOLID;
        object.fillColor = gPict.foreColour;
    }
}

// A figure of the kind with the box of lastRect less the origin.
ShapeObject& NewFigure(uint8_t kind) {
    ShapeObject& object = NewPictObject(kind);
    object.box = LessOrigin(gPict.lastRect);
    object.corners = object.box;
    if (kind == KIND_ROUND_RECT) object.rounding = static_cast<uint16_t>(std::min(gPict.ovalWidth, gPict.ovalHeight));
    return object;
}

ShapeObject& NewFigure(uint8_t kind, Verb verb) {
    ShapeObject& object = NewFigure(kind);
    SetUp(object, verb);
    return object;
}

FilterStatus ReadLastRect() { return ReadRect(gPict.lastRect) ? STATUS_OK : STATUS_READ; }

// An opcode with a Rect of its own: the Rect becomes lastRect, then the
// shape is drawn when the gate is open.
template <typename Draw>
FilterStatus RectOpcode(bool gateOpen(), Draw draw) {
    if (FilterStatus status = ReadLastRect()) return status;
    if (gateOpen()) draw();
    return STATUS_OK;
}

// The frame's inset: half the pen inside each edge, for pens over 1.
void InsetBox(Box16& box, int16_t penH, int16_t penV, int16_t leastH) {
    if (penH > leastH) {
        box.x0 = static_cast<int16_t>(box.x0 + penH / 2);
        box.x1 = static_cast<int16_t>(box.x1 - penH / 2);
    }
    if (penV > 1) {
        box.y0 = static_cast<int16_t>(box.y0 + penV / 2);
        box.y1 = static_cast<int16_t>(box.y1 - penV / 2);
    }
}

ShapeObject& NewFramedRect() {
    ShapeObject& object = NewFigure(KIND_RECTANGLE);
    InsetBox(object.box, gPict.penSizeH, gPict.penSizeV, 1);
    object.corners = object.box;
    FrameSetUp(object);
    return object;
}

// A same-shape opcode: merge into the remembered object, or make a new one.
template <typename Merge, typename Make>
FilterStatus SameShape(ShapeObject* remembered, Merge merge, Make make) {
    if (!FullGateOpen()) return STATUS_OK;
    if (remembered) {
        merge(*remembered);
    } else {
        make();
    }
    return STATUS_OK;
}

// ---- Arcs

Point16 ArcPointAtAngle(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t angle) {
    const double theta = (angle - 90) * (1.0 / 360.0) * 6.283185;
    return {static_cast<int16_t>(cx + static_cast<int32_t>(std::trunc(std::cos(theta) * rx))),
            static_cast<int16_t>(cy + static_cast<int32_t>(std::trunc(std::sin(theta) * ry)))};
}

void MakeArc(Verb verb) {
    ShapeObject& object = NewPictObject(verb == Verb::FRAME ? KIND_ARC : KIND_PIE);
    const Box16& r = gPict.lastArcRect;
    object.box = LessOrigin(r);
    object.arcRect = object.box;
    const int32_t cx = (int32_t{object.box.x0} + object.box.x1) / 2;
    const int32_t cy = (int32_t{object.box.y0} + object.box.y1) / 2;
    const int32_t rx = std::abs(int32_t{r.x1} - r.x0) / 2;
    const int32_t ry = std::abs(int32_t{r.y1} - r.y0) / 2;
    Point16 start = ArcPointAtAngle(cx, cy, rx, ry, gPict.startAngle % 360);
    Point16 end = ArcPointAtAngle(cx, cy, rx, ry, (int32_t{gPict.startAngle} + gPict.arcAngle) % 360);
    // QuickDraw turns clockwise, the metafile's arcs counter-clockwise.
    if (gPict.arcAngle > 0) std::swap(start, end);
    object.startX = start.x;
    object.startY = start.y;
    object.endX = end.x;
    object.endY = end.y;
    SetUp(object, verb);
}

// The verb of an arc opcode (frame, paint, erase, invert, fill in that order).
Verb ArcVerb(uint16_t opcode) {
    switch (opcode & 7) {
        case 0: return Verb::FRAME;
        case 4: return Verb::FILL;
        default: return Verb::PAINT;
    }
}

FilterStatus ReadAngles() { return ReadS16(gPict.startAngle) && ReadS16(gPict.arcAngle) ? STATUS_OK : STATUS_READ; }

// ---- Lines

void AddLineSegment(int16_t fromH, int16_t fromV, int16_t toH, int16_t toV) {
    const Point16 to{Less(toH, gPict.originH), Less(toV, gPict.originV)};
    ShapeObject* chain = gPict.lineChain ? gPict.objects.current : nullptr;
    if (chain && chain->kind == KIND_POLYLINE) {
        chain->points.push_back(to);
        Box16& b = chain->box;
        b = {std::min(b.x0, to.x), std::min(b.y0, to.y), std::max(b.x1, to.x), std::max(b.y1, to.y)};
        return;
    }
    const Point16 from{Less(fromH, gPict.originH), Less(fromV, gPict.originV)};
    ShapeObject& line = NewPictObject(KIND_POLYLINE);
    line.points = {from, to};
    line.box = {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    FrameSetUp(line);
    gPict.lineChain = true;
}

bool ReadOffsets(int8_t& dh, int8_t& dv) {
    uint8_t bytes[2];
    if (!ReadBytes(bytes, 2)) return false;
    dh = static_cast<int8_t>(bytes[0]);
    dv = static_cast<int8_t>(bytes[1]);
    return true;
}

constexpr int16_t kNoPoint = -100;

}  // namespace

// ---- Rectangles

FilterStatus FrameRect() {
    return RectOpcode(FullGateOpen, [] { NewFramedRect(); });
}

FilterStatus PaintRect() {
    return RectOpcode(CommentGateOpen, [] { gPict.lastRectObject = &NewFigure(KIND_RECTANGLE, Verb::PAINT); });
}

FilterStatus EraseRect() {
    ReadLastRect();  // a short rectangle is not reported: nothing is drawn
    return STATUS_OK;
}

FilterStatus InvertRect() {
    return RectOpcode(FullGateOpen, [] {
        // The inversion is drawn as the background colour in an XOR-like
        // drawing mode, then the pen's drawing mode comes back; before any
        // PnMode that is the copy mode the prolog set.
        NewPictObject(KIND_SET_ROP2).penStyle = gPict.hiliteMode ? 10 : 6;
        ShapeObject& rect = NewFigure(KIND_RECTANGLE);
        rect.fillStyle = FILL_SOLID;
        rect.fillColor = gPict.backColour;
        WithoutPen(rect);
        gPict.lastRectObject = &rect;
        NewPictObject(KIND_SET_ROP2).penStyle = gPict.lastRop2 != 0 ? gPict.lastRop2 : PenModeRop2(0);
    });
}

FilterStatus FillRect() {
    return RectOpcode(FullGateOpen, [] { gPict.lastRectObject = &NewFigure(KIND_RECTANGLE, Verb::FILL); });
}

FilterStatus FrameSameRect() {
    return SameShape(
        gPict.lastRectObject,
        [](ShapeObject& rect) {
            MergeFrame(rect);
            InsetBox(rect.box, gPict.penSizeH, gPict.penSizeV, 4);
            rect.corners = rect.box;
        },
        [] { ApplyThinFrameRule(NewFramedRect()); });
}

ShapeObject* PaintSameRectangle() {
    if (!FullGateOpen()) return nullptr;
    if (ShapeObject* rect = gPict.lastRectObject) {
        SetPaintBrush(*rect);
        return rect;
    }
    return &NewFigure(KIND_RECTANGLE, Verb::PAINT);
}

FilterStatus PaintSameRect() {
    PaintSameRectangle();
    return STATUS_OK;
}

FilterStatus FillSameRect() {
    return SameShape(gPict.lastRectObject, SetFillBrush, [] { NewFigure(KIND_RECTANGLE, Verb::FILL); });
}

// ---- Rounded rectangles

FilterStatus FrameRoundRect() {
    return RectOpcode(FullGateOpen, [] { gPict.lastRRectObject = &NewFigure(KIND_ROUND_RECT, Verb::FRAME); });
}

FilterStatus PaintRoundRect() {
    return RectOpcode(CommentGateOpen, [] { gPict.lastRRectObject = &NewFigure(KIND_ROUND_RECT, Verb::PAINT); });
}

FilterStatus FillRoundRect() {
    return RectOpcode(FullGateOpen, [] { gPict.lastRRectObject = &NewFigure(KIND_ROUND_RECT, Verb::FILL); });
}

FilterStatus FrameSameRRect() {
    return SameShape(
        gPict.lastRRectObject,
        [](ShapeObject& rrect) {
            MergeFrame(rrect);
            rrect.box.x1 = static_cast<int16_t>(rrect.box.x1 - 1);
            rrect.box.y1 = static_cast<int16_t>(rrect.box.y1 - 1);
            rrect.corners.x1 = static_cast<int16_t>(rrect.corners.x1 - 1);
            rrect.corners.y1 = static_cast<int16_t>(rrect.corners.y1 - 1);
        },
        [] { ApplyThinFrameRule(NewFigure(KIND_ROUND_RECT, Verb::FRAME)); });
}

FilterStatus PaintSameRRect() {
    return SameShape(gPict.lastRRectObject, SetPaintBrush, [] { NewFigure(KIND_ROUND_RECT, Verb::PAINT); });
}

FilterStatus FillSameRRect() {
    return SameShape(gPict.lastRRectObject, SetFillBrush, [] { NewFigure(KIND_ROUND_RECT, Verb::FILL); });
}

// ---- Ovals

FilterStatus FrameOval() {
    return RectOpcode(FullGateOpen, [] { gPict.lastOvalObject = &NewFigure(KIND_ELLIPSE, Verb::FRAME); });
}

FilterStatus PaintOval() {
    return RectOpcode(CommentGateOpen, [] { gPict.lastOvalObject = &NewFigure(KIND_ELLIPSE, Verb::PAINT); });
}

FilterStatus FillOval() {
    return RectOpcode(FullGateOpen, [] { gPict.lastOvalObject = &NewFigure(KIND_ELLIPSE, Verb::FILL); });
}

FilterStatus FrameSameOval() {
    return SameShape(gPict.lastOvalObject, MergeFrame,
                     [] { ApplyThinFrameRule(NewFigure(KIND_ELLIPSE, Verb::FRAME)); });
}

FilterStatus PaintSameOval() {
    return SameShape(gPict.lastOvalObject, SetPaintBrush, [] { NewFigure(KIND_ELLIPSE, Verb::PAINT); });
}

FilterStatus FillSameOval() {
    return SameShape(gPict.lastOvalObject, SetFillBrush, [] { NewFigure(KIND_ELLIPSE, Verb::FILL); });
}

// ---- Arcs

FilterStatus ArcOpcode() {
    if (!ReadRect(gPict.lastArcRect)) return STATUS_READ;
    if (FilterStatus status = ReadAngles()) return status;
    const Verb verb = ArcVerb(gPict.currentOpcode);
    // paintArc, eraseArc and invertArc draw whatever the pen's size.
    const bool paintLike = gPict.currentOpcode >= pict::OP_PAINT_ARC && gPict.currentOpcode <= pict::OP_INVERT_ARC;
    if (paintLike ? HiddenGateOpen() : FullGateOpen()) MakeArc(verb);
    return STATUS_OK;
}

FilterStatus SameArcOpcode() {
    if (FilterStatus status = ReadAngles()) return status;
    if (FullGateOpen()) MakeArc(ArcVerb(gPict.currentOpcode));
    return STATUS_OK;
}

// ---- Polygons

FilterStatus PolygonOpcode() {
    uint16_t size = 0;
    Box16 bbox;
    if (!ReadU16(size) || !ReadRect(bbox)) return STATUS_READ;
    if (size < pict::kPolygonHeaderSize) return STATUS_BAD_FORMAT;
    const uint32_t count = (size - pict::kPolygonHeaderSize) / pict::kPointSize;
    const uint32_t rest = (size - pict::kPolygonHeaderSize) % pict::kPointSize;
    if (count == 0) return SkipBytes(rest);
    if (count * pict::kPointSize > BytesLeft()) return STATUS_READ;
    std::vector<Point16> points(count);
    for (Point16& point : points) {
        int16_t v = 0, h = 0;
        if (!ReadPoint(v, h)) return STATUS_READ;
        point = {Less(h, gPict.originH), Less(v, gPict.originV)};
    }
    if (FilterStatus status = SkipBytes(rest)) return status;
    const uint16_t opcode = gPict.currentOpcode;
    const bool frame = opcode == pict::OP_FRAME_POLY;
    if (!(frame ? FullGateOpen() : HiddenGateOpen())) return STATUS_OK;
    ShapeObject& polygon = NewPictObject(frame ? KIND_POLYLINE : KIND_POLYGON);
    polygon.box = LessOrigin(bbox);
    polygon.points = std::move(points);
    SetUp(polygon, frame ? Verb::FRAME : opcode == pict::OP_FILL_POLY ? Verb::FILL : Verb::PAINT);
    return STATUS_OK;
}

// ---- Regions: never drawn

FilterStatus PaintRegion() {
    uint16_t size = 0;
    Box16 bbox;
    if (!ReadU16(size) || !ReadRect(bbox)) return STATUS_READ;
    if (size < pict::kRectRegionSize) return STATUS_BAD_FORMAT;
    return SkipBytes(PaddedLength(size) - pict::kRectRegionSize);
}

FilterStatus ClipRegion() {
    uint16_t size = 0;
    Box16 bbox;
    if (!ReadU16(size) || !ReadRect(bbox)) return STATUS_READ;
    if (size < pict::kRectRegionSize) return STATUS_BAD_FORMAT;
    // The clip keeps the picture's coordinates: the origin is not taken off.
    ShapeObject& clip = NewPictObject(KIND_CLIP);
    clip.box = bbox;
    clip.originX = bbox.x0;
    clip.originY = bbox.y0;
    return SkipBytes(size - pict::kRectRegionSize);
}

// ---- Lines

FilterStatus Line() {
    int16_t fromV = 0, fromH = 0, toV = 0, toH = 0;
    if (!ReadPoint(fromV, fromH) || !ReadPoint(toV, toH)) return STATUS_READ;
    gPict.penLocH = toH;
    gPict.penLocV = toV;
    if (FullGateOpen()) {
        gPict.lineChain = false;
        AddLineSegment(fromH, fromV, toH, toV);
    }
    return STATUS_OK;
}

FilterStatus LineFrom() {
    int16_t toV = 0, toH = 0;
    if (!ReadPoint(toV, toH)) return STATUS_READ;
    if (FullGateOpen()) AddLineSegment(gPict.penLocH, gPict.penLocV, toH, toV);
    gPict.penLocH = toH;
    gPict.penLocV = toV;
    return STATUS_OK;
}

FilterStatus ShortLine() {
    int16_t fromV = 0, fromH = 0;
    int8_t dh = 0, dv = 0;
    if (!ReadPoint(fromV, fromH) || !ReadOffsets(dh, dv)) return STATUS_READ;
    const int16_t toH = static_cast<int16_t>(fromH + dh), toV = static_cast<int16_t>(fromV + dv);
    gPict.penLocH = toH;
    gPict.penLocV = toV;
    if ((dh == 0 && dv == 0) || toH == kNoPoint || toV == kNoPoint) return STATUS_OK;
    if (FullGateOpen()) {
        gPict.lineChain = false;
        AddLineSegment(fromH, fromV, toH, toV);
    }
    return STATUS_OK;
}

FilterStatus ShortLineFrom() {
    int8_t dh = 0, dv = 0;
    if (!ReadOffsets(dh, dv)) return STATUS_READ;
    if (dh == 0 && dv == 0) return STATUS_OK;
    if (gPict.penLocH == kNoPoint && gPict.penLocV == kNoPoint) return STATUS_OK;
    const int16_t fromH = gPict.penLocH, fromV = gPict.penLocV;
    gPict.penLocH = static_cast<int16_t>(fromH + dh);
    gPict.penLocV = static_cast<int16_t>(fromV + dv);
    if (FullGateOpen()) AddLineSegment(fromH, fromV, gPict.penLocH, gPict.penLocV);
    return STATUS_OK;
}

}  // namespace kvr::pict_import
