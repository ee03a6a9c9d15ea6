// The writer stage of the EPS export: page fitting, the file's parts in
// order, the kind table and the walk.
#include "kvr/eps_export/eps_writer.h"

#include <algorithm>

#include "kvr/eps_export/dos_eps.h"
#include "kvr/eps_export/eps_document.h"
#include "kvr/eps_export/eps_shapes.h"
#include "kvr/eps_export/eps_state.h"
#include "kvr/eps_export/eps_text.h"
#include "kvr/eps_export/ps_primitives.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::eps_export {

using namespace shapes2;

// Sorts the corners, so a frame running from 500 to 100 gives minX 100 and maxX 500. The widths
// and heights taken from the box later are then never negative.
MirrorBox DrawingBoundsOf(const FrameBox& e) {
    return MirrorBox{std::min(e.x0, e.x1), std::min(e.y0, e.y1), std::max(e.x0, e.x1), std::max(e.y0, e.y1)};
}

// The result is at least 1, so it can be divided by. A little excess is tolerated before it steps
// up: a width of 619 still gives 1199 / 600 = 1, and 620 gives 2. A box of 1500 by 900 yields 3
// from the width and 2 from the height, and the larger wins. The placeholder in kEpsBlock1 relies
// on this limit for its length.
int32_t ComputeScaleDivisor(const MirrorBox& b) {
    const int32_t w = int32_t{b.maxX} - b.minX;
    const int32_t h = int32_t{b.maxY} - b.minY;
    int32_t divisor = w > 600 ? (w + 580) / 600 : 1;
    if (h > 800) divisor = std::max(divisor, (h + 760) / 800);
    return divisor;
}

FilterStatus WriteEpsFile(PagedFile* output, ShapeObject* first, const char* outputName, const FilterOptions* options) {
    ResetEpsWriter(output);
    ResetWalkState();
    gApplyScale = true;
    // PostScript's y axis points up.
    gTargetOrientation = 1;
    // One box serves the mirroring, the divisor, the frame clip and the final bounding box, so
    // that they agree. It has to be set before the first point is written.
    gEps.drawingBounds = DrawingBoundsOf(gFrame);
    gMirrorBox = gEps.drawingBounds;
    gEps.scaleDivisor = ComputeScaleDivisor(gEps.drawingBounds);
    const bool preview = PreviewRequested(options);
    // This header stands ahead of the PostScript, so it is written before WriteEpsHeader notes the
    // position of the bounding box.
    if (preview && WriteDosEpsHeader()) return gEps.status;
    if (WriteEpsHeader(outputName)) return gEps.status;
    // The metafile's frame clips the drawing, as the bounding box frames it.
    const MirrorBox& b = gEps.drawingBounds;
    // Opens a "gs" that stays open around the whole drawing.
    if (ClipToFrame(Box16{b.minX, b.minY, b.maxX, b.maxY})) return gEps.status;
    if (options && options->progressProc) CountObjects(first);
    if (FilterStatus status = WriteObjectList(first, kEpsWalk, options)) return status;
    // A figure still open at the end is painted.
    if (PaintOpenFigure(ShapeObject(KIND_END_GROUP))) return gEps.status;
    // A clip record's "gs" lies inside the frame's, so it is closed first. The "gr" after it then
    // matches the one from ClipToFrame.
    if (CloseClip()) return gEps.status;
    if (WritePsBytes("gr\r\n")) return gEps.status;
    if (WriteEpsTrailer()) return gEps.status;
    // WriteEpsTrailer has gone back to fill in the box and returned to the end, where the preview
    // is added.
    return preview ? AppendTiffPreview(*options) : gEps.status;
}

// Indexed by kind. Every entry first gets IgnoreObject, so a kind without a row below is skipped
// instead of calling an empty writer.
const std::array<KindEntry, KIND_COUNT> kEpsKindTable = [] {
    std::array<KindEntry, KIND_COUNT> table{};
    // The counter is eight bits wide, so KIND_COUNT must not exceed 255 or the loop would never
    // end.
    for (uint8_t kind = 0; kind < KIND_COUNT; ++kind) table[kind] = {"NULL", kind, IgnoreObject};
    auto row = [&](uint8_t kind, const char* name, ShapeWriter writer) { table[kind] = {name, kind, writer}; };
    row(KIND_ARC, "Arc", WriteEpsArc);
    row(KIND_POLYGON, "Polygon (closed)", WriteEpsPolygon);
    row(KIND_COMPOSITE, "Composite", BeginComposite);
    row(KIND_ELLIPSE, "Ellipse", WriteEpsEllipse);
    row(KIND_LABEL, "Label", WriteEpsLabel);
    row(KIND_LINE, "Line", WriteEpsLine);
    row(KIND_POLYLINE, "Polygon (open)", WriteEpsPolyline);
    row(KIND_PIE, "Pie", WriteEpsPie);
    row(KIND_RECTANGLE, "Rectangle", WriteEpsRect);
    row(KIND_ROUND_RECT, "Round Rect", WriteEpsRoundRect);
    row(KIND_CHORD, "Chord", WriteEpsChord);
    row(KIND_CLOCKWISE_ARC, "Clockwise_arc", WriteEpsArc);
    row(KIND_CLOSED_PARABOLA, "Closed_parabola", WriteEpsParabola);
    row(KIND_CLOSED_SPLINE, "Closed_spline", WriteEpsSpline);
    // Opens the level only; the painting waits for FinishPathObject, set as finishPath in
    // kEpsWalk.
    row(KIND_CLOSED_PATH, "Closed_path", BeginPathObject);
    row(KIND_OPEN_PARABOLA, "Open_parabola", WriteEpsParabola);
    row(KIND_OPEN_SPLINE, "Open_spline", WriteEpsSpline);
    row(KIND_OPEN_PATH, "Open_path", BeginPathObject);
    row(KIND_BITMAP, "Bitmap", IgnoreObject);
    row(KIND_OPEN_BEZIER, "Open_bezier", WriteEpsBezier);
    row(KIND_CLOSED_BEZIER, "Closed_bezier", WriteEpsBezier);
    row(KIND_TEXT, "Text", WriteEpsText);
    row(KIND_VBM, "Vbm", IgnoreObject);
    // Their members are not walked, and so they open no level.
    row(KIND_CLIP_PATH, "Clip_path", IgnoreObject);
    row(KIND_TILED_PATH, "TILED_PATH", IgnoreObject);
    row(KIND_BEGIN_GROUP, "BeginGroup", BeginFigure);
    row(KIND_END_GROUP, "EndGroup", EndFigure);
    row(KIND_CLIP, "Clip", WriteEpsClip);
    return table;
}();

namespace {

// Anything but a polygon outside paths ends the open figure, which is painted here so that it lies
// beneath the object about to be drawn.
FilterStatus PaintFigureBeforeObject(const ShapeObject& object) { return PaintOpenFigure(object); }

}  // namespace

// Takes in kEpsKindTable, so it must stay below it: variables of one source file are initialised
// in the order they are defined.
const WalkVariant kEpsWalk = [] {
    WalkVariant walk;
    walk.kindTable = kEpsKindTable;
    walk.beforeObject = PaintFigureBeforeObject;
    walk.polygonWriter = WriteEpsPolygon;
    walk.polylineWriter = WriteEpsPolyline;
    walk.finishPath = FinishPathObject;
    return walk;
}();

}  // namespace kvr::eps_export
