#include "kvr/testing/draw_model_load.h"

#include <stdexcept>
#include <string>

namespace kvr::testing {

namespace {

std::vector<const DrawObject*> ListFrom(const DrawObject* first) {
    std::vector<const DrawObject*> list;
    for (const DrawObject* object = first; object; object = object->next.get()) list.push_back(object);
    return list;
}

}  // namespace

std::vector<const DrawObject*> DrawModelLoad::Objects() const {
    if (!model || model->pages.empty()) return {};
    return ListFrom(model->pages[0].firstObject.get());
}

std::vector<const DrawObject*> Members(const DrawObject& group) { return ListFrom(group.firstChild.get()); }

const DrawObject& Only(const DrawModelLoad& result) {
    const std::vector<const DrawObject*> objects = result.Objects();
    if (result.status != STATUS_OK || objects.size() != 1)
        throw std::runtime_error("the load ended with status " + std::to_string(result.status) + " and " +
                                 std::to_string(objects.size()) + " objects, not one");
    return *objects[0];
}

}  // namespace kvr::testing
