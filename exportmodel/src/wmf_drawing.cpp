// Drawing records of the first metafile reader: arcs, lines, rectangles,
// point lists, texts and escapes become export nodes in coordinate format 0.
#include <algorithm>
#include <cstdlib>

#include "kvr/metafile/arc_bounds.h"
#include "kvr/metafile/pattern_blt.h"
#include "kvr/metafile/polygon_rings.h"
#include "kvr/metafile/text_position.h"
#include "wmf_reader_state.h"

namespace kvr::wmf {

namespace {

FilterStatus ReadArc(Reader& reader, ArcClosure closure) {
    if (FilterStatus status = SelectPenAndBrushForDrawing(reader)) return status;
    ParameterCursor& p = reader.params();
    ArcData arc;
    arc.closure = closure;
    arc.endY = p.S16();
    arc.endX = p.S16();
    arc.startY = p.S16();
    arc.startX = p.S16();
    arc.ellipseBox = ReadBottomRightTopLeft(p);
    NormaliseBox(arc.ellipseBox);
    reader.window.MapBox(arc.startX, arc.startY, arc.endX, arc.endY);
    reader.MapBox(arc.ellipseBox);
    arc.box = ArcBounds(arc.ellipseBox, {arc.startX, arc.startY}, {arc.endX, arc.endY}, closure == ARC_PIE);
    // GDI fills a chord or a pie with the current brush, as it fills an
    // ellipse; an open arc is only a line.
    std::vector<uint16_t> attributes{reader.current.pen};
    if (closure != ARC_OPEN) attributes.push_back(reader.current.brush);
    reader.AppendNode(ExportKind::ARC, arc, std::move(attributes));
    return STATUS_OK;
}

FilterStatus ReadRectangle(Reader& reader, RectangleData rectangle) {
    if (FilterStatus status = SelectPenAndBrushForDrawing(reader)) return status;
    rectangle.box = ReadBottomRightTopLeft(reader.params());
    reader.MapBox(rectangle.box);
    reader.AppendNode(ExportKind::RECTANGLE, rectangle, {reader.current.pen, reader.current.brush});
    return STATUS_OK;
}

// Reads count points, mapping each, and their bounding box.
PolyPointsData ReadPoints(Reader& reader, uint32_t count, uint16_t flags) {
    ParameterCursor& p = reader.params();
    PolyPointsData poly;
    poly.flags = flags;
    if ((flags & POLY_CLOSED) && reader.polyFillMode == POLY_FILL_WINDING) poly.flags |= POLY_WINDING;
    poly.points.resize(count);
    for (Point16& point : poly.points) {
        point.x = p.S16();
        point.y = p.S16();
        reader.window.MapPoint(point.x, point.y);
    }
    if (!poly.points.empty()) poly.box = BoundsOf(poly.points);
    return poly;
}

PolyPointsData ClosedPolygon(std::span<const Point16> points) {
    PolyPointsData poly;
    poly.flags = POLY_CLOSED;
    poly.points.assign(points.begin(), points.end());
    if (!poly.points.empty()) poly.box = BoundsOf(poly.points);
    return poly;
}

// A polyline takes the pen; a closed list the brush as well.
FilterStatus ReadPointList(Reader& reader, uint16_t flags) {
    ParameterCursor& p = reader.params();
    uint16_t count = p.U16();
    if (count == 0) return STATUS_OK;
    if (!p.Fits(4ull * count)) return STATUS_BAD_FORMAT;
    if (FilterStatus status = SelectPenAndBrushForDrawing(reader)) return status;
    std::vector<uint16_t> attributes{reader.current.pen};
    if (flags & POLY_CLOSED) attributes.push_back(reader.current.brush);
    reader.AppendNode(ExportKind::POLYPOINTS, ReadPoints(reader, count, flags), std::move(attributes));
    return STATUS_OK;
}

FixedBox MappedTextBox(const Reader& reader, Box16 box) {
    reader.MapBox(box);
    return FixedBoxFromShorts(box);
}

// Places a string read from a text record: it stands at the record's point
// (or the current position, as the alignment says) in a box of its
// estimated width and the font's height, text before any font taking the
// default font. Font heights are usually negative (a character height
// rather than a cell height), so the box takes the sizes' magnitudes.
FilterStatus PlaceTextBox(Reader& reader, TextData& text, Point16 recordPoint, std::span<const int16_t> widths) {
    FilterStatus status = SelectFontForText(reader);
    if (status != STATUS_OK) return status;
    int16_t w, h;
    AverageCharSize(reader, w, h);
    const int32_t width = EstimatedTextWidth(widths, text.text.size(), w);
    const Point16 at = PlaceText(reader.textAlignFlags, recordPoint, reader.position, width);
    text.box = MappedTextBox(reader, Box16{at.x, at.y, Sum16(at.x, width), Sum16(at.y, std::abs(h))});
    return STATUS_OK;
}

}  // namespace

FilterStatus ReadArcRecord(Reader& reader) { return ReadArc(reader, ARC_OPEN); }
FilterStatus ReadChordRecord(Reader& reader) { return ReadArc(reader, ARC_CHORD); }
FilterStatus ReadPieRecord(Reader& reader) { return ReadArc(reader, ARC_PIE); }

FilterStatus ReadEllipseRecord(Reader& reader) {
    if (FilterStatus status = SelectPenAndBrushForDrawing(reader)) return status;
    ArcData arc;
    arc.ellipseBox = ReadBottomRightTopLeft(reader.params());
    NormaliseBox(arc.ellipseBox);
    // An ellipse starts and ends at the middle of its left side.
    arc.startX = arc.endX = arc.ellipseBox.x0;
    arc.startY = arc.endY = static_cast<int16_t>((arc.ellipseBox.y0 + arc.ellipseBox.y1) / 2);
    reader.window.MapBox(arc.startX, arc.startY, arc.endX, arc.endY);
    reader.MapBox(arc.ellipseBox);
    arc.box = arc.ellipseBox;
    reader.AppendNode(ExportKind::ARC, arc, {reader.current.pen, reader.current.brush});
    return STATUS_OK;
}

FilterStatus ReadLineToRecord(Reader& reader) {
    if (FilterStatus status = SelectPenAndBrushForDrawing(reader)) return status;
    LineData line;
    line.endY = reader.params().S16();
    line.endX = reader.params().S16();
    Point16 end{line.endX, line.endY};
    line.startX = reader.position.x;
    line.startY = reader.position.y;
    reader.window.MapBox(line.startX, line.startY, line.endX, line.endY);
    reader.position = end;  // the current position itself stays unmapped
    reader.AppendNode(ExportKind::LINE, line, {reader.current.pen});
    return STATUS_OK;
}

FilterStatus ReadRectangleRecord(Reader& reader) { return ReadRectangle(reader, RectangleData{}); }

FilterStatus ReadRoundRectRecord(Reader& reader) {
    RectangleData rectangle;
    rectangle.rounded = 1;
    CornerSize corner;
    corner.height = reader.params().S16();
    corner.width = reader.params().S16();
    rectangle.cornerSizes.fill(corner);  // corner sizes are not mapped
    return ReadRectangle(reader, rectangle);
}

FilterStatus ReadPatBltRecord(Reader& reader) {
    if (FilterStatus status = SelectPenAndBrushForDrawing(reader)) return status;
    // The raster operation is not kept.
    const PatternBlt area = ReadPatternBlt(reader.params(), reader.input.record().function);
    RectangleData rectangle;
    rectangle.box = Box16{area.x, area.y, Sum16(area.x, area.width + 1), Sum16(area.y, area.height + 1)};
    reader.MapBox(rectangle.box);
    reader.AppendNode(ExportKind::RECTANGLE, rectangle, {reader.current.pen, reader.current.brush});
    return STATUS_OK;
}

FilterStatus ReadPolylineRecord(Reader& reader) { return ReadPointList(reader, 0); }

FilterStatus ReadPolygonRecord(Reader& reader) { return ReadPointList(reader, POLY_CLOSED); }

FilterStatus ReadPolyPolygonRecord(Reader& reader) {
    std::vector<uint16_t> counts;
    if (!ReadPolygonCounts(reader.params(), counts)) return STATUS_BAD_FORMAT;
    if (FilterStatus status = SelectPenAndBrushForDrawing(reader)) return status;
    // A polygon of no points makes no node and has no points in the record.
    std::vector<uint16_t> kept;
    uint32_t total = 0;
    for (uint16_t count : counts) {
        if (count == 0) continue;
        kept.push_back(count);
        total += count;
    }
    if (total == 0) return STATUS_OK;
    const PolyPointsData all = ReadPoints(reader, total, POLY_CLOSED);
    const auto rings = SplitRings(all.points, kept);
    const auto* brush = std::get_if<BrushAttribute>(&reader.page.attributeTable[reader.current.brush].data);
    const bool fills = brush && brush->styleCode != BRUSH_CODE_HOLLOW;
    if (rings.size() < 2 || !fills) {
        for (const std::span<const Point16> ring : rings) {
            reader.AppendNode(ExportKind::POLYPOINTS, ClosedPolygon(ring), {reader.current.pen, reader.current.brush});
        }
        return STATUS_OK;
    }
    // Formats without holes: the rings filled as one seamed outline without a
    // pen, then each ring's outline apart, so the seams are never stroked.
    PolyPointsData fill = ClosedPolygon(JoinRingsWithSeams(rings, reader.polyFillMode));
    if (reader.polyFillMode == POLY_FILL_WINDING) fill.flags |= POLY_WINDING;
    fill.flags |= POLY_SEAMED;
    const auto* pen = std::get_if<PenAttribute>(&reader.page.attributeTable[reader.current.pen].data);
    if (pen && pen->style == PEN_STYLE_NULL) {
        reader.AppendNode(ExportKind::POLYPOINTS, std::move(fill), {reader.current.pen, reader.current.brush});
        return STATUS_OK;
    }
    uint16_t noPen = 0, noBrush = 0;
    if (FilterStatus status = reader.SetAttribute(noPen, AttributeType::PEN, PenAttribute{PEN_STYLE_NULL})) return status;
    reader.AppendNode(ExportKind::POLYPOINTS, std::move(fill), {noPen, reader.current.brush});
    BrushAttribute hollow;
    hollow.styleCode = BRUSH_CODE_HOLLOW;
    if (FilterStatus status = reader.SetAttribute(noBrush, AttributeType::BRUSH, std::move(hollow))) return status;
    for (const std::span<const Point16> ring : rings) {
        reader.AppendNode(ExportKind::POLYPOINTS, ClosedPolygon(ring), {reader.current.pen, noBrush});
    }
    return STATUS_OK;
}

FilterStatus ReadTextOutRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    TextData text;
    uint16_t count = p.U16();
    if (!ReadCharacters(p, count, text.text)) return STATUS_BAD_FORMAT;
    Point16 at;
    at.y = p.S16();
    at.x = p.S16();
    if (p.overrun()) return STATUS_BAD_FORMAT;
    FilterStatus status = PlaceTextBox(reader, text, at, {});
    if (status != STATUS_OK) return status;
    reader.AppendNode(ExportKind::TEXT, std::move(text),
                      {reader.current.font, reader.current.textColor, reader.current.textAlign});
    return STATUS_OK;
}

