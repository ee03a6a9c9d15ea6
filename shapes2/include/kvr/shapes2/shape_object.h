// The integer shape model: lists of ShapeObject records with the import
// model's kind numbers (DrawKind) and 16-bit coordinates.
//
// The second-version metafile reader builds these lists; the PICT and HP-GL
// export writers and the second-version metafile writer walk them
// (object_walk.h), and the shape conversion (shape_conversion.h,
// transforms.h) rewrites objects in place. One type serves every filter,
// and it owns all it refers to: std::vector for point blocks, bitmap bits,
// pattern and comment bytes, std::string for texts, unique_ptr for the next
// object and the member list. An empty container stands for "none" and a
// container's size is the count that goes with it, so no count can
// disagree with its data. The fields every kind shares come first; the kind
// data of the different kinds is a set of plain fields rather than an
// overlay, each kind using its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/exportmodel/export_model.h"

namespace kvr::shapes2 {

using kvr::Box16;    // x0, y0, x1, y1: left, top, right, bottom
using kvr::Point16;  // x, y

// The markers the reader puts around the polygons of a PolyPolygon record
// drawn in the alternate fill mode.
constexpr uint8_t KIND_BEGIN_GROUP = 33;
constexpr uint8_t KIND_END_GROUP = 34;

// penStyle of a Bitmap: where its bits are.
constexpr uint8_t BITS_IN_TEMP_FILE = 1;  // dibFile names a temporary bitmap file
constexpr uint8_t BITS_IN_MEMORY = 2;     // dib holds the packed DIB

struct ShapeObject {
    ShapeObject() = default;
    explicit ShapeObject(uint8_t objectKind) : kind(objectKind) {}
    // Releases the lists below it without recursion, and with them the
    // temporary bitmap files they name.
    ~ShapeObject();
    ShapeObject(ShapeObject&&) noexcept = default;
    ShapeObject& operator=(ShapeObject&&) noexcept = default;
    ShapeObject(const ShapeObject&) = delete;
    ShapeObject& operator=(const ShapeObject&) = delete;

    // -- the fields every kind shares
    uint8_t kind = 0;      // DrawKind 0..52
    uint8_t penStyle = 0;  // pen style 0..6 (5 no pen); Label style bits; SetROP2 mode; Bitmap storage
    int16_t originX = 0;   // object origin; a text's reference point
    int16_t originY = 0;
    Box16 box;             // left, top, right, bottom of the bounding box
    int16_t rotation = 0;  // tenths of a degree about (centreX, centreY)
    // Composite and paths: the x scale is width / (width + scaleDeltaX) with
    // the box's width, the y scale likewise; 0 means 1.0 (ObjectScale).
    int16_t scaleDeltaX = 0;
    int16_t scaleDeltaY = 0;
    uint32_t penColor = 0;  // pen and text COLORREF; a Comment's byte count is comment.size()
    // patternHandle: the pattern DIB of fill style 0x10 (information header,
    // palette, bits), or a hatch pattern a writer attaches.
    std::vector<uint8_t> pattern;
    std::unique_ptr<ShapeObject> next;        // next object of the same list
    std::unique_ptr<ShapeObject> firstChild;  // members of a Composite or path (2, 17, 20, 27, 28)

