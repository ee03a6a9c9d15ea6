// The TIFF or metafile preview of a DOS EPS file, copied out unchanged.
#pragma once

#include "kvrfilter.h"

namespace kvr::eps {

// Copies the TIFF preview of the input (else its metafile preview) to the
// output, both streams open, and writes "TIF" or "WMF" into the options'
// resultFormat: 0; 321 when the input has neither or is no DOS EPS file;
// 7, 8 or 13 when a seek, read or write fails (a preview that runs past the
// end of the input is a failed read); 64 without a transfer buffer.
FilterStatus ExtractEpsPreview(FilterOptions* options);

}  // namespace kvr::eps