namespace {

// ETO_OPAQUE: the rectangle filled with the background colour under the
// text, whatever the background mode, drawn without a pen.
FilterStatus AppendOpaqueBox(Reader& reader, Box16 box) {
    uint32_t colour = 0x00FFFFFF;  // the background colour before any SetBkColor
    const auto& row = reader.page.attributeTable[reader.current.backgroundColor].data;
    if (const auto* set = std::get_if<ColorAttribute>(&row)) colour = set->blue << 16 | set->green << 8 | set->red;
    uint16_t noPen = 0, fill = 0;
    if (FilterStatus status = reader.SetAttribute(noPen, AttributeType::PEN, PenAttribute{PEN_STYLE_NULL})) return status;
    BrushAttribute brush;
    brush.styleCode = BRUSH_CODE_SOLID;
    brush.color = colour;
    if (FilterStatus status = reader.SetAttribute(fill, AttributeType::BRUSH, std::move(brush))) return status;
    RectangleData rectangle;
    reader.MapBox(box);
    NormaliseBox(box);
    rectangle.box = box;
    reader.AppendNode(ExportKind::RECTANGLE, rectangle, {noPen, fill});
    return STATUS_OK;
}

// A string with character widths as texts of one character each, each where
// the widths put it along the (turned) baseline from the string's start, and
// left-aligned there.
FilterStatus AppendPlacedCharacters(Reader& reader, const std::string& characters, std::span<const int16_t> widths,
                                    Point16 at) {
    uint16_t code = 0;
    if (const auto* align = std::get_if<WordAttribute>(&reader.page.attributeTable[reader.current.textAlign].data)) {
        code = align->value;
    }
    const int horizontal = (code & TEXT_ALIGN_CENTRE) ? 1 : (code & TEXT_ALIGN_RIGHT) ? 2 : 0;
    uint16_t leftAligned = 0;
    const auto leftCode = static_cast<uint16_t>(code & ~(TEXT_ALIGN_CENTRE | TEXT_ALIGN_RIGHT));
    if (FilterStatus status = reader.SetAttribute(leftAligned, AttributeType::TEXT_ALIGN, WordAttribute{leftCode})) {
        return status;
    }
    int16_t w, h;
    AverageCharSize(reader, w, h);
    const int16_t escapement = reader.font.escapement;
    const bool yDown = reader.window.current().extentY >= 0;
    const int32_t width = EstimatedTextWidth(widths, characters.size(), w);
    const Point16 start = StringStart(at, width, horizontal, escapement, yDown);
    for (const TextPiece& piece : CharacterPieces(characters, widths)) {
        const Point16 point = AlongBaseline(start, piece.advance, escapement, yDown);
        TextData text;
        text.text = characters.substr(piece.first, 1);
        text.box = MappedTextBox(
            reader, Box16{point.x, point.y, Sum16(point.x, widths[piece.first]), Sum16(point.y, std::abs(h))});
        reader.AppendNode(ExportKind::TEXT, std::move(text),
                          {reader.current.font, reader.current.textColor, leftAligned});
    }
    return STATUS_OK;
}

}  // namespace

