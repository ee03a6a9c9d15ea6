// What a record does, as far as the record loop must know: a drawing record
// only adds to the picture, so one whose counts do not fit inside it can be
// left out and reading go on, as other readers do; a record that creates an
// object or changes the drawing state cannot be left out without changing
// everything drawn after it, so it fails the load.
#pragma once

#include <cstdint>

namespace kvr {

enum class RecordKind : uint8_t { STATE, DRAWING };

// The records that carry counts of what they draw: text, point lists and
// bitmaps. Every other record counts as STATE.
RecordKind StandardRecordKind(uint16_t function);

}  // namespace kvr
