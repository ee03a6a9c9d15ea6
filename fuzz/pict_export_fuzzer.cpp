// The second-version metafile reader through the PICT export: whole
// conversions by KVROPICT's entry.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVREXPORTFILTER, ".wmf", ".pct")