FilterStatus ReadExtTextOutRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    Point16 at;
    at.y = p.S16();
    at.x = p.S16();
    uint16_t count = p.U16();
    uint16_t options = p.U16();
    // The rectangle, there when the options ask for opaquing or clipping,
    // bounds the string's background; it does not place the string.
    const bool hasRectangle = ExtTextOutHasRectangle(options);
    const Box16 rectangle = hasRectangle ? ReadLeftTopRightBottom(p) : Box16{};
    TextData text;
    if (!ReadCharacters(p, count, text.text) || p.overrun()) return STATUS_BAD_FORMAT;

    // Character widths are optional: without them the box keeps the average
    // character width.
    CharSpacingAttribute spacing;
    if (p.remaining() >= 2ull * count) {
        spacing.widths.resize(count);
        for (int16_t& width : spacing.widths) width = p.S16();
    }
    // An opaque rectangle is drawn also without a string: a common way to
    // fill a rectangle.
    if ((options & ETO_OPAQUE) && hasRectangle) {
        if (FilterStatus status = AppendOpaqueBox(reader, rectangle)) return status;
    }
    if (count == 0) return STATUS_OK;
    if (spacing.widths.size() > 1) {
        if (FilterStatus status = SelectFontForText(reader)) return status;
        int16_t w, h;
        AverageCharSize(reader, w, h);
        const int32_t width = EstimatedTextWidth(spacing.widths, count, w);
        return AppendPlacedCharacters(reader, text.text, spacing.widths,
                                      PlaceText(reader.textAlignFlags, at, reader.position, width));
    }
    FilterStatus status = PlaceTextBox(reader, text, at, spacing.widths);
    if (status != STATUS_OK) return status;
    // A spacing row that cannot be added fails the load, the node completed.
    status = reader.SetAttribute(reader.current.charSpacing, AttributeType::CHAR_SPACING, std::move(spacing));
    reader.AppendNode(
        ExportKind::TEXT, std::move(text),
        {reader.current.font, reader.current.textColor, reader.current.charSpacing, reader.current.textAlign});
    return status;
}

FilterStatus ReadDrawTextRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    p.U16();  // the format is not used
    uint16_t count = p.U16();
    Box16 box = ReadLeftTopRightBottom(p);
    TextData text;
    text.box = MappedTextBox(reader, box);
    if (!ReadCharacters(p, count, text.text)) return STATUS_BAD_FORMAT;
    if (FilterStatus status = SelectFontForText(reader)) return status;
    // Drawn text stands at the top left of its rectangle, whatever the
    // alignment set for TextOut.
    reader.AppendNode(ExportKind::TEXT, std::move(text), {reader.current.font, reader.current.textColor});
    return STATUS_OK;
}

FilterStatus ReadEscapeRecord(Reader& reader) {
    ParameterCursor& p = reader.params();
    p.U16();  // every escape becomes a comment, whatever its number
    uint16_t count = p.U16();
    if (!p.Fits(count)) return STATUS_BAD_FORMAT;
    CommentData comment;
    comment.bytes.resize(count);
    p.Bytes(comment.bytes.data(), count);
    reader.AppendNode(ExportKind::COMMENT, std::move(comment), {});
    return STATUS_OK;
}

}  // namespace kvr::wmf
