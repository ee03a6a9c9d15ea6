#include "kvr/eps_import/run_state.h"

#include <algorithm>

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

std::unique_ptr<DrawObject> NewDrawObject(uint8_t kind) {
    // With what the heap keeps beside each block.
    ChargeDrawing(sizeof(DrawObject) + 16);
    return std::make_unique<DrawObject>(kind);
}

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
