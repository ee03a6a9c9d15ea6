// The drawing state a metafile player keeps, shared by the metafile readers:
// the table of objects the metafile creates and (dc_stack.h) the stack of
// states SaveDC pushes. Each reader version supplies its own object record
// and saved state.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "kvr/metafile/dc_stack.h"

namespace kvr {

enum GdiObjectType : uint16_t {
    GDI_PEN = 0,
    GDI_BRUSH = 1,
    GDI_FONT = 2,
    GDI_PALETTE = 3,
    GDI_REGION = 4,  // a slot without a record (second-version readers)
    GDI_UNTYPED = 9,
};

// A slot's position is the metafile's object index. A slot without a record
// is free: the next object created takes the lowest free slot. Deleting the
// last slot removes it; an earlier slot stays, empty, for reuse.
template <typename Record>
class GdiObjectTable {
public:
    struct Slot {
        uint16_t type = GDI_UNTYPED;
        std::optional<Record> record;
    };

    // The lowest slot without a record, else a new untyped slot at the end.
    // Setting its record goes through Fill, so the table knows it is taken.
    uint32_t Allocate() {
        if (!free_.empty()) return *free_.begin();
        slots_.emplace_back();
        free_.insert(static_cast<uint32_t>(slots_.size() - 1));
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    // Gives a slot its type and record. A type without a record (a region)
    // leaves the slot free.
    void Fill(uint32_t index, uint16_t type, std::optional<Record> record) {
        Slot& slot = slots_.at(index);
        slot.type = type;
        slot.record = std::move(record);
        if (slot.record) {
            free_.erase(index);
        } else {
            free_.insert(index);
        }
    }

    // The slot at an object index, or null.
    const Slot* Find(uint32_t index) const { return index < slots_.size() ? &slots_[index] : nullptr; }

    void Delete(uint32_t index) {
        if (index >= slots_.size()) return;
        if (index + 1 == slots_.size()) {
            slots_.pop_back();
            free_.erase(index);
            return;
        }
        slots_[index].record.reset();
        free_.insert(index);
    }

    void Clear() {
        slots_.clear();
        free_.clear();
    }

    size_t size() const { return slots_.size(); }

private:
    std::vector<Slot> slots_;
    std::set<uint32_t> free_;  // indexes of slots without a record
};

}  // namespace kvr
