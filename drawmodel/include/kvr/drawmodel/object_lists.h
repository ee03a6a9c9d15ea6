// Object lists of the drawing models: a singly linked list of objects under
// `next`, with member lists under `firstChild`, owned through unique_ptr.
// The import model (DrawObject) and the integer shape model (ShapeObject)
// share these two walks.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kvr {

// Lists can be long (one object per record of the input) and nested deeply:
// the objects below `object` are detached onto an explicit work list and
// destroyed one at a time, so destruction never recurses. Call it from the
// object's destructor.
template <typename Object>
void DetachListsBelow(Object& object) {
    if (!object.next && !object.firstChild) return;
    std::vector<std::unique_ptr<Object>> pending;
    if (object.next) pending.push_back(std::move(object.next));
    if (object.firstChild) pending.push_back(std::move(object.firstChild));
    while (!pending.empty()) {
        std::unique_ptr<Object> below = std::move(pending.back());
        pending.pop_back();
        if (below->next) pending.push_back(std::move(below->next));
        if (below->firstChild) pending.push_back(std::move(below->firstChild));
        // below now has no list under it: its destructor returns at once.
    }
}

// The number of objects of the list, the members of every object for which
// countMembers(kind) holds included, at any depth, without recursion.
template <typename Object, typename CountMembers>
uint32_t CountListObjects(const Object* first, CountMembers countMembers) {
    uint32_t count = 0;
    std::vector<const Object*> lists;
    if (first) lists.push_back(first);
    while (!lists.empty()) {
        const Object* object = lists.back();
        lists.pop_back();
        for (; object; object = object->next.get()) {
            ++count;
            if (countMembers(object->kind) && object->firstChild) lists.push_back(object->firstChild.get());
        }
    }
    return count;
}

}  // namespace kvr
