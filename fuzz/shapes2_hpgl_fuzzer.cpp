// The second-version metafile reader under the HP-GL export's policy.
#include "harness.h"
#include "shape_reader_load.h"

KVR_FUZZ_READER(kvr::fuzz::LoadShapesAndFree<kvr::shapes2::kHpglReaderPolicy>, ".wmf")
