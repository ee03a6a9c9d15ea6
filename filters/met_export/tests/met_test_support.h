// What the writer's tests share: a model written through the save stage into
// a scratch file, its bytes, and the walker's reading of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/testing/fixtures.h"
#include "kvrfilter.h"
#include "met_walker.h"

namespace kvr::met_export::testing {

struct SavedMet {
    FilterStatus status = STATUS_OK;
    std::vector<uint8_t> bytes;
    MetWalk walk;
    // The orders of the first graphics data field.
    const std::vector<uint8_t>& orders() const;
};

// The orders a drawing with objects opens with, before those of its objects:
// an empty area without a boundary.
extern const std::vector<uint8_t> kOpeningOrders;

// The parts one after the other.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts);

SavedMet SaveModel(std::unique_ptr<DrawModel> model, FilterOptions* options = nullptr);

// Finds needle in haystack from `from` on: its offset, or npos.
size_t FindBytes(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle, size_t from = 0);

// A bottom-up device-independent bitmap in memory: information header,
// colours (blue, green, red, 0) and rows of `fill` bytes.
std::vector<uint8_t> MakeDib(int32_t width, int32_t height, uint16_t bitCount, uint16_t colors, uint32_t imageSize,
                             uint8_t fill = 0x5A);

}  // namespace kvr::met_export::testing
