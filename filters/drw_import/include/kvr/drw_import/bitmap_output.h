// Bitmap and Vbm symbols (kinds 22, 26): the temporary bitmap file the
// reader filled, written as StretchDIBits with its palette records by the
// shared bitmap sequence, at the symbol's untransformed box; the file is
// removed once written, whatever the result.
#pragma once

#include "kvr/drw/reader.h"
#include "kvrfilter.h"

namespace kvr::drw_import {

FilterStatus WriteBitmapSymbol(drw::DrwSymbol& symbol);

}  // namespace kvr::drw_import
