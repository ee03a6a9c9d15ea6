// Helpers of the OS/2 metafile import tests: load built bytes through the
// load stage and walk the model it made.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/load_result.h"
#include "kvr/testing/met_builder.h"
#include "kvrfilter.h"

namespace kvr::testing {

struct LoadResult : LoadedModel<DrawModel, FreeDrawModel> {
    // The page's objects in list order (members not included).
    std::vector<const DrawObject*> Objects() const;
    const DrawPage& Page() const { return model->pages.at(0); }
};

// Loads the bytes as a file through the load stage.
LoadResult LoadMetBytes(const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr);
// Loads a picture holding the orders (a descriptor first).
LoadResult LoadOrders(const GocaOrders& orders, uint32_t colorStart = 0, const std::vector<MetColor>& colors = {});

// The members of an area or path, in order.
std::vector<const DrawObject*> Members(const DrawObject& group);

}  // namespace kvr::testing
