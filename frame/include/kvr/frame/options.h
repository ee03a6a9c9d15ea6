// The options record of the current conversion and the switch-text parser.
#pragma once

#include "kvrfilter.h"

namespace kvr {

// The options of the conversion in progress; stored by the load export and
// by the writer on entry. May be NULL: every option then has its default.
extern FilterOptions* gOptions;

// Applies options->switches to the record: -P/-W set OPT_PLACEABLE_HEADER,
// -V gives an unset progress range the range 0..100. Always returns 0.
FilterStatus ParseFilterSwitches(FilterOptions* options);

}  // namespace kvr
