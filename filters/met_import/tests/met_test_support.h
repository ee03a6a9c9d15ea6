// Helpers of the OS/2 metafile import tests: load built bytes through the
// load stage and walk the model it made.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/draw_model_load.h"
#include "kvr/testing/met_builder.h"
#include "kvrfilter.h"

namespace kvr::testing {

using LoadResult = DrawModelLoad;

// Loads the bytes as a file through the load stage.
LoadResult LoadMetBytes(const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr);
// Loads a picture holding the orders (a descriptor first).
LoadResult LoadOrders(const GocaOrders& orders, uint32_t colorStart = 0, const std::vector<MetColor>& colors = {});

}  // namespace kvr::testing
