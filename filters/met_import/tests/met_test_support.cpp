/*
 * Passes built bytes to LoadMetafile under the name input.met in a scratch folder; LoadOrders
 * first wraps bare orders into a whole document.
 */
#include "met_test_support.h"

#include "kvr/met_import/met_loader.h"

namespace kvr::testing {

LoadResult LoadMetBytes(const std::vector<uint8_t>& bytes, FilterOptions* options) {
    ScratchDir scratch;
    return LoadBytes<LoadResult>(LoadMetafile, scratch, "input.met", bytes, options);
}

LoadResult LoadOrders(const GocaOrders& orders, uint32_t colorStart, const std::vector<MetColor>& colors) {
    return LoadMetBytes(MetBuilder::Picture(orders, colorStart, colors));
}

}  // namespace kvr::testing
