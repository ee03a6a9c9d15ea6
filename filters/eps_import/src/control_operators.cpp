// Operators that run procedures. Every run of a body counts against the
// operation budget (ExecuteProcedure), so no loop runs without end.
#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

// A loop body's status: an exit ends the loop normally.
PsStatus EndOfLoop(PsStatus status) { return status == SIGNAL_EXIT ? 0 : status; }

// What if and ifelse run: a procedure, or a name; anything else does nothing.
PsStatus RunBranch(const PsObject& branch) {
    if (branch.type == PS_PROCEDURE) return ExecuteProcedure(branch.block);
    if (branch.type == PS_NAME && branch.block) {
        const std::shared_ptr<const std::string> name = branch.block->Snapshot();
        return ExecuteName(*name);
    }
    return 0;
}

}  // namespace

PsStatus OpExec() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_PROCEDURE) return 0;
    const PsObject procedure = PopOperand();
    return ExecuteProcedure(procedure.block);
}

PsStatus OpExit() { return SIGNAL_EXIT; }

PsStatus OpIf() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(1).type != PS_BOOLEAN) return PS_ERR_TYPE;
    const PsObject branch = Operand(0);
    const bool condition = Operand(1).IsTrue();
    Drop(2);
    return condition ? RunBranch(branch) : 0;
}

PsStatus OpIfelse() {
    if (PsStatus status = RequireOperands(3)) return status;
    if (Operand(2).type != PS_BOOLEAN) return PS_ERR_TYPE;
    const PsObject branch = Operand(2).IsTrue() ? Operand(1) : Operand(0);
    Drop(3);
    return RunBranch(branch);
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

// The counter is a float: a zero increment never reaches the limit (the
// pushed counters fill the stack), and one too small to change the counter
// runs until the operation budget is spent.
PsStatus OpFor() {
    if (PsStatus status = RequireOperands(4)) return status;
    if (Operand(0).type != PS_PROCEDURE || !Operand(1).IsNumber() || !Operand(2).IsNumber() || !Operand(3).IsNumber())
        return PS_ERR_TYPE;
    const PsObject body = Operand(0);
    const float limit = Operand(1).AsFloat();
    const float increment = Operand(2).AsFloat();
    float counter = Operand(3).AsFloat();
    Drop(4);
    while (increment > 0 ? counter <= limit : counter >= limit) {
        if (PsStatus status = PushChecked(PsObject::Integer(TruncToInt32(counter)))) return status;
        if (PsStatus status = ExecuteProcedure(body.block)) return EndOfLoop(status);
        counter = ToFloat(static_cast<double>(counter) + increment);
    }
    return 0;
}

// Runs a procedure, or the procedures of a dictionary's entries, and pushes
// whether an error stopped it. Errors (statuses 1 to 1025, and an exit) are
// absorbed; running out of memory is not.
PsStatus OpStopped() {
    if (PsStatus status = RequireOperands(1)) return status;
    const PsObject target = PopOperand();
    PsStatus status = 0;
    if (target.type == PS_PROCEDURE) {
        status = ExecuteProcedure(target.block);
    } else if (target.type == PS_DICTIONARY) {
        if (const PsDictionary* dictionary = FindDictionary(target.value)) {
            // Each chain's procedures in turn, up to its first entry that is
            // none; a copy, since running them may add entries.
            const std::vector<std::vector<DictEntry>> buckets = dictionary->buckets;
            gRun.operations += dictionary->EntryCount();  // the copy is a step per entry
            for (const std::vector<DictEntry>& chain : buckets) {
                for (const DictEntry& entry : chain) {
                    if (entry.value.type != PS_PROCEDURE || status != 0) break;
                    const std::shared_ptr<const std::string> text = entry.value.block->Snapshot();
                    status = ExecuteName(*text);
                }
            }
        }
    }
    if (status == STATUS_NO_MEMORY) return status;
    const bool stopped = (status >= 1 && status <= 1025) || status == SIGNAL_EXIT;
    return PushChecked(PsObject::Boolean(stopped));
}

}  // namespace kvr::ps
