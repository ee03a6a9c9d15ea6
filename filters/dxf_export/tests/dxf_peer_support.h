// What the peer tests of the DXF export check on every file it writes, for
// its own tests and for the round trips that end in DXF.
#pragma once

#include <string>
#include <vector>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/peers.h"

namespace kvr::testing {

// Converts input to output with the export, then has ezdxf load and audit
// the file (no error) and checks that every entity lies inside the header's
// extents of 10.8 x 8.1 (but for the LibreOffice fixtures whose shapes run
// past the frame LibreOffice wrote). What ezdxf read.
DxfSummary ConvertAndRead(const FilterLibrary& dxf, const std::string& input, const std::string& output);

// LibreOffice Draw opens every file and draws something.
void ExpectLibreOfficeDrawsEach(const std::vector<std::string>& files, const std::string& folder);

}  // namespace kvr::testing
