// Helpers of the PIF import tests: load built streams through the load
// stage and walk the model it made.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/draw_model_load.h"
#include "kvr/testing/pif_builder.h"
#include "kvrfilter.h"

namespace kvr::testing {

using PifLoad = DrawModelLoad;

// Loads the bytes as a file through the load stage.
PifLoad LoadPifBytes(const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr);
// Loads a stream of one segment holding the orders.
PifLoad LoadPifSegment(const GocaOrders& orders);
// Loads the orders as the top level of a stream, without a segment.
PifLoad LoadPifTopLevel(const GocaOrders& orders);

}  // namespace kvr::testing
