#include "kvr/eps_import/run_state.h"

#include <algorithm>
#include <vector>

#include "kvr/eps_import/error_codes.h"

namespace kvr::ps {

RunState gRun;

PsStatus CountWork(size_t units) {
    gRun.operations += units;
    return gRun.operations > kOperationBudget ? PS_ERR_LIMIT : 0;
}

void ChargeDrawing(size_t bytes) {
    ChargeMemory(bytes);
    gRun.drawingCharged += bytes;
}

namespace {

// An object with what the heap keeps beside its block.
constexpr size_t kObjectCharge = sizeof(DrawObject) + 16;

void Refund(size_t bytes) {
    bytes = std::min(bytes, gRun.drawingCharged);
    RefundMemory(bytes);
    gRun.drawingCharged -= bytes;
}

// What an object and its members hold. Members are walked as a stack, not
// by recursion: groups nest as deep as a program makes them.
size_t ChargeOfTree(const DrawObject& object) {
    size_t bytes = ObjectCharge(object);
    std::vector<const DrawObject*> pending;
    if (object.firstChild) pending.push_back(object.firstChild.get());
    while (!pending.empty()) {
        const DrawObject* member = pending.back();
        pending.pop_back();
        for (; member; member = member->next.get()) {
            bytes += ObjectCharge(*member);
            if (member->firstChild) pending.push_back(member->firstChild.get());
        }
    }
    return bytes;
}

}  // namespace

std::unique_ptr<DrawObject> NewDrawObject(uint8_t kind) {
    ChargeDrawing(kObjectCharge);
    return std::make_unique<DrawObject>(kind);
}

size_t ObjectCharge(const DrawObject& object) { return kObjectCharge + object.points.capacity() * sizeof(PointF); }

void RefundObject(const DrawObject& object) { Refund(ChargeOfTree(object)); }

void RefundDrawing() {
    RefundMemory(gRun.drawingCharged);
    gRun.drawingCharged = 0;
}

void ExtendPageBounds(const DrawObject& object) {
    // Whichever way round a builder stores the corners.
    const float minX = std::min(object.box.x1, object.box.x2), maxX = std::max(object.box.x1, object.box.x2);
    const float minY = std::min(object.box.y1, object.box.y2), maxY = std::max(object.box.y1, object.box.y2);
    PageBounds& page = gRun.page;
    if (!page.seen) {
        page = {true, minX, minY, maxX, maxY};
        return;
    }
    page.minX = std::min(page.minX, minX);
    page.minY = std::min(page.minY, minY);
    page.maxX = std::max(page.maxX, maxX);
    page.maxY = std::max(page.maxY, maxY);
}

}  // namespace kvr::ps
