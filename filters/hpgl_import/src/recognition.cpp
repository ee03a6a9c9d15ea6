#include "kvr/hpgl_import/recognition.h"

#include <array>

#include "kvr/frame/recognition.h"
#include "kvr/hpgl_import/command_table.h"

namespace kvr::hpgl {

namespace {
constexpr uint32_t kSampleSize = 1024;
}  // namespace

int16_t SniffHpgl(PagedFile* stream) {
    if (!stream || SeekPaged(stream, 0, 0) != 0) return 0;
    std::array<uint8_t, kSampleSize> sample{};
    const int64_t got = ReadPagedBytes(stream, sample.data(), kSampleSize);
    if (got <= 0) return 0;
    const uint32_t n = static_cast<uint32_t>(got);
    uint32_t at = 0;
    for (;;) {
        if (at >= n || sample[at] == 0) return 0;
        while (at < n && !IsAsciiLetter(sample[at])) ++at;  // NUL bytes among these are passed over
        if (at >= n) return 0;
        if (at + 1 < n && IsAsciiLetter(sample[at + 1])) {
            char pair[2] = {static_cast<char>(sample[at]), static_cast<char>(sample[at + 1])};
            if (IsHpglMnemonic(pair) >= 0) {
                // A mnemonic directly followed by NUL, or by the sample's end,
                // is taken for binary data.
                const uint32_t after = at + 2;
                return after < n && sample[after] != 0 ? 1 : 0;
            }
        }
        ++at;
    }
}

int16_t IsHpglFile(const char* name) { return RecognizeFileByName(name, SniffHpgl); }

}  // namespace kvr::hpgl
