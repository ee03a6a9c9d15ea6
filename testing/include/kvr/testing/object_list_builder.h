// What the fixture builders of the two object models share (the import
// model's DrawModelBuilder and the integer shape model's ShapeListBuilder):
// the list being built and the member lists of open group calls, and the
// calls whose effect is the same in both models. A builder derives from
// ObjectListBuilder<itself, its object, point and box types> and supplies
// what its model does its own way, reached through a friend declaration:
//   BoxT PointsBox(const std::vector<PointT>&)            the box of a point shape;
//   BoxT ArcBox(const BoxT& rect, PointT start, PointT end) the box of an arc shape;
//   void CloseGroup(Object& group)                    the group's box (and counts) from its members.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kvr/drawmodel/model.h"

namespace kvr::testing {

template <typename Derived, typename Obj, typename PointT, typename BoxT>
class ObjectListBuilder {
public:
    using Members = std::function<void(Derived&)>;
    using Coord = decltype(PointT::x);

    ObjectListBuilder() { lists_.push_back({&first_, nullptr}); }
    ObjectListBuilder(const ObjectListBuilder&) = delete;
    ObjectListBuilder& operator=(const ObjectListBuilder&) = delete;

    // ---- shapes
    // Arc-shaped kinds: the ellipse's rectangle, the start and the end point.
    Derived& Arc(BoxT rect, PointT start, PointT end) { return ArcShape(KIND_ARC, rect, start, end); }
    Derived& ClockwiseArc(BoxT rect, PointT start, PointT end) {
        return ArcShape(KIND_CLOCKWISE_ARC, rect, start, end);
    }
    Derived& Pie(BoxT rect, PointT start, PointT end) { return ArcShape(KIND_PIE, rect, start, end); }
    Derived& Chord(BoxT rect, PointT start, PointT end) { return ArcShape(KIND_CHORD, rect, start, end); }
    Derived& Polygon(std::vector<PointT> points) { return PointShape(KIND_POLYGON, std::move(points)); }
    Derived& Polyline(std::vector<PointT> points) { return PointShape(KIND_POLYLINE, std::move(points)); }
    Derived& Spline(std::vector<PointT> points, bool closed = false) {
        return PointShape(closed ? KIND_CLOSED_SPLINE : KIND_OPEN_SPLINE, std::move(points));
    }
    Derived& Bezier(std::vector<PointT> points, bool closed = false) {
        return PointShape(closed ? KIND_CLOSED_BEZIER : KIND_OPEN_BEZIER, std::move(points));
    }
    Derived& Parabola(PointT start, PointT middle, PointT end, bool closed = false) {
        Obj& o = Append(closed ? KIND_CLOSED_PARABOLA : KIND_OPEN_PARABOLA);
        o.controlPoints[0] = start;
        o.controlPoints[1] = middle;
        o.controlPoints[2] = end;
        o.box = self().PointsBox({start, middle, end});
        return self();
    }
    // Any kind with no kind data set.
    Derived& Object(uint8_t kind) {
        Append(kind);
        return self();
    }

    // ---- groups: members(builder) appends the members
    Derived& Group(uint8_t kind, const Members& members) {
        Obj& group = Append(kind);
        lists_.push_back({&group.firstChild, nullptr});
        members(self());
        lists_.pop_back();
        self().CloseGroup(group);
        return self();
    }
    Derived& Composite(const Members& members) { return Group(KIND_COMPOSITE, members); }
    Derived& OpenPath(const Members& members) { return Group(KIND_OPEN_PATH, members); }
    Derived& ClosedPath(const Members& members) { return Group(KIND_CLOSED_PATH, members); }
    Derived& ClipPath(const Members& members) { return Group(KIND_CLIP_PATH, members); }
    Derived& TiledPath(const Members& members) { return Group(KIND_TILED_PATH, members); }

    // ---- modifiers of the last object
    Derived& Fill(uint8_t fillStyle, uint32_t color) {
        Last().fillStyle = fillStyle;
        Last().fillColor = color;
        return self();
    }
    Derived& Rotation(int16_t tenths, Coord centreX = 0, Coord centreY = 0) {
        Last().rotation = tenths;
        Last().centreX = centreX;
        Last().centreY = centreY;
        return self();
    }
    Derived& Box(Coord x1, Coord y1, Coord x2, Coord y2) {
        Last().box = {x1, y1, x2, y2};
        return self();
    }
    Derived& Face(std::string face) {
        Last().faceName = std::move(face);
        return self();
    }
    Derived& CharSize(int16_t height, int16_t width) {
        Last().charHeight = height;
        Last().charWidth = width;
        return self();
    }

    Obj& Last() {
        if (!lists_.back().tail) throw std::logic_error("object list builder: no object to modify yet");
        return *lists_.back().tail;
    }

protected:
    // Appends an object of the kind to the list being built.
    Obj& Append(uint8_t kind) {
        OpenList& list = lists_.back();
        auto object = std::make_unique<Obj>(kind);
        Obj* added = object.get();
        if constexpr (requires { added->previous; }) added->previous = list.tail;
        if (list.tail) {
            list.tail->next = std::move(object);
        } else {
            *list.head = std::move(object);
        }
        list.tail = added;
        return *added;
    }
    const Obj* First() const { return first_.get(); }
    // The top-level list; the builder starts a new one.
    std::unique_ptr<Obj> TakeList() {
        lists_.assign(1, {&first_, nullptr});
        return std::move(first_);
    }

private:
    struct OpenList {
        std::unique_ptr<Obj>* head;
        Obj* tail;
    };
    Derived& self() { return static_cast<Derived&>(*this); }
    Derived& ArcShape(uint8_t kind, BoxT rect, PointT start, PointT end) {
        Obj& o = Append(kind);
        o.arcRect = rect;
        o.startX = start.x;
        o.startY = start.y;
        o.endX = end.x;
        o.endY = end.y;
        o.box = self().ArcBox(rect, start, end);
        return self();
    }
    Derived& PointShape(uint8_t kind, std::vector<PointT> points) {
        Obj& o = Append(kind);
        o.box = self().PointsBox(points);
        o.points = std::move(points);
        return self();
    }

    std::unique_ptr<Obj> first_;
    std::vector<OpenList> lists_;
};

}  // namespace kvr::testing
