// Which files are EPS: a DOS EPS header, or a text head "%!PS-Adobe".
#pragma once

#include <cstdint>

namespace kvr::eps {

// The head of a file (count bytes of its first 32): 1 or 0.
int16_t TestEpsHeader(const uint8_t* bytes, uint32_t count);
// KVRISMYFILE: 1 when the named file is EPS; files of fewer than 20 bytes
// are not.
int16_t IsEpsFile(const char* name);

}  // namespace kvr::eps
