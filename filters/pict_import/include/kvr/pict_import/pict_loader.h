// KVRLOADPICT: a PICT file read into a ShapeObject list and written as a
// Windows metafile, each stage in its half of the progress range.
#pragma once

#include "kvrfilter.h"

namespace kvr::pict_import {

FilterStatus LoadPict(const char* input, const char* output, FilterOptions* options);

// The read stage on gInputStream, from the start of the file: the picture
// header and the opcodes into gPict.objects. noMacHeader: the picture starts
// at pictureStart, where recognition found it.
FilterStatus ReadPict(bool noMacHeader, uint32_t pictureStart);

}  // namespace kvr::pict_import
