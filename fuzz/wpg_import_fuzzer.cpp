// The WPG import: whole conversions by KVRIWPV's entry, the WPG codec's
// record walk, the record conversion and the third-version metafile writer
// together.
#include "harness.h"

KVR_FUZZ_CONVERSION(KVRIMPORTFILTER, ".wpg", ".wmf")
