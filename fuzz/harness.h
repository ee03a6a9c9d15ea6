// What every fuzz target shares: one whole conversion of the fuzzer's bytes
// by a filter's conversion entry, inside a private temporary folder that must
// be empty again afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kvrfilter.h"

namespace kvr::fuzz {

// KVRIMPORTFILTER and KVREXPORTFILTER share one signature.
using ConversionEntry = FilterStatus (*)(const char* input, const char* output, FilterOptions* options);

// Reads a successful conversion's output from its path: empty when the
// file is sound, else what is wrong with it.
using OutputCheck = std::string (*)(const std::string& output);

struct Conversion {
    ConversionEntry entry;
    const char* inputExtension;   // ".met": some readers look at the name
    const char* outputExtension;  // ".wmf"
    OutputCheck checkOutput = nullptr;
};

// Writes the bytes as the input file, converts it by name as a host does, with
// TMPDIR and the options' auxPath naming the private folder, and removes the
// input and output. Aborts (a finding) when anything else is left in the
// folder, or when a successful conversion's output fails the conversion's
// check. Returns 0, as libFuzzer expects.
int ConvertInput(const Conversion& conversion, const uint8_t* data, size_t size);

}  // namespace kvr::fuzz

// Defines a target over a filter's conversion entry, which the target links.
#define KVR_FUZZ_CONVERSION(ENTRY, INPUT_EXTENSION, OUTPUT_EXTENSION)                             \
    extern "C" FilterStatus ENTRY(const char* input, const char* output, FilterOptions* options); \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                     \
        return ::kvr::fuzz::ConvertInput({ENTRY, INPUT_EXTENSION, OUTPUT_EXTENSION}, data, size); \
    }

// The same, every successful conversion's output read back by CHECK (an
// OutputCheck).
#define KVR_FUZZ_CHECKED_CONVERSION(ENTRY, INPUT_EXTENSION, OUTPUT_EXTENSION, CHECK)                     \
    extern "C" FilterStatus ENTRY(const char* input, const char* output, FilterOptions* options);        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                            \
        return ::kvr::fuzz::ConvertInput({ENTRY, INPUT_EXTENSION, OUTPUT_EXTENSION, CHECK}, data, size); \
    }

// Defines a target over a reader that no filter entry carries yet: LOAD, a
// function of the conversion entry's signature in the target's source, reads
// the input and releases what it read; it writes no output.
#define KVR_FUZZ_READER(LOAD, INPUT_EXTENSION)                                         \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {          \
        return ::kvr::fuzz::ConvertInput({LOAD, INPUT_EXTENSION, ".out"}, data, size); \
    }
