// The metafile reader under the WPG export's policy, through KVROWPV's
// entry: whole conversions, every file written read back by the WPG walker.
#include "harness.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wpg_walker.h"

namespace {

std::string WalkOutput(const std::string& output) {
    const kvr::testing::WpgWalk walk = kvr::testing::WalkWpg(kvr::testing::ReadFileBytes(output));
    return walk.ok ? std::string() : walk.error;
}

}  // namespace

KVR_FUZZ_CHECKED_CONVERSION(KVREXPORTFILTER, ".wmf", ".wpg", WalkOutput)
