// The trace sink. Readers and writers hand it their trace texts (record
// names, coordinates, scale factors); it writes nothing, and costs nothing.
#pragma once

namespace kvr {

template <typename... Args>
inline void TraceDiscard(const char* /*format*/, const Args&... /*args*/) {}

}  // namespace kvr
