// Operators that move objects on the operand stack. A count, index or size
// is an integer's low 16 bits; a negative one, or an operand of the wrong
// type, leaves the stack as it was.
#include <algorithm>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

namespace {

// The end of the first count elements of an array's text, or npos when it
// holds fewer.
size_t SkipElements(std::string_view text, uint32_t count) {
    size_t at = 0;
    for (uint32_t element = 0; element < count; ++element) {
        while (at < text.size() && IsPsWhiteSpace(text[at])) ++at;
        if (at >= text.size()) return std::string_view::npos;
        const char c = text[at];
        at +=
            c == '[' || c == '{' || c == '(' ? CopyNestedItem(text.substr(at)).consumed : TokenLength(text.substr(at));
    }
    return at;
}

PsStatus CopyCount(int16_t count) {
    if (count < 0) return PS_ERR_RANGE;
    if (OperandCount() - 1 < count) return PS_ERR_STACK_UNDERFLOW;
    if (OperandCount() - 1 + count > kOperandStackSize) return PS_ERR_STACK_OVERFLOW;
    Drop();
    const int first = OperandCount() - count;
    for (int i = 0; i < count; ++i) Push(DuplicateOperand(gOperands[static_cast<size_t>(first + i)]));
    return 0;
}

// The characters of the string below written over the start of the string
// on top, which stays, in the lower slot.
PsStatus CopyString() {
    const PsObject& source = Operand(1);
    PsObject& target = Operand(0);
    if (source.type != PS_STRING) return PS_ERR_TYPE;
    if (target.attribute < source.attribute) return PS_ERR_LINE_TOO_LONG;
    if (!source.block || !target.block) return STATUS_NO_MEMORY;
    target.block->Overwrite(0, source.text());
    ReplaceOperands(2, Operand(0));
    return 0;
}

// The elements of the array below in place of the first ones of the array
// on top: its text becomes the source's text and the rest of its own.
PsStatus CopyArray() {
    const PsObject& source = Operand(1);
    const PsObject& target = Operand(0);
    if (source.type != PS_ARRAY && source.type != PS_PROCEDURE) return PS_ERR_TYPE;
    if (target.attribute < source.attribute) return PS_ERR_LINE_TOO_LONG;
    if (!source.block || !target.block) return STATUS_NO_MEMORY;
    const size_t rest = SkipElements(target.text(), source.attribute);
    if (rest == std::string_view::npos) return PS_ERR_RANGE;
    std::string text(source.text());
    text += target.text().substr(rest);
    target.block->Assign(text);
    ReplaceOperands(2, Operand(0));
    return 0;
}

PsStatus CopyDictionary() {
    const PsObject& source = Operand(1);
    const PsObject& target = Operand(0);
    if (source.type != PS_DICTIONARY) return PS_ERR_TYPE;
    PsDictionary* from = FindDictionary(source.value);
    PsDictionary* to = FindDictionary(target.value);
    if (!from || !to) return STATUS_NO_MEMORY;
    if (from->buckets.size() > to->buckets.size()) return PS_ERR_LINE_TOO_LONG;
    if (from != to) {
        for (const std::vector<DictEntry>& bucket : from->buckets) {
            gRun.operations += bucket.size();  // each entry copied is a step of the run
            for (const DictEntry& entry : bucket) DictInsert(*to, entry.key->text(), entry.value);
        }
    }
    ReplaceOperands(2, Operand(0));
    return 0;
}

}  // namespace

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

PsStatus OpExch() {
    if (PsStatus status = RequireOperands(2)) return status;
    std::swap(Operand(0), Operand(1));
    return 0;
}

PsStatus OpClear() {
    gOperands.clear();
    return 0;
}

PsStatus OpCount() { return PushChecked(PsObject::Integer(OperandCount())); }

PsStatus OpIndex() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_INTEGER) return PS_ERR_TYPE;
    const int16_t n = Operand().Low16();
    if (n < 0) return PS_ERR_RANGE;
    if (OperandCount() - 1 < n + 1) return PS_ERR_STACK_UNDERFLOW;
    Operand() = CopyOperand(Operand(n + 1));
    return 0;
}

PsStatus OpRoll() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(0).type != PS_INTEGER || Operand(1).type != PS_INTEGER) return PS_ERR_TYPE;
    const int16_t n = Operand(1).Low16();
    if (n < 0) return PS_ERR_RANGE;
    if (OperandCount() - 2 < n) return PS_ERR_STACK_UNDERFLOW;
    const int shift = n == 0 ? 0 : ((Operand(0).Low16() % n) + n) % n;
    Drop(2);
    // Each step moves the topmost of the n objects to the bottom of them.
    const auto end = gOperands.end();
    std::rotate(end - n, end - shift, end);
    return 0;
}

PsStatus OpCopy() {
    if (PsStatus status = RequireOperands(1)) return status;
    switch (Operand().type) {
        case PS_INTEGER: return CopyCount(Operand().Low16());
        case PS_STRING:
        case PS_ARRAY:
        case PS_PROCEDURE:
        case PS_DICTIONARY: break;
        default: return PS_ERR_TYPE;
    }
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand().type == PS_STRING) return CopyString();
    if (Operand().type == PS_DICTIONARY) return CopyDictionary();
    return CopyArray();
}

// A null object, so that "type /nulltype eq" tells it apart from any
// other value (idraw's prolog passes null for "no pattern").
PsStatus OpNull() { return PushChecked(PsObject{}); }

PsStatus OpReadonly() { return RequireOperands(1); }

}  // namespace kvr::ps
