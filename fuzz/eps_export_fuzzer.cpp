// The second-version metafile reader through the EPS export: whole
// conversions by KVROEPS's entry.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVREXPORTFILTER, ".wmf", ".eps")
