// The frame of a recognition entry (KVRISMYFILE): the named file opened for
// reading as raw bytes, its first 32 bytes read, and the filter's test on
// the open file; a file that cannot be opened, or holds fewer than 20
// bytes, is not of the format. The file is closed whatever the result.
#pragma once

#include <cstdint>

#include "kvr/frame/paged_file.h"

namespace kvr {

int16_t RecognizeFileByName(const char* name, int16_t (*test)(PagedFile* stream));

}  // namespace kvr
