// The shape emitters of the EPS export.
#include "kvr/eps_export/eps_shapes.h"

#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "kvr/eps_export/eps_state.h"
#include "kvr/eps_export/ps_primitives.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::eps_export {

using namespace shapes2;

namespace {

uint8_t PenStyleOf(const ShapeObject& o) { return o.penStyle & 0x0F; }
bool HasNoPen(const ShapeObject& o) { return PenStyleOf(o) == PEN_NONE; }
bool IsHollow(const ShapeObject& o) { return o.fillStyle == FILL_HOLLOW; }
bool InPath() { return gPathDepth >= 0; }
// The started flag of the outermost open path: its first subpath is begun.
uint16_t& OutermostStarted() { return gPath[0].flag; }

// A model point carried through the object's and the open levels'
// rotation, scale and origin and mirrored into the page's orientation.
Point16 Mapped(Point16 point, const ShapeObject& object) {
    TransformPointList(std::span<Point16>(&point, 1), object);
    return point;
}

// How an object's first point joins an open path. Rule A (polygons and
// polylines) begins a subpath until the outermost path has one; rule B
// (lines, round rectangles, Béziers) only at the outermost level. Outside
// paths both begin one.
enum class JoinRule { A, B };

bool BeginsSubpath(JoinRule rule) {
    if (!InPath()) return true;
    return rule == JoinRule::A ? !OutermostStarted() : gPathDepth == 0 && !OutermostStarted();
}

void NoteSubpathStarted(bool anyDepth) {
    if (InPath() && (anyDepth || gPathDepth == 0) && !OutermostStarted()) OutermostStarted() = 1;
}

// "m" for a point that begins a subpath, else "l"; joinWithLine false
// writes nothing for a point that joins.
FilterStatus WriteFirstPoint(Point16 mapped, JoinRule rule, bool joinWithLine = true) {
    if (BeginsSubpath(rule)) return WritePsMoveTo(mapped);
    return joinWithLine ? WritePsLineTo(mapped) : gEps.status;
}

FilterStatus WriteLine(std::string_view line) { return WritePsBytes(line); }

// "n" before the first point of an object outside paths; in an open figure
// only its first polygon begins the path.
void BeginOwnPath(bool figurePart) {
    if (InPath()) return;
    if (figurePart && gEps.figure.open) {
        if (gEps.figure.drawn) return;
        gEps.figure.drawn = true;
    }
    WriteLine("n\r\n");
}

// A polygon of an open figure leaves the painting to the figure's end,
// which uses the values of its last polygon.
bool DefersPaint(const ShapeObject& o) {
    if (InPath() || !gEps.figure.open) return false;
    OpenFigure& f = gEps.figure;
    f.penStyle = PenStyleOf(o);
    f.fillStyle = o.fillStyle;
    f.penColor = o.penColor;
    f.fillColor = o.fillColor;
    return true;
}

FilterStatus PaintFilled(uint8_t penStyle, uint32_t penColor, uint32_t fillColor, bool evenOdd) {
    const std::string_view fill = evenOdd ? "cp eofill" : "cp f";
    if (penStyle == PEN_NONE) {
        WritePsFillColor(fillColor);
        return WritePsBytes(std::string(fill) + "\r\n");
    }
    WriteLine("gs\r\n");
    WritePsFillColor(fillColor);
    WritePsBytes(std::string(fill) + " gr\r\n");
    WritePsStrokeColor(penColor);
    return WriteLine("s\r\n");
}

FilterStatus PaintStroked(uint32_t penColor) {
    WritePsStrokeColor(penColor);
    return WriteLine("s\r\n");
}

// The polygons of a point object: its ring counts when they cover its
// points exactly, else all its points as one.
std::vector<std::span<const Point16>> RingsOf(const ShapeObject& o) {
    const std::span<const Point16> all(o.points);
    const uint64_t covered = std::accumulate(o.ringCounts.begin(), o.ringCounts.end(), uint64_t{0});
    if (o.ringCounts.empty() || covered != all.size()) return {all};
    std::vector<std::span<const Point16>> rings;
    size_t at = 0;
    for (uint16_t count : o.ringCounts) {
        if (count > 0) rings.push_back(all.subspan(at, count));
        at += count;
    }
    return rings;
}

enum class Closing { ALWAYS, WHEN_OPEN, NONE };

// The rings of a point object: each ring's first point by the join rule
// (the later rings of a PolyPolygon begin subpaths of their own, the ones
// before the last closed with "cp"), its other points skipping a point
// equal to the one before (compared in model units), then the return to
// its first point.
FilterStatus WriteRings(const ShapeObject& o, JoinRule rule, Closing closing, bool anyDepthStarts) {
    const auto rings = RingsOf(o);
    for (size_t r = 0; r < rings.size(); ++r) {
        const std::span<const Point16> ring = rings[r];
        const Point16 first = Mapped(ring[0], o);
        if (r == 0) {
            WriteFirstPoint(first, rule);
            NoteSubpathStarted(anyDepthStarts);
        } else {
            WritePsMoveTo(first);
        }
        Point16 last = ring[0];
        for (size_t i = 1; i < ring.size(); ++i) {
            if (ring[i] == last) continue;
            last = ring[i];
            WritePsLineTo(Mapped(last, o));
        }
        if (closing == Closing::ALWAYS || (closing == Closing::WHEN_OPEN && !(last == ring[0]))) {
            WritePsLineTo(first);
        }
        if (r + 1 < rings.size() && closing != Closing::NONE) WriteLine("cp\r\n");
    }
    return gEps.status;
}

// Writes the points through the polygon writer as a closed polygon.
FilterStatus WriteAsPolygon(ShapeObject& o, const WalkVariant& walk) {
    o.kind = KIND_POLYGON;
    return WriteEpsPolygon(o, walk);
}

FilterStatus WriteAsPolyline(ShapeObject& o, const WalkVariant& walk) {
    o.kind = KIND_POLYLINE;
    return WriteEpsPolyline(o, walk);
}

FilterStatus WriteComment(std::string_view name) { return EpsPrintf("%% ----- %s\r\n", {name}); }

// The object's points once written: the model release finds nothing more.
void ReleasePoints(ShapeObject& o) {
    std::vector<Point16>().swap(o.points);
    std::vector<uint16_t>().swap(o.ringCounts);
}

}  // namespace

