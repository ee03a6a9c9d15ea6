/*
 * Decides whether a file is EPS from its first bytes alone, either by the DOS EPS magic or by a
 * PS-Adobe heading in any letter case. IsEpsFile reads the head and passes it to TestEpsHeader,
 * which can also be given bytes already in memory.
 */
#include "kvr/eps_import/recognition.h"

#include <array>
#include <cctype>
#include <string_view>

#include "kvr/eps_import/eps_header.h"
#include "kvr/frame/paged_file.h"

namespace kvr::eps {

namespace {

constexpr uint32_t kHeadSize = 32;
constexpr uint32_t kLeastFileSize = 20;

bool StartsIgnoringCase(const uint8_t* bytes, uint32_t count, std::string_view prefix) {
    if (count < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(bytes[i]) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    return true;
}

}  // namespace

int16_t TestEpsHeader(const uint8_t* bytes, uint32_t count) {
    if (ps::HasDosEpsMagic(bytes, count)) return 1;
    // "%!PS-Adobe" in any case covers the longer heads that begin with it;
    // some writers put two other bytes before "PS-Adobe-".
    if (StartsIgnoringCase(bytes, count, "%!PS-Adobe")) return 1;
    // Keeps count - 2 from wrapping. The two skipped bytes are not examined, so the longest
    // heading needs 19 bytes.
    if (count > 2)
        for (std::string_view head : {"PS-Adobe-2.0 EPSF", "PS-Adobe-3.0 EPSF", "PS-Adobe-3.0"})
            if (StartsIgnoringCase(bytes + 2, count - 2, head)) return 1;
    return 0;
}

int16_t IsEpsFile(const char* name) {
    if (!name) return 0;
    PagedFile* stream = OpenPagedFile(name, "rb");
    if (!stream) return 0;
    std::array<uint8_t, kHeadSize> head{};
    const int64_t got = ReadPagedBytes(stream, head.data(), kHeadSize);
    ClosePagedFile(stream);
    // A negative count from a failed read is refused here too, before the cast to unsigned.
    if (got < kLeastFileSize) return 0;
    return TestEpsHeader(head.data(), static_cast<uint32_t>(got));
}

}  // namespace kvr::eps
