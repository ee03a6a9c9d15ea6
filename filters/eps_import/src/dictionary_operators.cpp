// Operators on dictionaries and the dictionary stack.
#include "dictionaries.h"
#include "error_codes.h"
#include "operand_stack.h"
#include "operators.h"
#include "run_state.h"

namespace kvr::ps {

namespace {

bool OnlyUserdictOnStack() { return gDictStack.size() == 1 && gDictStack[0].handle == gRun.userdict; }

bool IsKey(const PsObject& object) { return object.type == PS_NAME || object.type == PS_STRING; }

}  // namespace

PsStatus OpDef() {
    if (OnlyUserdictOnStack()) gRun.definedAtUserLevel = true;
    if (PsStatus status = RequireOperands(2)) return status;
    if (gDictStack.empty()) return PS_ERR_DICTSTACK_UNDERFLOW;
    if (!IsKey(Operand(1))) return PS_ERR_TYPE;
    if (PsStatus status = DefineInTopDictionary(Operand(1), Operand(0))) return status;
    Drop(2);
    return 0;
}

PsStatus OpDict() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_INTEGER) return PS_ERR_TYPE;
    const int16_t buckets = Operand().Low16();
    if (buckets < 0) return PS_ERR_RANGE;
    Operand() = DictionaryObject(NewDictionary(static_cast<uint16_t>(buckets)));
    return 0;
}

}  // namespace kvr::ps
