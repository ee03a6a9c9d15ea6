// Names and plain-language meanings of the status codes, for hosts and tests.
#pragma once

#include "kvrfilter.h"

namespace kvr {

// "STATUS_BAD_FORMAT" for 350; "STATUS_UNKNOWN" for a code outside the table
// (a progress callback's own abort value, say).
const char* StatusName(FilterStatus status);

// What went wrong, in words: "not a file of this format" for 350.
const char* StatusMessage(FilterStatus status);

}  // namespace kvr
