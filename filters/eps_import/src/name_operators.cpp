// Operators that take a name's definition: load, store and bind.
#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operator_table.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/system_dictionaries.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

namespace {

bool IsKey(const PsObject& object) { return (object.type == PS_NAME || object.type == PS_STRING) && object.block; }

// What bind may resolve a name to: nothing until a definition was made at
// user level; then the top dictionary of the dictionary stack, and while
// userdict is the only one there, the dictionaries held in userdict.
const DictEntry* LookupForBind(std::string_view name) {
    if (!gRun.definedAtUserLevel || gDictStack.empty()) return nullptr;
    PsDictionary* top = FindDictionary(gDictStack.back().handle);
    if (!top) return nullptr;
    if (const DictEntry* entry = FindInDict(name, *top)) return entry;
    if (gDictStack.size() == 1 && gDictStack[0].handle == gRun.userdict) return LookupInNestedDicts(name);
    return nullptr;
}

// A body with every name whose definition is a name replaced by that name:
// one level of aliases. Nested items are kept as they are.
std::string BindText(std::string_view text) {
    std::string bound;
    bound.reserve(text.size() + 2);
    size_t at = 0;
    while (at < text.size()) {
        if (IsPsWhiteSpace(text[at])) {
            ++at;
            continue;
        }
        const char c = text[at];
        if (c == '[' || c == '{' || c == '(') {
            const NestedItem item = CopyNestedItem(text.substr(at));
            bound += c;
            bound += item.text;
            if (item.closing) bound += item.closing;
            at += item.consumed;
        } else {
            const std::string_view token = text.substr(at, TokenLength(text.substr(at)));
            at += token.size();
            const DictEntry* entry = nullptr;
            if (c != '/' && ClassifyNumber(token).kind == NumberToken::None) entry = LookupForBind(token);
            if (entry && entry->value.type == PS_NAME)
                bound += entry->value.text();
            else
                bound += token;
        }
        bound += ' ';
    }
    if (!bound.empty()) bound.pop_back();
    return bound;
}

}  // namespace

PsStatus OpLoad() {
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& top = Operand();
    if (top.type != PS_NAME || !top.block) return PS_ERR_TYPE;
    const std::string_view name = top.text();
    if (const DictEntry* entry = LookupName(name)) {
        top = entry->value;
    } else if (FindOperator(name) >= 0) {
        top = OperatorAsProcedure(name);
    } else if (const DictEntry* nested = LookupInNestedDicts(name)) {
        top = nested->value;
    }
    return 0;
}

PsStatus OpStore() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (!IsKey(Operand(1))) return PS_ERR_TYPE;
    if (DictEntry* entry = LookupName(Operand(1).text())) {
        entry->value = Operand(0);
        Drop(2);
        return 0;
    }
    return OpDef();
}

PsStatus OpBind() {
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& top = Operand();
    if (top.type != PS_ARRAY && top.type != PS_PROCEDURE) return 0;
    if (!top.block) return STATUS_NO_MEMORY;
    // A block of its own: other holders keep the text as it was.
    top.block = MakeBlock(BindText(top.text()));
    return 0;
}

}  // namespace kvr::ps
