// A conversion run from inside another filter's progress callback, for the
// tests that load two filters into one process: with state shared between
// the libraries, the inner conversion would break the outer one or its own.
#pragma once

#include <string>

#include "kvr/testing/filter_library.h"

namespace kvr::testing {

struct NestedConversion {
    static inline const FilterLibrary* library = nullptr;
    static inline std::string input, output;
    static inline FilterStatus status = 0xFFFF;
    static inline uint16_t after = 50;  // the progress value past which it runs, once
    static inline int calls = 0;

    // Arms the conversion for the next outer run.
    static void Arm(const FilterLibrary& inner, const std::string& from, const std::string& to, uint16_t past) {
        library = &inner;
        input = from;
        output = to;
        after = past;
        status = 0xFFFF;
        calls = 0;
    }
    static int16_t Progress(uint16_t value) {
        if (library && value > after && calls++ == 0) status = library->Convert(input, output);
        return 0;
    }
    // Options that report progress 0..100 to Progress.
    static FilterOptions Options() {
        FilterOptions options{};
        options.progressProc = Progress;
        options.progressStart = 0;
        options.progressEnd = 100;
        return options;
    }
};

}  // namespace kvr::testing
