/*
 * Walks the tree of drawing symbols and writes metafile records for them. EmitDrwSymbols keeps its
 * own stack of open lists instead of recursing, and picks an emitter from a table by the symbol's
 * kind. Outside a collecting path a shape is written at once; inside one its points gather in
 * gDrwGroupStack or gDrwPath until a path ends. Both are globals shared by the emitters, so
 * ResetWalkState has to run before each walk. Boxes of top-level symbols widen the picture box on
 * the way.
 */
#include "kvr/drw_import/symbol_walk.h"

#include <algorithm>
#include <array>
#include <utility>

#include "kvr/drw/record_format.h"
#include "kvr/drw_import/bitmap_output.h"
#include "kvr/drw_import/drw_metafile.h"
#include "kvr/drw_import/text_output.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/metafile/record_writer.h"
#include "kvr/shapes2/shape_conversion.h"

namespace kvr::drw_import {

// The depth is -1 with no path open and 0 inside the outermost one. A kind of 255 means that no
// points are being collected.
DrwPathState gDrwPath;

namespace {

using drw::DrwKind;
using drw::DrwSymbolList;
namespace symbol = drw::symbol;

// Kept from one conversion to the next: a value equal to the last report is
// not reported again.
ProgressStep gDrwWalkProgress;
uint32_t gSymbolsWritten = 0;

constexpr uint8_t Kind(DrwKind kind) { return static_cast<uint8_t>(kind); }

// Has to hold for the same kinds whose table row is BeginComposite or BeginPath: the walk descends
// only into these, and the end of their members pops the entry that the emitter pushed.
bool IsGroup(uint8_t kind) { return kind == Kind(DrwKind::Composite) || drw::IsPathKind(kind); }

// The outermost open path's symbol, whose colours the collected figure takes.
const SymbolBlock& OutermostPath() { return gDrwGroupStack[gDrwPath.entry].group->block; }

struct DrwColors {
    uint32_t pen;
    uint32_t fill;
};

// Inside a collecting path the symbol's own colours are ignored, so a red line in a blue path
// comes out blue.
DrwColors ColorsOf(const SymbolBlock& block) {
    const SymbolBlock& source = InDrwPath() ? OutermostPath() : block;
    return {source.color(), source.fcolor()};
}

// Keeps the low four bits and caps them at 6: 0x13 gives 3, and 0x0A gives 6.
uint16_t PenStyleOf(uint8_t penStyle) { return std::min<uint16_t>(penStyle & 0x0F, 6); }

FilterStatus WritePen(const PenCache& pen) {
    // The cache is what WriteRectangle compares with to save a record, so it has to follow each
    // pen written.
    gCurrentPen = pen;
    FilterStatus status = RecycleObjectSlot(SLOT_PEN, SLOT_ALTERNATE);
    if (status == STATUS_OK) status = EmitCreatePenIndirect(pen.style, pen.widthX, pen.widthY, pen.color, SLOT_PEN);
    return status;
}

FilterStatus WriteBrush(const BrushCache& brush) {
    gCurrentBrush = brush;
    FilterStatus status = RecycleObjectSlot(SLOT_BRUSH, SLOT_ALTERNATE);
    if (status == STATUS_OK) status = EmitCreateBrushIndirect(brush.style, brush.color, brush.hatch, SLOT_BRUSH);
    return status;
}

FilterStatus SelectPenAndBrush(const SymbolBlock& block) {
    FilterStatus status = SelectDrwPen(block);
    if (status == STATUS_OK) status = SelectDrwBrush(block);
    return status;
}

// ---- Records of the shapes drawn as themselves

FilterStatus EmitBoxRecord(uint16_t function, const DrwBox& box) {
    // Seven words: three of record header and four coordinates. Metafile records hold their
    // parameters last to first, hence y2 before x2 and the near corner at the end.
    MetaRecord record(function, 7);
    record.Short(box.y2).Short(box.x2).Short(box.y1).Short(box.x1);
    return record.Write();
}

FilterStatus EmitArcRecord(uint16_t function, DrwPoint first, DrwPoint second, const DrwBox& frame) {
    // Three header words and eight parameters, again last to first, so the second point precedes
    // the first and the frame comes last.
    MetaRecord record(function, 11);
    record.Short(second.y).Short(second.x).Short(first.y).Short(first.x);
    record.Short(frame.y2).Short(frame.x2).Short(frame.y1).Short(frame.x1);
    return record.Write();
}

// ---- Paths

// Into the innermost open level.
void AppendPathPoints(std::vector<DrwPoint> points) {
    // Points are dropped when no group is open, as there is no level to hold them.
    if (points.empty() || gDrwGroupStack.empty()) return;
    std::vector<DrwPoint>& collected = gDrwGroupStack.back().points;
    if (collected.empty()) {
        collected = std::move(points);
    } else {
        collected.insert(collected.end(), points.begin(), points.end());
    }
}

// A ring of the Closed_path: the points and the first point again.
void AppendPathRing(const std::vector<DrwPoint>& points) {
    // Four points add five to closedPoints and a 5 to ringCounts. The counts have to add up to the
    // number of points, because FlushClosedPath passes both lists on together.
    if (points.empty()) return;
    gDrwPath.closedPoints.insert(gDrwPath.closedPoints.end(), points.begin(), points.end());
    gDrwPath.closedPoints.push_back(points.front());
    gDrwPath.ringCounts.push_back(static_cast<uint32_t>(points.size() + 1));
}

FilterStatus FlushOpenPath(const std::vector<DrwPoint>& points) {
    // No pen is chosen here; the figure relies on the one BeginPath selected.
    if (points.empty()) return STATUS_OK;
    return EmitPolylinePoints(points.data(), points.size());
}

FilterStatus FlushClosedPath() {
    std::vector<DrwPoint> points = std::move(gDrwPath.closedPoints);
    std::vector<uint32_t> rings = std::move(gDrwPath.ringCounts);
    // A moved-from vector has no guaranteed content, so both are cleared before the next path adds
    // to them.
    gDrwPath.closedPoints.clear();
    gDrwPath.ringCounts.clear();
    if (rings.empty() || points.empty()) return STATUS_OK;
    // A single ring needs no counts and goes out as a plain polygon. Counts of 5 and 4 over nine
    // points go out as one poly-polygon, after the fill mode.
    if (rings.size() == 1) return EmitPolygonPoints(points.data(), points.size());
    if (FilterStatus status = EmitSetPolyFillMode(1)) return status;
    return EmitPolyPolygonPoints(points.data(), points.size(), rings.data(), rings.size());
}

// ---- Point kinds

FilterStatus WritePointFigure(const SymbolBlock& block, std::vector<DrwPoint> points, bool closed) {
    if (points.empty()) return STATUS_OK;
    // The points are transformed here and only here, so callers pass them as stored; transforming
    // them earlier would apply it twice.
    TransformPointList(points, block);
    if (InDrwPath()) {
        if (!closed) {
            AppendPathPoints(std::move(points));
            return STATUS_OK;
        }
        // In an open path a closed figure is written at once as a line with the path's pen. In a
        // closed path it becomes a ring of its own, apart from the points gathered by the level.
        if (gDrwPath.kind == Kind(DrwKind::OpenPath)) return FlushOpenPath(points);
        AppendPathRing(points);
        return STATUS_OK;
    }
    FilterStatus status = closed ? SelectPenAndBrush(block) : SelectDrwPen(block);
    if (status != STATUS_OK) return status;
    return closed ? EmitPolygonPoints(points.data(), points.size())
                  : EmitPolylinePoints(points.data(), points.size());
}

// The points are moved out of the symbol, here and in the other point kinds, so a symbol list can
// be walked only once.
FilterStatus WritePolyline(DrwSymbol& s) { return WritePointFigure(s.block, std::move(s.points), false); }
FilterStatus WritePolygon(DrwSymbol& s) { return WritePointFigure(s.block, std::move(s.points), true); }

FilterStatus WriteSpline(DrwSymbol& s) {
    // No curve is computed here: the stored points are joined by straight lines, and the kind only
    // decides whether the figure is closed.
    return WritePointFigure(s.block, std::move(s.points), s.block.kind() == Kind(DrwKind::ClosedSpline));
}

std::vector<DrwPoint> FromShapePoints(const std::vector<Point16>& points) {
    std::vector<DrwPoint> out(points.size());
    std::ranges::transform(points, out.begin(), [](Point16 p) { return DrwPoint{p.x, p.y}; });
    return out;
}

FilterStatus WriteParabola(DrwSymbol& s) {
    shapes2::ShapeObject curve(s.block.kind());
    const uint16_t offsets[3] = {symbol::kParabolaStart, symbol::kParabolaMid, symbol::kParabolaEnd};
    for (int i = 0; i < 3; ++i) {
        const DrwPoint p = s.block.Point(offsets[i]);
        curve.controlPoints[i] = {p.x, p.y};
    }
    // Flattening comes before the transform, which WritePointFigure applies to the resulting
    // points.
    if (FilterStatus status = shapes2::FlattenParabola(curve)) return status;
    return WritePointFigure(s.block, FromShapePoints(curve.points), s.block.kind() == Kind(DrwKind::ClosedParabola));
}

FilterStatus WriteBezier(DrwSymbol& s) {
    shapes2::ShapeObject curve(s.block.kind());
    curve.points.reserve(s.points.size());
    // The curve's point list carries the control points in and the flattened points out.
    for (const DrwPoint& p : s.points) curve.points.push_back({p.x, p.y});
    s.points.clear();
    if (FilterStatus status = shapes2::FlattenBezier(curve)) return status;
    return WritePointFigure(s.block, FromShapePoints(curve.points), s.block.kind() == Kind(DrwKind::ClosedBezier));
}

// ---- Shapes with records of their own

bool DrawnAsItself(const SymbolBlock& block) { return IsAxisAligned(block) && !InDrwPath(); }

// Both have to be absent: a filled shape without a pen is still visible, and so is an outlined
// hollow one.
bool Invisible(const SymbolBlock& block) {
    return block.penStyle() == drw::kNoPen && block.fillStyle() == drw::kHollow;
}

// The five corners of a frame, for a box that cannot be drawn as a record.
std::vector<DrwPoint> FrameOutline(const DrwBox& f) { return {{f.x1, f.y1}, {f.x2, f.y1}, {f.x2, f.y2}, {f.x1, f.y2}, {f.x1, f.y1}}; }

FilterStatus WriteRectangle(DrwSymbol& s) {
    const SymbolBlock& block = s.block;
    // A rectangle record holds two corners only, so a turned frame needs its outline as points,
    // and so does a path that collects it. This comes before the visibility test, so an invisible
    // rectangle still adds its ring to a path.
    if (!DrawnAsItself(block)) return WritePointFigure(block, FrameOutline(block.Box(symbol::kBoxFrame)), true);
    if (Invisible(block)) return STATUS_OK;
    // Only a change of style or colour is worth a new pen.
    const PenCache pen = DrwPenFor(block);
    FilterStatus status = STATUS_OK;
    if (pen.style != gCurrentPen.style || pen.color != gCurrentPen.color) status = WritePen(pen);
    BrushCache brush = DrwBrushFor(block, gCurrentBrush);
    // A white solid fill of a shadowed rectangle is drawn in its other colour.
    if (brush.style == BRUSH_SOLID && (block.fillStyle() & 0x01) && brush.color == 0x00FFFFFF) {
        // Fill style 0x41 is solid with the low bit set; if its colour is white and the other
        // colour is 0, the brush becomes the grey 0x7F7F7F.
        const uint32_t other = block.U32(symbol::kAltFillColor);
        brush.color = other != 0 ? other : 0x007F7F7F;
    }
    const BrushCache& current = gCurrentBrush;
    if (status == STATUS_OK &&
        (brush.style != current.style || brush.hatch != current.hatch || brush.color != current.color))
        status = WriteBrush(brush);
    if (status != STATUS_OK) return status;
    DrwBox frame = block.Box(symbol::kBoxFrame);
    TransformBox(frame, block);
    return EmitBoxRecord(META_RECTANGLE, frame);
}

FilterStatus WriteRoundRect(DrwSymbol& s) {
    const SymbolBlock& block = s.block;
    // As points the frame has square corners, since FrameOutline knows nothing of the rounding.
    if (!DrawnAsItself(block)) return WritePointFigure(block, FrameOutline(block.Box(symbol::kBoxFrame)), true);
    if (FilterStatus status = SelectPenAndBrush(block)) return status;
    DrwBox frame = block.Box(symbol::kBoxFrame);
    TransformBox(frame, block);
    // One stored value serves as both width and height of the corner, and it is written without
    // being transformed.
    const int16_t corner = block.S16(symbol::kBound);
    MetaRecord record(META_ROUND_RECT, 9);
    record.Short(corner).Short(corner).Short(frame.y2).Short(frame.x2).Short(frame.y1).Short(frame.x1);
    return record.Write();
}

FilterStatus WriteEllipse(DrwSymbol& s) {
    const SymbolBlock& block = s.block;
    if (!DrawnAsItself(block)) {
        std::vector<DrwPoint> points;
        // The outline is made from the stored frame, because WritePointFigure still has to
        // transform it.
        if (FilterStatus status = EllipseToPoints(block.Box(symbol::kBoxFrame), points)) return status;
        return WritePointFigure(block, std::move(points), true);
    }
    if (FilterStatus status = SelectPenAndBrush(block)) return status;
    DrwBox frame = block.Box(symbol::kBoxFrame);
    TransformBox(frame, block);
    return EmitBoxRecord(META_ELLIPSE, frame);
}

DrwArc ArcOf(const SymbolBlock& block) {
    return {block.Point(symbol::kArcStart), block.Point(symbol::kArcEnd), block.Box(symbol::kArcFrame)};
}

FilterStatus WriteArc(DrwSymbol& s) {
    const SymbolBlock& block = s.block;
    const DrwBox box = block.box();
    // Only a box with neither width nor height is skipped; a flat one with width is still drawn.
    if (box.x2 == box.x1 && box.y2 == box.y1) return STATUS_OK;
    const bool clockwise = block.kind() == Kind(DrwKind::ClockwiseArc);
    DrwArc arc = ArcOf(block);
    if (!DrawnAsItself(block)) {
        std::vector<DrwPoint> points;
        if (FilterStatus status = ArcToPoints(arc, clockwise, points)) return status;
        return WritePointFigure(block, std::move(points), false);
    }
    if (FilterStatus status = SelectPenAndBrush(block)) return status;
    TransformArc(arc, block);
    // A metafile arc runs counterclockwise from its first point to its second, so a clockwise arc
    // is written with its ends exchanged.
    return clockwise ? EmitArcRecord(META_ARC, arc.end, arc.start, arc.frame)
                     : EmitArcRecord(META_ARC, arc.start, arc.end, arc.frame);
}

// Pie (9) and Chord (13).
FilterStatus WritePie(DrwSymbol& s) {
    const SymbolBlock& block = s.block;
    DrwArc arc = ArcOf(block);
    // The frame reaches past its right and bottom edges by the smallest
    // coordinate of the two points, as the drawings store it.
    const int16_t reach = std::min({arc.start.x, arc.end.x, arc.start.y, arc.end.y});
    // With points (120, 300) and (400, 80) the reach is 80, so a frame ending at (500, 600) now
    // ends at (580, 680). This has to precede the transform and the centre, which both use the
    // widened frame.
    arc.frame.x2 = static_cast<int16_t>(arc.frame.x2 + reach);
    arc.frame.y2 = static_cast<int16_t>(arc.frame.y2 + reach);
    const bool pie = block.kind() == Kind(DrwKind::Pie);
    if (!DrawnAsItself(block)) {
        std::vector<DrwPoint> points;
        if (FilterStatus status = ArcToPoints(arc, false, points)) return status;
        // The centre as last point gives the pie its two straight sides. A chord goes without it,
        // so closing the polygon joins the arc's ends directly.
        if (pie) points.push_back(FrameCentre(arc.frame));
        return WritePointFigure(block, std::move(points), true);
    }
    if (FilterStatus status = SelectPenAndBrush(block)) return status;
    TransformArc(arc, block);
    return EmitArcRecord(pie ? META_PIE : META_CHORD, arc.start, arc.end, arc.frame);
}

FilterStatus WriteLine(DrwSymbol& s) {
    const SymbolBlock& block = s.block;
    std::vector<DrwPoint> points{block.Point(symbol::kLineStart), block.Point(symbol::kLineEnd)};
    // Leaves before the transform below, as WritePointFigure does its own, and before a pen is
    // selected, as the path's pen applies.
    if (InDrwPath()) return WritePointFigure(block, std::move(points), false);
    if (FilterStatus status = SelectDrwPen(block)) return status;
    TransformPointList(points, block);
    if (FilterStatus status = EmitMoveTo(points[0].x, points[0].y)) return status;
    return EmitLineTo(points[1].x, points[1].y);
}

// ---- Groups

FilterStatus BeginComposite(DrwSymbol& s) {
    PushDrwGroup(s);
    return STATUS_OK;
}

FilterStatus BeginPath(DrwSymbol& s) {
    ++gDrwPath.depth;
    PushDrwGroup(s);
    // Only the outermost path decides how points are treated. A Closed_path inside a Clip_path is
    // just counted, and its members are drawn one by one.
    if (gDrwPath.depth != 0) return STATUS_OK;
    if (s.block.kind() == Kind(DrwKind::ClipPath)) {
        gDrwPath.kind = 255;
        return STATUS_OK;
    }
    // A kind other than Open_path or Closed_path also leaves InDrwPath false, so the members of a
    // TILED_PATH are drawn as themselves.
    gDrwPath.kind = s.block.kind();
    gDrwPath.closedPoints.clear();
    gDrwPath.ringCounts.clear();
    gDrwPath.entry = gDrwGroupStack.size() - 1;
    // The kind and entry have to be set by now: ColorsOf uses them to find the outermost path,
    // which is this symbol.
    return SelectPenAndBrush(s.block);
}

// Nothing is written, yet the symbol still counts for progress and can widen the picture box.
FilterStatus IgnoreSymbol(DrwSymbol&) { return STATUS_OK; }

// The end of a path's members: its collected points become a figure or
// part of the enclosing one.
FilterStatus EndPath(const DrwSymbol& path) {
    DrwGroupEntry entry = std::move(gDrwGroupStack.back());
    // The entry is popped before its points are passed on, so that AppendPathPoints finds the
    // enclosing level at the back.
    gDrwGroupStack.pop_back();
    --gDrwPath.depth;
    FilterStatus status = STATUS_OK;
    if (gDrwPath.kind == Kind(DrwKind::OpenPath)) {
        // Each level of an open path is written as its own line, nested ones included.
        status = FlushOpenPath(entry.points);
        if (gDrwPath.depth == -1) gDrwPath.kind = 255;
    }
    if (gDrwPath.kind == Kind(DrwKind::ClosedPath)) {
        if (path.block.kind() == Kind(DrwKind::ClosedPath)) {
            AppendPathRing(entry.points);
        } else {
            // A nested path of another kind continues the enclosing ring. A line of two points
            // followed by an Open_path of two more gives the Closed_path one ring of four points,
            // plus the first again.
            AppendPathPoints(std::move(entry.points));
        }
        if (gDrwPath.depth == -1) {
            status = FlushClosedPath();
            gDrwPath.kind = 255;
        }
    }
    return status;
}

// The end of a Composite's members: inside a path, what they collected
// belongs to the enclosing level.
FilterStatus EndComposite() {
    DrwGroupEntry entry = std::move(gDrwGroupStack.back());
    gDrwGroupStack.pop_back();
    if (InDrwPath()) AppendPathPoints(std::move(entry.points));
    return STATUS_OK;
}

using Emitter = FilterStatus (*)(DrwSymbol&);

struct DrwEmitterEntry {
    const char* name;
    uint8_t kind;
    Emitter emitter;
};

// Looked up by position, so a row that is moved or inserted would send later kinds to the wrong
// emitter. The last row has no emitter; the walk's check against kKindCount keeps it from being
// called.
constexpr std::array<DrwEmitterEntry, drw::kKindCount + 1> gDrwKindTable = {{
    {"Arc", 0, WriteArc},
    {"Polygon (closed)", 1, WritePolygon},
    {"Composite", 2, BeginComposite},
    {"Ellipse", 3, WriteEllipse},
    {"NULL", 4, IgnoreSymbol},
    {"Label", 5, WriteLabel},
    {"Line", 6, WriteLine},
    {"NULL", 7, IgnoreSymbol},
    {"Polygon (open)", 8, WritePolyline},
    {"Pie", 9, WritePie},
    {"Rectangle", 10, WriteRectangle},
    {"Round Rect", 11, WriteRoundRect},
    {"NULL", 7, IgnoreSymbol},
    {"Chord", 13, WritePie},
    {"Clockwise_arc", 14, WriteArc},
    {"Closed_parabola", 15, WriteParabola},
    {"Closed_spline", 16, WriteSpline},
    {"Closed_path", 17, BeginPath},
    {"Open_parabola", 18, WriteParabola},
    {"Open_spline", 19, WriteSpline},
    {"Open_path", 20, BeginPath},
    {"NULL", 21, IgnoreSymbol},
    {"Bitmap", 22, WriteBitmapSymbol},
    {"Open_bezier", 23, WriteBezier},
    {"Closed_bezier", 24, WriteBezier},
    {"Text", 25, WriteText},
    {"Vbm", 26, WriteBitmapSymbol},
    {"Clip_path", 27, BeginPath},
    {"TILED_PATH", 28, BeginPath},
    {"CurveText", 29, IgnoreSymbol},
    {"", 255, nullptr},
}};

// These kinds widen the picture box even with no pen and a hollow fill.
bool AlwaysCounted(uint8_t kind) {
    return kind == Kind(DrwKind::Label) || kind == Kind(DrwKind::Text) || drw::IsBitmapKind(kind);
}

// Before each symbol: the share of symbols written so far.
FilterStatus ReportWalkProgress(uint32_t total) {
    const FilterOptions* options = gOptions;
    if (!options || !options->progressProc) return STATUS_OK;
    // The count is taken before it is raised: four symbols report 0, 1, 2 and 3 of 4, and LoadDrw
    // reports the end of the range itself.
    const uint32_t done = gSymbolsWritten++;
    return ReportProgress(gDrwWalkProgress, options, done, total);
}

// One list being walked, and the group symbol that owns it (null at the top).
struct OpenList {
    DrwSymbolList* list;
    size_t next;
    const DrwSymbol* owner;
};

}  // namespace

bool InDrwPath() { return gDrwPath.kind == Kind(DrwKind::ClosedPath) || gDrwPath.kind == Kind(DrwKind::OpenPath); }

PenCache DrwPenFor(const SymbolBlock& block) {
    return {PenStyleOf(block.penStyle()), block.penWidth(), 0, ColorsOf(block).pen};
}

// The top two bits choose the brush: 0xC3 is hatched with hatch 3, 0x41 and 0x80 are solid, and
// 0x05 is hollow. Both bits are tested together first, since 0xC3 would also pass the test for
// 0x40. Brushes without a hatch take it from base, so that WriteRectangle sees no change in a
// field they do not use.
BrushCache DrwBrushFor(const SymbolBlock& block, const BrushCache& base) {
    const uint8_t fill = block.fillStyle();
    const uint32_t color = ColorsOf(block).fill;
    // Shaded fills are drawn in the plain fill colour.
    if ((fill & 0xC0) == 0xC0) return {BRUSH_HATCHED, color, static_cast<uint16_t>(fill - 0xC0)};
    if (fill & 0x40) return {BRUSH_SOLID, color, base.hatch};
    if (fill & 0x80) return {BRUSH_SOLID, color, base.hatch};
    return {BRUSH_HOLLOW, color, base.hatch};
}

FilterStatus SelectDrwPen(const SymbolBlock& block) { return WritePen(DrwPenFor(block)); }
FilterStatus SelectDrwBrush(const SymbolBlock& block) { return WriteBrush(DrwBrushFor(block, gCurrentBrush)); }

void ResetWalkState() {
    // An entry left over would shift the group depth, and top-level symbols would no longer widen
    // the picture box.
    gDrwGroupStack.clear();
    gDrwPath = DrwPathState{};
    gSymbolsWritten = 0;
}

// Has to count what EmitDrwSymbols visits, hence the same IsGroup test. A group counts as one
// besides its members, so a Composite of three lines gives 4. The order of the lists does not
// matter.
uint32_t CountDrwSymbols(const DrwSymbolList& symbols) {
    uint32_t count = 0;
    std::vector<const DrwSymbolList*> lists{&symbols};
    while (!lists.empty()) {
        const DrwSymbolList* list = lists.back();
        lists.pop_back();
        for (const auto& s : *list) {
            ++count;
            if (IsGroup(s->block.kind())) lists.push_back(&s->members);
        }
    }
    return count;
}

FilterStatus EmitDrwSymbols(DrwSymbolList& symbols, uint32_t total) {
    std::vector<OpenList> lists{{&symbols, 0, nullptr}};
    if (FilterStatus status = EmitSetBkMode(1)) return status;
    while (!lists.empty()) {
        OpenList& open = lists.back();
        if (open.next == open.list->size()) {
            // Copied out first, because open refers to the element that pop_back destroys.
            const DrwSymbol* owner = open.owner;
            lists.pop_back();
            if (!owner) continue;
            const FilterStatus status =
                owner->block.kind() == Kind(DrwKind::Composite) ? EndComposite() : EndPath(*owner);
            if (status != STATUS_OK) return status;
            continue;
        }
        // The index moves on before the members are walked, so the list resumes after the group.
        // Adding to lists below can move open, which is therefore not used again in this round.
        DrwSymbol& s = *(*open.list)[open.next++];
        if (FilterStatus status = ReportWalkProgress(total)) return status;
        const uint8_t kind = s.block.kind();
        // The kind comes from the drawing and indexes the table, so it has to be checked first.
        if (kind >= drw::kKindCount) return STATUS_BAD_FORMAT;
        if (FilterStatus status = gDrwKindTable[kind].emitter(s)) return status;
        if (IsGroup(kind)) {
            // A top-level group counts with its box, whatever its pen and fill.
            if (DrwGroupDepth() == 0) WidenPictureBox(s.block.box());
            lists.push_back({&s.members, 0, &s});
            if (FilterStatus status = EmitSetBkMode(1)) return status;
            continue;
        }
        // Members of a group are left out, as the box of their top-level group has been counted.
        if (DrwGroupDepth() == -1 && (AlwaysCounted(kind) || !Invisible(s.block))) WidenPictureBox(s.block.box());
    }
    return STATUS_OK;
}

}  // namespace kvr::drw_import
