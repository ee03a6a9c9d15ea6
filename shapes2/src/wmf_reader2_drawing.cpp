// Drawing, text and comment records of the second-version metafile reader:
// arcs, ellipses, lines, rectangles, point lists, Labels and Comments.
#include <algorithm>
#include <cstdlib>

#include "kvr/metafile/arc_bounds.h"
#include "kvr/metafile/default_font.h"
#include "kvr/metafile/pattern_blt.h"
#include "kvr/metafile/polygon_rings.h"
#include "kvr/metafile/text_position.h"
#include "wmf_reader2_state.h"

namespace kvr::shapes2::wmf2 {

namespace {

constexpr uint16_t ESCAPE_COMMENT = 15;

// The current fill. A pattern fill takes its own copy of the brush's
// pattern, the background mode and the pattern colour as its foreground.
void ApplyCurrentFill(const Reader& reader, ShapeObject& object) {
    object.fillStyle = reader.fillCode;
    object.fillColor = reader.fillColor;
    if (reader.fillCode != FILL_PATTERN) return;
    object.pattern = reader.brush.patternDib;
    object.bkMode = static_cast<uint8_t>(reader.bkMode);
    object.fillColor = reader.patternColor;
}

FilterStatus ReadArc(Reader& reader, uint8_t kind) {
    ParameterCursor& p = reader.params();
    ShapeObject& arc = reader.Append(kind);
    arc.endY = p.S16();
    arc.endX = p.S16();
    arc.startY = p.S16();
    arc.startX = p.S16();
    arc.arcRect = ReadBottomRightTopLeft(p);
    NormaliseBox(arc.arcRect);
    ApplyCurrentFill(reader, arc);
    reader.MapPoints(arc.startX, arc.startY, arc.endX, arc.endY);
    reader.MapBox(arc.arcRect);
    arc.box = ArcBounds(arc.arcRect, {arc.startX, arc.startY}, {arc.endX, arc.endY}, kind == KIND_PIE);
    return STATUS_OK;
}

// Rectangle, Ellipse and Round Rect: the corners mapped, then normalised.
ShapeObject& ReadBoxShape(Reader& reader, uint8_t kind) {
    ShapeObject& shape = reader.Append(kind);
    ApplyCurrentFill(reader, shape);
    shape.corners = ReadBottomRightTopLeft(reader.params());
    reader.MapBox(shape.corners);
    NormaliseBox(shape.corners);
    shape.box = shape.corners;
    return shape;
}

// count points into the object, each mapped by itself, and their box. The
// caller has checked that they are in the record.
void ReadPoints(Reader& reader, ShapeObject& object, uint32_t count) {
    ParameterCursor& p = reader.params();
    object.points.resize(count);
    for (Point16& point : object.points) {
        point.x = p.S16();
        point.y = p.S16();
        reader.MapPoint(point);
    }
    object.box = BoundsOf(object.points);
}

FilterStatus ReadPointList(Reader& reader, uint8_t kind) {
    ParameterCursor& p = reader.params();
    uint16_t count = p.U16();
    if (count == 0) return STATUS_OK;
    if (!p.Fits(4ull * count)) return STATUS_BAD_FORMAT;
    ShapeObject& object = reader.Append(kind);
    ReadPoints(reader, object, count);
    if (kind == KIND_POLYGON) {
        ApplyCurrentFill(reader, object);
    } else {
        object.fillStyle = FILL_HOLLOW;
    }
    return STATUS_OK;
}

// Where a string of count characters stands: at the record's point, or at
// the current position (which it moves on) when the alignment asks for it.
// Its width is the sum of the widths the record gives, else count average
// characters of the current font. For the float model a negative (character)
// height puts the point that far lower: the record's point is the top of the
// characters there, and the model's reference point their foot.
Point16 TextPoint(Reader& reader, Point16 recordPoint, std::span<const int16_t> widths, size_t count) {
    const int32_t width = EstimatedTextWidth(widths, count, reader.text.charWidth);
    Point16 at = PlaceText(reader.text.alignFlags, recordPoint, reader.position, width);
    const int16_t height = reader.text.charHeight;
    if (reader.policy.textBox == TextBoxRule::FLOAT_MODEL && height < 0) at.y = Sum16(at.y, -height);
    return at;
}

// Text before any font takes the shared default font.
void SelectFontForText(Reader& reader) {
    if (!reader.text.faceName) ApplyGdiObject(reader, DefaultFont(reader.input.placeable()));
}

// A Label with what the current font gives it: style bits, colour, face,
// sizes (scaled into the first window), escapement and alignment.
ShapeObject& AppendLabel(Reader& reader, std::string characters) {
    SelectFontForText(reader);
    const TextState& text = reader.text;
    ShapeObject& label = reader.Append(KIND_LABEL);
    label.penStyle = static_cast<uint8_t>(text.styleBits);
    label.penColor = text.textColor;
    label.rotation = text.escapement;
    label.text = std::move(characters);
    label.faceName = text.faceName;
    label.charWidth = reader.window.ScaleLength(text.charWidth, false);
    label.charHeight = reader.window.ScaleLength(text.charHeight, true);
    label.escapement = text.escapement;
    label.alignment = text.alignment;
    return label;
}

// PolyPolygon's polygons, the counts read and checked against the record.
// A polygon of no points makes no object and has no points in the record.

// One Polygon object per polygon.
void ReadPolygonsApart(Reader& reader, const std::vector<uint16_t>& counts) {
    for (uint16_t count : counts) {
        if (count == 0) continue;
        ShapeObject& polygon = reader.Append(KIND_POLYGON);
        ReadPoints(reader, polygon, count);
        ApplyCurrentFill(reader, polygon);
    }
}

// The filled rings as one seamed Polygon without a pen, then each ring's
// outline in the pen, hollow. A lone ring, or rings without a fill, stay
// apart.
void ReadPolygonsSeamed(Reader& reader, const std::vector<uint16_t>& counts) {
    std::vector<uint16_t> kept;
    uint32_t total = 0;
    for (uint16_t count : counts) {
        if (count == 0) continue;
        kept.push_back(count);
        total += count;
    }
    if (kept.size() < 2 || reader.fillCode == FILL_HOLLOW) return ReadPolygonsApart(reader, counts);
    ShapeObject& fill = reader.Append(KIND_POLYGON);
    ReadPoints(reader, fill, total);
    ApplyCurrentFill(reader, fill);
    const std::vector<Point16> points = std::move(fill.points);
    const auto rings = SplitRings(points, kept);
    fill.points = JoinRingsWithSeams(rings, reader.polyFillMode);
    const bool outlined = fill.penStyle != PEN_NONE;
    fill.penStyle = PEN_NONE;
    if (!outlined) return;
    for (const std::span<const Point16> ring : rings) {
        ShapeObject& outline = reader.Append(KIND_POLYGON);
        outline.points.assign(ring.begin(), ring.end());
        outline.box = BoundsOf(outline.points);
        outline.fillStyle = FILL_HOLLOW;
    }
}

// One Polygon object of every point, its point list cut into the polygons
// by ringCounts.
void ReadPolygonsAsOne(Reader& reader, const std::vector<uint16_t>& counts) {
    std::vector<uint16_t> kept;
    uint32_t total = 0;
    for (uint16_t count : counts) {
        if (count == 0) continue;
        kept.push_back(count);
        total += count;
    }
    if (total == 0) return;
    ShapeObject& polygon = reader.Append(KIND_POLYGON);
    ReadPoints(reader, polygon, total);
    polygon.ringCounts = std::move(kept);
    ApplyCurrentFill(reader, polygon);
}

// In alternate mode the polygons are one figure: between group marks.
void ReadPolygonsGrouped(Reader& reader, const std::vector<uint16_t>& counts,
                         void (*read)(Reader&, const std::vector<uint16_t>&)) {
    const bool grouped = reader.polyFillMode == POLY_FILL_ALTERNATE;
    if (grouped) reader.Append(KIND_BEGIN_GROUP);
    read(reader, counts);
    if (grouped) reader.Append(KIND_END_GROUP);
}

}  // namespace

FilterStatus ReadArcRecord(Reader& reader) { return ReadArc(reader, KIND_ARC); }
FilterStatus ReadChordRecord(Reader& reader) { return ReadArc(reader, KIND_CHORD); }
FilterStatus ReadPieRecord(Reader& reader) { return ReadArc(reader, KIND_PIE); }

FilterStatus ReadEllipseRecord(Reader& reader) {
    ReadBoxShape(reader, KIND_ELLIPSE);
    return STATUS_OK;
}

FilterStatus ReadRectangleRecord(Reader& reader) {
    ReadBoxShape(reader, KIND_RECTANGLE);
    return STATUS_OK;
}

FilterStatus ReadRoundRectRecord(Reader& reader) {
    int16_t height = reader.params().S16();
    int16_t width = reader.params().S16();
    ReadBoxShape(reader, KIND_ROUND_RECT).rounding = static_cast<uint16_t>(std::max(height, width));  // not mapped
    return STATUS_OK;
}

// Also the DIB blits that carry no bitmap.
FilterStatus ReadPatBltRecord(Reader& reader) {
    // The raster operation is not kept.
    const PatternBlt area = ReadPatternBlt(reader.params(), reader.input.record().function);
    ShapeObject& block = reader.Append(KIND_RECTANGLE);
    block.penStyle = PEN_NONE;
    ApplyCurrentFill(reader, block);
    // Mapped as every shape, not normalised.
    block.corners = Box16{area.x, area.y, Sum16(area.x, area.width + 1), Sum16(area.y, area.height + 1)};
    reader.MapBox(block.corners);
    block.box = block.corners;
    return STATUS_OK;
}

FilterStatus ReadLineToRecord(Reader& reader) {
    ShapeObject& line = reader.Append(KIND_LINE);
    line.endY = reader.params().S16();
    line.endX = reader.params().S16();
    line.startX = reader.position.x;
    line.startY = reader.position.y;
    reader.position = Point16{line.endX, line.endY};  // the current position stays unmapped
    reader.MapPoints(line.startX, line.startY, line.endX, line.endY);
    line.box = SpannedBox(line.startX, line.startY, line.endX, line.endY);
    return STATUS_OK;
}

FilterStatus ReadPolylineRecord(Reader& reader) { return ReadPointList(reader, KIND_POLYLINE); }

FilterStatus ReadPolygonRecord(Reader& reader) { return ReadPointList(reader, KIND_POLYGON); }

FilterStatus ReadPolyPolygonRecord(Reader& reader) {
    std::vector<uint16_t> counts;
    if (!ReadPolygonCounts(reader.params(), counts)) return STATUS_BAD_FORMAT;
    switch (reader.policy.polyPolygon) {
        case PolyPolygonRule::SEAMED: ReadPolygonsSeamed(reader, counts); break;
        case PolyPolygonRule::ONE_OBJECT: ReadPolygonsGrouped(reader, counts, &ReadPolygonsAsOne); break;
    }
    return STATUS_OK;
}

FilterStatus ReadTextOutRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    uint16_t count = p.U16();
    if (count == 0) return STATUS_OK;
    std::string characters;
    if (!ReadCharacters(p, count, characters)) return STATUS_BAD_FORMAT;
    Point16 recordPoint;
    recordPoint.y = p.S16();
    recordPoint.x = p.S16();
    if (p.overrun()) return STATUS_BAD_FORMAT;
    SelectFontForText(reader);
    const Point16 at = TextPoint(reader, recordPoint, {}, count);
    // The box of count average characters; font heights are usually
    // negative (a character rather than a cell height), so it takes the
    // sizes' magnitudes.
    const int16_t w = reader.text.charWidth;
    const int16_t h = reader.text.charHeight;
    ShapeObject& label = AppendLabel(reader, std::move(characters));
    label.charExtra = reader.text.charExtra;
    label.box = Box16{at.x, at.y, Sum16(at.x, std::abs(w) * count), Sum16(at.y, std::abs(h))};
    reader.MapBox(label.box);
    label.originX = label.box.x0;
    label.originY = label.box.y0;
    return STATUS_OK;
}

