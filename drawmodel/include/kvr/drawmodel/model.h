// The import drawing model: one page of float DrawObject records.
//
// A loader (the OS/2 metafile, PIF and EPS imports, the metafile reader of the
// OS/2 metafile export) builds a DrawModel; the metafile writer walks it,
// converting objects in place, and FreeDrawModel releases it.
//
// Memory follows ordinary C++ ownership: the page owns its object list, each
// object owns the next object of its list and its member list, point blocks
// are std::vector, texts std::string. An empty container stands where the
// 16-bit object record holds a zero handle; a container's size stands for the count
// field that goes with the handle (pointCount, textLength, the comment byte
// count). The record's field names are kept, in an order that packs them; the
// kind data of the different kinds is a set of plain fields rather than an
// overlay, each kind using its own. A drawing holds one object per shape, so
// an object carries only what shapes use: the fields of the few objects of
// other kinds are in ObjectExtras, reached through extra().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvr/frame/bitmap.h"
#include "kvr/platform/temp_file.h"
#include "kvrfilter.h"

namespace kvr {

// ---- Kinds ----------------------------------------------------------------

enum DrawKind : uint8_t {
    KIND_ARC = 0,
    KIND_POLYGON = 1,  // "Polygon (closed)"
    KIND_COMPOSITE = 2,
    KIND_ELLIPSE = 3,
    KIND_LABEL = 5,
    KIND_LINE = 6,
    KIND_POLYLINE = 8,  // "Polygon (open)"
    KIND_PIE = 9,
    KIND_RECTANGLE = 10,
    KIND_ROUND_RECT = 11,
    KIND_CHORD = 13,
    KIND_CLOCKWISE_ARC = 14,
    KIND_CLOSED_PARABOLA = 15,
    KIND_CLOSED_SPLINE = 16,
    KIND_CLOSED_PATH = 17,
    KIND_OPEN_PARABOLA = 18,
    KIND_OPEN_SPLINE = 19,
    KIND_OPEN_PATH = 20,
    KIND_BITMAP = 22,
    KIND_OPEN_BEZIER = 23,
    KIND_CLOSED_BEZIER = 24,
    KIND_TEXT = 25,
    KIND_VBM = 26,
    KIND_CLIP_PATH = 27,
    KIND_TILED_PATH = 28,
    KIND_PAINT_RGN = 30,
    KIND_SET_ROP2 = 31,
    KIND_COMMENT = 51,
    KIND_CLIP = 52,
};

constexpr uint16_t KIND_COUNT = 53;  // rows of KindTable

// Composite and the four path kinds hold a member list under firstChild.
inline bool IsPathKind(uint8_t kind) {
    return kind == KIND_CLOSED_PATH || kind == KIND_OPEN_PATH || kind == KIND_CLIP_PATH || kind == KIND_TILED_PATH;
}
inline bool IsGroupKind(uint8_t kind) { return kind == KIND_COMPOSITE || IsPathKind(kind); }

// Fill style bytes.
constexpr uint8_t FILL_HOLLOW = 0x00;
constexpr uint8_t FILL_PATTERN = 0x10;
constexpr uint8_t FILL_SOLID = 0x40;
constexpr uint8_t FILL_SHADED = 0x80;   // + level in the low four bits
constexpr uint8_t FILL_HATCHED = 0xC0;  // + hatch style

// Pen styles (low four bits of penStyle for drawn shapes).
constexpr uint8_t PEN_SOLID = 0;
constexpr uint8_t PEN_DASH = 1;
constexpr uint8_t PEN_DOT = 2;
constexpr uint8_t PEN_DASH_DOT = 3;
constexpr uint8_t PEN_DASH_DOT_DOT = 4;
constexpr uint8_t PEN_NONE = 5;

// Label style bits (penStyle of a Label).
constexpr uint8_t LABEL_BOLD = 0x01;
constexpr uint8_t LABEL_ITALIC = 0x02;
constexpr uint8_t LABEL_STRIKEOUT = 0x04;
constexpr uint8_t LABEL_UNDERLINE = 0x08;

// Bitmap storage (penStyle of a Bitmap or Vbm): BITMAP_IN_TEMP_FILE when
// dibFile names a temporary bitmap file; otherwise the bitmap is in dib.

// ---- Geometry ---------------------------------------------------------------

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// A point block: pairs of f32, x first.
using PointList = std::vector<PointF>;

// x1, y1, x2, y2. In a `box` y grows upward: x1 smallest x, y1 largest y,
// x2 largest x, y2 smallest y.
struct BoxF {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    friend bool operator==(const BoxF&, const BoxF&) = default;
};

// The text-run block of a Text object. `block` holds the
// TextRunBlock bytes as the loader builds them. The handles that the block's
// layout stores inside those bytes are indices here: a run record's stream word n (1, 2,
// ...) names streams[n - 1], and a face byte n names faces[n - 1] (0 = the
// default face). The writer releases the streams and the block once written.
struct TextRuns {
    std::vector<uint8_t> block;
    std::vector<std::vector<uint8_t>> streams;
    std::vector<std::string> faces;
    bool empty() const { return block.empty() && streams.empty() && faces.empty(); }
};

// The bytes of a packed bitmap. Copies share one block, so the objects that
// draw the same image (Bitblt orders of one image object) hold its bits once;
// Mutable copies a shared block before it is changed, so a change never shows
// through another holder.
class SharedBytes {
public:
    SharedBytes() = default;
    SharedBytes(std::vector<uint8_t> bytes);  // NOLINT: implicit, so a block can be assigned

