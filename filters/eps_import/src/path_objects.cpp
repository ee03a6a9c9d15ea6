#include "kvr/eps_import/path_objects.h"

#include <algorithm>
#include <cmath>

#include "kvr/drawmodel/groups.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

PathMarkers gPath;

void StartPathMarkers() { gPath = PathMarkers{}; }

std::unique_ptr<DrawObject>& SlotAfter(DrawObject* base) { return base ? base->next : gRun.objects; }

uint16_t CurrentPenWidth() {
    const float product = gRun.drawingScale * gState().lineWidth;
    const int32_t width = TruncToInt32(static_cast<double>(product) + 0.5);
    return static_cast<uint16_t>(std::clamp(width, 0, 0xFFFF));
}

void CountPathSegments(uint16_t n) {
    uint16_t& count = gState().pathCount;
    count = static_cast<uint16_t>(std::min(0xFFFF, count + n));
}

std::unique_ptr<DrawObject> NewPathObject(uint8_t kind) {
    auto object = NewDrawObject(kind);
    const GraphicsState& gs = gState();
    object->penWidth = object->penWidthY = CurrentPenWidth();
    object->penStyle = PEN_NONE;
    object->penColor = gs.colour;
    object->fillColor = gs.colour;
    return object;
}

namespace {

// Links an object that is already charged after the last one.
DrawObject* RelinkPathObject(std::unique_ptr<DrawObject> object) {
    ExtendPageBounds(*object);
    object->previous = gRun.lastObject;
    std::unique_ptr<DrawObject>& slot = SlotAfter(gRun.lastObject);
    slot = std::move(object);
    gRun.lastObject = slot.get();
    return gRun.lastObject;
}

}  // namespace

DrawObject* LinkPathObject(std::unique_ptr<DrawObject> object) {
    ChargeDrawing(object->points.capacity() * sizeof(PointF));
    return RelinkPathObject(std::move(object));
}

PointF AbsolutePoint(const DrawObject& object, PointF relative) {
    return {static_cast<float>(static_cast<double>(relative.x) + object.originX),
            static_cast<float>(static_cast<double>(relative.y) + object.originY)};
}

bool HasCurrentPoint() { return gState().subpathStartX != kNoCurrentPoint || gState().reopenAtStart; }

void ReopenAfterClose() {
    GraphicsState& gs = gState();
    if (!gs.reopenAtStart) return;
    gs.reopenAtStart = false;
    gs.subpathStartX = gs.lastX;
    gs.subpathStartY = gs.lastY;
    gs.subpathUserX = gs.currentX;
    gs.subpathUserY = gs.currentY;
    gs.pathCount = 0;
    gs.segmentKind = kSubpathOpen;
    gPath.subpathBase = gRun.lastObject;
}

void BeginPathIfPainted() {
    gState().pathEmpty = false;
    if (!gPath.painted) return;
    gPath.painted = false;
    gPath.paintings = 0;
    gPath.pathGroup = nullptr;
    gPath.pathBase = gRun.lastObject;
}

bool StartPainting() {
    if (gState().pathEmpty || gPath.paintings >= kPaintingsPerPath) return false;
    ++gPath.paintings;
    return true;
}

void AddLineSegment(ModelPoint end) {
    const GraphicsState& gs = gState();
    CountPathSegments(1);
    std::unique_ptr<DrawObject> line = NewPathObject(KIND_LINE);
    line->startX = gs.lastX;
    line->startY = gs.lastY;
    line->endX = end.x;
    line->endY = end.y;
    const PointF ends[2] = {{gs.lastX, gs.lastY}, {end.x, end.y}};
    line->box = BoxOfPoints(ends, 2);
    NormalizeLineObject(line.get());
    LinkPathObject(std::move(line));
}

