// The float model's reader: the shape list of the second-version reader,
// read under kDrawModelReaderPolicy, turned object by object into DrawObjects
// of one page. Coordinates are mapped here, with the window each object was
// read in, so that a mapped coordinate keeps every bit of its 32-bit result.
#include "kvr/shapes2/draw_model_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kvr/drawmodel/groups.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/shapes2/metafile_reader.h"
#include "wmf_reader2_state.h"

namespace kvr::shapes2 {

namespace {

// Maps record coordinates from the window an object was read in into the
// first window, relative to (0, 0). Without a window (mapping was off, or
// the object is a blit in device units) coordinates stay as read. An axis
// whose window extent is 0 stays as read too.
class FloatMapping {
public:
    FloatMapping(const Window& first, const std::optional<Window>& current) : first_(first), current_(current) {}

    float X(int16_t x) const {
        if (!current_ || current_->extentX == 0) return x;
        return Quotient(Product(x - current_->originX, first_.extentX), current_->extentX);
    }

    float Y(int16_t y) const {
        if (!current_ || current_->extentY == 0) return y;
        const Window& w = *current_;
        // A current window that runs upward, in a drawing whose first window
        // runs leftward, is measured from its far edge.
        if (w.extentY < 0 && first_.extentX < 0) {
            const auto farEdge = static_cast<int16_t>(w.originY + w.extentY);
            return static_cast<float>(Product(y - farEdge, first_.extentY) / std::abs(int32_t{w.extentY}));
        }
        return Quotient(Product(y - w.originY, first_.extentY), w.extentY);
    }

    PointF Point(int16_t x, int16_t y) const { return {X(x), Y(y)}; }

private:
    // The product in 32 bits, as the window arithmetic takes it.
    static int32_t Product(int32_t offset, int16_t extent) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(offset) * extent));
    }
    // The quotient in single precision, truncated toward zero.
    static float Quotient(int32_t product, int16_t extent) {
        return std::trunc(static_cast<float>(product) / static_cast<float>(extent));
    }

    const Window& first_;
    const std::optional<Window>& current_;
};

