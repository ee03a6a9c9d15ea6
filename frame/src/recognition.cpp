/*
 * Opens a named file and runs a format test on it only if at least 20 bytes can be read; otherwise
 * the result is 0.
 */
#include "kvr/frame/recognition.h"

#include <array>

namespace kvr {

namespace {
constexpr int64_t kLeastFileSize = 20;  // of the first 32 bytes
}  // namespace

int16_t RecognizeFileByName(const char* name, int16_t (*test)(PagedFile* stream)) {
    if (!name) return 0;
    PagedFile* stream = OpenPagedFile(name, "rb");
    if (!stream) return 0;
    std::array<uint8_t, 32> head{};
    const int64_t got = ReadPagedBytes(stream, head.data(), head.size());
    // The test only borrows the stream, which is closed right after it.
    const int16_t result = got >= kLeastFileSize ? test(stream) : 0;
    ClosePagedFile(stream);
    return result;
}

}  // namespace kvr
