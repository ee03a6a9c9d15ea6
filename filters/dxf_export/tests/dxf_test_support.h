// Helpers of the DXF export tests: models built from readable calls, a save
// to a scratch file, and the written file read back as groups and entities.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kvr/exportmodel/export_model.h"
#include "kvr/testing/export_model_builder.h"
#include "kvrfilter.h"

namespace kvr::testing {

// A group: its code and its value.
using Group = std::pair<int, std::string>;

// Splits DXF text into groups; fails the test on a line without CR LF or a
// code that is not right-aligned three wide.
std::vector<Group> ParseGroups(const std::string& text);

// One entity of the ENTITIES section: its type and its groups after the 0.
struct Entity {
    std::string type;
    std::vector<Group> groups;
    // The first value of a code, "" when absent.
    std::string Value(int code) const;
    bool Has(int code) const;
    double Real(int code) const { return std::stod(Value(code)); }
};
std::vector<Entity> EntitiesOf(const std::string& text);

struct SaveResult {
    FilterStatus status = 0;
    std::string text;
};
// Runs the save stage on the model into a scratch file.
SaveResult SaveModel(ExportModel* model, FilterOptions* options = nullptr);

// A frame of 1080 x 810 units: the divisor is 101, so a point (x, y) reads
// back as (x / 101, (810 - y) / 101), and y = 810 - 101 m reads m.
constexpr Box16 kDivisor101Frame{0, 0, 1080, 810};
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Saves the builder's model, expecting the status; the entities written.
std::vector<Entity> SaveEntities(ModelBuilder& builder, FilterStatus expected = STATUS_OK);

// Whether (x, y) lies inside the outline or on it, to single precision.
struct PlanePoint {
    double x, y;
};
bool InsideOrOn(const std::vector<PlanePoint>& outline, double x, double y);

// Converts a metafile's bytes as KVRODXF does (the reader's model, then the
// save), expecting the status; the DXF text written.
std::string ConvertMetafile(const std::vector<uint8_t>& metafile, FilterStatus expected = STATUS_OK);

// The bytes between the ENTITIES head and the trailer.
std::string EntitiesText(const std::string& text);

}  // namespace kvr::testing
