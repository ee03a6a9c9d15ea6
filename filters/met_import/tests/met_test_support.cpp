#include "met_test_support.h"

#include "met_loader.h"

namespace kvr::testing {

namespace {

std::vector<const DrawObject*> ListFrom(const DrawObject* first) {
    std::vector<const DrawObject*> list;
    for (const DrawObject* object = first; object; object = object->next.get()) list.push_back(object);
    return list;
}

}  // namespace

std::vector<const DrawObject*> LoadResult::Objects() const {
    if (!model || model->pages.empty()) return {};
    return ListFrom(model->pages[0].firstObject.get());
}

std::vector<const DrawObject*> Members(const DrawObject& group) { return ListFrom(group.firstChild.get()); }

LoadResult LoadMetBytes(const std::vector<uint8_t>& bytes, FilterOptions* options) {
    ScratchDir scratch;
    return LoadBytes<LoadResult>(LoadMetafile, scratch, "input.met", bytes, options);
}

LoadResult LoadOrders(const GocaOrders& orders, uint32_t colorStart, const std::vector<MetColor>& colors) {
    return LoadMetBytes(MetBuilder::Picture(orders, colorStart, colors));
}

}  // namespace kvr::testing
