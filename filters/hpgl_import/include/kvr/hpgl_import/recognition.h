// Recognising an HP-GL plot file by the first known mnemonic of its first
// kilobyte.
#pragma once

#include <cstdint>

#include "kvr/frame/paged_file.h"

namespace kvr::hpgl {

// 1 when the stream (read from its start) is HP-GL, else 0.
int16_t SniffHpgl(PagedFile* stream);
// 1 when the named file is HP-GL: at least 20 bytes and SniffHpgl.
int16_t IsHpglFile(const char* name);

}  // namespace kvr::hpgl
