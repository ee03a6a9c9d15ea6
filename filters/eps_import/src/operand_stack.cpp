#include "operand_stack.h"

#include "error_codes.h"

namespace kvr::ps {

std::vector<PsObject> gOperands;

PsStatus RequireOperands(int n) { return OperandCount() < n ? PS_ERR_STACK_UNDERFLOW : 0; }

PsStatus CheckPushRoom(int n) { return OperandCount() + n > kOperandStackSize ? PS_ERR_STACK_OVERFLOW : 0; }

PsStatus PushChecked(PsObject object) {
    if (PsStatus status = CheckPushRoom(1)) return status;
    Push(std::move(object));
    return 0;
}

void ReplaceOperands(int n, PsObject result) {
    Drop(n);
    Push(std::move(result));
}

PsObject DuplicateOperand(const PsObject& from) {
    PsObject copy = from;
    if (from.block) copy.block = MakeBlock(from.block->text(), from.block->lengthWord());
    return copy;
}

}  // namespace kvr::ps
