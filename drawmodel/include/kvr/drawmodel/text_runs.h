// The text-run block of a Text object and the record streams of its runs,
// read for every writer of Text objects: the block header, the run records
// and the stream records, every field checked against the bytes there, and
// where the strings of a run go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvrfilter.h"

namespace kvr {

struct TextRunHeader {
    int16_t angle = 0;  // escapement and orientation of run fonts
    uint8_t face = 0;   // initial face number; 0 = the default face
    uint8_t style = 0;  // initial Label style bits
    int16_t width = 0;  // initial character width; the step between strings of rotated text
    int16_t height = 0;
    uint16_t runCount = 0;
};

struct TextRunRecord {
    int16_t x = 0;  // offset of the run's strings
    int16_t y = 0;
    uint16_t stream = 0;  // n names the runs' stream n - 1; 0 none
};

// STATUS_NO_MEMORY for a block too short for its header (a block that
// cannot be had), STATUS_BAD_FORMAT when its run records do not fit.
FilterStatus ReadTextRunHeader(const std::vector<uint8_t>& block, TextRunHeader& header);
// Run record index of a block ReadTextRunHeader accepted.
TextRunRecord ReadTextRunRecord(const std::vector<uint8_t>& block, uint16_t index);

// What a writer does with the records of a run's stream.
class RunVisitor {
public:
    virtual ~RunVisitor() = default;
    virtual FilterStatus Font(uint8_t face, uint8_t style, int16_t width, int16_t height) = 0;
    virtual void Color(uint32_t colorRef) = 0;
    // The kth string of the run (k from 0), at (dx, dy) from the run's offset.
    virtual FilterStatus String(int k, int16_t dx, int16_t dy, const uint8_t* text, uint16_t count) = 0;
};

// Reads the stream up to its end record or its last byte; a record cut
// short gives STATUS_BAD_FORMAT; unknown records are skipped by their length.
FilterStatus ReadRunStream(const std::vector<uint8_t>& stream, RunVisitor& visitor);

// Moves the kth string's point (x, y) by the rotation's quadrant: over the
// box's height and width and along by k steps.
void PlaceRunString(int16_t rotation, int16_t boxWidth, int16_t boxHeight, int16_t step, int k, int16_t& x, int16_t& y);

}  // namespace kvr
