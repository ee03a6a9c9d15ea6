// PostScript snippets and the operand stacks the interpreter leaves, shared
// by the operator tests and the comparison with Ghostscript.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps::testing {

struct OperatorCase {
    OperatorCase(std::string source, std::vector<std::string> left, PsStatus result = 0, std::string why = {})
        : snippet(std::move(source)), stack(std::move(left)), status(result), departure(std::move(why)) {}

    std::string snippet;
    std::vector<std::string> stack;  // bottom first, as Describe writes objects
    PsStatus status = 0;             // the interpreter's own status
    // Where the interpreter departs from standard PostScript (16-bit rules,
    // its pi, its atan, ...), why; Ghostscript then gives another result.
    // Empty: Ghostscript leaves the same stack (or reports an error too).
    std::string departure;
};

const std::vector<OperatorCase>& OperatorCases();

}  // namespace kvr::ps::testing
