// Marks, and the arrays that [ and ] build and the dictionaries of << and >>.
#include <algorithm>
#include <string>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/element_text.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"

namespace kvr::ps {

namespace {

// The number of objects above the topmost mark, or -1 without a mark.
int ObjectsAboveMark() {
    for (int depth = 0; depth < OperandCount(); ++depth)
        if (Operand(depth).type == PS_MARK) return depth;
    return -1;
}

}  // namespace

PsStatus OpMark() { return PushChecked(PsObject::Mark()); }

// The objects above the topmost mark, as an array in the mark's place.
// Without a mark, 1017 and the stack as it was.
PsStatus OpArrayEnd() {
    const int count = ObjectsAboveMark();
    if (count < 0) return PS_ERR_STACK_UNDERFLOW;
    if (PsStatus status = CheckPushRoom(1)) return status;
    // Objects that share one block may add up to far more text than the
    // run holds: the text is measured before it is built.
    size_t length = 0;
    for (int depth = 0; depth < count; ++depth) length += Operand(depth).text().size() + 24;
    CheckMemoryFor(length);
    std::string text;
    text.reserve(length);
    for (int depth = count - 1; depth >= 0; --depth) {
        text += EncodeElement(Operand(depth));
        if (depth > 0) text += ' ';
    }
    ReplaceOperands(count + 1, PsObject::Text(PS_ARRAY, static_cast<uint16_t>(count), MakeBlock(text)));
    return 0;
}

// The key and value pairs above the topmost mark, as a dictionary in the
// mark's place (level 2's << ... >>, which prologs use for their pattern and
// page set-up dictionaries). Keys are names or strings.
PsStatus OpDictionaryEnd() {
    const int count = ObjectsAboveMark();
    if (count < 0) return PS_ERR_STACK_UNDERFLOW;
    if (count % 2 != 0) return PS_ERR_RANGE;
    for (int depth = 1; depth < count; depth += 2)
        if (Operand(depth).type != PS_NAME && Operand(depth).type != PS_STRING) return PS_ERR_TYPE;
    const DictHandle handle = NewDictionary(static_cast<uint16_t>(std::clamp(count / 2, 1, 0x7FFF)));
    PsDictionary* dictionary = FindDictionary(handle);
    if (!dictionary) return STATUS_NO_MEMORY;
    for (int depth = count - 1; depth > 0; depth -= 2)
        DefineInDictionary(*dictionary, Operand(depth).text(), Operand(depth - 1));
    ReplaceOperands(count + 1, DictionaryObject(handle));
    return 0;
}

PsStatus OpCounttomark() {
    const int count = ObjectsAboveMark();
    return PushChecked(PsObject::Integer(count < 0 ? OperandCount() : count));
}

PsStatus OpCleartomark() {
    const int count = ObjectsAboveMark();
    Drop(count < 0 ? OperandCount() : count + 1);
    return 0;
}

}  // namespace kvr::ps
