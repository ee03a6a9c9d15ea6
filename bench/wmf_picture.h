// Generated Windows metafiles for the export benchmarks: a pen, a brush and
// a font selected once, then polylines, polygons, rectangles, ellipses,
// lines and texts in turn.
#pragma once

#include <cstdint>
#include <vector>

namespace kvr::bench {

// A drawing of `records` records.
std::vector<uint8_t> GenerateWmf(int64_t records);
// Records until the file holds at least `bytes` bytes.
std::vector<uint8_t> GenerateWmfOfSize(uint64_t bytes);

}  // namespace kvr::bench
