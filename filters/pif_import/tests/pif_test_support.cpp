#include "pif_test_support.h"

#include "pif_loader.h"

namespace kvr::testing {

namespace {

std::vector<const DrawObject*> ListFrom(const DrawObject* first) {
    std::vector<const DrawObject*> list;
    for (const DrawObject* object = first; object; object = object->next.get()) list.push_back(object);
    return list;
}

}  // namespace

std::vector<const DrawObject*> PifLoad::Objects() const {
    if (!model || model->pages.empty()) return {};
    return ListFrom(model->pages[0].firstObject.get());
}

std::vector<const DrawObject*> PifMembers(const DrawObject& group) { return ListFrom(group.firstChild.get()); }

PifLoad LoadPifBytes(const std::vector<uint8_t>& bytes, FilterOptions* options) {
    ScratchDir scratch;
    return LoadBytes<PifLoad>(pif::LoadPifModel, scratch, "input.pif", bytes, options);
}

PifLoad LoadPifSegment(const GocaOrders& orders) { return LoadPifBytes(PifBuilder::Picture(orders)); }

PifLoad LoadPifTopLevel(const GocaOrders& orders) { return LoadPifBytes(PifBuilder().Orders(orders).bytes()); }

}  // namespace kvr::testing
