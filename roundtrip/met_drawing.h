// The OS/2 metafile the round trips start from: a polyline and a box in a
// colour of their own.
#pragma once

#include <string>

#include "kvr/testing/fixtures.h"
#include "kvr/testing/met_builder.h"

namespace kvr::testing {

inline void WriteMetDrawing(const std::string& path) {
    GocaOrders orders;
    orders.SetIndexedColor(0x2040C0).Line({{0, 0}, {800, 0}, {800, 500}, {100, 400}});
    orders.Box(0x60, {100, 100}, {300, 250});
    WriteFileBytes(path, MetBuilder::Picture(orders));
}

}  // namespace kvr::testing
