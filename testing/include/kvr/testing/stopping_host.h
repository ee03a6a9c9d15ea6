// A host that stops a conversion from its progress callback, and what the
// conversion left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kvrfilter.h"

namespace kvr::testing {

// What the host's callback answers once it is told stopAt or more.
constexpr FilterStatus kHostStopStatus = 77;

using ConvertProc = std::function<FilterStatus(const std::string& input, const std::string& output, FilterOptions*)>;

struct StoppedConversion {
    FilterStatus status = 0;
    bool outputExists = false;
};

// Converts input to output over the range 0..100 with a host that stops at
// the first report of stopAt or more.
StoppedConversion StopConversionAt(const ConvertProc& convert, const std::string& input, const std::string& output,
                                   uint16_t stopAt);

}  // namespace kvr::testing
