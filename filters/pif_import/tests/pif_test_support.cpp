/*
 * Loads test streams as files through LoadPifModel; the segment and top-level helpers only wrap
 * their orders into bytes and hand them to LoadPifBytes.
 */
#include "pif_test_support.h"

#include "kvr/pif_import/pif_loader.h"

namespace kvr::testing {

PifLoad LoadPifBytes(const std::vector<uint8_t>& bytes, FilterOptions* options) {
    ScratchDir scratch;
    return LoadBytes<PifLoad>(pif::LoadPifModel, scratch, "input.pif", bytes, options);
}

PifLoad LoadPifSegment(const GocaOrders& orders) { return LoadPifBytes(PifBuilder::Picture(orders)); }

PifLoad LoadPifTopLevel(const GocaOrders& orders) { return LoadPifBytes(PifBuilder().Orders(orders).bytes()); }

}  // namespace kvr::testing
