// One conversion of a Micrografx drawing into a Windows metafile: the
// prolog, the drawing read into a symbol tree (the first half of the
// progress range), its background colours, the walk that writes the
// symbols (the second half), the finish. A conversion that fails leaves no
// output file and no temporary bitmap file behind.
#pragma once

#include <cstdint>

#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr::drw_import {

// 1 when the stream's first bytes are a drawing's signature.
int16_t IsDrwFile(PagedFile* stream);
int16_t IsDrwFileName(const char* name);

FilterStatus LoadDrw(const char* input, const char* output, FilterOptions* options);

}  // namespace kvr::drw_import