    const std::vector<uint8_t>& bytes() const { return bytes_ ? *bytes_ : Empty(); }
    operator const std::vector<uint8_t>&() const { return bytes(); }  // NOLINT: reads as the block
    size_t size() const { return bytes().size(); }
    bool empty() const { return bytes().empty(); }
    const uint8_t* data() const { return bytes().data(); }
    const uint8_t& operator[](size_t index) const { return bytes()[index]; }
    std::vector<uint8_t>::const_iterator begin() const { return bytes().begin(); }
    std::vector<uint8_t>::const_iterator end() const { return bytes().end(); }

    // Whether another holder has the same block.
    bool IsShared() const { return bytes_ && bytes_.use_count() > 1; }
    // The block for writing: this holder's own, copied first when shared.
    std::vector<uint8_t>& Mutable();

private:
    static const std::vector<uint8_t>& Empty();
    std::shared_ptr<std::vector<uint8_t>> bytes_;
};

// ---- Objects ----------------------------------------------------------------

// The fields that few objects use (the data block of pattern fills and
// comments, the kind data of parabolas, Label, Text, Bitmap and Vbm,
// PaintRgn). They live apart from the object and are made on first use, so
// the many shapes of a large drawing do not carry them.
struct ObjectExtras {
    std::vector<uint8_t> data;  // dataHandle: pattern bitmap (fillStyle 0x10) or comment bytes
    // Closed_parabola, Open_parabola: start, middle, end.
    PointF controlPoints[3];
    // PaintRgn: the row words (a y word, then x pairs; 0x7FFF starts a row).
    std::vector<uint16_t> regionWords;
    // Label.
    std::string text;                     // textHandle; its size is textLength
    std::optional<std::string> faceName;  // faceHandle; nullopt = no face block
    int16_t charHeight = 0;
    int16_t charWidth = 0;
    int16_t textX = 0;  // explicit reference point; 0 = the truncated origin coordinate
    int16_t textY = 0;
    uint8_t alignment = 0;
    int16_t escapement = 0;
    int16_t charExtra = 0;
    // Text.
    TextRuns runs;  // runsHandle
    // Bitmap, Vbm.
    SharedBytes dib;                  // the packed device-independent bitmap (storage 0 or 2)
    platform::OwnedTempFile dibFile;  // the temporary bitmap file (storage 1), removed with the object
    BoxF sourceRect;
    uint16_t bitCount = 0;
    uint16_t rowBytes = 0;
    uint16_t planes = 0;
    int16_t pixelWidth = 0;
    int16_t pixelHeight = 0;
    uint16_t colorCount = 0;
    uint32_t rasterOp = 0;
};

// Objects come from a pool whose storage is released when the last object
// goes, that is when a conversion releases its model: a drawing of many
// small shapes costs no allocator overhead per object.
struct DrawObject {
    DrawObject() = default;
    explicit DrawObject(uint8_t objectKind) : kind(objectKind) {}
    // Releases the lists below it without recursion (and with them the
    // temporary bitmap files they name).
    ~DrawObject();
    DrawObject(DrawObject&&) noexcept = default;
    DrawObject& operator=(DrawObject&&) noexcept = default;
    DrawObject(const DrawObject&) = delete;
    DrawObject& operator=(const DrawObject&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block) noexcept;

