// Helpers of the Ami Pro drawing export tests: a save to a scratch file read
// back by the walker, and metafiles converted as KVROSDW converts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/exportmodel/export_model.h"
#include "kvr/testing/export_model_builder.h"
#include "kvr/testing/sdw_walker.h"
#include "kvrfilter.h"

namespace kvr::testing {

struct SdwResult {
    FilterStatus status = 0;
    bool outputLeft = false;     // whether a file is left at the output's name
    std::vector<uint8_t> bytes;  // the file, when one is left
    SdwWalk walk;                // of the file, when the status is 0
};

// Runs the save stage on the model into a scratch file. A successful save's
// file must pass the walker (the test fails otherwise); a failed save must
// leave no file.
SdwResult SaveModel(ExportModel* model, FilterOptions* options = nullptr);
// Saves the builder's model, expecting the status. A model that states no
// units per inch is taken at the file's own 1440, so that its coordinates
// are written as they are.
SdwResult SaveBuilt(ModelBuilder& builder, FilterStatus expected = STATUS_OK);

// Converts a metafile's bytes through the two stages as KVREXPORTFILTER
// does (a scratch input file, options as given), with the same checks.
SdwResult ConvertMetafile(const std::vector<uint8_t>& metafile, FilterOptions* options = nullptr);

// The walk of a file the test expects to pass.
void ExpectWalks(const SdwResult& result);

// A little-endian view of record bytes.
inline uint16_t Word(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}
inline int16_t Signed(const std::vector<uint8_t>& bytes, size_t at) { return static_cast<int16_t>(Word(bytes, at)); }

// The bytes of the record at offset at, its length word's worth.
std::vector<uint8_t> RecordBytes(const SdwResult& result, const SdwFigure& figure);

}  // namespace kvr::testing
