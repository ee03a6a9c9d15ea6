// Recognition of WPG files: the signature and file type 22 in the header,
// then a walk of the record headers from offset 24 until a drawing record
// (types 5 to 13, or 20) shows the file draws something. Only the headers
// are read, through the same record walk as the conversion.
#pragma once

#include <cstdint>

#include "kvr/frame/paged_file.h"

namespace kvr::wpg {

// 1 or 0; the position is left anywhere.
int16_t IsWpgFile(PagedFile* stream);
// What a conversion takes: a recognised file, or one with the header whose
// records run whole to an End record without drawing anything, which
// converts to an empty picture (recognition does not claim it, so that
// another format's filter may). The position is left anywhere.
bool IsConvertibleWpg(PagedFile* stream);
// KVRISMYFILE: 0 for a file that cannot be opened or holds fewer than 20 bytes.
int16_t IsWpgFileName(const char* name);

}  // namespace kvr::wpg
