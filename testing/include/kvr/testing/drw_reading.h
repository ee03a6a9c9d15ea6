// Reading Micrografx drawings given as bytes with the DRW format library's
// reader, in a scratch folder that also takes the temporary bitmap files, so
// that tests see every file the reader leaves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kvr/drw/reader.h"
#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"

namespace kvr::testing {

struct ReadResult {
    FilterStatus status = STATUS_OK;
    drw::DrwDrawing drawing;
};

class DrwReadFixture {
public:
    DrwReadFixture();
    // Reads bytes with the fixture's options, whose auxPath names the
    // scratch folder, or with options of the caller's.
    ReadResult Read(const std::vector<uint8_t>& bytes);
    ReadResult Read(const std::vector<uint8_t>& bytes, FilterOptions& options);
    // The temporary bitmap files in the scratch folder.
    std::vector<std::string> TempFiles() const;
    FilterOptions options{};

private:
    ScratchDir scratch_;
};

// The kinds of a list's objects, in order.
std::vector<uint8_t> Kinds(const drw::DrwSymbolList& list);

}  // namespace kvr::testing
