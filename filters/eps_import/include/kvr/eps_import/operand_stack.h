// The operand stack: 500 slots, slot 0 the bottom.
#pragma once

#include <vector>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

constexpr int kOperandStackSize = 500;

extern std::vector<PsObject> gOperands;

inline int OperandCount() { return static_cast<int>(gOperands.size()); }
// 1017 when fewer than n objects are on the stack, else 0.
inline PsStatus RequireOperands(int n) { return OperandCount() < n ? PS_ERR_STACK_UNDERFLOW : 0; }
// 1016 when n more objects would leave more than 500 on the stack, else 0.
inline PsStatus CheckPushRoom(int n) { return OperandCount() + n > kOperandStackSize ? PS_ERR_STACK_OVERFLOW : 0; }

// The slot depth places below the top (0 = the top); the caller has checked
// that it exists.
inline PsObject& Operand(int depth = 0) { return gOperands[gOperands.size() - 1 - static_cast<size_t>(depth)]; }
// Pushes after the caller's CheckPushRoom.
inline void Push(PsObject object) { gOperands.push_back(std::move(object)); }
// Checks room for one, then pushes: 0 or 1016.
inline PsStatus PushChecked(PsObject object) {
    if (PsStatus status = CheckPushRoom(1)) return status;
    Push(std::move(object));
    return 0;
}
// Removes the top n slots (their blocks go with their last holder).
inline void Drop(int n = 1) { gOperands.resize(gOperands.size() - static_cast<size_t>(n)); }
inline PsObject PopOperand() {
    PsObject top = std::move(gOperands.back());
    gOperands.pop_back();
    return top;
}
// Replaces the top n slots by one object, which takes the deepest slot.
void ReplaceOperands(int n, PsObject result);

// A second slot for the object that shares its text block.
inline PsObject CopyOperand(const PsObject& from) { return from; }
// A copy with a text block of its own, for copy with a count.
PsObject DuplicateOperand(const PsObject& from);

}  // namespace kvr::ps
