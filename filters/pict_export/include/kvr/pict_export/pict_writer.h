// The PICT export's writer stage: a ShapeObject list written as a Macintosh
// PICT version 2 picture. The optional 512-byte header, the fixed region
// (picture header, Version, HeaderOp, DefHilite and a Clip of the frame)
// written first with placeholders, the walk of shapes2's walker over
// kPictKindTable, the end opcode, then the fixed region again with picSize
// and the frame gathered by the walk.
#pragma once

#include <array>
#include <cstdint>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::pict_export {

using shapes2::ShapeObject;

// What the reader found that decides the fit of the drawing into the picture.
struct PictSource {
    bool placeable = false;  // the metafile began with a placeable header
    Box16 placeableBox;      // left, top, right, bottom of that header
    Box16 windowBox;         // the first window: origin, origin + extent
};

struct PictScales {
    float x = 1.0f;
    float y = 1.0f;
};

// The model units per PICT unit. With a placeable header: the window's
// width over the placeable box's width (1.0 for a zero width or a zero
// result), the heights likewise. Without: whole factors that fit the window
// into 720 x 504 points, the larger one for both axes.
PictScales ComputePictScales(const PictSource& source);

// The frame box a drawing that draws nothing keeps.
constexpr Box16 kInitialFrameBox{0, 0, 32766, 32766};

// Writes the list to output, opened for writing; the list stays the
// caller's (FreeModelObjects), the writers use up what they write. options
// may be null. The first nonzero status of a write (13), a writer, or the
// progress callback.
FilterStatus WritePictFile(PagedFile* output, ShapeObject* first, const PictSource& source,
                           const FilterOptions* options);

// The two halves of the fixed region.
FilterStatus WritePictHeader();
FilterStatus WritePictTrailer(const Box16& frameBox);

// The frame box in model units reflected as the transforms reflect drawn
// coordinates (shapes2's gMirrorBox, gPageOrientation, gTargetOrientation).
Box16 MirroredBox(const Box16& box);

// 53 rows indexed by kind.
extern const std::array<shapes2::KindEntry, KIND_COUNT> kPictKindTable;
extern const shapes2::WalkVariant kPictWalk;

}  // namespace kvr::pict_export

namespace kvr::pict_export {

// The whole conversion of KVRSAVEPICT: checks both names (10 for a missing
// or unusable input name, 14 for an output name), reads the metafile with
// the first half of the progress range, creates the output, writes the
// picture with the second half, releases the list and closes the files (13
// when the output does not reach its file whole); a final progress call
// after success. The output created by name is removed when the
// conversion fails (GuardExport at the entry).
FilterStatus SavePict(const char* input, const char* output, FilterOptions* options);

}  // namespace kvr::pict_export
