// The WPG writer: a ShapeObject list, as the export's reader built it,
// written as a WPG level-1 file. Each kind has its emitter in
// gWpgKindTable; shapes WPG cannot state (ellipses, rectangles, rounded
// rectangles, rotated arcs, curves) become polygons or polylines by the
// third-version geometry, axis-aligned arcs, pies and chords Ellipse
// records. Bitmaps, comments and the group markers write nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::wpg_export {

using shapes2::ShapeObject;

// Writes the list to output with the progress of options (may be null);
// gObjectTotal holds the count the progress is taken against. The first
// failing status; then the file is incomplete and the caller removes it.
FilterStatus WriteWpgFile(PagedFile* output, ShapeObject* first, const FilterOptions* options);

// Rows for the kinds 0-28.
extern const std::array<shapes2::KindEntry, 29> gWpgKindTable;

// Whole degrees 0-359 of a vector, y up.
int16_t VectorAngleDegrees(int32_t dx, int32_t dy);

// The start and end angles an arc-kind object is written with, from its
// transformed points about the middle of its arcRect: as they are, and
// exchanged for a Clockwise_arc, whatever the source's orientation.
struct WpgArcAngles {
    int16_t start = 0;
    int16_t end = 0;
};
WpgArcAngles ArcAnglesToWrite(const ShapeObject& arc);

// The outline of a rounded rectangle: four Bézier corners of corner size
// `rounding` (the diameter of the corner's ellipse, at most the rectangle's
// width and height) from the corners' box.
std::vector<Point16> RoundedRectanglePoints(const Box16& corners, uint16_t rounding);

// The WPG font code of a face: Helvetica or Times when the face begins with
// "helvetica" or "time" (any case), Courier otherwise.
uint16_t WpgFontCode(const char* face);

}  // namespace kvr::wpg_export