FilterStatus WriteEpsPolygon(ShapeObject& o, const WalkVariant& walk) {
    if (o.points.empty()) return gEps.status;
    if (WritePsLineWidth(o.penWidthX)) return gEps.status;
    if (IsHollow(o)) return WriteEpsPolyline(o, walk);
    if (!HasNoPen(o)) WritePsDash(PenStyleOf(o));
    BeginOwnPath(true);
    WriteRings(o, JoinRule::A, Closing::ALWAYS, false);
    ReleasePoints(o);
    if (InPath() || DefersPaint(o) || gEps.status) return gEps.status;
    return PaintFilled(PenStyleOf(o), o.penColor, o.fillColor, false);
}

FilterStatus WriteEpsPolyline(ShapeObject& o, const WalkVariant&) {
    if (HasNoPen(o) || o.points.empty()) return gEps.status;
    WritePsDash(PenStyleOf(o));
    WritePsLineWidth(o.penWidthX);
    const bool closed = o.kind == KIND_POLYGON;
    BeginOwnPath(closed);
    WriteRings(o, JoinRule::A, closed ? Closing::WHEN_OPEN : Closing::NONE, true);
    ReleasePoints(o);
    if (InPath() || (closed && DefersPaint(o)) || gEps.status) return gEps.status;
    return PaintStroked(o.penColor);
}

FilterStatus WriteEpsLine(ShapeObject& o, const WalkVariant&) {
    if (HasNoPen(o)) return gEps.status;
    WritePsDash(PenStyleOf(o));
    WritePsLineWidth(o.penWidthX);
    BeginOwnPath(false);
    WriteFirstPoint(Mapped({o.startX, o.startY}, o), JoinRule::B);
    NoteSubpathStarted(false);
    WritePsLineTo(Mapped({o.endX, o.endY}, o));
    if (InPath() || gEps.status) return gEps.status;
    return PaintStroked(o.penColor);
}

FilterStatus WriteEpsRect(ShapeObject& o, const WalkVariant& walk) {
    if (WriteComment("RECT")) return gEps.status;
    const Box16 c = o.corners;
    o.points = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}};
    return WriteAsPolygon(o, walk);
}

