// The import drawing model: counting and release.
#include "kvr/drawmodel/model.h"

#include <utility>

#include "kvr/drawmodel/object_lists.h"
#include "kvr/drawmodel/object_pool.h"

namespace kvr {

SharedBytes::SharedBytes(std::vector<uint8_t> bytes) {
    if (!bytes.empty()) bytes_ = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
}

const std::vector<uint8_t>& SharedBytes::Empty() {
    static const std::vector<uint8_t> empty;
    return empty;
}

std::vector<uint8_t>& SharedBytes::Mutable() {
    if (!bytes_) {
        bytes_ = std::make_shared<std::vector<uint8_t>>();
    } else if (bytes_.use_count() > 1) {
        bytes_ = std::make_shared<std::vector<uint8_t>>(*bytes_);
    }
    return *bytes_;
}

void* DrawObject::operator new(size_t size) { return AllocateObjectBlock(size); }

void DrawObject::operator delete(void* block) noexcept { ReleaseObjectBlock(block); }

ObjectExtras& DrawObject::extra() {
    if (!extras) extras = std::make_unique<ObjectExtras>();
    return *extras;
}

const ObjectExtras& DrawObject::extra() const {
    static const ObjectExtras none;
    return extras ? *extras : none;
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
