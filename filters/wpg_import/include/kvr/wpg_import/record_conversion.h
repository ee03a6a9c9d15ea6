// The conversion of a WPG file's records: attribute records change the
// state (attributes.h, palette.h), each drawing record becomes one
// ShapeObject that goes at once to the third-version writer and is freed.
// Only the union of the object boxes (writer3::gDrawingBounds, the frame
// of the picture) is carried from one object to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::wpg {

// The state every conversion starts from: attributes 0 (hollow fill, solid
// black pen), the default palette, no object in the bounds, no progress
// reported yet.
void ResetConversionState();

// The object of one record (null for attribute records, records that draw
// nothing and types the import does not read). 36 for a record shorter
// than its fields, 19 for a colour map short of its count.
FilterStatus ConvertRecord(uint8_t type, std::span<const uint8_t> data, std::unique_ptr<shapes2::ShapeObject>& object);

// Widens the drawing's bounds by an object's box (the first object's box
// sets them).
void WidenDrawingBounds(const shapes2::ShapeObject& object);

// The whole conversion: the input is at its start (recognised), the output
// open for writing; options may be null. The writer's prolog, every record
// up to the End record, the finishing step. 8 for a file that ends without
// an End record (or inside a record), 36 for a record over 32,000 bytes or
// past the end of the file, the status of a record, of the writer or of the
// progress callback.
FilterStatus ConvertWpgRecords(PagedFile* input, PagedFile* output, FilterOptions* options);

// The last progress value reported in this conversion; 0 at its start.
extern uint16_t gLastWpgProgress;

}  // namespace kvr::wpg
