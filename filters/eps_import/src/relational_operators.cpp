// Comparisons: eq and ne on any two objects, ge, gt, le and lt on two
// numbers or two strings.
#include <algorithm>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"

namespace kvr::ps {

namespace {

bool IsTextual(uint16_t type) { return type == PS_STRING || type == PS_NAME; }

// Objects of one type compare by value, or by text when they hold one;
// an integer and a real as numbers, a string and a name by text. Objects
// without a text (marks, dictionaries, nulls) are equal when their values
// are.
bool ObjectsEqual(const PsObject& a, const PsObject& b) {
    if (a.IsNumber() && b.IsNumber()) {
        if (a.type == PS_INTEGER && b.type == PS_INTEGER) return a.value == b.value;
        return a.AsFloat() == b.AsFloat();
    }
    const bool comparable = a.type == b.type || (IsTextual(a.type) && IsTextual(b.type));
    if (!comparable) return false;
    if (a.block && b.block) return a.text() == b.text();
    if (a.block || b.block) return false;
    return a.value == b.value;
}

enum class Order { Less, LessOrEqual, Greater, GreaterOrEqual };

PsStatus Compare(Order order) {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject& a = Operand(1);
    const PsObject& b = Operand(0);
    int comparison;
    if (a.IsNumber() && b.IsNumber()) {
        const float x = a.AsFloat(), y = b.AsFloat();
        comparison = x < y ? -1 : x > y ? 1 : 0;
        if (x != x || y != y) comparison = 2;  // NaN: no order holds
    } else if (a.type == PS_STRING && b.type == PS_STRING) {
        const std::string_view x = a.text(), y = b.text();
        const auto less = [](char p, char q) { return static_cast<unsigned char>(p) < static_cast<unsigned char>(q); };
        comparison = std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), less)   ? -1
                     : std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), less) ? 1
                                                                                                  : 0;
    } else {
        return PS_ERR_TYPE;
    }
    bool holds = false;
    switch (order) {
        case Order::Less: holds = comparison == -1; break;
        case Order::LessOrEqual: holds = comparison == -1 || comparison == 0; break;
        case Order::Greater: holds = comparison == 1; break;
        case Order::GreaterOrEqual: holds = comparison == 1 || comparison == 0; break;
    }
    ReplaceOperands(2, PsObject::Boolean(holds));
    return 0;
}

PsStatus Equality(bool equal) {
    if (PsStatus status = RequireOperands(2)) return status;
    const bool same = ObjectsEqual(Operand(1), Operand(0));
    ReplaceOperands(2, PsObject::Boolean(same == equal));
    return 0;
}

}  // namespace

PsStatus OpEq() { return Equality(true); }
PsStatus OpNe() { return Equality(false); }
PsStatus OpLt() { return Compare(Order::Less); }
PsStatus OpLe() { return Compare(Order::LessOrEqual); }
PsStatus OpGt() { return Compare(Order::Greater); }
PsStatus OpGe() { return Compare(Order::GreaterOrEqual); }

}  // namespace kvr::ps
