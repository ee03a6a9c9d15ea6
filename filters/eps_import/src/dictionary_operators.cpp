// Operators on dictionaries and the dictionary stack.
#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/system_dictionaries.h"

namespace kvr::ps {

namespace {

bool OnlyUserdictOnStack() { return gDictStack.size() == 1 && gDictStack[0].handle == gRun.userdict; }

// Names and strings are both looked up by their text, so /a and (a) reach the same entry.
bool IsKey(const PsObject& object) { return object.type == PS_NAME || object.type == PS_STRING; }

// The buckets of a font's dictionary, which begin pushes for a font.
constexpr uint16_t kFontDictBuckets = 7;

// Doesn't check for room; OpBegin compares the stack with kDictStackSize first.
PsStatus PushDictionary(DictHandle handle) {
    const PsObject dictionary = DictionaryObject(handle);
    gDictStack.push_back({handle, dictionary.attribute});
    return 0;
}

}  // namespace

// The operands are dropped only once the definition has succeeded, so a failing def leaves them on
// the stack.
PsStatus OpDef() {
    if (OnlyUserdictOnStack()) gRun.definedAtUserLevel = true;
    if (PsStatus status = RequireOperands(2)) return status;
    if (gDictStack.empty()) return PS_ERR_DICTSTACK_UNDERFLOW;
    if (!IsKey(Operand(1))) return PS_ERR_TYPE;
    if (PsStatus status = DefineInTopDictionary(Operand(1), Operand(0))) return status;
    Drop(2);
    return 0;
}

// The operand sets the number of buckets, not a limit on entries: after "5 dict" a sixth key just
// lengthens a chain. Only the low 16 bits count, read as signed, so 40000 becomes -25536 and gives
// PS_ERR_RANGE.
PsStatus OpDict() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_INTEGER) return PS_ERR_TYPE;
    const int16_t buckets = Operand().Low16();
    if (buckets < 0) return PS_ERR_RANGE;
    Operand() = DictionaryObject(NewDictionary(static_cast<uint16_t>(buckets)));
    return 0;
}

// Takes a dictionary, a name that stands for one, or a font. The operand is copied first because
// it is dropped before its handle is pushed.
PsStatus OpBegin() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (gDictStack.size() >= static_cast<size_t>(kDictStackSize)) return PS_ERR_DICTSTACK_OVERFLOW;
    const PsObject operand = Operand();
    switch (operand.type) {
        case PS_DICTIONARY:
            if (!FindDictionary(operand.value)) return STATUS_NO_MEMORY;
            Drop();
            return PushDictionary(operand.value);
        case PS_NAME: {
            const DictEntry* entry = LookupName(operand.text());
            // Only a name that no dictionary on the stack defines is sought inside userdict's
            // dictionaries; one found with a value of another type is an error at once.
            if (!entry) entry = LookupInNestedDicts(operand.text());
            if (!entry || entry->value.type != PS_DICTIONARY) return PS_ERR_UNDEFINED;
            const DictHandle handle = entry->value.value;
            Drop();
            return PushDictionary(handle);
        }
        // Each begin on a font makes a fresh dictionary, so what is defined in it isn't there at
        // the next begin on the same font.
        case PS_FONT: {
            // A font's dictionary names the font under NewFont.
            const DictHandle handle = NewDictionary(kFontDictBuckets);
            DictInsert(*FindDictionary(handle), "NewFont", {PS_FONT, 1, operand.value, nullptr});
            Drop();
            return PushDictionary(handle);
        }
        // Here the operand is gone when the error is reported; the failures above leave it on the
        // stack.
        default: Drop(); return PS_ERR_TYPE;
    }
}

// Userdict gets no special treatment: end can empty the stack, after which def reports
// PS_ERR_DICTSTACK_UNDERFLOW and a further end PS_ERR_DICTSTACK_EMPTY.
PsStatus OpEnd() {
    if (gDictStack.empty()) return PS_ERR_DICTSTACK_EMPTY;
    gDictStack.pop_back();
    return 0;
}

PsStatus OpCurrentdict() {
    if (gDictStack.empty()) return PS_ERR_DICTSTACK_EMPTY;
    return PushChecked(DictionaryObject(gDictStack.back().handle));
}

// With userdict alone on the stack the answer is 2.
PsStatus OpCountdictstack() {
    // systemdict, which the operator table stands for, lies under the stack.
    return PushChecked(PsObject::Integer(static_cast<int32_t>(gDictStack.size() + 1)));
}

PsStatus OpUserdict() { return PushChecked(DictionaryObject(gRun.userdict)); }

PsStatus OpErrordict() { return PushChecked(DictionaryObject(gRun.errordict)); }

PsStatus OpStatusdict() {
    // Has to come before gRun.statusdict is read for the push; its failure is passed on and
    // nothing is pushed.
    if (PsStatus status = BuildStatusDict()) return status;
    return PushChecked(DictionaryObject(gRun.statusdict));
}

PsStatus OpSystemdict() {
    if (PsStatus status = BuildSystemDict()) return status;
    return PushChecked(DictionaryObject(gRun.systemdict));
}

// Looks in the given dictionary alone, whatever the dictionary stack holds.
// SystemdictHoldsOperator is asked only when no entry has the key.
PsStatus OpKnown() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(1).type != PS_DICTIONARY || !IsKey(Operand(0))) return PS_ERR_TYPE;
    PsDictionary* dictionary = FindDictionary(Operand(1).value);
    if (!dictionary) return STATUS_NO_MEMORY;
    const bool known = FindInDict(Operand(0).text(), *dictionary) != nullptr ||
                       SystemdictHoldsOperator(Operand(1).value, Operand(0).text());
    ReplaceOperands(2, PsObject::Boolean(known));
    return 0;
}

// Found: the value (not its dictionary) and true; else false.
PsStatus OpWhere() {
    if (PsStatus status = RequireOperands(1)) return status;
    // A found key turns one operand into two. Room is checked before anything changes, so a full
    // stack gives the error with the key still in place, even for a key that isn't defined.
    if (PsStatus status = CheckPushRoom(1)) return status;
    if (!IsKey(Operand())) return PS_ERR_TYPE;
    if (const DictEntry* entry = LookupName(Operand().text())) {
        Operand() = entry->value;
        Push(PsObject::Boolean(true));
    } else {
        Operand() = PsObject::Boolean(false);
    }
    return 0;
}

}  // namespace kvr::ps
