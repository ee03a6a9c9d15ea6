// The EPS export's conversion: a Windows metafile read into a ShapeObject
// list and written as an Encapsulated PostScript file, optionally in the
// DOS EPS form with a TIFF preview.
//
// The drawing is fitted into the page by one whole divisor of every model
// length (never below 1, so a drawing is never enlarged) and placed with its
// lower left corner at (20, 40) points, y growing upward.
#pragma once

#include <cstdint>
#include <memory>

#include "kvr/drawmodel/groups.h"
#include "kvr/frame/paged_file.h"
#include "kvr/metafile/window_mapping.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::eps_export {

using shapes2::ShapeObject;

// The drawing's box from the reader's extents, smallest values first.
MirrorBox DrawingBoundsOf(const FrameBox& extents);
// (w + 580) / 600 for a width over 600, the same from the height over 800
// by (h + 760) / 800 when larger; 1 otherwise. In 32 bits, so that extents
// over 32767 units fit the page too.
int32_t ComputeScaleDivisor(const MirrorBox& bounds);

// Writes the list to output as an EPS file for the extents the reader left
// (shapes2::gFrame) and its orientation. options may be null; the list stays
// the caller's. The first nonzero status of a write (13), a seek (11, 15), a
// shape, the preview or the progress callback.
FilterStatus WriteEpsFile(PagedFile* output, ShapeObject* first, const char* outputName, const FilterOptions* options);

// The whole conversion of KVRSAVEEPS: reads the metafile over the first
// half of the progress range, creates the output and writes it over the
// second, releases the list; a final progress call after success. A
// conversion that fails leaves no output it created by name (GuardExport).
FilterStatus SaveEps(const char* input, const char* output, FilterOptions* options);

}  // namespace kvr::eps_export
