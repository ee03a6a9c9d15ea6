// Helpers of the PIF import tests: load built streams through the load
// stage and walk the model it made.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/load_result.h"
#include "kvr/testing/pif_builder.h"
#include "kvrfilter.h"

namespace kvr::testing {

struct PifLoad : LoadedModel<DrawModel, FreeDrawModel> {
    // The page's objects in list order (members not included).
    std::vector<const DrawObject*> Objects() const;
    const DrawPage& Page() const { return model->pages.at(0); }
};

// Loads the bytes as a file through the load stage.
PifLoad LoadPifBytes(const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr);
// Loads a stream of one segment holding the orders.
PifLoad LoadPifSegment(const GocaOrders& orders);
// Loads the orders as the top level of a stream, without a segment.
PifLoad LoadPifTopLevel(const GocaOrders& orders);

// The members of an area or figure, in order.
std::vector<const DrawObject*> PifMembers(const DrawObject& group);

}  // namespace kvr::testing