FilterStatus WriteEpsEllipse(ShapeObject& o, const WalkVariant& walk) {
    if (WriteComment("ELLIPSE")) return gEps.status;
    if (FilterStatus status = ConvertEllipseToPolygon(o)) return status;
    return WriteAsPolygon(o, walk);
}

bool WalksClockwise(uint8_t kind, int16_t orientation) {
    // The arc runs counter-clockwise on the metafile's device, whose axes
    // point right and down: a window that turns one axis over walks the
    // model's points the other way round.
    const bool flipsX = orientation == 2 || orientation == 3;
    const bool flipsY = orientation == 1 || orientation == 2;
    const bool mirrored = flipsX != flipsY;
    return kind == KIND_CLOCKWISE_ARC ? !mirrored : mirrored;
}

namespace {

FilterStatus ArcPoints(ShapeObject& o) {
    return WalksClockwise(o.kind, gPageOrientation) ? ArcToPolyline(o) : ArcToPolygon(o);
}

}  // namespace

FilterStatus WriteEpsArc(ShapeObject& o, const WalkVariant& walk) {
    const uint8_t kind = o.kind;
    if (WriteComment(kind == KIND_CLOCKWISE_ARC ? "CLOCKWISEARC" : "ARC")) return gEps.status;
    if (FilterStatus status = ArcPoints(o)) return status;
    o.kind = kind;
    return WriteEpsPolyline(o, walk);
}

FilterStatus WriteEpsChord(ShapeObject& o, const WalkVariant& walk) {
    if (WriteComment("CHORD")) return gEps.status;
    if (FilterStatus status = ArcPoints(o)) return status;
    return WriteAsPolygon(o, walk);
}

FilterStatus WriteEpsPie(ShapeObject& o, const WalkVariant& walk) {
    if (WriteComment("PIE")) return gEps.status;
    const Box16 r = o.arcRect;
    const Point16 centre{static_cast<int16_t>((int32_t{r.x0} + r.x1) / 2),
                         static_cast<int16_t>((int32_t{r.y0} + r.y1) / 2)};
    if (FilterStatus status = ArcPoints(o)) return status;
    o.points.push_back(centre);
    return WriteAsPolygon(o, walk);
}

FilterStatus WriteEpsRoundRect(ShapeObject& o, const WalkVariant&) {
    if (WriteComment("ROUNDRECT")) return gEps.status;
    const bool pen = !HasNoPen(o);
    if (pen) {
        WritePsDash(PenStyleOf(o));
        WritePsLineWidth(o.penWidthX);
    }
    const Box16 c = o.corners;
    const Point16 start = Mapped({static_cast<int16_t>((int32_t{c.x0} + c.x1) / 2), c.y0}, o);
    BeginOwnPath(false);
    WriteFirstPoint(start, JoinRule::B, false);
    NoteSubpathStarted(false);
    // The corner size is the width of the corner's ellipse: its radius is half.
    const int32_t radius = o.rounding / 2;
    const Point16 corners[] = {{c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}, {c.x0, c.y0}};
    for (int i = 0; i < 4; ++i) {
        WritePsArcTo(Mapped(corners[i], o), Mapped(corners[(i + 1) % 4], o), radius);
        WriteLine("4 {pop} repeat\r\n");
    }
    if (InPath() || gEps.status) return gEps.status;
    if (IsHollow(o)) {
        if (!pen) return gEps.status;
        WritePsLineTo(start);
        return PaintStroked(o.penColor);
    }
    if (!pen) {
        WritePsFillColor(o.fillColor);
        return WriteLine("f\r\n");
    }
    WriteLine("cp gs\r\n");
    WritePsFillColor(o.fillColor);
    WriteLine("f gr\r\n");
    return PaintStroked(o.penColor);
}

