// The options record of the current conversion and the switch-text parser.
#pragma once

#include "kvrfilter.h"

namespace kvr {

// The options of the conversion in progress; stored by the load export and
// by the writer on entry. May be NULL: every option then has its default.
extern FilterOptions* gOptions;

// Applies options->switches to the record: -P sets OPT_PLACEABLE_HEADER, -W
// sets noHeaderFlag (OPT_PLACEABLE_HEADER too in most filters; the filters
// whose writers take the header unless refused give OPT_NO_PLACEABLE_HEADER),
// -V gives an unset progress range the range 0..100. Always returns 0.
FilterStatus ParseFilterSwitches(FilterOptions* options, uint32_t noHeaderFlag = OPT_PLACEABLE_HEADER);

}  // namespace kvr