    // -- common fields
    uint8_t kind = 0;      // DrawKind
    uint8_t penStyle = 0;  // pen style; Label style bits; SetROP2 mode; bitmap storage
    int16_t rotation = 0;  // tenths of a degree about (centreX, centreY)
    float originX = 0.0f;  // origin; a Label's text reference point
    float originY = 0.0f;
    BoxF box;             // bounding box in model units (y up)
    float xScale = 0.0f;  // 0 is read as 1.0
    float yScale = 0.0f;
    uint32_t penColor = 0;             // COLORREF of pen and text
    std::unique_ptr<DrawObject> next;  // next object of the same list
    DrawObject* previous = nullptr;    // the object before it

    // -- fill fields of the filled shapes
    uint8_t fillStyle = 0;
    uint8_t backgroundMode = 0;  // for pattern fills
    uint16_t rounding = 0;       // Round Rect
    uint32_t fillColor = 0;

    // -- kind data
    // Arc, Clockwise_arc, Pie, Chord: the arc's start and end points.
    // Line: its start and end points (stored end first in the object record).
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    BoxF arcRect;  // arcs: left, top, right, bottom of the ellipse's rectangle
    // Ellipse, Rectangle, Round Rect.
    BoxF corners;
    // Polygons, splines, Béziers, and every shape the writer converts into
    // points; a flattened parabola. The size is pointCount.
    PointList points;
    // Composite and the path kinds: the first member; members follow by next.
    std::unique_ptr<DrawObject> firstChild;
    // The data block; parabolas, Label, Text, Bitmap, Vbm, PaintRgn: see ObjectExtras.
    std::unique_ptr<ObjectExtras> extras;

    // -- common tail
    uint32_t patternColor = 0;  // second colour of a pattern fill
    uint16_t penWidth = 0;
    uint16_t penWidthY = 0;
    float centreX = 0.0f;  // rotation centre
    float centreY = 0.0f;
    uint16_t mix = 0;         // the SetROP2 value: 13 overpaint, else 14
    uint16_t childCount = 0;  // path kinds, where a loader records it

    // The extras for writing, made on first use; for reading, an empty set
    // when none were made.
    ObjectExtras& extra();
    const ObjectExtras& extra() const;

    uint32_t pointCount() const { return static_cast<uint32_t>(points.size()); }
    uint32_t textLength() const { return static_cast<uint32_t>(extra().text.size()); }
};

// ---- Page and model -----------------------------------------------------------

struct DrawPage {
    uint32_t reserved0 = 0;
    uint16_t pageFlag = 0;  // the word every loader sets to 1
    // The drawing's bounding box in model units, y up: left smallest x, top
    // largest y, right largest x, bottom smallest y.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    uint16_t reserved1 = 0;
    float reservedBox[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t defaultBrushColor = 0x00FFFFFF;
    float pageXScale = 1.0f;
    float pageYScale = 1.0f;
    // Model units per inch, where the loader knows them; 0: unknown, and
    // the writer states its fixed unit.
    float unitsPerInch = 0.0f;
    // The number of objects where the loader records it; the writer does not
    // depend on it. 32 bits: a drawing may hold more than 65535 objects.
    uint32_t objectCount = 0;
    std::unique_ptr<DrawObject> firstObject;  // empty drawing: null
};

struct DrawModel {
    uint16_t reserved = 0;
    uint16_t pageCount = 1;
    std::vector<DrawPage> pages;  // empty: no page array
};

// ---- Operations ---------------------------------------------------------------

// The number of objects in the list, members of Composites and paths
// included, recursively. A null list counts 0.
uint32_t CountObjects(const DrawObject* first);

// Releases every object of the list and what it owns (deleting the temporary
// bitmap file of a Bitmap or Vbm of storage 1); first is left empty.
void FreeObjectList(std::unique_ptr<DrawObject>& first);

// Releases the object lists of all pages, the page array and the model; a
// null model releases nothing. The model must come from new.
void FreeDrawModel(DrawModel* model);

// Appends an object at the end of a list whose last object is *tail (null
// for an empty list whose head is head); links previous; returns the object.
DrawObject* AppendObject(std::unique_ptr<DrawObject>& head, DrawObject*& tail, std::unique_ptr<DrawObject> object);

}  // namespace kvr
