// Areas and paths. Each becomes one Closed_path object whose members are the
// objects made between its begin and end orders: while it is open they hang
// after it in the list, and its end order moves them under firstChild.
// Areas and paths nest to any depth. A path taken as the clip bounds what is
// drawn after it and is not drawn itself.
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"

namespace kvr::goca {

namespace {

void OpenArea(DrawObject* area) {
    gGoca.areaStack.push_back(area);
    gGoca.firstMemberPending = 1;
}

// Closes the innermost open area or path; false when none is open.
DrawObject* CloseInnermost() {
    if (gGoca.areaStack.empty()) return nullptr;
    DrawObject* area = gGoca.areaStack.back();
    gGoca.areaStack.pop_back();
    gGoca.currentObject = area;
    area->firstChild = std::move(area->next);
    area->next.reset();
    area->penColor = gGoca.lineColor;
    return area;
}

// Takes a closed object out of the list that holds it (the main list, or
// an area's members), with everything under it; the objects after it move up.
void RemoveClosedObject(DrawObject* object) {
    DrawObject* before = object->previous;
    std::unique_ptr<DrawObject>* holder = &gGoca.firstObject;
    if (before) holder = before->next.get() == object ? &before->next : &before->firstChild;
    if (holder->get() != object) return;  // not where its links say: left alone
    std::unique_ptr<DrawObject> removed = std::move(*holder);
    *holder = std::move(removed->next);
    if (*holder) (*holder)->previous = before;
    // The closed object is current only while nothing follows it.
    if (gGoca.currentObject == object) gGoca.currentObject = before;
}

// A SetClipPath operand: flags, a reserved byte, the path's 4-byte
// identifier. Identifier 0 resets the clip to none and takes no path.
constexpr uint32_t CLIP_PATH_OPERAND_SIZE = 6;

}  // namespace

FilterStatus BeginArea() {
    uint8_t flags = gGoca.cursor.Byte();
    if (FilterStatus status = NewObject()) return status;
    DrawObject* area = gGoca.currentObject;
    area->kind = KIND_CLOSED_PATH;
    area->penStyle = (flags & 0x40) ? PEN_SOLID : PEN_NONE;
    // An area is a filled shape: without a pattern set it is filled solid,
    // as a box with its fill flag is.
    area->fillStyle = gGoca.attributes.fillCode != 0 ? gGoca.attributes.fillCode : FILL_SOLID;
    area->fillColor = gGoca.fillColor;
    gGoca.areaLevel += 1;
    OpenArea(area);
    return STATUS_OK;
}

FilterStatus EndArea() {
    if (FilterStatus status = OpenLongOrder()) return status;
    if (!CloseInnermost()) return STATUS_OK;
    if (gGoca.areaLevel != 0) gGoca.areaLevel -= 1;
    return STATUS_OK;
}

FilterStatus BeginPath() {
    if (FilterStatus status = OpenLongOrder()) return status;
    if (FilterStatus status = NewObject()) return status;
    DrawObject* path = gGoca.currentObject;
    path->kind = KIND_CLOSED_PATH;
    path->penStyle = gGoca.penStyle;
    path->penColor = gGoca.lineColor;
    path->fillStyle = gGoca.attributes.fillCode;
    OpenArea(path);
    return STATUS_OK;
}

FilterStatus EndPath() {
    gGoca.cursor.Byte();
    if (DrawObject* path = CloseInnermost()) {
        path->fillColor = gGoca.fillColor;
        gGoca.lastClosedPath = path;
    }
    return STATUS_OK;
}

// Fills the path just closed, without its outline.
FilterStatus FillPath() {
    if (FilterStatus status = OpenLongOrder()) return status;
    DrawObject* current = gGoca.currentObject;
    if (current && (current->kind == KIND_OPEN_PATH || current->kind == KIND_CLOSED_PATH)) {
        current->kind = KIND_CLOSED_PATH;
        current->penStyle = PEN_NONE;
        current->fillStyle = FILL_SOLID;
    }
    return STATUS_OK;
}

// Office suites clip every page with a path of its border before they draw
// it; drawn, that path would frame the page.
FilterStatus SetClipPath() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    if (length >= CLIP_PATH_OPERAND_SIZE) {
        gGoca.cursor.Skip(2);
        if (gGoca.cursor.BigEndianWord() == 0 && gGoca.cursor.BigEndianWord() == 0) return STATUS_OK;
    }
    if (DrawObject* path = gGoca.lastClosedPath) {
        gGoca.lastClosedPath = nullptr;
        RemoveClosedObject(path);
    }
    return STATUS_OK;
}

}  // namespace kvr::goca
