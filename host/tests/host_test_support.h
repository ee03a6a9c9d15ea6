// Helpers shared by the host's tests: the test filter library and inputs of
// its format, and a progress callback that records what it is told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/host/filter_library.h"

namespace kvr::host::test_support {

// The folder of KVRITEST.so, which kvrconv finds only through KVR_FILTER_PATH.
std::string TestFilterDir();
std::string TestFilterPath();

// A file of the test filter's format: "KVR0TST" and filler up to size bytes
// (at least the 7 of the signature).
void WriteTestInput(const std::string& path, size_t size = 5000);

// A file that no filter's recognition entry claims: 32 zero bytes carry no
// format's signature, mnemonics or header.
void WriteUnclaimedFile(const std::string& path);

// The values reported to RecordProgress since the last ClearProgress.
void ClearProgress();
const std::vector<uint16_t>& ProgressReports();
int16_t RecordProgress(uint16_t value);

// The test filter library loaded from path; the test fails when it cannot be.
std::unique_ptr<FilterLibrary> OpenTestFilter(const std::string& path = TestFilterPath());

}  // namespace kvr::host::test_support
