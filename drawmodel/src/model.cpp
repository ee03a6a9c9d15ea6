// The import drawing model: counting and release.
#include "kvr/drawmodel/model.h"

#include <utility>

#include "kvr/drawmodel/object_pool.h"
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

// Lists can be long (one object per record of the input) and nested deeply:
// the objects below this one are detached onto an explicit work list and
// destroyed one at a time, so destruction never recurses.
DrawObject::~DrawObject() {
    if (!next && !firstChild) return;
    std::vector<std::unique_ptr<DrawObject>> pending;
    if (next) pending.push_back(std::move(next));
    if (firstChild) pending.push_back(std::move(firstChild));
    while (!pending.empty()) {
        std::unique_ptr<DrawObject> object = std::move(pending.back());
        pending.pop_back();
        if (object->next) pending.push_back(std::move(object->next));
        if (object->firstChild) pending.push_back(std::move(object->firstChild));
        // object now has no list below it: its destructor returns at once.
    }
}

uint32_t CountObjects(const DrawObject* first) {
    uint32_t count = 0;
    std::vector<const DrawObject*> lists;
    if (first) lists.push_back(first);
    while (!lists.empty()) {
        const DrawObject* object = lists.back();
        lists.pop_back();
        for (; object; object = object->next.get()) {
            ++count;
            if (IsGroupKind(object->kind) && object->firstChild) lists.push_back(object->firstChild.get());
        }
    }
    return count;
}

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
