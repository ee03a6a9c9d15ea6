// The frame of every EPS file the export writes: the header comments, the
// prolog with its procedure set (dictionary ZorvaneDict) and encoding
// vector, the setup lines, and the trailer, after which the placeholder
// bounding box is overwritten with the drawing's page box.
#pragma once

#include <string_view>

#include "kvrfilter.h"

namespace kvr::eps_export {

// The rest of the header comments from the placeholder box on, and the
// procedure set; the encoding vector and the setup lines. Constant texts,
// written byte for byte.
extern const std::string_view kEpsBlock1;
extern const std::string_view kEpsBlock2;

// The three comment lines, then the two blocks; gEps.boundingBoxPos is
// taken at the placeholder. The title is the output name without its CR and
// LF bytes; a name descriptor (first byte 0) or no name gives an empty one.
FilterStatus WriteEpsHeader(const char* outputName);
// "end", "%%Trailer" and "%%EOF", then the box line over the placeholder
// and two percent signs behind it: 11 when the output cannot be positioned
// there.
FilterStatus WriteEpsTrailer();

}  // namespace kvr::eps_export
