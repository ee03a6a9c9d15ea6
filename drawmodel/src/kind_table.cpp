// The kind table of the import writer: 53 rows indexed by kind.
#include "kvr/drawmodel/bitmaps.h"
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/shapes.h"
#include "kvr/drawmodel/text.h"

namespace kvr {

namespace {

constexpr KindEntry Null(uint8_t kind) { return {"NULL", kind, IgnoreObject}; }

}  // namespace

const std::array<KindEntry, KIND_COUNT> KindTable{{
    {"Arc", 0, WriteArc},
    {"Polygon (closed)", 1, WritePolygon},
    {"Composite", 2, BeginComposite},
    {"Ellipse", 3, WriteEllipse},
    Null(4),
    {"Label", 5, WriteLabel},
    {"Line", 6, WriteLine},
    Null(7),
    {"Polygon (open)", 8, WritePolyline},
    {"Pie", 9, WritePie},
    {"Rectangle", 10, WriteRectangle},
    {"Round Rect", 11, WriteRoundRect},
    Null(12),
    {"Chord", 13, WriteChord},
    {"Clockwise_arc", 14, WriteArc},
    {"Closed_parabola", 15, WriteParabola},
    {"Closed_spline", 16, WriteSpline},
    {"Closed_path", 17, BeginPathObject},
    {"Open_parabola", 18, WriteParabola},
    {"Open_spline", 19, WriteSpline},
    {"Open_path", 20, BeginPathObject},
    Null(21),
    {"Bitmap", 22, WriteBitmapObject},
    {"Open_bezier", 23, WriteBezier},
    {"Closed_bezier", 24, WriteBezier},
    {"Text", 25, WriteText},
    {"Vbm", 26, WriteBitmapObject},
    {"Clip_path", 27, BeginPathObject},
    {"TILED_PATH", 28, BeginPathObject},
    Null(29),
    {"PaintRgn", 30, WritePaintRgn},
    {"SetROP2", 31, WriteSetROP2},
    Null(32),
    Null(33),
    Null(34),
    Null(35),
    Null(36),
    Null(37),
    Null(38),
    Null(39),
    Null(40),
    Null(41),
    Null(42),
    Null(43),
    Null(44),
    Null(45),
    Null(46),
    Null(47),
    Null(48),
    Null(49),
    Null(50),
    {"Comment", 51, WriteComment},
    {"Clip", 52, WriteClip},
}};

}  // namespace kvr
