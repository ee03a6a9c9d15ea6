// The drawing state that the GOCA order handlers share, and the points where
// a filter that carries these handlers puts its own behaviour.
//
// The OS/2 metafile import and the PIF import interpret the same orders. The
// handlers read and change gGoca and make objects through gGocaVariant; a
// filter resets the state as its conversion starts and installs its variant.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvr/drawmodel/boxes.h"
#include "kvr/drawmodel/model.h"
#include "kvr/goca/handler_table.h"
#include "kvr/goca/order_cursor.h"
#include "kvrfilter.h"

namespace kvr {

// The attribute values that Pop restores.
struct GocaAttributes {
    int32_t arcP = 0, arcQ = 0, arcR = 0, arcS = 0;
    int16_t charAngleX = 0, charAngleY = 0;
    uint8_t fillCode = 0;  // the fillStyle byte of filled objects
};

// The extent of everything drawn, widened object by object.
struct GocaBox {
    float minX = 32767.0f, maxY = -32768.0f, maxX = -32768.0f, minY = 32767.0f;
};

struct GocaState {
    OrderCursor cursor;
    // The rows of the order table in use, kept for the conversion.
    HandlerRowIndex orderRows;
    // Set by a long or extended order's framing: where the order ends. The
    // interpreter moves the cursor there after the handler, whatever the
    // operands consumed.
    std::optional<const uint8_t*> orderEnd;

    // Operand sizes from the graphics data descriptor.
    uint8_t coordinateSize = 2;
    uint8_t transformSize = 4;
    uint8_t arcParamSize = 4;
    // The units per inch the descriptor's window states; 0 where it states
    // none (a PIF stream has no descriptor).
    float unitsPerInch = 0.0f;

    // The objects made so far; currentObject is the last of the list (or,
    // after an end of area or path, that closed object).
    std::unique_ptr<DrawObject> firstObject;
    DrawObject* currentObject = nullptr;
    // Objects in the model: each one made counts (area members move under
    // their area), and a clip path taken out of the drawing leaves with its
    // members, so this is the count of the whole model, members included,
    // kept without walking it.
    uint32_t objectCount = 0;
    float positionX = 0.0f, positionY = 0.0f;
    uint8_t positionValid = 0;  // 1 after SetCurPos until a relative line takes it
    GocaBox runningBox;

    uint32_t lineColor = 0;
    uint32_t fillColor = 0;
    uint32_t patternColor = 0;
    uint16_t penWidth = 0;
    uint8_t penStyle = 0;  // 0..5, 5 = no pen
    int16_t segmentCharacteristic = 0;

    GocaAttributes attributes;
    GocaAttributes savedAttributes;

    std::string faceName;
    int16_t charWidth = 8, charHeight = 8;
    uint8_t textFlags = 0;

    // Open areas and paths, innermost last; areaLevel counts the areas only.
    uint8_t areaLevel = 0;
    std::vector<DrawObject*> areaStack;
    uint16_t firstMemberPending = 0;
    // The path that EndPath closed last, while it is still in the drawing:
    // the one a SetClipPath takes as the clip.
    DrawObject* lastClosedPath = nullptr;

    uint8_t colorTable[256][4] = {};  // blue, green, red, flag
};

extern GocaState gGoca;

// What a filter supplies of its own to the shared handlers.
struct GocaVariant {
    // Appends a new zeroed object after the current one and makes it current:
    // 0 or STATUS_NO_MEMORY.
    FilterStatus (*newObject)();
    // Widens the extent of the drawing by the object's box.
    void (*widenDrawingBox)(const DrawObject* object);
    // Gives the object's box to the innermost open area or path.
    void (*joinOpenArea)(const DrawObject* object);
    // Stores a current position (a filter with an integer position rounds it).
    void (*setPosition)(float x, float y);
    // An inline image's box spans its pixels across; otherwise (the OS/2
    // metafile import) its row bytes, rounded up to an even number.
    bool imageBoxInPixels = false;
};

extern const GocaVariant* gGocaVariant;

// The 21 default colours of the GOCA colour indexes 0..20, as COLORREF.
extern const uint32_t DefaultGocaColors[21];

// Resets gGoca for a new conversion: every value as a freshly loaded
// library has it, the colour table holding the default colours.
void ResetGocaState();
// Resets what each graphics-data field starts with: face, cell, text flags.
void ResetGocaFieldState();

// Hands the objects made and the drawing's box to the page.
void MoveDrawingToPage(DrawPage& page);
// Releases what a load made and did not hand over: the objects, the open
// areas and paths, the images.
void ReleaseGocaDrawing();

// Entry min(index, 255) of the colour table as a COLORREF.
uint32_t ColorIndexToColorRef(uint32_t index);
// Clockwise angle of the vector from the positive x axis, 0..359 degrees.
int16_t VectorAngleDegrees(int16_t dx, int16_t dy);

// Framing of a long order (length byte) or an extended order (2-byte length,
// high byte first): STATUS_BAD_FORMAT when the length exceeds the bytes left
// after it; otherwise the order's end is recorded and *length set.
FilterStatus OpenLongOrder(uint32_t* length = nullptr);
FilterStatus OpenExtendedOrder(uint32_t* length = nullptr);

// Reads one coordinate of the descriptor's size; a point is x then y.
inline int32_t ReadCoordinate() { return gGoca.cursor.Coordinate(gGoca.coordinateSize); }
inline PointF ReadPoint() {
    int32_t x = ReadCoordinate();
    int32_t y = ReadCoordinate();
    return PointF{static_cast<float>(x), static_cast<float>(y)};
}
inline PointF CurrentPosition() { return PointF{gGoca.positionX, gGoca.positionY}; }

// The OS/2 metafile import's behaviour, installed by default.
extern const GocaVariant gStandardGocaVariant;

inline FilterStatus NewObject() { return gGocaVariant->newObject(); }
// The closing step of every object-making order.
inline void FinishObjectExtents(const DrawObject* object) {
    gGocaVariant->widenDrawingBox(object);
    gGocaVariant->joinOpenArea(object);
}
inline void SetCurrentPosition(float x, float y) { gGocaVariant->setPosition(x, y); }


}  // namespace kvr
