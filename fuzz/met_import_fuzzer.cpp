// The OS/2 metafile import: whole conversions by KVRIMET's entry, the loader
// and the metafile writer together.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVRIMPORTFILTER, ".met", ".wmf")
