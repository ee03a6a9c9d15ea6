// KVRLOADWPV: a WPG file to a Windows metafile.
#pragma once

#include "kvrfilter.h"

namespace kvr::wpg {

// The switches, the files, recognition (350 for a file that is not WPG or
// draws nothing), 1200 units per inch in the options when they carry a
// progress callback, the record conversion, the close; on success a last
// progress report with progressEnd when it is above the last one.
FilterStatus LoadWpv(const char* input, const char* output, FilterOptions* options);

}  // namespace kvr::wpg
