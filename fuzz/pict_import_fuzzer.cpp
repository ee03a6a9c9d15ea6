// The PICT import: whole conversions by KVRIPICT's entry, the opcode reader
// and the import's build of the second-version metafile writer together.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVRIMPORTFILTER, ".pct", ".wmf")