namespace {

// ETO_OPAQUE: the rectangle filled with the background colour under the
// text, whatever the background mode, drawn without a pen.
void AppendOpaqueBox(Reader& reader, Box16 box) {
    ShapeObject& block = reader.Append(KIND_RECTANGLE);
    block.penStyle = PEN_NONE;
    block.fillStyle = FILL_SOLID;
    block.fillColor = reader.list.defaults.bkColor;
    reader.MapBox(box);
    NormaliseBox(box);
    block.corners = box;
    block.box = box;
}

// A string with character widths as Labels of one character each, each
// where the widths put it along the (turned) baseline from the string's
// start; every piece is left-aligned there.
void AppendPlacedCharacters(Reader& reader, const std::string& characters, std::span<const int16_t> widths,
                            Point16 at) {
    const int16_t escapement = reader.text.escapement;
    const bool yDown = reader.window.current().extentY >= 0;
    const int32_t width = EstimatedTextWidth(widths, characters.size(), reader.text.charWidth);
    const Point16 start = StringStart(at, width, reader.text.alignment & 3, escapement, yDown);
    const int16_t height = std::abs(reader.text.charHeight);
    for (const TextPiece& piece : CharacterPieces(characters, widths)) {
        Point16 point = AlongBaseline(start, piece.advance, escapement, yDown);
        Box16 box{point.x, point.y, Sum16(point.x, widths[piece.first]), Sum16(point.y, height)};
        ShapeObject& label = AppendLabel(reader, characters.substr(piece.first, 1));
        label.alignment = static_cast<uint8_t>(label.alignment & ~3);
        reader.MapBox(box);
        reader.MapPoint(point);
        label.box = box;
        label.originX = point.x;
        label.originY = point.y;
    }
}

}  // namespace

