// The OS/2 metafile writer: a float drawing model written as a MO:DCA
// document with one colour attribute table, an IOCA image object per bitmap
// and one graphics object whose GOCA orders draw every shape.
//
// The document is written front to back; the colour table, the graphics
// window and the lengths of the graphics data field being filled and of its
// segment are patched at the end by seeking back.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/paged_file.h"
#include "kvr/frame/progress.h"
#include "kvrfilter.h"

namespace kvr::met_export {

// The state of one document, reset by WriteMetDocument.
struct MetWriterState {
    PagedFile* out = nullptr;
    // Objects of the drawing and objects written, for progress (32 bits: a
    // drawing may hold more than 65535 objects).
    uint32_t objectCount = 0;
    uint32_t objectsDone = 0;

    // The drawing extent that becomes the graphics window, and the
    // metafile's units per inch, which the window's units state.
    BoxF extent;
    uint16_t unitsPerInch = 96;
    bool extentValid = false;
    bool firstPointPending = true;

    // File positions patched at the end.
    uint32_t catPos = 0;
    uint32_t windowPos = 0;
    uint32_t gadLengthPos = 0;
    uint32_t segmentLengthPos = 0;
    // Bytes of the graphics data field being filled, from its first byte.
    uint32_t gadLength = 24;

    // {blue, green, red, 0} entries; colorCount of them in use.
    uint8_t colorTable[256][4] = {};
    uint16_t colorCount = 0;

    int32_t groupDepth = -1;  // open Composites minus one
    int32_t pathDepth = -1;   // open paths minus one
    bool labelRotated = false;
    // The identifier the next image object takes; the image pre-pass and the
    // order pass count the bitmaps alike.
    uint32_t nextImageId = 1;
    uint32_t nextBitbltId = 1;
    bool shiftJis = false;
};

extern MetWriterState gMet;
// The last value this writer reported; it carries over between conversions.
extern ProgressStep gMetProgress;

// ---- Sizes and limits ------------------------------------------------------

constexpr uint32_t kFieldIntroducerSize = 8;
constexpr uint32_t kSegmentHeaderSize = 16;
constexpr uint32_t kGraphDataStart = kFieldIntroducerSize + kSegmentHeaderSize;  // 24
// A graphics data field is closed before the orders of an object would take
// it past this length, well inside the 16-bit field length.
constexpr uint32_t kGraphDataLimit = 32700;
constexpr uint32_t kColorTableFieldSize = 3851;  // 11 + 256 elements of 15
constexpr uint32_t kMaxLineAtCpPoints = 60;      // 4 x 60 in the length byte
constexpr uint32_t kMaxCharStringBytes = 251;    // + 4 in the length byte
constexpr uint32_t kThinningThreshold = 1500;

// ---- Output ---------------------------------------------------------------

// Writes bytes to the output: STATUS_WRITE when they are not all written.
FilterStatus WriteOut(std::span<const uint8_t> bytes);
// A structured field: big-endian length, 0xD3, the type, flags and sequence
// number 0, then data.
FilterStatus WriteField(uint16_t type, std::span<const uint8_t> data);
// A field whose data is one 8-character name.
FilterStatus WriteNamedField(uint16_t type, const std::string& name);
// Writes a GOCA order group into the graphics data and counts it.
FilterStatus WriteOrders(std::span<const uint8_t> bytes);
// Closes the graphics data field (and its segment) being filled and opens the
// next when `bytes` more would take it past kGraphDataLimit.
FilterStatus MakeRoomFor(uint32_t bytes);
FilterStatus StartNextGraphicsData();
FilterStatus StartNextSegment();

// ---- Document -------------------------------------------------------------

// The window's units: unit base 10 inches (0) with the units per 10 inches,
// or, for a resolution whose count per 10 inches passes a signed 16-bit
// field, unit base 10 centimetres (1), held at 32767 per 10 cm.
struct WindowUnits {
    uint8_t base = 0;
    uint16_t perBase = 0;
};
WindowUnits WindowUnitsFor(uint16_t unitsPerInch);

FilterStatus WriteDocumentProlog();
FilterStatus WriteGraphicsProlog();
FilterStatus FinishMetDocument();
// Resets the document state and writes the whole document.
FilterStatus WriteMetDocument(PagedFile* out, DrawObject* first);

// The save stage (KVRSAVEMET): writes the model to the file named by name and
// releases the model on every path. A null model is STATUS_NO_MEMORY.
FilterStatus SaveMet(const char* name, DrawModel* model, FilterOptions* options);

// The colour table index of a COLORREF (red in the low byte): an equal entry,
// else a new one, else, once all 256 are used, the nearest entry.
uint8_t FindColorIndex(uint32_t color);

// ---- Orders ---------------------------------------------------------------

FilterStatus WriteGraphicsOrders(DrawObject* first);
// The empty area a drawing with objects opens with, so that LibreOffice draws
// its first black lines (see met_orders.cpp).
FilterStatus WriteLineColorReset();
FilterStatus WriteSetIndexedColor(uint32_t color);
// A coordinate truncated toward zero into 16 bits (held at the ends of the
// range, NaN as 0).
int16_t Coord16(float value);
// Widens the drawing extent (x1, y1 the smallest values) to hold a point
// written, in output coordinates.
void MergeExtentPoint(float x, float y);

using MetKindHandler = FilterStatus (*)(DrawObject* object);
struct MetKindEntry {
    const char* name;
    uint8_t kind;
    MetKindHandler handler;
};
constexpr uint8_t kMetKindRows = 29;  // kinds 0 to 28; later kinds write nothing
extern const MetKindEntry MetKindTable[kMetKindRows];

// ---- Images and labels ----------------------------------------------------

// The image object of every Bitmap and Vbm of the list, members included.
FilterStatus WriteImageObjects(DrawObject* first);
FilterStatus WriteImageObject(DrawObject* object, uint32_t identifier);
FilterStatus WriteBitbltOrder(DrawObject* object);
// The 8-character names of an image identifier.
std::string ImageName(uint32_t identifier);
std::string ColorTableName(uint32_t identifier);

FilterStatus WriteLabelOrders(DrawObject* object);
// The two operands of SetCharAngle for a rotation in tenths of a degree.
struct CharAngle {
    int16_t x = 0;
    int16_t y = 0;
};
CharAngle CharAngleFor(int16_t rotation);

}  // namespace kvr::met_export
