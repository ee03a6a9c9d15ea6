// Helpers of the second-version writer's tests: run the writer over a shape
// list into a scratch file and list what came out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"
#include "kvr/writer2/writer.h"
#include "kvrfilter.h"

namespace kvr::writer2test {

using shapes2::ShapeObject;

// Drawing() runs on to the finishing RestoreDC and six DeleteObjects.
struct Written : kvr::testing::WrittenWmf {
    std::vector<const kvr::testing::WmfRecord*> With(uint16_t function) const { return listing.RecordsWith(function); }
};

// Writes the list with RunMetafileWriter to <scratch>/<name>.wmf; options
// may be null. The loader's extents and y direction are given here; the
// list is released afterwards with FreeModelObjects.
struct RunSetup {
    FilterOptions* options = nullptr;
    Box16 extents{};
    bool yUp = false;
    const writer2::WriterVariant* variant = &writer2::kWriterVariant;
};
Written WriteList(const kvr::testing::ScratchDir& scratch, const std::string& name, std::unique_ptr<ShapeObject> list,
                  const RunSetup& setup = {});

// The in-repo structure check of a written metafile: no lister problems
// (sizes, largest record, EOF, placeable checksum) and the object count 6,
// or 7 with a palette. Empty when all hold, else what does not.
std::string StructureProblems(const Written& written);

FilterOptions ZeroOptions();

// The functions given, then the finishing RestoreDC and six DeleteObjects.
std::vector<uint16_t> ThenFinish(std::vector<uint16_t> functions);

// A bitmap as the integer model holds it: information header, colour table
// (entry i grey i * 40), rows of stride bytes filled with their row number.
std::vector<uint8_t> PackedDib(uint16_t bits, int32_t width, int32_t height, uint32_t colors, uint32_t stride);

// The (x, y) points of a Polyline or Polygon record.
std::vector<Point16> RecordPoints(const kvr::testing::WmfRecord& record);

}  // namespace kvr::writer2test
