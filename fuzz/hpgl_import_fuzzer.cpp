// The HP-GL import: whole conversions by KVRIHGL's entry, the command reader
// and the second-version metafile writer together.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVRIMPORTFILTER, ".plt", ".wmf")
