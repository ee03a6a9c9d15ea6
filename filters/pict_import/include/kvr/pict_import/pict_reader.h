// The PICT reader's state and its input: what the opcode handlers share
// while a picture is read into a ShapeObject list, and the big-endian reads
// and bounded skips they take their data with.
//
// Handlers take no arguments: they read their data from gInputStream and
// keep their context in gPict, which ResetPictReaderState sets at the start
// of every read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/progress.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::pict_import {

using shapes2::ShapeObject;

// Pattern classes of the pen and fill patterns.
constexpr uint8_t PATTERN_WHITE = 0x00;
constexpr uint8_t PATTERN_BLACK = 0x40;
constexpr uint8_t PATTERN_BITS = 0x10;

struct PictReaderState {
    // -- opcode loop
    uint8_t opcodeWidth = 1;  // 1 until Version switches to 2
    uint16_t currentOpcode = 0;
    bool lineChain = false;     // consecutive line opcodes extend one polyline
    uint32_t fileLength = 0;    // of the input, taken when the loop starts
    bool pictureEnded = false;  // a skip ran past the end of the file: the picture ends there

    // -- drawing state
    int16_t penSizeH = 1, penSizeV = 1;
    uint16_t penMode = 0;
    uint8_t lastRop2 = 0;  // of the last SetROP2 object PnMode made; 0 none
    bool penHidden = false;
    uint8_t penPatternClass = PATTERN_BLACK;
    std::array<uint8_t, 8> penPattern{};
    uint8_t fillPatternClass = PATTERN_BLACK;
    std::array<uint8_t, 8> fillPattern{};
    uint32_t foreColour = 0x00000000;
    uint32_t backColour = 0x00FFFFFF;
    uint32_t hiliteColour = 0;
    bool hiliteMode = false;
    int16_t originH = 0, originV = 0;  // the sum of the Origin offsets
    int16_t ovalWidth = 0, ovalHeight = 0;

    // -- shape memory
    Box16 lastRect;  // left, top, right, bottom as read
    Box16 lastArcRect;
    int16_t startAngle = 0, arcAngle = 0;
    int16_t penLocH = 0, penLocV = 0;
    // The objects a same-shape frame or fill merges into; null: none.
    ShapeObject* lastRectObject = nullptr;
    ShapeObject* lastRRectObject = nullptr;
    ShapeObject* lastOvalObject = nullptr;

    // -- text
    uint16_t textFont = 0;
    std::optional<std::string> faceName;        // of textFont; none when its number names no font
    std::map<uint16_t, std::string> fontTable;  // the fonts the picture names
    uint8_t textFace = 0;                       // QuickDraw style bits
    uint16_t textMode = 0;                      // transfer mode
    uint16_t textSize = 0;
    uint16_t textWidth = 0;                    // never set: labels take the face's own width
    int16_t textLocH = 0, textLocV = 0;        // the baseline point of the text opcodes
    int16_t textAngle = 0;                     // degrees counter-clockwise, from the comments
    int16_t textCentreH = 0, textCentreV = 0;  // the rotation's centre from the text point
    bool skipRotatedText = false;              // the string comes again unrotated: the rotated one is dropped
    bool textDrawn = false;

    // -- comments that switch drawing off
    bool suppressRotated = false;  // between the rotate-begin and rotate-end comments
    bool suppress217 = false;      // between the two comments of kind 217

    // -- bit and pixel maps: the palette the maps of the picture leave
    std::array<uint32_t, 256> palette{};  // RGBQUAD values, blue in the low byte

    // -- the picture
    Box16 picFrame;  // left, top, right, bottom
    // The coordinates' dots per inch: 72, or the hRes of an extended
    // version 2 header; the metafile's placeable header states it.
    uint16_t unitsPerInch = 72;
    shapes2::ShapeList objects;
};

extern PictReaderState gPict;
// Kept from one conversion to the next, like every progress memory.
extern ProgressStep gOpcodeProgress;

void ResetPictReaderState();

// Appends a zeroed object of the kind and makes it the current one.
ShapeObject& NewPictObject(uint8_t kind);

// ---- Input (gInputStream)

// Each read returns false when the file ends before the field does.
bool ReadBytes(void* destination, uint32_t count);
bool ReadU8(uint8_t& value);
bool ReadU16(uint16_t& value);
bool ReadS16(int16_t& value);
bool ReadU32(uint32_t& value);
// A Rect (top, left, bottom, right in the file) as left, top, right, bottom.
bool ReadRect(Box16& box);
// A Point (v then h).
bool ReadPoint(int16_t& v, int16_t& h);

uint32_t InputPosition();
// Bytes of the file after the current position.
uint32_t BytesLeft();
// Passes count bytes over. When fewer are left the picture ends at the end
// of the file, as a picture without its end opcode does; nothing is ever
// sought beyond the end. Returns 0.
FilterStatus SkipBytes(uint32_t count);

// A length of version 2 data rounded up to an even number; version 1 keeps it.
uint32_t PaddedLength(uint32_t length);
bool IsVersion2();

}  // namespace kvr::pict_import