FilterStatus ReadExtTextOutRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    Point16 recordPoint;
    recordPoint.y = p.S16();
    recordPoint.x = p.S16();
    uint16_t count = p.U16();
    uint16_t options = p.U16();
    // The rectangle, when the options ask for opaquing or clipping, bounds
    // the background; the string stands at its point all the same.
    const bool hasRectangle = ExtTextOutHasRectangle(options);
    Box16 box = hasRectangle ? ReadLeftTopRightBottom(p) : Box16{};
    std::string characters;
    if (!ReadCharacters(p, count, characters) || p.overrun()) return STATUS_BAD_FORMAT;
    // The character widths that may follow place the characters.
    std::vector<int16_t> widths;
    if (count > 0 && p.remaining() >= 2ull * count) {
        widths.resize(count);
        for (int16_t& width : widths) width = p.S16();
    }
    // An opaque rectangle is drawn also without a string: a common way to
    // fill a rectangle.
    if ((options & ETO_OPAQUE) && hasRectangle) AppendOpaqueBox(reader, box);
    if (count == 0) return STATUS_OK;

    SelectFontForText(reader);
    Point16 at = TextPoint(reader, recordPoint, widths, count);
    if (widths.size() > 1) {
        AppendPlacedCharacters(reader, characters, widths, at);
        return STATUS_OK;
    }
    const int16_t height = reader.text.charHeight;
    const TextBoxRule rule = reader.policy.textBox;
    if (!hasRectangle || rule == TextBoxRule::HPGL) {
        box = Box16{at.x, at.y, at.x, Sum16(at.y, std::abs(height))};
    } else if (rule == TextBoxRule::FLOAT_MODEL && height < 0) {
        box.y0 = Sum16(box.y0, -height);  // the rectangle moves down with the point
        box.y1 = Sum16(box.y1, -height);
    }
    ShapeObject& label = AppendLabel(reader, std::move(characters));
    reader.MapBox(box);
    reader.MapPoint(at);
    label.box = box;
    label.originX = at.x;
    label.originY = at.y;
    if (!widths.empty()) {
        const int16_t read = widths[0];
        const auto total = static_cast<uint16_t>(reader.window.ScaleLength(read, false));
        // A box mapped later takes the width as read, and is mapped with it.
        const uint16_t boxWidth = reader.policy.mapping == MappingRule::DEFERRED_FLOAT ? static_cast<uint16_t>(read) : total;
        if (label.box.x1 == label.box.x0) label.box.x1 = Sum16(label.box.x0, static_cast<int16_t>(boxWidth));
        label.charExtra = static_cast<int16_t>(total);
    }
    return STATUS_OK;
}

FilterStatus ReadDrawTextRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    p.U16();  // the format is not used
    uint16_t count = p.U16();
    Box16 box = ReadLeftTopRightBottom(p);
    std::string characters;
    if (!ReadCharacters(p, count, characters)) return STATUS_BAD_FORMAT;
    ShapeObject& label = AppendLabel(reader, std::move(characters));
    label.charExtra = reader.text.charExtra;
    reader.MapBox(box);
    label.box = box;
    label.originX = box.x0;
    label.originY = box.y0;
    return STATUS_OK;
}

FilterStatus ReadEscapeRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    if (p.U16() != ESCAPE_COMMENT || !reader.policy.keepComments) return STATUS_OK;
    uint16_t count = p.U16();
    if (!p.Fits(count)) return STATUS_BAD_FORMAT;
    ShapeObject& comment = reader.Append(KIND_COMMENT);
    comment.comment.resize(count);
    p.Bytes(comment.comment.data(), count);
    comment.penColor = count;
    return STATUS_OK;
}

}  // namespace kvr::shapes2::wmf2