FilterStatus WriteEpsBezier(ShapeObject& o, const WalkVariant&) {
    if (WriteComment("BEZIER")) return gEps.status;
    if ((HasNoPen(o) && IsHollow(o)) || o.points.empty()) return gEps.status;
    WritePsDash(PenStyleOf(o));
    WritePsLineWidth(o.penWidthX);
    const std::vector<Point16>& p = o.points;
    BeginOwnPath(false);
    WriteFirstPoint(Mapped(p[0], o), JoinRule::B);
    NoteSubpathStarted(false);
    // Control, control, end per segment; a last segment of fewer than
    // three points is left out.
    for (size_t i = 1; i + 2 < p.size(); i += 3)
        WritePsCurveTo(Mapped(p[i], o), Mapped(p[i + 1], o), Mapped(p[i + 2], o));
    ReleasePoints(o);
    if (InPath() || gEps.status) return gEps.status;
    if (IsHollow(o)) return PaintStroked(o.penColor);
    return PaintFilled(PenStyleOf(o), o.penColor, o.fillColor, false);
}

FilterStatus WriteEpsSpline(ShapeObject& o, const WalkVariant& walk) {
    // A spline is written as its control polygon.
    return o.kind == KIND_CLOSED_SPLINE ? WriteAsPolygon(o, walk) : WriteAsPolyline(o, walk);
}

FilterStatus WriteEpsParabola(ShapeObject& o, const WalkVariant& walk) {
    if (FilterStatus status = FlattenParabola(o)) return status;
    return o.kind == KIND_CLOSED_PARABOLA ? WriteAsPolygon(o, walk) : WriteAsPolyline(o, walk);
}

FilterStatus BeginComposite(ShapeObject& o, const WalkVariant&) {
    PushCompositeLevel(o);
    return gEps.status;
}

FilterStatus BeginPathObject(ShapeObject& o, const WalkVariant&) {
    PushPathLevel(o);
    if (gPathDepth == 0) WriteLine("n\r\n");
    return gEps.status;
}

FilterStatus FinishPathObject(ShapeObject& path, const WalkVariant&) {
    if (gPathDepth != 0) return gEps.status;
    if (path.kind == KIND_CLOSED_PATH) {
        WriteLine("cp gs\r\n");
        WritePsFillColor(path.fillColor);
        WriteLine("f gr\r\n");
    }
    return PaintStroked(path.penColor);
}

FilterStatus CloseClip() {
    if (!gEps.clipOpen) return gEps.status;
    gEps.clipOpen = false;
    gEps.lastDashStyle = gEps.clipDashStyle;
    return WriteLine("gr\r\n");
}

FilterStatus ClipToBox(const ShapeObject& o) {
    const Box16 b = o.box;
    WriteLine("gs\r\n");
    WriteLine("n\r\n");
    WritePsMoveTo(Mapped({b.x0, b.y0}, o));
    for (const Point16 corner : {Point16{b.x1, b.y0}, Point16{b.x1, b.y1}, Point16{b.x0, b.y1}}) {
        WritePsLineTo(Mapped(corner, o));
    }
    return WriteLine("cp clip n\r\n");
}

FilterStatus WriteEpsClip(ShapeObject& o, const WalkVariant&) {
    if (InPath()) return gEps.status;
    CloseClip();
    gEps.clipOpen = true;
    gEps.clipDashStyle = gEps.lastDashStyle;
    return ClipToBox(o);
}

FilterStatus ClipToFrame(const Box16& frame) {
    ShapeObject clip(KIND_CLIP);
    clip.box = frame;
    return ClipToBox(clip);
}

FilterStatus BeginFigure(ShapeObject& o, const WalkVariant&) {
    if (PaintOpenFigure(o)) return gEps.status;
    if (!InPath()) gEps.figure = OpenFigure{true, false};
    return gEps.status;
}

FilterStatus EndFigure(ShapeObject& o, const WalkVariant&) { return PaintOpenFigure(o); }

FilterStatus PaintOpenFigure(const ShapeObject& object) {
    OpenFigure& f = gEps.figure;
    if (!f.open || (object.kind == KIND_POLYGON && !InPath())) return gEps.status;
    const OpenFigure figure = std::exchange(f, OpenFigure{});
    if (!figure.drawn || gEps.status) return gEps.status;
    if (figure.fillStyle == FILL_HOLLOW) {
        return figure.penStyle == PEN_NONE ? gEps.status : PaintStroked(figure.penColor);
    }
    return PaintFilled(figure.penStyle, figure.penColor, figure.fillColor, true);
}

}  // namespace kvr::eps_export
