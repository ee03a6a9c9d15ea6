#include "kvr/eps_import/eps_header.h"

#include <algorithm>

#include "kvr/frame/byte_order.h"

namespace kvr::ps {

bool HasDosEpsMagic(const uint8_t* bytes, uint32_t count) {
    return count >= kDosEpsMagic.size() && std::equal(kDosEpsMagic.begin(), kDosEpsMagic.end(), bytes);
}

DosEpsHeader ParseDosEpsHeader(const std::array<uint8_t, kDosEpsHeaderSize>& bytes) {
    DosEpsHeader header;
    header.postScriptOffset = GetU32(&bytes[4]);
    header.postScriptLength = GetU32(&bytes[8]);
    header.metafileOffset = GetU32(&bytes[12]);
    header.metafileLength = GetU32(&bytes[16]);
    header.tiffOffset = GetU32(&bytes[20]);
    header.tiffLength = GetU32(&bytes[24]);
    header.checksum = GetU16(&bytes[28]);
    return header;
}

}  // namespace kvr::ps