namespace {

bool IsRunKind(const DrawObject& object) {
    return object.kind == KIND_LINE || (object.kind == KIND_POLYLINE && !object.points.empty());
}

PointF StartOf(const DrawObject& object) {
    return object.kind == KIND_LINE ? AbsolutePoint(object, {object.startX, object.startY})
                                    : AbsolutePoint(object, object.points.front());
}

PointF EndOf(const DrawObject& object) {
    return object.kind == KIND_LINE ? AbsolutePoint(object, {object.endX, object.endY})
                                    : AbsolutePoint(object, object.points.back());
}

// Joints are compared as whole model units.
bool Coincide(PointF a, PointF b) {
    return TruncToInt32(a.x) == TruncToInt32(b.x) && TruncToInt32(a.y) == TruncToInt32(b.y);
}

// The points an object gives its run: a line its start, a polyline all
// of its points.
size_t RunPointCount(const DrawObject& object) { return object.kind == KIND_LINE ? 1 : object.points.size(); }

void AppendRunPoints(PointList& points, const DrawObject& object) {
    if (object.kind == KIND_LINE) {
        points.push_back(StartOf(object));
        return;
    }
    for (const PointF& point : object.points) points.push_back(AbsolutePoint(object, point));
}

// The run of connected lines and polylines that begins with an object: its
// last object and the points of the one polyline it becomes.
struct RunExtent {
    const DrawObject* last;
    size_t points;
};

RunExtent MeasureRun(const DrawObject& first) {
    const DrawObject* last = &first;
    size_t points = RunPointCount(first);
    for (const DrawObject* following = first.next.get();
         following && IsRunKind(*following) && Coincide(StartOf(*following), EndOf(*last));
         following = following->next.get()) {
        last = following;
        points += RunPointCount(*following);
    }
    // A run that ends with a line ends at that line's end.
    return {last, last->kind == KIND_LINE ? points + 1 : points};
}

// One polyline of the connected lines and polylines from run on; run
// becomes the first object after them. The run is measured first, so that
// its points are allocated once; a polyline alone (a stroked curve) gives
// its own points up, made absolute in place.
std::unique_ptr<DrawObject> MergeRun(std::unique_ptr<DrawObject>& run) {
    const RunExtent extent = MeasureRun(*run);
    PointList points;
    if (run.get() == extent.last && run->kind == KIND_POLYLINE) {
        RefundObject(*run);
        points = std::move(run->points);
        for (PointF& point : points) point = AbsolutePoint(*run, point);
        run = std::move(run->next);
    } else {
        const PointF end = EndOf(*extent.last);
        const bool endsWithLine = extent.last->kind == KIND_LINE;
        points.reserve(extent.points);
        for (bool last = false; !last;) {
            AppendRunPoints(points, *run);
            RefundObject(*run);
            last = run.get() == extent.last;
            run = std::move(run->next);
        }
        if (endsWithLine) points.push_back(end);
    }
    std::unique_ptr<DrawObject> polyline = NewPathObject(KIND_POLYLINE);
    polyline->fillStyle = FILL_HOLLOW;
    polyline->box = BoxOfPoints(points.data(), points.size());
    polyline->points = std::move(points);
    NormalizePointListObject(polyline->points.data(), polyline->points.size(), polyline.get());
    return polyline;
}

// An Open_path group, not linked, of the objects from first on.
std::unique_ptr<DrawObject> GroupOf(std::unique_ptr<DrawObject> first, uint16_t count) {
    std::unique_ptr<DrawObject> group = NewPathObject(KIND_OPEN_PATH);
    group->fillStyle = FILL_HOLLOW;
    group->childCount = count;
    group->box = first->box;
    for (const DrawObject* member = first.get(); member; member = member->next.get()) WidenBox(group->box, member->box);
    group->firstChild = std::move(first);
    return group;
}

// Puts group where the objects after base were; it becomes the last object.
void LinkGroupAfter(DrawObject* base, std::unique_ptr<DrawObject> group) {
    group->previous = base;
    std::unique_ptr<DrawObject>& slot = SlotAfter(base);
    slot = std::move(group);
    gRun.lastObject = slot.get();
}

// A second closepath with no segment in between gathers the path's objects
// under an Open_path group, or counts one more member of the group.
void GatherPath() {
    GraphicsState& gs = gState();
    gs.pathCount = 0;
    if (gPath.pathGroup) {
        ++gPath.pathGroup->childCount;
        if (gRun.lastObject) WidenBox(gPath.pathGroup->box, gRun.lastObject->box);
        return;
    }
    std::unique_ptr<DrawObject>& first = SlotAfter(gPath.pathBase);
    if (!first) return;
    uint16_t count = 0;
    for (const DrawObject* member = first.get(); member; member = member->next.get()) ++count;
    LinkGroupAfter(gPath.pathBase, GroupOf(std::move(first), count));
    // Later segments follow the group, so that the paths after this one
    // are not drawn inside it.
    gPath.pathGroup = gPath.subpathBase = gRun.lastObject;
}

}  // namespace

PsStatus MergePathSegments(std::unique_ptr<DrawObject> chain, bool wrap) {
    gRun.lastObject = gPath.subpathBase;
    uint16_t made = 0;
    while (chain) {
        ++made;
        if (IsRunKind(*chain)) {
            LinkPathObject(MergeRun(chain));
        } else {
            std::unique_ptr<DrawObject> following = std::move(chain->next);
            RelinkPathObject(std::move(chain));
            chain = std::move(following);
        }
    }
    if (made > 1) {
        if (wrap) {
            DrawObject* base = gPath.subpathBase;
            std::unique_ptr<DrawObject> group = GroupOf(std::move(SlotAfter(base)), made);
            LinkGroupAfter(base, std::move(group));
            gPath.pathGroup = gRun.lastObject;
        } else {
            gPath.pathGroup = SlotAfter(gPath.subpathBase).get();
        }
    }
    gPath.subpathBase = gRun.lastObject;
    return 0;
}

PsStatus CloseSubpath(bool implicit) {
    GraphicsState& gs = gState();
    if (gs.pathCount == 0) return 0;
    const bool noSubpath = gs.subpathStartX == kNoCurrentPoint && gs.subpathStartY == kNoCurrentPoint;
    if (noSubpath && gs.segmentKind == kSubpathClosed) {
        GatherPath();
        return 0;
    }
    if (noSubpath) return 0;
    if (!implicit && (gs.lastX != gs.subpathStartX || gs.lastY != gs.subpathStartY))
        AddLineSegment({gs.subpathStartX, gs.subpathStartY});
    // The current point goes back to the subpath's start, where the next
    // segment begins a new subpath.
    gs.currentX = gs.subpathUserX;
    gs.currentY = gs.subpathUserY;
    gs.lastX = gs.subpathStartX;
    gs.lastY = gs.subpathStartY;
    UpdateDevicePoint();
    gs.subpathStartX = gs.subpathStartY = kNoCurrentPoint;
    gs.reopenAtStart = true;
    gs.segmentKind = implicit ? kSubpathImplicit : kSubpathClosed;
    return MergePathSegments(std::move(SlotAfter(gPath.subpathBase)), true);
}

void ResetPath() {
    GraphicsState& gs = gState();
    gs.subpathStartX = gs.subpathStartY = kNoCurrentPoint;
    gs.reopenAtStart = false;
    gs.pathEmpty = true;
    gs.pathCount = 0;
    gPath.subpathBase = gRun.lastObject;
}

}  // namespace kvr::ps
