// Reads a PICT version 2 picture opcode by opcode and checks its structure,
// for the tests of every filter that writes PICT: the optional 512-byte
// header, picSize against the picture's length, the frame repeated in
// HeaderOp and the first Clip, every opcode on an even offset with data of
// the length its layout gives (pads included), polygon and region sizes,
// text counts, pixel maps whose packed rows unpack to whole rows, and the
// end opcode as the last word of the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvr::testing {

struct PictOpcodeRecord {
    uint16_t opcode = 0;
    size_t offset = 0;          // of the opcode word, from the file's start
    std::vector<uint8_t> data;  // what follows the opcode word, pads included

    // Big-endian words and bytes of the data.
    uint16_t Word(size_t at) const;
    int16_t Signed(size_t at) const { return static_cast<int16_t>(Word(at)); }
};

// A pixel map opcode decoded (BitsRect, PackBitsRect, DirectBitsRect).
struct PictPixMap {
    uint16_t rowBytes = 0;   // without the pixel map flag
    int16_t bounds[4] = {};  // top, left, bottom, right
    uint16_t packType = 0, pixelSize = 0, cmpCount = 0;
    std::vector<uint16_t> colors;  // red, green, blue per colour table entry
    int16_t source[4] = {}, destination[4] = {};
    uint16_t mode = 0;
    std::vector<std::vector<uint8_t>> rows;  // unpacked, top row first
};

struct PictWalk {
    bool ok = false;
    std::string error;  // where and why the structure is broken
    bool macHeader = false;
    uint16_t picSize = 0;
    int16_t frame[4] = {};                  // picFrame: top, left, bottom, right
    // HeaderOp: version -1 (bounds equal to picFrame) or the extended -2,
    // whose coordinates are at hRes x vRes dots per inch within srcRect.
    int16_t headerVersion = -1;
    double hRes = 72.0, vRes = 72.0;
    int16_t srcRect[4] = {};  // top, left, bottom, right; picFrame for version -1
    std::vector<PictOpcodeRecord> records;  // from the first opcode after HeaderOp, the end opcode included
    std::vector<PictPixMap> pixMaps;        // in order of their opcodes

    std::vector<uint16_t> Opcodes() const;
    // The records with this opcode.
    std::vector<const PictOpcodeRecord*> All(uint16_t opcode) const;
};

// macHeader: whether the picture should start after the 512-byte header.
PictWalk WalkPict(const std::vector<uint8_t>& file, bool macHeader = true);

}  // namespace kvr::testing
