#include "met_test_support.h"

#include "kvr/testing/fixtures.h"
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
    std::string path = scratch.File("input.met");
    WriteFileBytes(path, bytes);
    LoadResult result;
    DrawModel* model = nullptr;
    result.status = LoadMetafile(path.c_str(), &model, options);
    result.model.reset(model);
    return result;
}

LoadResult LoadOrders(const GocaOrders& orders, uint32_t colorStart, const std::vector<MetColor>& colors) {
    return LoadMetBytes(MetBuilder::Picture(orders, colorStart, colors));
}

}  // namespace kvr::testing
