// The writers of the vector kinds: arcs, rectangles, lines, point lists,
// groups and text.
#include <algorithm>
#include <cstdlib>

#include "kvr/drw/data_records.h"
#include "kvr/drw_export/mgx_writer.h"
#include "kvr/frame/byte_order.h"

namespace kvr::mgx {

using drw::DrwKind;
using drw::SymbolBlock;
using namespace drw::symbol;

namespace {

constexpr uint8_t K(DrwKind kind) { return static_cast<uint8_t>(kind); }

// Attributes and the format check every writer starts with.
FilterStatus Prepare(const ExportNode& node) {
    if (const FilterStatus status = CheckMgxCoordFormat(node)) return status;
    return LoadMgxAttributes(node);
}

// A block of kind at the box's first corner, with the brush.
SymbolBlock BlockAt(DrwKind kind, const Box16& box, bool filled = true) {
    SymbolBlock block;
    block.SetU8(kKind, K(kind));
    block.SetPoint(kPos, {box.x0, box.y0});
    block.SetBox(kBox, {box.x0, box.y0, box.x1, box.y1});
    if (filled) {
        block.SetU8(kFillStyle, gMgxWriter.attr.brushStyle);
        block.SetU32(kFcolor, gMgxWriter.attr.brushColor);
    }
    return block;
}

// A point relative to the block's Pos, divided by the scale.
drw::DrwPoint RelativePoint(const SymbolBlock& block, int32_t x, int32_t y) {
    return {ScaledX(x - block.pos().x), ScaledY(y - block.pos().y)};
}

void SetRelativeBox(SymbolBlock& block, uint16_t offset, const Box16& box) {
    const drw::DrwPoint a = RelativePoint(block, box.x0, box.y0), b = RelativePoint(block, box.x1, box.y1);
    block.SetBox(offset, {a.x, a.y, b.x, b.y});
}

FilterStatus Finish(MgxOutput& output, SymbolBlock& block) {
    FinishMgxBlock(block);
    return output.Symbol(block);
}

// The kinds of a point list by curve mode, open and closed.
constexpr DrwKind kOpenKinds[4] = {DrwKind::OpenPolygon, DrwKind::OpenBezier, DrwKind::OpenSpline,
                                   DrwKind::OpenParabola};
constexpr DrwKind kClosedKinds[4] = {DrwKind::ClosedPolygon, DrwKind::ClosedBezier, DrwKind::ClosedSpline,
                                     DrwKind::ClosedParabola};

// One point-list symbol and its Polygon record; points are already mapped,
// and relative to origin (a path holding them) or absolute.
FilterStatus WritePointSymbol(MgxOutput& output, DrwKind kind, std::span<const Point16> points, Point16 origin) {
    std::vector<Point16> shifted(points.begin(), points.end());
    for (Point16& p : shifted) p = {static_cast<int16_t>(p.x - origin.x), static_cast<int16_t>(p.y - origin.y)};
    const Box16 box = BoundsOf(shifted);
    SymbolBlock block = BlockAt(kind, box);
    block.SetU16(kNpoints, static_cast<uint16_t>(points.size()));
    if (const FilterStatus status = Finish(output, block)) return status;
    std::vector<uint8_t> body(points.size() * 4);
    for (size_t i = 0; i < shifted.size(); ++i) {
        const drw::DrwPoint p = RelativePoint(block, shifted[i].x, shifted[i].y);
        PutU16(&body[4 * i], static_cast<uint16_t>(p.x));
        PutU16(&body[4 * i + 2], static_cast<uint16_t>(p.y));
    }
    return output.Record(drw::RecordType::Polygon, body);
}

// Consecutive pieces of at most kMaxRecordPoints points, each starting at
// the point where the one before ended.
template <typename Write>
FilterStatus ForEachPiece(std::span<const Point16> points, Write write) {
    for (size_t first = 0; first + 1 < points.size(); first += kMaxRecordPoints - 1) {
        const size_t count = std::min<size_t>(kMaxRecordPoints, points.size() - first);
        if (const FilterStatus status = write(points.subspan(first, count))) return status;
    }
    return STATUS_OK;
}

size_t PieceCount(size_t points) { return (points - 1 + kMaxRecordPoints - 2) / (kMaxRecordPoints - 1); }

}  // namespace

FilterStatus WriteMgxNothing(MgxOutput&, ExportNode&) { return STATUS_OK; }

FilterStatus WriteMgxArc(MgxOutput& output, ExportNode& node) {
    auto* arc = std::get_if<ArcData>(&node.data);
    if (!arc) return STATUS_NO_MEMORY;
    if (const FilterStatus status = Prepare(node)) return status;
    ArcData a = *arc;
    if ((a.box.x0 == a.box.x1 && a.box.y0 == a.box.y1) ||
        (a.ellipseBox.x0 == a.ellipseBox.x1 && a.ellipseBox.y0 == a.ellipseBox.y1))
        return STATUS_OK;
    MapMgxBox(a.box);
    MapMgxPoint(a.startX, a.startY);
    MapMgxPoint(a.endX, a.endY);
    MapMgxBox(a.ellipseBox);
    DrwKind kind = DrwKind::Arc;
    switch (a.closure & 0x0F) {
        case ARC_OPEN: kind = gMgxWriter.attr.brushStyle ? DrwKind::Chord : DrwKind::Arc; break;
        case ARC_CHORD: kind = DrwKind::Chord; break;
        case ARC_PIE: kind = DrwKind::Pie; break;
        default: break;
    }
    SymbolBlock block = BlockAt(kind, a.box);
    if (a.closure & 0x10) {
        std::swap(a.startX, a.endX);
        std::swap(a.startY, a.endY);
    }
    const drw::DrwPoint start = RelativePoint(block, a.startX, a.startY), end = RelativePoint(block, a.endX, a.endY);
    block.SetPoint(kArcStart, start);
    block.SetPoint(kArcEnd, end);
    SetRelativeBox(block, kArcFrame, a.ellipseBox);
    if (kind == DrwKind::Pie || kind == DrwKind::Chord) {
        // Drawings store a pie's or chord's frame short of its right and
        // bottom edges by the smallest coordinate of its two points.
        drw::DrwBox frame = block.Box(kArcFrame);
        const int16_t reach = std::min({start.x, start.y, end.x, end.y});
        frame.x2 = static_cast<int16_t>(frame.x2 - reach);
        frame.y2 = static_cast<int16_t>(frame.y2 - reach);
        block.SetBox(kArcFrame, frame);
    }
    return Finish(output, block);
}

FilterStatus WriteMgxRectangle(MgxOutput& output, ExportNode& node) {
    auto* rectangle = std::get_if<RectangleData>(&node.data);
    if (!rectangle) return STATUS_NO_MEMORY;
    if (const FilterStatus status = CheckMgxCoordFormat(node)) return status;
    Box16 box = rectangle->box;
    if (box.x0 == box.x1 && box.y0 == box.y1) return STATUS_OK;
    if (const FilterStatus status = LoadMgxAttributes(node)) return status;
    MapMgxBox(box);
    SymbolBlock block = BlockAt(rectangle->rounded & 1 ? DrwKind::RoundRect : DrwKind::Rectangle, box);
    SetRelativeBox(block, kBoxFrame, box);
    block.SetS16(kBound, rectangle->cornerSizes[0].width);
    return Finish(output, block);
}

FilterStatus WriteMgxLine(MgxOutput& output, ExportNode& node) {
    auto* line = std::get_if<LineData>(&node.data);
    if (!line) return STATUS_NO_MEMORY;
    if (const FilterStatus status = Prepare(node)) return status;
    LineData l = *line;
    MapMgxPoint(l.startX, l.startY);
    MapMgxPoint(l.endX, l.endY);
    const Box16 box = SpannedBox(l.startX, l.startY, l.endX, l.endY);
    SymbolBlock block = BlockAt(DrwKind::Line, box, false);
    block.SetPoint(kLineEnd, RelativePoint(block, l.endX, l.endY));
    block.SetPoint(kLineStart, RelativePoint(block, l.startX, l.startY));
    return Finish(output, block);
}

FilterStatus WriteMgxPolyPoints(MgxOutput& output, ExportNode& node) {
    auto* poly = std::get_if<PolyPointsData>(&node.data);
    if (!poly) return STATUS_NO_MEMORY;
    if (const FilterStatus status = CheckMgxCoordFormat(node)) return status;
    if (poly->points.empty()) return STATUS_OK;
    if (const FilterStatus status = LoadMgxAttributes(node)) return status;
    const uint16_t mode = poly->flags & POLY_CURVE_MODE_MASK;
    if (mode > 3) return STATUS_BAD_FORMAT;
    const bool closed = poly->flags & POLY_CLOSED;
    std::vector<Point16> points = poly->points;
    for (Point16& p : points) MapMgxPoint(p.x, p.y);
    if (points.size() <= kMaxRecordPoints)
        return WritePointSymbol(output, closed ? kClosedKinds[mode] : kOpenKinds[mode], points, {});

    // Too many points for one record. Open figures become consecutive
    // pieces; a closed one becomes a closed path of open pieces, members
    // placed relative to the path.
    const auto writePiece = [&](Point16 origin) {
        return [&output, mode, origin](std::span<const Point16> piece) {
            return WritePointSymbol(output, kOpenKinds[mode], piece, origin);
        };
    };
    if (!closed) return ForEachPiece(points, writePiece({}));
    const Box16 box = BoundsOf(points);
    SymbolBlock path = BlockAt(DrwKind::ClosedPath, box);
    path.SetU16(kPathCount, static_cast<uint16_t>(PieceCount(points.size())));
    if (const FilterStatus status = Finish(output, path)) return status;
    TransformLevel level;
    level.originX = box.x0;
    level.originY = box.y0;
    if (!PushTransformLevel(gMgxWriter.transform, level)) return STATUS_LIMIT;
    const FilterStatus status = ForEachPiece(points, writePiece({box.x0, box.y0}));
    PopTransformLevel(gMgxWriter.transform);
    return status;
}

FilterStatus WriteMgxGroup(MgxOutput& output, ExportNode& node) {
    auto* group = std::get_if<GroupData>(&node.data);
    if (!group) return STATUS_NO_MEMORY;
    if (const FilterStatus status = Prepare(node)) return status;
    if (group->members.empty()) return STATUS_OK;
    DrwKind kind;
    switch (group->subKind & 0x0F) {
        case GROUP_PLAIN: kind = DrwKind::Composite; break;
        case GROUP_OPEN_PATH: kind = DrwKind::OpenPath; break;
        case GROUP_CLOSED_PATH: kind = DrwKind::ClosedPath; break;
        case GROUP_CLIP_PATH: kind = DrwKind::ClipPath; break;
        default: return STATUS_BAD_FORMAT;
    }
    Box16 box = group->box;
    MapMgxBox(box);
    SymbolBlock block = BlockAt(kind, box, false);
    const uint16_t members = static_cast<uint16_t>(group->members.size());
    if (kind == DrwKind::Composite) {
        block.SetU16(kCompositeCount, members);
        const drw::DrwPoint far = RelativePoint(block, box.x1, box.y1);
        block.SetBox(41, {0, 0, far.x, far.y});
    } else {
        // A reader gives a clip path one member more than it states.
        block.SetU16(kPathCount, kind == DrwKind::ClipPath ? members - 1 : members);
    }
    ExportTransform& t = gMgxWriter.transform;
    TransformLevel level;
    level.originX = box.x0;
    level.originY = box.y0;
    level.angle = t.angle;
    level.centreX = t.centreX;
    level.centreY = t.centreY;
    level.xScale = t.xScale == 0.0f ? 1.0f : t.xScale;
    level.yScale = t.yScale == 0.0f ? 1.0f : t.yScale;
    // The block is finished at its own level, the members inside the new one.
    if (const FilterStatus status = Finish(output, block)) return status;
    return PushTransformLevel(t, level) ? STATUS_OK : STATUS_LIMIT;
}

namespace {

// A label's alignment code: the model's, with the baseline (which labels
// lack) taken as the bottom.
uint8_t LabelAlign(uint16_t modelAlign) {
    uint16_t align = modelAlign & (TEXT_ALIGN_CENTRE | TEXT_ALIGN_RIGHT | TEXT_ALIGN_MIDDLE | TEXT_ALIGN_BOTTOM);
    if (modelAlign & TEXT_ALIGN_BASELINE) align = (align & ~TEXT_ALIGN_MIDDLE) | TEXT_ALIGN_BOTTOM;
    return static_cast<uint8_t>(align);
}

// A text node's box starts at its reference point; readers take a label's
// reference point from its box by the alignment (the left, middle or right
// of the box's top, bottom or of half a box above it), so the label's box is
// laid around the mapped reference point to put it there.
drw::DrwBox LabelBox(const Box16& textBox, uint8_t align) {
    int16_t x = textBox.x0, y = textBox.y0;
    int16_t farX = textBox.x1, farY = textBox.y1;
    MapMgxPoint(x, y);
    MapMgxPoint(farX, farY);
    const int32_t width = std::abs(int32_t{farX} - x), height = std::abs(int32_t{farY} - y);
    int32_t x0 = x, x1 = x + width;
    if (align & TEXT_ALIGN_CENTRE) {
        x0 = x - width / 2;
        x1 = x + width / 2;
    } else if (align & TEXT_ALIGN_RIGHT) {
        x0 = x - width;
        x1 = x;
    }
    int32_t y0 = y;
    if (align & TEXT_ALIGN_BOTTOM) {
        y0 = y - height;
    } else if (align & TEXT_ALIGN_MIDDLE) {
        y0 = y + height / 2;
    }
    // Format-1 values keep their low 16 bits, as every coordinate here.
    return {static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
            static_cast<int16_t>(y0 + height)};
}

}  // namespace

FilterStatus WriteMgxText(MgxOutput& output, ExportNode& node) {
    auto* text = std::get_if<TextData>(&node.data);
    if (!text) return STATUS_NO_MEMORY;
    if (text->text.empty()) return STATUS_OK;
    if (const FilterStatus status = CheckMgxCoordFormat(node)) return status;
    Box16 box{CoordToShort(text->box.x0), CoordToShort(text->box.y0), CoordToShort(text->box.x1),
              CoordToShort(text->box.y1)};
    if (const FilterStatus status = LoadMgxAttributes(node)) return status;
    const MgxAttributeState& a = gMgxWriter.attr;

    drw::FontRecord font;
    font.id = ++gMgxWriter.fontId;
    font.font.height = 16;
    font.font.width = 8;
    font.font.weight = 700;
    font.font.outPrecision = 1;
    font.font.clipPrecision = 2;
    font.font.quality = 1;
    font.font.pitchAndFamily = 0x22;
    font.font.SetFaceName(a.faceName);
    if (const FilterStatus status = output.Record(drw::RecordType::Font, drw::EncodeFontRecord(font))) return status;

    const uint8_t align = LabelAlign(a.textAlign);
    const drw::DrwBox labelBox = LabelBox(box, align);
    SymbolBlock block;
    block.SetU8(kKind, K(DrwKind::Label));
    block.SetPoint(kPos, {labelBox.x1, labelBox.y1});
    block.SetBox(kBox, labelBox);
    block.SetU8(kFontId, font.id);
    block.SetU16(kCount, static_cast<uint16_t>(std::min<size_t>(text->text.size(), UINT16_MAX)));
    block.SetS16(kHeight, static_cast<int16_t>(std::abs(a.fontHeight)));
    block.SetS16(kWidth, static_cast<int16_t>(std::abs(a.fontWidth)));
    block.SetU16(kEscapement, a.fontEscapement);
    block.SetU8(kAlign, align);
    FinishMgxBlock(block);
    // Readers turn a label by its Angle: without a rotation of its own the
    // font's escapement is the label's angle.
    if (!a.rotated) block.SetS16(kAngle, static_cast<int16_t>(a.fontEscapement));
    if (const FilterStatus status = output.Symbol(block)) return status;
    const std::span<const uint8_t> characters(reinterpret_cast<const uint8_t*>(text->text.data()),
                                              std::min<size_t>(text->text.size(), UINT16_MAX));
    return output.Record(drw::RecordType::Text, characters);
}

}  // namespace kvr::mgx
