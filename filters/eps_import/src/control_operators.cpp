// Operators that run procedures. Every run of a body counts against the
// operation budget (ExecuteProcedure), so no loop runs without end.
#include "error_codes.h"
#include "interpreter.h"
#include "operand_stack.h"
#include "operators.h"

namespace kvr::ps {

namespace {

// A loop body's status: an exit ends the loop normally.
PsStatus EndOfLoop(PsStatus status) { return status == SIGNAL_EXIT ? 0 : status; }

}  // namespace

PsStatus OpExec() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_PROCEDURE) return 0;
    const PsObject procedure = PopOperand();
    return ExecuteProcedure(procedure.block);
}

PsStatus OpRepeat() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(0).type != PS_PROCEDURE || Operand(1).type != PS_INTEGER) return PS_ERR_TYPE;
    const PsObject body = Operand(0);
    const int16_t count = Operand(1).Low16();
    Drop(2);
    for (int16_t run = 0; run < count; ++run)
        if (PsStatus status = ExecuteProcedure(body.block)) return EndOfLoop(status);
    return 0;
}

PsStatus OpLoop() {
    if (PsStatus status = RequireOperands(1)) return status;
    const PsObject body = PopOperand();
    if (body.type != PS_PROCEDURE && body.type != PS_NAME) return PS_ERR_TYPE;
    if (!body.block) return STATUS_NO_MEMORY;
    const std::shared_ptr<const std::string> name = body.block->Snapshot();
    for (;;) {
        const PsStatus status = body.type == PS_PROCEDURE ? ExecuteProcedure(body.block) : ExecuteName(*name);
        if (status != 0) return EndOfLoop(status);
    }
}

PsStatus OpExit() { return SIGNAL_EXIT; }

}  // namespace kvr::ps