    // -- kind data
    // Figures with an interior and the point kinds.
    uint8_t fillStyle = 0;  // FILL_* of the import model
    uint32_t fillColor = 0;
    // Point kinds (1, 8, 16, 19, 23, 24), and every shape the conversion
    // turns into points; its size is pointCount.
    std::vector<Point16> points;
    // A Polygon (closed) of several polygons (a PolyPolygon record): the
    // point count of each, in the order their points follow one another in
    // `points`. Empty: the points are one polygon.
    std::vector<uint16_t> ringCounts;
    Point16 controlPoints[3];  // parabolas (15, 18): start, middle, end
    // Arc kinds (0, 14, 9, 13) and Line (6): the start and end points.
    int16_t startX = 0;
    int16_t startY = 0;
    int16_t endX = 0;
    int16_t endY = 0;
    Box16 arcRect;  // arc kinds: the ellipse's rectangle
    // Rectangle (10), Round Rect (11), Ellipse (3): left, top, right, bottom.
    Box16 corners;
    uint16_t rounding = 0;  // Round Rect
    // Label (5).
    std::string text;                     // textHandle; its size is textLength
    std::optional<std::string> faceName;  // faceHandle; nullopt: no face block
    int16_t charHeight = 0;
    int16_t charWidth = 0;
    int16_t escapement = 0;  // tenths of a degree
    int16_t charExtra = 0;
    uint8_t alignment = 0;  // 0 left, 1 centred, 2 right, + 8 bottom or baseline
    // Text (25): the run block, its record streams and faces.
    TextRuns runs;
    // Bitmap (22), Vbm (26).
    std::vector<uint8_t> dib;         // the packed DIB, no file header (penStyle BITS_IN_MEMORY)
    platform::OwnedTempFile dibFile;  // the temporary bitmap file (BITS_IN_TEMP_FILE), removed with the object
    Box16 sourceRect;
    uint16_t bitCount = 0;
    uint16_t rowBytes = 0;  // row stride, a multiple of 4
    uint16_t planes = 0;
    int16_t pixelHeight = 0;
    int16_t pixelWidth = 0;
    uint16_t colorCount = 0;
    uint32_t rasterOp = 0;
    // Comment (51): the escape's data bytes.
    std::vector<uint8_t> comment;

    // -- common tail
    uint8_t bkMode = 0;     // 1 transparent, 2 opaque
    uint32_t bkColor = 0;   // background COLORREF
    int16_t penWidthX = 0;  // pen width
    int16_t centreX = 0;    // centre of the rotation
    int16_t centreY = 0;
    int16_t penWidthY = 0;
    int16_t rop2 = 0;  // the R2_ drawing mode in force when the object was made

    uint32_t pointCount() const { return static_cast<uint32_t>(points.size()); }
    uint32_t textLength() const { return static_cast<uint32_t>(text.size()); }
};

// Kinds whose members the walker writes and the counter counts: Composite,
// Open_path and Closed_path. Clip and tiled paths (27, 28) are written by
// their own writer, members and all.
bool IsWalkedGroupKind(uint8_t kind);

// The drawing values every new object of a list takes over from the reader.
struct ObjectDefaults {
    uint8_t penStyle = PEN_NONE;
    uint32_t penColor = 0;
    int16_t penWidthX = 0;
    int16_t penWidthY = 0;
    uint32_t bkColor = 0x00FFFFFF;
    int16_t rop2 = 0;
};

// A list being built: its first object, its last (current) object and the
// values new objects take over.
struct ShapeList {
    std::unique_ptr<ShapeObject> first;
    ShapeObject* current = nullptr;
    ObjectDefaults defaults;

    bool empty() const { return !first; }
};

// Appends a new zeroed object to the list, makes it the current one and
// gives it the list's pen style, pen colour, pen widths, background colour
// and raster operation; the caller fills the rest.
ShapeObject& AppendShapeObject(ShapeList& list);

// Releases a list with everything its objects hold: point blocks, pattern
// blocks of any fill code, texts and faces, bitmap bits, comment data, the
// members of groups and paths (2, 17, 20, 27, 28) and temporary bitmap
// files, which are removed. first is left empty.
void FreeModelObjects(std::unique_ptr<ShapeObject>& first);

// The x and y scale of a Composite or path: width / (width + scaleDeltaX)
// from the box, in single precision, when scaleDeltaX is not 0 and
// width + scaleDeltaX is not 0, else 1.0; y likewise with the height.
struct ObjectScaleFactors {
    float x = 1.0f;
    float y = 1.0f;
};
ObjectScaleFactors ObjectScale(const ShapeObject& object);

}  // namespace kvr::shapes2
