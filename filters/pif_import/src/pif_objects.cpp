// How the PIF links the objects its orders make, keeps their boxes and the
// drawing's box, and holds the current position; and its areas.
//
// An area is a tree: the area object (a Closed_path) holds what is drawn
// inside it under firstChild, and once a Line order starts a second figure,
// it holds one Closed_path per figure instead, each holding that figure's
// objects. Areas nest to any depth, each keeping its figures apart.
#include "kvr/goca/goca_state.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pif_import/pif_loader.h"

namespace kvr::pif {

PifObjectLinks gPifLinks;
PifAttributes gPifAttributes;

namespace {

constexpr uint16_t kMixOverpaint = 13;
constexpr uint16_t kMixOther = 14;

// Links an object into holder (a next or firstChild link of previous, or
// the head of the drawing); whatever holder held follows the new object.
void LinkAfter(std::unique_ptr<DrawObject>& holder, DrawObject* previous, std::unique_ptr<DrawObject> object) {
    object->previous = previous;
    object->next = std::move(holder);
    if (object->next) object->next->previous = object.get();
    holder = std::move(object);
}

FilterStatus PifNewObject() {
    auto object = std::make_unique<DrawObject>();
    object->penStyle = gGoca.penStyle;
    object->penColor = gGoca.lineColor;
    object->penWidth = gGoca.penWidth;
    object->penWidthY = 0;
    object->patternColor = gGoca.patternColor;
    object->mix = gPifAttributes.mixMode == 2 ? kMixOverpaint : kMixOther;
    DrawObject* made = object.get();
    DrawObject* current = gGoca.currentObject;
    if (!gGoca.firstObject || !current)
        LinkAfter(gGoca.firstObject, nullptr, std::move(object));
    else if (gPifLinks.childPending)
        LinkAfter(current->firstChild, current, std::move(object));
    else
        LinkAfter(current->next, current, std::move(object));
    // Only the first object made after an area or figure begins goes below
    // it; the objects of a builder that makes several follow that one.
    gPifLinks.childPending = false;
    gGoca.currentObject = made;
    ++gGoca.objectCount;
    if (PifArea* area = InnermostArea()) ++area->count;
    return STATUS_OK;
}

// The drawing's box is kept in whole 16-bit units.
float PageEdge(float value) { return static_cast<float>(MetaCoord(value)); }

void PifWidenDrawingBox(const DrawObject* object) {
    GocaBox& running = gGoca.runningBox;
    const BoxF& box = object->box;
    running.minX = PageEdge(box.x1 < running.minX ? box.x1 : running.minX);
    running.maxX = PageEdge(box.x2 > running.maxX ? box.x2 : running.maxX);
    running.maxY = PageEdge(box.y1 > running.maxY ? box.y1 : running.maxY);
    running.minY = PageEdge(box.y2 < running.minY ? box.y2 : running.minY);
}

// The first object inside an area gives the area its box, later ones widen
// it; a figure's box grows the same way from its first object.
void PifJoinOpenArea(const DrawObject* object) {
    PifArea* area = InnermostArea();
    if (!area) return;
    if (gGoca.firstMemberPending) {
        area->area->box = object->box;
        gGoca.firstMemberPending = 0;
    } else {
        WidenBox(area->area->box, object->box);
    }
    if (area->openFigure == area->area) return;
    if (area->figureBoxPending) {
        area->openFigure->box = object->box;
        area->figureBoxPending = false;
    } else {
        WidenBox(area->openFigure->box, object->box);
    }
}

// The current position is a pair of integers: positions set from a float
// are truncated towards zero.
void PifSetPosition(float x, float y) {
    gGoca.positionX = static_cast<float>(TruncToInt32(x));
    gGoca.positionY = static_cast<float>(TruncToInt32(y));
}

// A figure of an area: a Closed_path filled solid with the colours in force.
void MakeFigure(DrawObject* figure) {
    figure->kind = KIND_CLOSED_PATH;
    figure->fillColor = gGoca.lineColor;
    figure->patternColor = gGoca.patternColor;
    figure->fillStyle = FILL_SOLID;
}

}  // namespace

const GocaVariant gPifGocaVariant = {PifNewObject, PifWidenDrawingBox, PifJoinOpenArea, PifSetPosition, true};

PifArea* InnermostArea() { return gPifLinks.areaStack.empty() ? nullptr : &gPifLinks.areaStack.back(); }

void SetDrawingColor(uint32_t color) {
    if (InnermostArea())
        gGoca.patternColor = color;
    else
        gGoca.lineColor = color;
}

FilterStatus BeginArea() {
    const uint8_t flags = gGoca.cursor.Byte();
    if (FilterStatus status = NewObject()) return status;
    DrawObject* area = gGoca.currentObject;
    area->kind = KIND_CLOSED_PATH;
    area->penStyle = flags >= 0x40 ? PEN_SOLID : PEN_NONE;
    gPifLinks.areaStack.push_back(PifArea{area, 0, area, 0, false});
    gPifLinks.childPending = true;
    gGoca.firstMemberPending = 1;
    return STATUS_OK;
}

// Called by Line inside an area that holds objects already: the objects made
// so far become one figure (moved under a figure object the first time),
// and a new figure takes what follows.
FilterStatus StartFigure() {
    PifArea& open = gPifLinks.areaStack.back();
    DrawObject* area = open.area;
    if (open.openFigure == area) {
        if (FilterStatus status = NewObject()) return status;
        DrawObject* figure = gGoca.currentObject;
        DrawObject* last = figure->previous;
        // The figure follows the area's last object: it moves under the area.
        if (!last || last->next.get() != figure) return STATUS_BAD_FORMAT;
        std::unique_ptr<DrawObject> detached = std::move(last->next);
        last->next = std::move(detached->next);
        open.count -= 1;
        MakeFigure(figure);
        figure->box = area->box;
        figure->firstChild = std::move(area->firstChild);
        if (figure->firstChild) figure->firstChild->previous = figure;
        LinkAfter(area->firstChild, area, std::move(detached));
        open.openFigure = figure;
        open.figureCount = 1;
    }
    gGoca.currentObject = open.openFigure;
    open.openFigure->childCount = static_cast<uint16_t>(open.count);
    if (FilterStatus status = NewObject()) return status;
    DrawObject* figure = gGoca.currentObject;
    MakeFigure(figure);
    open.count = 0;
    open.figureCount += 1;
    open.openFigure = figure;
    open.figureBoxPending = true;
    gPifLinks.childPending = true;
    return STATUS_OK;
}

// An End Area without an open area closes nothing.
FilterStatus EndArea() {
    if (FilterStatus status = OpenLongOrder()) return status;
    PifArea* open = InnermostArea();
    if (!open) return STATUS_OK;
    DrawObject* area = open->area;
    gGoca.currentObject = area;
    if (open->openFigure == area) {
        area->childCount = static_cast<uint16_t>(open->count);
    } else {
        area->childCount = open->figureCount;
        open->openFigure->childCount = static_cast<uint16_t>(open->count);
    }
    // Filled solid with the colour in force, outlined with the colour set
    // inside the area.
    area->fillColor = gGoca.lineColor;
    area->penColor = gGoca.patternColor;
    area->fillStyle = FILL_SOLID;
    gPifLinks.areaStack.pop_back();
    gPifLinks.childPending = false;
    gGoca.firstMemberPending = 0;
    return STATUS_OK;
}

}  // namespace kvr::pif
