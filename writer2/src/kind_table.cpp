// The kind table of the second-version writer and its walk.
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/writer2/images.h"
#include "kvr/writer2/paths.h"
#include "kvr/writer2/shapes.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/text.h"
#include "kvr/writer2/writer.h"

namespace kvr::writer2 {

using shapes2::IgnoreObject;
using shapes2::KindEntry;

// The region rows of PaintRgn (30) have no place in the integer model: the
// row writes nothing. Clip (52) writes nothing in this writer.
const std::array<KindEntry, KIND_COUNT> KindTableV2{{
    {"Arc", 0, WriteArc},
    {"Polygon (closed)", 1, WritePolygon},
    {"Composite", 2, BeginComposite},
    {"Ellipse", 3, WriteEllipse},
    {"NULL", 4, IgnoreObject},
    {"Label", 5, WriteLabel},
    {"Line", 6, WriteLine},
    {"NULL", 7, IgnoreObject},
    {"Polygon (open)", 8, WritePolyline},
    {"Pie", 9, WritePie},
    {"Rectangle", 10, WriteRectangle},
    {"Round Rect", 11, WriteRoundRect},
    {"NULL", 7, IgnoreObject},
    {"Chord", 13, WriteChord},
    {"Clockwise_arc", 14, WriteArc},
    {"Closed_parabola", 15, shapes2::WriteParabola},
    {"Closed_spline", 16, shapes2::WriteSpline},
    {"Closed_path", 17, BeginPathObject},
    {"Open_parabola", 18, shapes2::WriteParabola},
    {"Open_spline", 19, shapes2::WriteSpline},
    {"Open_path", 20, BeginPathObject},
    {"NULL", 21, IgnoreObject},
    {"Bitmap", 22, WriteBitmapObject},
    {"Open_bezier", 23, shapes2::WriteBezier},
    {"Closed_bezier", 24, shapes2::WriteBezier},
    {"Text", 25, WriteText},
    {"Vbm", 26, WriteBitmapObject},
    {"Clip_path", 27, BeginPathObject},
    {"TILED_PATH", 28, BeginPathObject},
    {"NULL", 29, IgnoreObject},
    {"PaintRgn", 30, IgnoreObject},
    {"SetROP2", 31, WriteSetROP2},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 0, IgnoreObject},
    {"NULL", 41, IgnoreObject},
    {"NULL", 42, IgnoreObject},
    {"NULL", 43, IgnoreObject},
    {"NULL", 44, IgnoreObject},
    {"NULL", 45, IgnoreObject},
    {"NULL", 46, IgnoreObject},
    {"NULL", 47, IgnoreObject},
    {"NULL", 48, IgnoreObject},
    {"NULL", 49, IgnoreObject},
    {"NULL", 50, IgnoreObject},
    {"Comment", 51, WriteComment},
    {"Clip", 52, IgnoreObject},
}};

// Hands the shared object walk what is particular to this writer: the kind table, the rule for
// drawing attributes, the rule for widening the extents, and the writers for finished paths and
// point lists. The initializer is positional. WritePathPolygon, WritePolygon and WritePolyline
// have one signature, so exchanging them would still compile and would then draw outlines filled
// or filled shapes open. In the table a kind belongs to a row by position: row 12 carries the
// number 7 and rows 32 to 40 carry 0, so those numbers cannot serve as an index, and a row added
// or dropped would shift the handlers after it.
const shapes2::WalkVariant kWriterWalk{
    KindTableV2, RewriteDrawingAttributes, WidenExtents, WritePathPolygon, WritePolygon, WritePolyline,
};

}  // namespace kvr::writer2
