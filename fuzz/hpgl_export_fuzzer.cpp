// The second-version metafile reader under the HP-GL export's policy and the
// plot-file writer: whole conversions by KVROHGL's entry.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVREXPORTFILTER, ".wmf", ".hpgl")
