// The Windows metafile reader through the Micrografx export: whole
// conversions by KVROMGX's entry, metafile in, drawing out.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVREXPORTFILTER, ".wmf", ".drw")
