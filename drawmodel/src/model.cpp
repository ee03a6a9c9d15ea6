// The import drawing model: counting and release.
#include "kvr/drawmodel/model.h"

#include <utility>

#include "kvr/drawmodel/object_lists.h"
#include "kvr/platform/temp_file.h"

namespace kvr {

TempFileName& TempFileName::operator=(TempFileName&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = other.Release();
    }
    return *this;
}

void TempFileName::Remove() {
    if (!path_.empty()) platform::RemoveTempFile(path_);
    path_.clear();
}

DrawObject::~DrawObject() { DetachListsBelow(*this); }

uint32_t CountObjects(const DrawObject* first) { return CountListObjects(first, IsGroupKind); }

void FreeObjectList(std::unique_ptr<DrawObject>& first) { first.reset(); }

void FreeDrawModel(DrawModel* model) { delete model; }

DrawObject* AppendObject(std::unique_ptr<DrawObject>& head, DrawObject*& tail, std::unique_ptr<DrawObject> object) {
    DrawObject* added = object.get();
    added->previous = tail;
    if (tail) {
        tail->next = std::move(object);
    } else {
        head = std::move(object);
    }
    tail = added;
    return added;
}

}  // namespace kvr
