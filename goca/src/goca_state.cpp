/*
 * Holds the one drawing state that the order handlers share, and the routines that start a
 * drawing, open its orders and hand it over. Handlers append objects after currentObject and widen
 * the running box through the function table in gGocaVariant. MoveDrawingToPage gives the list to
 * a page, while ReleaseGocaDrawing frees one still held here. firstObject owns the list;
 * currentObject, areaStack and lastClosedPath are plain pointers into it.
 */
#include "kvr/goca/goca_state.h"

#include <cmath>

#include "kvr/goca/images.h"

namespace kvr {

GocaState gGoca;

namespace {

FilterStatus StandardNewObject() {
    auto object = std::make_unique<DrawObject>();
    object->penColor = gGoca.lineColor;
    object->penWidth = gGoca.penWidth;
    object->penWidthY = 0;
    object->patternColor = gGoca.patternColor;
    DrawObject* tail = gGoca.currentObject;
    // MoveDrawingToPage empties firstObject but leaves currentObject pointing into the old list,
    // so an empty list must start without a tail.
    if (!gGoca.firstObject) tail = nullptr;
    gGoca.currentObject = AppendObject(gGoca.firstObject, tail, std::move(object));
    ++gGoca.objectCount;
    return STATUS_OK;
}

void StandardWidenDrawingBox(const DrawObject* object) {
    GocaBox& running = gGoca.runningBox;
    if (object->box.x1 < running.minX) running.minX = object->box.x1;
    if (object->box.x2 > running.maxX) running.maxX = object->box.x2;
    if (object->box.y1 > running.maxY) running.maxY = object->box.y1;
    if (object->box.y2 < running.minY) running.minY = object->box.y2;
}

// The first member gives an area its box; later members widen it.
void StandardJoinOpenArea(const DrawObject* object) {
    if (gGoca.areaStack.empty()) return;
    DrawObject* area = gGoca.areaStack.back();
    if (gGoca.firstMemberPending) {
        area->box = object->box;
        gGoca.firstMemberPending = 0;
    } else {
        WidenBox(area->box, object->box);
    }
}

void StandardSetPosition(float x, float y) {
    gGoca.positionX = x;
    gGoca.positionY = y;
}

}  // namespace

const GocaVariant gStandardGocaVariant = {StandardNewObject, StandardWidenDrawingBox, StandardJoinOpenArea,
                                          StandardSetPosition};
const GocaVariant* gGocaVariant = &gStandardGocaVariant;

const uint32_t DefaultGocaColors[21] = {
    0x00000000, 0x00FF0000, 0x000000FF, 0x00FF00FF, 0x0000FF00, 0x00FFFF00, 0x0000FFFF,
    0x00FFFFFF, 0x00000000, 0x007F0000, 0x0000007F, 0x007F007F, 0x00007F00, 0x007F7F00,
    0x00007F7F, 0x00B0B0B0, 0x003E7F7F, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
};

void ResetGocaState() {
    gGoca = GocaState{};
    ResetGocaImages();
    // Entries 21 to 255 stay white; the next loop overwrites the first 21 with the defaults.
    for (auto& entry : gGoca.colorTable)
        for (uint8_t& byte : entry) byte = 0xFF;
    for (int i = 0; i < 21; ++i) {
        uint32_t color = DefaultGocaColors[i];
        gGoca.colorTable[i][0] = static_cast<uint8_t>(color >> 16);  // blue
        gGoca.colorTable[i][1] = static_cast<uint8_t>(color >> 8);   // green
        gGoca.colorTable[i][2] = static_cast<uint8_t>(color);        // red
        gGoca.colorTable[i][3] = 0xFF;
    }
    ResetGocaFieldState();
}

void ResetGocaFieldState() {
    gGoca.faceName = "helvetica";
    gGoca.charWidth = 8;
    gGoca.charHeight = 8;
    gGoca.textFlags = 0;
}

void MoveDrawingToPage(DrawPage& page) {
    page.pageFlag = 1;
    page.left = gGoca.runningBox.minX;
    page.top = gGoca.runningBox.maxY;
    page.right = gGoca.runningBox.maxX;
    page.bottom = gGoca.runningBox.minY;
    page.objectCount = gGoca.objectCount;
    page.unitsPerInch = gGoca.unitsPerInch;
    page.firstObject = std::move(gGoca.firstObject);
}

void ReleaseGocaDrawing() {
    // The plain pointers are dropped before the objects they point to are freed, so none is left
    // dangling.
    gGoca.areaStack.clear();
    gGoca.lastClosedPath = nullptr;
    gGoca.currentObject = nullptr;
    gGoca.firstObject.reset();
    ResetGocaImages();
}

uint32_t ColorIndexToColorRef(uint32_t index) {
    // Indexes above 255 share the last entry. Entries hold blue, green, red, while a COLORREF has
    // red lowest: default entry 2, stored as 0, 0, 255, gives 0x000000FF.
    const uint8_t* entry = gGoca.colorTable[index > 255 ? 255 : index];
    return static_cast<uint32_t>(entry[2]) | (static_cast<uint32_t>(entry[1]) << 8) |
           (static_cast<uint32_t>(entry[0]) << 16);
}

// Returns 0 to 359. atan covers only the right half, so a negative dx adds 180; subtracting from
// 720 reverses the direction and keeps the remainder positive. (1, 1) gives 45, then 315; (-1, 0)
// gives 180. A zero dx is handled first to avoid dividing by it.
int16_t VectorAngleDegrees(int16_t dx, int16_t dy) {
    if (dx == 0 && dy == 0) return 0;
    if (dx == 0) return dy > 0 ? 270 : 90;
    int d = static_cast<int>(std::atan(static_cast<double>(dy) / dx) * 180.0 * 0.31830989161357204);
    if (dx < 0) d += 180;
    return static_cast<int16_t>((720 - d) % 360);
}

namespace {

FilterStatus RecordOrderEnd(uint32_t length, uint32_t* lengthOut) {
    OrderCursor& cursor = gGoca.cursor;
    // The length bytes are already read, so Left counts from the operand. A length running past
    // the data is refused before orderEnd or the caller's length is written.
    if (cursor.Overrun() || length > cursor.Left()) return STATUS_BAD_FORMAT;
    gGoca.orderEnd = cursor.Position() + length;
    if (lengthOut) *lengthOut = length;
    return STATUS_OK;
}

}  // namespace

FilterStatus OpenLongOrder(uint32_t* length) { return RecordOrderEnd(gGoca.cursor.Byte(), length); }

FilterStatus OpenExtendedOrder(uint32_t* length) { return RecordOrderEnd(gGoca.cursor.BigEndianWord(), length); }

}  // namespace kvr
