// The second-version metafile reader under the EPS export's policy.
#include "harness.h"
#include "shape_reader_load.h"

KVR_FUZZ_READER(kvr::fuzz::LoadShapesAndFree<kvr::shapes2::kEpsReaderPolicy>, ".wmf")