// The smallest box holding both points: x1, y1 the smaller values.
BoxF SpanOf(float ax, float ay, float bx, float by) {
    return BoxF{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

BoxF MappedBox(const FloatMapping& map, const Box16& box) {
    return BoxF{map.X(box.x0), map.Y(box.y0), map.X(box.x1), map.Y(box.y1)};
}

BoxF Ordered(const BoxF& box) { return SpanOf(box.x1, box.y1, box.x2, box.y2); }

// A box of record coordinates (Box16, FrameBox) as floats, unmapped.
template <typename Box>
BoxF AsFloats(const Box& box) {
    return BoxF{float(box.x0), float(box.y0), float(box.x1), float(box.y1)};
}

// What every object takes over: its pen, colours, fill and drawing mode.
void CopyCommonFields(const ShapeObject& shape, DrawObject& object) {
    object.kind = shape.kind;
    object.penStyle = shape.penStyle;
    object.rotation = shape.rotation;
    object.penColor = shape.penColor;
    object.fillStyle = shape.fillStyle;
    object.fillColor = shape.fillColor;
    object.backgroundMode = shape.bkMode;
    object.patternColor = shape.bkColor;
    object.penWidth = static_cast<uint16_t>(shape.penWidthX);
    object.penWidthY = static_cast<uint16_t>(shape.penWidthY);
    object.mix = static_cast<uint16_t>(shape.rop2);
    if (!shape.pattern.empty()) object.extra().data = shape.pattern;
}

void ConvertArc(const ShapeObject& shape, const FloatMapping& map, DrawObject& object) {
    object.startX = map.X(shape.startX);
    object.startY = map.Y(shape.startY);
    object.endX = map.X(shape.endX);
    object.endY = map.Y(shape.endY);
    object.arcRect = MappedBox(map, shape.arcRect);
    // The span of the two points, clipped to the ellipse's rectangle.
    const BoxF span = SpanOf(object.startX, object.startY, object.endX, object.endY);
    const BoxF& rect = object.arcRect;
    object.box = BoxF{std::max(span.x1, rect.x1), std::max(span.y1, rect.y1), std::min(span.x2, rect.x2),
                      std::min(span.y2, rect.y2)};
    NormalizeArcObject(&object);
}

void ConvertBoxShape(const ShapeObject& shape, const FloatMapping& map, DrawObject& object) {
    object.corners = MappedBox(map, shape.corners);
    object.box = Ordered(object.corners);
    object.rounding = shape.rounding;
    NormalizeBoxObject(&object);
}

void ConvertLine(const ShapeObject& shape, const FloatMapping& map, DrawObject& object) {
    object.startX = map.X(shape.startX);
    object.startY = map.Y(shape.startY);
    object.endX = map.X(shape.endX);
    object.endY = map.Y(shape.endY);
    object.box = SpanOf(object.startX, object.startY, object.endX, object.endY);
    NormalizeLineObject(&object);
}

void ConvertPoints(const ShapeObject& shape, const FloatMapping& map, DrawObject& object) {
    if (shape.points.empty()) return;
    object.points.reserve(shape.points.size());
    for (const Point16& point : shape.points) object.points.push_back(map.Point(point.x, point.y));
    BoxF box{object.points[0].x, object.points[0].y, object.points[0].x, object.points[0].y};
    for (const PointF& point : object.points) {
        box = BoxF{std::min(box.x1, point.x), std::min(box.y1, point.y), std::max(box.x2, point.x),
                   std::max(box.y2, point.y)};
    }
    object.box = box;
    NormalizePointListObject(object.points.data(), object.points.size(), &object);
}

void ConvertLabel(ShapeObject& shape, const FloatMapping& map, DrawObject& object) {
    object.originX = map.X(shape.originX);
    object.originY = map.Y(shape.originY);
    object.box = Ordered(MappedBox(map, shape.box));
    ObjectExtras& extra = object.extra();
    extra.text = std::move(shape.text);
    extra.faceName = std::move(shape.faceName);
    extra.charHeight = shape.charHeight;
    extra.charWidth = shape.charWidth;
    extra.escapement = shape.escapement;
    extra.charExtra = shape.charExtra;
    extra.alignment = shape.alignment;
}

void ConvertBitmap(ShapeObject& shape, const FloatMapping& map, DrawObject& object) {
    object.originX = map.X(shape.originX);
    object.originY = map.Y(shape.originY);
    object.box = Ordered(MappedBox(map, shape.box));
    ObjectExtras& extra = object.extra();
    if (!shape.dib.empty()) extra.dib = std::move(shape.dib);
    extra.dibFile = std::move(shape.dibFile);
    extra.sourceRect = AsFloats(shape.sourceRect);
    extra.bitCount = shape.bitCount;
    extra.rowBytes = shape.rowBytes;
    extra.planes = shape.planes;
    extra.pixelWidth = shape.pixelWidth;
    extra.pixelHeight = shape.pixelHeight;
    extra.colorCount = shape.colorCount;
    extra.rasterOp = shape.rasterOp;
}

// One shape as a DrawObject; its bits, texts and temporary file move over.
std::unique_ptr<DrawObject> ConvertShape(ShapeObject& shape, const FloatMapping& map) {
    auto object = std::make_unique<DrawObject>();
    CopyCommonFields(shape, *object);
    switch (shape.kind) {
        case KIND_ARC:
        case KIND_CHORD:
        case KIND_PIE: ConvertArc(shape, map, *object); break;
        case KIND_ELLIPSE:
        case KIND_RECTANGLE:
        case KIND_ROUND_RECT: ConvertBoxShape(shape, map, *object); break;
        case KIND_LINE: ConvertLine(shape, map, *object); break;
        case KIND_POLYGON:
        case KIND_POLYLINE: ConvertPoints(shape, map, *object); break;
        case KIND_LABEL: ConvertLabel(shape, map, *object); break;
        case KIND_BITMAP: ConvertBitmap(shape, map, *object); break;
        default: object->box = Ordered(MappedBox(map, shape.box)); break;
    }
    return object;
}

}  // namespace

FilterStatus ReadMetafileIntoDrawModel(PagedFile* input, std::unique_ptr<DrawModel>& model) {
    model.reset();
    std::unique_ptr<ShapeObject> shapes;
    wmf2::ObjectWindows windows;
    const FilterStatus status = wmf2::ReadShapeList(input, shapes, kDrawModelReaderPolicy, &windows);
    if (status != STATUS_OK) {
        FreeModelObjects(shapes);
        return status;
    }

    auto built = std::make_unique<DrawModel>();
    DrawPage& page = built->pages.emplace_back();
    page.pageFlag = 1;
    const BoxF frame = AsFloats(gFrame);
    page.left = frame.x1;
    page.top = frame.y1;
    page.right = frame.x2;
    page.bottom = frame.y2;
    DrawObject* tail = nullptr;
    size_t index = 0;
    // Each shape goes as soon as its object is made, so the two lists are
    // never both whole.
    while (shapes) {
        std::unique_ptr<ShapeObject> shape = std::move(shapes);
        shapes = std::move(shape->next);
        AppendObject(page.firstObject, tail, ConvertShape(*shape, FloatMapping(gFirstWindow, windows.at(index++))));
        ++page.objectCount;
    }
    model = std::move(built);
    return STATUS_OK;
}

FilterStatus LoadMetafileIntoDrawModel(const char* name, std::unique_ptr<DrawModel>& model, FilterOptions* options) {
    model.reset();
    const FilterStatus status =
        wmf2::OpenAndRead(name, options, [&] { return ReadMetafileIntoDrawModel(gInputStream, model); });
    if (status != STATUS_OK) model.reset();
    return status;
}

}  // namespace kvr::shapes2
