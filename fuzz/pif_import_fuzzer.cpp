// The PIF import: whole conversions by KVRIPIF's entry, the order-stream
// reader and the metafile writer together.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVRIMPORTFILTER, ".pif", ".wmf")
