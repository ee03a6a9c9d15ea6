/*
 * Holds the operand stack, replacing operands with results and duplicating objects.
 */
#include "kvr/eps_import/operand_stack.h"

#include "kvr/eps_import/error_codes.h"

namespace kvr::ps {

std::vector<PsObject> gOperands;

void ReplaceOperands(int n, PsObject result) {
    // Taken by value, result outlives the operands dropped here.
    Drop(n);
    Push(std::move(result));
}

PsObject DuplicateOperand(const PsObject& from) {
    PsObject copy = from;
    // A plain copy shares its block, so later writes would reach both.
    if (from.block) copy.block = MakeBlock(from.block->text(), from.block->lengthWord());
    return copy;
}

}  // namespace kvr::ps
