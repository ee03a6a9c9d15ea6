// Helpers of the WPG import's tests: a WPG file converted by the KVRIWPV
// deliverable, as a host converts it, and what came out.
#pragma once

#include <string>
#include <vector>

#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"
#include "kvrfilter.h"

namespace kvr::wpgtest {

struct Converted {
    FilterStatus status = 0;
    std::string input;
    std::string output;
    bool outputExists = false;
    std::vector<uint8_t> bytes;
    kvr::testing::WmfListing listing;
};

// Writes the bytes to <scratch>/<name>.wpg and converts them to
// <scratch>/<name>.wmf through KVRIMPORTFILTER; options may be null.
Converted ConvertWpg(const kvr::testing::ScratchDir& scratch, const std::string& name, const std::vector<uint8_t>& wpg,
                     FilterOptions* options = nullptr);
// A file already on disk.
Converted ConvertWpgFile(const std::string& input, const std::string& output, FilterOptions* options = nullptr);

// The records of a listing with one of the functions, in file order.
std::vector<const kvr::testing::WmfRecord*> Shapes(const kvr::testing::WmfListing& listing);

}  // namespace kvr::wpgtest
