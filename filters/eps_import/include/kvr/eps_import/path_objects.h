// The current path inside the object list. There is no separate path: each
// path operator makes its drawing object at once, in model units, with no
// pen, and links it at the end of the run's list; the painting operators
// then restyle, merge, fill or remove the objects between the markers
// below. The markers are not part of the graphics state: grestore leaves
// them where the painting put them.
#pragma once

#include <memory>

#include "kvr/drawmodel/boxes.h"
#include "kvr/drawmodel/model.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// Each marker names the object after which a part of the list begins;
// null names the head of the list.
struct PathMarkers {
    DrawObject* subpathBase = nullptr;  // the objects of the current subpath follow it
    DrawObject* pathBase = nullptr;     // the objects of the current path follow it
    // The group that gathers the subpaths of the current path, or the first
    // object of a stroked path of several objects.
    DrawObject* pathGroup = nullptr;
    bool painted = false;  // the current path was painted: the next one starts after it
    uint16_t paintings = 0;  // of the current path, each a walk over its objects
};

extern PathMarkers gPath;

void StartPathMarkers();

// The link that holds the object after base (base null: the list head).
std::unique_ptr<DrawObject>& SlotAfter(DrawObject* base);

// The pen width of the current line width in model units.
uint16_t CurrentPenWidth();
// pathCount grown by n, held at its largest value.
void CountPathSegments(uint16_t n);

// A new object of the current path, not yet linked: no pen, the current
// colour, the pen width of the current line width in model units.
std::unique_ptr<DrawObject> NewPathObject(uint8_t kind);
// Normalises nothing: links the object after the last one, grows the page
// box by it, and makes it the last object.
DrawObject* LinkPathObject(std::unique_ptr<DrawObject> object);

// A point of a normalised object in model units.
PointF AbsolutePoint(const DrawObject& object, PointF relative);

// Whether there is a current point for a segment: an open subpath, or the
// start of the subpath closepath closed.
bool HasCurrentPoint();
// A segment after closepath begins a new subpath at the closed one's start.
void ReopenAfterClose();
// Every path operator: the path is no longer empty, and after a painting
// a new path begins.
void BeginPathIfPainted();

// Each painting walks the path's objects. Painting one path again (after
// grestore brought it back) is how a drawing fills and outlines a shape;
// beyond this many paintings a path is left as it is, so that repeating
// gsave stroke grestore cannot make the cost grow with the square of the
// input.
constexpr uint16_t kPaintingsPerPath = 8;
// Whether a painting has a path to paint; counts the painting.
bool StartPainting();

// A Line of the current path from the model current point to end; pathCount
// counts it. The current point is the caller's to move.
void AddLineSegment(ModelPoint end);

// closepath: a closing segment (explicit form only), then the subpath's
// segments merged into polygons. The implicit form is the close that moveto
// and fill make.
PsStatus CloseSubpath(bool implicit);

// Merges connected lines and polylines from the chain, which is the
// current subpath taken out of the list, into polylines linked after the
// subpath base; other objects are linked as they are. With wrap, several
// resulting objects are gathered under an Open_path group.
PsStatus MergePathSegments(std::unique_ptr<DrawObject> chain, bool wrap);

// newpath as the painting operators end: no subpath, the objects stay.
void ResetPath();

}  // namespace kvr::ps
