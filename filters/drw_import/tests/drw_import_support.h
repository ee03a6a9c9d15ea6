// Helpers of the DRW import's tests: a drawing converted by the KVRIDRW
// deliverable as a host converts it, what came out, and the records the
// walk wrote.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kvr/testing/drw_builder.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"
#include "kvrfilter.h"

namespace kvr::drwtest {

struct Converted {
    FilterStatus status = 0;
    std::string output;
    bool outputExists = false;
    std::vector<uint8_t> bytes;
    kvr::testing::WmfListing listing;
    // The records after the prolog (which ends with SetROP2 13) and before
    // the slot objects are deleted (RestoreDC, six DeleteObject, end).
    std::vector<kvr::testing::WmfRecord> Drawing() const;
    std::vector<std::string> DrawingNames() const;
};

// Writes the bytes to <scratch>/<name>.drw and converts them to
// <scratch>/<name>.wmf through KVRIMPORTFILTER; options may be null.
Converted ConvertDrw(const kvr::testing::ScratchDir& scratch, const std::string& name,
                     const std::vector<uint8_t>& drw, FilterOptions* options = nullptr);

// A drawing of the builder's header, the given body and the end record.
std::vector<uint8_t> Drawing(const std::function<void(kvr::testing::DrwBuilder&)>& body);

// Options as a host without progress gives them (flags 0).
FilterOptions PlainOptions();

// The structure check of the metafile lister: no problems, an end record.
void ExpectSound(const Converted& c);

}  // namespace kvr::drwtest
