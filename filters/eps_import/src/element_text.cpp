#include "element_text.h"

#include "number_format.h"

namespace kvr::ps {

std::string EncodeElement(const PsObject& object) {
    switch (object.type) {
        case PS_INTEGER: return FormatInteger(object.value);
        case PS_BOOLEAN: return object.value ? "true" : "false";
        case PS_REAL: return FormatReal(object.real());
        case PS_ARRAY: return "[" + std::string(object.text()) + "]";
        case PS_PROCEDURE: return "{" + std::string(object.text()) + "}";
        default: return "(" + std::string(object.text()) + ")";
    }
}

}  // namespace kvr::ps
