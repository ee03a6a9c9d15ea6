// The state of one EPS export: the output, the drawing's box and the
// divisor that fit it into the page, and the PostScript state last written.
#pragma once

#include <cstdint>

#include "kvr/drawmodel/groups.h"
#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr::eps_export {

// The page position, in points, of the drawing's lower left corner.
constexpr int32_t EPS_OFFSET_X = 20;
constexpr int32_t EPS_OFFSET_Y = 40;

// A polygon figure being built from several objects (the polygons of one
// PolyPolygon record between its group markers): one path of subpaths,
// painted once with the values of its last polygon.
struct OpenFigure {
    bool open = false;   // between a group start and its end
    bool drawn = false;  // a polygon has begun the path
    uint8_t penStyle = 0;
    uint8_t fillStyle = 0;
    uint32_t penColor = 0;
    uint32_t fillColor = 0;
};

struct EpsWriterState {
    PagedFile* output = nullptr;
    // The first failure of any write: once set nothing more is written and
    // every primitive returns it.
    FilterStatus status = STATUS_OK;
    // The drawing's box in model units, smallest values first.
    MirrorBox drawingBounds;
    // Every model length is divided by it; at least 1.
    int32_t scaleDivisor = 1;
    // The pen style of the dash pattern last written; the setup lines make
    // the solid pattern current.
    uint8_t lastDashStyle = 0;
    // Where the placeholder bounding-box line starts.
    int64_t boundingBoxPos = 0;
    // A clip rectangle is in force, set inside a "gs" that the next clip
    // or the end of the drawing restores; the dash pattern current at that
    // "gs" comes back with it.
    bool clipOpen = false;
    uint8_t clipDashStyle = 0;
    // Polygons between group markers fill by the even-odd rule, as the
    // metafile's alternate fill mode does.
    OpenFigure figure;
};

extern EpsWriterState gEps;

// A fresh state for a file written to output.
void ResetEpsWriter(PagedFile* output);

}  // namespace kvr::eps_export
