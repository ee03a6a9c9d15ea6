// The metafile reader into the float drawing model through the OS/2
// metafile export: whole conversions by KVROMET's entry, every document
// written read back by the OS/2 metafile walker.
#include "harness.h"
#include "met_walker.h"

namespace {

std::string WalkOutput(const std::string& output) { return kvr::met_export::testing::WalkMet(output).error; }

}  // namespace

KVR_FUZZ_CHECKED_CONVERSION(KVREXPORTFILTER, ".wmf", ".met", WalkOutput)
