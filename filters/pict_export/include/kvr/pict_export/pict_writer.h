// The PICT export's writer stage: a ShapeObject list written as a Macintosh
// PICT version 2 picture. The optional 512-byte header, the fixed region
// (picture header, Version, the extended HeaderOp, DefHilite and a Clip of
// the frame) written first with placeholders, the walk of shapes2's walker
// over kPictKindTable, the end opcode, then the fixed region again with
// picSize and the metafile's frame: picFrame in 72-dpi points from the
// metafile's units per inch, the coordinates at that resolution (hRes and
// vRes), so that every reader draws the picture at its physical size.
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

// What the reader found that sizes the picture: the metafile's frame and
// its units per inch.
struct PictSource {
    Box16 frame{0, 0, 0x7FFF, 0x7FFF};  // left, top, right, bottom in model units
    uint16_t unitsPerInch = 96;         // of the frame's coordinates
};

struct PictScales {
    float x = 1.0f;
    float y = 1.0f;
};

// The model units per PICT unit: 1, so that the picture keeps the
// drawing's precision, or the least whole factor that brings the frame's
// width and height and the resolution (hRes, a Fixed) within 16 bits.
PictScales ComputePictScales(const PictSource& source);

// Writes the list to output, opened for writing; the list stays the
// caller's (FreeModelObjects), the writers use up what they write. options
// may be null. The first nonzero status of a write (13), a writer, or the
// progress callback.
FilterStatus WritePictFile(PagedFile* output, ShapeObject* first, const PictSource& source,
                           const FilterOptions* options);

// The two halves of the fixed region. The trailer writes the frame, in
// 72-dpi points (picFrame) and in PICT units (srcRect and the clip), with
// the pens' reach past its right and bottom.
FilterStatus WritePictHeader();
FilterStatus WritePictTrailer(const PictSource& source);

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
