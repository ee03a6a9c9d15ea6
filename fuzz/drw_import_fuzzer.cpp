// The DRW import: whole conversions by KVRIDRW's entry, the DRW reader with
// its temporary bitmap files, the symbol walk and the metafile it writes
// together; every metafile a conversion completes must list without a
// structural problem.
#include "harness.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"

namespace {

std::string ListOutput(const std::string& output) {
    const kvr::testing::WmfListing listing = kvr::testing::ListWmf(kvr::testing::ReadFileBytes(output));
    if (!listing.problems.empty()) return listing.problems.front();
    return listing.HasEof() ? std::string() : std::string("no end record");
}

}  // namespace

KVR_FUZZ_CHECKED_CONVERSION(KVRIMPORTFILTER, ".drw", ".wmf", ListOutput)
