// The EPS import's conversion: the PostScript interpreted into the drawing
// model and written as a metafile, or the preview copied out.
#pragma once

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr::eps {

// KVRLOADEPS: with OPT_PREVIEW the preview, else the interpreted drawing.
FilterStatus LoadEps(const char* input, const char* output, FilterOptions* options);

// Interprets the input into a new model (one page, the objects made and the
// page box around them): the run's status. The model is set on every path
// and is the caller's to free.
FilterStatus LoadEpsModel(const char* input, DrawModel** model, FilterOptions* options);

}  // namespace kvr::eps
