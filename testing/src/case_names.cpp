#include "kvr/testing/case_names.h"

#include <cctype>

namespace kvr::testing {

std::string CaseName(std::string_view description) {
    std::string name;
    bool gap = false;
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

}  // namespace kvr::testing
