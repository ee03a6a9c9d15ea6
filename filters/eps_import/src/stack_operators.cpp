// Operators that move objects on the operand stack.
#include "error_codes.h"
#include "operand_stack.h"
#include "operators.h"

namespace kvr::ps {

PsStatus OpDup() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (PsStatus status = CheckPushRoom(1)) return status;
    Push(CopyOperand(Operand()));
    return 0;
}

PsStatus OpPop() {
    if (OperandCount() > 0) Drop();
    return 0;
}

}  // namespace kvr::ps
