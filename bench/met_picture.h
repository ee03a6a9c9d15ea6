// Generated OS/2 metafiles for the import benchmarks: a mix of colour
// changes, polylines, outlined and filled boxes, arcs, filled areas and now
// and then a character string, cut into graphics data fields.
#pragma once

#include <cstdint>
#include <vector>

namespace kvr::bench {

struct Picture {
    std::vector<uint8_t> bytes;
    int64_t orders = 0;
};

// About `orders` drawing orders.
Picture GenerateMetafile(int64_t orders);
// Orders until the file holds at least `bytes` bytes; with linesOnly every
// order is a polyline of four points.
Picture GenerateMetafileOfSize(uint64_t bytes, bool linesOnly = false);

}  // namespace kvr::bench
