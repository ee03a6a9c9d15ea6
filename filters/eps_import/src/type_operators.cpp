// Type tests and conversions.
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/number_format.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

// Arrays, procedures and matrices share one name, so type can't tell an executable array from a
// literal one; xcheck does that. A type without a case yields an empty text.
std::string_view TypeName(uint16_t type) {
    switch (type) {
        case PS_NULL: return "nulltype";
        case PS_INTEGER: return "integertype";
        case PS_BOOLEAN: return "booleantype";
        case PS_REAL: return "realtype";
        case PS_ARRAY:
        case PS_PROCEDURE:
        case PS_MATRIX: return "arraytype";
        case PS_STRING: return "stringtype";
        case PS_NAME: return "nametype";
        case PS_FONT: return "fonttype";
        case PS_MARK: return "marktype";
        case PS_DICTIONARY: return "dicttype";
        default: return "";
    }
}

// The text cvs writes for an object.
std::string TextOf(const PsObject& object) {
    // A boolean counts as true only when its value is exactly 1. The fallback text has 15
    // characters, so cvs on an array or a mark needs a string at least that long.
    switch (object.type) {
        case PS_INTEGER: return FormatInteger(object.value);
        case PS_BOOLEAN: return object.value == 1 ? "true" : "false";
        case PS_REAL: return FormatReal(object.real());
        case PS_STRING:
        case PS_NAME: return std::string(object.text());
        default: return "--nostringval--";
    }
}

}  // namespace

PsStatus OpType() {
    if (PsStatus status = RequireOperands(1)) return status;
    constexpr uint16_t kTypeNameRoom = 15;
    // The operand's type is read before the name replaces it. The longest name here has 11
    // characters, which fits the room of 15. Attribute 1 lets cvx followed by cvlit turn the
    // object back into a name.
    Operand() = PsObject::Text(PS_NAME, 1, MakeBlock(TypeName(Operand().type), kTypeNameRoom));
    return 0;
}

PsStatus OpXcheck() {
    if (PsStatus status = RequireOperands(1)) return status;
    // Only the type tag decides, so an object holding a text answers true once cvx has retyped it.
    switch (Operand().type) {
        case PS_PROCEDURE: Operand() = PsObject::Boolean(true); break;
        case PS_ARRAY:
        case PS_STRING:
        case PS_NAME:
        case PS_DICTIONARY:
        case PS_INTEGER:
        case PS_REAL:
        case PS_NULL:
        case PS_FONT: Operand() = PsObject::Boolean(false); break;
        default: break;  // booleans, matrices, hexadecimal data, marks and saves stay
    }
    return 0;
}

// cvx and cvlit change the type of objects that hold a text; an object
// without one stays what it is, since no text could be run or listed.
PsStatus OpCvx() {
    if (PsStatus status = RequireOperands(1)) return status;
    // Only the type changes. The attribute must stay as it is, because cvlit and cvn read it later
    // to tell a single element from several.
    if (Operand().block) Operand().type = PS_PROCEDURE;
    return 0;
}

PsStatus OpCvlit() {
    if (PsStatus status = RequireOperands(1)) return status;
    // An attribute of 2 or more gives an array; 0 or 1 gives a name.
    if (Operand().block) Operand().type = Operand().attribute > 1 ? PS_ARRAY : PS_NAME;
    return 0;
}

PsStatus OpCvn() {
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& top = Operand();
    // The object is retyped in place and keeps its text. A procedure with another attribute is
    // left alone with status 0, while types other than string and procedure fail.
    if (top.type == PS_STRING || (top.type == PS_PROCEDURE && top.attribute == 1)) {
        top.type = PS_NAME;
        top.attribute = 1;
        return 0;
    }
    return top.type == PS_PROCEDURE ? 0 : PS_ERR_TYPE;
}

PsStatus OpCvi() {
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& top = Operand();
    switch (top.type) {
        case PS_INTEGER:
        case PS_BOOLEAN: return 0;
        case PS_REAL: top = PsObject::Integer(TruncToInt32(top.real())); return 0;
        case PS_STRING: {
            // Reading stops at the first character that is no digit: (12.7) gives 12, (1e3) gives
            // 1 and (abc) gives 0 without an error. Digits beyond 32 bits, such as (3000000000),
            // come back as a real and go through TruncToInt32.
            const NumberToken number = ParseIntegerText(top.text());
            top = PsObject::Integer(number.kind == NumberToken::Integer ? number.integer : TruncToInt32(number.real));
            return 0;
        }
        default: return PS_ERR_TYPE;
    }
}

PsStatus OpCvr() {
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& top = Operand();
    switch (top.type) {
        case PS_INTEGER:
        case PS_BOOLEAN: top = PsObject::Real(static_cast<float>(top.Low16())); return 0;
        case PS_REAL: return 0;
        // Unlike cvi this reads exponents, so (1e3) gives 1000.0. A text that doesn't start with a
        // number gives 0.0, not an error.
        case PS_STRING: top = PsObject::Real(ParseReal(top.text())); return 0;
        default: return PS_ERR_TYPE;
    }
}

// The object's text written over the start of the string, which must have
// room for it; the string (the rest of its text unchanged) replaces both.
PsStatus OpCvs() {
    if (PsStatus status = RequireOperands(2)) return status;
    PsObject& target = Operand(0);
    if (target.type != PS_STRING) return PS_ERR_TYPE;
    if (!target.block) return STATUS_NO_MEMORY;
    const std::string text = TextOf(Operand(1));
    // This check comes before the write, so a text that is too long leaves the string untouched:
    // 12345 into a string of length 3 fails.
    if (target.block->lengthWord() < text.size()) return PS_ERR_RANGE;
    target.block->Overwrite(0, text);
    // Copied out first, since target refers to one of the two stack operands about to be replaced.
    PsObject result = target;
    result.attribute = 1;
    ReplaceOperands(2, std::move(result));
    return 0;
}

PsStatus OpTrue() { return PushChecked(PsObject::Boolean(true)); }

PsStatus OpFalse() { return PushChecked(PsObject::Boolean(false)); }

}  // namespace kvr::ps
