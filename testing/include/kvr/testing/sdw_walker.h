// Reads an Ami Pro drawing (SDW) file back record by record and checks its
// structure, for the tests of every filter that writes one (no program on
// this machine reads the format): the header, every record walked by its
// length word, each type's length against what its count of points,
// characters or bytes gives, the nested drawing after every group record,
// and each level's object count and length field against what was walked.
// The top level must end at the end of the file, its length field holding
// the file's size in its low 16 bits (0 only for a header without records).
//
// The figures come back in file order (a group's members after it, one
// level deeper) with the values the tests compare against their sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/metafile/record_fields.h"

namespace kvr::testing {

struct SdwPen {
    uint8_t width = 0;
    uint8_t lineEnds = 0;  // open figures only
    uint8_t style = 0;
    uint8_t color[4] = {};  // red, green, blue, 0
};

struct SdwFill {
    uint8_t color1[4] = {};
    uint8_t color2[4] = {};
    uint16_t code = 0;
    uint8_t pattern[8] = {};
};

struct SdwText {
    int16_t x = 0, y = 0, width = 0, height = 0;
    std::string face;  // up to the first zero of the 32-byte field
    uint8_t family = 0;
    int16_t fontHeight = 0;
    uint8_t color[4] = {};  // blue, green, red, 0
    uint16_t style = 0;
    int16_t escapement = 0;
    int16_t charExtra = 0;
    std::string characters;
};

struct SdwFigure {
    uint8_t type = 0;
    uint16_t length = 0;
    size_t offset = 0;  // of the record head, from the file's start
    int depth = 0;      // 0 at the top level, 1 inside a group, ...
    Box16 box;          // the record head's
    std::vector<Point16> points;  // lines, point lists, rectangle corners and the rounded outline
    bool hasPen = false;
    SdwPen pen;
    bool hasFill = false;
    SdwFill fill;
    Box16 bodyBox;                 // rectangles, metafiles: the box the body repeats
    int16_t cornerWidth = 0;       // rounded rectangles
    int16_t cornerHeight = 0;
    SdwText text;                  // type 13
    uint16_t nestedCount = 0;      // type 14: the nested header's fields
    Box16 nestedBox;
    uint16_t nestedLength = 0;
    int16_t bitmapLength = 0;      // type 18: the word at offset 16
    std::vector<uint8_t> payload;  // type 17: the metafile; type 18: the bitmap file
};

struct SdwWalk {
    bool ok = false;
    std::string error;  // where and why the structure is broken
    uint16_t count = 0;
    Box16 box;
    uint16_t length = 0;
    std::vector<SdwFigure> figures;

    std::vector<uint8_t> Types() const;
    // The figures of the type.
    std::vector<const SdwFigure*> All(uint8_t type) const;
};

SdwWalk WalkSdw(const std::vector<uint8_t>& file);

}  // namespace kvr::testing
