// What the library tests of every export filter check alike: broken
// metafiles, randomly corrupted ones, and two copies of a library converting
// in one process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"

namespace kvr::testing {

// A metafile broken in one place, and the status an export ends with.
struct BrokenMetafile {
    const char* what;
    std::vector<uint8_t> (*bytes)();
    FilterStatus status;
};
const std::vector<BrokenMetafile>& BrokenMetafiles();

// Copies of a metafile with four bytes changed each, the same every run.
std::vector<std::vector<uint8_t>> CorruptedMetafiles(const std::vector<uint8_t>& good, int count);

class FilterLibrary;

// Converts a broken metafile with the library to a file with the
// extension: it ends with its status, and leaves neither an output nor a
// temporary bitmap file.
void ExpectBrokenMetafileFails(const FilterLibrary& library, const BrokenMetafile& broken,
                               const std::string& extension);
// Converts count corrupted copies of a metafile: each ends with a status and
// no output, or succeeds with an output that wellFormed accepts (it returns
// an empty text, or what is wrong).
void ExpectCorruptionsFailCleanly(const FilterLibrary& library, const std::vector<uint8_t>& good, int count,
                                  const std::string& extension,
                                  const std::function<std::string(const std::string& output)>& wellFormed);

// A conversion with a progress callback over start to end: its status and
// the values reported, in order.
struct ProgressRun {
    FilterStatus status = STATUS_BAD_FORMAT;
    std::vector<uint16_t> values;
};
ProgressRun ConvertReportingProgress(const FilterLibrary& library, const std::string& input, const std::string& output,
                                     uint16_t start, uint16_t end);
// The values climb, never leave start to end, and the last is end.
void ExpectProgressOverTheRange(const ProgressRun& run, uint16_t start, uint16_t end);

// The library's save entry refuses a missing or unusable input (10) or
// output name (14), a missing input and an output folder that does not
// exist, and creates no output.
void ExpectUnusableNamesRefused(const FilterLibrary& library, const char* saveEntry, const std::string& input,
                                const std::string& extension);

// Converts the curved-shapes scene with the library to alone.EXT; then
// converts it again to outer.EXT, while a copy of the library, loaded under
// another name, converts it to inner.EXT from inside the first one's
// progress callback. Each library keeps its own state, so the three files
// come out alike: as contents sees them (the file's bytes unless an export
// writes something, such as its own name, that differs by file).
void ExpectCopiesKeepTheirOwnState(const std::string& library, const std::string& extension,
                                   const std::function<std::string(const std::string&)>& contents = ReadFileText);

}  // namespace kvr::testing
