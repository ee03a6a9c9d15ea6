// The metafile reader through the Ami Pro drawing export: whole conversions
// by KVROSDW's entry, every file written read back by the SDW walker.
#include "harness.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/sdw_walker.h"

namespace {

std::string WalkOutput(const std::string& output) {
    const kvr::testing::SdwWalk walk = kvr::testing::WalkSdw(kvr::testing::ReadFileBytes(output));
    return walk.ok ? std::string() : walk.error;
}

}  // namespace

KVR_FUZZ_CHECKED_CONVERSION(KVREXPORTFILTER, ".wmf", ".sdw", WalkOutput)
