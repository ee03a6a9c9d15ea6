// The conversion of the WPG export, KVROWPV's save entry.
#pragma once

#include <memory>

#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::wpg_export {

// Reads the metafile named by input into first under the WPG export's
// reader policy, with y up as the target of the transforms.
FilterStatus ReadWpgInput(const char* input, std::unique_ptr<shapes2::ShapeObject>& first, FilterOptions* options);

// The whole conversion: 10 or 14 for unusable names, the reader's status,
// 14 when the output cannot be created, the writer's status; a failed
// conversion's output is removed by the entry's guard.
FilterStatus SaveWpv(const char* input, const char* output, FilterOptions* options);

}  // namespace kvr::wpg_export
